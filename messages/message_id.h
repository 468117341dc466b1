// The number of a message in KVX.MSG. It has its own type: message numbers
// and ResultCodes share many values but are never taken for each other.
#pragma once

enum class MessageId : int {};

// A message's number, as KVX.MSG's headers write it.
constexpr int MessageNumber(MessageId id) { return static_cast<int>(id); }
