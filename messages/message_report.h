// Showing a failure: in the error message box once the screen is ready,
// as plain text before that.
#pragma once

#include "platform/result_code.h"

// Set at start-up once the screen has been set up and drawn.
extern bool screenReady;

// Shows messageBuffer as an error. Once the screen is ready this is the
// error message box of the toolkit (installed with SetErrorPresenter); before
// that the text is written out as plain text.
ResultCode ShowError();
// LoadMessage, then ShowError; RC_OK after showing, else the lookup's code.
ResultCode ShowMessageNumber(int number);
// An operation refused with a numbered message: `code` once the message was
// shown, the lookup's code when it could not be.
ResultCode RefuseWithMessage(int number, ResultCode code);
// A state the program should never reach: shows the numbered message and
// gives 501 (data not as expected), whatever the showing itself gives.
ResultCode ShowInternalError(int number);
// Writes a text word-wrapped into the screen rectangle x1..x2, y1..y2.
ResultCode WrapText(const char* text, int x1, int y1, int x2, int y2);

// The toolkit installs its message box here when the screen is set up;
// the presenter it replaces comes back, to be put back by a caller that
// takes the messages over for a while.
using ErrorPresenter = ResultCode (*)(const char* text);
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);
