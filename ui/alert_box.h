// The message box: a double-framed window with a message word-wrapped in
// it and an OK button, a Yes/No pair or Yes/No/Don't Quit. It is also the
// presenter of ShowError once the screen is set up.
#pragma once

#include "platform/result_code.h"
#include "ui/control.h"

constexpr int MESSAGE_BOX_OK = 40;
constexpr int MESSAGE_BOX_YES_NO = 41;
constexpr int MESSAGE_BOX_YES_NO_QUIT = 42;

// The selected button of the question kinds.
constexpr int SELECT_YES = 51;
constexpr int SELECT_NO = 52;
constexpr int SELECT_DONT_QUIT = 55;

// Answers of the question kinds.
constexpr ResultCode ANSWER_YES = RC_GO_AHEAD;
constexpr ResultCode ANSWER_NO = RC_DECLINED;
constexpr ResultCode ANSWER_DONT_QUIT = RC_USER_STOPPED;

// Sets up the box's close box and buttons; once, with the screen.
void InitMessageBoxControls();

// RC_OK for kind 40; ANSWER_YES or ANSWER_NO for 41; ANSWER_YES, ANSWER_NO
// or ANSWER_DONT_QUIT for 42. When the window cannot be opened, its code
// (RC_OUT_OF_MEMORY).
ResultCode MessageBox(const char* text, int kind, int selected, int textColor, int backColor,
                      int buttonTextColor, int buttonBackColor);

// MessageBox in the message box colours of the scheme, as the errors and the
// program's questions are shown.
ResultCode StandardMessageBox(
const char* text, int kind, int selected);

// ShowError's box: the text in light grey on red (colour) with OK.
ResultCode PresentErrorBox(const char* text);
