// A length as the dialogs edit it: an integer part and a three-digit
// decimal part, kept as one text of thousandths of an inch.
#pragma once

#include <string>

#include "ui/number_field.h"

// The largest length the settings records hold (a 16-bit Inch1000).
constexpr int INCH_PARTS_MAX = 32767;

// Sets up the two parts at (x, y) and (decimalX, y) from a length in
// thousandths ("01500" is 1.500): the integer part `digits` wide, zeros on
// the left.
void SetUpInchParts(NumberField& whole, NumberField& decimals, int x, int decimalX, int y, int digits,
                    int value);
// The length as the records keep it: the integer text followed by the
// decimals ("00" for an empty integer part, "000" for empty decimals),
// each without its blanks.
std::string InchText(const char* whole, const char* decimals);
std::string InchText(const NumberField& whole, const NumberField& decimals);
// The parts read as thousandths.
long InchValue(const char* whole, const char* decimals);
long InchValue(const NumberField& whole, const NumberField& decimals);
// A part's text without its blanks.
std::string PartText(const char* part);
std::string PartText(const NumberField& part);
