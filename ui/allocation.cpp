/*
 * Counts down failures ordered by tests: after FailAllocationsForTesting(2, 1) two checks pass,
 * the third fails and later ones pass again.
 */
#include "ui/allocation.h"

namespace {
int allocationsToSkip = 0;
int allocationsToFail = 0;
}  // namespace

void FailAllocationsForTesting(int skip, int count) {
    allocationsToSkip = skip;
    allocationsToFail = count;
}

bool AllocationShallFail() {
    if (allocationsToFail <= 0) return false;
    if (allocationsToSkip > 0) {
        --allocationsToSkip;
        return false;
    }
    --allocationsToFail;
    return true;
}
