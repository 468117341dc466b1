#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <memory>

#include "platform/child_process.h"
#include "platform/port_map.h"
#include "platform/signals.h"
#include "platform/unfinished_files.h"

int CriticalErrorStatus = FILE_STATUS_OK;
char ProgramDirectory[256] = "./";

// Room for bytes that are always written before they are read: left
// uninitialised, so that a 64 KiB buffer costs only the pages a small file
// touches.
class ByteBuffer {
public:
    void Allocate(std::size_t size) {
        bytes_ = std::make_unique_for_overwrite<char[]>(size);
        size_ = size;
    }
    char* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }
    char operator[](std::size_t at) const { return bytes_[at]; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

struct FileHandle {
    FILE* stream = nullptr;      // a port, or a device or pipe written in place
    int descriptor = -1;         // a file being read, or the temporary file of a save
    ByteBuffer buffer;           // bytes read ahead, or bytes waiting to be written
    std::size_t next = 0;        // reading: the next byte of the buffer
    std::size_t filled = 0;      // the end of the bytes in the buffer
    bool atEnd = false;          // reading: a read found the end of the file
    OpenMode mode = OpenMode::READ;
    bool isPort = false;
    bool crlf = false;
    bool failed = false;         // a write, flush or read went wrong
    std::string target;          // the file a write is for
    std::string temporary;       // where it is written until CloseFile; empty: in place
    bool unnamed = false;        // written without a name, linked in at the target when closed
    pid_t command = -1;          // the printer command of a "|" port, or a converter
    int stallLimit = WAIT_WITHOUT_LIMIT;  // milliseconds the command may go without reading
    int commandErrors = -1;      // an unnamed file holding what a port's command wrote on its standard error
};

namespace {

constexpr const char* PORT_MAP_FILE = "KVX.PRT";

// The run-time files a user may change have a copy of their own in the
// user's settings folder.
bool IsUserSettingsFile(const std::string& name) {
    return name == "KVX.CFG" || name == "KVX.DEF" || name == PORT_MAP_FILE;
}

long writeFailureAfter = -1;
int lastFileError = 0;  // errno of the last failed file operation, 0 when none
std::string confinement;  // ends in "/"; empty: everywhere

// The absolute path with "." and ".." taken out by their names alone.
std::string LexicalPath(const std::string& path) {
    std::string whole = !path.empty() && path[0] == '/' ? path : CurrentDirectory() + "/" + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= whole.size()) {
        std::size_t slash = whole.find('/', start);
        if (slash == std::string::npos) slash = whole.size();
        const std::string part = whole.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    return result + "/";
}

bool Reachable(const std::string& path) {
    return confinement.empty() || LexicalPath(path).rfind(confinement, 0) == 0;
}

// Any failed transfer is a critical error of its medium: a file on a disk,
// or a printer port.
void RecordFailure(FileHandle* file) {
    if (errno != 0) lastFileError = errno;
    file->failed = true;
    CriticalErrorStatus = file->isPort ? FILE_STATUS_DEVICE_ERROR : FILE_STATUS_DISK_ERROR;
}

constexpr std::size_t FILE_BUFFER_SIZE = 64 * 1024;
constexpr std::size_t FILE_READ_BUFFER_MIN = 4096;

// A save goes to the file a symbolic link points at, so that the link
// stays; `status` is then that file's. Only a link as the last part of the
// path needs resolving: a rename into a linked directory lands where the
// link leads anyway. false when nothing is at the path.
bool FindTarget(const std::string& path, std::string& target, struct stat& status) {
    target = path;
    if (lstat(path.c_str(), &status) != 0) return false;
    if (!S_ISLNK(status.st_mode)) return true;
    std::string resolved = ResolvedPath(path);
    if (!resolved.empty()) target = resolved;
    return stat(target.c_str(), &status) == 0;
}

mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A handle on a descriptor that was opened without waiting; from here on
// its transfers wait as usual. nullptr, the descriptor closed, on failure.
FileHandle* HandleOn(int descriptor, const char* mode) {
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    FILE* stream = fdopen(descriptor, mode);
    if (stream == nullptr) {
        close(descriptor);
        return nullptr;
    }
    auto* file = new FileHandle;
    file->stream = stream;
    return file;
}

// Opened without waiting: a named pipe that no program writes into then
// reads as empty instead of holding the program until a writer comes. On a
// regular file the flag changes nothing; anything else waits as usual from
// here on. The file is read through a buffer of its own, in large pieces.
FileHandle* OpenForReading(const std::string& path) {
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(descriptor);
        errno = EISDIR;
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    auto* file = new FileHandle;
    file->descriptor = descriptor;
    // A small file fits whole, with room for the read that finds its end
    // (some files say they are empty and are not).
    std::size_t size = S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) + 1 : FILE_BUFFER_SIZE;
    file->buffer.Allocate(std::clamp(size, FILE_READ_BUFFER_MIN, FILE_BUFFER_SIZE));
    return file;
}

// Makes bytes available in the buffer; false at the end of the file or on
// a read error (then recorded). The end, once found, is not read again.
bool FillBuffer(FileHandle* file) {
    if (file->next < file->filled) return true;
    if (file->atEnd || file->failed) return false;
    ssize_t got;
    do {
        got = read(file->descriptor, file->buffer.data(), file->buffer.size());
    } while (got < 0 && errno == EINTR);
    file->next = 0;
    file->filled = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (got == 0) file->atEnd = true;
    if (got < 0) RecordFailure(file);
    return got > 0;
}

// A print job is megabytes: a device or a pipe gets it in large pieces.
void BufferLargely(FileHandle* file) {
    file->buffer.Allocate(FILE_BUFFER_SIZE);
    setvbuf(file->stream, file->buffer.data(), _IOFBF, file->buffer.size());
}

// Something that is not a regular file (a device, a pipe) cannot be
// replaced by a rename and is written directly.
FileHandle* OpenInPlace(const std::string& target, OpenMode mode) {
    FILE* stream = std::fopen(target.c_str(), "wb");
    if (stream == nullptr) return nullptr;
    auto* file = new FileHandle;
    file->stream = stream;
    file->mode = mode;
    file->target = target;
    BufferLargely(file);
    return file;
}

// Hidden beside the target, short enough for any name the target can have;
// a template for mkostemp.
std::string HiddenNameBeside(const std::string& target) {
    return DirectoryPart(target) + "." + NamePart(target).substr(0, 200) + ".XXXXXX";
}

// A file is written as a file without a name in the target's directory
// and gets its name only once it is complete and on the disk: nothing is
// left behind when the program is stopped on the way, and forcing it to
// the disk does not also have to record a temporary name. Its mode is
// that of any new file (0666 less the umask). -1 where the file system
// cannot make such a file, or where /proc, through which it is linked in,
// is missing.
int OpenUnnamedFile(const std::string& target) {
    if (access("/proc/self/fd", X_OK) != 0) return -1;
    const std::string directory = DirectoryPart(target);
    return open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

FileHandle* OpenForWriting(const std::string& path, OpenMode mode) {
    std::string target;
    struct stat status;
    bool exists = FindTarget(path, target, status);
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    if (exists && !S_ISREG(status.st_mode)) return OpenInPlace(target, mode);
    // The rename would replace a file its owner made read-only.
    if (exists && access(target.c_str(), W_OK) != 0) return nullptr;
    if (NamePart(target).empty()) return nullptr;
    std::string temporary;
    int descriptor = OpenUnnamedFile(target);
    if (descriptor < 0) {
        temporary = HiddenNameBeside(target);
        descriptor = mkostemp(temporary.data(), O_CLOEXEC);
        if (descriptor < 0) return nullptr;
        if (!exists) fchmod(descriptor, NewFileMode());
    }
    if (exists) fchmod(descriptor, status.st_mode & 07777);
    auto* file = new FileHandle;
    file->descriptor = descriptor;
    file->buffer.Allocate(FILE_BUFFER_SIZE);
    file->mode = mode;
    file->target = target;
    file->temporary = temporary;
    file->unnamed = temporary.empty();
    if (!file->unnamed) RememberUnfinishedFile(temporary);
    return file;
}

// Links the unnamed file in at a hidden name beside its target, which
// CloseFile then renames over the target as it does a named temporary
// file. The name is reserved by mkostemp and given up just before the
// link: a program taking it in that moment only sends the link on to the
// next name.
bool LinkAtHiddenName(FileHandle* file, const std::string& self) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string temporary = HiddenNameBeside(file->target);
        const int reserved = mkostemp(temporary.data(), O_CLOEXEC);
        if (reserved < 0) return false;
        close(reserved);
        unlink(temporary.c_str());
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            file->temporary = temporary;
            RememberUnfinishedFile(temporary);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Gives the finished unnamed file its name; a file of that name (the old
// one, or one that appeared while it was written) is replaced by a rename.
bool LinkIntoPlace(FileHandle* file) {
    const std::string self = "/proc/self/fd/" + std::to_string(file->descriptor);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file->target.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    return errno == EEXIST && LinkAtHiddenName(file, self);
}

bool IsWriting(const FileHandle* file) { return file->mode != OpenMode::READ; }

// The finished temporary file takes the target's name. A rename over an
// existing file makes the file system (ext4) write the new one out at once;
// a derived file, which need not be on the disk, swaps names with the old
// one instead, and the old one goes.
bool PutInPlace(FileHandle* file) {
    const char* temporary = file->temporary.c_str();
    if (file->mode == OpenMode::WRITE_DERIVED &&
        renameat2(AT_FDCWD, temporary, AT_FDCWD, file->target.c_str(), RENAME_EXCHANGE) == 0) {
        unlink(temporary);
        return true;
    }
    return std::rename(temporary, file->target.c_str()) == 0;
}

// A command's input does not wait on its own: a command that stops reading
// fails the job once it has not taken a byte for its limit, and a
// termination signal fails it at once. true when there is room again.
bool CommandTakesMore(const FileHandle* file) {
    struct pollfd room = {file->descriptor, POLLOUT, 0};
    while (PendingTerminationSignal() == 0) {
        const int ready = poll(&room, 1, file->stallLimit);
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
    return false;
}

// Sends the bytes waiting in the buffer of a file written by descriptor.
// A job for a printer ends at a termination signal: the program is to end,
// and the printer must not get the rest of it as if nothing had happened.
bool FlushBuffer(FileHandle* file) {
    if (file->isPort && PendingTerminationSignal() != 0) {
        file->filled = 0;
        RecordFailure(file);
        return false;
    }
    std::size_t sent = 0;
    while (sent < file->filled) {
        ssize_t done = write(file->descriptor, file->buffer.data() + sent, file->filled - sent);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0 && errno == EAGAIN && CommandTakesMore(file)) continue;
        if (done <= 0) {
            file->filled = 0;
            RecordFailure(file);
            return false;
        }
        sent += static_cast<std::size_t>(done);
    }
    file->filled = 0;
    return true;
}

bool PutBytes(FileHandle* file, const char* data, std::size_t length) {
    if (file->stream != nullptr) return std::fwrite(data, 1, length, file->stream) == length;
    while (length > 0) {
        if (file->filled == file->buffer.size() && !FlushBuffer(file)) return false;
        std::size_t piece = std::min(length, file->buffer.size() - file->filled);
        std::memcpy(file->buffer.data() + file->filled, data, piece);
        file->filled += piece;
        data += piece;
        length -= piece;
    }
    return true;
}

// Writes bytes as they are, honouring the injected disk-full fault.
bool WriteRaw(FileHandle* file, const char* data, std::size_t length) {
    if (file->failed) return false;
    std::size_t allowed = length;
    if (writeFailureAfter >= 0 && static_cast<long>(length) > writeFailureAfter) {
        allowed = static_cast<std::size_t>(writeFailureAfter);
    }
    if (!PutBytes(file, data, allowed)) {
        RecordFailure(file);
        return false;
    }
    if (writeFailureAfter >= 0) writeFailureAfter -= static_cast<long>(allowed);
    if (allowed < length) {
        errno = ENOSPC;
        RecordFailure(file);
        return false;
    }
    return true;
}

// Every line feed goes out as a carriage return and a line feed; the bytes
// are translated piece by piece and each piece is written at once.
bool WriteTranslated(FileHandle* file, const char* data, std::size_t length) {
    char piece[1024];
    std::size_t filled = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (data[i] == '\n') piece[filled++] = '\r';
        piece[filled++] = data[i];
        if (filled >= sizeof piece - 1) {
            if (!WriteRaw(file, piece, filled)) return false;
            filled = 0;
        }
    }
    return WriteRaw(file, piece, filled);
}

// Flushes, forces a file to the disk and closes; false when any step failed.
bool FinishStream(FileHandle* file) {
    bool ok = !file->failed;
    if (file->stream != nullptr) {
        if (std::fflush(file->stream) != 0) ok = false;
        if (std::fclose(file->stream) != 0) ok = false;
        file->stream = nullptr;
    } else {
        if (ok && !FlushBuffer(file)) ok = false;
        // The user's file is on the disk before it takes its name or
        // replaces the old one.
        if (ok && file->mode != OpenMode::WRITE_DERIVED && fsync(file->descriptor) != 0) ok = false;
        if (ok && file->unnamed && !LinkIntoPlace(file)) ok = false;
        if (close(file->descriptor) != 0) ok = false;
        file->descriptor = -1;
    }
    if (!ok) RecordFailure(file);
    return ok;
}

// The text of KVX.PRT, read whole, every line at its length; empty when
// there is none.
std::string PortMapText() {
    FILE* map = std::fopen(RunTimeFilePath(PORT_MAP_FILE).c_str(), "r");
    if (map == nullptr) return "";
    std::string text;
    char piece[4096];
    std::size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, map)) > 0) text.append(piece, got);
    std::fclose(map);
    return text;
}

