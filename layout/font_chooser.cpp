#include "layout/font_chooser.h"

#include <string>
#include <vector>

#include "layout/chooser_elements.h"
#include "layout/list_selection.h"
#include "model/font_list.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

namespace {

struct FontValues {
    ElementEntries* entries = nullptr;
    DialogList elements;
    DialogList fonts;
    DialogList styles;
};

using Row = DialogRows<FontValues>;
enum { ELEMENTS, FONTS, STYLES, OK, CANCEL, HELP, ROW_COUNT };
static_assert(ELEMENTS == 0, "ElementsAvailable takes the first row for the Elements list");

const std::vector<std::string> STYLE_NAMES = {"Normal", "Bold", "Italic", "Bold-Italic"};

ElementEntry& SelectedElement(FontValues& v) { return v.entries->entries[SelectedEntry(v.elements)]; }

// A font the table does not offer has no place in the list: nothing is
// selected until the user picks a font.
void ShowFontOf(ListBox& fonts, const ElementEntry& entry) {
    if (entry.font < ListCount(fonts)) {
        SelectListItem(fonts, entry.font);
    } else {
        fonts.selected = -1;
        fonts.top = 0;
    }
}

// The Fonts and Styles lists follow the element the Elements list shows ...
void ElementChanged(DialogRun& run, FontValues& v, int) {
    const ElementEntry& entry = SelectedElement(v);
    ShowFontOf(v.fonts.box, entry);
    SelectListItem(v.styles.box, entry.style);
    DrawListControl(run.control(FONTS));
    DrawListControl(run.control(STYLES));
}

// ... and the element takes what they show.
void ChoiceChanged(DialogRun&, FontValues& v, int) {
    ElementEntry& entry = SelectedElement(v);
    if (v.fonts.box.selected >= 0) entry.font = static_cast<FontIndex>(v.fonts.box.selected);
    if (v.styles.box.selected >= 0) entry.style = static_cast<FontStyle>(v.styles.box.selected);
}

void Prepare(DialogRun& run, FontValues& v) {
    BindList(run.control(ELEMENTS), v.elements);
    BindList(run.control(FONTS), v.fonts);
    BindList(run.control(STYLES), v.styles);
    for (int row : {ELEMENTS, FONTS, STYLES}) run.control(row).onFocus = ChooserListGetsFocus;
    SelectListItem(v.elements.box, 0);
    ShowFontOf(v.fonts.box, v.entries->entries[0]);
    SelectListItem(v.styles.box, v.entries->entries[0].style);
}

std::vector<std::string> FontNames() {
    std::vector<std::string> names;
    for (int i = 0; i < fontList.count; ++i) names.emplace_back(fontList.entries[i].displayName);
    return names;
}

// The list sources have shown why they failed: RC_DATA_NOT_AS_EXPECTED for
// the Elements and Fonts lists, RC_OUT_OF_MEMORY for the Styles.
ResultCode FillLists(FontValues& v) {
    if (FillTexts(v.elements.box, ElementLabels(*v.entries)) != RC_OK ||
        FillTexts(v.fonts.box, FontNames()) != RC_OK)
        return RC_DATA_NOT_AS_EXPECTED;
    if (FillTexts(v.styles.box, STYLE_NAMES) != RC_OK) return RC_OUT_OF_MEMORY;
    return RC_OK;
}

}  // namespace

ResultCode AssignFonts(int x, int y, int, ElementEntries& entries) {
    const int n = entries.count;
    const int help = ChooserHelpTopic(191, n);
    FontValues values;
    values.entries = &entries;
    const ResultCode rc = FillLists(values);
    if (rc != RC_OK) return rc;
    // The Fonts frame under the Elements frame: as high as its fonts when
    // there are fewer than four, otherwise six rows; the Styles frame beside it.
    const int elementsBottom = ElementsBottom(entries, y);
    const int top = elementsBottom + 1;
    const int rows = fontList.count < 4 ? fontList.count + 2 : 6;
    const DialogItem<FontValues> items[ROW_COUNT] = {
        WithChange(Row::List(x + 1, y + 1, x + 42, elementsBottom, ElementsCaption(n), help),
                   ElementChanged),
        WithChange(Row::List(x + 2, top, x + 21, top + rows - 1, "^Fonts", help), ChoiceChanged),
        WithChange(Row::List(x + 24, top, x + 37, top + 5, "^Styles", help), ChoiceChanged),
        Row::Button(x + 2, y + n + 9, BUTTON_OK, help),
        Row::Button(x + 16, y + n + 9, BUTTON_CANCEL, help),
        Row::Button(x + 30, y + n + 9, BUTTON_HELP, help),
    };
    DialogSpec<FontValues> spec;
    spec.frame = {x, y, x + 43, y + n + 12, n == 1 ? "Assign Font" : "Assign Fonts"};
    spec.controls = Controls(items);
    spec.firstFocus = n == 1 ? FONTS : ELEMENTS;
    spec.prepare = Prepare;
    spec.available = ElementsAvailable<FontValues>;
    return NestedResult(RunDialog(spec, values));
}
