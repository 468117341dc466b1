// Helpers shared by the tests: scratch directories, a home directory of
// their own, and whole-file I/O.
#pragma once

#include <ostream>
#include <string>

#include "platform/result_code.h"

// A failing expectation prints a code as its number.
inline std::ostream& operator<<(std::ostream& out, ResultCode code) { return out << CodeNumber(code); }

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    // The directory's path, ending in "/".
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// HOME names `directory` while the object lives; the HOME before it, or
// none, comes back when it goes.
class TemporaryHome {
public:
    explicit TemporaryHome(const std::string& directory);
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    bool hadHome_ = false;
    std::string savedHome_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);
// Copies a shipped run-time file from data/ into a directory.
void CopyRuntimeFile(const std::string& name, const std::string& directory);

// Runs a shell command; returns its exit status, with its standard output
// and standard error (merged) in `output`.
int RunCommand(const std::string& command, std::string& output);
