#include <cstdio>

#include "platform/program_directory.h"
#include "ui/message_report.h"

namespace {

// A run-time-file message shown ends start-up with the caller's code; one
// that could not be shown ends it with the lookup's code.
ResultCode ShowRunTimeFileMessage(int number, ResultCode code) {
    ResultCode shown = ShowMessageNumber(number);
    return shown == RC_OK ? code : shown;
}

}  // namespace

ResultCode LocateProgramDirectory(const char* programPath) {
    ResultCode result = FindProgramDirectory(programPath);
    if (result != RC_OK) return result;
    switch (CheckConfigurationHeader()) {
    case ConfigurationHeader::GOOD:
        return RC_OK;
    case ConfigurationHeader::CANNOT_OPEN:
        std::printf("Can't open the configuration file, KVX.CFG.\n");
        std::fflush(stdout);
        return RC_CANNOT_OPEN;
    case ConfigurationHeader::CANNOT_READ:
        return ShowRunTimeFileMessage(7, RC_CANNOT_READ);
    case ConfigurationHeader::WRONG:
        break;
    }
    return ShowRunTimeFileMessage(6, RC_INVALID);
}
