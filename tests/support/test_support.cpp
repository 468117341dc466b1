/*
 * Gives tests files, environment variables and commands that leave little behind. The two classes
 * do their work in the constructor and undo it in the destructor, so a test that ends early is
 * still tidied up; the functions read, write and copy whole files and run shell commands.
 */
#include "tests/support/test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvx-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a modifiable buffer.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

ScratchDirectory::~ScratchDirectory() {
    // With an error_code remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TemporaryVariable::TemporaryVariable(const char* name, const std::string& value) : name_(name) {
    const char* before = std::getenv(name);
    hadValue_ = before != nullptr;
    // Copied before setenv, which may invalidate the pointer from getenv.
    if (hadValue_) savedValue_ = before;
    setenv(name, value.c_str(), 1);
}

TemporaryVariable::~TemporaryVariable() {
    if (hadValue_)
        setenv(name_, savedValue_.c_str(), 1);
    else
        unsetenv(name_);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void CopyRuntimeFile(const std::string& name, const std::string& directory) {
    // The name is appended directly, so the directory must end in "/".
    std::filesystem::copy_file(std::string(KVX_DATA_DIR) + "/" + name, directory + name,
                               std::filesystem::copy_options::overwrite_existing);
}

int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return -1;
    char chunk[4096];
    size_t count;
    while ((count = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, count);
    int status = pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, like a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
