// The elements a layout dialog's Colors... and Fonts... buttons hand to the
// colour and font choosers: the choosers' working copies of them, and where
// the choices go in the design once a chooser is left with OK.
#pragma once

#include <span>

#include "model/mailpiece.h"
#include "platform/result_code.h"

constexpr int CHOOSER_ELEMENT_MAX = 3;

// A chooser's working copy of one element.
struct ElementEntry {
    char label[LABEL_SIZE] = {};
    InkIndex ink = 0;
    FontIndex font = 0;
    FontStyle style = STYLE_NORMAL;
};

// The ink of an element in the design.
struct InkTarget {
    ElementId id;
    InkIndex* ink;
};

// The text lines that carry an element's font and style: one element may
// stand for several lines ("Other lines of address" is lines 2 to 6).
struct FontTarget {
    ElementId id;
    TextLine* lines;
    int lineCount;
};

// The entries of the calling dialog, at most CHOOSER_ELEMENT_MAX.
struct ElementEntries {
    ElementEntry entries[CHOOSER_ELEMENT_MAX];
    int count = 0;

    std::span<ElementEntry> all() { return {entries, static_cast<std::size_t>(count)}; }
    std::span<const ElementEntry> all() const {
        return {entries, static_cast<std::size_t>(count)};
    }
};

// The entries of the targets, filled from the design (label, ink; font and
// style of the first line of each font target).
ElementEntries InkEntries(std::span<const InkTarget> targets);
ElementEntries FontEntries(std::span<const FontTarget> targets);

// Entry i's ink into the i-th target; then the separation choices go back
// to every colour and the composite, since the inks in use may have
// changed; the design counts as changed.
void ApplyInks(std::span<const InkTarget> targets, const ElementEntries& entries);
// Entry i's font and style into every line of the i-th target; the design
// counts as changed.
void ApplyFonts(std::span<const FontTarget> targets, const ElementEntries& entries);

// The first entry, in list order, whose ink prints white; -1 when none.
int FirstWhiteEntry(const ElementEntries& entries);
