#include "layout/font_chooser.h"

#include <string>
#include <vector>

#include "layout/chooser_elements.h"
#include "model/font_list.h"
#include "ui/dialog.h"
#include "ui/dialog_list.h"

namespace {

struct FontValues {
    ElementEntries* entries = nullptr;
    // Drawing a list records its last visible row.
    mutable DialogList elements;
    mutable DialogList fonts;
    mutable DialogList styles;
};

using Row = DialogRows<FontValues>;
enum { ELEMENTS, FONTS, STYLES, OK, CANCEL, HELP, ROW_COUNT };

const std::vector<std::string> STYLE_NAMES = {"Normal", "Bold", "Italic", "Bold-Italic"};

ElementEntry& SelectedElement(FontValues& v) { return v.entries->entries[SelectedEntry(v.elements)]; }

// A font the table does not offer has no place in the list: nothing is
// selected until the user picks a font.
void ShowFontOf(DialogList& fonts, const ElementEntry& entry) {
    if (entry.font < ListCount(fonts.list)) {
        SelectItem(fonts, entry.font);
    } else {
        fonts.list.selected = -1;
        fonts.list.top = 0;
    }
}

// The Fonts and Styles lists follow the element the Elements list shows ...
void ElementChanged(ListBox&, void* context) {
    auto& v = *static_cast<FontValues*>(context);
    const ElementEntry& entry = SelectedElement(v);
    ShowFontOf(v.fonts, entry);
    SelectItem(v.styles, entry.style);
    DrawDialogList(v.fonts, false);
    DrawDialogList(v.styles, false);
}

// ... and the element takes what they show.
void ChoiceChanged(ListBox&, void* context) {
    auto& v = *static_cast<FontValues*>(context);
    ElementEntry& entry = SelectedElement(v);
    if (v.fonts.list.selected >= 0) entry.font = static_cast<FontIndex>(v.fonts.list.selected);
    if (v.styles.list.selected >= 0) entry.style = static_cast<FontStyle>(v.styles.list.selected);
}

void Prepare(DialogRun& run, FontValues& v) {
    BindDialogList(run.control(ELEMENTS), v.elements);
    BindDialogList(run.control(FONTS), v.fonts);
    BindDialogList(run.control(STYLES), v.styles);
    // A list without items takes no clicks.
    if (v.fonts.list.items.empty()) ClearHitRect(run.control(FONTS));
    if (v.entries->count == 1) LeaveOutElements(run, ELEMENTS, FONTS, HELP);
}

void Draw(DialogRun&, const FontValues& v) {
    DrawDialogList(v.fonts, false);
    DrawDialogList(v.styles, false);
    DrawDialogList(v.elements, false);
}

std::vector<std::string> FontNames() {
    std::vector<std::string> names;
    for (int i = 0; i < fontList.count; ++i) names.emplace_back(fontList.entries[i].displayName);
    return names;
}

// The Fonts frame under the Elements frame: as high as its fonts when
// there are fewer than four, otherwise six rows; the Styles frame beside it.
ResultCode SetUpLists(FontValues& v, int x, int y) {
    SetUpElementsList(v.elements, *v.entries, x + 1, x + 42, y);
    const int top = v.elements.list.y2 + 1;
    const int rows = fontList.count < 4 ? fontList.count + 2 : 6;
    SetListFrame(v.fonts, x + 2, top, x + 21, top + rows - 1);
    SetListFrame(v.styles, x + 24, top, x + 37, top + 5);
    // The list sources have shown why they failed.
    if (FillTexts(v.fonts.list, FontNames()) != RC_OK) return RC_DATA_NOT_AS_EXPECTED;
    if (FillTexts(v.styles.list, STYLE_NAMES) != RC_OK) return RC_OUT_OF_MEMORY;
    v.elements.onChange = {ElementChanged, &v};
    v.fonts.onChange = v.styles.onChange = {ChoiceChanged, &v};
    ShowFontOf(v.fonts, v.entries->entries[0]);
    SelectItem(v.styles, v.entries->entries[0].style);
    return RC_OK;
}

}  // namespace

ResultCode AssignFonts(int x, int y, int, ElementEntries& entries) {
    const int n = entries.count;
    const int help = ChooserHelpTopic(191, n);
    FontValues values;
    values.entries = &entries;
    const ResultCode rc = SetUpLists(values, x, y);
    if (rc != RC_OK) return rc;
    const ListBox& fonts = values.fonts.list;
    const ListBox& styles = values.styles.list;
    const DialogItem<FontValues> items[ROW_COUNT] = {
        Row::Field(x + 2, y + 1, ElementsCaption(n), EditListControl, 0, help),
        Row::Field(x + 3, fonts.y1, "^Fonts", EditListControl, 0, help),
        Row::Field(x + 25, styles.y1, "^Styles", EditListControl, 0, help),
        Row::Button(x + 2, y + n + 9, BUTTON_OK, help),
        Row::Button(x + 16, y + n + 9, BUTTON_CANCEL, help),
        Row::Button(x + 30, y + n + 9, BUTTON_HELP, help),
    };
    const ListBox& elements = values.elements.list;
    const GroupBox frames[] = {
        {elements.x1, elements.y1, elements.x2, elements.y2, ""},
        {fonts.x1, fonts.y1, fonts.x2, fonts.y2, ""},
        {styles.x1, styles.y1, styles.x2, styles.y2, ""},
    };
    DialogSpec<FontValues> spec;
    spec.frame = {x, y, x + 43, y + n + 12, n == 1 ? "Assign Font" : "Assign Fonts"};
    spec.controls = Controls(items);
    spec.boxes = frames;
    spec.firstFocus = n == 1 ? FONTS : ELEMENTS;
    spec.prepare = Prepare;
    spec.draw = Draw;
    return NestedResult(RunDialog(spec, values));
}
