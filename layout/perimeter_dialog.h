// The Perimeter Options dialog: trim marks, corner marks, registration
// marks, the identification text and the 1/4-inch bleed area, each Yes or
// No.
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"
#include "ui/dialog.h"

enum PerimeterRow : int {
    PERIMETER_TRIM = 0,
    PERIMETER_CORNER,
    PERIMETER_REGISTRATION,
    PERIMETER_ID_TEXT,
    PERIMETER_BLEED,
};
constexpr int PERIMETER_ROW_COUNT = 5;

// A 1/4-inch bleed, in thousandths.
constexpr Inch1000 BLEED_QUARTER_INCH = 250;

// The answer of each row, true for Yes.
struct PerimeterChoices {
    bool yes[PERIMETER_ROW_COUNT] = {};
};

// The answers as the design holds them (a bleed of any width is Yes).
PerimeterChoices ReadPerimeterChoices();

// The OK step: each mark 1 or 0, the bleed 250 or 0, and the design laid
// out; a refusal leaves the design exactly as it was.
ResultCode ApplyPerimeterOptions(DialogRun& run, PerimeterChoices& choices);

// The dialog, from the layout menu: RC_OK when it closes, or its set-up
// failure (RC_OUT_OF_MEMORY, shown).
ResultCode PerimeterDialog();
