// The recovery file: a design with unsaved changes is never lost because
// the terminal went away or the program was killed.
#pragma once

#include <string>

#include "platform/result_code.h"

// The design's name with "~" appended (CARD.KVX~, UNTITLED.KVX~).
std::string RecoveryFileName();

// Writes the current design to its recovery file when it has unsaved
// changes (in the home directory when the design's own directory cannot
// take it), and says where on standard error. RC_OK when nothing needed
// saving.
ResultCode WriteRecoveryFile();
