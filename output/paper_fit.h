// Whether the block of mailpieces lies on the paper it is printed on. A
// printer prints nothing past the sheet's edges, and a piece that loses its
// edge loses its FIM, its bars or its endorsement, so a print that would
// cut the block is refused before anything is sent.
#pragma once

#include <string>

#include "files/settings_records.h"
#include "output/output_job.h"
#include "platform/result_code.h"

// True when every mailpiece of the block stands wholly on the page of the
// paper and orientation given.
bool BlockFitsPaper(const PaperPosition& paper);

// The orientation that turns the page a quarter the other way on the same
// paper: Portrait and Landscape, Reverse Portrait and Reverse Landscape.
char TurnedOrientation(char orientation);

// "Letter Landscape".
std::string PaperAndOrientationName(const PaperPosition& paper);

// The block's size, "9.5 x 4.125 in", and the page's, "Letter Portrait
// (8.5 x 11 in)".
std::string BlockSizeText(const PaperPosition& paper);
std::string PageText(const PaperPosition& paper);

// When the current block does not fit, its refusal in messageBuffer (both
// sizes and what would hold it) and true; false when it fits. `turned` is
// set to the orientation of the same paper that holds it, or 0.
bool FormatPaperRefusal(char& turned);

// The FIM stands at the piece's top edge, where most printers cannot print.
// The height of the top row's FIM that the configured print queue's margin
// at the top of the page leaves printed, and the full height; false when
// the output is not a queue or the queue reports no margins.
bool PrintableFimHeight(Inch1000& printed, Inch1000& full);

// The lowest FIM height the postal rules allow.
constexpr Inch1000 FIM_MIN_HEIGHT = 500;

// When the queue's margin cuts the FIM below FIM_MIN_HEIGHT, the warning
// in messageBuffer and true.
bool FormatFimMarginWarning();

// The screen's fit check before a print: RC_OK when the block fits, or when
// the same paper turned holds it and the user chose to print it so (the
// orientation is then kept in the current settings); RC_USER_STOPPED when
// the user said No; RC_DOES_NOT_FIT, the refusal shown, otherwise. Then,
// a FIM the queue's margin would cut is asked about (No: RC_USER_STOPPED).
// Nothing has been sent in any case.
ResultCode CheckPaperFit(const JobScreen& screen);
