#include "platform/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "platform/program_directory.h"
#include "platform/signals.h"
#include "tests/support/test_support.h"

namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        InjectWriteFailure(-1);
        TakeCriticalErrorStatus();
    }
    void TearDown() override { InjectWriteFailure(-1); }
    ScratchDirectory scratch;
};

TEST_F(FileIoTest, WrittenLinesReadBackWithoutCarriageReturns) {
    std::string path = scratch.File("lines.txt");
    FileHandle* out = OpenFile(path, OpenMode::WRITE_TEXT);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(WriteString(out, "first\n"), 6);
    EXPECT_EQ(WriteString(out, "second\n"), 7);
    EXPECT_EQ(CloseFile(out), RC_OK);
    EXPECT_EQ(ReadWholeFile(path), "first\nsecond\n");

    WriteWholeFile(path, "dos line\r\nlast");
    FileHandle* in = OpenFile(path, OpenMode::READ);
    ASSERT_NE(in, nullptr);
    char line[80];
    ASSERT_TRUE(ReadLine(in, line, sizeof line));
    EXPECT_STREQ(line, "dos line\n");
    ASSERT_TRUE(ReadLine(in, line, sizeof line));
    EXPECT_STREQ(line, "last");
    EXPECT_FALSE(ReadLine(in, line, sizeof line));
    EXPECT_EQ(CloseFile(in), RC_OK);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_OK);
}

TEST_F(FileIoTest, ACarriageReturnAtTheEndOfAFullBufferStillPairsWithItsLineFeed) {
    std::string path = scratch.File("crlf.txt");
    WriteWholeFile(path, "abcd\r\nnext\r\n");
    FileHandle* in = OpenFile(path, OpenMode::READ);
    ASSERT_NE(in, nullptr);
    char line[6];
    ASSERT_TRUE(ReadLine(in, line, sizeof line));
    EXPECT_STREQ(line, "abcd\n");
    ASSERT_TRUE(ReadLine(in, line, sizeof line));
    EXPECT_STREQ(line, "next\n");
    static_cast<void>(CloseFile(in));
}

// A file from the old system may end its last line with a carriage return
// and no line feed; the carriage return is still no part of the line.
TEST_F(FileIoTest, ACarriageReturnEndingTheFileIsDropped) {
    std::string path = scratch.File("cr-at-end.txt");
    for (int size : {80, 6}) {
        WriteWholeFile(path, "last\r");
        FileHandle* in = OpenFile(path, OpenMode::READ);
        ASSERT_NE(in, nullptr);
        char line[80];
        ASSERT_TRUE(ReadLine(in, line, size));
        EXPECT_STREQ(line, "last") << size;
        EXPECT_FALSE(ReadLine(in, line, size)) << size;
        static_cast<void>(CloseFile(in));
    }
}

// A named pipe given as a file to read (no program writing into it) reads
// as an empty file instead of leaving the program waiting for a writer.
TEST_F(FileIoTest, APipeWithoutAWriterReadsAsEmpty) {
    const std::string path = scratch.File("CARD.KVX");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    FileHandle* in = OpenFile(path, OpenMode::READ);
    ASSERT_NE(in, nullptr);
    char line[80];
    EXPECT_FALSE(ReadLine(in, line, sizeof line));
    EXPECT_EQ(CloseFile(in), RC_OK);
}

TEST_F(FileIoTest, MissingFileDoesNotOpen) {
    EXPECT_EQ(OpenFile(scratch.File("none"), OpenMode::READ), nullptr);
    EXPECT_EQ(OpenFile(scratch.File("no/such/dir/file"), OpenMode::WRITE_TEXT), nullptr);
    EXPECT_EQ(OpenFile(scratch.path(), OpenMode::READ), nullptr);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_OK);
}

TEST_F(FileIoTest, TheTargetChangesOnlyWhenTheCloseSucceeds) {
    std::string path = scratch.File("CARD.KVX");
    WriteWholeFile(path, "old contents\n");
    FileHandle* out = OpenFile(path, OpenMode::WRITE_TEXT);
    ASSERT_NE(out, nullptr);
    WriteString(out, "new contents\n");
    EXPECT_EQ(ReadWholeFile(path), "old contents\n");  // not yet
    EXPECT_EQ(CloseFile(out), RC_OK);
    EXPECT_EQ(ReadWholeFile(path), "new contents\n");

    out = OpenFile(path, OpenMode::WRITE_TEXT);
    WriteString(out, "abandoned\n");
    AbandonFile(out);
    EXPECT_EQ(ReadWholeFile(path), "new contents\n");
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(scratch.path(), entries));
    EXPECT_EQ(entries.size(), 2u);  // ".." and CARD.KVX: no temporary left behind
}

