// The edits that reach across the six lines of the mailing address while
// they are typed: splitting a line at the cursor, joining the next line
// to this one, and the cursor column kept from line to line. Nothing typed
// is ever lost: an edit that would drop text does less, or nothing.
#pragma once

#include "model/zip_code.h"

// The longest address line the editor takes.
constexpr int ADDRESS_LINE_MAX = 40;

// "|" marks the street number in the design file: an address line that
// held one would read back changed.
constexpr const char* ADDRESS_REFUSED_CHARS = "|";

// Enter at `cursor` of line `index` (0 to 4): the text from the cursor on
// goes in front of the next line. When the two do not fit in one line the
// carried text becomes a line of its own, the lines below moving down,
// provided the last line is empty. False when nothing was changed.
bool SplitAddressLine(AddressLines& lines, int index, int cursor);

// Del at the end of line `index` (0 to 4): the next line joins this one
// and the lines below move up. When the joined text does not fit, the line
// takes what fits and the rest stays on the next line. False when nothing
// was changed.
bool JoinAddressLines(AddressLines& lines, int index);

// The cursor column on a line reached with Up or Down from `column`: the
// same column, or, on a shorter line, one blank is appended and the cursor
// goes just after it.
int ColumnOnLine(char* line, int column);
