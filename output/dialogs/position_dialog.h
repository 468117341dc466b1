// Position: how many mailpieces across and down a sheet, centred or at an
// offset, and the spacing between them.
#pragma once

#include "platform/result_code.h"

// Edits the current PaperPosition's counts, centring, offsets and spacings.
ResultCode PositionDialog();
