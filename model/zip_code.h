// The ZIP Code rules of the mailing address, the delivery-point digits of a
// Courtesy Reply piece, and the POSTNET and FIM codes.
#pragma once

#include <string>

#include "model/mailpiece.h"
#include "platform/result_code.h"

// The six address lines as the dialogs and the file reader examine them.
using AddressLines = char[ADDRESS_LINE_COUNT][TEXT_LINE_SIZE];

// The working lines shared by the Mailing Address dialog, the Size & Type
// dialog's Courtesy Reply check and the delivery-address breakdown.
extern AddressLines addressWorkingLines;

// Copies the design's six address lines into `lines`.
void CopyAddressLines(AddressLines& lines);

// Asks a Yes/No question (1 Yes, 0 No). The toolkit installs its message
// box (kind 41, No selected at first); with none installed the answer is No.
using YesNoQuestion = int (*)(const char* text);
void SetYesNoQuestion(YesNoQuestion question);

// What an address check writes into the design: a dialog that gives up
// after a check (a cancelled breakdown, then Cancel) puts it back.
struct AddressCheckMemory {
    char zipDigits[ZIP_DIGITS_SIZE];
    std::int16_t deliveryLine;
    char streetNumber[STREET_NUMBER_SIZE];
};
AddressCheckMemory RememberAddressCheck();
void PutBackAddressCheck(const AddressCheckMemory& memory);

// Trims leading and trailing blanks of every line; RC_INVALID after message
// 79 when fewer than three lines are left non-empty.
ResultCode AcceptAddressLines(AddressLines& lines);

// Runs the ZIP Code rules on the six lines for a reply kind (70 or 71): fills
// the design's ZIP digits, delivery-address line and street number and gives
// the line count. With messages each refusal is shown. RC_OK, RC_ZIP_REFUSED
// (refused) or RC_MUST_BREAK_DOWN (Courtesy Reply: the delivery line must be
// broken down). A refusal leaves the design's ZIP digits, delivery line and
// street number as they were. A nine-digit ZIP without hyphen is rewritten in
// its line.
ResultCode AnalyseAddress(int replyKind, bool showMessages, AddressLines& lines, int& lineCount);

// The address check of the Mailing Address dialog: AnalyseAddress on the
// working lines; `lastLine` is the number of lines up to the last non-empty.
ResultCode CheckAddress(int replyKind, int& lastLine, bool interactive);

// The two delivery-point digits of a delivery-address line: RC_OK with the
// digits, or RC_MUST_BREAK_DOWN when the line starts with two numeric words
// and no street number is stored. Clears the stored street number when that
// rule does not apply. Either line may be null (absent).
ResultCode DeliveryPointDigits(const char* deliveryLine, const char* cityLine, char digits[3]);

// The delivery-point digits of a primary-number text, by the scanning rules.
void DigitsFromPrimaryNumber(const char* primary, char digits[3]);

// Accepts the delivery-address breakdown: rebuilds the delivery line of
// `lines` from the street number and name, stores the street number when the
// new line still needs it, and appends the two delivery-point digits to a
// nine-digit ZIP.
ResultCode ApplyBreakdown(AddressLines& lines, const char* streetNumber, const char* streetName);

// The displayed form of ZIP digits: 12345, 12345-6789, 12345-6789 01.
std::string FormatZip(const char* zipDigits);

// 'C' for 11-14, 'B' for 21-24, 'A' for 31 and 32; 0 otherwise.
char FimLetter(MPType type);
// FimLetter, showing message 39 and giving RC_DATA_NOT_AS_EXPECTED for no
// letter.
ResultCode FimLetterChecked(MPType type, char& letter);

constexpr int POSTNET_MAX_BARS = 62;
constexpr Inch1000 POSTNET_PITCH = 46;
constexpr Inch1000 POSTNET_BAR_WIDTH = 20;

struct PostnetBarList {
    int count = 0;
    bool full[POSTNET_MAX_BARS] = {};  // true full bar, false half bar
};

// (10 - digit sum mod 10) mod 10.
int PostnetCheckDigit(const char* zipDigits);
// Frame bar, five bars per digit, the check digit, frame bar. Digits that are
// not 5, 9 or 11 digits, or add up to 0, show message 35 and give
// RC_DATA_NOT_AS_EXPECTED.
ResultCode PostnetBars(const char* zipDigits, PostnetBarList& bars);
