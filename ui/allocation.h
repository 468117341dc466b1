// Allocation of the toolkit's short-lived records (saved screen areas, dialog
// controls, work copies). It never throws: a failed allocation gives null and
// the caller reports RC_OUT_OF_MEMORY. Tests can make allocations fail on
// purpose to exercise the out-of-memory paths.
#pragma once

#include <new>

// The next `count` allocations after `skip` successful ones fail (0, 0
// turns failing off).
void FailAllocationsForTesting(int skip, int count);
// True when the allocation about to be made is to fail.
bool AllocationShallFail();

template <typename T>
T* AllocateRecords(int count) {
    if (count <= 0 || AllocationShallFail()) return nullptr;
    return new (std::nothrow) T[count]();
}

template <typename T>
T* AllocateRecord() {
    if (AllocationShallFail()) return nullptr;
    return new (std::nothrow) T();
}

// Runs `fill`, which builds standard containers, without letting a failed
// allocation escape: false when memory ran out (or a test made it so).
template <typename Fill>
bool FillContainers(Fill fill) {
    if (AllocationShallFail()) return false;
    try {
        fill();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
