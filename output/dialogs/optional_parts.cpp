/*
 * Withdraws dialog rows and brings them back with the click rectangles kept for them.
 * KeepPartRects must run first: until then the range is 0 to -1 and OfferParts does nothing.
 */
#include "output/dialogs/optional_parts.h"

#include "ui/control_availability.h"
#include "ui/dialog.h"

void KeepPartRects(DialogRun& run, OptionalParts& parts, int first, int last) {
    parts.first = first;
    parts.last = last;
    for (int row = first; row <= last && row - first < 8; ++row) {
        const Control& c = run.control(row);
        int* hit = parts.hits[row - first];
        hit[0] = c.hitLeft, hit[1] = c.hitTop, hit[2] = c.hitRight, hit[3] = c.hitBottom;
    }
}

void OfferParts(DialogRun& run, const OptionalParts& parts, bool offered) {
    // Rows past the eighth have no kept rectangle and are passed over.
    for (int row = parts.first; row <= parts.last && row - parts.first < 8; ++row) {
        Control& c = run.control(row);
        const int* hit = parts.hits[row - parts.first];
        SetControlAvailable(c, offered, hit[0], hit[1], hit[2], hit[3]);
        if (c.label[0] != 0) DrawNormalItem(c);
    }
}
