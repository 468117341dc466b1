// One program run as its own process, timed from fork to exit, with its
// peak resident memory from wait4: how the process benchmarks measure; the
// scratch directory and files those processes write; and the options a
// process benchmark is started with.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <variant>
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

// Shows the log of a process that failed; false.
inline bool ReportFailedRun(const std::string& what, const std::string& log) {
    std::fprintf(stderr, "%s failed:\n", what.c_str());
    std::system(("cat " + log + " >&2").c_str());
    return false;
}

// A file's size in bytes; -1 when it is not there.
inline long FileSize(const std::string& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long>(size);
}

// A new directory PARENT/NAME.XXXXXX; false (said) when it cannot be made.
inline bool MakeScratchDirectory(const std::string& parent, const std::string& name, std::string& path) {
    std::string pattern = parent + "/" + name + ".XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return false;
    }
    path = pattern;
    return true;
}

// Ends with the scratch directory: kept, and said where with what it holds
// (`holds` starts the sentence), or removed.
inline void LeaveScratchDirectory(const std::string& path, bool keep, const char* holds) {
    if (keep)
        std::printf("%s are in %s\n", holds, path.c_str());
    else
        std::filesystem::remove_all(path);
}

// An option of a benchmark's command line and where it goes: the text after
// it, the whole number after it (raised to `least`), or true for a flag.
struct BenchOption {
    const char* name;
    std::variant<std::string*, int*, bool*> value;
    int least = std::numeric_limits<int>::min();
};

// Reads the command line into the options' places; an option it does not
// know, or one without its value, ends it with "usage: PROGRAM `usage`"
// and false.
inline bool ParseBenchOptions(int argc, char** argv, std::initializer_list<BenchOption> known,
                              const char* usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto found = std::find_if(known.begin(), known.end(),
                                  [&](const BenchOption& o) { return option == o.name; });
        bool flag = found != known.end() && std::holds_alternative<bool*>(found->value);
        if (found == known.end() || (!flag && i + 1 >= argc)) {
            std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
            return false;
        }
        if (flag)
            *std::get<bool*>(found->value) = true;
        else if (std::string* const* text = std::get_if<std::string*>(&found->value))
            **text = argv[++i];
        else
            *std::get<int*>(found->value) = std::max(found->least, std::atoi(argv[++i]));
    }
    return true;
}
