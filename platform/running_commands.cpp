#include "platform/running_commands.h"

#include <signal.h>

namespace {

constexpr int RUNNING_COMMAND_SLOTS = 8;

// A signal handler reads the table at any moment; a slot holds a process id
// or 0.
volatile sig_atomic_t runningCommands[RUNNING_COMMAND_SLOTS] = {};

}  // namespace

void RememberRunningCommand(pid_t command) {
    for (volatile sig_atomic_t& slot : runningCommands) {
        if (slot != 0) continue;
        slot = command;
        return;
    }
}

void ForgetRunningCommand(pid_t command) {
    for (volatile sig_atomic_t& slot : runningCommands) {
        if (slot == command) slot = 0;
    }
}

void SignalRunningCommands(int number) {
    for (const volatile sig_atomic_t& slot : runningCommands) {
        if (slot != 0) kill(-static_cast<pid_t>(slot), number);
    }
}
