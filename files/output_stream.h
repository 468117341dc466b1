// Every text the program writes, whether a settings or mailpiece file, an EPS
// file or a print job, goes out through an Output: opened by OpenOutput, fed
// piece by piece from the shared lineBuffer by WriteLine, ended by
// CloseOutput. A failed write or close becomes one message and code
// RC_WRITE_FAILED.
#pragma once

#include <cstdarg>

#include <string>

#include "platform/result_code.h"
#include "platform/file_io.h"

constexpr int LINE_BUFFER_SIZE = 512;
// A writer formats the next piece of output here, then calls WriteLine.
extern char lineBuffer[LINE_BUFFER_SIZE];

struct Output {
    FileHandle* handle = nullptr;
    std::string name;     // as opened, for the failure message
    bool failed = false;  // a failure was already shown
    // A print queue's job is written whole into this file and handed to
    // the queue when the output is closed; the queue's job id then.
    std::string queueFile;
    int jobId = 0;
};

// Opens a file, port or print queue ("CUPS:name") for writing.
// RC_EMPTY_NAME for an empty name, RC_PROGRAM_FILE for one of the program's
// own files, RC_PORT_CANNOT_OPEN when a port or a queue's job file cannot be
// opened, RC_TARGET_EXISTS when the file exists and overwriteCheck is set,
// RC_CANNOT_CREATE when the file cannot be created or what the name leads
// to is not a regular file (a named pipe, a device, a socket). Nothing is shown. A port writes "\r\n" line ends when the
// configured printer type begins with "PS". A file made from the design
// (derived: an EPS file, a proof, a print job sent to a file) is put in
// place whole like any other but not forced to the disk first: it can be
// made again, and a design or a settings file cannot.
ResultCode OpenOutput(const std::string& name, bool overwriteCheck, Output& output, bool derived = false);
// Writes lineBuffer as it stands (no line end added); RC_WRITE_FAILED after
// showing "Kestrova can't write to <name>". Once a write failed, nothing more
// is written and RC_WRITE_FAILED comes back without a second message.
ResultCode WriteLine(Output& output);
// Formats the next piece into lineBuffer (cut to its size) and writes it
// with WriteLine.
ResultCode WriteFormatted(Output& output, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
ResultCode WriteFormattedList(Output& output, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));
// Closes; a file then replaces its target, a queue's job is submitted.
// RC_WRITE_FAILED after the same message when the close, the replacing or
// the port's command failed, or after CUPS's own words when the queue
// refused the job; after a failed write the target stays as it was and
// RC_WRITE_FAILED comes back
// unshown.
ResultCode CloseOutput(Output& output);
// Closes without keeping anything: an existing file stays as it was.
void AbandonOutput(Output& output);
