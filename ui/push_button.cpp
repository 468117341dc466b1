/*
 * Draws the dialogs' push buttons from a table of looks and keeps track of which button is the
 * default. A face picks its box, label and hot letter from the table, and the column functions
 * report the extent that DrawBoxOf covers. The default button lives in the active dialog: focus
 * handlers change it first and redraw afterwards, because the normal drawing reads it to choose
 * the colours of OK.
 */
#include "ui/push_button.h"

#include <cstring>

#include "platform/console.h"
#include "ui/screen.h"

namespace {

enum BoxKind { BOX_STANDARD, BOX_WIDE, BOX_SMALL_10, BOX_SMALL_12 };

// The label is written from x + 1 (small boxes: from x + 1 inside the box);
// offsets are from x.
struct ButtonLook {
    BoxKind box;
    const char* label;
    char hot;
    // The label starts at x + 1, so its character at index hotOffset - 1 is left blank for the hot
    // letter: OK has offset 5 and the gap at index 4.
    int hotOffset;
    int cursorOffset;
};

// Indexed directly by ButtonFace, so the rows must stay in the order of that enumeration, and a
// new face needs its row at the same place.
constexpr ButtonLook LOOKS[] = {
    {BOX_STANDARD, "", 0, 0, 0},                // BUTTON_NONE
    {BOX_STANDARD, "     K    ", 'O', 5, 5},    // OK
    {BOX_STANDARD, "   ancel  ", 'C', 3, 3},    // Cancel
    {BOX_STANDARD, "    elp   ", 'H', 4, 4},    // Help
    {BOX_STANDARD, " Pape ... ", 'r', 6, 2},    // Paper...
    {BOX_WIDE, "Pos tion...", 'i', 4, 1},       // Position...
    {BOX_STANDARD, "  Ne ...  ", 'w', 5, 3},    // New...
    {BOX_STANDARD, " Ope ...  ", 'n', 5, 2},    // Open...
    {BOX_STANDARD, "  ave...  ", 'S', 2, 2},    // Save...
    {BOX_STANDARD, "Save  s...", 'a', 6, 1},    // Save As...
    {BOX_STANDARD, " Colo s...", 'r', 6, 2},    // Colors...
    {BOX_STANDARD, "  onts... ", 'F', 2, 2},    // Fonts...
    {BOX_STANDARD, "  oom...  ", 'Z', 2, 2},    // Zoom...
    {BOX_STANDARD, "  ecimals ", 'D', 2, 2},    // Decimals
    {BOX_STANDARD, "  More... ", 'M', 3, 3},    // More...
    {BOX_STANDARD, "Go back...", 'b', 4, 1},    // Go back...
    {BOX_STANDARD, "   Done   ", 'D', 4, 4},    // Done
    {BOX_SMALL_10, "   es   ", 'Y', 3, 3},      // Yes
    {BOX_SMALL_10, "    o   ", 'N', 4, 4},      // No
    {BOX_SMALL_12, " on't Quit", 'D', 1, 2},    // Don't Quit
};

const ButtonLook& LookOf(ButtonFace face) { return LOOKS[face]; }

// One box: optional blank margins around corners and `inner` cells.
void DrawBox(int left, int y, int inner, bool margins, std::uint8_t attr) {
    int x = left;
    if (margins) {
        for (int row = 0; row < 3; ++row) PutCellAt(x, y + row, ' ', attr);
        ++x;
    }
    const std::uint8_t corners[3][2] = {{218, 191}, {179, 179}, {192, 217}};
    for (int row = 0; row < 3; ++row) {
        // The middle row is filled with blanks, which clears the space for the label; the label
        // must therefore be written after the box.
        const std::uint8_t fill = row == 1 ? ' ' : 196;
        PutCellAt(x, y + row, corners[row][0], attr);
        for (int i = 1; i <= inner; ++i) PutCellAt(x + i, y + row, fill, attr);
        PutCellAt(x + inner + 1, y + row, corners[row][1], attr);
        if (margins) PutCellAt(x + inner + 2, y + row, ' ', attr);
    }
}

void DrawBoxOf(BoxKind box, int x, int y, std::uint8_t attr) {
    switch (box) {
        case BOX_STANDARD: DrawBox(x - 1, y, 10, true, attr); break;
        case BOX_WIDE:
            DrawBox(x - 1, y, 10, true, attr);
            DrawBox(x - 1, y, 11, true, attr);
            break;
        case BOX_SMALL_10: DrawBox(x, y, 8, false, attr); break;
        case BOX_SMALL_12: DrawBox(x, y, 10, false, attr); break;
    }
}

bool IsOkRole(const Control& button) {
    // The role is a matter of identity, the very control the dialog names as `ok`, not of the face
    // it shows.
    return activeDialog != nullptr && &button == activeDialog->ok;
}

bool IsDefault(const Control& button) {
    return activeDialog != nullptr && &button == activeDialog->defaultButton;
}

void SetDefaultButton(Control* button) {
    if (activeDialog != nullptr) activeDialog->defaultButton = button;
}

}  // namespace