// A converter's output goes into a file saved as every file is: only when
// the converter succeeded and the file is closed.
// Bytes written into the file before the converter starts come before its
// output, and bytes written after it ended follow it.
TEST_F(FileIoTest, AConverterFollowsWhatWasWrittenBeforeIt) {
    std::string path = scratch.File("PROOF.PS");
    FileHandle* out = OpenFile(path, OpenMode::WRITE_BINARY);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(WriteString(out, "before\n"), 7);
    FileHandle* converter = OpenFilterCommand({"tr", "a-z", "A-Z"}, out);
    ASSERT_NE(converter, nullptr);
    WriteString(converter, "converted\n");
    ASSERT_EQ(CloseFile(converter), RC_OK);
    EXPECT_EQ(WriteString(out, "after\n"), 6);
    ASSERT_EQ(CloseFile(out), RC_OK);
    EXPECT_EQ(ReadWholeFile(path), "before\nCONVERTED\nafter\n");
}

TEST_F(FileIoTest, AConverterWritesIntoAFileSavedOnlyWhenItSucceeded) {
    struct ConverterCase {
        std::vector<std::string> words;
        bool succeeds;
        const char* kept;  // what the target holds afterwards
    };
    const ConverterCase cases[] = {
        {{"tr", "a-z", "A-Z"}, true, "HELLO\n"},
        {{"sh", "-c", "tr a-z A-Z; exit 2"}, false, "old\n"},
    };
    std::string path = scratch.File("PROOF.PNG");
    for (const ConverterCase& c : cases) {
        WriteWholeFile(path, "old\n");
        FileHandle* out = OpenFile(path, OpenMode::WRITE_BINARY);
        ASSERT_NE(out, nullptr);
        FileHandle* converter = OpenFilterCommand(c.words, out);
        ASSERT_NE(converter, nullptr) << c.words[0];
        WriteString(converter, "hello\n");
        ResultCode closed = CloseFile(converter);
        EXPECT_EQ(closed == RC_OK, c.succeeds) << c.words.back();
        EXPECT_EQ(ReadWholeFile(path), "old\n");  // not before the file is closed
        if (closed == RC_OK) {
            EXPECT_EQ(CloseFile(out), RC_OK);
        } else {
            AbandonFile(out);
        }
        TakeCriticalErrorStatus();
        EXPECT_EQ(ReadWholeFile(path), c.kept) << c.words.back();
    }
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(scratch.path(), entries));
    EXPECT_EQ(entries.size(), 2u);  // ".." and the target: no temporary left behind

    FileHandle* out = OpenFile(path, OpenMode::WRITE_BINARY);
    EXPECT_EQ(OpenFilterCommand({"kvx-no-such-converter"}, out), nullptr);
    AbandonFile(out);
}

TEST_F(FileIoTest, AFullDiskFailsTheWriteAndLeavesTheOldFile) {
    std::string path = scratch.File("CARD.KVX");
    WriteWholeFile(path, "old contents\n");
    FileHandle* out = OpenFile(path, OpenMode::WRITE_TEXT);
    ASSERT_NE(out, nullptr);
    InjectWriteFailure(8);
    EXPECT_EQ(WriteString(out, "1234\n"), 5);
    EXPECT_EQ(WriteString(out, "5678\n"), -1);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_DISK_ERROR);
    EXPECT_EQ(WriteString(out, "more\n"), -1);
    InjectWriteFailure(-1);
    EXPECT_EQ(WriteString(out, "later\n"), -1);  // the file stays failed
    EXPECT_EQ(CloseFile(out), RC_CLOSE_FAILED);
    EXPECT_EQ(ReadWholeFile(path), "old contents\n");
    std::vector<DirectoryEntry> entries;
    ListDirectory(scratch.path(), entries);
    EXPECT_EQ(entries.size(), 2u);
}

}  // namespace

