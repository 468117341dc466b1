/*
 * Shows a modal window with a wrapped message, waits for a key or click that settles it, then
 * closes the window and returns to the previous UI mode. MessageBox runs the whole sequence:
 * LayoutFor turns the kind into a table of buttons, and that one table then drives the drawing,
 * the mouse rectangles, the selection and the answer. PutButtonsInHotList publishes the buttons
 * through messageBoxButtons and SetUiMode, so that the key loops can compare mouseControl with
 * them after a click. The button controls are shared between boxes, so InitMessageBoxControls has
 * to run before the first box opens.
 */
#include "ui/alert_box.h"

#include <cctype>

#include "platform/clock.h"
#include "platform/console.h"
#include "messages/message_report.h"
#include "ui/keys.h"
#include "ui/push_button.h"
#include "ui/screen.h"


namespace {

// LayoutFor points at these and PutButtonsInHotList gives them new rectangles for each box, so
// their positions hold only for the box opened last.
Control boxOk, boxYes, boxNo, boxDontQuit;

constexpr int BOX_X1 = 21, BOX_Y1 = 8, BOX_X2 = 74, BOX_Y2 = 20;
constexpr int BUTTON_ROW = 16;
constexpr int CLOSE_PAUSE_MS = 200;

// One button of a box kind: its face and column, its mouse columns, the
// selection value that stands for it and the answer it gives.
struct BoxButton {
    Control* control;
    ButtonFace face;
    int x, hitLeft, hitRight;
    int selection;
    ResultCode answer;
};

struct BoxLayout {
    // Entries from count on are zeroed and have a null control, so loops must stop at count.
    BoxButton buttons[3];
    int count;
};

// A kind that is neither question kind falls through to the single OK button, which matches the
// else branch in MessageBox. The hit columns span 14 cells, for example 31 to 44 for Yes.
BoxLayout LayoutFor(int kind) {
    if (kind == MESSAGE_BOX_YES_NO) {
        return {{{&boxYes, BUTTON_YES, 31, 31, 44, SELECT_YES, ANSWER_YES},
                 {&boxNo, BUTTON_NO, 54, 54, 67, SELECT_NO, ANSWER_NO}},
                2};
    }
    if (kind == MESSAGE_BOX_YES_NO_QUIT) {
        return {{{&boxYes, BUTTON_YES, 25, 25, 38, SELECT_YES, ANSWER_YES},
                 {&boxNo, BUTTON_NO, 42, 42, 55, SELECT_NO, ANSWER_NO},
                 {&boxDontQuit, BUTTON_DONT_QUIT, 58, 58, 71, SELECT_DONT_QUIT, ANSWER_DONT_QUIT}},
                3};
    }
    return {{{&boxOk, BUTTON_OK, 42, 42, 55, 0, RC_OK}}, 1};
}

struct BoxColors {
    int text, back, buttonText, buttonBack;
};

void DrawCloseBox(const BoxColors& colors) {
    // In monochrome the scheme's slots replace the colours the caller passed in.
    const int text = IsMonochrome() ? SlotColor(SLOT_BOX_TEXT) : colors.text;
    const int back = IsMonochrome() ? SlotColor(SLOT_BOX_BACK) : colors.back;
    SetColors(static_cast<std::uint8_t>(text), static_cast<std::uint8_t>(back));
    GotoXY(23, BOX_Y1);
    PutChar('[');
    PutChar(254);
    PutChar(']');
}

void DrawOkButton(const BoxColors& colors) {
    const bool mono = IsMonochrome();
    DrawButton(BUTTON_OK, 42, BUTTON_ROW, mono ? SlotColor(SLOT_BOX_BACK) : colors.buttonText,
               mono ? SlotColor(SLOT_BOX_TEXT) : colors.buttonBack,
               mono ? SlotColor(SLOT_BOX_BACK) : SlotColor(SLOT_DIALOG_HOT));
}

// Expects selected to be the selection value of a button in the layout; MessageBox makes sure of
// that beforehand. Without a match the cursor column would stay 0.
void DrawQuestionButtons(const BoxLayout& layout, int selected, const BoxColors& colors) {
    const bool mono = IsMonochrome();
    int cursorColumn = 0;
    for (int i = 0; i < layout.count; ++i) {
        const BoxButton& b = layout.buttons[i];
        if (b.selection == selected) {
            const int text = mono ? SlotColor(SLOT_BOX_BACK) : colors.buttonText;
            const int back = mono ? SlotColor(SLOT_BOX_TEXT) : colors.buttonBack;
            // The selected button gets its text colour as the last colour too, so its hot letter
            // does not stand out; the cursor is put on that letter instead.
            DrawButton(b.face, b.x, BUTTON_ROW, text, back, text);
            cursorColumn = ButtonHotColumn(b.face, b.x);
        } else {
            DrawButton(b.face, b.x, BUTTON_ROW, colors.text, colors.back,
                       mono ? colors.text : SlotColor(SLOT_DIALOG_HOT));
        }
    }
    // Buttons cover three rows, 16 to 18, so the cursor goes to the middle one.
    GotoXY(cursorColumn, BUTTON_ROW + 1);
}

void PutButtonsInHotList(const BoxLayout& layout) {
    // Declared outside the loop because its final value is the place of the terminating null.
    // Three buttons therefore need four entries in messageBoxButtons.
    int i = 0;
    for (; i < layout.count; ++i) {
        const BoxButton& b = layout.buttons[i];
        SetHitRect(*b.control, b.hitLeft, BUTTON_ROW, b.hitRight, BUTTON_ROW + 2);
        messageBoxButtons[i] = b.control;
    }
    messageBoxButtons[i] = nullptr;
    // SetUiMode copies messageBoxButtons into the hot list, so it must come after the list is
    // filled and terminated.
    SetUiMode(UI_MESSAGE_BOX);
}

int IndexOfSelection(const BoxLayout& layout, int selected) {
    for (int i = 0; i < layout.count; ++i) {
        if (layout.buttons[i].selection == selected) return i;
    }
    return 0;
}

// Waits for the OK box to be dismissed.
void RunOkBox() {
    for (;;) {
        const KeyCode key = GetKey();
        if (key == KEY_RETURN || key == KEY_ESC || key == KEY_SPACE || key == 'O' || key == 'o' ||
            key == KEY_ALT_F4 || key == KEY_QUIT)
            return;
        if (IsClick(key) && (mouseControl == &boxOk || mouseControl == &messageBoxCloseBox)) return;
    }
}

// The button a click is on, or null.
const BoxButton* ClickedButton(const BoxLayout& layout) {
    for (int i = 0; i < layout.count; ++i) {
        if (mouseControl == layout.buttons[i].control) return &layout.buttons[i];
    }
    return nullptr;
}

// Selection moves of one key: the new index, or -1 when the key is no move.
int MovedSelection(int kind, int index, int count, KeyCode key) {
    // The range test keeps extended key codes and negative values away from toupper. A letter only
    // moves the selection; Return or Space is still needed to answer.
    const int letter = key > 0 && key < 128 ? std::toupper(key) : 0;
    if (letter == 'Y') return 0;
    if (letter == 'N') return 1;
    if (letter == 'D' && kind == MESSAGE_BOX_YES_NO_QUIT) return 2;
    if (key == KEY_TAB || key == KEY_RIGHT) {
        // With two buttons Tab and Right stop on No, and Shift+Tab and Left stop on Yes. With
        // three they wrap: from index 2, (2 + 1) % 3 gives 0, and backwards from 0, (0 + 3 - 1) %
        // 3 gives 2.
        return kind == MESSAGE_BOX_YES_NO ? 1 : (index + 1) % count;
    }
    if (key == KEY_SHIFT_TAB || key == KEY_LEFT) {
        return kind == MESSAGE_BOX_YES_NO ? 0 : (index + count - 1) % count;
    }
    return -1;
}

ResultCode RunQuestionBox(int kind, const BoxLayout& layout, int selected, const BoxColors& colors) {
    int index = IndexOfSelection(layout, selected);
    for (;;) {
        const KeyCode key = GetKey();
        if (key == KEY_RETURN || key == KEY_SPACE) return layout.buttons[index].answer;
        if (IsClick(key)) {
            // A click answers at once, without moving the selection first; a click on no button
            // leaves the question open.
            if (const BoxButton* clicked = ClickedButton(layout)) return clicked->answer;
            continue;
        }
        // In the Yes/No kind Esc and Alt+F4 are no answer: they reach MovedSelection, which gives
        // -1, and the loop goes on.
        if (kind == MESSAGE_BOX_YES_NO_QUIT && (key == KEY_ESC || key == KEY_ALT_F4 || key == KEY_QUIT))
            return ANSWER_DONT_QUIT;
        // A request to quit takes the answer that does nothing more.
        if (key == KEY_QUIT) return ANSWER_NO;
        const int moved = MovedSelection(kind, index, layout.count, key);
        if (moved == -1) continue;
        index = moved;
        DrawQuestionButtons(layout, layout.buttons[index].selection, colors);
    }
}

}  // namespace

