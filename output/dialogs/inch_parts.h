// A length of the paper and position settings as the dialogs edit it: an
// integer part and a three-digit decimal part, kept as one text of Inch1000.
#pragma once

#include <string>

#include "ui/number_field.h"

struct DialogRun;

// The largest length the settings records hold (a 16-bit Inch1000).
constexpr int INCH_PARTS_MAX = 32767;

// Sets up the two parts at (x, y) and (decimalX, y) from a text of Inch1000
// ("01500" is 1.500): the integer part `digits` wide, zeros on the left.
void SetUpInchParts(NumberField& whole, NumberField& decimals, int x, int decimalX, int y, int digits,
                    int value);
// The length as the records keep it: the integer text followed by the
// decimals ("00" for an empty integer part, "000" for empty decimals).
std::string InchText(const NumberField& whole, const NumberField& decimals);
// The parts read as Inch1000.
long InchValue(const NumberField& whole, const NumberField& decimals);
// A part's text without its blanks.
std::string PartText(const NumberField& part);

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
