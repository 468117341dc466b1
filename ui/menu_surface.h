// The main screen's menu surfaces as the toolkit sees them: the controls
// the application shell creates for its menu bar, pull-down menus and
// layout menu, grouped so that clicks and hot letters find them, and the
// key dispatcher that drives them.
#pragma once

#include "ui/control.h"
#include "ui/keys.h"

// The UI mode whose group holds the control (UI_MENU_BAR for the titles),
// 0 when it belongs to no group.
int MenuGroupOf(const Control* control);

// Closes every open pull-down menu, the innermost first.
void CloseOpenMenus();

// Back on the menu bar with the File title focused, whatever a command
// from the File menu did: insert mode again, the cursor hidden, the key
// hints of the menu bar.
void BackToFileTitle();

// Handles one key or click on the menu surfaces; a handler's failure comes
// back as its CodeNumber in place of the key, and KEY_QUIT (a command's
// RC_END_PROGRAM) means leave the program.
KeyCode DispatchSurfaceKey(KeyCode key);