// A reader of the job's pipe of our own, opened once the whole job has
// been sent: the pipe then outlives the command, so that what the command
// left unread can still be counted after it ended. -1 when the pipe cannot
// be reopened.
int WatchUnreadJob(const FileHandle* file) {
    std::string pipe = "/proc/self/fd/" + std::to_string(file->descriptor);
    return open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// A command that ended, even with status 0, before reading the whole job
// has not printed it.
bool JobLeftUnread(int watch) {
    int unread = 0;
    return watch >= 0 && ioctl(watch, FIONREAD, &unread) == 0 && unread > 0;
}

// Paths in KVX.PRT are taken after the directory that holds it; "~/" is home.
std::string PortPath(const std::string& path) {
    if (path[0] == '/') return path;
    if (path.rfind("~/", 0) == 0) return ExpandHome(path);
    return DirectoryPart(RunTimeFilePath(PORT_MAP_FILE)) + path;
}

// A serial line is a terminal, whose output processing would turn every
// line feed of a job into a carriage return and line feed: a PCL job's
// bytes would change and a PostScript line end would double its return.
void SendBytesUnchanged(int descriptor) {
    struct termios settings;
    if (tcgetattr(descriptor, &settings) != 0) return;
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(descriptor, TCSANOW, &settings);
}

FileHandle* OpenPortDevice(const std::string& path) {
    // A printer that is not plugged in has no device file; creating a plain
    // file in its place would swallow the job as if it had been printed.
    std::string where = PortPath(path);
    if (!Reachable(where)) return nullptr;
    const bool underDev = where.rfind("/dev/", 0) == 0;
    struct stat status;
    const bool exists = stat(where.c_str(), &status) == 0;
    // A port that prints into a file gets it like any saved file: whole,
    // or the old one stays.
    if (exists ? S_ISREG(status.st_mode) : !underDev) {
        return OpenForWriting(where, OpenMode::WRITE_BINARY);
    }
    // No blocking on a serial line without carrier, and no controlling tty.
    int descriptor = open(where.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK, 0666);
    if (descriptor < 0) return nullptr;
    if (isatty(descriptor)) SendBytesUnchanged(descriptor);
    return HandleOn(descriptor, "wb");
}

// Starts the command with what is written to the handle on its standard
// input and its standard output on `output` (-1: nowhere). The input is
// written without waiting, so that a command that stops reading for
// `stallLimit` milliseconds fails the job instead of holding the program.
FileHandle* OpenCommandInput(const std::vector<std::string>& words, int output, int stallLimit,
                             int errors = -1) {
    // A command that goes away is a failed write, also where no terminal
    // session installed the signal handlers.
    signal(SIGPIPE, SIG_IGN);
    int job[2];
    if (pipe2(job, O_CLOEXEC) != 0) {
        if (errors >= 0) close(errors);
        return nullptr;
    }
    pid_t child = StartCommand(words, job[0], output, errors);
    close(job[0]);
    if (child <= 0) {
        close(job[1]);
        if (errors >= 0) close(errors);
        return nullptr;
    }
    fcntl(job[1], F_SETFL, fcntl(job[1], F_GETFL) | O_NONBLOCK);
    auto* file = new FileHandle;
    file->descriptor = job[1];
    file->buffer.Allocate(FILE_BUFFER_SIZE);
    file->mode = OpenMode::WRITE_BINARY;
    file->command = child;
    file->stallLimit = stallLimit;
    file->commandErrors = errors;
    return file;
}

// A file without a name for a command's standard error: it goes with the
// last descriptor, whatever becomes of the program.
int OpenCommandErrors() {
    const std::string directory = GetEnvironment("TMPDIR").empty() ? "/tmp" : GetEnvironment("TMPDIR");
    return open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

// What the command said, its lines joined, at most a message's worth.
std::string ReadCommandErrors(int errors) {
    if (errors < 0) return "";
    char text[200];
    const ssize_t got = pread(errors, text, sizeof text - 1, 0);
    std::string said(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    for (char& c : said)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    while (!said.empty() && said.back() == ' ') said.pop_back();
    return said;
}

void CloseCommandErrors(FileHandle* file) {
    if (file->commandErrors >= 0) close(file->commandErrors);
    file->commandErrors = -1;
}

std::string lastCommandSaid;  // of the last port command that failed when closed

// Ends a command's input: a job sent whole is closed and the command
// waited for; a cut one stops the command first, so that it never sees the
// end of its input. false unless the command read the whole job and
// succeeded.
bool FinishCommand(FileHandle* file) {
    if (file->failed || !FlushBuffer(file)) {
        StopCommand(file->command);
        close(file->descriptor);
        return false;
    }
    const int watch = WatchUnreadJob(file);
    close(file->descriptor);
    const bool ok = CommandSucceeded(file->command, file->stallLimit) && !JobLeftUnread(watch);
    if (watch >= 0) close(watch);
    if (!ok) lastCommandSaid = ReadCommandErrors(file->commandErrors);
    return ok;
}

}  // namespace

int TakeCriticalErrorStatus() {
    int status = CriticalErrorStatus;
    CriticalErrorStatus = FILE_STATUS_OK;
    return status;
}

FileHandle* OpenFile(const std::string& path, OpenMode mode) {
    lastFileError = 0;
    if (path.empty() || !Reachable(path)) return nullptr;
    // Only this open's own failure counts: an earlier error that its reader
    // did not claim must not make an existing file look missing.
    TakeCriticalErrorStatus();
    errno = 0;
    FileHandle* file = mode == OpenMode::READ ? OpenForReading(path) : OpenForWriting(path, mode);
    if (file == nullptr) lastFileError = errno != 0 ? errno : EINVAL;
    if (TakeCriticalErrorStatus() != FILE_STATUS_OK && file != nullptr) {
        AbandonFile(file);
        return nullptr;
    }
    return file;
}

FileHandle* OpenPort(const std::string& portName, bool crlf) {
    lastFileError = 0;
    const std::string map = PortMapText();
    std::string destination = PortMapDestination(map, portName);
    if (destination.empty()) return nullptr;
    // A pipe whose reader goes away is a failed write.
    signal(SIGPIPE, SIG_IGN);
    const int stallLimit = PortMapTimeoutSeconds(map) * 1000;
    FileHandle* file = destination[0] == '|'
                           ? OpenCommandInput(CommandWords(destination.substr(1)), -1, stallLimit,
                                              OpenCommandErrors())
                           : OpenPortDevice(destination);
    if (file == nullptr) return nullptr;
    file->mode = OpenMode::WRITE_BINARY;
    file->isPort = true;
    file->crlf = crlf;
    if (file->stream != nullptr) BufferLargely(file);
    return file;
}

FileHandle* OpenFilterCommand(const std::vector<std::string>& words, FileHandle* output) {
    if (output == nullptr || !IsWriting(output) || output->isPort) return nullptr;
    // What was written before the command's output goes first.
    int descriptor = output->descriptor;
    if (output->stream != nullptr) descriptor = std::fflush(output->stream) == 0 ? fileno(output->stream) : -1;
    else if (!FlushBuffer(output)) descriptor = -1;
    if (descriptor < 0) return nullptr;
    FileHandle* file = OpenCommandInput(words, descriptor, WAIT_WITHOUT_LIMIT);
    if (file != nullptr) file->target = words[0];
    return file;
}

bool ReadLine(FileHandle* file, char* buffer, int size) {
    if (file == nullptr || file->descriptor < 0 || IsWriting(file) || size < 2) return false;
    // As fgets: up to size - 1 bytes, through the line feed.
    std::size_t length = 0;
    std::size_t room = static_cast<std::size_t>(size) - 1;
    bool ended = false;
    while (length < room && !ended && FillBuffer(file)) {
        const char* start = file->buffer.data() + file->next;
        std::size_t piece = std::min(room - length, file->filled - file->next);
        const void* feed = std::memchr(start, '\n', piece);
        if (feed != nullptr) {
            piece = static_cast<std::size_t>(static_cast<const char*>(feed) - start) + 1;
            ended = true;
        }
        std::memcpy(buffer + length, start, piece);
        file->next += piece;
        length += piece;
    }
    if (file->failed || length == 0) return false;
    buffer[length] = '\0';
    if (length >= 2 && buffer[length - 2] == '\r' && buffer[length - 1] == '\n') {
        buffer[length - 2] = '\n';
        buffer[length - 1] = '\0';
    } else if (buffer[length - 1] == '\r') {
        // The line feed of a full buffer's carriage return waits in the
        // file; at the end of the file the carriage return ends the line.
        if (!FillBuffer(file)) {
            if (!file->failed) buffer[length - 1] = '\0';
        } else if (file->buffer[file->next] == '\n') {
            buffer[length - 1] = '\n';
            ++file->next;
        }
    }
    return true;
}

long ReadBytes(FileHandle* file, char* buffer, long size) {
    if (file == nullptr || file->descriptor < 0 || IsWriting(file) || size < 0) return -1;
    std::size_t got = 0;
    std::size_t wanted = static_cast<std::size_t>(size);
    while (got < wanted && FillBuffer(file)) {
        std::size_t piece = std::min(wanted - got, file->filled - file->next);
        std::memcpy(buffer + got, file->buffer.data() + file->next, piece);
        file->next += piece;
        got += piece;
    }
    if (got == 0 && file->failed) return -1;
    return static_cast<long>(got);
}

int WriteBytes(FileHandle* file, const char* data, std::size_t length) {
    if (file == nullptr || (file->stream == nullptr && file->descriptor < 0) || !IsWriting(file)) return -1;
    bool ok = file->crlf ? WriteTranslated(file, data, length) : WriteRaw(file, data, length);
    return ok ? static_cast<int>(length) : -1;
}

int WriteString(FileHandle* file, const char* text) { return WriteBytes(file, text, std::strlen(text)); }

ResultCode CloseFile(FileHandle* file) {
    if (file == nullptr) return RC_CLOSE_FAILED;
    bool ok = true;
    if (!IsWriting(file)) {
        close(file->descriptor);
    } else if (file->command > 0) {
        lastCommandSaid.clear();
        ok = FinishCommand(file);
        CloseCommandErrors(file);
        if (!ok) CriticalErrorStatus = FILE_STATUS_DEVICE_ERROR;
    } else {
        ok = FinishStream(file);
        if (!file->temporary.empty()) {
            if (ok && !PutInPlace(file)) {
                ok = false;
                CriticalErrorStatus = FILE_STATUS_DISK_ERROR;
            }
            if (!ok) unlink(file->temporary.c_str());
            ForgetUnfinishedFile(file->temporary);
        }
    }
    delete file;
    return ok ? RC_OK : RC_CLOSE_FAILED;
}

void CloseAfterReading(FileHandle* file) {
    // What a failed close of a read file could report was read already.
    static_cast<void>(CloseFile(file));
}

void AbandonFile(FileHandle* file) {
    if (file == nullptr) return;
    // The command goes before its input closes: it must not take the end
    // of a cut job for the end of the job.
    if (file->command > 0) StopCommand(file->command);
    CloseCommandErrors(file);
    if (file->stream != nullptr) std::fclose(file->stream);
    if (file->descriptor >= 0) close(file->descriptor);
    if (!file->temporary.empty()) {
        unlink(file->temporary.c_str());
        ForgetUnfinishedFile(file->temporary);
    }
    delete file;
}

std::string PortCommandSaid(const FileHandle* file) {
    if (file != nullptr) return ReadCommandErrors(file->commandErrors);
    std::string said;
    said.swap(lastCommandSaid);
    return said;
}

std::string TakeFileErrorReason() {
    const int error = lastFileError;
    lastFileError = 0;
    return error == 0 ? "" : std::strerror(error);
}

void InjectWriteFailure(long afterBytes) { writeFailureAfter = afterBytes; }

void ConfineFilesTo(const std::string& directory) {
    confinement = directory.empty() ? "" : LexicalPath(directory);
}

std::string NamePart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool HasControlCharacter(const std::string& text) {
    for (unsigned char ch : text) {
        if (ch < 0x20 || ch == 0x7F) return true;
    }
    return false;
}

std::string ResolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) == nullptr ? "" : std::string(resolved);
}

