#include "output/postscript_writer.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "files/mailpiece_file.h"
#include "files/output_stream.h"
#include "model/imb_code.h"
#include "model/mp_type.h"
#include "model/zip_code.h"
#include "output/block_placement.h"
#include "output/font_table.h"
#include "output/postnet_print.h"
#include "output/postscript_text.h"
#include "output/separation_list.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "messages/message_report.h"

namespace {

constexpr int PROLOG_PIECE = 251;  // lines of up to 250 characters
constexpr int ESCAPED_SIZE = 4 * TEXT_LINE_SIZE + 1;
constexpr MessageId MESSAGE_PROLOG_UNREADABLE{49};
constexpr MessageId MESSAGE_BRM_SIZE{59};

// The output of one job. Every piece goes through lineBuffer; after the
// first failure nothing more is written and the failure's code is kept.
class PsOut {
public:
    explicit PsOut(const OutputJob& job) : job_(job) {}
    void Put(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Fail(ResultCode code) {
        if (status_ == RC_OK) status_ = code;
    }
    bool ok() const { return status_ == RC_OK; }
    ResultCode status() const { return status_; }
    const OutputJob& job() const { return job_; }
    bool print() const { return job_.kind == JOB_PS_PRINT; }

private:
    const OutputJob& job_;
    ResultCode status_ = RC_OK;
};

void PsOut::Put(const char* format, ...) {
    if (!ok()) return;
    va_list arguments;
    va_start(arguments, format);
    Fail(WriteFormattedList(*job_.output, format, arguments));
    va_end(arguments);
}

// The comment line "% * * * * * * * NAME" that opens every block: an
// ordinary comment, where the structuring comments have two percent signs.
void PutComment(PsOut& out, const char* name) { out.Put("%% * * * * * * * %s\n", name); }

int Gray(InkIndex ink) { return ink == INK_WHITE ? 1 : 0; }

void PutGray(PsOut& out, InkIndex ink) { out.Put("%d g\n%d G\n", Gray(ink), Gray(ink)); }

void PutRectanglePoints(PsOut& out, float x0, float y0, float x1, float y1) {
    out.Put("%.4f %.4f m\n%.4f %.4f L\n%.4f %.4f L\n%.4f %.4f L\n%.4f %.4f L\n", x0, y0, x1, y0,
            x1, y1, x0, y1, x0, y0);
}

void PutRectangle(PsOut& out, int x0, int y0, int x1, int y1) {
    PutRectanglePoints(out, ToPoints(x0), ToPoints(y0), ToPoints(x1), ToPoints(y1));
}

void PutLine(PsOut& out, int x1, int y1, int x2, int y2) {
    out.Put("%.4f %.4f m\n%.4f %.4f L\nS\n", ToPoints(x1), ToPoints(y1), ToPoints(x2), ToPoints(y2));
}

// A text element's font as written: an EPS file is written in the
// PostScript fonts whatever printer is configured.
FontIndex WrittenFont(const PsOut& out, FontIndex font) {
    return out.job().kind == JOB_EPS_FILE ? PostScriptFontNumber(font) : font;
}

// The PostScript font name of a text element.
bool LookUpTextFont(PsOut& out, FontIndex font, FontStyle style, char name[FONT_NAME_SIZE]) {
    if (!out.ok()) return false;
    out.Fail(LookUpFontName(JOB_PS_PRINT, WrittenFont(out, font), style, name));
    return out.ok();
}

// The layout area's four sides in whole points: left, bottom, right, top.
void LayoutAreaPoints(int box[4]) {
    box[0] = 0;
    box[1] = 0;
    box[2] = RoundPointsHalfUp(ToPoints(mailpiece.layout.sheetWidth));
    box[3] = RoundPointsHalfUp(ToPoints(mailpiece.layout.sheetHeight));
}

bool RotationTurns() { return epsOptions.rotation == 90 || epsOptions.rotation == 270; }

// ---- Header, prolog, setup ----

void PutHeader(PsOut& out) {
    const OutputJob& job = out.job();
    out.Put("%s\n", out.print() ? "%!PS-Adobe-2.0" : "%!PS-Adobe-2.0 EPSF-1.2");
    // A file name's bytes outside printable ASCII are escaped as a page's
    // ink name is; the line keeps its line end however long the name.
    char title[LINE_BUFFER_SIZE - sizeof "%%Title:\n" + 1];
    EscapeCommentText(out.print() ? FileNamePart(mailpieceFileName).c_str() : job.exportFileName, title,
                      sizeof title);
    out.Put("%%%%Title:%s\n", title);
    out.Put("%%%%Creator:Kestrova Version %s\n", FILE_VERSION_TEXT);
    out.Put("%%%%CreationDate:%s\n", job.dateTime);
    out.Put("%%%%Copyright:%s\n", POSTSCRIPT_COPYRIGHT);
    out.Put("%%%%DocumentProcSets:KVX_Dict 0 0\n");
    out.Put("%%%%DocumentSuppliedProcSets:KVX_Dict 0 0\n");
    if (!out.print()) {
        int box[4];
        LayoutAreaPoints(box);
        if (RotationTurns()) std::swap(box[2], box[3]);
        out.Put("%%%%BoundingBox:%d %d %d %d\n%%%%TemplateBox:%d %d %d %d\n", box[0], box[1], box[2],
                box[3], box[0], box[1], box[2], box[3]);
    }
    out.Put("%%%%EndComments\n");
}

void CopyProlog(PsOut& out, FileHandle* prolog) {
    char piece[PROLOG_PIECE];
    TakeCriticalErrorStatus();
    while (out.ok() && ReadLine(prolog, piece, sizeof piece)) out.Put("%s", piece);
    if (out.ok() && TakeCriticalErrorStatus() != FILE_STATUS_OK) {
        CloseAfterReading(prolog);
        out.Fail(ShowMessageAndFail(MESSAGE_PROLOG_UNREADABLE, RC_CANNOT_READ));
        return;
    }
    if (CloseFile(prolog) != RC_OK) out.Fail(RC_WRITE_FAILED);
}

const char* PaperOperator() {
    const char* entry = paperPosition.paperEntry;
    if (std::strncmp(entry, "Letter", 6) == 0) return "letter";
    if (std::strncmp(entry, "Legal", 5) == 0) return "legal";
    if (std::strncmp(entry, "A4", 2) == 0) return "a4";
    return "";
}

void PutSetup(PsOut& out) {
    if (out.print() && printOptions.copies != 1) {
        PutComment(out, "SET NUMBER OF COPIES");
        out.Put("/#copies %d def\n", printOptions.copies);
    }
    char paper[16] = "";
    if (out.print()) std::snprintf(paper, sizeof paper, "%s\n", PaperOperator());
    out.Put("%%%%BeginSetup\n%s\nKVX_Dict begin\n%%%%EndSetup\n", paper);
    PutComment(out, "INIT PS GRAPHICS STATE");
    out.Put("0 g\n0 G\n0 i\n0 J\n0 j\n");
}

void PutOrientation(PsOut& out) {
    long width = static_cast<long>(ToPoints(out.job().paperWidth));
    long height = static_cast<long>(ToPoints(out.job().paperHeight));
    PutComment(out, "SET ORIENTATION");
    switch (paperPosition.orientation) {
    case 'L': out.Put("%ld 0 translate 90 rotate\n", width); break;
    case 'R': out.Put("%ld %ld translate 180 rotate\n", width, height); break;
    case 'C': out.Put("0 %ld translate -90 rotate\n", height); break;
    default: break;
    }
}

void PutEpsRotation(PsOut& out) {
    if (epsOptions.rotation != 90 && epsOptions.rotation != 180 && epsOptions.rotation != 270) return;
    int box[4];
    LayoutAreaPoints(box);
    int width = box[2], height = box[3];
    PutComment(out, "DO EPS ROTATION");
    if (epsOptions.rotation == 90) out.Put("0 %d translate -90 rotate\n", width);
    if (epsOptions.rotation == 180) out.Put("%d %d translate -180 rotate\n", width, height);
    if (epsOptions.rotation == 270) out.Put("%d 0 translate -270 rotate\n", height);
}

// ---- Page set-up of print jobs ----

void PageSizePoints(const OutputJob& job, float& width, float& height) {
    bool turned = TurnsPage(paperPosition.orientation);
    width = ToPoints(turned ? job.paperHeight : job.paperWidth);
    height = ToPoints(turned ? job.paperWidth : job.paperHeight);
}

void PutNegativeExposure(PsOut& out, float width, float height) {
    PutComment(out, "SET UP NEGATIVE EXPOSURE");
    out.Put("/CatProcs\n{/proc2 exch cvlit def\n  /proc1 exch cvlit def\n"
            "  /newproc proc1 length proc2 length add array def\n"
            "  newproc 0 proc1 putinterval\n  newproc proc1 length proc2 putinterval\n"
            "  newproc cvx\n}def\n");
    out.Put("{1 exch sub} currenttransfer CatProcs\nsystemdict /settransfer get exec\n"
            "0.0 0.0 moveto\n%.4f 0.0 lineto\n%.4f %.4f lineto\n0.0 %.4f lineto\nclosepath\n"
            "1 setgray fill\n",
            width, width, height, height);
}

void PutPageEffects(PsOut& out) {
    float width = 0, height = 0;
    PageSizePoints(out.job(), width, height);
    if (printOptions.lateralReverse) {
        PutComment(out, "SET UP LATERAL REVERSE");
        out.Put("%.4f 0 translate -1 1 scale\n", width);
    }
    if (printOptions.exposure == 'N') PutNegativeExposure(out, width, height);
}

// ---- The mailpiece object ----

void PutWhiteFrame(PsOut& out, const int box[4]) {
    out.Put("u\n1 g\n1 G\n2 w\n0 j\n0 J\n1 M\n");
    PutRectanglePoints(out, box[0] + 1.0f, box[1] + 1.0f, box[2] - 1.0f, box[3] - 1.0f);
    out.Put("s\nU\n");
}

bool AnyPerimeterMark() {
    const MailpieceSettings& s = mailpiece.settings;
    return s.trimMarks || s.cornerMarks || s.registrationMarks || s.idText || s.bleed > 0;
}

void PutObjectBegin(PsOut& out, int x, int y) {
    if (out.print()) out.Put("gsave\n%.4f %.4f translate\n", ToPoints(x), ToPoints(y));
    PutComment(out, "BEGIN MAILPIECE OBJECT");
    out.Put("u\n");
    // The frame stands in the mailpiece's own coordinates, which the EPS
    // rotation turns as a whole: its sides are never exchanged.
    int box[4];
    LayoutAreaPoints(box);
    PutWhiteFrame(out, box);
    if (AnyPerimeterMark()) {
        const MailpieceLayout& layout = mailpiece.layout;
        int trim[4] = {RoundPointsHalfUp(ToPoints(layout.X0)), RoundPointsHalfUp(ToPoints(layout.Y0)),
                       RoundPointsHalfUp(ToPoints(layout.X1)), RoundPointsHalfUp(ToPoints(layout.Y1))};
        PutWhiteFrame(out, trim);
    }
    if (out.print()) {
        PutComment(out, "CLIP TO LAYOUT AREA");
        float right = ToPoints(mailpiece.layout.sheetWidth);
        float top = ToPoints(mailpiece.layout.sheetHeight);
        out.Put("%.4f %.4f moveto\n%.4f %.4f lineto\n%.4f %.4f lineto\n%.4f %.4f lineto\n"
                "closepath clip newpath\n",
                ToPoints(0), ToPoints(0), right, ToPoints(0), right, top, ToPoints(0), top);
    }
}

void PutIdLine(PsOut& out, const char* font, const char* matrix, int x, int y, const char* text) {
    char escaped[ESCAPED_SIZE];
    EscapePostScriptString(text, escaped, sizeof escaped);
    out.Put("u\n0 g\n0 G\n/%s 8 6 0 0 z\n[%s %.4f %.4f]e\n(%s)t\nT\nU\n", font, matrix, ToPoints(x),
            ToPoints(y), escaped);
}

void PutIdText(PsOut& out, std::int16_t separation) {
    const MailpieceLayout& layout = mailpiece.layout;
    Inch1000 length = 0, height = 0;
    out.Fail(GetMPHorzVert(length, height));
    if (!out.ok()) return;
    int cx = layout.sheetWidth / 2;
    int k = layout.X1 - layout.X0 < 5500 ? 250 : 500;
    int topY = static_cast<int>(layout.sheetHeight - 133.2);
    int bottomY = 100;
    char text[JOB_FILE_NAME_SIZE + DATE_TIME_TEXT_SIZE + 2];
    PutComment(out, "ID TEXT");
    std::snprintf(text, sizeof text, "Trim to %.3f\" x %.3f\"", length / 1000.0, height / 1000.0);
    PutIdLine(out, "Helvetica", "1 0 0 1", cx - 1400, topY, text);
    PutIdLine(out, "Helvetica-Bold", "1 0 0 1", cx + k, topY, "DO NOT RESIZE");
    PutIdLine(out, "Helvetica", "1 0 0 1", cx - 1400, bottomY, SeparationName(separation));
    std::snprintf(text, sizeof text, "%s %s", FileNamePart(mailpieceFileName).c_str(), out.job().dateTime);
    PutIdLine(out, "Helvetica", "1 0 0 1", cx + k, bottomY, text);
    PutIdLine(out, "Helvetica", "0 1 -1 0", static_cast<int>(111 * 1.38),
              static_cast<int>(layout.sheetHeight / 2 + 200), out.job().title);
}

// Trim and corner marks: per corner its horizontal and vertical line.
void PutCornerLines(PsOut& out, const char* name, const MarkLine lines[8], InkIndex ink,
                    bool grayBetween) {
    PutComment(out, name);
    for (int corner = 0; corner < 4; ++corner) {
        const MarkLine& across = lines[2 * corner];
        const MarkLine& upright = lines[2 * corner + 1];
        float weight = ToPoints(across.outerWeight);
        out.Put("u\n");
        PutGray(out, ink);
        out.Put("%.4f w\n", weight);
        PutLine(out, across.x1, across.y1, across.x2, across.y2);
        if (grayBetween) {
            PutGray(out, ink);
            out.Put("%.4f w\n", weight);
        }
        PutLine(out, upright.x1, upright.y1, upright.x2, upright.y2);
        out.Put("U\n");
    }
}

void PutRegistrationMarks(PsOut& out) {
    const MailpieceLayout& layout = mailpiece.layout;
    PutComment(out, "REG_MARKS");
    for (const RegistrationTarget& target : layout.registrationMarks) {
        const MarkLine& across = target.horizontalArm;
        const MarkLine& upright = target.verticalArm;
        out.Put("u\n");
        PutGray(out, layout.registrationMarkInk);
        out.Put("%.4f w\n", ToPoints(across.outerWeight));
        PutLine(out, across.x1, across.y1, across.x2, across.y2);
        PutLine(out, upright.x1, upright.y1, upright.x2, upright.y2);
        int r = target.radius;
        PutRectangle(out, target.centerX - r, target.centerY - r, target.centerX + r,
                     target.centerY + r);
        out.Put("s\nU\n");
    }
}

void PutPrinterMarks(PsOut& out, std::int16_t separation) {
    const MailpieceSettings& settings = mailpiece.settings;
    const MailpieceLayout& layout = mailpiece.layout;
    if (settings.trimMarks && InSeparation(layout.trimMarkInk, separation))
        PutCornerLines(out, "TRIM_MARKS", layout.trimMarks, layout.trimMarkInk, true);
    if (settings.cornerMarks && InSeparation(layout.cornerMarkInk, separation))
        PutCornerLines(out, "CORN_MARKS", layout.cornerMarks, layout.cornerMarkInk, false);
    if (settings.registrationMarks && InSeparation(layout.registrationMarkInk, separation))
        PutRegistrationMarks(out);
}

void PutReturnAddressLines(PsOut& out, std::int16_t separation) {
    const ReturnAddressElement& lines = mailpiece.returnAddress;
    int count = mailpiece.settings.returnAddressLines;
    if (!InSeparation(lines.ink, separation) || count == 0) return;
    if (count > RETURN_ADDRESS_MAX_LINES) count = RETURN_ADDRESS_MAX_LINES;
    out.Put("%% * * * * * * * * Ret Address Lines\n");
    out.Put("u\n");
    PutGray(out, lines.ink);
    out.Put("%.4f w\n", ToPoints(mailpiece.settings.returnAddressLineWeight));
    for (int line = 0; line < count; ++line)
        PutLine(out, lines.x, lines.lineY[line], lines.x + lines.length, lines.lineY[line]);
    out.Put("U\n");
}

// The light gray behind a bar code that is not white; the writer leaves
// this group open.
void PutBackdrop(PsOut& out, int x0, int y0, int x1, int y1) {
    out.Put("u\n.93 g\n.93 G\n");
    PutRectangle(out, x0, y0, x1, y1);
    out.Put("f\n");
}

void PutFim(PsOut& out, std::int16_t separation) {
    const FimElement& fim = mailpiece.fim;
    if (!InSeparation(fim.ink, separation) || fim.barCount <= 0) return;
    int count = fim.barCount > FIM_MAX_BARS ? FIM_MAX_BARS : fim.barCount;
    const Rect& bounds = fim.bounds;
    out.Put("%% * * * * * * * * FIM\n");
    if (fim.ink != INK_WHITE)
        PutBackdrop(out, fim.barX[0], bounds.bottom, fim.barX[count - 1] + FIM_BAR_WIDTH, bounds.top);
    out.Put("u\n");
    PutGray(out, fim.ink);
    out.Put("0 j\n0 J\n1 M\n");
    // The bars end a point below the backdrop's top.
    float top = ToPoints(bounds.top) - FIM_TOP_INSET_POINTS;
    for (int bar = 0; bar < count; ++bar) {
        PutRectanglePoints(out, ToPoints(fim.barX[bar]), ToPoints(bounds.bottom),
                           ToPoints(fim.barX[bar] + FIM_BAR_WIDTH), top);
        out.Put("f\n");
    }
    out.Put("U\n");
}

void PutPostageBlock(PsOut& out, std::int16_t separation) {
    const PostageBlockElement& block = mailpiece.postageBlock;
    if (InSeparation(block.boxInk, separation)) {
        PutComment(out, "POST_BLOCK_BOX");
        out.Put("u\n");
        PutGray(out, block.boxInk);
        out.Put("%.4f w\n", ToPoints(block.lineWeight));
        PutRectangle(out, block.box.left, block.box.bottom, block.box.right, block.box.top);
        out.Put("s\nU\n");
    }
    if (!InSeparation(block.textInk, separation)) return;
    const TextLine& first = block.lines[0];
    char font[FONT_NAME_SIZE];
    if (!LookUpTextFont(out, first.font, first.style, font)) return;
    PutComment(out, "POST_BLOCK_TEXT");
    out.Put("u\n");
    PutGray(out, block.textInk);
    int x = block.box.left + (block.box.right - block.box.left) / 2;
    out.Put("/%s %d %.4f 0 1 z\n[1 0 0 1 %.4f %.4f]e\n", font, first.size, ToPoints(block.leading),
            ToPoints(x), ToPoints(first.y));
    int count = block.lineCount > POSTAGE_TEXT_LINES ? POSTAGE_TEXT_LINES : block.lineCount;
    char escaped[ESCAPED_SIZE];
    for (int line = 0; line < count; ++line) {
        EscapePostScriptString(block.lines[line].text, escaped, sizeof escaped);
        out.Put("(%s)t\n", escaped);
    }
    out.Put("T\nU\n");
}

void PutHorizontalBars(PsOut& out, std::int16_t separation) {
    const HorizBarsElement& bars = mailpiece.horizBars;
    if (IsCourtesyReply() || !InSeparation(bars.ink, separation)) return;
    int count = bars.barCount > HORIZ_BARS_MAX ? HORIZ_BARS_MAX : bars.barCount;
    PutComment(out, "HORIZ_BARS");
    for (int bar = 0; bar < count; ++bar) {
        out.Put(bar == 0 ? "u\nu\n" : "u\n");
        PutGray(out, bars.ink);
        PutRectangle(out, bars.bounds.left, bars.barY[bar], bars.bounds.left + bars.barLength,
                     bars.barY[bar] + bars.thickness);
        out.Put("f\nU\n");
    }
    out.Put("U\n");
}

void PutOutline(PsOut& out) {
    const OutlineElement& outline = mailpiece.outline;
    const Rect& r = outline.outline;
    PutComment(out, "BRM_BLOCK");
    out.Put("u\n");
    PutGray(out, outline.ink);
    out.Put("%.4f w\n", ToPoints(outline.weight));
    if (mailpiece.settings.BRMBlockType == BRM_BLOCK_BOX) {
        PutRectangle(out, r.left, r.bottom, r.right, r.top);
        out.Put("s\n");
    } else {
        PutLine(out, r.left, r.bottom, r.right, r.bottom);
        PutLine(out, r.left, r.top, r.right, r.top);
    }
    out.Put("U\n");
}

// A one-line text object at its size, leading two points more.
void PutSingleLine(PsOut& out, const char* comment, InkIndex ink, const TextLine& line, int size,
                   const char* text) {
    char font[FONT_NAME_SIZE];
    if (!LookUpTextFont(out, line.font, line.style, font)) return;
    char escaped[4 * (PERMIT_NUMBER_SIZE + PERMIT_CITY_SIZE + PERMIT_STATE_SIZE + TEXT_LINE_SIZE)];
    EscapePostScriptString(text, escaped, sizeof escaped);
    PutComment(out, comment);
    out.Put("u\n");
    PutGray(out, ink);
    out.Put("/%s %d %d 0 0 z\n[1 0 0 1 %.4f %.4f]e\n(%s)t\nT\nU\n", font, size, size + 2,
            ToPoints(line.x), ToPoints(line.y), escaped);
}

void PutPermitText(PsOut& out) {
    const PermitElement& permit = mailpiece.permit;
    const TextLine& brm = mailpiece.brmText.line;
    int n = static_cast<int>(std::strlen(permit.permitNumber) + std::strlen(permit.permitCity) +
                             std::strlen(permit.permitState));
    // The narrow-font step goes by the fonts the text is written in.
    int size = PermitTextSize(permit.line.size, WrittenFont(out, permit.line.font), brm.size,
                              WrittenFont(out, brm.font), n);
    char text[PERMIT_NUMBER_SIZE + PERMIT_CITY_SIZE + PERMIT_STATE_SIZE + TEXT_LINE_SIZE + 4];
    std::snprintf(text, sizeof text, "%s %s %s %s", permit.line.text, permit.permitNumber,
                  permit.permitCity, permit.permitState);
    PutSingleLine(out, "PERMIT_TEXT", permit.ink, permit.line, size, text);
}

void PutBusinessReplyBlock(PsOut& out, std::int16_t separation) {
    if (IsCourtesyReply()) return;
    const Mailpiece& m = mailpiece;
    if (InSeparation(m.outline.ink, separation)) PutOutline(out);
    if (InSeparation(m.brmText.ink, separation))
        PutSingleLine(out, "BRM_TEXT", m.brmText.ink, m.brmText.line, m.brmText.line.size,
                      m.brmText.line.text);
    if (InSeparation(m.permit.ink, separation)) PutPermitText(out);
    if (InSeparation(m.postagePaid.ink, separation))
        PutSingleLine(out, "POST_PAID_TEXT_LINE", m.postagePaid.ink, m.postagePaid.line,
                      m.postagePaid.line.size, m.postagePaid.line.text);
}

// One address text object: lines first..last-1, starting at line first's
// own baseline, in the font of line first.
void PutAddressObject(PsOut& out, InkIndex ink, int first, int last) {
    const AddressElement& address = mailpiece.address;
    const TextLine& start = address.lines[first];
    char font[FONT_NAME_SIZE];
    if (!LookUpTextFont(out, start.font, start.style, font)) return;
    out.Put("u\n");
    PutGray(out, ink);
    out.Put("/%s %d %.4f 0 0 z\n[1 0 0 1 %.4f %.4f]e\n", font, start.size, start.size * 1.2f,
            ToPoints(start.x), ToPoints(start.y));
    char escaped[ESCAPED_SIZE];
    for (int line = first; line < last; ++line) {
        EscapePostScriptString(address.lines[line].text, escaped, sizeof escaped);
        out.Put("(%s)t\n", escaped);
    }
    out.Put("T\nU\n");
}

bool AddressIsOneObject(std::int16_t separation) {
    const AddressElement& address = mailpiece.address;
    const TextLine& one = address.lines[0];
    const TextLine& two = address.lines[1];
    if (one.font != two.font || one.size != two.size || one.style != two.style) return false;
    if (separation == SEPARATION_COMPOSITE)
        return address.line1Ink != INK_WHITE && address.otherLinesInk != INK_WHITE;
    return address.line1Ink == address.otherLinesInk;
}

void PutAddress(PsOut& out, std::int16_t separation) {
    const AddressElement& address = mailpiece.address;
    bool lineOne = InSeparation(address.line1Ink, separation);
    bool otherLines = InSeparation(address.otherLinesInk, separation);
    if (!lineOne && !otherLines) return;
    int count = address.lineCount > ADDRESS_LINE_COUNT ? ADDRESS_LINE_COUNT : address.lineCount;
    PutComment(out, "ADDRESS_BLOCK");
    if (count <= 0) return;
    if (AddressIsOneObject(separation)) {
        PutAddressObject(out, address.line1Ink, 0, count);
        return;
    }
    if (lineOne) PutAddressObject(out, address.line1Ink, 0, 1);
    if (otherLines && count > 1) PutAddressObject(out, address.otherLinesInk, 1, count);
}

// Each bar is placed from the first, in the four states' extents.
void PutImb(PsOut& out) {
    const PostnetElement& postnet = mailpiece.postnet;
    ImbStates states;
    out.Fail(DesignImbStates(mailpiece, true, states));
    if (!out.ok()) return;
    PutComment(out, "INTELLIGENT MAIL BARCODE");
    if (postnet.ink != INK_WHITE)
        PutBackdrop(out, postnet.x, postnet.y, postnet.x + IMB_BACKDROP_WIDTH,
                    postnet.y + IMB_BACKDROP_HEIGHT);
    out.Put("u\n");
    PutGray(out, postnet.ink);
    for (int bar = 0; bar < IMB_BAR_COUNT; ++bar) {
        Inch1000 bottom = 0, top = 0;
        ImbBarExtent(states.letters[bar], bottom, top);
        const int x = postnet.x + ImbBarOffset(bar);
        PutRectangle(out, x, postnet.y + bottom, x + IMB_BAR_WIDTH, postnet.y + top);
        out.Put("f\n");
    }
    out.Put("U\n");
}

void PutPostnet(PsOut& out, std::int16_t separation) {
    const PostnetElement& postnet = mailpiece.postnet;
    MPType type = mailpiece.layout.type;
    if (!InSeparation(postnet.ink, separation) || !HasPostnet(type) || postnet.zipDigits[0] == 0)
        return;
    if (postnet.barCode == BAR_CODE_IMB) return PutImb(out);
    PostnetBarList bars;
    out.Fail(PostnetBars(postnet.zipDigits, bars));
    if (!out.ok()) return;
    PutComment(out, "POSTNET");
    if (postnet.ink != INK_WHITE)
        PutBackdrop(out, postnet.x, postnet.y,
                    postnet.x + PostnetBackdropWidth(static_cast<int>(std::strlen(postnet.zipDigits))),
                    postnet.y + POSTNET_BACKDROP_HEIGHT);
    out.Put("u\n");
    PutGray(out, postnet.ink);
    // The bar position is summed in single precision, pitch by pitch.
    const float pitch = ToPoints(POSTNET_PITCH);
    const float width = ToPoints(POSTNET_BAR_WIDTH);
    const float bottom = ToPoints(postnet.y);
    float x = ToPoints(postnet.x);
    for (int bar = 0; bar < bars.count; ++bar) {
        float height = ToPoints(bars.full[bar] ? POSTNET_FULL_BAR : POSTNET_HALF_BAR);
        PutRectanglePoints(out, x, bottom, x + width, bottom + height);
        out.Put("f\n");
        if (bar + 1 < bars.count) x += pitch;
    }
    out.Put("U\n");
}

void PutMailpieceObject(PsOut& out, std::int16_t separation, int x, int y) {
    PutObjectBegin(out, x, y);
    if (mailpiece.settings.idText) PutIdText(out, separation);
    PutPrinterMarks(out, separation);
    PutReturnAddressLines(out, separation);
    PutFim(out, separation);
    PutPostageBlock(out, separation);
    PutHorizontalBars(out, separation);
    PutBusinessReplyBlock(out, separation);
    PutAddress(out, separation);
    PutPostnet(out, separation);
    PutComment(out, "END MAILPIECE OBJECT");
    out.Put("U\n");
    if (out.print()) out.Put("grestore\n");
}

// ---- Pages ----

void PutNupBlock(PsOut& out, std::int16_t separation) {
    const OutputJob& job = out.job();
    int cw = mailpiece.layout.sheetWidth;
    int ch = mailpiece.layout.sheetHeight;
    int hs = std::atoi(paperPosition.horizontalSpacing);
    int vs = std::atoi(paperPosition.verticalSpacing);
    int y = job.blockTop - ch;
    for (int row = 0; row < paperPosition.down && out.ok(); ++row) {
        int x = job.blockLeft;
        for (int column = 0; column < paperPosition.across && out.ok(); ++column) {
            PutMailpieceObject(out, separation, x, y);
            x += cw + hs;
        }
        y -= ch + vs;
    }
}

void PutPages(PsOut& out) {
    const OutputJob& job = out.job();
    for (int page = 0; page < SEPARATION_LIST_SIZE && job.separations[page] != LIST_END; ++page) {
        std::int16_t separation = job.separations[page];
        if (!out.print()) {
            PutMailpieceObject(out, separation, 0, 0);
            return;
        }
        PutComment(out, "BEGINNING OF PAGE");
        char name[4 * INK_NAME_SIZE];
        EscapeCommentText(SeparationName(separation), name, sizeof name);
        out.Put("%%%%Page: %d %s\nsave\n", page + 1, name);
        PutPageEffects(out);
        PutNupBlock(out, separation);
        PutComment(out, "END OF PAGE");
        out.Put("showpage restore\n");
        if (!out.ok()) return;
    }
}

void PutTrailer(PsOut& out) {
    PutComment(out, "TRAILER");
    out.Put("\n%%%%PageTrailer\n%%%%Trailer\n_E end\n%%%%EOF\n");
    if (out.print()) out.Put("currentfile closefile\n");
}

}  // namespace

ResultCode WritePostScriptJob(const OutputJob& job) {
    std::string prologPath = RunTimeFilePath(POSTSCRIPT_PROLOG_FILE);
    FileHandle* prolog = OpenFile(prologPath, OpenMode::READ);
    if (prolog == nullptr) return RC_PROLOG_MISSING;
    PsOut out(job);
    PutHeader(out);
    if (!out.ok()) {
        CloseAfterReading(prolog);
        return out.status();
    }
    CopyProlog(out, prolog);
    PutSetup(out);
    if (out.print()) PutOrientation(out);
    else PutEpsRotation(out);
    PutPages(out);
    PutTrailer(out);
    return out.status();
}

int PermitTextSize(int permitSize, int permitFont, int brmSize, int brmFont, int n) {
    int size = permitSize;
    if (brmSize == 16) {
        if (n > 13 && n <= 20) size -= 1;
        else if (n > 20 && n <= 32) size -= 2;
    } else if (brmSize == 19) {
        if (n > 13 && n <= 20) size -= 1;
        else if (n > 20 && n <= 28) size -= 2;
        else if (n > 28) size -= 3;
    } else if (brmSize == 21) {
        if (n > 18 && n <= 24) size -= 1;
        else if (n > 24 && n <= 35) size -= 2;
        else if (n > 35) size -= 3;
    }
    bool brmNarrow = brmFont == 0 || brmFont == 3;
    bool permitNarrow = permitFont == 0 || permitFont == 3;
    if (brmNarrow && !permitNarrow && size > 4) size -= 1;
    return size;
}

double BrmTextPoints(int font, int size, FontStyle style) {
    // Widths of "BUSINESS REPLY MAIL" in points: 19 pt Normal/Italic,
    // 19 pt Bold/Bold-Italic, 21 pt Normal/Italic, 21 pt Bold/Bold-Italic.
    static const double widths[7][4] = {
        {188.385, 189.24, 208.215, 209.16},  {223.82, 231.42, 247.38, 255.78},
        {213.294, 217.474, 235.746, 240.366}, {174.901, 178.329, 193.312, 197.1},
        {230.831, 245.195, 255.129, 271.005}, {210.444, 220.609, 232.596, 243.83},
        // Times-Roman at 21 points is 207.955 x 21 / 19.
        {207.955, 217.474, 229.845, 240.366},
    };
    if (size != 19 && size != 21) return 0;
    if (font < 0 || font > 6) font = 6;
    bool bold = style == STYLE_BOLD || style == STYLE_BOLD_ITALIC;
    return widths[font][(size == 21 ? 2 : 0) + (bold ? 1 : 0)];
}

ResultCode BrmTextWidthPS(Inch1000& width) {
    const TextLine& line = mailpiece.brmText.line;
    double points = BrmTextPoints(PostScriptFontNumber(line.font), line.size, line.style);
    if (points == 0) return ShowMessageAndFail(MESSAGE_BRM_SIZE, RC_DATA_NOT_AS_EXPECTED);
    width = static_cast<Inch1000>(points / 72.0 * 1000.0);
    return RC_OK;
}
