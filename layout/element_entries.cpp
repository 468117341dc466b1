/*
 * Carries inks, fonts and styles between the design and the choosers' working entries. InkEntries
 * and FontEntries copy them out, and ApplyInks and ApplyFonts write them back through the pointers
 * in the targets. Entries and targets are paired by position alone, so both calls need the same
 * targets in the same order.
 */
#include "layout/element_entries.h"

#include <cstdio>

#include "files/settings_records.h"
#include "layout/layout_dialog.h"
#include "model/elements.h"

namespace {

ElementEntry EntryOf(ElementId id) {
    ElementEntry entry;
    std::snprintf(entry.label, sizeof entry.label, "%s", ElementLabelText(id));
    return entry;
}

template <typename Target, typename Fill>
ElementEntries EntriesOf(std::span<const Target> targets, Fill fill) {
    ElementEntries entries;
    for (const Target& target : targets) {
        // Targets beyond the third get no entry, so the Apply functions leave them untouched.
        if (entries.count == CHOOSER_ELEMENT_MAX) break;
        ElementEntry& entry = entries.entries[entries.count++];
        // Replaces the whole entry, so it must come before fill, which sets the ink or the font
        // and style.
        entry = EntryOf(target.id);
        fill(entry, target);
    }
    return entries;
}

}  // namespace

ElementEntries InkEntries(std::span<const InkTarget> targets) {
    return EntriesOf(targets, [](ElementEntry& entry, const InkTarget& target) {
        entry.ink = *target.ink;
    });
}

ElementEntries FontEntries(std::span<const FontTarget> targets) {
    return EntriesOf(targets, [](ElementEntry& entry, const FontTarget& target) {
        // The first line is read without looking at lineCount, so a font target needs at least one
        // line.
        entry.font = target.lines[0].font;
        entry.style = target.lines[0].style;
    });
}

void ApplyInks(std::span<const InkTarget> targets, const ElementEntries& entries) {
    for (int i = 0; i < entries.count && i < static_cast<int>(targets.size()); ++i) {
        *targets[i].ink = entries.entries[i].ink;
    }
    ResetSeparationChoices();
    NoteUnsavedChanges();
}

void ApplyFonts(std::span<const FontTarget> targets, const ElementEntries& entries) {
    for (int i = 0; i < entries.count && i < static_cast<int>(targets.size()); ++i) {
        for (int line = 0; line < targets[i].lineCount; ++line) {
            targets[i].lines[line].font = entries.entries[i].font;
            targets[i].lines[line].style = entries.entries[i].style;
        }
    }
    NoteUnsavedChanges();
}

int FirstWhiteEntry(const ElementEntries& entries) {
    for (int i = 0; i < entries.count; ++i) {
        if (entries.entries[i].ink == INK_WHITE) return i;
    }
    return -1;
}
