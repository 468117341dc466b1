// The POSTNET dialog: whether a Business Reply mailpiece carries a POSTNET
// bar code (its type with or without POSTNET), where a Courtesy Reply
// mailpiece carries it, its ink, and its zoomed view.
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"
#include "ui/dialog.h"

struct PostnetValues {
    bool create = true;
    int position = 1;  // POSTNET_LOWER_RIGHT, _ABOVE_ADDRESS or _BELOW_ADDRESS
    // The bar code printed: POSTNET, or the Intelligent Mail barcode with
    // its tracking fields.
    std::int16_t barCode = BAR_CODE_POSTNET;
    ImbFields imb;
};

// The OK step. Business Reply: the type becomes the same form with or
// without POSTNET as `create` says, and the code stands in the lower-right
// corner; Courtesy Reply keeps its type and stores the position. The bar
// code and its fields are stored. The design is laid out; a refusal leaves
// it exactly as it was.
ResultCode ApplyPostnetChoice(DialogRun& run, PostnetValues& values);

// Asks whether the POSTNET code is really to go (message 11; No is
// selected at first). True to go on: Yes, or no message to ask with.
bool ConfirmPostnetRemoval();

// The dialog, from the layout menu: RC_OK when it closes, or its set-up
// failure (RC_OUT_OF_MEMORY, shown).
ResultCode PostnetDialog();
