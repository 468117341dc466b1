// The meaning of the type code and the model rules that tie a change of
// type, form or size to the rest of the design.
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"

// True for the ten valid type codes.
bool IsValidMPType(MPType type);
// 70 Business Reply (11-14, 21-24) or 71 Courtesy Reply (31, 32); 0 for an
// invalid type.
int ReplyKind(MPType type);
// 80 Envelope (11, 21, 31) or 81 Card (12, 22, 32); 0 for the label forms
// and invalid types.
int FormCode(MPType type);
// True for the types that print a POSTNET bar code (11-14, 31, 32).
bool HasPostnet(MPType type);

// The size pair of the mailpiece's settings that the units digit of the type
// selects; false for an invalid type.
bool SizePair(MPType type, Inch1000*& length, Inch1000*& height);

// Length and height of a design's form, from the size pair that the units
// digit of its type selects. An invalid type is shown and gives
// RC_DATA_NOT_AS_EXPECTED.
ResultCode MailpieceSize(const Mailpiece& mp, Inch1000& horizontal, Inch1000& vertical);
// MailpieceSize of the current design.
ResultCode GetMPHorzVert(Inch1000& horizontal, Inch1000& vertical);

// The four texts of the Custom size fields: integer part and decimals of
// the length, then of the height (as the Size & Type dialog edits them).
struct CustomSizeTexts {
    const char* lengthWhole = "";
    const char* lengthDecimals = "";
    const char* heightWhole = "";
    const char* heightDecimals = "";
};

// Stores the chosen size into the pair of the current form: the two numbers
// of `selectedEntry` (a SizeEntry), or, when it is the Custom entry, the
// typed texts. Each value is clamped to at most 15,000; a text that is not
// a number is 0. An invalid type is shown and gives RC_DATA_NOT_AS_EXPECTED.
ResultCode StoreMPDiemnsions(const char* selectedEntry, const CustomSizeTexts& custom);

// The new type from the Size & Type dialog's choices (REPLY_BUSINESS or
// REPLY_COURTESY; FORM_ENVELOPE or FORM_CARD). Business Reply keeps the
// POSTNET choice of the current type.
MPType TypeFromChoices(int kindChoice, int formChoice);
