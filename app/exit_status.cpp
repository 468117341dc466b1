#include "app/exit_status.h"

namespace {

// A file that is not there, cannot be read, or holds what it should not.
bool IsUnreadable(ResultCode code) {
    return code == RC_CANNOT_OPEN || code == RC_CANNOT_READ || code == RC_INVALID;
}

// A target that cannot be opened, replaced or written.
bool IsUnwritable(ResultCode code) {
    return code == RC_EMPTY_NAME || code == RC_CANNOT_CREATE || code == RC_PORT_CANNOT_OPEN ||
           code == RC_PORT_NAME_AS_FILE || code == RC_WRITE_FAILED || code == RC_TARGET_EXISTS ||
           code == RC_PROGRAM_FILE;
}

}  // namespace

int ExitStatus(ResultCode code, FailedStep step) {
    if (code == RC_OK) return EXIT_STATUS_OK;
    if (code == RC_PROLOG_MISSING || code == RC_CONFIG_NOT_ON_PATH) return EXIT_STATUS_RUN_TIME_FILE;
    switch (step) {
    case FailedStep::START_UP: return IsUnreadable(code) ? EXIT_STATUS_RUN_TIME_FILE : EXIT_STATUS_REFUSED;
    case FailedStep::OPENING_DESIGN: return IsUnreadable(code) ? EXIT_STATUS_DESIGN_UNREADABLE : EXIT_STATUS_REFUSED;
    case FailedStep::RUNNING_JOB:
    case FailedStep::PRINTING: break;
    }
    // Besides its design, a job reads nothing but run-time files (the font
    // tables, the prolog).
    if (IsUnreadable(code)) return EXIT_STATUS_RUN_TIME_FILE;
    if (!IsUnwritable(code)) return EXIT_STATUS_REFUSED;
    return step == FailedStep::PRINTING ? EXIT_STATUS_PRINTER_FAILED : EXIT_STATUS_OUTPUT_UNWRITABLE;
}
