/*
 * Sorts typed names by exact, case-sensitive comparison: against a fixed table of printer ports,
 * as a whole name or as the start of a path's name part, and against the queue prefix.
 */
#include "files/file_name_check.h"

#include <cstring>

namespace {

constexpr const char* PORT_NAMES[] = {"LPT1:", "LPT2:", "LPT3:", "LPT4:", "COM1:", "COM2:", "COM3:"};

}  // namespace

std::string FileNamePart(const std::string& path) {
    return IsValidFileName(path) ? NamePart(path) : std::string();
}

bool IsPortName(const std::string& name) {
    for (const char* port : PORT_NAMES) {
        if (name == port) return true;
    }
    return false;
}

std::string QueueOfName(const std::string& name) {
    const std::size_t prefix = std::strlen(QUEUE_PREFIX);
    // A bare "CUPS:" gives "" too, so IsQueueName can take an empty result to mean no queue.
    if (name.size() <= prefix || name.compare(0, prefix, QUEUE_PREFIX) != 0) return "";
    return name.substr(prefix);
}

bool IsQueueName(const std::string& name) { return !QueueOfName(name).empty(); }

bool BeginsWithPortName(const std::string& path) {
    std::string name = NamePart(path);
    for (const char* port : PORT_NAMES) {
        // The port's name without its colon.
        if (name.compare(0, std::strlen(port) - 1, port, std::strlen(port) - 1) == 0) return true;
    }
    return false;
}
