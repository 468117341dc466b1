// The one shared message buffer, and showing a failure from it: in the
// error message box once the screen is ready, as plain text before that.
#pragma once

#include "platform/result_code.h"

constexpr int MESSAGE_BUFFER_SIZE = 288;  // a message holds at most 287 characters
extern char messageBuffer[MESSAGE_BUFFER_SIZE];

// Formats into messageBuffer; a longer text keeps its beginning and its
// end, with "..." for the middle that does not fit.
void FormatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Set at start-up once the screen has been set up and drawn.
extern bool screenReady;

// Shows messageBuffer as an error. Once the screen is ready this is the
// error message box of the toolkit (installed with SetErrorPresenter); before
// that the text is written out as plain text.
ResultCode ShowError();
// A failure shown from messageBuffer: ShowError, then `code` whatever the
// showing gave (a box that cannot open has said so itself).
ResultCode ShowErrorAndFail(ResultCode code);

// Writes a text on standard output, each of its lines word-wrapped to the
// width of the start-up messages.
void PrintPlainText(const char* text);

// The toolkit installs its message box here when the screen is set up;
// the presenter it replaces comes back, to be put back by a caller that
// takes the messages over for a while.
using ErrorPresenter = ResultCode (*)(const char* text);
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);
