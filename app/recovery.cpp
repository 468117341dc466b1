#include "app/recovery.h"

#include <cstdio>
#include <string>
#include <vector>

#include "files/file_name_check.h"
#include "files/mailpiece_file.h"
#include "messages/message_buffer.h"
#include "messages/message_report.h"
#include "model/mailpiece.h"
#include "platform/file_io.h"
#include "ui/alert_box.h"

std::string RecoveryFileName() { return RecoveryFileNameOf(mailpieceFileName); }

std::string RecoveryFileNameOf(const std::string& designName) { return designName + "~"; }

namespace {

ResultCode IgnoreMessage(const char*) { return RC_OK; }

// The screen is gone when the recovery is written: a failed save says
// nothing itself, and the one line on standard error tells the outcome.
ResultCode SaveWithoutMessages(const std::string& name) {
    const bool wasReady = screenReady;
    ErrorPresenter replaced = SetErrorPresenter(IgnoreMessage);
    screenReady = true;
    ResultCode rc = SaveMailpiece(name, false);
    screenReady = wasReady;
    SetErrorPresenter(replaced);
    return rc;
}

// Beside the design, or, when its directory is gone, full or cannot be
// written, in the home directory under the same name: the changes are never
// lost for want of a place. `tried` gets every place in turn, the last the
// one that took the design when the result is RC_OK.
ResultCode SaveRecovery(std::vector<std::string>& tried) {
    tried.push_back(RecoveryFileName());
    ResultCode rc = SaveWithoutMessages(tried.back());
    if (rc == RC_OK || rc == RC_DATA_NOT_AS_EXPECTED) return rc;
    std::string home = HomeDirectory() + FileNamePart(tried.back());
    if (home == tried.back()) return rc;
    tried.push_back(home);
    return SaveWithoutMessages(home);
}

// "A", "A or in B": the places that could not take the design.
std::string PlacesText(const std::vector<std::string>& places) {
    std::string text;
    for (const std::string& place : places) text += (text.empty() ? "" : " or in ") + place;
    return text;
}

// The recovery file was written after the design was last saved, or the
// design was never saved at all.
bool IsNewerThanItsDesign(const std::string& recovery, const std::string& path) {
    const FileStamp written = StampOf(recovery), saved = StampOf(path);
    return written.exists &&
           (!saved.exists || written.modifiedNanoseconds > saved.modifiedNanoseconds);
}

// Yes is selected: opening the recovered copy loses nothing, as both
// files stay on the disk.
bool RecoveredCopyWanted(const std::string& path) {
    const std::string recovery = RecoveryFileNameOf(path);
    if (!IsNewerThanItsDesign(recovery, path)) return false;
    const std::string shown = NamePart(recovery);
    if (FileExists(path)) {
        // Both names early in the text, where the wrapping leaves them whole.
        FormatMessage("%s is newer than %s: it holds the changes that were not saved when "
                      "Kestrova last ended. Open the recovered copy instead?",
                      shown.c_str(), NamePart(path).c_str());
    } else {
        FormatMessage("%s holds the changes that were not saved when Kestrova last ended. "
                      "Open the recovered copy?",
                      shown.c_str());
    }
    return StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_YES) == ANSWER_YES;
}

// The copy stands for the design: a save over the design as it is on the
// disk now asks nothing, a later change of it by another session does.
ResultCode ReadRecoveredCopy(const std::string& path) {
    const ResultCode rc = OpenMailpiece(RecoveryFileNameOf(path));
    if (rc != RC_OK) return rc;
    isClean = false;
    mailpieceFileStamp = DesignFileStamp{path, StampOf(path)};
    return RC_OK;
}

}  // namespace

ResultCode ReadDesignOrRecoveredCopy(const std::string& path) {
    return RecoveredCopyWanted(path) ? ReadRecoveredCopy(path) : OpenMailpiece(path);
}

ResultCode OfferUntitledRecovery() {
    if (!RecoveredCopyWanted(UNTITLED_MAILPIECE)) return RC_USER_STOPPED;
    return ReadRecoveredCopy(UNTITLED_MAILPIECE);
}

ResultCode WriteRecoveryFile() {
    if (isClean) return RC_OK;
    std::vector<std::string> tried;
    ResultCode rc = SaveRecovery(tried);
    if (rc != RC_OK) {
        std::fprintf(stderr, "kvx: Kestrova could not save the unsaved changes of %s in %s\n", mailpieceFileName,
                     PlacesText(tried).c_str());
    } else if (tried.size() == 1) {
        std::fprintf(stderr, "kvx: Kestrova saved the unsaved changes of %s in %s\n", mailpieceFileName,
                     tried.back().c_str());
    } else {
        std::fprintf(stderr, "kvx: Kestrova saved the unsaved changes of %s in %s, as %s could not take them\n",
                     mailpieceFileName, tried.back().c_str(), tried.front().c_str());
    }
    return rc;
}
