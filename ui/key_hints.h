// The key-hint line on row 25 of the main screen.
#pragma once

// Draws the whole line: F10 (for the current UI mode), F1 and Alt+F4.
void DrawKeyHintLine();
// Redraws the F10 part for the current UI mode: "Layout Menu" on the menu
// bar, "Main Menu  " in the layout menu, blanks in every other mode.
void DrawKeyHints();
