// The small conversions and text guards of the PCL 5 / HP-GL/2 print
// stream: decipoints for PCL positions, millimetres for HP-GL/2 pen widths,
// label texts that cannot break out of their label, and the point size
// written into an SD font definition.
#pragma once

#include <cstddef>

#include "platform/result_code.h"

// A length in thousandths of an inch as decipoints (1/720 inch), single
// precision, for "%.1f".
float ToDecipoints(int inch1000);

// A length in thousandths of an inch as millimetres, single precision, for
// the "%.6f" of a pen width (the pen-width unit is millimetres after WU0).
float ToMillimetres(int inch1000);

// The HP-GL/2 label terminator set by "DT~,1".
constexpr char LABEL_TERMINATOR = '~';

// Copies text for an LB label into label (size bytes, always terminated).
// Texts come from the user (address lines, permit data, ink names, file
// names): a terminator inside one would end the label early and let the
// rest run as HP-GL/2 instructions, so it becomes "-"; control characters
// (an escape would reach the PCL parser) are dropped.
void CopyLabelText(const char* text, char* label, std::size_t size);

// Writes a point size into an SD parameter list from the font table: the
// four characters that start at its "#" become the size as "%.1f" with a
// leading "0" below 10 points (8 gives "08.0", 19 gives "19.0"). false when
// the list has no "#" followed by three more characters or the result does
// not fit the buffer.
bool PutPointSize(char* fontText, std::size_t size, double points);

// The width factor of the permit line's lead text by the typeface that ends
// the SD list: 17.8888 for 4101, 18.2772 for 4148, 0 for any other.
double LeadTextFactor(const char* fontText);
