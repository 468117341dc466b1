/*
 * Holds the toolkit's shared state and the basic operations on controls: setting them up, finding
 * the one under the mouse, moving the focus and drawing labels. SetUiMode rebuilds the hot list
 * from the menu surface, the active dialog or the message box buttons, and HitTest searches only
 * that list. The list is a snapshot, so SetUiMode has to be called again whenever one of its
 * sources changes. The nullControl stands in where there is no control, which spares callers a
 * null test on the focus or on a hit.
 */
#include "ui/control.h"

#include <cctype>
#include <cstring>

#include "platform/console.h"
#include "ui/screen.h"

Control nullControl;
Control dialogCloseBox;
Control helpWindowCloseBox;
Control helpWindowOkButton;
Control messageBoxCloseBox;

// The focus and the last click are never null: they start on the nullControl.
ToolkitState toolkitState = {.focusedControl = &nullControl,
                             .mouseControl = &nullControl,
                             .menuSurface = {}};

ResultCode NoAction(Control&) { return RC_OK; }

Control* const* ActiveControls() {
    // An empty, null-terminated list stands in when no dialog is active, so callers can walk the
    // result without testing it.
    static Control* const none[1] = {nullptr};
    return activeDialog != nullptr ? activeDialog->controls : none;
}

// Writes at most size - 1 letters and then the terminator; with a size of 4, the fourth available
// hot key is left out.
void CollectHotKeys(char* letters, int size) {
    Control* const* controls = ActiveControls();
    int count = 0;
    for (int i = 0; controls[i] != nullptr && count < size - 1; ++i) {
        const Control& c = *controls[i];
        if (c.hotKey != 0 && c.available) letters[count++] = static_cast<char>(c.hotKey);
    }
    if (size > 0) letters[count] = '\0';
}

void ResetToolkitState() {
    for (Control* fixed : {&nullControl, &dialogCloseBox, &helpWindowCloseBox, &helpWindowOkButton,
                           &messageBoxCloseBox})
        *fixed = Control{};
    helpWindowOkButton.kind = CONTROL_BUTTON;
    helpWindowOkButton.face = BUTTON_OK;
    // The focus and click pointers are set again right after this, because they must refer to the
    // nullControl and not be left null.
    toolkitState = ToolkitState{};
    focusedControl = &nullControl;
    mouseControl = &nullControl;
    insertMode = 1;
}

// The six slots have to be given in the member order of ControlColors.
ControlColors SlotColors(const int (&slots)[6]) {
    return {SlotColor(slots[0]), SlotColor(slots[1]), SlotColor(slots[2]),
            SlotColor(slots[3]), SlotColor(slots[4]), SlotColor(slots[5])};
}

void InitControl(Control& control, const ControlSetup& setup) {
    control.x = setup.x;
    control.y = setup.y;
    SetLabel(control, setup.label);
    control.hotKey = setup.hotKey;
    control.hotColor = setup.colors.hot;
    control.textColor = setup.colors.text;
    control.backColor = setup.colors.back;
    control.dimColor = setup.colors.dim;
    control.focusTextColor = setup.colors.focusText;
    control.focusBackColor = setup.colors.focusBack;
    control.width = setup.width;
    SetHitRect(control, setup.hit.left, setup.hit.top, setup.hit.right, setup.hit.bottom);
    control.helpTopic = setup.helpTopic;
    // Assigns just the ControlActions base of the control, so its hooks are replaced together and
    // its other members are left alone.
    static_cast<ControlActions&>(control) = setup.actions;
    control.owner = setup.owner;
    // The links to other controls are cleared, so they must be set after this call; calling it
    // again on a linked control cuts it off from its neighbours.
    control.child = control.left = control.prev = control.right = control.next = nullptr;
    control.up = control.down = control.home = control.end = nullptr;
    control.kind = setup.kind;
    control.face = setup.face;
}

// The label must not be null. A longer one is cut to CONTROL_LABEL_SIZE - 1 characters, and the
// last byte is set by hand because strncpy adds no terminator when it cuts.
void SetLabel(Control& control, const char* label) {
    std::strncpy(control.label, label, CONTROL_LABEL_SIZE - 1);
    control.label[CONTROL_LABEL_SIZE - 1] = '\0';
}

void SetHitRect(Control& control, int left, int top, int right, int bottom) {
    control.hitLeft = left;
    control.hitTop = top;
    control.hitRight = right;
    control.hitBottom = bottom;
}

// No screen cell can match: for column 1 the test 1 <= hitRight fails against -1.
void ClearHitRect(Control& control) { SetHitRect(control, -1, -1, -1, -1); }

// The caret marks the hot letter and takes no cell, so "^Open" has 5 characters but a shown length
// of 4. Only one caret is deducted.
int ShownLength(const char* label) {
    const int length = static_cast<int>(std::strlen(label));
    return std::strchr(label, '^') != nullptr ? length - 1 : length;
}

// "E^xit" gives 'X'. The result is 0 when there is no caret or nothing follows it. The cast keeps
// characters above 127 from reaching toupper as negative values.
int HotLetterOf(const char* label) {
    const char* caret = std::strchr(label, '^');
    if (caret == nullptr || caret[1] == '\0') return 0;
    return std::toupper(static_cast<unsigned char>(caret[1]));
}

