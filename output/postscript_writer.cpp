/*
 * Turns a print or export job and the global mailpiece design into PostScript: pages for a
 * printer, or one object in an EPS file. WritePostScriptJob fixes the order: header comments, the
 * prolog copied from its file, setup, pages, trailer. For each separation PlanSeparation supplies
 * marks in thousandths of an inch, and PutMark hands each one to the function that writes it in
 * points. Short operators such as u, g, m and L are not PostScript's own, so nothing may use them
 * before the prolog is copied and KVX_Dict is opened. The first failure shows in the JobWriter's
 * ok() and status(), which the loops test to stop early.
 */
#include "output/postscript_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "files/mailpiece_file.h"
#include "files/output_stream.h"
#include "model/geometry.h"
#include "model/zip_code.h"
#include "output/block_placement.h"
#include "output/font_table.h"
#include "output/job_writer.h"
#include "output/print_plan.h"
#include "output/postscript_text.h"
#include "output/separation_list.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "messages/message_report.h"

namespace {

constexpr int PROLOG_PIECE = 251;  // lines of up to 250 characters
// An escaped byte takes at most four characters ("\ddd"), so a text of TEXT_LINE_SIZE bytes fits
// whole with its terminator.
constexpr int ESCAPED_SIZE = 4 * TEXT_LINE_SIZE + 1;
constexpr MessageId MESSAGE_PROLOG_UNREADABLE{49};
constexpr MessageId MESSAGE_BRM_SIZE{59};

// A print job's pages, rather than an EPS file.
bool Printing(const JobWriter& out) { return out.job().kind == JOB_PS_PRINT; }

// The comment line "% * * * * * * * NAME" that opens every block: an
// ordinary comment, where the structuring comments have two percent signs.
void PutComment(JobWriter& out, const char* name) { out.Put("%% * * * * * * * %s\n", name); }

// Every ink but white becomes black (0). Two different inks therefore look the same once written,
// which AddressIsOneObject relies on for the composite.
int Gray(InkIndex ink) { return ink == INK_WHITE ? 1 : 0; }

// Sets the same gray through both g and G, because the marks that follow may be filled, stroked or
// both.
void PutGray(JobWriter& out, InkIndex ink) { out.Put("%d g\n%d G\n", Gray(ink), Gray(ink)); }

// Builds the path only, from the lower left corner round and back to it. Nothing shows until the
// caller writes f to fill it or s to stroke it.
void PutRectanglePoints(JobWriter& out, float x0, float y0, float x1, float y1) {
    out.Put("%.4f %.4f m\n%.4f %.4f L\n%.4f %.4f L\n%.4f %.4f L\n%.4f %.4f L\n", x0, y0, x1, y0,
            x1, y1, x0, y1, x0, y0);
}

void PutRectangle(JobWriter& out, const Rect& r) {
    PutRectanglePoints(out, ToPoints(r.left), ToPoints(r.bottom), ToPoints(r.right), ToPoints(r.top));
}

void PutLine(JobWriter& out, const MarkLine& line) {
    // Unlike the rectangles, a line is stroked at once by its S, so gray and weight must be
    // written before this call.
    out.Put("%.4f %.4f m\n%.4f %.4f L\nS\n", ToPoints(line.x1), ToPoints(line.y1), ToPoints(line.x2),
            ToPoints(line.y2));
}

// A text element's font as written: an EPS file is written in the
// PostScript fonts whatever printer is configured.
FontIndex WrittenFont(const JobWriter& out, FontIndex font) {
    return out.job().kind == JOB_EPS_FILE ? PostScriptFontNumber(font) : font;
}

// The PostScript font name of a text element.
bool LookUpTextFont(JobWriter& out, FontIndex font, FontStyle style, char name[FONT_NAME_SIZE]) {
    // A job that has already failed gets no lookup, and the false result makes the caller leave
    // out its whole text object.
    if (!out.ok()) return false;
    // The lookup asks for the print job's fonts even for an EPS file, since WrittenFont has
    // already turned the number into a PostScript font's. Fail is given the result on success too,
    // and ok() then tells the two apart.
    out.Fail(LookUpFontName(JOB_PS_PRINT, WrittenFont(out, font), style, name));
    return out.ok();
}

// A sheet's four sides in whole points: left, bottom, right, top.
void SheetPoints(Inch1000 width, Inch1000 height, int box[4]) {
    box[0] = 0;
    box[1] = 0;
    // An A4 sheet of 8268 by 11693 is 595.296 by 841.896 points and gives 595 and 842.
    box[2] = RoundPointsHalfUp(ToPoints(width));
    box[3] = RoundPointsHalfUp(ToPoints(height));
}

// The layout area's sides, as the EPS file's boxes and rotation take them.
void LayoutAreaPoints(int box[4]) {
    SheetPoints(mailpiece.layout.sheetWidth, mailpiece.layout.sheetHeight, box);
}

// Only the quarter turns exchange width and height; 180 degrees leaves the box as it is.
bool RotationTurns() { return epsOptions.rotation == 90 || epsOptions.rotation == 270; }

// ---- Header, prolog, setup ----

int PageCount(const OutputJob& job) {
    // A list that uses all its places has no LIST_END, so the size bounds the count as well.
    // PutPages walks the list by the same two conditions, which keeps the %%Pages number equal to
    // the pages written.
    int count = 0;
    while (count < SEPARATION_LIST_SIZE && job.separations[count] != LIST_END) ++count;
    return count;
}

// The paper as the device sees it, portrait, width first: a landscape
// page is the same sheet with the page turned on it.
void PaperPoints(const OutputJob& job, int box[4]) { SheetPoints(job.paperWidth, job.paperHeight, box); }

// What a spooler needs to know before it reads a page: the sheet, how the
// page stands on it, and how many pages there are.
void PutPageComments(JobWriter& out) {
    const OutputJob& job = out.job();
    int sheet[4];
    PaperPoints(job, sheet);
    // The box is that of the portrait sheet even for a landscape page, because the turning happens
    // inside each page. The four percent signs are a format's way of writing two.
    out.Put("%%%%BoundingBox:0 0 %d %d\n", sheet[2], sheet[3]);
    // The zero weight and the two empty strings leave the paper's weight, colour and type open.
    out.Put("%%%%DocumentMedia:%s %d %d 0 () ()\n", PaperName(paperPosition.paperEntry).c_str(), sheet[2],
            sheet[3]);
    out.Put("%%%%Orientation:%s\n", TurnsPage(paperPosition.orientation) ? "Landscape" : "Portrait");
    out.Put("%%%%Pages:%d\n", PageCount(job));
}

void PutHeader(JobWriter& out) {
    const OutputJob& job = out.job();
    // The first line is passed as an argument and not as the format, so its percent sign is
    // written as it stands.
    out.Put("%s\n", Printing(out) ? "%!PS-Adobe-3.0" : "%!PS-Adobe-2.0 EPSF-1.2");
    // A file name's bytes outside printable ASCII are escaped as a page's
    // ink name is; the line keeps its line end however long the name.
    char title[LINE_BUFFER_SIZE - sizeof "%%Title:\n" + 1];
    // A print job is titled with the mailpiece file's name without its directory, an EPS file with
    // the export name as given. The buffer is sized so that prefix, title, line end and terminator
    // together fill at most LINE_BUFFER_SIZE.
    EscapeCommentText(Printing(out) ? FileNamePart(mailpieceFileName).c_str() : job.exportFileName, title,
                      sizeof title);
    out.Put("%%%%Title:%s\n", title);
    out.Put("%%%%Creator:Kestrova Version %s\n", FILE_VERSION_TEXT);
    out.Put("%%%%CreationDate:%s\n", job.dateTime);
    out.Put("%%%%Copyright:%s\n", POSTSCRIPT_COPYRIGHT);
    out.Put("%%%%DocumentProcSets:KVX_Dict 0 0\n");
    out.Put("%%%%DocumentSuppliedProcSets:KVX_Dict 0 0\n");
    if (Printing(out)) {
        PutPageComments(out);
    } else {
        int box[4];
        LayoutAreaPoints(box);
        // The box must describe the piece after PutEpsRotation has turned it: a design of 396 by
        // 306 points turned by 90 degrees gets the box 0 0 306 396.
        if (RotationTurns()) std::swap(box[2], box[3]);
        out.Put("%%%%BoundingBox:%d %d %d %d\n%%%%TemplateBox:%d %d %d %d\n", box[0], box[1], box[2],
                box[3], box[0], box[1], box[2], box[3]);
    }
    out.Put("%%%%EndComments\n");
}

// Takes over the open prolog and closes it on both ways out, so the caller must not touch the
// handle afterwards. The text goes through "%s", because a prolog is full of percent signs that a
// format would misread.
void CopyProlog(JobWriter& out, FileHandle* prolog) {
    char piece[PROLOG_PIECE];
    // The result is dropped on purpose: a status left from earlier file work would otherwise be
    // taken below for a failure of this reading.
    TakeCriticalErrorStatus();
    if (Printing(out)) out.Put("%%%%BeginProlog\n");
    while (out.ok() && ReadLine(prolog, piece, sizeof piece)) out.Put("%s", piece);
    // ReadLine ends the loop at the end of the file and on an error alike, and only this status
    // tells them apart. With ok() tested first, a failed write is not reported as an unreadable
    // prolog.
    if (out.ok() && TakeCriticalErrorStatus() != FILE_STATUS_OK) {
        CloseAfterReading(prolog);
        out.Fail(ShowMessageAndFail(MESSAGE_PROLOG_UNREADABLE, RC_CANNOT_READ));
        return;
    }
    if (CloseFile(prolog) != RC_OK) out.Fail(RC_WRITE_FAILED);
    if (Printing(out)) out.Put("%%%%EndProlog\n");
}

// The sheet asked for by size, whatever paper it is; a device that has no
// such size goes on with its own rather than failing the job.
void PutPageSizeFeature(JobWriter& out) {
    int sheet[4];
    PaperPoints(out.job(), sheet);
    // The mark and "stopped" catch the error of a device that refuses the size, and cleartomark
    // then drops whatever the attempt left on the stack, together with the result of "stopped".
    out.Put("[{\n%%%%BeginFeature: *PageSize %s\n<</PageSize [%d %d]>> setpagedevice\n%%%%EndFeature\n"
            "} stopped cleartomark\n",
            PaperName(paperPosition.paperEntry).c_str(), sheet[2], sheet[3]);
}

void PutGraphicsState(JobWriter& out) {
    PutComment(out, "INIT PS GRAPHICS STATE");
    // These operators come from KVX_Dict, so both kinds of setup open the dictionary before
    // calling this.
    out.Put("0 g\n0 G\n0 i\n0 J\n0 j\n");
}

void PutPrintSetup(JobWriter& out) {
    out.Put("%%%%BeginSetup\n");
    // One copy is the normal case and is not written. The definition comes before KVX_Dict is
    // opened and so does not land in that dictionary.
    if (printOptions.copies != 1) {
        PutComment(out, "SET NUMBER OF COPIES");
        out.Put("/#copies %d def\n", printOptions.copies);
    }
    PutPageSizeFeature(out);
    out.Put("KVX_Dict begin\n");
    PutGraphicsState(out);
    out.Put("%%%%EndSetup\n");
}

void PutSetup(JobWriter& out) {
    if (Printing(out)) {
        PutPrintSetup(out);
        return;
    }
    // An EPS file only opens the dictionary within its setup section and sets the graphics state
    // after it; a print job does both inside.
    out.Put("%%%%BeginSetup\n\nKVX_Dict begin\n%%%%EndSetup\n");
    PutGraphicsState(out);
}

void PutOrientation(JobWriter& out) {
    // The sides are cut to whole points here, not rounded as in SheetPoints: a height of 11693
    // gives 841, where the header says 842.
    long width = static_cast<long>(ToPoints(out.job().paperWidth));
    long height = static_cast<long>(ToPoints(out.job().paperHeight));
    PutComment(out, "SET ORIENTATION");
    switch (paperPosition.orientation) {
    // On a letter sheet this writes "612 0 translate 90 rotate", which takes a page point (x, y)
    // to (612 - y, x): the page's origin stands in the sheet's lower right corner.
    case 'L': out.Put("%ld 0 translate 90 rotate\n", width); break;
    // Upside down: the origin moves to the opposite corner, so (x, y) lands on (width - x, height
    // - y).
    case 'R': out.Put("%ld %ld translate 180 rotate\n", width, height); break;
    // The other quarter turn: (x, y) lands on (y, height - x), with the origin in the upper left
    // corner.
    case 'C': out.Put("0 %ld translate -90 rotate\n", height); break;
    default: break;
    }
}

void PutEpsRotation(JobWriter& out) {
    // Any other angle, 0 included, leaves the drawing unturned.
    if (epsOptions.rotation != 90 && epsOptions.rotation != 180 && epsOptions.rotation != 270) return;
    int box[4];
    LayoutAreaPoints(box);
    int width = box[2], height = box[3];
    PutComment(out, "DO EPS ROTATION");
    // The translation brings the turned piece back above and right of the origin. For 396 by 306
    // points, (x, y) goes to (y, 396 - x), which fills the exchanged box 306 by 396 that PutHeader
    // announced.
    if (epsOptions.rotation == 90) out.Put("0 %d translate -90 rotate\n", width);
    if (epsOptions.rotation == 180) out.Put("%d %d translate -180 rotate\n", width, height);
    // Turning by -270 is the same as by 90, so (x, y) goes to (height - y, x) and the shift must
    // be the height, along x.
    if (epsOptions.rotation == 270) out.Put("%d 0 translate -270 rotate\n", height);
}

// ---- Page set-up of print jobs ----

void PageSizePoints(const OutputJob& job, float& width, float& height) {
    // The sides are those of the page after PutOrientation: a letter sheet that is turned measures
    // 792 by 612 here.
    bool turned = TurnsPage(paperPosition.orientation);
    width = ToPoints(turned ? job.paperHeight : job.paperWidth);
    height = ToPoints(turned ? job.paperWidth : job.paperHeight);
}

void PutNegativeExposure(JobWriter& out, float width, float height) {
    PutComment(out, "SET UP NEGATIVE EXPOSURE");
    // CatProcs joins two procedures into one that runs the first and then the second. Both are
    // made literal with cvlit, since otherwise naming proc1 or proc2 would run it instead of
    // pushing it.
    out.Put("/CatProcs\n{/proc2 exch cvlit def\n  /proc1 exch cvlit def\n"
            "  /newproc proc1 length proc2 length add array def\n"
            "  newproc 0 proc1 putinterval\n  newproc proc1 length proc2 putinterval\n"
            "  newproc cvx\n}def\n");
    // The inversion runs first and the device's own transfer function after it, so the printer's
    // correction is kept. The page is then filled with gray 1, which the inversion turns to black;
    // this must come before the marks, or it would cover them.
    out.Put("{1 exch sub} currenttransfer CatProcs\nsystemdict /settransfer get exec\n"
            "0.0 0.0 moveto\n%.4f 0.0 lineto\n%.4f %.4f lineto\n0.0 %.4f lineto\nclosepath\n"
            "1 setgray fill\n",
            width, width, height, height);
}

// Must follow PutOrientation, as the width is measured along the turned page, and must come before
// the page's objects, which it mirrors and inverts.
void PutPageEffects(JobWriter& out) {
    float width = 0, height = 0;
    PageSizePoints(out.job(), width, height);
    if (printOptions.lateralReverse) {
        PutComment(out, "SET UP LATERAL REVERSE");
        // Takes x to width - x, so the mirrored page still lies on the sheet; scaling by -1 alone
        // would put it left of the origin.
        out.Put("%.4f 0 translate -1 1 scale\n", width);
    }
    if (printOptions.exposure == 'N') PutNegativeExposure(out, width, height);
}

// ---- The mailpiece object ----

void PutWhiteFrame(JobWriter& out, const int box[4]) {
    out.Put("u\n1 g\n1 G\n2 w\n0 j\n0 J\n1 M\n");
    // The line is two points thick and runs one point inside the box, so its outer edge falls
    // exactly on the box's sides.
    PutRectanglePoints(out, box[0] + 1.0f, box[1] + 1.0f, box[2] - 1.0f, box[3] - 1.0f);
    out.Put("s\nU\n");
}

// Opens a group, and in a print job a gsave, that PutMailpieceObject closes after the last mark.
// The two functions must be changed together.
void PutObjectBegin(JobWriter& out, const PrintPlan& plan, int x, int y) {
    // An EPS file has a single piece at the origin, so x and y count only in a print job.
    if (Printing(out)) out.Put("gsave\n%.4f %.4f translate\n", ToPoints(x), ToPoints(y));
    PutComment(out, "BEGIN MAILPIECE OBJECT");
    out.Put("u\n");
    // The frame stands in the mailpiece's own coordinates, which the EPS
    // rotation turns as a whole: its sides are never exchanged.
    int box[4];
    SheetPoints(plan.sheetWidth, plan.sheetHeight, box);
    PutWhiteFrame(out, box);
    // With any perimeter mark in the plan the trimmed piece is smaller than the sheet, and its
    // edge gets a white frame of its own.
    if (plan.anyPerimeterMark) {
        const Rect& t = plan.trim;
        int trim[4] = {RoundPointsHalfUp(ToPoints(t.left)), RoundPointsHalfUp(ToPoints(t.bottom)),
                       RoundPointsHalfUp(ToPoints(t.right)), RoundPointsHalfUp(ToPoints(t.top))};
        PutWhiteFrame(out, trim);
    }
    // Copies stand side by side on a page, and the clip keeps one from printing over its
    // neighbours. The grestore at the end of the object lifts it for the next copy.
    if (Printing(out)) {
        PutComment(out, "CLIP TO LAYOUT AREA");
        float right = ToPoints(plan.sheetWidth);
        float top = ToPoints(plan.sheetHeight);
        out.Put("%.4f %.4f moveto\n%.4f %.4f lineto\n%.4f %.4f lineto\n%.4f %.4f lineto\n"
                "closepath clip newpath\n",
                ToPoints(0), ToPoints(0), right, ToPoints(0), right, top, ToPoints(0), top);
    }
}

void PutIdLine(JobWriter& out, const char* font, const char* matrix, int x, int y, const char* text) {
    char escaped[ESCAPED_SIZE];
    EscapePostScriptString(text, escaped, sizeof escaped);
    out.Put("u\n0 g\n0 G\n/%s 8 6 0 0 z\n[%s %.4f %.4f]e\n(%s)t\nT\nU\n", font, matrix, ToPoints(x),
            ToPoints(y), escaped);
}

// The trim size and the warning above the piece, the separation and the
// job's file and time below it, the title up its left side.
void PutIdText(JobWriter& out, const PrintPlan& plan, const PlanMark& mark) {
    // The plan must supply one text with at least two lines here: the trim size, then the warning.
    const std::vector<PlanLine>& lines = mark.texts[0].lines;
    int cx = plan.sheetWidth / 2;
    // On a piece under 5.5 inches wide the right-hand texts start closer to the centre, at 250
    // thousandths instead of 500.
    int k = plan.trim.right - plan.trim.left < 5500 ? 250 : 500;
    // The cast cuts the fraction: a sheet height of 8500 gives 8366, not 8367.
    int topY = static_cast<int>(plan.sheetHeight - 133.2);
    int bottomY = 100;
    PutComment(out, "ID TEXT");
    PutIdLine(out, "Helvetica", "1 0 0 1", cx - 1400, topY, lines[0].text.c_str());
    PutIdLine(out, "Helvetica-Bold", "1 0 0 1", cx + k, topY, lines[1].text.c_str());
    PutIdLine(out, "Helvetica", "1 0 0 1", cx - 1400, bottomY, SeparationName(plan.separation));
    char text[JOB_FILE_NAME_SIZE + DATE_TIME_TEXT_SIZE + 2];
    // A name and time longer than the buffer are cut, and snprintf still terminates the text.
    std::snprintf(text, sizeof text, "%s %s", FileNamePart(mailpieceFileName).c_str(), out.job().dateTime);
    PutIdLine(out, "Helvetica", "1 0 0 1", cx + k, bottomY, text);
    // The matrix "0 1 -1 0" turns the text by 90 degrees so that it reads upwards. The x position
    // is 153 after the cast, and y starts 200 above the middle of the sheet.
    PutIdLine(out, "Helvetica", "0 1 -1 0", static_cast<int>(111 * 1.38),
              static_cast<int>(plan.sheetHeight / 2 + 200), out.job().title);
}

// Trim and corner marks: per corner its horizontal and vertical line; the
// trim marks set their gray and weight again between the two.
void PutCornerLines(JobWriter& out, const char* name, const PlanMark& mark, bool grayBetween) {
    PutComment(out, name);
    for (int corner = 0; corner < 4; ++corner) {
        const MarkLine& across = mark.lines[2 * corner];
        const MarkLine& upright = mark.lines[2 * corner + 1];
        float weight = ToPoints(across.outerWeight);
        out.Put("u\n");
        PutGray(out, mark.ink);
        out.Put("%.4f w\n", weight);
        PutLine(out, across);
        if (grayBetween) {
            PutGray(out, mark.ink);
            out.Put("%.4f w\n", weight);
        }
        PutLine(out, upright);
        out.Put("U\n");
    }
}

void PutRegistrationMarks(JobWriter& out, const PlanMark& mark) {
    PutComment(out, "REG_MARKS");
    // Each target has one box and two lines, so lines must hold twice as many entries as boxes.
    // The box is stroked with the weight set for the cross lines.
    for (std::size_t target = 0; target < mark.boxes.size(); ++target) {
        const MarkLine& across = mark.lines[2 * target];
        out.Put("u\n");
        PutGray(out, mark.ink);
        out.Put("%.4f w\n", ToPoints(across.outerWeight));
        PutLine(out, across);
        PutLine(out, mark.lines[2 * target + 1]);
        PutRectangle(out, mark.boxes[target]);
        out.Put("s\nU\n");
    }
}

void PutReturnAddressLines(JobWriter& out, const PlanMark& mark) {
    out.Put("%% * * * * * * * * Ret Address Lines\n");
    out.Put("u\n");
    PutGray(out, mark.ink);
    out.Put("%.4f w\n", ToPoints(mark.weight));
    for (const MarkLine& line : mark.lines) PutLine(out, line);
    out.Put("U\n");
}

// The light gray behind a bar code that is not white; the writer leaves
// this group open.
void PutBackdrop(JobWriter& out, const PlanMark& mark) {
    // Must be called before the bars are written, because PostScript paints later marks over
    // earlier ones and the gray would hide them.
    if (!mark.backdrop) return;
    out.Put("u\n.93 g\n.93 G\n");
    PutRectangle(out, mark.backdropArea);
    out.Put("f\n");
}

void PutFilledBars(JobWriter& out, const PlanMark& mark) {
    for (const Rect& bar : mark.bars) {
        PutRectangle(out, bar);
        out.Put("f\n");
    }
}

void PutFim(JobWriter& out, const PlanMark& mark) {
    out.Put("%% * * * * * * * * FIM\n");
    PutBackdrop(out, mark);
    out.Put("u\n");
    PutGray(out, mark.ink);
    out.Put("0 j\n0 J\n1 M\n");
    // The bars end a point below the backdrop's top.
    for (const Rect& bar : mark.bars) {
        // The inset is taken off after the conversion, in points. PostScriptBarTop gives the same
        // top in thousandths of an inch, so the two must change together.
        PutRectanglePoints(out, ToPoints(bar.left), ToPoints(bar.bottom), ToPoints(bar.right),
                           ToPoints(bar.top) - FIM_TOP_INSET_POINTS);
        out.Put("f\n");
    }
    out.Put("U\n");
}

void PutPostageBox(JobWriter& out, const PlanMark& mark) {
    PutComment(out, "POST_BLOCK_BOX");
    out.Put("u\n");
    PutGray(out, mark.ink);
    out.Put("%.4f w\n", ToPoints(mark.weight));
    PutRectangle(out, mark.boxes[0]);
    out.Put("s\nU\n");
}

// Writes only the strings. The caller must have opened the text object with its font and position,
// and must close it with T.
void PutTextLines(JobWriter& out, const std::vector<PlanLine>& lines) {
    char escaped[ESCAPED_SIZE];
    for (const PlanLine& line : lines) {
        EscapePostScriptString(line.text.c_str(), escaped, sizeof escaped);
        out.Put("(%s)t\n", escaped);
    }
}

// The lines centred on the box, a leading apart.
void PutPostageText(JobWriter& out, const PlanMark& mark) {
    const PlanText& text = mark.texts[0];
    char font[FONT_NAME_SIZE];
    // Looked up before anything is written, so a missing font leaves no half-open group in the
    // output.
    if (!LookUpTextFont(out, text.font, text.style, font)) return;
    PutComment(out, "POST_BLOCK_TEXT");
    out.Put("u\n");
    PutGray(out, mark.ink);
    out.Put("/%s %d %.4f 0 1 z\n[1 0 0 1 %.4f %.4f]e\n", font, text.size, ToPoints(text.leading),
            ToPoints(text.x), ToPoints(text.y));
    PutTextLines(out, text.lines);
    out.Put("T\nU\n");
}

void PutHorizontalBars(JobWriter& out, const PlanMark& mark) {
    PutComment(out, "HORIZ_BARS");
    for (std::size_t bar = 0; bar < mark.bars.size(); ++bar) {
        out.Put(bar == 0 ? "u\nu\n" : "u\n");
        PutGray(out, mark.ink);
        PutRectangle(out, mark.bars[bar]);
        out.Put("f\nU\n");
    }
    out.Put("U\n");
}

void PutOutline(JobWriter& out, const PlanMark& mark) {
    PutComment(out, "BRM_BLOCK");
    out.Put("u\n");
    PutGray(out, mark.ink);
    out.Put("%.4f w\n", ToPoints(mark.weight));
    for (const Rect& box : mark.boxes) {
        PutRectangle(out, box);
        out.Put("s\n");
    }
    for (const MarkLine& line : mark.lines) PutLine(out, line);
    out.Put("U\n");
}

// A one-line text object at its size, leading two points more.
void PutSingleLine(JobWriter& out, const char* comment, const PlanText& line, int size, const char* text) {
    char font[FONT_NAME_SIZE];
    if (!LookUpTextFont(out, line.font, line.style, font)) return;
    // Room for the longest permit line with every byte escaped to four characters.
    char escaped[4 * (PERMIT_NUMBER_SIZE + PERMIT_CITY_SIZE + PERMIT_STATE_SIZE + TEXT_LINE_SIZE)];
    EscapePostScriptString(text, escaped, sizeof escaped);
    PutComment(out, comment);
    out.Put("u\n");
    PutGray(out, line.ink);
    // The leading is the size plus two, so 10-point text gets 12; with a single line it moves
    // nothing.
    out.Put("/%s %d %d 0 0 z\n[1 0 0 1 %.4f %.4f]e\n(%s)t\nT\nU\n", font, size, size + 2,
            ToPoints(line.x), ToPoints(line.y), escaped);
}

void PutSingleLine(JobWriter& out, const char* comment, const PlanMark& mark) {
    const PlanText& line = mark.texts[0];
    // Uses the plan's own size and first line. The permit text calls the other form directly, as
    // its size is worked out and its line joined from parts.
    PutSingleLine(out, comment, line, line.size, line.lines[0].text.c_str());
}

void PutPermitText(JobWriter& out, const PlanMark& mark) {
    const PlanText& permit = mark.texts[0];
    const std::vector<PlanLine>& parts = permit.lines;
    // Only the last three of the four parts count towards the length; the first part and the
    // joining blanks do not.
    int n = static_cast<int>(parts[1].text.size() + parts[2].text.size() + parts[3].text.size());
    // The narrow-font step goes by the fonts the text is written in.
    int size = PermitTextSize(permit.size, WrittenFont(out, permit.font), mark.legend.size,
                              WrittenFont(out, mark.legend.font), n);
    // The four extra places are for the three blanks and the terminator.
    char text[PERMIT_NUMBER_SIZE + PERMIT_CITY_SIZE + PERMIT_STATE_SIZE + TEXT_LINE_SIZE + 4];
    std::snprintf(text, sizeof text, "%s %s %s %s", parts[0].text.c_str(), parts[1].text.c_str(),
                  parts[2].text.c_str(), parts[3].text.c_str());
    PutSingleLine(out, "PERMIT_TEXT", permit, size, text);
}

// One address text object from the start of its first text, in that
// text's font and ink.
void PutAddressObject(JobWriter& out, const PlanText& start, const std::vector<PlanLine>& lines) {
    char font[FONT_NAME_SIZE];
    if (!LookUpTextFont(out, start.font, start.style, font)) return;
    out.Put("u\n");
    PutGray(out, start.ink);
    // The leading is 1.2 times the size, so 10-point lines stand 12 points apart.
    out.Put("/%s %d %.4f 0 0 z\n[1 0 0 1 %.4f %.4f]e\n", font, start.size, start.size * 1.2f,
            ToPoints(start.x), ToPoints(start.y));
    PutTextLines(out, lines);
    out.Put("T\nU\n");
}

// Line 1 and the other lines are one object when they share font, size
// and style and print alike: on the composite, both in a gray ink.
bool AddressIsOneObject(const PrintPlan& plan, const PlanText& one, const PlanText& other) {
    if (one.font != other.font || one.size != other.size || one.style != other.style) return false;
    // On the composite two different inks both print black, so only white keeps the texts apart.
    // On any other separation the inks must be equal.
    if (plan.separation == SEPARATION_COMPOSITE) return one.ink != INK_WHITE && other.ink != INK_WHITE;
    return one.ink == other.ink;
}

void PutAddress(JobWriter& out, const PrintPlan& plan, const PlanMark& mark) {
    const PlanText& one = mark.texts[0];
    const PlanText& other = mark.texts[1];
    PutComment(out, "ADDRESS_BLOCK");
    // An address without lines leaves just its comment line in the output, with no empty text
    // object.
    if (one.lines.empty() && other.lines.empty()) return;
    if (AddressIsOneObject(plan, one, other)) {
        std::vector<PlanLine> lines = one.lines;
        lines.insert(lines.end(), other.lines.begin(), other.lines.end());
        PutAddressObject(out, one, lines);
        return;
    }
    if (!one.lines.empty()) PutAddressObject(out, one, one.lines);
    if (!other.lines.empty()) PutAddressObject(out, other, other.lines);
}

void PutImb(JobWriter& out, const PlanMark& mark) {
    PutComment(out, "INTELLIGENT MAIL BARCODE");
    PutBackdrop(out, mark);
    out.Put("u\n");
    PutGray(out, mark.ink);
    PutFilledBars(out, mark);
    out.Put("U\n");
}

void PutPostnet(JobWriter& out, const PlanMark& mark) {
    PutComment(out, "POSTNET");
    PutBackdrop(out, mark);
    out.Put("u\n");
    PutGray(out, mark.ink);
    // The first bar gives the start and the common bottom, so an empty code must not get this far.
    if (!mark.bars.empty()) {
        // The bar position is summed in single precision, pitch by pitch.
        const float pitch = ToPoints(POSTNET_PITCH);
        const float width = ToPoints(POSTNET_BAR_WIDTH);
        const float bottom = ToPoints(mark.bars[0].bottom);
        // Only the first bar's left side is read, and later ones follow by pitch. The plan must
        // space its bars by POSTNET_PITCH too, or a check of the plan would measure other places
        // than those printed.
        float x = ToPoints(mark.bars[0].left);
        for (std::size_t bar = 0; bar < mark.bars.size(); ++bar) {
            // The height is taken bar by bar, since this is where full and half bars differ.
            float height = ToPoints(mark.bars[bar].top - mark.bars[bar].bottom);
            PutRectanglePoints(out, x, bottom, x + width, bottom + height);
            out.Put("f\n");
            if (bar + 1 < mark.bars.size()) x += pitch;
        }
    }
    out.Put("U\n");
}

// The switch has no default, so a new kind of mark writes nothing until it gets a case here.
void PutMark(JobWriter& out, const PrintPlan& plan, const PlanMark& mark) {
    switch (mark.kind) {
    case MARK_ID_TEXT: return PutIdText(out, plan, mark);
    case MARK_TRIM_MARKS: return PutCornerLines(out, "TRIM_MARKS", mark, true);
    case MARK_CORNER_MARKS: return PutCornerLines(out, "CORN_MARKS", mark, false);
    case MARK_REGISTRATION_MARKS: return PutRegistrationMarks(out, mark);
    case MARK_RETURN_ADDRESS_LINES: return PutReturnAddressLines(out, mark);
    case MARK_FIM: return PutFim(out, mark);
    case MARK_POSTAGE_BOX: return PutPostageBox(out, mark);
    case MARK_POSTAGE_TEXT: return PutPostageText(out, mark);
    case MARK_HORIZONTAL_BARS: return PutHorizontalBars(out, mark);
    case MARK_BRM_OUTLINE: return PutOutline(out, mark);
    case MARK_BRM_TEXT: return PutSingleLine(out, "BRM_TEXT", mark);
    case MARK_PERMIT_TEXT: return PutPermitText(out, mark);
    case MARK_POSTAGE_PAID_TEXT: return PutSingleLine(out, "POST_PAID_TEXT_LINE", mark);
    case MARK_ADDRESS: return PutAddress(out, plan, mark);
    case MARK_POSTNET: return PutPostnet(out, mark);
    case MARK_IMB: return PutImb(out, mark);
    }
}

void PutMailpieceObject(JobWriter& out, const PrintPlan& plan, int x, int y) {
    PutObjectBegin(out, plan, x, y);
    for (const PlanMark& mark : plan.marks) PutMark(out, plan, mark);
    // A plan that failed is still written with the marks it has. Its status fails the job here,
    // which then ends the loops over copies and pages.
    out.Fail(plan.status);
    PutComment(out, "END MAILPIECE OBJECT");
    out.Put("U\n");
    if (Printing(out)) out.Put("grestore\n");
}

// ---- Pages ----

void PutNupBlock(JobWriter& out, std::int16_t separation) {
    const OutputJob& job = out.job();
    // Planned once per separation; every copy on the page is written from the same plan at another
    // position.
    const PrintPlan plan = PlanSeparation(mailpiece, separation);
    int cw = plan.sheetWidth;
    int ch = plan.sheetHeight;
    // The spacings are kept as texts, and atoi makes 0 of an empty one, so the copies then touch.
    int hs = std::atoi(paperPosition.horizontalSpacing);
    int vs = std::atoi(paperPosition.verticalSpacing);
    // Pieces are placed by their lower left corner, so the first row starts one height below the
    // block's top. With a top of 10000, a height of 4250 and a spacing of 250, the rows stand at
    // 5750 and 1250.
    int y = job.blockTop - ch;
    for (int row = 0; row < paperPosition.down && out.ok(); ++row) {
        int x = job.blockLeft;
        for (int column = 0; column < paperPosition.across && out.ok(); ++column) {
            PutMailpieceObject(out, plan, x, y);
            x += cw + hs;
        }
        y -= ch + vs;
    }
}

void PutPages(JobWriter& out) {
    const OutputJob& job = out.job();
    for (int page = 0; page < SEPARATION_LIST_SIZE && job.separations[page] != LIST_END; ++page) {
        std::int16_t separation = job.separations[page];
        // An EPS file holds one object without page comments or showpage, so only the first
        // separation in the list is written.
        if (!Printing(out)) {
            PutMailpieceObject(out, PlanSeparation(mailpiece, separation), 0, 0);
            return;
        }
        PutComment(out, "BEGINNING OF PAGE");
        char name[4 * INK_NAME_SIZE];
        // The name stands between parentheses in the page comment, so it needs the string escapes
        // and not only those of a comment.
        EscapePostScriptString(SeparationName(separation), name, sizeof name);
        out.Put("%%%%Page: (%s) %d\n%%%%BeginPageSetup\nsave\n", name, page + 1);
        // Turned inside the page, so that whatever a spooler does to the
        // page (scaling, turning, n-up) it does to all of it.
        PutOrientation(out);
        // Mirroring and the negative work on the page as PutOrientation has turned it, so this
        // order must stay.
        PutPageEffects(out);
        out.Put("%%%%EndPageSetup\n");
        PutNupBlock(out, separation);
        PutComment(out, "END OF PAGE");
        // The restore takes back all that the page set, including the turn, the mirroring and the
        // inverted transfer, so the next page starts clean. It needs the object left by save on
        // top of the stack, so the page must leave nothing else there.
        out.Put("showpage restore\n%%%%PageTrailer\n");
        if (!out.ok()) return;
    }
}

// The "end" in the trailer closes the KVX_Dict that PutSetup opened; the two belong together.
void PutTrailer(JobWriter& out) {
    PutComment(out, "TRAILER");
    // A print job's pages end with their own page trailers.
    out.Put("\n%s%%%%Trailer\n_E end\n%%%%EOF\n", Printing(out) ? "" : "%%PageTrailer\n");
    // Ends the reading of the job at this point, so nothing that follows in the same file is run.
    if (Printing(out)) out.Put("currentfile closefile\n");
}

}  // namespace

