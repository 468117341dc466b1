#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "model/char_widths.h"
#include "model/geometry.h"
#include "model/zip_code.h"
#include "output/block_placement.h"
#include "output/font_table.h"
#include "output/hpgl_text.h"
#include "output/job_writer.h"
#include "output/output_job.h"
#include "output/print_plan.h"
#include "output/separation_list.h"
#include "messages/message_report.h"

namespace {

// Font definitions are looked up into buffers of this size; the font table
// guarantees at least 48.
constexpr int FONT_TEXT_SIZE = 64;
// A label holds one element text (47 characters) cleaned for HP-GL/2.
constexpr int LABEL_TEXT_SIZE = 64;

constexpr MessageId MESSAGE_BRM_SIZE{59};

// Widths of BUSINESS REPLY MAIL by size (19, 21), font group and style.
ResultCode LegendWidth(FontIndex font, int size, FontStyle style, Inch1000& width) {
    static const Inch1000 widths[2][2][4] = {
        {{2890, 3040, 2700, 2950}, {2850, 2885, 2885, 2875}},
        {{3222, 3350, 3000, 3250}, {3165, 3170, 3190, 3190}},
    };
    if (!IsLegendSize(size)) return RefuseWithMessage(MESSAGE_BRM_SIZE, RC_DATA_NOT_AS_EXPECTED);
    int group = (font == 0 || font == 2 || font == 3) ? 1 : 0;
    width = widths[size == 21 ? 1 : 0][group][style <= STYLE_BOLD_ITALIC ? style : STYLE_NORMAL];
    // The label sizes (10 and 14 points) scale the 19-point width.
    if (size < 19) width = static_cast<Inch1000>(width * size / 19);
    return RC_OK;
}

// White cannot be printed: an element in white is left out. The printer
// marks and the ID text go out whatever their ink, and the address's two
// parts each have an ink of their own.
bool Skipped(const PlanMark& mark) {
    switch (mark.kind) {
    case MARK_ID_TEXT:
    case MARK_TRIM_MARKS:
    case MARK_CORNER_MARKS:
    case MARK_REGISTRATION_MARKS:
    case MARK_ADDRESS: return false;
    default: return mark.ink == INK_WHITE;
    }
}

// The SD parameter list of a font at a size, from KVXPCL5.FTI.
bool FontText(JobWriter& out, FontIndex font, FontStyle style, double points, char* text) {
    if (!out.ok()) return false;
    out.Fail(LookUpFontName(JOB_PCL_PRINT, font, style, text));
    if (out.ok() && !PutPointSize(text, FONT_TEXT_SIZE, points))
        out.Fail(ShowFontTableCorrupted(JOB_PCL_PRINT, RC_INVALID));
    return out.ok();
}

// Each line as a left-aligned label at its own start and baseline.
void WriteTextLines(JobWriter& out, const PlanText& text) {
    if (text.lines.empty() || text.ink == INK_WHITE) return;
    char font[FONT_TEXT_SIZE];
    if (!FontText(out, text.font, text.style, text.size, font)) return;
    for (const PlanLine& line : text.lines) {
        char label[LABEL_TEXT_SIZE];
        CopyLabelText(line.text.c_str(), label, sizeof label);
        out.Put("SD%sSSPU%d,%d\nLO1LB%s~\n", font, line.x, line.y, label);
    }
}

void WriteIdText(JobWriter& out, const PrintPlan& plan, const PlanMark& mark) {
    const std::vector<PlanLine>& lines = mark.texts[0].lines;
    int cx = plan.sheetWidth / 2;
    int ya = static_cast<int>(plan.sheetHeight - 133.2);
    char separation[LABEL_TEXT_SIZE], file[LABEL_TEXT_SIZE * 4], stamp[LABEL_TEXT_SIZE];
    char title[LABEL_TEXT_SIZE];
    CopyLabelText(SeparationName(plan.separation), separation, sizeof separation);
    CopyLabelText(FileNamePart(mailpieceFileName).c_str(), file, sizeof file);
    CopyLabelText(out.job().dateTime, stamp, sizeof stamp);
    CopyLabelText(out.job().title, title, sizeof title);
    // Standard font: 8-point Univers medium; alternate font: the same bold.
    out.Put("SD1,21,2,1,4,8,5,0,6,0,7,52\nAD1,21,2,1,4,8,5,0,6,3,7,52\n");
    out.Put("SSPA%d,%d;LB%s~\n", cx - 1400, ya, lines[0].text.c_str());
    out.Put("SAPA%d,%dLB%s~\n", cx + 500, ya, lines[1].text.c_str());
    out.Put("SSPA%d,%dLB%s~\n", cx - 1400, 100, separation);
    out.Put("PA%d,%dLB%s %s~\n", cx + 500, 100, file, stamp);
    out.Put("PA%d,%dDI0,1LO4LB%s~DI1,0LO1\n", 133, plan.trim.top - (plan.trim.top - plan.trim.bottom) / 4,
            title);
}

void SelectPenWidth(JobWriter& out, int weight) { out.Put("SP1PW%.6f\n", ToMillimetres(weight)); }

// A drawn segment: the first of a group moves the pen with PA, which also
// makes the coordinates absolute; the rest lift it with PU.
void WriteSegment(JobWriter& out, bool first, const MarkLine& line) {
    out.Put("%s%d,%dPD%d,%d\n", first ? "PA" : "PU", line.x1, line.y1, line.x2, line.y2);
}

// Trim and corner marks are stroked with the outer weight of the first
// line, the return-address lines with their own.
void WriteSegments(JobWriter& out, int weight, const std::vector<MarkLine>& lines) {
    SelectPenWidth(out, weight);
    for (std::size_t i = 0; i < lines.size(); ++i) WriteSegment(out, i == 0, lines[i]);
    out.Put("PU\n");
}

// Registration targets: the cross, then the square round the centre.
void WriteRegistrationMarks(JobWriter& out, const PlanMark& mark) {
    SelectPenWidth(out, mark.lines[0].outerWeight);
    for (std::size_t i = 0; i < mark.boxes.size(); ++i) {
        const Rect& r = mark.boxes[i];
        WriteSegment(out, i == 0, mark.lines[2 * i]);
        WriteSegment(out, false, mark.lines[2 * i + 1]);
        out.Put("PU%d,%dPD%d,%d %d,%d %d,%d %d,%d\n", r.left, r.bottom, r.right, r.bottom, r.right, r.top,
                r.left, r.top, r.left, r.bottom);
    }
    out.Put("PU\n");
}

// The patterned backdrop a bar code stands on.
void WriteBackdrop(JobWriter& out, const char* fill, const Rect& r) {
    out.Put("SP1FT10,10%s\nPA%d,%dRR%d,%dPU\n", fill, r.left, r.bottom, r.right - r.left, r.top - r.bottom);
}

// Solid bars, the fill chosen with the first.
void WriteBars(JobWriter& out, const std::vector<Rect>& bars) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Rect& r = bars[i];
        out.Put(i == 0 ? "SP1FT1\nPA%d,%dRR%d,%d\n" : "PA%d,%dRR%d,%d\n", r.left, r.bottom, r.right - r.left,
                r.top - r.bottom);
    }
}

