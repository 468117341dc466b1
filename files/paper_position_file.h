// The paper/position file: one set of paper and n-up settings and the name
// of the mailpiece file they belong to, in eleven lines.
#pragma once

#include <string>

#include "platform/result_code.h"

constexpr const char* PAPER_FILE_HEADER = "KESTROVA PAPER/NUP FILE FOR VERSION";

// Reads `name` into the current paperPosition and mailpieceFileName. The
// whole file is checked first: on failure neither is changed and
// messageBuffer holds the text for the caller to show (RC_CANNOT_OPEN cannot
// open, RC_CANNOT_READ a line is missing, RC_INVALID a line breaks its rule).
ResultCode ReadPaperPositionFile(const std::string& name);

// Writes the current paperPosition to `name` (replacing the old file only
// when the whole file was written), makes it the paperFileName and saves the
// mailpiece beside it: the paper file's directory and the mailpiece file's
// own name, which then becomes the mailpieceFileName. RC_PORT_NAME_AS_FILE
// for a port's name; otherwise the codes of OpenOutput, the writes, the close
// and SaveMailpiece.
ResultCode WritePaperPositionFile(const std::string& name, bool overwriteCheck);

// The eleven lines alone: written to `name` as above, which becomes the
// paperFileName; the mailpiece is not saved.
ResultCode WritePaperPositionLines(const std::string& name, bool overwriteCheck);

// Where the mailpiece goes beside a paper/position file: the paper file's
// directory and the mailpiece file's own name; empty for an untitled design.
std::string MailpieceNameBeside(const std::string& paperName);
