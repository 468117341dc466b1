/*
 * Looks names up in the map's text one line at a time; the first line that gives the name a
 * destination wins. The timeout goes through the same lookup as if TIMEOUT were a port, so both
 * follow the same rules for blanks and "#" lines.
 */
#include "platform/port_map.h"

#include <cstdlib>

#include "platform/blank_trim.h"

namespace {

bool SamePort(const std::string& mapped, const std::string& portName) {
    auto withoutColon = [](std::string name) {
        if (!name.empty() && name.back() == ':') name.pop_back();
        return name;
    };
    // One colon at most is dropped from each side, and case counts: "LPT1" matches "LPT1:" but not
    // "lpt1:".
    return withoutColon(mapped) == withoutColon(portName);
}

// The destination one line gives the port; empty when it says nothing of it.
std::string LineDestination(const std::string& line, const std::string& portName) {
    std::string text = TrimmedText(line);
    if (text.empty() || text[0] == '#') return "";
    std::size_t blank = text.find_first_of(" \t");
    if (blank == std::string::npos || !SamePort(text.substr(0, blank), portName)) return "";
    return TrimmedText(text.substr(blank));
}

}  // namespace

std::string PortMapDestination(const std::string& mapText, const std::string& portName) {
    std::size_t start = 0;
    while (start < mapText.size()) {
        std::size_t end = mapText.find('\n', start);
        if (end == std::string::npos) end = mapText.size();
        std::string destination = LineDestination(mapText.substr(start, end - start), portName);
        if (!destination.empty()) return destination;
        start = end + 1;
    }
    return "";
}

int PortMapTimeoutSeconds(const std::string& mapText) {
    const std::string text = PortMapDestination(mapText, "TIMEOUT");
    char* end = nullptr;
    const long seconds = std::strtol(text.c_str(), &end, 10);
    // Anything after the digits, as in "45s", gives the default, and so does a number too big for
    // a long, which strtol clamps to a limit outside the range.
    if (text.empty() || *end != '\0' || seconds < 1 || seconds > PORT_TIMEOUT_MAX_SECONDS)
        return PORT_TIMEOUT_DEFAULT_SECONDS;
    return static_cast<int>(seconds);
}

std::string TrimmedText(const std::string& text) { return Trimmed(text, " \t\r\n"); }
