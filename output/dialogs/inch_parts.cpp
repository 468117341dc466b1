#include "output/dialogs/inch_parts.h"

#include <cstdio>
#include <cstdlib>

void SetUpInchParts(NumberField& whole, NumberField& decimals, int x, int decimalX, int y, int digits,
                    int value) {
    char wholeText[16], decimalText[8];
    if (value < 0) value = 0;
    std::snprintf(wholeText, sizeof wholeText, "%0*d", digits, value / 1000);
    std::snprintf(decimalText, sizeof decimalText, "%03d", value % 1000);
    SetUpIntegerPart(whole, x, y, wholeText, 0);
    whole.width = digits;
    SetUpDecimalPart(decimals, decimalX, y, decimalText);
}

std::string PartText(const NumberField& part) {
    std::string text = part.text;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string InchText(const NumberField& whole, const NumberField& decimals) {
    const std::string integer = PartText(whole), fraction = PartText(decimals);
    return (integer.empty() ? "00" : integer) + (fraction.empty() ? "000" : fraction);
}

long InchValue(const NumberField& whole, const NumberField& decimals) {
    return std::strtol(InchText(whole, decimals).c_str(), nullptr, 10);
}
