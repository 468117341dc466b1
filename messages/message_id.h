// The number of a message in KVX.MSG. It has its own type: a message
// number and a ResultCode share their values but are never taken for each
// other without saying so.
#pragma once

#include "platform/result_code.h"

enum class MessageId : int {};

// A message's number, as KVX.MSG's headers write it.
constexpr int MessageNumber(MessageId id) { return static_cast<int>(id); }

// The code of an operation that fails by showing message `id`, where the
// code is the message's own number.
constexpr ResultCode CodeOfMessage(MessageId id) { return static_cast<ResultCode>(MessageNumber(id)); }
