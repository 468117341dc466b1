/*
 * Puts the question to the user before a file is replaced, with No preselected so that a hasty
 * Enter keeps the file.
 */
#include "ui/overwrite_question.h"

#include "messages/message_buffer.h"
#include "ui/alert_box.h"

bool AskToOverwrite(const char* name) {
    FormatMessage("There is already a file named %s on your disk. Do you want to overwrite it?", name);
    return StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_NO) == ANSWER_YES;
}

bool AskToReplaceChangedFile(const char* name) {
    FormatMessage("The file %s has changed on your disk since Kestrova last read or saved it. Do you want to "
                  "replace it?",
                  name);
    return StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_NO) == ANSWER_YES;
}

ResultCode WriteAskingToOverwrite(const char* name, const std::function<ResultCode(bool overwriteCheck)>& write) {
    const ResultCode rc = write(true);
    // Any other result, success included, goes back without a question; only an existing target
    // leads to the second, unchecked write.
    if (rc != RC_TARGET_EXISTS || !AskToOverwrite(name)) return rc;
    return write(false);
}
