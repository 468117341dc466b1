#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "files/output_stream.h"
#include "model/char_widths.h"
#include "model/imb_code.h"
#include "model/mp_type.h"
#include "model/zip_code.h"
#include "output/block_placement.h"
#include "output/font_table.h"
#include "output/hpgl_text.h"
#include "output/output_job.h"
#include "output/postnet_print.h"
#include "output/separation_list.h"
#include "messages/message_report.h"

namespace {

// Font definitions are looked up into buffers of this size; the font table
// guarantees at least 48.
constexpr int FONT_TEXT_SIZE = 64;
// A label holds one element text (47 characters) cleaned for HP-GL/2.
constexpr int LABEL_TEXT_SIZE = 64;

constexpr MessageId MESSAGE_BRM_SIZE{59};

// One page of the job: the job's inputs and the separation being written.
struct PclPage {
    const OutputJob& job;
    std::int16_t separation;
};

// Formats the next piece of the stream into the line buffer and sends it.
__attribute__((format(printf, 2, 3))) ResultCode Emit(const PclPage& page, const char* format,
                                                      ...) {
    va_list arguments;
    va_start(arguments, format);
    const ResultCode rc = WriteFormattedList(*page.job.output, format, arguments);
    va_end(arguments);
    return rc;
}

// Elements are written for their separation; white ones not at all.
bool Printed(InkIndex ink, const PclPage& page) {
    return ink != INK_WHITE && InSeparation(ink, page.separation);
}

// The SD parameter list of a font at a size, from KVXPCL5.FTI.
ResultCode FontText(FontIndex font, FontStyle style, double points, char* text) {
    ResultCode rc = LookUpFontName(JOB_PCL_PRINT, font, style, text);
    if (rc != RC_OK) return rc;
    if (!PutPointSize(text, FONT_TEXT_SIZE, points))
        return ShowFontTableCorrupted(JOB_PCL_PRINT, RC_INVALID);
    return RC_OK;
}

// One text element as a left-aligned label at its own start and baseline.
ResultCode WriteTextLine(const PclPage& page, const TextLine& line) {
    char font[FONT_TEXT_SIZE];
    ResultCode rc = FontText(line.font, line.style, line.size, font);
    if (rc != RC_OK) return rc;
    char label[LABEL_TEXT_SIZE];
    CopyLabelText(line.text, label, sizeof label);
    return Emit(page, "SD%sSSPU%d,%d\nLO1LB%s~\n", font, line.x, line.y, label);
}

ResultCode WriteIdText(const PclPage& page) {
    const MailpieceLayout& layout = mailpiece.layout;
    Inch1000 horizontal = 0, vertical = 0;
    ResultCode rc = GetMPHorzVert(horizontal, vertical);
    if (rc != RC_OK) return rc;
    int cx = layout.sheetWidth / 2;
    int ya = static_cast<int>(layout.sheetHeight - 133.2);
    char separation[LABEL_TEXT_SIZE], file[LABEL_TEXT_SIZE * 4], stamp[LABEL_TEXT_SIZE];
    char title[LABEL_TEXT_SIZE];
    CopyLabelText(SeparationName(page.separation), separation, sizeof separation);
    CopyLabelText(FileNamePart(mailpieceFileName).c_str(), file, sizeof file);
    CopyLabelText(page.job.dateTime, stamp, sizeof stamp);
    CopyLabelText(page.job.title, title, sizeof title);
    // Standard font: 8-point Univers medium; alternate font: the same bold.
    rc = Emit(page, "SD1,21,2,1,4,8,5,0,6,0,7,52\nAD1,21,2,1,4,8,5,0,6,3,7,52\n");
    if (rc == RC_OK)
        rc = Emit(page, "SSPA%d,%d;LBTrim to %.3f\" x %.3f\"~\n", cx - 1400, ya,
                  horizontal / 1000.0, vertical / 1000.0);
    if (rc == RC_OK) rc = Emit(page, "SAPA%d,%dLBDO NOT RESIZE~\n", cx + 500, ya);
    if (rc == RC_OK) rc = Emit(page, "SSPA%d,%dLB%s~\n", cx - 1400, 100, separation);
    if (rc == RC_OK) rc = Emit(page, "PA%d,%dLB%s %s~\n", cx + 500, 100, file, stamp);
    if (rc == RC_OK)
        rc = Emit(page, "PA%d,%dDI0,1LO4LB%s~DI1,0LO1\n", 133,
                  layout.Y1 - (layout.Y1 - layout.Y0) / 4, title);
    return rc;
}

ResultCode SelectPenWidth(const PclPage& page, int weight) {
    return Emit(page, "SP1PW%.6f\n", ToMillimetres(weight));
}

// A drawn segment: the first of a group moves the pen with PA, which also
// makes the coordinates absolute; the rest lift it with PU.
ResultCode WriteSegment(const PclPage& page, bool first, int x1, int y1, int x2, int y2) {
    return Emit(page, "%s%d,%dPD%d,%d\n", first ? "PA" : "PU", x1, y1, x2, y2);
}

// Trim and corner marks: eight segments, stroked with the outer weight of
// the lower-left horizontal line.
ResultCode WriteMarkLines(const PclPage& page, const MarkLine (&lines)[8]) {
    ResultCode rc = SelectPenWidth(page, lines[0].outerWeight);
    for (int i = 0; i < 8 && rc == RC_OK; ++i) {
        const MarkLine& line = lines[i];
        rc = WriteSegment(page, i == 0, line.x1, line.y1, line.x2, line.y2);
    }
    return rc == RC_OK ? Emit(page, "PU\n") : rc;
}

// Registration targets: the cross, then the square round the centre.
ResultCode WriteRegistrationMarks(const PclPage& page) {
    const RegistrationTarget(&targets)[4] = mailpiece.layout.registrationMarks;
    ResultCode rc = SelectPenWidth(page, targets[0].horizontalArm.outerWeight);
    for (int i = 0; i < 4 && rc == RC_OK; ++i) {
        const RegistrationTarget& t = targets[i];
        const MarkLine& h = t.horizontalArm;
        const MarkLine& v = t.verticalArm;
        int left = t.centerX - t.radius, right = t.centerX + t.radius;
        int bottom = t.centerY - t.radius, top = t.centerY + t.radius;
        rc = WriteSegment(page, i == 0, h.x1, h.y1, h.x2, h.y2);
        if (rc == RC_OK) rc = WriteSegment(page, false, v.x1, v.y1, v.x2, v.y2);
        if (rc == RC_OK)
            rc = Emit(page, "PU%d,%dPD%d,%d %d,%d %d,%d %d,%d\n", left, bottom, right, bottom, right,
                      top, left, top, left, bottom);
    }
    return rc == RC_OK ? Emit(page, "PU\n") : rc;
}

ResultCode WriteMarks(const PclPage& page) {
    const MailpieceSettings& settings = mailpiece.settings;
    const MailpieceLayout& layout = mailpiece.layout;
    ResultCode rc = RC_OK;
    if (settings.trimMarks && InSeparation(layout.trimMarkInk, page.separation))
        rc = WriteMarkLines(page, layout.trimMarks);
    if (rc == RC_OK && settings.cornerMarks && InSeparation(layout.cornerMarkInk, page.separation))
        rc = WriteMarkLines(page, layout.cornerMarks);
    if (rc == RC_OK && settings.registrationMarks &&
        InSeparation(layout.registrationMarkInk, page.separation))
        rc = WriteRegistrationMarks(page);
    return rc;
}

ResultCode WriteReturnAddressLines(const PclPage& page) {
    const ReturnAddressElement& lines = mailpiece.returnAddress;
    int count = mailpiece.settings.returnAddressLines;
    if (count > RETURN_ADDRESS_MAX_LINES) count = RETURN_ADDRESS_MAX_LINES;
    if (count <= 0 || !Printed(lines.ink, page)) return RC_OK;
    ResultCode rc = SelectPenWidth(page, mailpiece.settings.returnAddressLineWeight);
    for (int i = 0; i < count && rc == RC_OK; ++i)
        rc = WriteSegment(page, i == 0, lines.x, lines.lineY[i], lines.x + lines.length,
                          lines.lineY[i]);
    return rc == RC_OK ? Emit(page, "PU\n") : rc;
}

ResultCode WriteFim(const PclPage& page) {
    const FimElement& fim = mailpiece.fim;
    int count = fim.barCount > FIM_MAX_BARS ? FIM_MAX_BARS : fim.barCount;
    if (count <= 0 || !Printed(fim.ink, page)) return RC_OK;
    int bottom = fim.bounds.bottom;
    int height = fim.bounds.top - fim.bounds.bottom;
    int width = fim.barX[count - 1] + FIM_BAR_WIDTH - fim.barX[0];
    // A light backdrop under the bars, then the bars solid.
    ResultCode rc =
        Emit(page, "SP1FT10,10\nPA%d,%dRR%d,%dPU\n", fim.barX[0], bottom, width, height);
    for (int i = 0; i < count && rc == RC_OK; ++i)
        rc = Emit(page, i == 0 ? "SP1FT1\nPA%d,%dRR%d,%d\n" : "PA%d,%dRR%d,%d\n", fim.barX[i],
                  bottom, FIM_BAR_WIDTH, height);
    return rc == RC_OK ? Emit(page, "PU\n") : rc;
}

ResultCode WritePostageBlock(const PclPage& page) {
    const PostageBlockElement& block = mailpiece.postageBlock;
    const Rect& box = block.box;
    ResultCode rc = RC_OK;
    if (Printed(block.boxInk, page))
        rc = Emit(page, "SP1PW%.6f\nPA%d,%dEA%d,%d\nPU\n", ToMillimetres(block.lineWeight),
                  box.left, box.bottom, box.right, box.top);
    if (rc != RC_OK || !Printed(block.textInk, page)) return rc;
    const TextLine& first = block.lines[0];
    char font[FONT_TEXT_SIZE];
    rc = FontText(first.font, first.style, first.size, font);
    int x = box.left + (box.right - box.left) / 2;
    int y = first.y;
    if (rc == RC_OK) rc = Emit(page, "SP1SD%sSSPU%d,%d\n", font, x, y);
    int count = block.lineCount > POSTAGE_TEXT_LINES ? POSTAGE_TEXT_LINES : block.lineCount;
    for (int i = 0; i < count && rc == RC_OK; ++i, y -= block.leading) {
        char label[LABEL_TEXT_SIZE];
        CopyLabelText(block.lines[i].text, label, sizeof label);
        rc = Emit(page, "PA%d,%dLO4LB%s~\n", x, y, label);
    }
    return rc;
}

ResultCode WriteHorizontalBars(const PclPage& page) {
    const HorizBarsElement& bars = mailpiece.horizBars;
    int count = bars.barCount > HORIZ_BARS_MAX ? HORIZ_BARS_MAX : bars.barCount;
    if (IsCourtesyReply() || !Printed(bars.ink, page)) return RC_OK;
    ResultCode rc = RC_OK;
    for (int i = 0; i < count && rc == RC_OK; ++i)
        rc = Emit(page, i == 0 ? "SP1FT1\nPA%d,%dRR%d,%d\n" : "PA%d,%dRR%d,%d\n", bars.bounds.left,
                  bars.barY[i], bars.barLength, bars.thickness);
    return rc;
}

ResultCode WriteOutline(const PclPage& page) {
    const OutlineElement& element = mailpiece.outline;
    if (IsCourtesyReply() || !Printed(element.ink, page)) return RC_OK;
    const Rect& r = element.outline;
    int lw = element.weight;
    if (mailpiece.settings.BRMBlockType == BRM_BLOCK_BOX)
        return Emit(page, "SP1PW%.6f\nPA%d,%dEA%d,%d\nPU\n", ToMillimetres(lw), r.left, r.bottom,
                    r.right, r.top);
    // Lines and long lines: two filled bands centred on the outline's edges.
    return Emit(page, "SP1FT1\nPA%d,%dRR%d,%d\nPA%d,%dRR%d,%dPU\n", r.left, r.bottom - lw / 2,
                r.right - r.left, lw, r.left, r.top - lw / 2, r.right - r.left, lw);
}

// The permit line is narrowed in half-point steps until the lead text and
// the permit data fit in the width of the BUSINESS REPLY MAIL text.
double FitPermitSize(const char* fontText, int brmWidth) {
    const PermitElement& permit = mailpiece.permit;
    int n = static_cast<int>(std::strlen(permit.permitNumber) + std::strlen(permit.permitCity) +
                             std::strlen(permit.permitState));
    double factor = LeadTextFactor(fontText);
    double s = permit.line.size;
    // The half-point floor keeps a size that never fits from going to 0.
    while (s > 0.5) {
        double lead = 13.82992 * factor * s;
        double total = lead + (n + 2) * CharWidth(PRINTER_PCL5, permit.line.font, permit.line.style,
                                                  static_cast<int>(s));
        if (brmWidth >= total) break;
        s -= 0.5;
    }
    return s;
}

ResultCode WritePermitText(const PclPage& page) {
    const PermitElement& permit = mailpiece.permit;
    if (IsCourtesyReply() || !Printed(permit.ink, page)) return RC_OK;
    Inch1000 brmWidth = 0;
    ResultCode rc = BrmTextWidthPCL(brmWidth);
    if (rc != RC_OK) return rc;
    char font[FONT_TEXT_SIZE];
    rc = LookUpFontName(JOB_PCL_PRINT, permit.line.font, permit.line.style, font);
    if (rc != RC_OK) return rc;
    if (!PutPointSize(font, sizeof font, FitPermitSize(font, brmWidth)))
        return ShowFontTableCorrupted(JOB_PCL_PRINT, RC_INVALID);
    char lead[LABEL_TEXT_SIZE], number[LABEL_TEXT_SIZE], city[LABEL_TEXT_SIZE],
        state[LABEL_TEXT_SIZE];
    CopyLabelText(permit.line.text, lead, sizeof lead);
    CopyLabelText(permit.permitNumber, number, sizeof number);
    CopyLabelText(permit.permitCity, city, sizeof city);
    CopyLabelText(permit.permitState, state, sizeof state);
    return Emit(page, "SD%sSSPU%d,%d\nLO1LB%s %s %s %s~\n", font, permit.line.x, permit.line.y,
                lead, number, city, state);
}

ResultCode WriteBusinessReplyTexts(const PclPage& page) {
    if (IsCourtesyReply()) return RC_OK;
    ResultCode rc = WritePermitText(page);
    if (rc == RC_OK && Printed(mailpiece.brmText.ink, page))
        rc = WriteTextLine(page, mailpiece.brmText.line);
    if (rc == RC_OK && Printed(mailpiece.postagePaid.ink, page))
        rc = WriteTextLine(page, mailpiece.postagePaid.line);
    return rc;
}

// Line 1 and the other lines have inks, fonts and styles of their own; each
// line starts at its own stored position.
ResultCode WriteAddress(const PclPage& page) {
    const AddressElement& address = mailpiece.address;
    int count = address.lineCount > ADDRESS_LINE_COUNT ? ADDRESS_LINE_COUNT : address.lineCount;
    ResultCode rc = RC_OK;
    if (count >= 1 && Printed(address.line1Ink, page)) rc = WriteTextLine(page, address.lines[0]);
    if (rc != RC_OK || count < 2 || !Printed(address.otherLinesInk, page)) return rc;
    // Lines 2-6 share one font and style, held with line 2.
    char font[FONT_TEXT_SIZE];
    const TextLine& second = address.lines[1];
    rc = FontText(second.font, second.style, second.size, font);
    for (int i = 1; i < count && rc == RC_OK; ++i) {
        char label[LABEL_TEXT_SIZE];
        CopyLabelText(address.lines[i].text, label, sizeof label);
        rc = Emit(page, "SD%sSSPU%d,%d\nLO1LB%s~\n", font, address.lines[i].x, address.lines[i].y,
                  label);
    }
    return rc;
}

// Each bar is placed from the first, in the four states' extents.
ResultCode WriteImb(const PclPage& page) {
    const PostnetElement& postnet = mailpiece.postnet;
    ImbStates states;
    ResultCode rc = DesignImbStates(mailpiece, true, states);
    if (rc == RC_OK) {
        rc = Emit(page, "SP1FT10,10CF2\nPA%d,%dRR%d,%dPU\nSP1FT1\n", postnet.x, postnet.y,
                  IMB_BACKDROP_WIDTH, IMB_BACKDROP_HEIGHT);
    }
    for (int bar = 0; bar < IMB_BAR_COUNT && rc == RC_OK; ++bar) {
        Inch1000 bottom = 0, top = 0;
        ImbBarExtent(states.letters[bar], bottom, top);
        rc = Emit(page, "PA%d,%dRR%d,%dPU\n", postnet.x + ImbBarOffset(bar), postnet.y + bottom,
                  IMB_BAR_WIDTH, top - bottom);
    }
    return rc;
}

ResultCode WritePostnet(const PclPage& page) {
    const PostnetElement& postnet = mailpiece.postnet;
    if (!HasPostnet(mailpiece.layout.type) || postnet.zipDigits[0] == 0 ||
        !Printed(postnet.ink, page))
        return RC_OK;
    if (postnet.barCode == BAR_CODE_IMB) return WriteImb(page);
    PostnetBarList bars;
    ResultCode rc = PostnetBars(postnet.zipDigits, bars);
    if (rc != RC_OK) return rc;
    int digits = static_cast<int>(std::strlen(postnet.zipDigits));
    rc = Emit(page, "SP1FT10,10CF2\nPA%d,%dRR%d,%dPU\n", postnet.x, postnet.y,
              PostnetBackdropWidth(digits), POSTNET_BACKDROP_HEIGHT);
    if (rc == RC_OK) rc = Emit(page, "SP1FT1PA%d,%d\n", postnet.x, postnet.y);
    // Every bar but the last is followed by a step to the next.
    for (int i = 0; i < bars.count && rc == RC_OK; ++i) {
        int height = bars.full[i] ? POSTNET_FULL_BAR : POSTNET_HALF_BAR;
        if (i + 1 < bars.count)
            rc = Emit(page, "RR%d,%dPR%d,0\n", POSTNET_BAR_WIDTH, height, POSTNET_PITCH);
        else
            rc = Emit(page, "RR%d,%dPUPA\n", POSTNET_BAR_WIDTH, height);
    }
    return rc;
}

// One mailpiece as an HP-GL/2 picture frame anchored at (x, y) decipoints
// from the top left of the logical page.
ResultCode WriteMailpiece(const PclPage& page, int x, int y) {
    const MailpieceLayout& layout = mailpiece.layout;
    int width = layout.sheetWidth;
    int height = layout.sheetHeight;
    ResultCode rc =
        Emit(page,
             "\033*c%.1fX\033*c%.1fY\033&a%.1fH\033&a%.1fV\033*c0T\033%%1BIN\n"
             "DT~,1SP1\n",
             ToDecipoints(width), ToDecipoints(height), ToDecipoints(x), ToDecipoints(y));
    if (rc == RC_OK) rc = Emit(page, "SC0,%d,0,%d\nWU0\n", width, height);
    if (rc == RC_OK && mailpiece.settings.idText) rc = WriteIdText(page);
    if (rc == RC_OK) rc = WriteMarks(page);
    if (rc == RC_OK) rc = WriteReturnAddressLines(page);
    if (rc == RC_OK) rc = WriteFim(page);
    if (rc == RC_OK) rc = WritePostageBlock(page);
    if (rc == RC_OK) rc = WriteHorizontalBars(page);
    if (rc == RC_OK) rc = WriteOutline(page);
    if (rc == RC_OK) rc = WriteBusinessReplyTexts(page);
    if (rc == RC_OK) rc = WriteAddress(page);
    if (rc == RC_OK) rc = WritePostnet(page);
    if (rc == RC_OK) rc = Emit(page, "WU;\n\033%%0A");
    return rc;
}

const char* PaperCommand(const char* entry) {
    struct Paper {
        const char* name;
        const char* command;
    };
    static const Paper papers[] = {{"Letter", "\033&l2A"},
                                   {"Legal", "\033&l3A"},
                                   {"A4", "\033&l26A"},
                                   {"Envelope-#10", "\033&l81A"},
                                   {"Envelope-Monarch", "\033&l80A"}};
    for (const Paper& paper : papers)
        if (std::strncmp(entry, paper.name, std::strlen(paper.name)) == 0) return paper.command;
    return "";
}

char OrientationDigit(char orientation) {
    switch (orientation) {
        case 'L':
            return '1';
        case 'R':
            return '2';
        case 'C':
            return '3';
        default:
            return '0';
    }
}

// Moves the logical page so that the mailpieces line up with the paper's
// edge whatever the orientation.
const char* RegistrationOffset(char orientation) {
    switch (orientation) {
        case 'L':
            return "120Z";
        case 'R':
            return "120U";
        case 'C':
            return "-120Z";
        default:
            return "-120U";
    }
}

ResultCode WriteJobSetup(const PclPage& page) {
    char orientation = paperPosition.orientation;
    // Reset, paper, orientation, no top margin, registration offset, clear
    // the side margins (escape 9), copies.
    return Emit(page,
                "\033E%s\033&l%cO\033&l0E\033&l%s\033"
                "9\033&l%dX",
                PaperCommand(paperPosition.paperEntry), OrientationDigit(orientation),
                RegistrationOffset(orientation), printOptions.copies);
}

// Rows go down the page from the block's top, columns rightward.
ResultCode WriteBlock(const PclPage& page) {
    const MailpieceLayout& layout = mailpiece.layout;
    const OutputJob& job = page.job;
    int hs = std::atoi(paperPosition.horizontalSpacing);
    int vs = std::atoi(paperPosition.verticalSpacing);
    int pageHeight = TurnsPage(paperPosition.orientation) ? job.paperWidth : job.paperHeight;
    int y = pageHeight - job.blockTop;
    ResultCode rc = RC_OK;
    for (int row = 0; row < paperPosition.down && rc == RC_OK; ++row) {
        int x = job.blockLeft;
        for (int column = 0; column < paperPosition.across && rc == RC_OK; ++column) {
            rc = WriteMailpiece(page, x, y);
            x += layout.sheetWidth + hs;
        }
        y += layout.sheetHeight + vs;
    }
    return rc;
}

}  // namespace

