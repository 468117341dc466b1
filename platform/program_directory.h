// Where the run-time files lie, and the names of the program's own files.
#pragma once

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/result_code.h"

// Fills ProgramDirectory from the program's own path (the running
// executable's, else argument 0) and checks the first line of KVX.CFG as
// RunTimeFilePath finds it. It reports a missing file or a wrong or
// unreadable header with its message, so it is defined with the start-up
// in app/.
ResultCode LocateProgramDirectory(const char* programPath);

// The steps below the messages. FindProgramDirectory fills ProgramDirectory:
// a path with "/" gives its directory (a relative one after the current
// directory), a bare name the PATH entry that holds KVX.CFG;
// RC_CONFIG_NOT_ON_PATH when no entry does.
ResultCode FindProgramDirectory(const char* programPath);
// The beginning of the first line of KVX.CFG.
constexpr const char* CONFIGURATION_FILE_HEADER = "KESTROVA CONFIG FILE FOR VERSION";
enum class ConfigurationHeader { GOOD, CANNOT_OPEN, CANNOT_READ, WRONG };
// Reads the first line of KVX.CFG and compares its
// beginning with CONFIGURATION_FILE_HEADER.
ConfigurationHeader CheckConfigurationHeader();

// RC_PROGRAM_FILE when the path names one of the program's own files in
// ProgramDirectory or where RunTimeFilePath finds it.
ResultCode IsProgramFileName(const std::string& path);

// The Drives list of the file browser: the root and the home directory.
std::vector<std::string> DriveList();
