// The printer-port map KVX.PRT: one line for each port, the port's name,
// blanks, then a device or file path, or "|" and a command that receives
// the job on its standard input. Blank lines and lines that begin with "#"
// say nothing.
#pragma once

#include <string>

// The destination the map's text gives a port ("LPT1:", the colon optional
// on either side): a path, or "|" and the command line; empty when the port
// is not mapped. Every line is taken whole, however long: the tail of a
// long line never passes for a line of its own.
std::string PortMapDestination(const std::string& mapText, const std::string& portName);

// The text without the blanks, tabs and line ends around it.
std::string TrimmedText(const std::string& text);