ResultCode WritePclJob(const OutputJob& job) {
    ResultCode rc = RC_OK;
    for (int i = 0; i < SEPARATION_LIST_SIZE && job.separations[i] != LIST_END && rc == RC_OK;
         ++i) {
        PclPage page{job, job.separations[i]};
        rc = WriteJobSetup(page);
        if (rc == RC_OK) rc = WriteBlock(page);
        // Form feed, job separation, reset.
        if (rc == RC_OK) rc = Emit(page, "\f\033&l1T\033E\n");
    }
    return rc;
}

ResultCode BrmTextWidthPCL(Inch1000& width) {
    // Widths by size (19, 21), font group and style.
    static const Inch1000 widths[2][2][4] = {
        {{2890, 3040, 2700, 2950}, {2850, 2885, 2885, 2875}},
        {{3222, 3350, 3000, 3250}, {3165, 3170, 3190, 3190}},
    };
    const TextLine& line = mailpiece.brmText.line;
    if (line.size != 19 && line.size != 21) {
        return RefuseWithMessage(MESSAGE_BRM_SIZE, RC_DATA_NOT_AS_EXPECTED);
    }
    int size = line.size == 19 ? 0 : 1;
    int group = (line.font == 0 || line.font == 2 || line.font == 3) ? 1 : 0;
    int style = line.style <= STYLE_BOLD_ITALIC ? line.style : STYLE_NORMAL;
    width = widths[size][group][style];
    return RC_OK;
}
