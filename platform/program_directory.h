// Where the run-time files lie, and the names of the program's own files.
#pragma once

#include <string>

#include "model/result_code.h"

// Always ends in "/"; every run-time file is opened as ProgramDirectory + name.
extern char ProgramDirectory[256];

// Fills ProgramDirectory from the program's own path (argument 0) and checks
// the first line of KVX.CFG there.
ResultCode LocateProgramDirectory(const char* programPath);
// 543 when the path names one of the program's own files in ProgramDirectory.
ResultCode IsProgramFileName(const std::string& path);
