#include "platform/unfinished_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {

constexpr int UNFINISHED_FILE_SLOTS = 8;

// A signal handler reads the table at any moment: a slot's path is complete
// before the slot counts as in use, and no longer counts before it changes.
// The flags lie together, apart from the paths, so that looking for a slot
// touches one page of memory and not one page for each path.
volatile sig_atomic_t slotInUse[UNFINISHED_FILE_SLOTS] = {};
char slotPath[UNFINISHED_FILE_SLOTS][PATH_MAX] = {};

}  // namespace

void RememberUnfinishedFile(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    for (int slot = 0; slot < UNFINISHED_FILE_SLOTS; ++slot) {
        if (slotInUse[slot]) continue;
        std::memcpy(slotPath[slot], path.c_str(), path.size() + 1);
        std::atomic_signal_fence(std::memory_order_release);  // the path before the flag
        slotInUse[slot] = 1;
        return;
    }
}

void ForgetUnfinishedFile(const std::string& path) {
    for (int slot = 0; slot < UNFINISHED_FILE_SLOTS; ++slot) {
        if (slotInUse[slot] && path == slotPath[slot]) slotInUse[slot] = 0;
    }
}

void RemoveUnfinishedFiles() {
    for (int slot = 0; slot < UNFINISHED_FILE_SLOTS; ++slot) {
        if (slotInUse[slot]) unlink(slotPath[slot]);
    }
}
