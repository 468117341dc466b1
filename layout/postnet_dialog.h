// The POSTNET dialog: whether a Business Reply mailpiece carries a POSTNET
// bar code (its type with or without POSTNET), where a Courtesy Reply
// mailpiece carries it, its ink, and its zoomed view.
#pragma once

#include "platform/result_code.h"

// The OK step. Business Reply: the type becomes the same form with or
// without POSTNET as `create` says, and the code stands in the lower-right
// corner; Courtesy Reply keeps its type and stores `position` (1 to 3).
// The design is laid out; a refusal leaves it exactly as it was.
ResultCode ApplyPostnetChoice(bool create, int position);

// Asks whether the POSTNET code is really to go (message 11; No is
// selected at first). True to go on: Yes, or no message to ask with.
bool ConfirmPostnetRemoval();
