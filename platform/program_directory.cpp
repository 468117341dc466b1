#include "platform/program_directory.h"

#include <cstring>

#include "platform/file_io.h"

namespace {

// The run-time files that no save or export may overwrite; the program's
// own executable joins them. The help index is one of them as much as the
// help text: a design saved under its name would leave Help without topics.
constexpr const char* PROGRAM_FILE_NAMES[] = {
    "KVX.DEF",    "KVX.CFG", "KVX.MSG", "KVXDEMO.HLP", "KVXPCL5.FTI",
    "KVXPS1.FTI", "KVX.PS",  "KVX.PRT", "KVXDEMO.HDX",
};

std::string programName;  // the name part of argument 0

std::string AfterCurrentDirectory(const std::string& directory) {
    if (!directory.empty() && directory[0] == '/') return directory;
    std::string current = CurrentDirectory();
    if (current.empty() || current.back() != '/') current += '/';
    return directory.rfind("./", 0) == 0 ? current + directory.substr(2) : current + directory;
}

bool SetDirectory(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    if (directory.size() >= sizeof ProgramDirectory) return false;
    std::strcpy(ProgramDirectory, directory.c_str());
    return true;
}

// A usable name part: not empty, at most 255 printable bytes.
bool ValidName(const std::string& name) {
    return !name.empty() && name.size() <= 255 && !HasControlCharacter(name);
}

// The running executable's name; every save and export asks for it.
const std::string& ExecutableName() {
    static const std::string name = NamePart(ExecutablePath());
    return name;
}

bool IsProgramFile(const std::string& name) {
    for (const char* programFile : PROGRAM_FILE_NAMES) {
        if (name == programFile) return true;
    }
    const std::string& executable = ExecutableName();
    return (!executable.empty() && name == executable) || (!programName.empty() && name == programName);
}

}  // namespace

ResultCode FindProgramDirectory(const char* programPath) {
    std::string path = programPath == nullptr ? "" : programPath;
    programName = NamePart(path);
    std::string directory;
    if (path.find('/') != std::string::npos) {
        directory = AfterCurrentDirectory(DirectoryPart(path));
    } else {
        directory = FindOnPath("KVX.CFG");
        if (!directory.empty()) directory = AfterCurrentDirectory(directory);
    }
    if (directory.empty() || !SetDirectory(directory)) return RC_CONFIG_NOT_ON_PATH;
    return RC_OK;
}

ConfigurationHeader CheckConfigurationHeader() {
    FileHandle* file = OpenFile(RunTimeFilePath("KVX.CFG"), OpenMode::READ);
    if (file == nullptr) return ConfigurationHeader::CANNOT_OPEN;
    char line[80];
    bool read = ReadLine(file, line, sizeof line);
    CloseAfterReading(file);
    TakeCriticalErrorStatus();
    if (!read) return ConfigurationHeader::CANNOT_READ;
    // Whatever follows the header (the version, blanks, the line end) is not looked at.
    bool matches = std::strncmp(line, CONFIGURATION_FILE_HEADER, std::strlen(CONFIGURATION_FILE_HEADER)) == 0;
    return matches ? ConfigurationHeader::GOOD : ConfigurationHeader::WRONG;
}

ResultCode IsProgramFileName(const std::string& path) {
    std::string name = NamePart(path);
    if (!ValidName(name) || !IsProgramFile(name)) return RC_OK;
    std::string directory = ResolvedPath(AfterCurrentDirectory(DirectoryPart(path)));
    if (directory.empty()) return RC_OK;
    // Also where the program reads it from: the user's copy, or the
    // installed one.
    bool isProgramFile = directory == ResolvedPath(ProgramDirectory) ||
                         directory == ResolvedPath(DirectoryPart(RunTimeFilePath(name)));
    return isProgramFile ? RC_PROGRAM_FILE : RC_OK;
}

std::vector<std::string> DriveList() { return {"/", "~"}; }
