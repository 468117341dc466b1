#include "app/file_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/menus.h"
#include "app/recovery.h"
#include "app/startup.h"
#include "files/mailpiece_file.h"
#include "messages/message_report.h"
#include "model/mailpiece.h"
#include "platform/file_io.h"
#include "preview/preview.h"
#include "preview/side_panel.h"
#include "ui/control.h"
#include "ui/file_browser.h"
#include "ui/key_hints.h"
#include "ui/menu_surface.h"
#include "ui/overwrite_question.h"

namespace {

constexpr MessageId MESSAGE_CANNOT_LAY_OUT{34};

bool IsUntitled() { return std::strcmp(mailpieceFileName, UNTITLED_MAILPIECE) == 0; }

// The browsers give a full path, so that the design is saved where it came
// from whatever directory a later browser leaves current.
void KeepMailpieceFileName(const std::string& path) {
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", path.c_str());
}

// The identification line above the paper reaches under the File menu:
// with it shown, the design is drawn again and the open menus over it.
ResultCode ShowNewFileName() {
    if (!mailpiece.settings.idText) return DrawIdFileLine();
    const ResultCode rc = DrawPreview();
    return rc != RC_OK ? rc : RedrawOpenMenus();
}

void ShowSavedNotice() { ShowKeyHintNotice("Saved " + NamePart(mailpieceFileName)); }

// The opened design on the screen, or a new one when it cannot be laid out.
ResultCode DrawOpenedDesign() {
    const ResultCode rc = DrawPreview();
    if (rc == RC_OK) {
        UpdateLayoutMenu(true);
        return RC_OK;
    }
    const ResultCode shown = ShowMessageNumber(MESSAGE_CANNOT_LAY_OUT);
    // The untitled design takes its place; the failure to report is the layout's.
    AlreadyShown(NewMailpiece());
    return shown == RC_OK ? rc : shown;
}

}  // namespace

ResultCode SaveCommand() {
    if (IsUntitled()) return SaveAsCommand();
    CloseOpenMenus();
    // Another session's save since this design was read stays unless the
    // user says it may go; the design then stays unsaved.
    if (DesignFileChangedOnDisk(mailpieceFileName) && !AskToReplaceChangedFile(mailpieceFileName)) {
        BackToFileTitle();
        return RC_USER_STOPPED;
    }
    const ResultCode rc = SaveMailpiece(mailpieceFileName, false);
    if (rc == RC_OK) {
        isClean = true;
        DrawUnsavedMark();
        ShowSavedNotice();
    } else {
        ShowSaveFailure(BROWSE_MAILPIECE, rc, mailpieceFileName);
    }
    BackToFileTitle();
    return rc;
}

// A dialog run: the focus goes back to the item that ran it, the menus
// still open.
ResultCode SaveAsCommand() {
    std::string path;
    const ResultCode rc = SaveAsBrowser(BROWSE_MAILPIECE, SaveMailpiece, path);
    if (rc == RC_OK) {
        KeepMailpieceFileName(path);
        isClean = true;
        AlreadyShown(ShowNewFileName());
        ShowSavedNotice();
    }
    return rc;
}

ResultCode OpenCommand() {
    // Yes saves with Save as: its result ends the command unless the design was written.
    ResultCode rc = isClean ? RC_OK : OfferToSave(SaveAsCommand);
    CloseOpenMenus();
    std::string path;
    if (rc == RC_OK) rc = OpenBrowser(BROWSE_MAILPIECE, ReadDesignOrRecoveredCopy, path);
    if (rc == RC_OK) {
        KeepMailpieceFileName(path);
        rc = DrawOpenedDesign();
    }
    BackToFileTitle();
    return rc;
}

ResultCode OpenNamedDesign(const char* path) {
    const ResultCode rc = ReadDesignOrRecoveredCopy(path);
    if (rc != RC_OK) return ShowErrorAndFail(rc);
    // A full path, as the browser gives.
    const std::string resolved = ResolvedPath(path);
    KeepMailpieceFileName(resolved.empty() ? path : resolved);
    return DrawOpenedDesign();
}

ResultCode OpenUntitledRecovery() {
    const ResultCode rc = OfferUntitledRecovery();
    if (rc == RC_USER_STOPPED) return rc;
    if (rc != RC_OK) return ShowErrorAndFail(rc);
    return DrawOpenedDesign();
}
