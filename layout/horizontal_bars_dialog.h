// The Horizontal Bars dialog: how thick the bars of a Business Reply
// mailpiece are (thin, medium or thick), and their ink.
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"
#include "ui/dialog.h"

enum BarThicknessItem : int { BAR_THIN = 0, BAR_MEDIUM, BAR_THICK };
constexpr int BAR_THICKNESS_COUNT = 3;
// 1/16, 1/8 and 3/16 inch, rounded to thousandths.
constexpr Inch1000 BAR_THICKNESSES[BAR_THICKNESS_COUNT] = {63, 125, 188};

struct HorizontalBarsValues {
    BarThicknessItem item = BAR_THIN;
};

// The item of a stored thickness; a thickness that is none of the three
// (a hand-edited file) shows as thin, so that one item is always chosen.
BarThicknessItem BarThicknessItemOf(Inch1000 thickness);

// Whether the thickness can be chosen: long lines leave room only for thin
// bars.
bool BarThicknessChoosable();

// The OK step: the thickness of the item stored and the design laid out;
// a refusal leaves the design exactly as it was.
ResultCode ApplyBarThickness(DialogRun& run, HorizontalBarsValues& values);

// The dialog, from the layout menu: RC_OK when it closes, or its set-up
// failure (RC_OUT_OF_MEMORY, shown).
ResultCode HorizontalBarsDialog();
