#include "platform/unfinished_files.h"

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

constexpr int UNFINISHED_FILE_SLOTS = 8;

// A signal handler reads the table at any moment: a slot's path is complete
// before the slot counts as in use, and no longer counts before it changes.
struct UnfinishedFile {
    volatile sig_atomic_t inUse = 0;
    char path[PATH_MAX] = {};
};

UnfinishedFile unfinishedFiles[UNFINISHED_FILE_SLOTS];

}  // namespace

void RememberUnfinishedFile(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    for (UnfinishedFile& slot : unfinishedFiles) {
        if (slot.inUse) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.inUse = 1;
        return;
    }
}

void ForgetUnfinishedFile(const std::string& path) {
    for (UnfinishedFile& slot : unfinishedFiles) {
        if (slot.inUse && path == slot.path) slot.inUse = 0;
    }
}

void RemoveUnfinishedFiles() {
    for (UnfinishedFile& slot : unfinishedFiles) {
        if (slot.inUse) unlink(slot.path);
    }
}
