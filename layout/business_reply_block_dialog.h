// The Business Reply Block dialog: the permit number, city and state printed
// in the business-reply block, and how the block is outlined (a box, lines
// or long lines).
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"
#include "ui/dialog.h"
#include "ui/edit_text.h"

enum PermitField : int { PERMIT_NUMBER_FIELD = 0, PERMIT_CITY_FIELD, PERMIT_STATE_FIELD };
constexpr int PERMIT_FIELD_COUNT = 3;

constexpr int PERMIT_NUMBER_TEXT_SIZE = 16;  // up to 7 characters
constexpr int PERMIT_CITY_TEXT_SIZE = 44;    // up to 20 characters
constexpr int PERMIT_STATE_TEXT_SIZE = 3;    // up to 2 characters

// The dialog's working values: the three permit texts as typed, the chosen
// outline (BRM_BLOCK_BOX, _LINES or _LONG_LINES) and the one field editor
// the three permit fields share.
struct BusinessReplyBlockValues {
    char permitNumber[PERMIT_NUMBER_TEXT_SIZE] = {};
    char permitCity[PERMIT_CITY_TEXT_SIZE] = {};
    char permitState[PERMIT_STATE_TEXT_SIZE] = {};
    int blockType = BRM_BLOCK_BOX;
    EditField field;
};

// The working values as the design holds them.
void ReadBusinessReplyBlock(BusinessReplyBlockValues& values);

// The working text behind a permit field, and its size.
char* PermitText(BusinessReplyBlockValues& values, PermitField which);
const char* PermitText(const BusinessReplyBlockValues& values, PermitField which);
int PermitTextSize(PermitField which);

// Sets the shared field up for one permit field over `text`: its column
// and width, its longest text, letters in upper case, the cursor on the
// first character. The state field has no insert mode.
void SetUpPermitField(EditField& field, PermitField which, const char* text);

// The OK step: the texts trimmed of blanks and stored, the outline stored;
// Long Lines makes the horizontal bars thin. The layout then decides; a
// refusal leaves the design exactly as it was.
ResultCode ApplyBusinessReplyBlock(DialogRun& run, BusinessReplyBlockValues& values);

// The dialog, from the layout menu: RC_OK when it closes, or its set-up
// failure (RC_OUT_OF_MEMORY, shown).
ResultCode BusinessReplyBlockDialog();
