/*
 * Lets the user give an ink to each of a few elements through two linked lists. AssignColors fills
 * the lists and runs the dialog; Prepare selects the first element and its ink, and after that
 * ElementChanged and InkChanged keep the two lists in step. Inks go straight into the caller's
 * entries while the dialog is open, so the entries may have changed even after Cancel and the
 * caller must go by the result.
 */
#include "layout/color_chooser.h"

#include "layout/chooser_elements.h"
#include "layout/list_selection.h"
#include "messages/message_file.h"
#include "ui/alert_box.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

namespace {

struct ColorValues {
    ElementEntries* entries = nullptr;
    DialogList elements;
    DialogList colors;
};

using Row = DialogRows<ColorValues>;
// The order must match the items array in AssignColors, because these values index run.control().
enum { ELEMENTS, COLORS, OK, CANCEL, HELP, ROW_COUNT };
static_assert(ELEMENTS == 0, "ElementsAvailable takes the first row for the Elements list");

ElementEntry& SelectedElement(ColorValues& v) {
    return v.entries->entries[SelectedEntry(v.elements)];
}

// The Colors list follows the element the Elements list shows ...
void ElementChanged(DialogRun& run, ColorValues& v, int) {
    SelectListItem(v.colors.box, SelectedElement(v).ink);
    DrawListControl(run.control(COLORS));
}

// ... and the element takes the ink the Colors list shows.
void InkChanged(DialogRun&, ColorValues& v, int) {
    // The list row is itself the ink index, so picking row 3 stores ink 3. With nothing selected
    // the element keeps its ink.
    if (v.colors.box.selected >= 0) SelectedElement(v).ink = static_cast<InkIndex>(v.colors.box.selected);
}

void Prepare(DialogRun& run, ColorValues& v) {
    BindList(run.control(ELEMENTS), v.elements);
    BindList(run.control(COLORS), v.colors);
    for (int row : {ELEMENTS, COLORS}) run.control(row).onFocus = ChooserListGetsFocus;
    SelectListItem(v.elements.box, 0);
    SelectListItem(v.colors.box, v.entries->entries[0].ink);
}

// White prints nothing: an element given white is confirmed first.
ResultCode ConfirmWhite(DialogRun&, ColorValues& v) {
    // One question covers the whole set: with the inks white, black, white it names entry 0 and
    // does not ask about entry 2.
    const int white = FirstWhiteEntry(*v.entries);
    if (white < 0) return RC_OK;
    const char* label = v.entries->entries[white].label;
    FormatMessage(
        "You've specified the color \"white\" for the element \"%s.\" This will make this "
        "element invisible (it won't print on your printout). Are you sure you want to specify "
        "\"white\" for the %s?",
        label, label);
    const ResultCode answer = StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_YES);
    return answer == ANSWER_YES ? RC_OK : RC_USER_STOPPED;
}

}  // namespace

ResultCode AssignColors(int x, int y, ElementEntries& entries) {
    const int n = entries.count;
    // With y = 5 and up to five elements, y2 is 15 and the buttons start at row 12, just below the
    // Colors list, which ends at row 11.
    const int y2 = n > 5 ? y + n + 5 : y + 10;
    const int help = ChooserHelpTopic(181, n);
    ColorValues values;
    values.entries = &entries;
    // The list sources have shown why they failed.
    if (FillTexts(values.elements.box, ElementLabels(entries)) != RC_OK ||
        FillTexts(values.colors.box, InkNameTexts(mailpiece.settings)) != RC_OK)
        return RC_DATA_NOT_AS_EXPECTED;
    const DialogItem<ColorValues> items[ROW_COUNT] = {
        WithChange(Row::List(x + 1, y + 1, x + 32, ElementsBottom(entries, y), ElementsCaption(n), help),
                   ElementChanged),
        WithChange(Row::List(x + 35, y + 1, x + 46, y + 6, "Colo^rs", help), InkChanged),
        Row::Button(x + 3, y2 - 3, BUTTON_OK, help),
        Row::Button(x + 19, y2 - 3, BUTTON_CANCEL, help),
        Row::Button(x + 35, y2 - 3, BUTTON_HELP, help),
    };
    DialogSpec<ColorValues> spec;
    spec.frame = {x, y, x + 49, y2, n == 1 ? "Assign Color" : "Assign Colors"};
    spec.controls = Controls(items);
    // A single element leaves nothing to pick in the Elements list, so the focus starts on the
    // colours.
    spec.firstFocus = n == 1 ? COLORS : ELEMENTS;
    spec.prepare = Prepare;
    spec.available = ElementsAvailable<ColorValues>;
    spec.apply = ConfirmWhite;
    return NestedResult(RunDialog(spec, values));
}
