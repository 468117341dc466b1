// The Return Address dialog: how many blank lines are printed for the
// sender's address (none, 3 or 4), and their ink.
#pragma once

#include "platform/result_code.h"

constexpr int RETURN_LINE_CHOICES[] = {0, 3, 4};
constexpr int RETURN_LINE_CHOICE_COUNT = 3;

// The item (0 None, 1 three, 2 four) of a stored line count; any other
// count shows as None.
int ReturnLinesItemOf(int lines);

// The OK step: the line count of the item stored and the design laid out;
// a refusal leaves the design exactly as it was.
ResultCode ApplyReturnAddressLines(int item);
