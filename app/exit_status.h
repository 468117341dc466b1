// The process exit statuses, the same for the screen and the command line,
// and written in kvx --help, the README and the man page. Each stands for
// one kind of failure whatever the code behind it, so that a script can tell
// a mistyped command from a missing design; they never change. A signal
// ends the process with 128 + its number.
#pragma once

#include "platform/result_code.h"

constexpr int EXIT_STATUS_OK = 0;
// kvx check found a rule that fails, the job was refused (missing data
// without --anyway, a design the layout refuses, no Ghostscript for a
// proof), or another failure (no terminal for the screen).
constexpr int EXIT_STATUS_REFUSED = 1;
constexpr int EXIT_STATUS_USAGE = 2;              // unknown command or option, a missing or bad value
constexpr int EXIT_STATUS_DESIGN_UNREADABLE = 3;  // the design or paper/position file
constexpr int EXIT_STATUS_OUTPUT_UNWRITABLE = 4;  // the EPS, proof or print file
constexpr int EXIT_STATUS_PRINTER_FAILED = 5;     // a port that cannot be opened or written
constexpr int EXIT_STATUS_RUN_TIME_FILE = 6;      // a run-time file missing or damaged

// What the program was doing when a code came: the same code means a
// missing run-time file at start-up and a missing design when the design
// is opened.
// RUNNING_JOB is a job that writes a file, or the check; PRINTING one that
// goes to a printer port.
enum class FailedStep { START_UP, OPENING_DESIGN, RUNNING_JOB, PRINTING };

// The exit status of a final code: EXIT_STATUS_OK for RC_OK.
int ExitStatus(ResultCode code, FailedStep step);
