// The printed POSTNET code's bar heights and the light backdrop that both
// printer types put behind a code that is not white.
#pragma once

#include "model/imb_code.h"
#include "model/mailpiece.h"

constexpr Inch1000 POSTNET_FULL_BAR = 120;
constexpr Inch1000 POSTNET_HALF_BAR = 45;
constexpr Inch1000 POSTNET_BACKDROP_HEIGHT = 125;

// The backdrop is as wide as the longest code of its number of digits
// (5, 9, or 11 with the delivery point) and a little more.
constexpr Inch1000 PostnetBackdropWidth(int digits) {
    if (digits == 5) return 1450;
    if (digits == 9) return 2380;
    return 2850;
}

// The backdrop of an Intelligent Mail barcode: its bars and a little more.
constexpr Inch1000 IMB_BACKDROP_WIDTH = IMB_WIDTH + 25;
constexpr Inch1000 IMB_BACKDROP_HEIGHT = IMB_FULL_BAR + 5;
