/*
 * Starts a command with fork and exec and later waits for its exit status. StartCommand blocks on
 * a report pipe until the exec has either worked or failed, so its caller learns of a missing
 * program at once. A process id it returns still has to be passed to CommandSucceeded, which reaps
 * the child.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.h"

namespace {

// Puts a descriptor in place as the child's standard stream, or /dev/null
// for -1.
void UseAs(int descriptor, int stream) {
    int source = descriptor >= 0 ? descriptor : open("/dev/null", O_RDWR);
    if (source < 0) return;
    if (source != stream) dup2(source, stream);
}

[[noreturn]] void RunInChild(const std::vector<std::string>& words, int input, int output, int startReport) {
    std::vector<char*> arguments;
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    UseAs(input, STDIN_FILENO);
    UseAs(output, STDOUT_FILENO);
    UseAs(-1, STDERR_FILENO);
    // An ignored SIGPIPE would stay ignored across exec; the default lets the command end when its
    // own reader goes away.
    signal(SIGPIPE, SIG_DFL);
    execvp(arguments[0], arguments.data());
    int reason = errno;
    (void)!write(startReport, &reason, sizeof reason);
    // Unlike exit, this does not flush the stdio buffers copied from the parent, whose contents
    // would otherwise be written twice.
    _exit(127);
}

}  // namespace

// The start report pipe closes by itself when exec succeeds and carries
// errno when it fails.
pid_t StartCommand(const std::vector<std::string>& words, int input, int output) {
    if (words.empty()) return -1;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t child = fork();
    if (child == 0) RunInChild(words, input, output, report[1]);
    // The parent's write end must be closed before the read, which would otherwise never see the
    // end of the pipe after a successful exec.
    close(report[1]);
    int reason = 0;
    ssize_t got = child < 0 ? -1 : read(report[0], &reason, sizeof reason);
    close(report[0]);
    if (got == 0) return child;
    // The child whose exec failed has to be reaped too, or it stays as a zombie.
    if (child > 0) CommandSucceeded(child);
    return -1;
}

bool CommandSucceeded(pid_t command) {
    int status = 0;
    while (PendingTerminationSignal() == 0) {
        if (waitpid(command, &status, 0) == command) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // An interrupted wait goes round again, so that a termination signal is noticed by the
        // loop condition.
        if (errno != EINTR) return false;
    }
    return false;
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
