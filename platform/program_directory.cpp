#include "platform/program_directory.h"

char ProgramDirectory[256] = "./";
