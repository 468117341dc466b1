/*
 * Offers or dims a run of dialog rows, both ends included, and redraws only rows that have a
 * label.
 */
#include "output/dialogs/optional_parts.h"

#include "ui/control_availability.h"
#include "ui/dialog.h"

void OfferParts(DialogRun& run, int first, int last, bool offered) {
    for (int row = first; row <= last; ++row) {
        Control& c = run.control(row);
        ShowAvailable(c, offered);
        if (c.label[0] != 0) DrawNormalItem(c);
    }
}
