// Number parts of a print dialog that count only at times.
#pragma once

struct DialogRun;

// Offers rows first to last of a dialog (number parts that count only at
// times: the offsets of a centred block, a size that only Custom has), or
// shows them dimmed and out of reach; their labels are drawn again (the
// parts' own text is not).
void OfferParts(DialogRun& run, int first, int last, bool offered);
