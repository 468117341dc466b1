// Input events as the program sees them: a KeyCode is the ASCII code of a
// key, 256 + the scan code of an extended key, or one of the toolkit's own
// event codes (a click, a choice in a list, a request to quit).
#pragma once

#include "platform/result_code.h"

using KeyCode = int;

constexpr KeyCode KEY_NONE = 0;  // nothing for the loop to do
constexpr KeyCode KEY_BACK_SPACE = 8;
constexpr KeyCode KEY_TAB = 9;
constexpr KeyCode KEY_RETURN = 13;
constexpr KeyCode KEY_ESC = 27;
constexpr KeyCode KEY_SPACE = 32;
constexpr KeyCode KEY_SHIFT_TAB = 271;
constexpr KeyCode KEY_F1 = 315;
constexpr KeyCode KEY_F10 = 324;
constexpr KeyCode KEY_HOME = 327;
constexpr KeyCode KEY_UP = 328;
constexpr KeyCode KEY_PGUP = 329;
constexpr KeyCode KEY_LEFT = 331;
constexpr KeyCode KEY_RIGHT = 333;
constexpr KeyCode KEY_END = 335;
constexpr KeyCode KEY_DOWN = 336;
constexpr KeyCode KEY_PGDN = 337;
constexpr KeyCode KEY_INS = 338;
constexpr KeyCode KEY_DEL = 339;
constexpr KeyCode KEY_ALT_F4 = 363;
constexpr KeyCode KEY_CTRL_LEFT = 371;
constexpr KeyCode KEY_CTRL_RIGHT = 372;
constexpr KeyCode KEY_CTRL_END = 373;
constexpr KeyCode KEY_CTRL_HOME = 375;
constexpr KeyCode KEY_NEXT_PART = 500;  // a number part is complete, go on to the next
constexpr KeyCode KEY_CLICK = 888;
constexpr KeyCode KEY_CHOOSE = 889;
// The end of the program, as a command's RC_END_PROGRAM reaches the loop.
constexpr KeyCode KEY_QUIT = CodeNumber(RC_END_PROGRAM);

inline bool IsClick(KeyCode key) { return key == KEY_CLICK || key == KEY_CHOOSE; }