bool FileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

FileStamp StampOf(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return FileStamp{};
    constexpr long long NANOSECONDS = 1000LL * 1000 * 1000;
    return FileStamp{true, static_cast<long long>(status.st_size),
                     status.st_mtim.tv_sec * NANOSECONDS + status.st_mtim.tv_nsec};
}

bool IsRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool MakeDirectories(const std::string& path) {
    if (path.empty() || IsDirectory(path)) return !path.empty();
    if (!Reachable(path)) return false;
    const std::size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) return false;
    return mkdir(path.c_str(), 0700) == 0 || IsDirectory(path);
}

static_assert(FILE_PATH_SIZE == PATH_MAX && FILE_NAME_PART_MAX == NAME_MAX);

bool FitsPathLimits(const std::string& path) {
    if (path.size() >= static_cast<std::size_t>(FILE_PATH_SIZE)) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash - start > static_cast<std::size_t>(FILE_NAME_PART_MAX)) return false;
        start = slash + 1;
    }
    return true;
}

bool IsValidFileName(const std::string& path) {
    std::string name = NamePart(path);
    if (name.empty() || name.size() > FILE_NAME_PART_MAX) return false;
    if (name == "." || name == "..") return false;
    return !HasControlCharacter(path);
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return "";
    return buffer;
}

