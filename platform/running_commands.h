// The commands the program started and has not yet collected: a one-shot
// job that a signal ends passes the signal on to them, so that none is left
// running after it.
#pragma once

#include <sys/types.h>

// A few are remembered at a time, far more than any job runs.
void RememberRunningCommand(pid_t command);
void ForgetRunningCommand(pid_t command);

// Sends the signal to the process group of every remembered command. Safe
// inside a signal handler.
void SignalRunningCommands(int number);
