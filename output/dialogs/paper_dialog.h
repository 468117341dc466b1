// Paper: the stock the mailpieces are printed on (a PaperSizes entry or a
// custom size) and its orientation.
#pragma once

#include "platform/result_code.h"

// Edits the current PaperPosition's paper entry and orientation, and the
// Custom entry of PaperSizes.
ResultCode PaperDialog();
