/*
 * Turns keys and clicks on the main screen into focus moves, menu changes and commands.
 * DispatchSurfaceKey chooses the action from the key and the focused control; the helpers run the
 * control's onBlur, onFocus and onActivate handlers, and a result other than RC_OK replaces the
 * key that goes back to the caller. The focused control and uiMode are shared state that must
 * change together, since uiMode decides which group hot letters search and which menus count as
 * open. The key hints are redrawn after the mode is set.
 */
#include "ui/menu_surface.h"

#include <cctype>

#include "platform/terminal_mapping.h"
#include "ui/key_hints.h"
#include "ui/screen.h"
#include "messages/message_report.h"

namespace {

constexpr MessageId MESSAGE_NO_MENU_GROUP{50};

// Empty places in a group are skipped, so a null control is found in no group.
template <std::size_t N>
bool Holds(Control* const (&group)[N], const Control* control) {
    for (const Control* member : group) {
        if (member != nullptr && member == control) return true;
    }
    return false;
}

// The comparison is exact and the first match wins; a hotKey of 0 means the control has no letter.
template <std::size_t N>
Control* FindHotLetter(Control* const (&group)[N], int letter) {
    for (Control* member : group) {
        if (member != nullptr && member->hotKey != 0 && member->hotKey == letter) return member;
    }
    return nullptr;
}

// A handler's failure or RC_END_PROGRAM goes to the command loop in place
// of the key.
KeyCode Result(KeyCode key, ResultCode rc) { return rc == RC_OK ? key : CodeNumber(rc); }

// A control without a handler counts as a success here, as it does in Focus and Activate.
ResultCode Blur(Control& control) {
    return control.onBlur != nullptr ? control.onBlur(control) : RC_OK;
}

ResultCode Focus(Control& control) {
    return control.onFocus != nullptr ? control.onFocus(control) : RC_OK;
}

ResultCode Activate(Control& control) {
    return control.onActivate != nullptr ? control.onActivate(control) : RC_OK;
}

// A missing link leaves the focus alone and runs no handler. When onBlur fails, the focus stays
// where it was and the failure is returned.
ResultCode MoveAlong(Control* link) {
    if (link == nullptr) return RC_OK;
    const ResultCode blurred = Blur(*focusedControl);
    if (blurred != RC_OK) return blurred;
    MoveFocus(*focusedControl, link);
    return Focus(*focusedControl);
}

ResultCode SwitchMenuAndLayout() {
    const ResultCode blurred = Blur(*focusedControl);
    if (blurred != RC_OK) return blurred;
    if (uiMode == UI_MENU_BAR) {
        // With no layout control to go to, the focus and the mode stay as they are, and the Focus
        // call at the end undoes the Blur above.
        Control* target = menuSurface.layoutEntry != nullptr ? menuSurface.layoutEntry() : nullptr;
        if (target != nullptr) {
            MoveFocus(*focusedControl, target);
            SetUiMode(UI_LAYOUT_MENU);
        }
    } else {
        MoveFocus(*focusedControl, menuSurface.titles[0]);
        SetUiMode(UI_MENU_BAR);
    }
    DrawKeyHints();
    return Focus(*focusedControl);
}

// Whether the open pull-down of menuMode stays open for a control of
// targetGroup: it does when the control is in it or in a menu it opened.
bool LeadsTo(int menuMode, int targetGroup) {
    if (menuMode == targetGroup) return true;
    return menuMode == UI_FILE_MENU &&
           (targetGroup == UI_PRINT_MENU || targetGroup == UI_EXPORT_MENU);
}

// With the Print menu open, a target in the File menu closes Print and keeps File, because File
// leads to itself. Target 0 belongs to no menu, so nothing is kept.
void CloseMenusNotLeadingTo(int targetGroup) {
    if (menuSurface.closeMenu == nullptr) return;
    // Print and Export stand before File, which opens them, so the inner menu is closed first.
    const int open[] = {UI_PRINT_MENU, UI_EXPORT_MENU, UI_FILE_MENU, UI_HELP_MENU};
    for (int menu : open) {
        // A menu is open when the current one is it or one it opened.
        if (LeadsTo(menu, uiMode) && !LeadsTo(menu, targetGroup)) menuSurface.closeMenu(menu);
    }
}

KeyCode HandleClick(KeyCode key) {
    Control* target = mouseControl;
    if (target == nullptr || target == &nullControl) {
        CloseOpenMenus();
        return key;
    }
    // The result code is returned even when it is RC_OK, so the caller does not see KEY_CLICK
    // here.
    if (target == menuSurface.titleCloseBox) return CodeNumber(Activate(*target));
    // A click on the focused control activates it; a click on another one only moves the focus
    // there, so a command takes a second click.
    if (target == focusedControl) return Result(key, Activate(*target));
    const int group = MenuGroupOf(target);
    if (group == 0) return Result(key, ShowMessageNumber(MESSAGE_NO_MENU_GROUP));
    // Must come before SetUiMode, because the old mode tells which menus are open.
    CloseMenusNotLeadingTo(group);
    MoveFocus(*focusedControl, target);
    SetUiMode(group);
    DrawKeyHints();
    return key;
}

// Only the group of the current mode is searched, with the letter in upper case: "f" finds a
// hotKey of "F". A match gets the focus but is not activated. Without a match the focused
// control's onFocus runs again.
KeyCode HandleHotLetter(KeyCode key) {
    const int letter = std::toupper(key);
    Control* match = nullptr;
    switch (uiMode) {
        case UI_MENU_BAR: match = FindHotLetter(menuSurface.titles, letter); break;
        case UI_LAYOUT_MENU: match = FindHotLetter(menuSurface.layoutItems, letter); break;
        case UI_FILE_MENU: match = FindHotLetter(menuSurface.fileItems, letter); break;
        case UI_PRINT_MENU: match = FindHotLetter(menuSurface.printItems, letter); break;
        case UI_EXPORT_MENU: match = FindHotLetter(menuSurface.exportItems, letter); break;
        case UI_HELP_MENU: match = FindHotLetter(menuSurface.helpItems, letter); break;
        default: break;
    }
    if (match != nullptr) {
        const ResultCode blurred = Blur(*focusedControl);
        if (blurred != RC_OK) return Result(key, blurred);
        MoveFocus(*focusedControl, match);
    }
    return Result(key, Focus(*focusedControl));
}

// Alt and a title's hot letter open that title's menu from anywhere on
// the main screen, as in other text-mode programs.
KeyCode OpenTitleMenu(KeyCode key, int letter) {
    Control* title = FindHotLetter(menuSurface.titles, letter);
    if (title == nullptr || uiMode == UI_DIALOG) return key;
    // The menus are closed while uiMode still names the open one; once it is UI_MENU_BAR, none
    // would be found. The title gets its focus before it is activated, and a failure at either
    // step ends the sequence.
    CloseOpenMenus();
    const ResultCode blurred = Blur(*focusedControl);
    if (blurred != RC_OK) return Result(key, blurred);
    MoveFocus(*focusedControl, title);
    SetUiMode(UI_MENU_BAR);
    DrawKeyHints();
    const ResultCode focused = Focus(*title);
    if (focused != RC_OK) return Result(key, focused);
    return Result(key, Activate(*title));
}

}  // namespace