namespace {

void AddToHotList(Control* control) {
    // Null entries are skipped, so menu slots may be empty; once the list is full, further
    // controls are dropped and cannot be clicked.
    if (control != nullptr && hotListCount < HOT_LIST_SIZE) HotList[hotListCount++] = control;
}

template <std::size_t N>
void AddGroup(Control* const (&controls)[N]) {
    for (Control* control : controls) AddToHotList(control);
}

// The order matters, because HitTest prefers later entries. In UI_PRINT_MENU the print items
// follow the file items and win wherever the two overlap.
void AddMenuModeEntries(int mode) {
    if (mode == UI_MENU_BAR || mode == UI_LAYOUT_MENU) AddToHotList(menuSurface.titleCloseBox);
    AddGroup(menuSurface.titles);
    AddGroup(menuSurface.layoutItems);
    if (mode == UI_HELP_MENU) {
        AddGroup(menuSurface.helpItems);
        return;
    }
    if (mode == UI_FILE_MENU || mode == UI_PRINT_MENU || mode == UI_EXPORT_MENU)
        AddGroup(menuSurface.fileItems);
    if (mode == UI_PRINT_MENU) AddGroup(menuSurface.printItems);
    if (mode == UI_EXPORT_MENU) AddGroup(menuSurface.exportItems);
}

void AddListUpToNull(Control* const* list) {
    // The list must end with a null, as nothing else stops the walk.
    for (int i = 0; list[i] != nullptr; ++i) AddToHotList(list[i]);
}

}  // namespace

void SetUiMode(int mode) {
    uiMode = mode;
    hotListCount = 0;
    switch (mode) {
        case UI_DIALOG:
            AddToHotList(&dialogCloseBox);
            AddListUpToNull(ActiveControls());
            break;
        case UI_HELP_WINDOW:
            AddToHotList(&helpWindowCloseBox);
            AddToHotList(&helpWindowOkButton);
            break;
        case UI_MESSAGE_BOX:
            AddToHotList(&messageBoxCloseBox);
            AddListUpToNull(messageBoxButtons);
            break;
        default:
            AddMenuModeEntries(mode);
            break;
    }
}

Control* HitTest(int column, int row) {
    // Searches backwards so that the control added last, which lies on top, is found first.
    // Unavailable ones are passed over, which lets a click reach a control beneath them.
    for (int i = hotListCount - 1; i >= 0; --i) {
        const Control& c = *HotList[i];
        if (!c.available) continue;
        if (c.hitLeft <= column && column <= c.hitRight && c.hitTop <= row && row <= c.hitBottom)
            return HotList[i];
    }
    return &nullControl;
}

// The focus hooks only draw: the focus moves whatever they give.
void FocusControl(Control& control) {
    // The old control's hook runs while focusedControl still points to it, and the new one's only
    // after the change, so a hook that asks who has the focus gets itself.
    if (focusedControl != nullptr && focusedControl->onBlur != nullptr)
        static_cast<void>(focusedControl->onBlur(*focusedControl));
    focusedControl = &control;
    if (control.onFocus != nullptr) static_cast<void>(control.onFocus(control));
}

void DrawHotLabel(const char* label, int x, int y, int textColor, int backColor, int hotColor) {
    const auto text = static_cast<std::uint8_t>(textColor);
    const auto back = static_cast<std::uint8_t>(backColor);
    SetColors(text, back);
    GotoXY(x, y);
    for (const char* p = label; *p != '\0'; ++p) {
        // The caret is skipped and the next character drawn in the hot colour. A caret at the very
        // end has nothing to mark and is drawn as it is.
        if (*p == '^' && p[1] != '\0') {
            SetColors(static_cast<std::uint8_t>(hotColor), back);
            PutChar(static_cast<std::uint8_t>(*++p));
            SetColors(text, back);
        } else {
            PutChar(static_cast<std::uint8_t>(*p));
        }
    }
}

void DrawControlFrame(const Control& control, int x1, int y1, int x2, int y2) {
    DrawFrame(x1, y1, x2, y2, control.textColor, control.backColor, control.textColor, FRAME_SINGLE);
    const int hot = control.available ? control.hotColor : control.textColor;
    // Drawn after the frame because the caption lies on its top border.
    DrawHotLabel(control.label, x1 + 1, y1, control.textColor, control.backColor, hot);
}

void DrawFocusedItem(Control& control) {
    if (&control == &nullControl) return;
    DrawHotLabel(control.label, control.x, control.y, control.focusTextColor,
                 control.focusBackColor, control.focusTextColor);
    // Continues at the position and in the colours DrawHotLabel left behind. With "^Open" and a
    // width of 18, 14 blanks complete the bar.
    for (int shown = ShownLength(control.label); shown < control.width; ++shown) PutChar(' ');
}

void DrawNormalItem(Control& control) {
    if (&control == &nullControl) return;
    const int text = control.available ? control.textColor : control.dimColor;
    const int hot = control.available ? control.hotColor : control.dimColor;
    // Clears the whole width first, since the label alone would leave the rest of an earlier focus
    // bar standing.
    if (control.width > 0) FillRect(control.x, control.y, control.x + control.width - 1, control.y,
                                    text, control.backColor);
    DrawHotLabel(control.label, control.x, control.y, text, control.backColor, hot);
}

// Draws both items directly and runs no onBlur or onFocus hooks, unlike FocusControl. A null
// target means there is no neighbour that way, and the focus stays on from.
Control* MoveFocus(Control& from, Control* to) {
    if (to == nullptr) return &from;
    DrawNormalItem(from);
    DrawFocusedItem(*to);
    focusedControl = to;
    return to;
}

// Gives the drawing the signature of a focus hook; it reports RC_OK even for the nullControl,
// which is not drawn.
ResultCode DrawItemFocused(Control& control) {
    DrawFocusedItem(control);
    return RC_OK;
}

ResultCode DrawItemNormal(Control& control) {
    DrawNormalItem(control);
    return RC_OK;
}
