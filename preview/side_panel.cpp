/*
 * Fills the panel left of the preview with the piece's size, its kind and form, and the file name
 * with a mark for unsaved changes. The size, label and name routines blank their whole area before
 * writing, so a shorter text leaves nothing of a longer one behind. DrawFileNameField ends with
 * DrawUnsavedMark, which clears only the mark's own cells and so suffices alone only while the
 * name stays the same.
 */
#include "preview/side_panel.h"

#include <string>

#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "preview/perimeter.h"
#include "preview/preview_cells.h"
#include "ui/screen.h"

namespace {

constexpr int PANEL_LEFT = 3, PANEL_RIGHT = 13;
constexpr int LENGTH_ROW = 19, HEIGHT_ROW = 20;
constexpr int KIND_ROW = 23, FORM_ROW = 24;
constexpr int FILE_FIELD_LEFT = 2, FILE_FIELD_ROW = 16, FILE_FIELD_CELLS = 12;
constexpr std::uint8_t UNSAVED_MARK = '*';

std::uint8_t PanelAttr() {
    return SlotAttr(SLOT_PANEL_TEXT, SLOT_PANEL_BACK);
}

void BlankPanelRows(int first, int last) {
    FillCells(PANEL_LEFT, first, PANEL_RIGHT, last, CH_BLANK, PanelAttr());
}

// The label forms have no kind or form label.
const char* KindLabel(MPType type) {
    if (FormCode(type) == 0) return "";
    return ReplyKind(type) == REPLY_BUSINESS ? "Bus Reply" : "Cour Reply";
}

const char* FormLabel(MPType type) {
    const int form = FormCode(type);
    return form == FORM_ENVELOPE ? "Envelope" : form == FORM_CARD ? "Card" : "";
}

}  // namespace

ResultCode DrawSizePanel() {
    BlankPanelRows(LENGTH_ROW, HEIGHT_ROW);
    Inch1000 length = 0, height = 0;
    const ResultCode rc = GetMPHorzVert(length, height);
    if (rc != RC_OK) return rc;
    // FormatInches gives two digits before the point below ten inches too, so 9.5 inches shows as
    // Len 09.500" and fills the 11 columns from 3 to 13. The two blanks after Ht align the
    // numbers.
    PutTextAt(PANEL_LEFT, LENGTH_ROW, "Len " + FormatInches(length) + "\"", PanelAttr());
    PutTextAt(PANEL_LEFT, HEIGHT_ROW, "Ht  " + FormatInches(height) + "\"", PanelAttr());
    return RC_OK;
}

ResultCode DrawTypeLabel() {
    BlankPanelRows(KIND_ROW, FORM_ROW);
    const MPType type = mailpiece.layout.type;
    PutTextAt(PANEL_LEFT, KIND_ROW, KindLabel(type), PanelAttr());
    PutTextAt(PANEL_LEFT, FORM_ROW, FormLabel(type), PanelAttr());
    return RC_OK;
}

namespace {
std::string ShownFileName() { return NamePart(mailpieceFileName).substr(0, FILE_FIELD_CELLS); }
}  // namespace

void DrawFileNameField() {
    const std::uint8_t attr = SlotAttr(SLOT_FILE_NAME_TEXT, SLOT_FILE_NAME_BACK);
    FillCells(FILE_FIELD_LEFT, FILE_FIELD_ROW, FILE_FIELD_LEFT + FILE_FIELD_CELLS - 1,
              FILE_FIELD_ROW, CH_BLANK, attr);
    PutTextAt(FILE_FIELD_LEFT, FILE_FIELD_ROW, ShownFileName(), attr);
    DrawUnsavedMark();
    SetCursor(0);
}

// The mark follows the name; after a name of twelve characters it stands on
// the layout panel's edge.
void DrawUnsavedMark() {
    // A name of 5 characters puts the mark at column 7, one of 12 at column 14, the first past the
    // field.
    const int after = FILE_FIELD_LEFT + static_cast<int>(ShownFileName().size());
    const std::uint8_t fieldAttr = SlotAttr(SLOT_FILE_NAME_TEXT, SLOT_FILE_NAME_BACK);
    if (after < FILE_FIELD_LEFT + FILE_FIELD_CELLS)
        PutCellAt(after, FILE_FIELD_ROW, CH_BLANK, fieldAttr);
    // Column 14 gets the layout panel's colours back each time, which removes a mark left there by
    // a twelve-character name.
    PutCellAt(FILE_FIELD_LEFT + FILE_FIELD_CELLS, FILE_FIELD_ROW, CH_BLANK,
              SlotAttr(SLOT_LAYOUT_TEXT, SLOT_LAYOUT_BACK));
    // The mark comes last, since its cell is one of those just blanked.
    if (!isClean) PutCellAt(after, FILE_FIELD_ROW, UNSAVED_MARK, fieldAttr);
}

ResultCode DrawIdFileLine() {
    // The file name shows in the field and in the identification texts, so both are redrawn
    // together.
    DrawFileNameField();
    return DrawIdTexts();
}