// A button's (x, y) is its box: the top side on row y, the label on y + 1.
void DrawButton(ButtonFace face, int x, int y, int textColor, int backColor, int hotColor) {
    const ButtonLook& look = LookOf(face);
    // The order matters: the box would wipe the label, the label has a blank where the hot letter
    // goes, and writing text moves the cursor, so the cursor is placed last.
    DrawBoxOf(look.box, x, y, CellAttribute(textColor, backColor));
    WriteAt(x + 1, y + 1, look.label, textColor, backColor);
    PutCellAt(x + look.hotOffset, y + 1, static_cast<std::uint8_t>(look.hot),
              CellAttribute(hotColor, backColor));
    GotoXY(x + look.cursorOffset, y + 1);
}

int ButtonHotColumn(ButtonFace face, int x) { return x + LookOf(face).hotOffset; }

int ButtonHotKey(ButtonFace face) {
    const char hot = LookOf(face).hot;
    // Some faces have a small hot letter, such as the "r" of Paper..., and it is raised here: 'r'
    // gives 'R'.
    return hot >= 'a' && hot <= 'z' ? hot - 'a' + 'A' : hot;
}

int ButtonFirstColumn(ButtonFace face, int x) {
    const BoxKind box = LookOf(face).box;
    return box == BOX_STANDARD || box == BOX_WIDE ? x - 1 : x;
}

int ButtonLastColumn(ButtonFace face, int x) {
    switch (LookOf(face).box) {
        // Left margin at x - 1, corner at x, ten inner cells, corner at x + 11 and margin at x +
        // 12. These numbers must follow any change in DrawBoxOf.
        case BOX_STANDARD: return x + 12;
        case BOX_WIDE: return x + 13;
        case BOX_SMALL_10: return x + 9;
        case BOX_SMALL_12: return x + 11;
    }
    return x;
}

void DefaultButtonColors(const Control& button, bool hasFocus, int& textColor, int& backColor,
                         int& hotColor) {
    if (IsMonochrome()) {
        // Without colours the focus shows by swapping text and background, and the hot letter
        // takes the text colour.
        textColor = SlotColor(hasFocus ? SLOT_DIALOG_BACK : SLOT_DIALOG_TEXT);
        backColor = SlotColor(hasFocus ? SLOT_DIALOG_TEXT : SLOT_DIALOG_BACK);
        hotColor = textColor;
        return;
    }
    if (hasFocus) {
        textColor = button.textColor;
        backColor = button.focusBackColor;
        hotColor = textColor;
    } else {
        // Away from the focus, the colour that serves as background under the focus becomes the
        // text colour, and the hot letter keeps its own.
        textColor = button.focusBackColor;
        backColor = SlotColor(SLOT_DEFAULT_BUTTON_BACK);
        hotColor = button.hotColor;
    }
}

void DrawButtonNormal(Control& button) {
    SetCursor(CURSOR_HIDDEN);
    int text = button.textColor, back = button.backColor, hot = button.hotColor;
    // OK gets the default look only while it is the default and focusedControl is some other
    // control; otherwise its plain colours stay.
    if (IsOkRole(button) && IsDefault(button) && focusedControl != &button)
        DefaultButtonColors(button, false, text, back, hot);
    DrawButton(button.face, button.x, button.y, text, back, hot);
}

void DrawButtonFocused(Control& button) {
    int text = button.focusTextColor, back = button.focusBackColor, hot = button.focusTextColor;
    if (IsOkRole(button)) DefaultButtonColors(button, true, text, back, hot);
    DrawButton(button.face, button.x, button.y, text, back, hot);
    // Comes after DrawButton, which has already put the cursor on the button's cursor cell.
    SetCursor(CURSOR_UNDERLINE);
}

namespace {
void RedrawOtherButtons(const Control* except) {
    Control* const* controls = ActiveControls();
    for (int i = 0; controls[i] != nullptr; ++i) {
        Control* control = controls[i];
        if (control != except && IsButton(control)) DrawButtonNormal(*control);
    }
}
}  // namespace

ResultCode ButtonGetsFocus(Control& button) {
    // The default changes before the redraw, so OK loses its default look when another button
    // takes over. The focused button is drawn last because drawing the others hides and moves the
    // cursor.
    SetDefaultButton(&button);
    RedrawOtherButtons(&button);
    DrawButtonFocused(button);
    return RC_OK;
}

ResultCode ButtonLosesFocus(Control& button) {
    DrawButtonNormal(button);
    return RC_OK;
}

void MakeOkButtonDefault() {
    if (activeDialog != nullptr) SetDefaultButton(activeDialog->ok);
    // A null exception redraws every button of the dialog and can leave the cursor hidden, so a
    // control calling this should draw itself and show its cursor afterwards.
    RedrawOtherButtons(nullptr);
}
