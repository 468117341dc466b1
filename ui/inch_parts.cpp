/*
 * Converts a length between a number of thousandths and the texts of its two edit fields.
 * InchValue parses what InchText joins, so both treat empty parts alike.
 */
#include "ui/inch_parts.h"

#include <cstdio>
#include <cstdlib>

#include "platform/blank_trim.h"

void SetUpInchParts(NumberField& whole, NumberField& decimals, int x, int decimalX, int y, int digits,
                    int value) {
    char wholeText[16], decimalText[8];
    // A negative value would put a minus sign into both parts.
    if (value < 0) value = 0;
    // With two digits, 1500 gives "01" here and "500" below.
    std::snprintf(wholeText, sizeof wholeText, "%0*d", digits, value / 1000);
    std::snprintf(decimalText, sizeof decimalText, "%03d", value % 1000);
    SetUpIntegerPart(whole, x, y, wholeText, 0);
    whole.width = digits;
    SetUpDecimalPart(decimals, decimalX, y, decimalText);
}

std::string PartText(const char* part) { return Trimmed(part); }

std::string PartText(const NumberField& part) { return PartText(part.text); }

std::string InchText(const char* whole, const char* decimals) {
    const std::string integer = PartText(whole), fraction = PartText(decimals);
    return (integer.empty() ? "00" : integer) + (fraction.empty() ? "000" : fraction);
}

std::string InchText(const NumberField& whole, const NumberField& decimals) {
    return InchText(whole.text, decimals.text);
}

long InchValue(const char* whole, const char* decimals) {
    // Base 10 is stated because "01500" has a leading zero, which base 0 would read as octal.
    return std::strtol(InchText(whole, decimals).c_str(), nullptr, 10);
}

long InchValue(const NumberField& whole, const NumberField& decimals) {
    return InchValue(whole.text, decimals.text);
}
