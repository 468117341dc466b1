// Programs run as child processes: a printer command that takes a job on
// its standard input, or a converter that also writes its result into a
// file. A command is a list of words run directly, never through a shell.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts the command with `input` as its standard input, `output` as its
// standard output and `errors` as its standard error (-1: /dev/null; never
// the terminal, so that its chatter never lands on the screen). The caller's descriptors stay
// open in the caller. The command leads a process group of its own, so that
// it can be stopped together with whatever it starts. The process id, or -1
// when the command cannot be started (not found, not executable), which is
// known before this returns.
pid_t StartCommand(const std::vector<std::string>& words, int input, int output, int errors = -1);

constexpr int WAIT_WITHOUT_LIMIT = -1;
// Waits for a started command to end; true when it exited with status 0.
// A termination signal, or `limitMilliseconds` passing first, ends the wait
// unsuccessfully and stops the command: the program is to end and save the
// design, and a command that hangs must neither keep it from that nor
// outlive it.
bool CommandSucceeded(pid_t command, int limitMilliseconds = WAIT_WITHOUT_LIMIT);

// Ends a started command and its process group (SIGTERM, then SIGKILL for
// one that does not go) and collects it. A job that failed half-way stops
// its command this way before closing its input, so that the command never
// takes the cut job for a whole one.
void StopCommand(pid_t command);

// A command line split at blanks and tabs into its words.
std::vector<std::string> CommandWords(const std::string& text);
