// Disk and printer-port services: the file wrappers with the critical-error
// status, directories and patterns, the program's own path and the PATH.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result_code.h"

// The critical-error status: FILE_STATUS_OK when no I/O error has occurred
// since it was last taken, 601 after a disk error (EIO, ENOSPC, EDQUOT,
// EROFS...), 602 after an error on a printer port.
constexpr int FILE_STATUS_OK = 600;
constexpr int FILE_STATUS_DISK_ERROR = 601;
constexpr int FILE_STATUS_DEVICE_ERROR = 602;
extern int CriticalErrorStatus;
int TakeCriticalErrorStatus();  // returns the status and resets it to 600

// The directory of the running program; always ends in "/".
extern char ProgramDirectory[256];

// Where a run-time file is read from, the first place that holds it: the
// user's settings folder for the files a user may change (KVX.CFG, KVX.DEF,
// KVX.PRT), ProgramDirectory, the shared data folder of a copy installed
// around ProgramDirectory (bin/../share/kestrova/), and last the data folder
// the program was installed to. ProgramDirectory + name when none holds it.
std::string RunTimeFilePath(const std::string& name);
// The user's settings folder: $XDG_CONFIG_HOME/kestrova/, or
// ~/.config/kestrova/ when that variable is unset or not absolute.
std::string UserSettingsDirectory();

// An open text file or port. Files opened for writing are written to a
// temporary file in the same directory and renamed over the target only by
// a CloseFile after every write succeeded, so a failed save leaves the old
// file as it was.
struct FileHandle;

// WRITE_DERIVED is a file that can be made again from its design (an EPS
// file, a proof, a print job sent to a file): put in place whole like any
// other, but not forced to the disk first, which a design or a settings
// file that cannot be made again is.
enum class OpenMode { READ, WRITE_TEXT, WRITE_BINARY, WRITE_DERIVED };

// Opens a file; nullptr on failure (errno-based, and the critical-error
// status is taken).
FileHandle* OpenFile(const std::string& path, OpenMode mode);
// Opens a printer port ("LPT1:" ... "COM3:") through its KVX.PRT mapping in
// the program directory: a device or file path, or "|command" run directly.
// With crlf, every "\n" written goes out as "\r\n". nullptr on failure.
FileHandle* OpenPort(const std::string& portName, bool crlf);
// Starts a converter (a command run directly, no shell): what is written
// to the returned handle reaches its standard input, and its standard
// output goes into `output`, a file opened for writing, which is saved only
// when `output` is closed. Closing the returned handle waits for the
// command; the close fails when it exits with a status other than 0.
// nullptr when the command cannot be started.
FileHandle* OpenFilterCommand(const std::vector<std::string>& words, FileHandle* output);
// Reads one line like fgets: at most size - 1 bytes, the line feed kept;
// a trailing carriage return before the line feed is dropped. false at end
// of file or on a read error (the critical-error status then says which).
bool ReadLine(FileHandle* file, char* buffer, int size);
// Reads up to size bytes; the number read, 0 at end, -1 on error.
long ReadBytes(FileHandle* file, char* buffer, long size);
// Writes text; the number of bytes written, or -1 on failure.
int WriteString(FileHandle* file, const char* text);
int WriteBytes(FileHandle* file, const char* data, std::size_t length);
// Closes; RC_OK, or RC_CLOSE_FAILED when a write, the flush, the rename or
// the port command failed (a failed write file is then discarded, the
// target intact).
ResultCode CloseFile(FileHandle* file);
// Closes a file that was only read: its close has nothing left to lose.
void CloseAfterReading(FileHandle* file);
// Closes a file opened for writing without keeping anything it received.
void AbandonFile(FileHandle* file);

// The system's reason (strerror) for the file operation that failed last,
// empty when the last one begun did not fail; reset by taking it and by the
// next open. A message about a file that cannot be read or written ends
// with it on the command line.
std::string TakeFileErrorReason();

// What a port's command has written on its standard error, on one line:
// of the open port, or (null) of the last port whose command failed when
// it was closed, which is then forgotten. Empty when it said nothing.
std::string PortCommandSaid(const FileHandle* file);

// Test hook: makes the next writes fail as a full disk would (ENOSPC) once
// `afterBytes` more bytes have been written; -1 turns the fault off.
void InjectWriteFailure(long afterBytes);
// Test hook for random sessions: files are opened, directories listed,
// entered and made only inside `directory` (an absolute path); anything
// else fails as a missing file would. "" lifts the confinement.
void ConfineFilesTo(const std::string& directory);

// The name part of a path (what follows the last "/"), and the directory
// part up to and including that "/" (empty when the path has none).
std::string NamePart(const std::string& path);
std::string DirectoryPart(const std::string& path);
// A byte below 0x20 or DEL: no usable file name, and no line of the
// program's text files, holds one.
bool HasControlCharacter(const std::string& text);

constexpr int FILE_NAME_PART_MAX = 255;
// The system's limit of a whole path, its ending zero included (PATH_MAX).
constexpr int FILE_PATH_SIZE = 4096;
// Whether the system takes the path: no part longer than 255 bytes, and
// the whole shorter than FILE_PATH_SIZE.
bool FitsPathLimits(const std::string& path);
// A valid name is a path whose last component is not empty, is at most 255
// bytes long and holds printable characters only.
bool IsValidFileName(const std::string& path);

// The absolute path with every symbolic link resolved; empty when the path
// does not lead to anything.
std::string ResolvedPath(const std::string& path);

bool FileExists(const std::string& path);
// What tells that a file changed: its size and its modification time.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    long long modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);
bool IsDirectory(const std::string& path);
// A regular file, or a link to one: not a directory, pipe, device or socket.
bool IsRegularFile(const std::string& path);
// Makes the directory and every missing one above it (mode 0700 for the
// user's own settings); true when it exists afterwards.
bool MakeDirectories(const std::string& path);
std::string CurrentDirectory();  // ends without "/" except for the root
bool ChangeDirectory(const std::string& path);
std::string HomeDirectory();  // ends in "/"
// "~" and a path beginning with "~/" lead to the home directory; any other
// path is returned as it stands.
std::string ExpandHome(const std::string& path);
// Entries of a directory: names only, "." excluded; directories or files.
struct DirectoryEntry {
    std::string name;
    bool isDirectory = false;
};
bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries);
// Pattern match with "*" and "?", case-insensitive ("*.KVX" lists card.kvx).
bool MatchesPattern(const std::string& name, const std::string& pattern);
// The running executable's path, its directory, and a file looked for
// along the PATH (empty when not found). The directories end in "/".
std::string ExecutablePath();
std::string ExecutableDirectory();
std::string FindOnPath(const std::string& fileName);
std::string GetEnvironment(const char* name);  // empty when unset