ResultCode WritePostScriptJob(const OutputJob& job) {
    std::string prologPath = RunTimeFilePath(POSTSCRIPT_PROLOG_FILE);
    FileHandle* prolog = OpenFile(prologPath, OpenMode::READ);
    // Tested before the JobWriter is made, so a missing prolog ends the job before any output is
    // begun.
    if (prolog == nullptr) return RC_PROLOG_MISSING;
    JobWriter out(job);
    PutHeader(out);
    if (!out.ok()) {
        // CopyProlog, which otherwise closes the prolog, is not reached on this path.
        CloseAfterReading(prolog);
        return out.status();
    }
    CopyProlog(out, prolog);
    PutSetup(out);
    // The turn must stand after the setup and before the object, so that it applies to the whole
    // piece, white frame included.
    if (!Printing(out)) PutEpsRotation(out);
    PutPages(out);
    PutTrailer(out);
    return out.status();
}

// Shrinks the permit text in two steps: by its length n, with limits that depend on the legend's
// size, then by the fonts. A permit size of 10 with a legend of 19 and n = 16 drops to 9, and to 8
// if only the legend's font is narrow. Other legend sizes skip the first step.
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
    // Fonts 0 and 3 are the two with the smallest plain widths in the table of BrmTextPoints.
    bool brmNarrow = brmFont == 0 || brmFont == 3;
    bool permitNarrow = permitFont == 0 || permitFont == 3;
    // Wider permit letters beside a narrow legend lose one more point, but a size of 4 or less is
    // not reduced further here.
    if (brmNarrow && !permitNarrow && size > 4) size -= 1;
    return size;
}

