// Print - Options: which colour separations become pages, and the
// PostScript exposure and lateral reverse.
#pragma once

#include "platform/result_code.h"

// The handler of Print > Options.
ResultCode PrintOptionsDialog();
