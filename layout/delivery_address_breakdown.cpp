/*
 * Asks the user to split a delivery-address line into street number and remainder, and rebuilds
 * the line from the two parts. BreakDownDeliveryAddress checks that the address has enough lines,
 * then DeliveryAddressBreakdown sets up both fields and the reminder of what was typed before it
 * runs the dialog. On OK, Accept trims and checks copies of the fields and hands them to
 * ApplyBreakdown together with the shared addressWorkingLines. A refused entry puts the focus on
 * the field to correct.
 */
#include "layout/delivery_address_breakdown.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "layout/address_editing.h"
#include "layout/layout_dialog.h"
#include "messages/message_report.h"
#include "model/text_trim.h"
#include "model/zip_code.h"
#include "ui/dialog.h"
#include "ui/edit_text.h"
#include "ui/push_button.h"

namespace {

constexpr int HELP_TOPIC = 42;
constexpr int FIELD_COLUMN = 38;
constexpr int STREET_NUMBER_MAX = 15;
constexpr int STREET_NAME_MAX = 38;
constexpr MessageId MESSAGE_BOTH_PARTS{78};
constexpr MessageId MESSAGE_NUMBER_DIGITS{82};
constexpr MessageId MESSAGE_THREE_LINES{79};

struct BreakdownValues {
    EditField number, name;
    // The "You typed:  " prefix takes 12 characters, which leaves room for 67 of the address line;
    // snprintf cuts off the rest.
    char typedLine[80] = {};
};

using Row = DialogRows<BreakdownValues>;
enum { NUMBER, NAME, OK, CANCEL, HELP };

// Enter moves on from a field: the street number to the street name, the
// street name to OK. The dialog has no default button for it to press.
KeyCode EditNumber(Control& control, KeyCode firstKey) {
    const KeyCode key = EditTextControl(control, firstKey);
    if (key != KEY_RETURN) return key;
    FocusControl(activeDialog->control(NAME));
    // KEY_NONE replaces Return, so the caller does not act on a key that has already moved the
    // focus.
    return KEY_NONE;
}

KeyCode EditName(Control& control, KeyCode firstKey) {
    const KeyCode key = EditTextControl(control, firstKey);
    if (key != KEY_RETURN) return key;
    FocusControl(activeDialog->control(OK));
    return KEY_NONE;
}

// The rows stand in the order of the enum above, which both the links and run.control() rely on.
// Up and Down each lead to the other field, and the next link of both fields goes to OK.
constexpr DialogItem<BreakdownValues> ITEMS[] = {
    WithLinks(Row::Field(21, 15, "STREET N^UMBER:", EditNumber, STREET_NUMBER_MAX, HELP_TOPIC),
              {.next = OK, .up = NAME, .down = NAME}),
    WithLinks(Row::Field(21, 16, "STREET N^AME ETC:", EditName, STREET_NAME_MAX, HELP_TOPIC),
              {.next = OK, .up = NUMBER, .down = NUMBER}),
    WithLinks(Row::Button(22, 18, BUTTON_OK, HELP_TOPIC), {.prev = NUMBER}),
    Row::Button(43, 18, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(64, 18, BUTTON_HELP, HELP_TOPIC),
};

constexpr FixedText TEXTS[] = {
    {21, 8, "for the delivery-address line. To create the Delivery"},
    {21, 9, "Point Bar Code for a Courtesy Reply Mailpiece, Kestrova"},
    {21, 10, "must know which part of the address is the"},
    {21, 11, "STREET NUMBER and which part is the STREET NAME. Type"},
    {21, 12, "the STREET NUMBER where indicated below; then type the"},
    {21, 13, "rest of the delivery-address line for \"STREET NAME ETC.\""},
};

// The cast matters for accented characters: where char is signed they are negative, and
// std::isdigit is undefined for such values.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

void SetUpField(EditField& field, int y, int maxLength) {
    SetUpEditField(field, FIELD_COLUMN, y, maxLength, maxLength, "");
    // The street name goes into an address line, where "|" marks the
    // street number in the design file.
    field.refusedChars = ADDRESS_REFUSED_CHARS;
}

// The dialog has no default button: while a field has the focus OK is
// drawn as any other button, and Enter moves on from the field.
ResultCode FieldGetsFocus(Control&) {
    activeDialog->defaultButton = nullptr;
    DrawButtonNormal(activeDialog->control(OK));
    return RC_OK;
}

void Prepare(DialogRun& run, BreakdownValues& v) {
    run.control(NUMBER).value = &v.number;
    run.control(NAME).value = &v.name;
    run.control(NUMBER).onFocus = run.control(NAME).onFocus = FieldGetsFocus;
    // Both fields start at the same column, whatever their label's length.
    SetHitRect(run.control(NUMBER), 21, 15, FIELD_COLUMN + STREET_NUMBER_MAX - 1, 15);
    // 38 + 38 - 1 = 75 is the last column of the name field, inside the frame's right edge at 77.
    SetHitRect(run.control(NAME), 21, 16, FIELD_COLUMN + STREET_NAME_MAX - 1, 16);
}

void Draw(DialogRun&, const BreakdownValues& v) {
    WriteAt(21, 6, v.typedLine, SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
    DrawEditField(v.number);
    DrawEditField(v.name);
}

// Never returns RC_OK, so Accept cannot report success after a refusal. If the message itself
// fails, that failure is returned in place of RC_INVALID.
ResultCode Refuse(DialogRun& run, MessageId message, int focus) {
    const ResultCode rc = ShowMessageNumber(message);
    FocusControl(run.control(focus));
    return rc == RC_OK ? RC_INVALID : rc;
}

ResultCode Accept(DialogRun& run, BreakdownValues& v) {
    char number[EDIT_TEXT_SIZE], name[EDIT_TEXT_SIZE];
    // Trimming works on copies, so a refusal leaves the fields as the user typed them. It has to
    // come before the digit check, which would reject "123 " for its final blank.
    std::snprintf(number, sizeof number, "%s", v.number.text);
    std::snprintf(name, sizeof name, "%s", v.name.text);
    TrimBlanks(number);
    TrimBlanks(name);
    if (number[0] == '\0') return Refuse(run, MESSAGE_BOTH_PARTS, NUMBER);
    if (name[0] == '\0') return Refuse(run, MESSAGE_BOTH_PARTS, NAME);
    if (!StreetNumberGivesDeliveryPoint(number)) return Refuse(run, MESSAGE_NUMBER_DIGITS, NUMBER);
    return ApplyBreakdown(addressWorkingLines, number, name);
}

const DialogSpec<BreakdownValues> BREAKDOWN_DIALOG = {
    .frame = {20, 4, 77, 21, "Delivery-Address Breakdown "},
    .controls = Controls(ITEMS),
    .texts = TEXTS,
    .helpTopic = HELP_TOPIC,
    .prepare = Prepare,
    .draw = Draw,
    .apply = Accept,
};

}  // namespace

// Looks at the end of the text alone: "123", "7" and "12 7" pass, while "12A" fails on its last
// character and "A7" on the one before it.
bool StreetNumberGivesDeliveryPoint(const char* streetNumber) {
    const int length = static_cast<int>(std::strlen(streetNumber));
    if (length == 0) return false;
    const char last = streetNumber[length - 1];
    // The length test must come first: for a one-character number, length - 2 would index before
    // the start of the text.
    if (length == 1 || streetNumber[length - 2] == ' ') return IsDigit(last);
    return IsDigit(streetNumber[length - 2]) && IsDigit(last);
}

ResultCode DeliveryAddressBreakdown() {
    BreakdownValues values;
    SetUpField(values.number, 15, STREET_NUMBER_MAX);
    SetUpField(values.name, 16, STREET_NAME_MAX);
    const int line = mailpiece.address.deliveryLine;
    // A delivery line index outside the address lines shows an empty text instead of reading
    // beyond the array.
    std::snprintf(values.typedLine, sizeof values.typedLine, "You typed:  %s",
                  line >= 0 && line < ADDRESS_LINE_COUNT ? addressWorkingLines[line] : "");
    return NestedResult(RunDialog(BREAKDOWN_DIALOG, values));
}

ResultCode BreakDownDeliveryAddress() {
    int lines = 0;
    for (const char* line : addressWorkingLines) {
        // strspn gives the number of leading blanks; if the text ends there the line is blank and
        // does not count. Blank lines between filled ones do no harm: "A", "", "B", "C" counts as
        // three.
        if (line[std::strspn(line, " ")] != '\0') ++lines;
    }
    if (lines < 3) return RefuseWithMessage(MESSAGE_THREE_LINES, RC_INVALID);
    return DeliveryAddressBreakdown();
}