void WriteFim(JobWriter& out, const PlanMark& mark) {
    WriteBackdrop(out, "", mark.backdropArea);
    WriteBars(out, mark.bars);
    out.Put("PU\n");
}

void WriteBox(JobWriter& out, int weight, const Rect& r) {
    out.Put("SP1PW%.6f\nPA%d,%dEA%d,%d\nPU\n", ToMillimetres(weight), r.left, r.bottom, r.right, r.top);
}

// The lines centred on their position.
void WritePostageText(JobWriter& out, const PlanText& text) {
    char font[FONT_TEXT_SIZE];
    if (!FontText(out, text.font, text.style, text.size, font)) return;
    out.Put("SP1SD%sSSPU%d,%d\n", font, text.x, text.y);
    for (const PlanLine& line : text.lines) {
        char label[LABEL_TEXT_SIZE];
        CopyLabelText(line.text.c_str(), label, sizeof label);
        out.Put("PA%d,%dLO4LB%s~\n", line.x, line.y, label);
    }
}

// A box, or lines drawn as two filled bands centred on the outline's edges.
void WriteOutline(JobWriter& out, const PlanMark& mark) {
    int lw = mark.weight;
    if (!mark.boxes.empty()) return WriteBox(out, lw, mark.boxes[0]);
    const MarkLine& bottom = mark.lines[0];
    const MarkLine& top = mark.lines[1];
    out.Put("SP1FT1\nPA%d,%dRR%d,%d\nPA%d,%dRR%d,%dPU\n", bottom.x1, bottom.y1 - lw / 2,
            bottom.x2 - bottom.x1, lw, top.x1, top.y1 - lw / 2, top.x2 - top.x1, lw);
}

