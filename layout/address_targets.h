// The two elements of the mailing address as the colour and font choosers
// reach them: line 1, and the other lines, which stand for lines 2 to 6.
#pragma once

#include "layout/element_entries.h"

inline constexpr InkTarget ADDRESS_INK_TARGETS[] = {
    {ELEMENT_ADDRESS_LINE1, &mailpiece.address.line1Ink},
    {ELEMENT_ADDRESS_OTHER_LINES, &mailpiece.address.otherLinesInk},
};

inline constexpr FontTarget ADDRESS_FONT_TARGETS[] = {
    {ELEMENT_ADDRESS_LINE1, &mailpiece.address.lines[0], 1},
    {ELEMENT_ADDRESS_OTHER_LINES, &mailpiece.address.lines[1], ADDRESS_LINE_COUNT - 1},
};
