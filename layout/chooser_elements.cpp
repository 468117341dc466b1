/*
 * Supplies the caption, height, labels and selection rule of a chooser's element list, taking a
 * negative selected index to mean no selection.
 */
#include "layout/chooser_elements.h"

#include <algorithm>

#include "layout/list_selection.h"

const char* ElementsCaption(int count) { return count == 1 ? "Element" : "^Elements"; }

// With y = 7, two entries give row 11, while five would give 14 and are held at 13.
int ElementsBottom(const ElementEntries& entries, int y) { return std::min(y + 2 + entries.count, y + 6); }

std::vector<std::string> ElementLabels(const ElementEntries& entries) {
    std::vector<std::string> labels;
    for (const ElementEntry& entry : entries.all()) labels.emplace_back(entry.label);
    return labels;
}

int SelectedEntry(const DialogList& elements) { return std::max(0, elements.box.selected); }

ResultCode ChooserListGetsFocus(Control& control) {
    DialogList& list = ListOf(control);
    // An empty list is left without a selection.
    if (list.box.selected < 0 && ListCount(list.box) > 0) {
        SelectListItem(list.box, 0);
        if (list.onChange.call != nullptr) list.onChange.call(list.box, list.onChange.context);
    }
    return ListGetsFocus(control);
}
