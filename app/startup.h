// The program's entry and exit.
#pragma once

// Runs the program: the command line, or start-up, the command loop and
// shutdown. Returns the process exit status.
int RunProgram(int argc, char** argv);
