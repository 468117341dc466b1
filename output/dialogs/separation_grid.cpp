/*
 * Turns the inks in use into grid entries by name, and a chosen name back into ink numbers. Names
 * can be shared between inks, so the way back may give several. The inks are taken afresh through
 * TakeInksInUse at each call, so entries built earlier can differ from a later look-up if the
 * design has changed in between.
 */
#include "output/dialogs/separation_grid.h"

#include <algorithm>

#include "files/settings_records.h"
#include "messages/message_report.h"
#include "output/separation_list.h"
#include "ui/dialog.h"

namespace {

struct InksInUseList {
    std::int16_t inks[SEPARATION_LIST_SIZE] = {};
    int count = 0;
};

InksInUseList TakeInksInUse() {
    InksInUseList list;
    list.count = InksInUse(list.inks);
    return list;
}

}  // namespace

SeparationEntries BuildSeparationEntries(bool withAllColors) {
    SeparationEntries entries;
    const InksInUseList inUse = TakeInksInUse();
    entries.inksInUse = inUse.count;
    for (int i = 0; i < inUse.count; ++i) {
        const std::string name = SeparationName(inUse.inks[i]);
        // Inks that share a name give one entry, at the place of the first of them.
        if (std::find(entries.texts.begin(), entries.texts.end(), name) == entries.texts.end())
            entries.texts.push_back(name);
    }
    // Inks count here, not names: two inks with the same name give that name and COMPOSITE.
    if (inUse.count >= 2) {
        if (withAllColors) entries.texts.push_back(ENTRY_ALL_COLORS);
        entries.texts.push_back(ENTRY_COMPOSITE);
    }
    return entries;
}

void AddInksNamed(const std::string& name, std::int16_t* list, int& count) {
    const InksInUseList inUse = TakeInksInUse();
    for (int i = 0; i < inUse.count; ++i) {
        const std::int16_t ink = inUse.inks[i];
        if (name != SeparationName(ink) || std::find(list, list + count, ink) != list + count) continue;
        if (count >= SEPARATION_LIST_SIZE - 1) return;
        list[count++] = ink;
    }
    list[count] = LIST_END;
}

ResultCode RefuseNothingChecked(DialogRun& run, int gridRow, MessageId message) {
    if (run.control(gridRow).available) FocusControl(run.control(gridRow));
    return RefuseWithMessage(message, RC_INVALID);
}

std::int16_t InkNamed(const std::string& name) {
    std::int16_t list[SEPARATION_LIST_SIZE];
    int count = 0;
    // The count of 0 keeps the search in AddInksNamed from reading the unset list.
    AddInksNamed(name, list, count);
    return count > 0 ? list[0] : SEPARATION_COMPOSITE;
}
