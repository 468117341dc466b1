/*
 * Lets the user pick one of three line counts for the return address and the ink of those lines.
 * The dialog works on an item number, which ReturnLinesItemOf derives from the stored count and
 * WriteReturnLines turns back into a count on OK. The ink takes another path: the colour chooser
 * gets a pointer into the global mailpiece, and the preview is redrawn beneath the open window.
 */
#include "layout/return_address_dialog.h"

#include "layout/element_choice.h"
#include "layout/layout_dialog.h"
#include "layout/preview_under_dialog.h"
#include "layout/radio_rows.h"
#include "model/mailpiece.h"
#include "preview/preview.h"
#include "ui/radio_and_check_box.h"

int ReturnLinesItemOf(int lines) {
    for (int item = 0; item < RETURN_LINE_CHOICE_COUNT; ++item)
        if (RETURN_LINE_CHOICES[item] == lines) return item;
    return 0;
}

namespace {

using Values = ReturnAddressValues;

ResultCode WriteReturnLines(DialogRun&, Values& v) {
    // An item outside the table is stored as item 0, no lines, so the index below stays within
    // RETURN_LINE_CHOICES.
    const int item = v.item >= 0 && v.item < RETURN_LINE_CHOICE_COUNT ? v.item : 0;
    mailpiece.settings.returnAddressLines = static_cast<std::int16_t>(RETURN_LINE_CHOICES[item]);
    return RC_OK;
}

constexpr LayoutOk<Values> RETURN_LINES_OK = {.write = WriteReturnLines};

}  // namespace

ResultCode ApplyReturnAddressLines(DialogRun& run, ReturnAddressValues& values) {
    return RunLayoutOk(run, values, RETURN_LINES_OK);
}

namespace {

using Row = DialogRows<Values>;
// These are row numbers in ITEMS, so both must keep the same order. The first three must also
// follow RETURN_LINE_CHOICES, as a row's distance from NONE is its item: FOUR gives item 2, which
// stores 4 lines.
enum { NONE, THREE, FOUR, COLORS, OK, CANCEL, HELP };
constexpr int LINES_GROUP = 1;
constexpr int HELP_TOPIC = 141;

constexpr InkTarget RETURN_LINE_INKS[] = {{ELEMENT_RETURN_ADDRESS, &mailpiece.returnAddress.ink}};

// The lines lie partly under the dialog: they are redrawn there at once.
ResultCode PressColors(DialogRun& run, Values&) {
    return ChooseColorsAndRedraw(run, {23, 10, RETURN_LINE_INKS}, DrawReturnLinesPreview);
}

constexpr DialogItem<Values> ITEMS[] = {
    Row::Radio(36, 11, "( ) ^None", LINES_GROUP, HELP_TOPIC),
    Row::Radio(36, 12, "( ) ^3   ", LINES_GROUP, HELP_TOPIC),
    Row::Radio(36, 13, "( ) ^4   ", LINES_GROUP, HELP_TOPIC),
    Row::Button(56, 11, BUTTON_COLORS, HELP_TOPIC, PressColors),
    Row::Button(28, 16, BUTTON_OK, HELP_TOPIC),
    Row::Button(42, 16, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(56, 16, BUTTON_HELP, HELP_TOPIC),
};
constexpr GroupBox BOXES[] = {{28, 10, 52, 14, " Number of blank lines "}};

// Without lines there is no ink to choose: Colors... is greyed and left
// out of the Tab order.
bool Available(const Values& v, int row) { return row != COLORS || v.item != NONE; }

// Colors... is drawn again, in its new look, with the other buttons as
// the item takes the focus.
void LinesItemSelected(DialogRun&, Values& v, int row) { v.item = row - NONE; }

void Prepare(DialogRun& run, Values& v) {
    SelectRadioRow(run, NONE, RETURN_LINE_CHOICE_COUNT, v.item);
    for (int item = NONE; item <= FOUR; ++item) {
        Control& c = run.control(item);
        // Columns 36 to 43 are the eight cells of "( ) None", so a click on the blanks after 3 or
        // 4 counts too.
        SetHitRect(c, 36, c.y, 43, c.y);
    }
}

ResultCode Apply(DialogRun& run, Values& v) {
    v.item = SelectedRadioRow(run, NONE, RETURN_LINE_CHOICE_COUNT);
    return ApplyReturnAddressLines(run, v);
}

// The result is ignored: the lines are redrawn after Cancel as well as after OK.
void AfterClose(const Values&, ResultCode) { AlreadyShown(DrawReturnLinesPreview()); }

const DialogSpec<Values> RETURN_ADDRESS_DIALOG = {
    .frame = {26, 8, 69, 19, "LAYOUT - Return Address"},
    .controls = Controls(ITEMS),
    .boxes = BOXES,
    .firstFocusGroup = LINES_GROUP,
    .helpTopic = HELP_TOPIC,
    .closePauseMs = 200,
    .prepare = Prepare,
    .available = Available,
    .apply = Apply,
    .onSelect = LinesItemSelected,
    .afterClose = AfterClose,
};

}  // namespace

ResultCode ReturnAddressDialog() {
    Values values{ReturnLinesItemOf(mailpiece.settings.returnAddressLines)};
    return RunLayoutDialog(RETURN_ADDRESS_DIALOG, values);
}
