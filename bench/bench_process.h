// One program run as its own process, timed from fork to exit, with its
// peak resident memory from wait4: how the process benchmarks measure.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

struct Cost {
    bool sound = false;  // it ran and exited with status 0
    double ms = 0;
    long maxRssKb = 0;
};

// Runs arguments[0] (a path) with its standard output and error going to `log`.
inline Cost RunProcess(const std::vector<std::string>& arguments, const std::string& log) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    Cost cost;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return cost;
    if (pid == 0) {
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return cost;
    cost.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cost.maxRssKb = usage.ru_maxrss;
    cost.sound = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}
