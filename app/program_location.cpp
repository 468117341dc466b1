#include <cstdio>

#include "platform/program_directory.h"
#include "messages/message_report.h"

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
        return RefuseWithMessage(MessageId{7}, RC_CANNOT_READ);
    case ConfigurationHeader::WRONG:
        break;
    }
    return RefuseWithMessage(MessageId{6}, RC_INVALID);
}