namespace {

TEST_F(FileIoTest, ASaveKeepsTheModeOfTheFileAndTheLinkToIt) {
    std::string real = scratch.File("real.kvx");
    std::string link = scratch.File("link.kvx");
    WriteWholeFile(real, "old\n");
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    for (OpenMode mode : {OpenMode::WRITE_TEXT, OpenMode::WRITE_DERIVED}) {
        FileHandle* out = OpenFile(link, mode);
        ASSERT_NE(out, nullptr);
        WriteString(out, mode == OpenMode::WRITE_TEXT ? "new\n" : "derived\n");
        ASSERT_EQ(CloseFile(out), RC_OK);
        struct stat status;
        ASSERT_EQ(lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
        ASSERT_EQ(stat(real.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadWholeFile(real), mode == OpenMode::WRITE_TEXT ? "new\n" : "derived\n");
        std::vector<DirectoryEntry> entries;
        ASSERT_TRUE(ListDirectory(scratch.path(), entries));
        EXPECT_EQ(entries.size(), 3u);  // "..", the file and the link: no hidden name left
    }
}

// A new file takes the mode the user's mask leaves; a save through a linked
// directory lands in the directory the link leads to, the link untouched.
TEST_F(FileIoTest, ANewFileTakesTheMaskedModeAndALinkedDirectoryStays) {
    ScratchDirectory elsewhere;
    std::string linked = scratch.File("linked");
    ASSERT_EQ(symlink(elsewhere.path().c_str(), linked.c_str()), 0);
    mode_t mask = umask(027);
    FileHandle* out = OpenFile(linked + "/NEW.KVX", OpenMode::WRITE_TEXT);
    umask(mask);
    ASSERT_NE(out, nullptr);
    WriteString(out, "new\n");
    ASSERT_EQ(CloseFile(out), RC_OK);
    struct stat status;
    ASSERT_EQ(lstat(linked.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(stat(elsewhere.File("NEW.KVX").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadWholeFile(elsewhere.File("NEW.KVX")), "new\n");
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(elsewhere.path(), entries));
    EXPECT_EQ(entries.size(), 2u);  // ".." and NEW.KVX
}

// A file written has no name until it is complete and closed: while it
// is written the directory holds only what was there, an abandoned one
// leaves nothing, and a file at the name (the old one, or one that took
// the name meanwhile) is replaced, as a rename replaces it.
TEST_F(FileIoTest, AFileTakesItsNameOnlyWhenItIsClosed) {
    const struct {
        const char* what;
        const char* before;     // at the name when the file is opened
        const char* meanwhile;  // written at the name while the file is open
        bool abandoned;
        const char* kept;  // the name's contents afterwards; null: no file
    } cases[] = {
        {"a new file closed", nullptr, nullptr, false, "new\n"},
        {"an old file replaced", "old\n", nullptr, false, "new\n"},
        {"closed after another file took the name", nullptr, "other\n", false, "new\n"},
        {"a new file abandoned", nullptr, nullptr, true, nullptr},
        {"an old file kept when abandoned", "old\n", nullptr, true, "old\n"},
    };
    const std::string path = scratch.File("NEW.EPS");
    // A derived file takes the old one's place by another way.
    for (OpenMode mode : {OpenMode::WRITE_BINARY, OpenMode::WRITE_DERIVED}) {
        for (const auto& c : cases) {
            std::remove(path.c_str());
            if (c.before != nullptr) WriteWholeFile(path, c.before);
            FileHandle* out = OpenFile(path, mode);
            ASSERT_NE(out, nullptr) << c.what;
            WriteString(out, "new\n");
            std::vector<DirectoryEntry> entries;
            ASSERT_TRUE(ListDirectory(scratch.path(), entries));
            EXPECT_EQ(entries.size(), c.before != nullptr ? 2u : 1u) << c.what;  // "..", and the old file
            if (c.meanwhile != nullptr) WriteWholeFile(path, c.meanwhile);
            if (c.abandoned) {
                AbandonFile(out);
            } else {
                EXPECT_EQ(CloseFile(out), RC_OK) << c.what;
            }
            EXPECT_EQ(FileExists(path), c.kept != nullptr) << c.what;
            if (c.kept != nullptr) {
                EXPECT_EQ(ReadWholeFile(path), c.kept) << c.what;
            }
            ASSERT_TRUE(ListDirectory(scratch.path(), entries));
            EXPECT_EQ(entries.size(), c.kept != nullptr ? 2u : 1u) << c.what;  // no hidden name left
        }
    }
}

// Files far larger than any buffer: every byte written arrives, and reading
// by lines or by pieces gives them back in order, also where a line, or a
// carriage return and its line feed, straddle the point where one read of
// the file ends and the next begins.
TEST_F(FileIoTest, LargeFilesGoOutAndComeBackWhole) {
    std::string text;
    std::vector<std::string> lines;
    for (int i = 0; text.size() < 300000; ++i) {
        std::string line = std::string(1 + (i * 37) % 300, static_cast<char>('a' + i % 26));
        lines.push_back(line + "\n");
        text += line + (i % 3 == 0 ? "\r\n" : "\n");
    }
    // A carriage return as the last byte of the first 64 KiB, its line feed after it.
    std::size_t boundary = 65536;
    std::size_t lineStart = text.rfind('\n', boundary - 3) + 1;
    text.insert(lineStart, std::string(boundary - 1 - lineStart, 'z') + "\r\n");
    lines.insert(lines.begin() + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(lineStart), '\n')),
                 std::string(boundary - 1 - lineStart, 'z') + "\n");
    ASSERT_EQ(text[boundary - 1], '\r');

    std::string path = scratch.File("large.txt");
    FileHandle* out = OpenFile(path, OpenMode::WRITE_BINARY);
    ASSERT_NE(out, nullptr);
    for (std::size_t at = 0, piece = 1; at < text.size(); at += piece, piece = piece * 3 % 70001 + 1)
        ASSERT_GE(WriteBytes(out, text.data() + at, std::min(piece, text.size() - at)), 0);
    ASSERT_EQ(CloseFile(out), RC_OK);
    ASSERT_EQ(ReadWholeFile(path), text);

    FileHandle* in = OpenFile(path, OpenMode::READ);
    ASSERT_NE(in, nullptr);
    char line[400];
    for (const std::string& expected : lines) {
        ASSERT_TRUE(ReadLine(in, line, sizeof line));
        ASSERT_EQ(std::string(line), expected);
    }
    EXPECT_FALSE(ReadLine(in, line, sizeof line));
    EXPECT_FALSE(ReadLine(in, line, sizeof line));
    static_cast<void>(CloseFile(in));

    in = OpenFile(path, OpenMode::READ);
    ASSERT_NE(in, nullptr);
    std::string back;
    std::vector<char> piece(70001);
    for (long size = 1; ; size = size * 7 % 70001 + 1) {
        long got = ReadBytes(in, piece.data(), size);
        ASSERT_GE(got, 0);
        if (got == 0) break;
        back.append(piece.data(), static_cast<std::size_t>(got));
    }
    static_cast<void>(CloseFile(in));
    EXPECT_EQ(back, text);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_OK);
}

TEST_F(FileIoTest, ADeviceIsWrittenInPlace) {
    FileHandle* out = OpenFile("/dev/null", OpenMode::WRITE_BINARY);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(WriteString(out, "discarded"), 9);
    EXPECT_EQ(CloseFile(out), RC_OK);
    struct stat status;
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// A named pipe given as the file to write is written in place, and what
// reads from it gets every byte of a job larger than any buffer on the way.
TEST_F(FileIoTest, APipeNamedAsTheFileGetsTheWholeJob) {
    std::string path = scratch.File("printer.fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string job;
    for (int i = 0; job.size() < 300000; ++i) job += "line " + std::to_string(i) + "\n";
    std::string received;
    std::thread reader([&] {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (in == nullptr) return;
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) received.append(chunk, got);
        std::fclose(in);
    });
    FileHandle* out = OpenFile(path, OpenMode::WRITE_BINARY);
    if (out == nullptr) {
        close(open(path.c_str(), O_WRONLY));  // lets the reader go
        reader.join();
        FAIL() << "the pipe did not open";
    }
    for (std::size_t at = 0; at < job.size(); at += 500)
        EXPECT_GE(WriteBytes(out, job.data() + at, std::min<std::size_t>(500, job.size() - at)), 0);
    EXPECT_EQ(CloseFile(out), RC_OK);
    reader.join();
    EXPECT_EQ(received, job);
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(FileIoTest, TheLongestNameCanBeSaved) {
    std::string path = scratch.File(std::string(255, 'n'));
    FileHandle* out = OpenFile(path, OpenMode::WRITE_TEXT);
    ASSERT_NE(out, nullptr);
    WriteString(out, "x\n");
    EXPECT_EQ(CloseFile(out), RC_OK);
    EXPECT_EQ(ReadWholeFile(path), "x\n");
}

// KVX.PRT is read line by line whatever the length of a line: the tail of a
// 1,100-character comment, which names a file for LPT1:, is no mapping, and
// the job goes where the real line sends it.
TEST_F(FileIoTest, ALongCommentInThePortMapMapsNothing) {
    const std::string decoy = scratch.File("decoy.prn");
    // The tail begins where a 1024-byte line buffer would have cut.
    const std::string tail = "LPT1:  " + decoy + std::string(1100 - 1023 - 7 - decoy.size(), ' ');
    const std::string comment = "# " + std::string(1023 - 2, '-') + tail;
    ASSERT_EQ(comment.size(), 1100u);
    WriteWholeFile(scratch.File("KVX.PRT"), comment + "\nLPT1:  printed.prn\n");
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", scratch.path().c_str());
    FileHandle* port = OpenPort("LPT1:", false);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(WriteString(port, "%!PS\n"), 5);
    EXPECT_EQ(CloseFile(port), RC_OK);
    EXPECT_FALSE(FileExists(decoy));
    EXPECT_EQ(ReadWholeFile(scratch.File("printed.prn")), "%!PS\n");
}

// A printer command that reads part of the job and ends with status 0 has
// not printed it: the job is small enough to wait in the pipe whole, so
// only the bytes left unread tell. A command that reads everything passes.
TEST_F(FileIoTest, ACommandThatEndsBeforeReadingTheWholeJobFailsTheClose) {
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", scratch.path().c_str());
    const std::string job(3000, 'j');
    const struct {
        const char* command;
        bool printed;
    } cases[] = {{"dd bs=100 count=1", false}, {"head -c 100", false}, {"cat", true}, {"dd bs=3000 count=1", true}};
    for (const auto& c : cases) {
        WriteWholeFile(scratch.File("KVX.PRT"), std::string("LPT2:  |") + c.command + "\n");
        FileHandle* port = OpenPort("LPT2:", false);
        ASSERT_NE(port, nullptr) << c.command;
        TakeCriticalErrorStatus();
        WriteString(port, job.c_str());
        EXPECT_EQ(CloseFile(port) == RC_OK, c.printed) << c.command;
        EXPECT_EQ(TakeCriticalErrorStatus(), c.printed ? FILE_STATUS_OK : FILE_STATUS_DEVICE_ERROR) << c.command;
    }
}

// A port mapped to a pipe whose reader went away: the job fails as a
// printer error and the program lives on.
TEST(PortDeathTest, APipeWhoseReaderVanishedFailsTheJobAndNotTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScratchDirectory scratch;
    const std::string pipePath = scratch.File("printer.fifo");
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    WriteWholeFile(scratch.File("KVX.PRT"), "LPT3:  " + pipePath + "\n");
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", scratch.path().c_str());
    // The child that runs the statement has a scratch directory of its own
    // and ends without destructors: it removes the directory itself.
    auto end = [&](int status) {
        std::filesystem::remove_all(scratch.path());
        std::_Exit(status);
    };
    EXPECT_EXIT(
        {
            signal(SIGPIPE, SIG_DFL);
            const int reader = open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
            FileHandle* port = OpenPort("LPT3:", false);
            if (reader < 0 || port == nullptr) end(2);
            close(reader);
            TakeCriticalErrorStatus();
            const bool failed = WriteString(port, "%!PS\n") < 0 || CloseFile(port) != RC_OK;
            end(failed && TakeCriticalErrorStatus() == FILE_STATUS_DEVICE_ERROR ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// What arrives at the other end of a line, until `expected` bytes came or
// the line stayed quiet for a second: the bytes may come in several reads.
std::string ReadArrived(int line, std::size_t expected) {
    std::string arrived;
    while (arrived.size() < expected) {
        struct pollfd ready = {line, POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) break;
        char chunk[64];
        const ssize_t got = read(line, chunk, sizeof chunk);
        if (got <= 0) break;
        arrived.append(chunk, static_cast<std::size_t>(got));
    }
    return arrived;
}

// A serial port is a terminal line: its own output processing must not add
// a carriage return to a line feed of the job ("PCL5" bytes go out as they
// are, a "PS1" line end is one carriage return and one line feed).
TEST(PortTest, ASerialLineSendsTheBytesAsWritten) {
    ScratchDirectory scratch;
    const int line = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(line, 0);
    ASSERT_EQ(grantpt(line), 0);
    ASSERT_EQ(unlockpt(line), 0);
    WriteWholeFile(scratch.File("KVX.PRT"), std::string("COM2:  ") + ptsname(line) + "\n");
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", scratch.path().c_str());
    const struct {
        bool crlf;
        const char* arrives;
    } cases[] = {{false, "\033E\nraster\n"}, {true, "\033E\r\nraster\r\n"}};
    for (const auto& c : cases) {
        FileHandle* port = OpenPort("COM2:", c.crlf);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(WriteString(port, "\033E\nraster\n"), 10);
        EXPECT_EQ(CloseFile(port), RC_OK);
        EXPECT_EQ(ReadArrived(line, std::strlen(c.arrives)), c.arrives) << c.crlf;
    }
    close(line);
}

// A printer command that never ends must not keep a terminated program
// from ending (and saving the design): the signal ends the wait, and the
// close fails.
TEST(PortTest, ATerminationSignalEndsTheWaitForAHangingCommand) {
    ScratchDirectory scratch;
    const std::string command = scratch.File("hanging-printer");
    WriteWholeFile(command, "#!/bin/sh\nkill -TERM " + std::to_string(getpid()) + "\nexec sleep 5\n");
    ASSERT_EQ(chmod(command.c_str(), 0700), 0);
    WriteWholeFile(scratch.File("KVX.PRT"), "LPT4:  |" + command + "\n");
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", scratch.path().c_str());
    InstallSignalHandlers();
    ClearPendingTerminationSignal();
    FileHandle* port = OpenPort("LPT4:", false);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(WriteString(port, "%!PS\n"), 5);
    EXPECT_NE(CloseFile(port), RC_OK);
    EXPECT_EQ(PendingTerminationSignal(), SIGTERM);
    ClearPendingTerminationSignal();
    TakeCriticalErrorStatus();
}

TEST(FilePatterns, StarAndQuestionMarkMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"card.kvx", "*.KVX", true},   {"CARD.KVX", "*.KVX", true},  {"card.kvx~", "*.KVX", false},
        {"card.kvx.bak", "*.KVX", false}, {"a.b.kvx", "*.KVX", true}, {".kvx", "*.KVX", true},
        {"card", "*.KVX", false},      {"page1.ppn", "page?.PPN", true}, {"page12.ppn", "page?.PPN", false},
        {"x", "*", true},              {"", "*", true},              {"abc", "a*c", true},
        {"abbbc", "a*b*c", true},      {"abcd", "a*c", false},       {"ABC", "abc", true},
        {"ab", "abc", false},          {"abc", "ab", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST_F(FileIoTest, DirectoriesListTheirEntries) {
    WriteWholeFile(scratch.File("card.kvx"), "");
    ASSERT_EQ(mkdir(scratch.File("designs").c_str(), 0755), 0);
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(scratch.path(), entries));
    std::map<std::string, bool> found;
    for (const DirectoryEntry& entry : entries) found[entry.name] = entry.isDirectory;
    EXPECT_EQ(found, (std::map<std::string, bool>{{"..", true}, {"card.kvx", false}, {"designs", true}}));
    EXPECT_FALSE(ListDirectory(scratch.File("missing"), entries));
    EXPECT_TRUE(IsDirectory(scratch.File("designs")));
    EXPECT_FALSE(IsDirectory(scratch.File("card.kvx")));
    EXPECT_TRUE(FileExists(scratch.File("card.kvx")));
    EXPECT_FALSE(FileExists(scratch.File("missing")));
}

TEST_F(FileIoTest, TheCurrentDirectoryChangesAndTildeIsHome) {
    std::string start = CurrentDirectory();
    ASSERT_TRUE(ChangeDirectory(scratch.path()));
    char resolved[4096];
    EXPECT_EQ(CurrentDirectory(), realpath(scratch.path().c_str(), resolved));
    EXPECT_FALSE(ChangeDirectory(scratch.File("missing")));
    ASSERT_TRUE(ChangeDirectory("/"));
    EXPECT_EQ(CurrentDirectory(), "/");
    // HOME may name a directory that does not exist (HOME=/nonexistent for
    // service accounts), so "~" is pointed at one that does.
    {
        TemporaryHome home(scratch.path());
        EXPECT_TRUE(ChangeDirectory("~"));
        EXPECT_EQ(CurrentDirectory() + "/", std::string(realpath(scratch.path().c_str(), resolved)) + "/");
    }
    ChangeDirectory(start);
}

TEST_F(FileIoTest, FilesAreFoundAlongThePath) {
    std::string saved = GetEnvironment("PATH");
    WriteWholeFile(scratch.File("KVX.CFG"), "x\n");
    setenv("PATH", ("/nonexistent:" + scratch.path()).c_str(), 1);
    EXPECT_EQ(FindOnPath("KVX.CFG"), scratch.path());
    EXPECT_EQ(FindOnPath("KVX.DEF"), "");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(GetEnvironment("KVX_SURELY_UNSET_VARIABLE"), "");
    EXPECT_TRUE(FileExists(ExecutableDirectory() + "kvx_platform_tests"));
}

}  // namespace

namespace {

// Each run-time file comes from the first place that holds it: the user's
// own folder (only for the files a user may change), the program's
// directory, the data folder beside an installed program's bin/, and the
// data folder it was installed to; the program's directory when none does.
TEST(RunTimeFiles, EachComesFromTheFirstPlaceThatHoldsIt) {
    ScratchDirectory scratch;
    const std::string savedDirectory = ProgramDirectory;
    const std::string savedConfig = GetEnvironment("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", scratch.File("config").c_str(), 1);
    const std::string user = scratch.File("config/kestrova/");
    const std::string bin = scratch.File("usr/bin/");
    const std::string data = scratch.File("usr/share/kestrova/");
    ASSERT_TRUE(MakeDirectories(user) && MakeDirectories(bin) && MakeDirectories(data));
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", bin.c_str());
    EXPECT_EQ(UserSettingsDirectory(), user);
    const struct {
        const char* name;
        std::vector<std::string> holders;  // the places that hold it
        std::string found;
    } cases[] = {
        {"KVX.CFG", {user, bin, data}, user},
        {"KVX.DEF", {user, data}, user},
        {"KVX.PRT", {bin, data}, bin},
        {"KVX.MSG", {user, bin, data}, bin},  // not one for the user to change
        {"KVX.PS", {user, data}, data},
        {"KVXPS1.FTI", {}, bin},
    };
    for (const auto& c : cases) {
        for (const std::string& place : c.holders) WriteWholeFile(place + c.name, "x\n");
        const std::string path = RunTimeFilePath(c.name);
        EXPECT_EQ(c.holders.empty() ? path : ResolvedPath(path), c.found + c.name) << c.name;
    }
    // A directory of the name holds no file.
    ASSERT_TRUE(MakeDirectories(user + "KVX.FOLDER"));
    WriteWholeFile(bin + "KVX.FOLDER", "x\n");
    EXPECT_EQ(RunTimeFilePath("KVX.FOLDER"), bin + "KVX.FOLDER");
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", savedDirectory.c_str());
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

// A printer command that notes its process id, takes the job and, only
// once its input ended, says that it printed it.
class PortCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string command = scratch.File("printer");
        WriteWholeFile(command, "#!/bin/sh\necho $$ > " + scratch.File("command.pid") + "\ncat > " +
                                    scratch.File("received") + "\necho whole > " + scratch.File("printed") +
                                    "\n");
        ASSERT_EQ(chmod(command.c_str(), 0700), 0);
        WriteWholeFile(scratch.File("KVX.PRT"), "LPT1:  |" + command + "\nLPT2:  " + scratch.File("JOB.PRN") +
                                                    "\nTIMEOUT  1\nLPT3:  |sleep 30\n");
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", scratch.path().c_str());
        TakeCriticalErrorStatus();
    }
    void TearDown() override { TakeCriticalErrorStatus(); }
    // Sends more than any pipe holds, so that the command has started
    // reading before the job is cut.
    static void SendPartOfAJob(FileHandle* port) {
        const std::string piece(64 * 1024, 'j');
        for (int i = 0; i < 16; ++i) WriteBytes(port, piece.data(), piece.size());
    }
    // Whether the command's process has ended, once whatever collects it
    // had its moment (an ended one that nobody collects counts as ended).
    bool CommandGone() const {
        const pid_t command = std::atoi(ReadWholeFile(scratch.File("command.pid")).c_str());
        if (command <= 0) return false;
        const auto ended = [command] {
            const std::string stat = ReadWholeFile("/proc/" + std::to_string(command) + "/stat");
            const std::size_t name = stat.rfind(')');
            return stat.empty() || (name != std::string::npos && stat.compare(name, 3, ") Z") == 0);
        };
        for (int attempt = 0; attempt < 500 && !ended(); ++attempt) usleep(10000);
        return ended();
    }
    ScratchDirectory scratch;
};

// A one-shot job ended by a signal mid-job: the port's old file stays,
// nothing is left beside it, and the printer command is stopped before it
// sees the end of its input.
TEST_F(PortCommandTest, ASignalMidJobLeavesNoPieceOfIt) {
    GTEST_FLAG_SET(death_test_style, "fast");
    WriteWholeFile(scratch.File("JOB.PRN"), "the last job\n");
    for (const char* port : {"LPT1:", "LPT2:"}) {
        for (int number : {SIGTERM, SIGHUP, SIGINT}) {
            EXPECT_EXIT(
                {
                    InstallJobSignalHandlers();
                    FileHandle* job = OpenPort(port, false);
                    if (job == nullptr) std::_Exit(2);
                    SendPartOfAJob(job);
                    raise(number);
                    std::_Exit(3);
                },
                testing::KilledBySignal(number), "")
                << port;
        }
    }
    EXPECT_EQ(ReadWholeFile(scratch.File("JOB.PRN")), "the last job\n");
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(scratch.path(), entries));
    // "..", the printer, its map, JOB.PRN and what the command noted.
    EXPECT_EQ(entries.size(), 6u);
    EXPECT_TRUE(CommandGone());
    EXPECT_FALSE(FileExists(scratch.File("printed")));
}

// On the screen a termination signal is only noted: the job fails when it
// next sends its bytes and the command is stopped, not left to print a cut
// job.
TEST_F(PortCommandTest, ASignalNotedMidJobStopsTheCommand) {
    InstallSignalHandlers();
    ClearPendingTerminationSignal();
    FileHandle* job = OpenPort("LPT1:", false);
    ASSERT_NE(job, nullptr);
    SendPartOfAJob(job);
    raise(SIGTERM);
    WriteString(job, "showpage\n");
    EXPECT_NE(CloseFile(job), RC_OK);
    ClearPendingTerminationSignal();
    EXPECT_TRUE(CommandGone());
    EXPECT_FALSE(FileExists(scratch.File("printed")));
}

// A write that fails half-way (the disk under a spooler filled up) also
// stops the command before its input closes.
TEST_F(PortCommandTest, AFailedWriteStopsTheCommand) {
    FileHandle* job = OpenPort("LPT1:", false);
    ASSERT_NE(job, nullptr);
    SendPartOfAJob(job);
    InjectWriteFailure(10);
    EXPECT_LT(WriteString(job, "showpage\nshowpage\n"), 0);
    InjectWriteFailure(-1);
    EXPECT_NE(CloseFile(job), RC_OK);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_DEVICE_ERROR);
    EXPECT_TRUE(CommandGone());
    EXPECT_FALSE(FileExists(scratch.File("printed")));
}

// A command that stops reading fails the job after the map's TIMEOUT
// instead of holding the program, and does not outlive it.
TEST_F(PortCommandTest, ACommandThatStopsReadingFailsTheJob) {
    FileHandle* job = OpenPort("LPT3:", false);
    ASSERT_NE(job, nullptr);
    const std::string piece(64 * 1024, 'j');
    bool failed = false;
    for (int i = 0; i < 64 && !failed; ++i) failed = WriteBytes(job, piece.data(), piece.size()) < 0;
    EXPECT_TRUE(failed);
    EXPECT_NE(CloseFile(job), RC_OK);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_DEVICE_ERROR);
    std::string running;
    RunCommand("pgrep -x -P " + std::to_string(getpid()) + " sleep", running);
    EXPECT_EQ(running, "");
}

}  // namespace

namespace {

// A random session's files stay in their directory: nothing outside it is
// opened, listed, entered or made, by any path that leads out.
TEST(FileConfinementTest, NothingOutsideTheDirectoryIsReached) {
    ScratchDirectory outside;
    const std::string inside = outside.File("inside/");
    ASSERT_TRUE(MakeDirectories(inside));
    WriteWholeFile(outside.File("OUTSIDE.KVX"), "x\n");
    const std::string before = CurrentDirectory();
    ASSERT_TRUE(ChangeDirectory(inside));
    ConfineFilesTo(inside);
    for (const std::string& path : {outside.File("OUTSIDE.KVX"), std::string("../OUTSIDE.KVX"),
                                    inside + "../OUTSIDE.KVX", std::string("/etc/passwd")}) {
        EXPECT_EQ(OpenFile(path, OpenMode::READ), nullptr) << path;
        EXPECT_EQ(OpenFile(path, OpenMode::WRITE_TEXT), nullptr) << path;
    }
    std::vector<DirectoryEntry> entries;
    EXPECT_FALSE(ListDirectory("..", entries));
    EXPECT_FALSE(ListDirectory("/", entries));
    EXPECT_FALSE(ChangeDirectory("/"));
    EXPECT_FALSE(ChangeDirectory(".."));
    EXPECT_FALSE(MakeDirectories(outside.File("made/")));
    FileHandle* saved = OpenFile("CARD.KVX", OpenMode::WRITE_TEXT);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(CloseFile(saved), RC_OK);
    EXPECT_TRUE(ListDirectory(".", entries));
    EXPECT_TRUE(MakeDirectories(inside + "sub/deeper"));
    EXPECT_TRUE(ChangeDirectory("sub"));
    EXPECT_TRUE(ChangeDirectory(".."));
    ConfineFilesTo("");
    EXPECT_TRUE(ChangeDirectory(before));
    EXPECT_EQ(ReadWholeFile(inside + "CARD.KVX"), "");
    EXPECT_FALSE(FileExists(outside.File("made")));
}

}  // namespace
