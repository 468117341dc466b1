/*
 * Finds the program's directory, then checks the configuration file's header, turning each failure
 * into a message and a result code.
 */
#include "platform/program_directory.h"
#include "messages/message_report.h"

namespace {

// Before the screen is set up: plain text; on the command line, standard error.
ResultCode Refuse(const char* text, ResultCode code) {
    // Fills the shared message buffer first, as ShowErrorAndFail is given only the code.
    FormatMessage("%s", text);
    return ShowErrorAndFail(code);
}

}  // namespace

ResultCode LocateProgramDirectory(const char* programPath) {
    ResultCode result = FindProgramDirectory(programPath);
    if (result != RC_OK) return Refuse("Can't find the configuration file, KVX.CFG", result);
    switch (CheckConfigurationHeader()) {
    case ConfigurationHeader::GOOD:
        return RC_OK;
    case ConfigurationHeader::CANNOT_OPEN:
        return Refuse("Can't open the configuration file, KVX.CFG.", RC_CANNOT_OPEN);
    case ConfigurationHeader::CANNOT_READ:
        return RefuseWithMessage(MessageId{7}, RC_CANNOT_READ);
    case ConfigurationHeader::WRONG:
        break;
    }
    // Reached by WRONG, and by a value no case names, so neither passes as RC_OK.
    return RefuseWithMessage(MessageId{6}, RC_INVALID);
}
