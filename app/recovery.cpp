#include "app/recovery.h"

#include <cstdio>

#include "files/mailpiece_file.h"
#include "model/mailpiece.h"

std::string RecoveryFileName() { return std::string(mailpieceFileName) + "~"; }

ResultCode WriteRecoveryFile() {
    if (isClean) return RC_OK;
    const std::string name = RecoveryFileName();
    ResultCode rc = SaveMailpiece(name, false);
    if (rc == RC_OK) {
        std::fprintf(stderr, "Kestrova saved the unsaved changes of %s in %s\n", mailpieceFileName,
                     name.c_str());
    } else {
        std::fprintf(stderr, "Kestrova could not save the unsaved changes of %s in %s\n",
                     mailpieceFileName, name.c_str());
    }
    return rc;
}
