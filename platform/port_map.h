// The printer-port map KVX.PRT: one line for each port, the port's name,
// blanks, then a device or file path, or "|" and a command that receives
// the job on its standard input. Blank lines and lines that begin with "#"
// say nothing. A line "TIMEOUT  N" gives the seconds a printer command may
// go without reading the job before the print fails.
#pragma once

#include <string>

// The destination the map's text gives a port ("LPT1:", the colon optional
// on either side): a path, or "|" and the command line; empty when the port
// is not mapped. Every line is taken whole, however long: the tail of a
// long line never passes for a line of its own.
std::string PortMapDestination(const std::string& mapText, const std::string& portName);

constexpr int PORT_TIMEOUT_DEFAULT_SECONDS = 30;
constexpr int PORT_TIMEOUT_MAX_SECONDS = 3600;
// The map's TIMEOUT in seconds (1 to 3600); the default when it gives none
// or one out of range.
int PortMapTimeoutSeconds(const std::string& mapText);

// The text without the blanks, tabs and line ends around it.
std::string TrimmedText(const std::string& text);
