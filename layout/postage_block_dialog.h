// The Postage Block dialog: which text a Courtesy Reply mailpiece asks the
// sender to stamp by (eight texts, the last two worded for the form), the
// font and inks of the block, and its zoomed view. A Business Reply
// mailpiece's block has its fixed text: only its look is chosen here.
#pragma once

#include "messages/message_file.h"
#include "model/postage_texts.h"
#include "platform/result_code.h"
#include "ui/dialog.h"

struct PostageBlockValues {
    int item = 0;                                // Courtesy Reply: 0 to 7
    char businessText[MESSAGE_BUFFER_SIZE] = {};  // Business Reply: what is shown instead
};

// The OK step of a Courtesy Reply mailpiece: the item's text for the
// design's form, padded to its stored length, and the design laid out; a
// refusal leaves the design exactly as it was.
ResultCode ApplyPostageBlock(DialogRun& run, PostageBlockValues& values);

// The dialog, from the layout menu: RC_OK when it closes, its set-up failure
// (RC_OUT_OF_MEMORY, shown), or for Business Reply the failure of loading the
// text it shows.
ResultCode PostageBlockDialog();
