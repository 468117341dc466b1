/*
 * Draws in the margin round the paper, with the options taken from the global mailpiece.
 * DrawPerimeterMarks blanks the margin and paints bleed, trim, corner and registration marks in
 * that order, each over the one before, with the identification texts last. A bleed lengthens the
 * trim marks and moves the registration marks and texts outwards, all through MarkRows and
 * MarkCells, so the distances stay in step. DrawIdTexts can also run alone when the file name
 * changes.
 */
#include "preview/perimeter.h"

#include <string>

#include "model/mailpiece.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "preview/preview_cells.h"
#include "ui/id_clock.h"

namespace {

constexpr int MIDDLE_ROW = 13;
// The top target follows directly on the trim text, whose 25 cells run from column 21 to 45.
constexpr int TOP_TARGET_COLUMN = 46, BOTTOM_TARGET_COLUMN = 44;
constexpr int TRIM_TEXT_COLUMN = 21, TRIM_TEXT_CELLS = 25;
constexpr int RESIZE_COLUMN = 53;
constexpr int COLOR_NAME_COLUMN = 22;
constexpr const char* RESIZE_TEXT = "DO NOT RESIZE";
constexpr const char* COLOR_NAME_TEXT = "Color Name";

bool HasBleed() {
    return mailpiece.settings.bleed != 0;
}
// Rows and cells that the marks and the identification texts stand off the
// paper: one row and two cells, twice that round a bleed.
int MarkRows() {
    return HasBleed() ? 2 : 1;
}
int MarkCells() {
    return 2 * MarkRows();
}

void Mark(int column, int row, std::uint8_t ch) {
    PutCellAt(column, row, ch, SurroundAttr());
}

// With trim or corner marks the side strips shrink from rows 5-22 to 6-21, because those marks use
// the cells beside the paper's first and last rows.
void DrawBleed(bool marksAtCorners) {
    const std::uint8_t attr = SurroundAttr();
    PutRunAt(PAPER_LEFT, PAPER_TOP - 1, CH_SHADE, PAPER_RIGHT - PAPER_LEFT + 1, attr);
    PutRunAt(PAPER_LEFT, PAPER_BOTTOM + 1, CH_SHADE, PAPER_RIGHT - PAPER_LEFT + 1, attr);
    const int top = marksAtCorners ? PAPER_TOP + 1 : PAPER_TOP;
    const int bottom = marksAtCorners ? PAPER_BOTTOM - 1 : PAPER_BOTTOM;
    FillCells(PAPER_LEFT - 2, top, PAPER_LEFT - 1, bottom, CH_SHADE, attr);
    FillCells(PAPER_RIGHT + 1, top, PAPER_RIGHT + 2, bottom, CH_SHADE, attr);
}

// The lines run outwards from the paper's corners: two cells and one row without a bleed, four
// cells and two rows with one, where they cross the shading drawn before.
void DrawTrimMarks() {
    const std::uint8_t attr = SurroundAttr();
    const int cells = MarkCells();
    PutRunAt(PAPER_LEFT - cells, PAPER_TOP, CH_HORIZONTAL, cells, attr);
    PutRunAt(PAPER_RIGHT + 1, PAPER_TOP, CH_HORIZONTAL, cells, attr);
    PutRunAt(PAPER_LEFT - cells, PAPER_BOTTOM, '_', cells, attr);
    PutRunAt(PAPER_RIGHT + 1, PAPER_BOTTOM, '_', cells, attr);
    for (int i = 1; i <= MarkRows(); ++i) {
        for (int column : {PAPER_LEFT, PAPER_RIGHT}) {
            Mark(column, PAPER_TOP - i, CH_VERTICAL);
            Mark(column, PAPER_BOTTOM + i, CH_VERTICAL);
        }
    }
}

// The corner marks stand in the rows next to the paper; where a trim mark
// crosses that row, the trim mark's line is kept.
void DrawCornerMarks(bool withTrim) {
    const int top = PAPER_TOP - 1, bottom = PAPER_BOTTOM + 1;
    const int left = PAPER_LEFT - 1, right = PAPER_RIGHT + 1;
    Mark(left, top, CH_TOP_LEFT);
    // Column left + 1 is PAPER_LEFT and right - 1 is PAPER_RIGHT, the columns of the vertical trim
    // lines.
    Mark(left + 1, top, withTrim ? CH_VERTICAL : CH_HORIZONTAL);
    Mark(left + 2, top, CH_HORIZONTAL);
    Mark(right - 2, top, CH_HORIZONTAL);
    if (!withTrim) Mark(right - 1, top, CH_HORIZONTAL);
    Mark(right, top, CH_TOP_RIGHT);
    // These side cells overwrite the innermost cell of a trim mark, so the corner marks must be
    // drawn after the trim marks.
    Mark(left, PAPER_TOP, CH_VERTICAL);
    Mark(right, PAPER_TOP, CH_VERTICAL);
    Mark(left, bottom, CH_BOTTOM_LEFT);
    if (!withTrim) Mark(left + 1, bottom, CH_HORIZONTAL);
    Mark(left + 2, bottom, CH_HORIZONTAL);
    Mark(right - 3, bottom, CH_HORIZONTAL);
    Mark(right - 2, bottom, CH_HORIZONTAL);
    if (!withTrim) Mark(right - 1, bottom, CH_HORIZONTAL);
    Mark(right, bottom, CH_BOTTOM_RIGHT);
    Mark(left, PAPER_BOTTOM, CH_VERTICAL);
    Mark(right, PAPER_BOTTOM, CH_VERTICAL);
}

void DrawRegistrationMarks() {
    Mark(TOP_TARGET_COLUMN, PAPER_TOP - MarkRows(), '+');
    Mark(BOTTOM_TARGET_COLUMN, PAPER_BOTTOM + MarkRows(), '+');
    Mark(PAPER_RIGHT + MarkCells(), MIDDLE_ROW, '+');
    Mark(PAPER_LEFT - MarkCells(), MIDDLE_ROW, '+');
}

// The text fills exactly the 25 cells blanked for it while both sizes take six characters: 9500 by
// 4125 thousandths gives Trim to 09.500" x 04.125".
std::string TrimSizeText() {
    const MailpieceLayout& layout = mailpiece.layout;
    const std::string length = FormatInches(static_cast<Inch1000>(layout.X1 - layout.X0));
    const std::string height = FormatInches(static_cast<Inch1000>(layout.Y1 - layout.Y0));
    return "Trim to " + length + "\" x " + height + "\"";
}

}  // namespace

