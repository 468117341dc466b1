/*
 * Reports the few failures that a job hands back unshown, and tells the caller by true or false
 * whether the code was one of them.
 */
#include "output/job_failure.h"

#include "messages/message_buffer.h"
#include "messages/message_report.h"

namespace {

constexpr MessageId MESSAGE_PROLOG_MISSING{48};

}  // namespace

bool ShowJobFailure(ResultCode code, const char* portName) {
    // The job's failure is the one to report, whatever the showing gives.
    switch (code) {
        case RC_PROLOG_MISSING: static_cast<void>(ShowMessageNumber(MESSAGE_PROLOG_MISSING)); return true;
        case RC_PORT_CANNOT_OPEN:
        case RC_PORT_NOT_READY:
            // The formatted text is what ShowError shows, so no other message may be formatted
            // between the two calls.
            FormatMessage("Printer port %s is not responding. Make sure that the printer is turned on, on "
                          "line, and loaded with paper; and make sure that the cable connections are tight.",
                          portName);
            static_cast<void>(ShowError());
            return true;
        default: return false;
    }
}
