#include "layout/color_chooser.h"

#include "layout/chooser_elements.h"
#include "messages/message_file.h"
#include "ui/alert_box.h"
#include "ui/dialog.h"
#include "ui/dialog_list.h"

namespace {

struct ColorValues {
    ElementEntries* entries = nullptr;
    // Drawing a list records its last visible row.
    mutable DialogList elements;
    mutable DialogList colors;
};

using Row = DialogRows<ColorValues>;
enum { ELEMENTS, COLORS, OK, CANCEL, HELP, ROW_COUNT };

ElementEntry& SelectedElement(ColorValues& v) {
    return v.entries->entries[SelectedEntry(v.elements)];
}

// The Colors list follows the element the Elements list shows ...
void ElementChanged(ListBox&, void* context) {
    auto& v = *static_cast<ColorValues*>(context);
    SelectItem(v.colors, SelectedElement(v).ink);
    DrawDialogList(v.colors, false);
}

// ... and the element takes the ink the Colors list shows.
void InkChanged(ListBox& list, void* context) {
    auto& v = *static_cast<ColorValues*>(context);
    if (list.selected >= 0) SelectedElement(v).ink = static_cast<InkIndex>(list.selected);
}

void Prepare(DialogRun& run, ColorValues& v) {
    BindDialogList(run.control(ELEMENTS), v.elements);
    BindDialogList(run.control(COLORS), v.colors);
    if (v.entries->count == 1) LeaveOutElements(run, ELEMENTS, COLORS, HELP);
}

void Draw(DialogRun&, const ColorValues& v) {
    DrawDialogList(v.colors, false);
    DrawDialogList(v.elements, false);
}

// White prints nothing: an element given white is confirmed first.
ResultCode ConfirmWhite(DialogRun&, ColorValues& v) {
    const int white = FirstWhiteEntry(*v.entries);
    if (white < 0) return RC_OK;
    const char* label = v.entries->entries[white].label;
    FormatMessage(
        "You've specified the color \"white\" for the element \"%s.\" This will make this "
        "element invisible (it won't print on your printout). Are you sure you want to specify "
        "\"white\" for the %s?",
        label, label);
    const int answer = StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_YES);
    return answer == ANSWER_YES ? RC_OK : RC_USER_STOPPED;
}

}  // namespace

ResultCode AssignColors(int x, int y, ElementEntries& entries) {
    const int n = entries.count;
    const int y2 = n > 5 ? y + n + 5 : y + 10;
    const int help = ChooserHelpTopic(181, n);
    const DialogItem<ColorValues> items[ROW_COUNT] = {
        Row::Field(x + 2, y + 1, ElementsCaption(n), EditListControl, 0, help),
        Row::Field(x + 36, y + 1, "Colo^rs", EditListControl, 0, help),
        Row::Button(x + 3, y2 - 3, BUTTON_OK, help),
        Row::Button(x + 19, y2 - 3, BUTTON_CANCEL, help),
        Row::Button(x + 35, y2 - 3, BUTTON_HELP, help),
    };
    ColorValues values;
    values.entries = &entries;
    SetUpElementsList(values.elements, entries, x + 1, x + 32, y);
    values.elements.onChange = {ElementChanged, &values};
    SetListFrame(values.colors, x + 35, y + 1, x + 46, y + 6);
    // The list source has shown why it failed.
    if (FillInks(values.colors.list) != RC_OK) return RC_DATA_NOT_AS_EXPECTED;
    values.colors.onChange = {InkChanged, &values};
    SelectItem(values.colors, entries.entries[0].ink);

    const GroupBox frames[] = {
        {values.elements.list.x1, values.elements.list.y1, values.elements.list.x2,
         values.elements.list.y2, ""},
        {x + 35, y + 1, x + 46, y + 6, ""},
    };
    DialogSpec<ColorValues> spec;
    spec.frame = {x, y, x + 49, y2, n == 1 ? "Assign Color" : "Assign Colors"};
    spec.controls = Controls(items);
    spec.boxes = frames;
    spec.firstFocus = n == 1 ? COLORS : ELEMENTS;
    spec.prepare = Prepare;
    spec.draw = Draw;
    spec.apply = ConfirmWhite;
    return NestedResult(RunDialog(spec, values));
}
