// The perimeter options around the preview's paper: bleed, trim, corner and
// registration marks and the identification texts. The clock at the end
// of the identification line is the toolkit's (ui/id_clock.h), refreshed
// by the keyboard wait once a minute.
#pragma once

#include "platform/result_code.h"

// Blanks the whole margin round the paper, then draws the options that are
// set.
ResultCode DrawPerimeterMarks();
// The identification texts, when the ID-text option is on: the trim size
// and "DO NOT RESIZE" above the paper, "Color Name", the file name and the
// time below it.
ResultCode DrawIdTexts();