double BrmTextPoints(int font, int size, FontStyle style) {
    // Widths of "BUSINESS REPLY MAIL" in points: 19 pt Normal/Italic,
    // 19 pt Bold/Bold-Italic, 21 pt Normal/Italic, 21 pt Bold/Bold-Italic.
    // A scalable font's width grows with its size: the label sizes (10 and
    // 14 points) are the 19-point width scaled.
    static const double widths[7][4] = {
        {188.385, 189.24, 208.215, 209.16},  {223.82, 231.42, 247.38, 255.78},
        {213.294, 217.474, 235.746, 240.366}, {174.901, 178.329, 193.312, 197.1},
        {230.831, 245.195, 255.129, 271.005}, {210.444, 220.609, 232.596, 243.83},
        // Times-Roman at 21 points is 207.955 x 21 / 19.
        {207.955, 217.474, 229.845, 240.366},
    };
    // Zero means that the size is not a legend size; BrmTextWidthPS turns it into an error, so
    // callers must test for it.
    if (!IsLegendSize(size)) return 0;
    // A font number outside the table is measured as the last row, Times-Roman.
    if (font < 0 || font > 6) font = 6;
    bool bold = style == STYLE_BOLD || style == STYLE_BOLD_ITALIC;
    if (size == 21) return widths[font][2 + (bold ? 1 : 0)];
    // Sizes other than 21 are scaled from the 19-point columns: font 0 in plain style at 10 points
    // is 188.385 x 10 / 19, about 99.15 points.
    return widths[font][bold ? 1 : 0] * size / 19.0;
}

double PostScriptBarTop(const PlanMark& mark, const Rect& bar) {
    // Bars are in thousandths of an inch and the inset is in points, hence the factor 1000 / 72,
    // about 13.9 to the point. Only FIM bars are printed lower than planned.
    return bar.top - (mark.kind == MARK_FIM ? FIM_TOP_INSET_POINTS * 1000.0 / 72.0 : 0.0);
}

ResultCode BrmTextWidthPS(Inch1000& width) {
    const TextLine& line = mailpiece.brmText.line;
    // Measured in the PostScript font that stands for the line's font, whatever printer is
    // configured.
    double points = BrmTextPoints(PostScriptFontNumber(line.font), line.size, line.style);
    // On failure width keeps the value the caller gave it.
    if (points == 0) return ShowMessageAndFail(MESSAGE_BRM_SIZE, RC_DATA_NOT_AS_EXPECTED);
    // The fraction is cut: 188.385 points are 2616.46 thousandths and give 2616.
    width = static_cast<Inch1000>(points / 72.0 * 1000.0);
    return RC_OK;
}
