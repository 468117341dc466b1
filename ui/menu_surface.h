// The main screen's menu surfaces as the toolkit sees them: the controls
// the application shell creates for its menu bar, pull-down menus and
// layout menu, grouped so that clicks and hot letters find them, and the
// key dispatcher that drives them.
#pragma once

#include "ui/control.h"
#include "ui/keys.h"

constexpr int MENU_TITLE_COUNT = 2;
constexpr int LAYOUT_ITEM_COUNT = 10;
constexpr int FILE_ITEM_COUNT = 7;
constexpr int PRINT_ITEM_COUNT = 4;
constexpr int EXPORT_ITEM_COUNT = 2;
constexpr int HELP_ITEM_COUNT = 3;

struct MenuSurface {
    Control* titleCloseBox = nullptr;
    Control* titles[MENU_TITLE_COUNT] = {};
    Control* layoutItems[LAYOUT_ITEM_COUNT] = {};
    Control* fileItems[FILE_ITEM_COUNT] = {};
    Control* printItems[PRINT_ITEM_COUNT] = {};
    Control* exportItems[EXPORT_ITEM_COUNT] = {};
    Control* helpItems[HELP_ITEM_COUNT] = {};
    // Puts back the screen under the open pull-down of that UI mode and
    // gives the focus to the item that opened it.
    void (*closeMenu)(int menuMode) = nullptr;
};

extern MenuSurface menuSurface;

// The UI mode whose group holds the control (UI_MENU_BAR for the titles),
// 0 when it belongs to no group.
int MenuGroupOf(const Control* control);

// Closes every open pull-down menu, the innermost first.
void CloseOpenMenus();

// Handles one key or click on the menu surfaces; KEY_QUIT (999) means
// leave the program.
KeyCode DispatchSurfaceKey(KeyCode key);
