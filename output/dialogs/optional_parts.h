// Number parts of a print dialog that count only at times.
#pragma once

struct DialogRun;

// Number parts that count only at times (the offsets of a centred block, a
// size that only Custom has): rows first to last of a dialog and the click
// rectangles they had when the dialog opened.
struct OptionalParts {
    int first = 0, last = -1;
    int hits[8][4] = {};
};
// Keeps the rows' click rectangles (from the dialog's prepare step).
void KeepPartRects(DialogRun& run, OptionalParts& parts, int first, int last);
// Offers the rows, or shows them dimmed, without hot letters and out of
// reach; their labels are drawn again (the parts' own text is not).
void OfferParts(DialogRun& run, const OptionalParts& parts, bool offered);
