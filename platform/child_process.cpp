#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/clock.h"
#include "platform/running_commands.h"
#include "platform/signals.h"

namespace {

constexpr int STOP_GRACE_MILLISECONDS = 2000;
constexpr long WAIT_STEP_NANOSECONDS = 10 * 1000 * 1000;

void WaitOneStep() {
    struct timespec step = {0, WAIT_STEP_NANOSECONDS};
    nanosleep(&step, nullptr);
}

// Waits at most `limitMilliseconds` for the command to end, and leaves it
// to be collected: until then its process group cannot go to another.
// false when it is still running.
bool EndsWithin(pid_t command, int limitMilliseconds) {
    const long long deadline = MonotonicMilliseconds() + limitMilliseconds;
    while (true) {
        siginfo_t info = {};
        const int got = waitid(P_PID, static_cast<id_t>(command), &info, WEXITED | WNOHANG | WNOWAIT);
        if ((got == 0 && info.si_pid == command) || (got < 0 && errno != EINTR)) return true;
        if (MonotonicMilliseconds() >= deadline) return false;
        WaitOneStep();
    }
}

// Puts a descriptor in place as the child's standard stream, or /dev/null
// for -1.
void UseAs(int descriptor, int stream) {
    int source = descriptor >= 0 ? descriptor : open("/dev/null", O_RDWR);
    if (source < 0) return;
    if (source != stream) dup2(source, stream);
}

[[noreturn]] void RunInChild(const std::vector<std::string>& words, int input, int output, int errors,
                             int startReport) {
    std::vector<char*> arguments;
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    UseAs(input, STDIN_FILENO);
    UseAs(output, STDOUT_FILENO);
    UseAs(errors, STDERR_FILENO);
    setpgid(0, 0);
    signal(SIGPIPE, SIG_DFL);
    execvp(arguments[0], arguments.data());
    int reason = errno;
    (void)!write(startReport, &reason, sizeof reason);
    _exit(127);
}

}  // namespace

// The start report pipe closes by itself when exec succeeds and carries
// errno when it fails.
pid_t StartCommand(const std::vector<std::string>& words, int input, int output, int errors) {
    if (words.empty()) return -1;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t child = fork();
    if (child == 0) RunInChild(words, input, output, errors, report[1]);
    close(report[1]);
    if (child > 0) {
        // Set on both sides: the group exists whichever runs first.
        setpgid(child, child);
        RememberRunningCommand(child);
    }
    int reason = 0;
    ssize_t got = child < 0 ? -1 : read(report[0], &reason, sizeof reason);
    close(report[0]);
    if (got == 0) return child;
    if (child > 0) CommandSucceeded(child);
    return -1;
}

bool CommandSucceeded(pid_t command, int limitMilliseconds) {
    int status = 0;
    const long long deadline = MonotonicMilliseconds() + limitMilliseconds;
    while (PendingTerminationSignal() == 0) {
        const bool limited = limitMilliseconds != WAIT_WITHOUT_LIMIT;
        const pid_t got = waitpid(command, &status, limited ? WNOHANG : 0);
        if (got == command || (got < 0 && errno != EINTR)) {
            ForgetRunningCommand(command);
            return got == command && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (limited && MonotonicMilliseconds() >= deadline) break;
        if (limited) WaitOneStep();
    }
    StopCommand(command);
    return false;
}

void StopCommand(pid_t command) {
    kill(-command, SIGTERM);
    EndsWithin(command, STOP_GRACE_MILLISECONDS);
    // Whatever is left of the group, the command itself or what it started.
    kill(-command, SIGKILL);
    int status = 0;
    while (waitpid(command, &status, 0) < 0 && errno == EINTR) {
    }
    ForgetRunningCommand(command);
}

std::vector<std::string> CommandWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t position = 0;
    while ((position = text.find_first_not_of(" \t", position)) != std::string::npos) {
        std::size_t end = text.find_first_of(" \t", position);
        if (end == std::string::npos) end = text.size();
        words.push_back(text.substr(position, end - position));
        position = end;
    }
    return words;
}
