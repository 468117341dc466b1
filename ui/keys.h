// Input events as the program sees them: a KeyCode is the ASCII code of a
// key, 256 + the scan code of an extended key, or one of the toolkit's own
// event codes (a click, a choice in a list, a request to quit).
#pragma once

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
constexpr KeyCode KEY_QUIT = 999;

inline bool IsClick(KeyCode key) { return key == KEY_CLICK || key == KEY_CHOOSE; }

// Waits for the next key or left click, doing the idle work (the clock of
// the preview's identification line) meanwhile. F1 shows help for the
// focused control here and is still returned. A click sets mouseControl and
// the mouse cell and gives KEY_CLICK.
KeyCode GetKey();

// Help is shown by the help subsystem, which installs itself here; until
// then F1 shows nothing.
using HelpPresenter = void (*)(int helpTopic);
void SetHelpPresenter(HelpPresenter presenter);
void ShowHelpTopic(int helpTopic);
// The same with the help window on the dialog background instead of its
// own (for dialogs whose Help button asks for it).
void ShowHelpTopicInDialogColours(int helpTopic);

// A closed terminal or a kill (SIGHUP, SIGTERM, SIGINT) ends the program
// from wherever it waits for a key: GetKey hands the signal to the handler
// the application installs, which does not return.
using TerminationHandler = void (*)(int signal);
void SetTerminationHandler(TerminationHandler handler);
