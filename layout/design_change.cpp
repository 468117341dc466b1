/*
 * Keeps a changed design if the layout succeeds, and otherwise copies the remembered one back.
 */
#include "layout/design_change.h"

#include "model/geometry.h"

ResultCode LayOutChangedDesign(const Mailpiece& before) {
    const ResultCode rc = ComputeLayout(true);
    if (rc != RC_OK) {
        mailpiece = before;
        return rc;
    }
    isClean = false;
    return RC_OK;
}
