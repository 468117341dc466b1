#include "model/char_widths.h"

#include <cmath>

#include "model/font_numbers.h"

int layoutPrinterType = PRINTER_PS1;

int PrinterTypeCode(const char* printerType) {
    return IsPclType(printerType) ? PRINTER_PCL5 : PRINTER_PS1;
}

void SetLayoutPrinterType(const char* printerType) {
    layoutPrinterType = PrinterTypeCode(printerType);
}

namespace {

constexpr int LAST_MEASURED_FONT = 6;
constexpr int PS_FIRST_SIZE = 6;
constexpr int PS_LAST_SIZE = 15;

// Rows by font, Normal then Bold; columns 6 to 15 points.
constexpr Inch1000 PS_WIDTHS[7][2][10] = {
    {{54, 64, 72, 82, 90, 97, 108, 117, 127, 136}, {55, 64, 72, 82, 90, 97, 108, 117, 127, 136}},
    {{60, 71, 80, 90, 99, 109, 118, 128, 138, 148}, {62, 71, 82, 93, 102, 112, 123, 133, 142, 153}},
    {{57, 65, 75, 85, 93, 104, 111, 122, 130, 141}, {58, 68, 76, 85, 95, 106, 113, 124, 133, 143}},
    {{47, 55, 62, 70, 77, 84, 92, 98, 108, 115}, {48, 56, 63, 71, 79, 87, 94, 103, 109, 118}},
    {{61, 71, 81, 92, 100, 111, 122, 133, 141, 151}, {64, 75, 87, 95, 108, 118, 128, 140, 150, 161}},
    {{59, 67, 77, 87, 95, 105, 114, 124, 133, 142}, {60, 70, 80, 90, 99, 110, 119, 129, 138, 148}},
    {{55, 64, 73, 82, 92, 100, 111, 119, 128, 138}, {59, 69, 78, 88, 96, 106, 117, 127, 136, 147}},
};

// Fixed-pitch fonts 0, 2 and 4 have one factor; the others one per style.
constexpr double PCL_FIXED_FACTOR = 8.45102263720366;
constexpr double PCL_PROPORTIONAL_FACTORS[4] = {7.386455832129557, 7.8204715295828455,
                                                7.3700778812822625, 7.554329828314319};

Inch1000 PclWidth(FontIndex font, FontStyle style, int points) {
    bool fixedPitch = font == 0 || font == 2 || font == 4;
    double factor = fixedPitch ? PCL_FIXED_FACTOR : PCL_PROPORTIONAL_FACTORS[style & 3];
    return static_cast<Inch1000>(std::floor(points * factor + 0.5));
}

Inch1000 PsWidth(FontIndex font, FontStyle style, int points) {
    // Sizes outside the table are measured at its nearest column.
    if (points < PS_FIRST_SIZE) points = PS_FIRST_SIZE;
    if (points > PS_LAST_SIZE) points = PS_LAST_SIZE;
    int boldRow = (style == STYLE_BOLD || style == STYLE_BOLD_ITALIC) ? 1 : 0;
    return PS_WIDTHS[font][boldRow][points - PS_FIRST_SIZE];
}

}  // namespace

Inch1000 CharWidth(int printerType, FontIndex font, FontStyle style, int points) {
    // Fonts beyond the tables are measured as the last font, so that no text
    // is taken to be narrower than it prints.
    if (font > LAST_MEASURED_FONT) font = LAST_MEASURED_FONT;
    if (printerType == PRINTER_PCL5) return PclWidth(font, style, points);
    return PsWidth(font, style, points);
}
