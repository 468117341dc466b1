// The mailpiece file: one design as text, one value per line. Version 4.32
// is written; 4.32, 4.31 and 4.21 are read.
#pragma once

#include <string>

#include "platform/result_code.h"

constexpr const char* MAILPIECE_FILE_HEADER = "KESTROVA MAILPIECE FILE FOR VERSION";
constexpr const char* FILE_VERSION_TEXT = " Version 4.32";

// Writes the current design to `name`. With `overwriteCheck`, an existing
// file gives RC_TARGET_EXISTS and is not touched. The file is replaced only
// when every line and the close succeeded: a failed save leaves the old file
// as it was. RC_PORT_NAME_AS_FILE for a port's name, RC_EMPTY_NAME for an
// empty name, RC_PROGRAM_FILE for a program file's name, RC_CANNOT_CREATE
// when the file cannot be created, RC_WRITE_FAILED when a write or the close
// failed (shown), RC_DATA_NOT_AS_EXPECTED for a design of an invalid type
// (shown).
ResultCode SaveMailpiece(const std::string& name, bool overwriteCheck);

// Reads `name` into the current design and sets isClean. The whole file is
// read and checked first: on any failure the current design is untouched and
// messageBuffer holds the text for the caller to show (RC_CANNOT_OPEN cannot
// open, RC_CANNOT_READ a line is missing, RC_INVALID a value breaks its
// rule).
ResultCode OpenMailpiece(const std::string& name);
// Whether `name`, the file the design was last read from or written to,
// has changed on the disk since then (its size or modification time); a
// file that has gone has not.
bool DesignFileChangedOnDisk(const std::string& name);
