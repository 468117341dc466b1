#include "output/dialogs/job_screen.h"

#include "ui/alert_box.h"
#include "ui/wait_window.h"

namespace {

bool AskInMessageBox(const char* question) {
    // An answer other than Yes counts as No.
    return StandardMessageBox(question, MESSAGE_BOX_YES_NO, SELECT_NO) == ANSWER_YES;
}

// A queue's job id is the user's handle on the job (lpstat, cancel). The
// job has gone whatever becomes of the box.
void TellInMessageBox(const char* text) { AlreadyShown(StandardMessageBox(text, MESSAGE_BOX_OK, SELECT_YES)); }

}  // namespace

JobScreen DialogJobScreen() {
    JobScreen screen;
    screen.askYesNo = AskInMessageBox;
    screen.openWaitWindow = OpenWaitWindow;
    screen.closeWaitWindow = CloseWaitWindow;
    screen.reportSent = TellInMessageBox;
    return screen;
}

ResultCode RunDialogJob(JobKind kind, const char* fileName, int overwriteCheck) {
    return RunOutputJob(kind, fileName, overwriteCheck, DialogJobScreen());
}
