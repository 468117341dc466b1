/*
 * Installs one of two sets of signal handlers. With the screen, a termination signal only leaves
 * its number in pendingSignal for the program to poll, while a crash runs the registered terminal
 * restore and then dies. In a job, a termination signal cleans up and ends the process from within
 * the handler.
 */
#include "platform/signals.h"

#include <atomic>

#include "platform/running_commands.h"
#include "platform/unfinished_files.h"

namespace {

volatile sig_atomic_t pendingSignal = 0;
std::atomic<TerminalRestore> terminalRestore{nullptr};

void RecordTermination(int number) { pendingSignal = number; }

// The default action follows at once: the handler is reset on entry.
void RestoreAndDie(int number) {
    // Taken out before it runs, so that a different fatal signal raised inside the restore finds
    // null and does not run it again.
    TerminalRestore restore = terminalRestore.exchange(nullptr);
    if (restore != nullptr) restore();
    raise(number);
}

void RemoveUnfinishedAndDie(int number) {
    SignalRunningCommands(number);
    RemoveUnfinishedFiles();
    raise(number);
}

void Handle(int number, void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
    Handle(SIGPIPE, SIG_IGN, 0);
    // No SA_RESTART: a waiting read returns so that the loop sees the signal.
    for (int number : {SIGHUP, SIGTERM, SIGINT}) Handle(number, RecordTermination, 0);
    // SA_NODEFER leaves the signal unblocked inside its handler, so the raise there takes effect
    // before the handler returns.
    for (int number : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) Handle(number, RestoreAndDie, SA_RESETHAND | SA_NODEFER);
}

void InstallJobSignalHandlers() {
    Handle(SIGPIPE, SIG_IGN, 0);
    for (int number : {SIGHUP, SIGTERM, SIGINT}) Handle(number, RemoveUnfinishedAndDie, SA_RESETHAND | SA_NODEFER);
}

namespace {

// A saved handler is tied to its signal only by its position here, so saving and restoring must
// walk the same order.
constexpr int HANDLED_SIGNALS[] = {SIGPIPE, SIGHUP, SIGTERM, SIGINT, SIGSEGV,
                                   SIGABRT, SIGFPE,  SIGBUS, SIGILL};
static_assert(std::size(HANDLED_SIGNALS) == std::tuple_size_v<SignalHandlers>);

}  // namespace

SignalHandlers CurrentSignalHandlers() {
    SignalHandlers handlers{};
    for (std::size_t i = 0; i < handlers.size(); ++i)
        sigaction(HANDLED_SIGNALS[i], nullptr, &handlers[i]);
    return handlers;
}

void RestoreSignalHandlers(const SignalHandlers& handlers) {
    for (std::size_t i = 0; i < handlers.size(); ++i)
        sigaction(HANDLED_SIGNALS[i], &handlers[i], nullptr);
}

int PendingTerminationSignal() { return pendingSignal; }

void ClearPendingTerminationSignal() { pendingSignal = 0; }

void SetTerminalRestore(TerminalRestore restore) { terminalRestore = restore; }
