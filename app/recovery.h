// The recovery file: a design with unsaved changes is never lost because
// the terminal went away or the program was killed.
#pragma once

#include <string>

#include "platform/result_code.h"

// The design's name with "~" appended (CARD.KVX~, UNTITLED.KVX~).
std::string RecoveryFileName();
std::string RecoveryFileNameOf(const std::string& designName);

// Writes the current design to its recovery file when it has unsaved
// changes (in the home directory when the design's own directory cannot
// take it), and says where on standard error. RC_OK when nothing needed
// saving.
ResultCode WriteRecoveryFile();

// Reads the design at `path` into the current records, or its recovery
// file instead when that is newer and the user says so; the design then
// holds unsaved changes under its own name. Neither file is removed.
ResultCode ReadDesignOrRecoveredCopy(const std::string& path);

// At start-up: an untitled design's recovery file in the current
// directory, offered the same way. RC_OK when it was read; RC_USER_STOPPED
// when there is none or the user kept the new design.
ResultCode OfferUntitledRecovery();
