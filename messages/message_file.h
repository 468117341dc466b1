// The message file KVX.MSG and the one shared message buffer.
#pragma once

#include "platform/result_code.h"

constexpr int MESSAGE_BUFFER_SIZE = 288;  // a message holds at most 287 characters
extern char messageBuffer[MESSAGE_BUFFER_SIZE];

// Puts the text of message `number` into messageBuffer. 527 when KVX.MSG
// cannot be opened, 501 when the number is not in it; both already shown.
ResultCode LoadMessage(int number);
// Formats into messageBuffer (truncated to fit).
void FormatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
