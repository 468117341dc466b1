#include "layout/chooser_elements.h"

#include <algorithm>

const char* ElementsCaption(int count) { return count == 1 ? "Element" : "^Elements"; }

void SetUpElementsList(DialogList& list, const ElementEntries& entries, int x1, int x2, int y) {
    SetListFrame(list, x1, y + 1, x2, std::min(y + 2 + entries.count, y + 6));
    list.list.items.clear();
    for (const ElementEntry& entry : entries.all()) list.list.items.emplace_back(entry.label);
    SelectItem(list, 0);
}

int SelectedEntry(const DialogList& elements) { return std::max(0, elements.list.selected); }

void LeaveOutElements(DialogRun& run, int elements, int first, int last) {
    Control& list = run.control(elements);
    list.hotKey = 0;
    ClearHitRect(list);
    run.control(last).next = &run.control(first);
    run.control(first).prev = &run.control(last);
}
