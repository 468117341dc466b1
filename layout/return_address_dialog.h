// The Return Address dialog: how many blank lines are printed for the
// sender's address (none, 3 or 4), and their ink.
#pragma once

#include "platform/result_code.h"
#include "ui/dialog.h"

constexpr int RETURN_LINE_CHOICES[] = {0, 3, 4};
constexpr int RETURN_LINE_CHOICE_COUNT = 3;

struct ReturnAddressValues {
    int item = 0;  // 0 None, 1 three lines, 2 four
};

// The item of a stored line count; any other count shows as None.
int ReturnLinesItemOf(int lines);

// The OK step: the line count of the item stored and the design laid out;
// a refusal leaves the design exactly as it was.
ResultCode ApplyReturnAddressLines(DialogRun& run, ReturnAddressValues& values);

// The dialog, from the layout menu: RC_OK when it closes, or its set-up
// failure (RC_OUT_OF_MEMORY, shown).
ResultCode ReturnAddressDialog();
