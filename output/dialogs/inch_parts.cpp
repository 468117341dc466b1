/*
 * Splits a measure in thousandths of an inch over two number fields, joins the fields back into
 * one value, and switches a run of dialog rows on or off. KeepPartRects must run before
 * OfferParts, which depends on the row range and hit rectangles it saves.
 */
#include "output/dialogs/inch_parts.h"

#include <cstdio>
#include <cstdlib>

#include "ui/control_availability.h"
#include "ui/dialog.h"

void SetUpInchParts(NumberField& whole, NumberField& decimals, int x, int decimalX, int y, int digits,
                    int value) {
    char wholeText[16], decimalText[8];
    if (value < 0) value = 0;
    // With two digits, 8500 becomes "08" and "500". The digit count only pads; a larger whole part
    // is written in full.
    std::snprintf(wholeText, sizeof wholeText, "%0*d", digits, value / 1000);
    std::snprintf(decimalText, sizeof decimalText, "%03d", value % 1000);
    SetUpIntegerPart(whole, x, y, wholeText, 0);
    whole.width = digits;
    SetUpDecimalPart(decimals, decimalX, y, decimalText);
}

std::string PartText(const NumberField& part) {
    std::string text = part.text;
    const std::size_t first = text.find_first_not_of(' ');
    // An all-blank part must leave here, since substr would throw on npos; InchText then puts
    // zeros in its place.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string InchText(const NumberField& whole, const NumberField& decimals) {
    const std::string integer = PartText(whole), fraction = PartText(decimals);
    return (integer.empty() ? "00" : integer) + (fraction.empty() ? "000" : fraction);
}

long InchValue(const NumberField& whole, const NumberField& decimals) {
    // Joining "08" and "500" gives "08500", read as 8500; base 10 keeps the leading zero from
    // meaning octal.
    return std::strtol(InchText(whole, decimals).c_str(), nullptr, 10);
}

void KeepPartRects(DialogRun& run, OptionalParts& parts, int first, int last) {
    parts.first = first;
    parts.last = last;
    // Only eight rectangles are handled, so rows past the eighth are neither saved here nor
    // switched by OfferParts.
    for (int row = first; row <= last && row - first < 8; ++row) {
        const Control& c = run.control(row);
        int* hit = parts.hits[row - first];
        hit[0] = c.hitLeft, hit[1] = c.hitTop, hit[2] = c.hitRight, hit[3] = c.hitBottom;
    }
}

void OfferParts(DialogRun& run, const OptionalParts& parts, bool offered) {
    for (int row = parts.first; row <= parts.last && row - parts.first < 8; ++row) {
        Control& c = run.control(row);
        const int* hit = parts.hits[row - parts.first];
        SetControlAvailable(c, offered, hit[0], hit[1], hit[2], hit[3]);
        if (c.label[0] != 0) DrawNormalItem(c);
    }
}
