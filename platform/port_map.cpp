/*
 * Finds where a printer port's jobs go by walking the map text line by line: the first line that
 * names the port and gives it a destination wins.
 */
#include "platform/port_map.h"

#include "platform/blank_trim.h"

namespace {

bool SamePort(const std::string& mapped, const std::string& portName) {
    auto withoutColon = [](std::string name) {
        // One colon is dropped from each copy, so "LPT1:" equals "LPT1"; case still counts.
        if (!name.empty() && name.back() == ':') name.pop_back();
        return name;
    };
    return withoutColon(mapped) == withoutColon(portName);
}

// The destination one line gives the port; empty when it says nothing of it.
std::string LineDestination(const std::string& line, const std::string& portName) {
    std::string text = TrimmedText(line);
    if (text.empty() || text[0] == '#') return "";
    std::size_t blank = text.find_first_of(" \t");
    if (blank == std::string::npos || !SamePort(text.substr(0, blank), portName)) return "";
    // Blanks inside the rest survive, so a command keeps its arguments.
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
        // After a last line without a line end this passes size() and ends the loop.
        start = end + 1;
    }
    return "";
}

std::string TrimmedText(const std::string& text) { return Trimmed(text, " \t\r\n"); }
