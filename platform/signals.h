// Signals: a closed terminal or a kill ends the program in good order, and
// a crash gives the terminal back before the process dies.
#pragma once

#include <signal.h>

#include <array>

// Ignores SIGPIPE (a vanished printer command is then a failed write),
// records SIGHUP, SIGTERM and SIGINT for the program to act on, and makes
// SIGSEGV, SIGABRT, SIGFPE, SIGBUS and SIGILL restore the terminal first.
void InstallSignalHandlers();

// For a one-shot job without the screen: ignores SIGPIPE, and makes
// SIGHUP, SIGTERM and SIGINT pass on to the commands it started, remove the
// job's unfinished output files and end the process as the signal itself
// would.
void InstallJobSignalHandlers();

// The handlers of every signal the program handles, as they were: a run of
// the program inside another one that handles them itself (a fuzzer) puts
// them back afterwards.
using SignalHandlers = std::array<struct sigaction, 9>;
SignalHandlers CurrentSignalHandlers();
void RestoreSignalHandlers(const SignalHandlers& handlers);

// The termination signal received (SIGHUP, SIGTERM or SIGINT), 0 when none:
// the command loop then saves a recovery file and ends.
int PendingTerminationSignal();
void ClearPendingTerminationSignal();

// What a fatal signal runs before the process dies (the terminal backend
// registers its restore); nullptr removes it.
using TerminalRestore = void (*)();
void SetTerminalRestore(TerminalRestore restore);
