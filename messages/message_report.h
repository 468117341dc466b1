// Numbered messages: a message of KVX.MSG shown as an error or as a
// refusal, and text wrapped into a screen rectangle.
#pragma once

#include "messages/message_buffer.h"
#include "messages/message_file.h"
#include "platform/result_code.h"

// LoadMessage, then ShowError; RC_OK after showing, else the lookup's code.
ResultCode ShowMessageNumber(MessageId id);
// An operation refused with a numbered message: `code` once the message was
// shown, the lookup's code when it could not be.
ResultCode RefuseWithMessage(MessageId id, ResultCode code);
// An operation that fails with `code` after showing message `id`, whatever
// the showing gave: a message file that fails has said so itself.
ResultCode ShowMessageAndFail(MessageId id, ResultCode code);
// A state the program should never reach: shows the numbered message and
// gives RC_DATA_NOT_AS_EXPECTED, whatever the showing itself gives.
ResultCode ShowInternalError(MessageId id);
// Writes a text word-wrapped into the screen rectangle x1..x2, y1..y2.
ResultCode WrapText
(const char* text, int x1, int y1, int x2, int y2);
