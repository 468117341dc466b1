// The checks on a file name the user typed: whether it is a name this
// system can use, where its name part begins, and whether it is the name
// of one of the printer ports.
#pragma once

#include <string>

#include "platform/file_io.h"  // DirectoryPart

constexpr int FILE_NAME_PART_MAX = 255;

// A valid name is a path whose last component is not empty, is at most 255
// bytes long and holds printable characters only.
bool IsValidFileName(const std::string& path);
// The name part (what follows the last "/"); empty when the path is not valid.
std::string FileNamePart(const std::string& path);
// "LPT1:" ... "LPT4:", "COM1:" ... "COM3:", exactly: a printer port.
bool IsPortName(const std::string& name);
// True when the name part begins with a port's name: "LPT1" to "LPT4" or
// "COM1" to "COM3", compared exactly. Writing such a file is refused, as
// it would be taken for the port.
bool BeginsWithPortName(const std::string& path);