void CloseOpenMenus() { CloseMenusNotLeadingTo(0); }

void BackToFileTitle() {
    // The title may not have been created yet; the mode, cursor and hints are set all the same.
    if (menuSurface.titles[0] != nullptr) FocusControl(*menuSurface.titles[0]);
    SetUiMode(UI_MENU_BAR);
    insertMode = 1;
    SetCursor(CURSOR_HIDDEN);
    DrawKeyHints();
}

int MenuGroupOf(const Control* control) {
    if (Holds(menuSurface.titles, control)) return UI_MENU_BAR;
    if (Holds(menuSurface.layoutItems, control)) return UI_LAYOUT_MENU;
    if (Holds(menuSurface.fileItems, control)) return UI_FILE_MENU;
    if (Holds(menuSurface.printItems, control)) return UI_PRINT_MENU;
    if (Holds(menuSurface.exportItems, control)) return UI_EXPORT_MENU;
    if (Holds(menuSurface.helpItems, control)) return UI_HELP_MENU;
    return 0;
}

KeyCode DispatchSurfaceKey(KeyCode key) {
    Control& focused = *focusedControl;
    switch (key) {
        case KEY_TAB: return Result(key, MoveAlong(focused.next));
        case KEY_SHIFT_TAB: return Result(key, MoveAlong(focused.prev));
        case KEY_LEFT: return Result(key, MoveAlong(focused.left));
        case KEY_RIGHT: return Result(key, MoveAlong(focused.right));
        case KEY_UP: return Result(key, MoveAlong(focused.up));
        case KEY_DOWN: return Result(key, MoveAlong(focused.down));
        case KEY_HOME: return Result(key, MoveAlong(focused.home));
        case KEY_END: return Result(key, MoveAlong(focused.end));
        case KEY_RETURN:
        case KEY_SPACE: return Result(key, Activate(focused));
        // Unlike the keys above, Esc gives the handler's code even on success; without a handler
        // the key itself goes back.
        case KEY_ESC: return focused.onCancel != nullptr ? CodeNumber(focused.onCancel(focused)) : key;
        case KEY_F10:
            // F10 does nothing while a pull-down menu or a dialog is open, so SwitchMenuAndLayout
            // meets just these two modes.
            if (uiMode != UI_MENU_BAR && uiMode != UI_LAYOUT_MENU) return key;
            return Result(key, SwitchMenuAndLayout());
        case KEY_ALT_F4:
            if (uiMode == UI_DIALOG || menuSurface.titleCloseBox == nullptr) return key;
            return CodeNumber(Activate(*menuSurface.titleCloseBox));
        case KEY_CLICK: return HandleClick(key);
        default: break;
    }
    // The range test comes first because std::isalnum is undefined for values outside unsigned
    // char, which key codes may be.
    if (key > 0 && key < 128 && std::isalnum(key)) return HandleHotLetter(key);
    if (const int letter = LetterOfAltKeyCode(key); letter != 0) return OpenTitleMenu(key, letter);
    return key;
}
