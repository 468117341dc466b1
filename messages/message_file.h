// The message file KVX.MSG.
#pragma once

#include "messages/message_buffer.h"
#include "messages/message_id.h"
#include "platform/result_code.h"

// Puts the text of message `id` into messageBuffer. RC_CANNOT_OPEN when
// KVX.MSG cannot be opened, RC_DATA_NOT_AS_EXPECTED when the number is not
// in it; both already shown.
ResultCode LoadMessage(MessageId id);