bool ChangeDirectory(const std::string& path) {
    const std::string where = ExpandHome(path);
    return !where.empty() && Reachable(where) && chdir(where.c_str()) == 0;
}

std::string HomeDirectory() {
    std::string home = GetEnvironment("HOME");
    if (home.empty()) {
        const passwd* user = getpwuid(getuid());
        if (user != nullptr && user->pw_dir != nullptr) home = user->pw_dir;
    }
    if (home.empty()) home = "/";
    if (home.back() != '/') home += '/';
    return home;
}

std::string ExpandHome(const std::string& path) {
    if (path == "~") return HomeDirectory();
    if (path.rfind("~/", 0) == 0) return HomeDirectory() + path.substr(2);
    return path;
}

bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    if (!Reachable(path.empty() ? "." : path)) return false;
    DIR* directory = opendir(path.empty() ? "." : path.c_str());
    if (directory == nullptr) return false;
    std::string prefix = path.empty() ? "" : (path.back() == '/' ? path : path + "/");
    while (const dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name == ".") continue;
        entries.push_back(DirectoryEntry{name, IsDirectory(prefix + name)});
    }
    closedir(directory);
    return true;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // Classic wildcard matching with one point to return to after a "*".
    std::size_t n = 0, p = 0, starAt = std::string::npos, resumeAt = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string ExecutablePath() {
    // The link is the kernel's own: absolute and with every link resolved.
    // It stays the same while the program runs: read once.
    static const std::string path = [] {
        char buffer[PATH_MAX];
        ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        return length <= 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
    }();
    return path;
}

