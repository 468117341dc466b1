// The checks on a file name the user typed: whether it is a name this
// system can use, where its name part begins, and whether it is the name
// of one of the printer ports.
#pragma once

#include <string>

#include "platform/file_io.h"  // DirectoryPart, IsValidFileName
// The name part (what follows the last "/"); empty when the path is not valid.
std::string FileNamePart(const std::string& path);
// "LPT1:" ... "LPT4:", "COM1:" ... "COM3:", exactly: a printer port.
bool IsPortName(const std::string& name);

// A CUPS print queue as a printer's port is named: "CUPS:" and the queue's
// name ("CUPS:office"). Its queue, or "" for any other name.
constexpr const char* QUEUE_PREFIX = "CUPS:";
std::string QueueOfName(const std::string& name);
bool IsQueueName(const std::string& name);
// True when the name part begins with a port's name: "LPT1" to "LPT4" or
// "COM1" to "COM3", compared exactly. Writing such a file is refused, as
// it would be taken for the port.
bool BeginsWithPortName(const std::string& path);
