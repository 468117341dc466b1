// The message file KVX.MSG.
#pragma once

#include "messages/message_buffer.h"
#include "platform/result_code.h"

// Puts the text of message `number` into messageBuffer. 527 when KVX.MSG
// cannot be opened, 501 when the number is not in it; both already shown.
ResultCode LoadMessage(int number);