std::string ExecutableDirectory() { return DirectoryPart(ExecutablePath()); }

std::string UserSettingsDirectory() {
    std::string base = GetEnvironment("XDG_CONFIG_HOME");
    if (base.empty() || base[0] != '/') base = HomeDirectory() + ".config";
    if (base.back() != '/') base += '/';
    return base + "kestrova/";
}

std::string RunTimeFilePath(const std::string& name) {
    std::vector<std::string> places;
    if (IsUserSettingsFile(name)) places.push_back(UserSettingsDirectory());
    places.push_back(ProgramDirectory);
    places.push_back(std::string(ProgramDirectory) + KVX_DATA_FROM_PROGRAM);
    places.push_back(KVX_INSTALLED_DATA_DIR);
    for (const std::string& place : places) {
        struct stat status;
        if (stat((place + name).c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) return place + name;
    }
    return std::string(ProgramDirectory) + name;
}

std::string FindOnPath(const std::string& fileName) {
    std::string path = GetEnvironment("PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string directory = path.substr(start, end - start);
        if (directory.empty()) directory = ".";
        if (directory.back() != '/') directory += '/';
        struct stat status;
        if (stat((directory + fileName).c_str(), &status) == 0 && S_ISREG(status.st_mode)) return directory;
        start = end + 1;
    }
    return "";
}

std::string GetEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}