ResultCode DrawPerimeterMarks() {
    // The strips cover two rows and four cells, the furthest that marks reach round a bleed, so
    // switching an option off leaves nothing behind.
    BlankSurround(SURROUND_LEFT, PAPER_TOP - 2, SCREEN_COLUMNS, PAPER_TOP - 1);
    BlankSurround(SURROUND_LEFT, PAPER_BOTTOM + 1, SCREEN_COLUMNS, PAPER_BOTTOM + 2);
    BlankSurround(PAPER_LEFT - 4, PAPER_TOP, PAPER_LEFT - 1, PAPER_BOTTOM);
    BlankSurround(PAPER_RIGHT + 1, PAPER_TOP, PAPER_RIGHT + 4, PAPER_BOTTOM);
    const MailpieceSettings& settings = mailpiece.settings;
    if (HasBleed()) DrawBleed(settings.trimMarks || settings.cornerMarks);
    if (settings.trimMarks) DrawTrimMarks();
    if (settings.cornerMarks) DrawCornerMarks(settings.trimMarks);
    if (settings.registrationMarks) DrawRegistrationMarks();
    return DrawIdTexts();
}

ResultCode DrawIdTexts() {
    // With the option off nothing is blanked here; clearing old texts is left to
    // DrawPerimeterMarks.
    if (!mailpiece.settings.idText) return RC_OK;
    const int top = PAPER_TOP - MarkRows(), bottom = PAPER_BOTTOM + MarkRows();
    const std::uint8_t attr = SurroundAttr();
    BlankSurround(TRIM_TEXT_COLUMN, top, TRIM_TEXT_COLUMN + TRIM_TEXT_CELLS - 1, top);
    PutTextAt(TRIM_TEXT_COLUMN, top, TrimSizeText(), attr);
    PutTextAt(RESIZE_COLUMN, top, RESIZE_TEXT, attr);
    PutTextAt(COLOR_NAME_COLUMN, bottom, COLOR_NAME_TEXT, attr);
    // The blanking runs on past the name through ID_CLOCK_BLANK_TO, so it must come before the
    // name and the clock refresh.
    BlankSurround(ID_TEXT_NAME_COLUMN, bottom, ID_CLOCK_BLANK_TO, bottom);
    PutTextAt(ID_TEXT_NAME_COLUMN, bottom, NamePart(mailpieceFileName).substr(0, ID_TEXT_NAME_CELLS), attr);
    RefreshIdTextClock(true);
    return RC_OK;
}
