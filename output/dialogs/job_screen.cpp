#include "output/dialogs/job_screen.h"

#include "messages/message_buffer.h"
#include "ui/alert_box.h"
#include "ui/wait_window.h"

namespace {

bool AskInMessageBox(const char* question) {
    return StandardMessageBox(question, MESSAGE_BOX_YES_NO, SELECT_NO) == ANSWER_YES;
}

}  // namespace

JobScreen DialogJobScreen() {
    JobScreen screen;
    screen.askYesNo = AskInMessageBox;
    screen.openWaitWindow = OpenWaitWindow;
    screen.closeWaitWindow = CloseWaitWindow;
    return screen;
}

ResultCode RunDialogJob(JobKind kind, const char* fileName, int overwriteCheck) {
    return RunOutputJob(kind, fileName, overwriteCheck, DialogJobScreen());
}

bool AskToOverwrite(const char* name) {
    FormatMessage("There is already a file named %s on your disk. Do you want to overwrite it?", name);
    return AskInMessageBox(messageBuffer);
}
