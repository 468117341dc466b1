#include "app/file_commands.h"

#include <cstring>

#include "files/mailpiece_file.h"
#include "model/mailpiece.h"
#include "ui/control.h"
#include "ui/key_hints.h"
#include "ui/menu_surface.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

bool IsUntitled() { return std::strcmp(mailpieceFileName, UNTITLED_MAILPIECE) == 0; }

// The writer shows a failed write itself; a file that cannot be made is
// told here, so that a failed save is never silent.
ResultCode ShowUnsaved(ResultCode rc) {
    if (rc == RC_CANNOT_OPEN || rc == RC_CANNOT_CREATE) {
        FormatMessage("Can't save to file %s.", mailpieceFileName);
        ShowError();
    }
    return rc;
}

}  // namespace

ResultCode SaveCommand() {
    if (IsUntitled()) return RC_USER_STOPPED;
    if (uiMode == UI_FILE_MENU) CloseOpenMenus();
    const ResultCode rc = SaveMailpiece(mailpieceFileName, false);
    if (rc == RC_OK) isClean = true;
    FocusControl(*menuSurface.titles[0]);
    SetUiMode(UI_MENU_BAR);
    DrawKeyHints();
    return rc == RC_OK ? rc : ShowUnsaved(rc);
}