// ResetToolkitState clears messageBoxCloseBox and with it the rectangle set here, so this has to
// run after it. The buttons get no rectangle yet because it depends on the kind: No starts at
// column 54 in one layout and 42 in the other.
void InitMessageBoxControls() {
    messageBoxCloseBox = Control{};
    SetHitRect(messageBoxCloseBox, 22, BOX_Y1, 25, BOX_Y1);
    for (Control* button : {&boxOk, &boxYes, &boxNo, &boxDontQuit}) {
        *button = Control{};
        button->kind = CONTROL_BUTTON;
    }
    boxOk.face = BUTTON_OK;
    boxYes.face = BUTTON_YES;
    boxNo.face = BUTTON_NO;
    boxDontQuit.face = BUTTON_DONT_QUIT;
    messageBoxButtons[0] = nullptr;
}

ResultCode MessageBox(const char* text, int kind, int selected, int textColor, int backColor,
                      int buttonTextColor, int buttonBackColor) {
    const int rememberedMode = uiMode;
    ScreenCopy copy;
    const ResultCode rc = OpenWindow(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2, textColor, backColor,
                                     textColor, FRAME_DOUBLE, copy);
    // Leaving here is possible without cleaning up, since the UI mode and the button list have not
    // been touched yet.
    if (rc != RC_OK) return rc;
    const BoxColors colors{textColor, backColor, buttonTextColor, buttonBackColor};
    DrawCloseBox(colors);
    SetColors(static_cast<std::uint8_t>(textColor), static_cast<std::uint8_t>(backColor));
    // The text always fits the box: what does not is cut short with "...".
    static_cast<void>(WrapText(text, 23, 10, 72, 15));
    const BoxLayout layout = LayoutFor(kind);
    // A selection the kind has no button for starts on its first button.
    selected = layout.buttons[IndexOfSelection(layout, selected)].selection;
    // Has to precede the key loops, because clicks are matched against the hot list built here.
    PutButtonsInHotList(layout);
    ResultCode answer = RC_OK;
    if (kind == MESSAGE_BOX_YES_NO || kind == MESSAGE_BOX_YES_NO_QUIT) {
        DrawQuestionButtons(layout, selected, colors);
        SetCursor(CURSOR_UNDERLINE);
        answer = RunQuestionBox(kind, layout, selected, colors);
    } else {
        DrawOkButton(colors);
        SetCursor(CURSOR_UNDERLINE);
        RunOkBox();
        SetCursor(CURSOR_HIDDEN);
        // Only the OK box stays up for this moment after it is dismissed; a question closes as
        // soon as it is answered.
        Pause(CLOSE_PAUSE_MS);
    }
    SetCursor(CURSOR_HIDDEN);
    CloseWindow(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2, copy);
    messageBoxButtons[0] = nullptr;
    // Rebuilds the hot list for the mode that was active before, so clicks reach the controls
    // under the box again.
    SetUiMode(rememberedMode);
    return answer;
}

ResultCode StandardMessageBox(const char* text, int kind, int selected) {
    return MessageBox(text, kind, selected, SlotColor(SLOT_BOX_TEXT), SlotColor(SLOT_BOX_BACK),
                      SlotColor(SLOT_BOX_BACK), SlotColor(SLOT_BOX_TEXT));
}

ResultCode PresentErrorBox(const char* text) { return StandardMessageBox(text, MESSAGE_BOX_OK, 0); }
