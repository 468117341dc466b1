#include "app/recovery.h"

#include <cstdio>

#include "files/file_name_check.h"
#include "files/mailpiece_file.h"
#include "model/mailpiece.h"
#include "platform/file_io.h"

std::string RecoveryFileName() { return std::string(mailpieceFileName) + "~"; }

namespace {

// Beside the design, or, when its directory is gone or cannot be written,
// in the home directory under the same name: the changes are never lost
// for want of a place. `name` becomes the file written.
ResultCode SaveRecovery(std::string& name) {
    ResultCode rc = SaveMailpiece(name, false);
    if (rc == RC_OK || rc == RC_DATA_NOT_AS_EXPECTED) return rc;
    std::string home = HomeDirectory() + FileNamePart(name);
    if (home == name) return rc;
    rc = SaveMailpiece(home, false);
    if (rc == RC_OK) name = home;
    return rc;
}

}  // namespace

ResultCode WriteRecoveryFile() {
    if (isClean) return RC_OK;
    std::string name = RecoveryFileName();
    ResultCode rc = SaveRecovery(name);
    if (rc == RC_OK) {
        std::fprintf(stderr, "Kestrova saved the unsaved changes of %s in %s\n", mailpieceFileName,
                     name.c_str());
    } else {
        std::fprintf(stderr, "Kestrova could not save the unsaved changes of %s in %s\n",
                     mailpieceFileName, name.c_str());
    }
    return rc;
}
