// The key-hint line on row 25: the main screen's keys, a command's word
// of success, and the keys of a dialog's focused control.
#pragma once

#include <string>

struct Control;

// Draws the whole line: F10 (for the current UI mode), F1 and Alt+F4.
void DrawKeyHintLine();
// Redraws the F10 part for the current UI mode: "Layout Menu" on the menu
// bar, "Main Menu  " in the layout menu, blanks in every other mode; or
// the notice while one stands.
void DrawKeyHints();

// A word that a command succeeded ("Saved acme.kvx") in the F10 part's
// place until the next key.
void ShowKeyHintNotice(const std::string& text);
// The next key has come: the F10 part comes back where a notice stood.
void EndKeyHintNotice();

// In a dialog, the same place names the keys the focused control takes,
// a few words such as "Up/Down:field  Enter:next"; an editor whose keys
// differ from its kind's names its own.
void ShowKeysOf(const Control& control);
void ShowControlKeys(const std::string& keys);