// The permit line is narrowed in half-point steps until the lead text and
// the permit data fit in the width of the BUSINESS REPLY MAIL text.
double FitPermitSize(const PlanText& permit, const char* fontText, int brmWidth) {
    const std::vector<PlanLine>& parts = permit.lines;
    int n = static_cast<int>(parts[1].text.size() + parts[2].text.size() + parts[3].text.size());
    double factor = LeadTextFactor(fontText);
    double s = permit.size;
    // The half-point floor keeps a size that never fits from going to 0.
    while (s > 0.5) {
        double lead = 13.82992 * factor * s;
        int width = CharWidth(PRINTER_PCL5, permit.font, permit.style, static_cast<int>(s));
        double total = lead + (n + 2) * width;
        if (brmWidth >= total) break;
        s -= 0.5;
    }
    return s;
}

void WritePermitText(JobWriter& out, const PlanMark& mark) {
    const PlanText& permit = mark.texts[0];
    Inch1000 brmWidth = 0;
    out.Fail(LegendWidth(mark.legend.font, mark.legend.size, mark.legend.style, brmWidth));
    char font[FONT_TEXT_SIZE];
    if (!out.ok()) return;
    out.Fail(LookUpFontName(JOB_PCL_PRINT, permit.font, permit.style, font));
    if (out.ok() && !PutPointSize(font, sizeof font, FitPermitSize(permit, font, brmWidth)))
        out.Fail(ShowFontTableCorrupted(JOB_PCL_PRINT, RC_INVALID));
    char labels[4][LABEL_TEXT_SIZE];
    for (int part = 0; part < 4; ++part)
        CopyLabelText(permit.lines[part].text.c_str(), labels[part], sizeof labels[part]);
    out.Put("SD%sSSPU%d,%d\nLO1LB%s %s %s %s~\n", font, permit.x, permit.y, labels[0], labels[1], labels[2],
            labels[3]);
}

// Line 1 in its own font; lines 2-6 in the one held with line 2.
void WriteAddress(JobWriter& out, const PlanMark& mark) {
    for (const PlanText& part : mark.texts) WriteTextLines(out, part);
}

// Each bar is placed from the first, in the four states' extents.
void WriteImb(JobWriter& out, const PlanMark& mark) {
    WriteBackdrop(out, "CF2", mark.backdropArea);
    out.Put("SP1FT1\n");
    for (const Rect& r : mark.bars)
        out.Put("PA%d,%dRR%d,%dPU\n", r.left, r.bottom, r.right - r.left, r.top - r.bottom);
}

// From the first bar, every bar but the last is followed by a step to the
// next.
void WritePostnet(JobWriter& out, const PlanMark& mark) {
    const Rect& area = mark.backdropArea;
    WriteBackdrop(out, "CF2", area);
    out.Put("SP1FT1PA%d,%d\n", area.left, area.bottom);
    for (std::size_t i = 0; i < mark.bars.size(); ++i) {
        const Rect& r = mark.bars[i];
        if (i + 1 < mark.bars.size())
            out.Put("RR%d,%dPR%d,0\n", r.right - r.left, r.top - r.bottom, POSTNET_PITCH);
        else
            out.Put("RR%d,%dPUPA\n", r.right - r.left, r.top - r.bottom);
    }
}

void WriteMark(JobWriter& out, const PrintPlan& plan, const PlanMark& mark) {
    if (Skipped(mark)) return;
    switch (mark.kind) {
    case MARK_ID_TEXT: return WriteIdText(out, plan, mark);
    case MARK_TRIM_MARKS:
    case MARK_CORNER_MARKS: return WriteSegments(out, mark.lines[0].outerWeight, mark.lines);
    case MARK_REGISTRATION_MARKS: return WriteRegistrationMarks(out, mark);
    case MARK_RETURN_ADDRESS_LINES: return WriteSegments(out, mark.weight, mark.lines);
    case MARK_FIM: return WriteFim(out, mark);
    case MARK_POSTAGE_BOX: return WriteBox(out, mark.weight, mark.boxes[0]);
    case MARK_POSTAGE_TEXT: return WritePostageText(out, mark.texts[0]);
    case MARK_HORIZONTAL_BARS: return WriteBars(out, mark.bars);
    case MARK_BRM_OUTLINE: return WriteOutline(out, mark);
    case MARK_BRM_TEXT:
    case MARK_POSTAGE_PAID_TEXT: return WriteTextLines(out, mark.texts[0]);
    case MARK_PERMIT_TEXT: return WritePermitText(out, mark);
    case MARK_ADDRESS: return WriteAddress(out, mark);
    case MARK_POSTNET: return WritePostnet(out, mark);
    case MARK_IMB: return WriteImb(out, mark);
    }
}

