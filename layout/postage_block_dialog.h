// The Postage Block dialog: which text a Courtesy Reply mailpiece asks the
// sender to stamp by (eight texts, the last two worded for the form), the
// font and inks of the block, and its zoomed view. A Business Reply
// mailpiece's block has its fixed text: only its look is chosen here.
#pragma once

#include "messages/message_file.h"
#include "platform/result_code.h"
#include "ui/dialog.h"

constexpr int POSTAGE_ITEM_COUNT = 8;

struct PostageBlockValues {
    int item = 0;                                // Courtesy Reply: 0 to 7
    char businessText[MESSAGE_BUFFER_SIZE] = {};  // Business Reply: what is shown instead
};

// The text of item 0 to 7 for a form (FORM_ENVELOPE or FORM_CARD), without
// the blanks it is stored with.
const char* PostageItemText(int item, int formCode);

// The item of a stored postage-block text, compared without its blanks:
// items 6 and 7 take either form's wording. A text that is none of them
// gives item 0, so that one item is always chosen.
int PostageItemOf(const char* chosenText);

// The OK step of a Courtesy Reply mailpiece: the item's text for the
// design's form, padded to its stored length, and the design laid out; a
// refusal leaves the design exactly as it was.
ResultCode ApplyPostageBlock(DialogRun& run, PostageBlockValues& values);

// The dialog, from the layout menu: RC_OK when it closes, its set-up
// failure (518, shown), or for Business Reply the failure of loading the
// text it shows.
ResultCode PostageBlockDialog();
