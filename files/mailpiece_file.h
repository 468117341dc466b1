// The mailpiece file: one design as text, one value per line. Version 4.32
// is written; 4.32, 4.31 and 4.21 are read.
#pragma once

#include <string>

#include "platform/result_code.h"

constexpr const char* MAILPIECE_FILE_HEADER = "KESTROVA MAILPIECE FILE FOR VERSION";
constexpr const char* FILE_VERSION_TEXT = " Version 4.32";

// Writes the current design to `name`. With `overwriteCheck`, an existing
// file gives 542 and is not touched. The file is replaced only when every
// line and the close succeeded: a failed save leaves the old file as it was.
// 530 for a port's name, 526 for an empty name, 543 for a program file's
// name, 528 when the file cannot be created, 536 when a write or the close
// failed (shown), 501 for a design of an invalid type (shown).
ResultCode SaveMailpiece(const std::string& name, bool overwriteCheck);

// Reads `name` into the current design and sets isClean. The whole file is
// read and checked first: on any failure the current design is untouched
// and messageBuffer holds the text for the caller to show (527 cannot open,
// 532 a line is missing, 502 a value breaks its rule).
ResultCode OpenMailpiece(const std::string& name);
// Whether `name`, the file the design was last read from or written to,
// has changed on the disk since then (its size or modification time); a
// file that has gone has not.
bool DesignFileChangedOnDisk(const std::string& name);
