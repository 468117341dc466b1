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

// An environment variable holds `value` while the object lives; what it
// held before, or nothing, comes back when it goes.
class TemporaryVariable {
public:
    TemporaryVariable(const char* name, const std::string& value);
    ~TemporaryVariable();
    TemporaryVariable(const TemporaryVariable&) = delete;
    TemporaryVariable& operator=(const TemporaryVariable&) = delete;

private:
    const char* name_;
    bool hadValue_ = false;
    std::string savedValue_;
};

// HOME names `directory` while the object lives.
class TemporaryHome : public TemporaryVariable {
public:
    explicit TemporaryHome(const std::string& directory) : TemporaryVariable("HOME", directory) {}
};

// XDG_CONFIG_HOME names `directory` while the object lives: the user's
// settings (KVX.CFG, the Mailer ID last used) are kept in its kestrova/.
class TemporaryConfigHome : public TemporaryVariable {
public:
    explicit TemporaryConfigHome(const std::string& directory) : TemporaryVariable("XDG_CONFIG_HOME", directory) {}
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);
// Copies a shipped run-time file from data/ into a directory.
void CopyRuntimeFile(const std::string& name, const std::string& directory);

// Runs a shell command; returns its exit status, with its standard output
// and standard error (merged) in `output`.
int RunCommand(const std::string& command, std::string& output);
