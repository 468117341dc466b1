// The FIM dialog: where the Facing Identification Mark stands (at the top
// of the mailpiece, above it or below it), its ink, and its zoomed view.
#pragma once

#include "platform/result_code.h"
#include "ui/dialog.h"

constexpr int FIM_AT_TOP = 1;
constexpr int FIM_ABOVE_TOP = 2;
constexpr int FIM_BELOW_TOP = 3;

struct FimValues {
    int position = FIM_AT_TOP;
};

// The OK step: the FIM position stored (1 to 3) and the design laid out;
// a refusal leaves the design exactly as it was.
ResultCode ApplyFimPosition(DialogRun& run, FimValues& values);

// The dialog, from the layout menu: RC_OK when it closes, or its set-up
// failure (RC_OUT_OF_MEMORY, shown).
ResultCode FimDialog();