// The plan's marks in the order of the stream, where the permit line goes
// before the BUSINESS REPLY MAIL legend.
std::vector<const PlanMark*> StreamOrder(const PrintPlan& plan) {
    std::vector<const PlanMark*> order;
    for (const PlanMark& mark : plan.marks) order.push_back(&mark);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        if (order[i]->kind == MARK_BRM_TEXT && order[i + 1]->kind == MARK_PERMIT_TEXT)
            std::swap(order[i], order[i + 1]);
    return order;
}

// One mailpiece as an HP-GL/2 picture frame anchored at (x, y) decipoints
// from the top left of the logical page.
void WriteMailpiece(JobWriter& out, const PrintPlan& plan, int x, int y) {
    int width = plan.sheetWidth;
    int height = plan.sheetHeight;
    out.Put("\033*c%.1fX\033*c%.1fY\033&a%.1fH\033&a%.1fV\033*c0T\033%%1BIN\n"
            "DT~,1SP1\n",
            ToDecipoints(width), ToDecipoints(height), ToDecipoints(x), ToDecipoints(y));
    out.Put("SC0,%d,0,%d\nWU0\n", width, height);
    for (const PlanMark* mark : StreamOrder(plan)) WriteMark(out, plan, *mark);
    out.Fail(plan.status);
    out.Put("WU;\n\033%%0A");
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
    // Only the beginning of the entry is compared, with case, so text after the name does not
    // matter. An unknown paper gives an empty string, and the printer keeps the size it has after
    // the reset.
    for (const Paper& paper : papers)
        if (std::strncmp(entry, paper.name, std::strlen(paper.name)) == 0) return paper.command;
    return "";
}

char OrientationDigit(char orientation) {
    // The digits are PCL's own: 0 portrait, 1 landscape, 2 reverse portrait and 3 reverse
    // landscape. An unlisted letter counts as portrait.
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
    // Holds only the value and the closing letter, as WriteJobSetup sends the escape and "&l" in
    // front. U shifts the left offset and Z the top offset, and 120 decipoints are a sixth of an
    // inch. The cases must match those of OrientationDigit.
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

void WriteJobSetup(JobWriter& out) {
    char orientation = paperPosition.orientation;
    // Reset, paper, orientation, no top margin, registration offset, clear
    // the side margins (escape 9), copies.
    out.Put("\033E%s\033&l%cO\033&l0E\033&l%s\033"
            "9\033&l%dX",
            PaperCommand(paperPosition.paperEntry), OrientationDigit(orientation),
            RegistrationOffset(orientation), printOptions.copies);
}

// Rows go down the page from the block's top, columns rightward.
void WriteBlock(JobWriter& out, std::int16_t separation) {
    const OutputJob& job = out.job();
    const PrintPlan plan = PlanSeparation(mailpiece, separation);
    int hs = std::atoi(paperPosition.horizontalSpacing);
    int vs = std::atoi(paperPosition.verticalSpacing);
    int pageHeight = TurnsPage(paperPosition.orientation) ? job.paperWidth : job.paperHeight;
    int y = pageHeight - job.blockTop;
    for (int row = 0; row < paperPosition.down && out.ok(); ++row) {
        int x = job.blockLeft;
        for (int column = 0; column < paperPosition.across && out.ok(); ++column) {
            WriteMailpiece(out, plan, x, y);
            x += plan.sheetWidth + hs;
        }
        y += plan.sheetHeight + vs;
    }
}

}  // namespace

ResultCode WritePclJob(const OutputJob& job) {
    JobWriter out(job);
    for (int i = 0; i < SEPARATION_LIST_SIZE && job.separations[i] != LIST_END && out.ok(); ++i) {
        WriteJobSetup(out);
        WriteBlock(out, job.separations[i]);
        // Form feed, job separation, reset.
        out.Put("\f\033&l1T\033E\n");
    }
    return out.status();
}

ResultCode BrmTextWidthPCL(Inch1000& width) {
    const TextLine& line = mailpiece.brmText.line;
    return LegendWidth(line.font, line.size, line.style, width);
}
