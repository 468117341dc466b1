#include "files/output_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "platform/program_directory.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"

namespace {

// A program directory whose KVX.PRT maps LPT2: to a file, LPT1: to a
// command, and COM1: to a device that does not exist.
class OutputStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", scratch.path().c_str());
        printerSetup = PrinterSetup{};
        InjectWriteFailure(-1);
        TakeCriticalErrorStatus();
    }
    // Runs even when a failed ASSERT leaves the test body early, so an injected failure can't
    // spill into a later test.
    void TearDown() override { InjectWriteFailure(-1); }
    // Must run before a port is opened, and the leading bar is what marks the LPT1: entry as a
    // command. COM3: is left out on purpose, as one test needs an unmapped port.
    void MapPorts(const std::string& lpt1Command) {
        WriteWholeFile(scratch.File("KVX.PRT"), "LPT1:  |" + lpt1Command + "\nLPT2:\t" + PortFile() +
                                                    "\nCOM1:  /nonexistent/ttyS9\nCOM2:  /dev/kvx-unplugged-lp9\n");
    }
    std::string PortFile() const { return scratch.File("printer.out"); }
    // WriteLine takes its text from lineBuffer, so the text must fit there; snprintf would cut a
    // longer one silently. No line end is added: "new " followed by "line\n" gives "new line\n".
    ResultCode Write(Output& output, const char* text) {
        std::snprintf(lineBuffer, sizeof lineBuffer, "%s", text);
        return WriteLine(output);
    }
    ScratchDirectory scratch;
    // Stands for a directory other than the program's own, where a name such as KVX.PS is an
    // ordinary file name.
    ScratchDirectory elsewhere;
    ShownErrors shownErrors;
};

TEST_F(OutputStreamTest, OnlyTheSevenExactNamesArePorts) {
    for (const char* name : {"LPT1:", "LPT2:", "LPT3:", "LPT4:", "COM1:", "COM2:", "COM3:"}) {
        EXPECT_TRUE(IsPortName(name)) << name;
    }
    for (const char* name : {"LPT1", "lpt1:", "LPT5:", "COM4:", "PRN", "LPT1:x", " LPT1:"}) {
        EXPECT_FALSE(IsPortName(name)) << name;
    }
}

TEST_F(OutputStreamTest, NamesThatMayNotBeWrittenAreRefused) {
    Output output;
    EXPECT_EQ(OpenOutput("", false, output), RC_EMPTY_NAME);
    // Neither file has been written in this test, so the refusal must come from the name and
    // directory, not from finding a file.
    EXPECT_EQ(OpenOutput(scratch.File("KVX.PS"), false, output), RC_PROGRAM_FILE);
    EXPECT_EQ(OpenOutput(scratch.File("KVX.PRT"), false, output), RC_PROGRAM_FILE);
    EXPECT_EQ(OpenOutput(elsewhere.File("no/such/dir/CARD.EPS"), false, output), RC_CANNOT_CREATE);
    EXPECT_EQ(OpenOutput(elsewhere.File("KVX.PS"), false, output), RC_OK);
    EXPECT_EQ(CloseOutput(output), RC_OK);
    EXPECT_TRUE(shownErrors.empty());
}

// What is not a regular file is never written as a file: a named pipe
// would hold the program in its open until something read it, and a
// device would swallow the output. The ports' own devices are the ports'.
TEST_F(OutputStreamTest, ATargetThatIsNotARegularFileIsRefused) {
    const std::string pipe = elsewhere.File("CARD.EPS");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink(pipe.c_str(), elsewhere.File("LINKED.EPS").c_str()), 0);
    for (const std::string& name : {pipe, elsewhere.File("LINKED.EPS"), std::string("/dev/null")}) {
        for (bool overwriteCheck : {false, true}) {
            Output output;
            EXPECT_EQ(OpenOutput(name, overwriteCheck, output), RC_CANNOT_CREATE) << name;
        }
    }
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(OutputStreamTest, TheOverwriteCheckKeepsAnExistingFile) {
    std::string path = elsewhere.File("CARD.EPS");
    WriteWholeFile(path, "old\n");
    Output output;
    EXPECT_EQ(OpenOutput(path, true, output), RC_TARGET_EXISTS);
    EXPECT_EQ(ReadWholeFile(path), "old\n");
    ASSERT_EQ(OpenOutput(path, false, output), RC_OK);
    EXPECT_EQ(Write(output, "new "), RC_OK);
    EXPECT_EQ(Write(output, "line\n"), RC_OK);
    EXPECT_EQ(CloseOutput(output), RC_OK);
    EXPECT_EQ(ReadWholeFile(path), "new line\n");
}

// A read error that its reader did not claim leaves the critical-error
// status set; a later open, write or close must report only its own fate.
// Otherwise the overwrite check would take an existing file for a missing
// one, or a good save would be reported as failed.
TEST_F(OutputStreamTest, AnUnclaimedEarlierErrorDoesNotDecideTheNextOutput) {
    std::string path = elsewhere.File("CARD.KVX");
    WriteWholeFile(path, "the saved design\n");
    Output output;
    CriticalErrorStatus = FILE_STATUS_DISK_ERROR;
    EXPECT_EQ(OpenOutput(path, true, output), RC_TARGET_EXISTS);
    EXPECT_EQ(ReadWholeFile(path), "the saved design\n");

    ASSERT_EQ(OpenOutput(path, false, output), RC_OK);
    CriticalErrorStatus = FILE_STATUS_DISK_ERROR;
    EXPECT_EQ(Write(output, "new design\n"), RC_OK);
    CriticalErrorStatus = FILE_STATUS_DISK_ERROR;
    EXPECT_EQ(CloseOutput(output), RC_OK);
    EXPECT_EQ(ReadWholeFile(path), "new design\n");
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(OutputStreamTest, PostScriptPortsEndLinesWithCarriageReturnsAndPclPortsKeepTheBytes) {
    MapPorts("cat");
    struct Case {
        const char* printerType;
        const char* expected;
    } cases[] = {{"PS1", "%!PS\r\nshowpage\r\n"}, {"PCL5", "%!PS\nshowpage\n"}};
    // Both passes write to the same file, so the second also shows that reopening the port
    // replaces the earlier job instead of appending to it.
    for (const Case& c : cases) {
        std::snprintf(printerSetup.printerType, sizeof printerSetup.printerType, "%s", c.printerType);
        Output output;
        ASSERT_EQ(OpenOutput("LPT2:", false, output), RC_OK);
        EXPECT_EQ(Write(output, "%!PS\nshowpage\n"), RC_OK);
        EXPECT_EQ(CloseOutput(output), RC_OK);
        EXPECT_EQ(ReadWholeFile(PortFile()), c.expected) << c.printerType;
    }
}

// A job far larger than any buffer on the way: every line feed arrives as
// a carriage return and line feed and no other byte changes, wherever the
// line ends fall.
TEST_F(OutputStreamTest, ALargePostScriptJobReachesThePortWhole) {
    MapPorts("cat");
    std::snprintf(printerSetup.printerType, sizeof printerSetup.printerType, "PS1");
    Output output;
    ASSERT_EQ(OpenOutput("LPT2:", false, output), RC_OK);
    std::string expected;
    for (int piece = 0; piece < 2000; ++piece) {
        // Lengths run from 0 to 299 and shift the line ends about. Piece 5 is 35 letters "f", two
        // line feeds and "5": 38 bytes in, 40 expected out. The number has no line end, so the
        // next piece continues its line.
        std::string text(static_cast<std::size_t>(piece * 7 % 300), static_cast<char>('a' + piece % 26));
        text += piece % 5 == 0 ? "\n\n" : "\n";
        text += std::to_string(piece);
        ASSERT_EQ(Write(output, text.c_str()), RC_OK);
        for (char ch : text) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    EXPECT_EQ(CloseOutput(output), RC_OK);
    // Guards the test itself: the first 1800 pieces alone hold 269100 letters, so a smaller total
    // would mean the job is no longer large.
    EXPECT_GT(expected.size(), 200000u);
    EXPECT_EQ(ReadWholeFile(PortFile()), expected);
}

// A port that prints into a file gets the job as a save gets a design:
// whole, or not at all. A write failing at any byte of the job leaves the
// last job's file as it was and nothing beside it.
TEST_F(OutputStreamTest, APortMappedToAFileGetsTheWholeJobOrKeepsTheLastOne) {
    MapPorts("cat");
    std::snprintf(printerSetup.printerType, sizeof printerSetup.printerType, "PCL5");
    const std::vector<std::string> pieces = {"\033E\033&l0O\n", "raster row\n", "\033E\n"};
    std::string job;
    for (const std::string& piece : pieces) job += piece;
    WriteWholeFile(PortFile(), "the last job\n");
    std::vector<DirectoryEntry> before;
    ASSERT_TRUE(ListDirectory(scratch.path(), before));
    for (long failAt = 0; failAt <= static_cast<long>(job.size()); ++failAt) {
        const bool whole = failAt == static_cast<long>(job.size());
        InjectWriteFailure(whole ? -1 : failAt);
        Output output;
        ASSERT_EQ(OpenOutput("LPT2:", false, output), RC_OK);
        ResultCode written = RC_OK;
        for (const std::string& piece : pieces)
            if (written == RC_OK) written = Write(output, piece.c_str());
        const ResultCode closed = CloseOutput(output);
        InjectWriteFailure(-1);
        EXPECT_EQ(written == RC_OK && closed == RC_OK, whole) << failAt;
        EXPECT_EQ(ReadWholeFile(PortFile()), whole ? job : "the last job\n") << failAt;
        std::vector<DirectoryEntry> after;
        ASSERT_TRUE(ListDirectory(scratch.path(), after));
        EXPECT_EQ(after.size(), before.size()) << failAt;
    }
    EXPECT_EQ(shownErrors.size(), job.size());  // one for each failed job
}

TEST_F(OutputStreamTest, APortCommandReceivesTheJobOnItsInput) {
    std::string received = scratch.File("received.prn");
    MapPorts("tee " + received);
    std::snprintf(printerSetup.printerType, sizeof printerSetup.printerType, "PCL5");
    Output output;
    ASSERT_EQ(OpenOutput("LPT1:", false, output), RC_OK);
    EXPECT_EQ(Write(output, "\033E page \033E"), RC_OK);
    // The file is read straight after this call, so the close has to wait until the command has
    // finished with its input.
    EXPECT_EQ(CloseOutput(output), RC_OK);
    EXPECT_EQ(ReadWholeFile(received), "\033E page \033E");
    EXPECT_TRUE(shownErrors.empty());
}

// A command that fails, or that ends with status 0 having read only the
// first 100 bytes of a job the pipe holds whole, has not printed it.
// The one message ends with what the command said on its standard error,
// on one line.
TEST_F(OutputStreamTest, ACommandThatFailsFailsTheCloseWithOneMessage) {
    const std::string job(500, 'j');
    const std::string script = scratch.File("refuse.sh");
    WriteWholeFile(script, "cat >/dev/null\necho 'lp: Error - The printer or class does not exist.' >&2\n"
                           "echo 'second line' >&2\nexit 1\n");
    struct CommandCase {
        std::string command;
        std::string message;  // how the message begins
    };
    const CommandCase cases[] = {
        {"false", "Kestrova can't write to LPT1:"},
        {"dd bs=100 count=1", "Kestrova can't write to LPT1: 1+0 records in 1+0 records out 100 bytes"},
        {"sh " + script, "Kestrova can't write to LPT1: lp: Error - The printer or class does not exist. second line"},
    };
    for (const CommandCase& c : cases) {
        MapPorts(c.command);
        shownErrors.clear();
        Output output;
        ASSERT_EQ(OpenOutput("LPT1:", false, output), RC_OK);
        ResultCode written = Write(output, job.c_str());
        ResultCode closed = CloseOutput(output);
        EXPECT_EQ(written == RC_WRITE_FAILED ? written : closed, RC_WRITE_FAILED) << c.command;
        EXPECT_NE(closed, RC_OK) << c.command;
        ASSERT_EQ(shownErrors.size(), 1u) << c.command;
        EXPECT_EQ(shownErrors[0].substr(0, c.message.size()), c.message);
        if (c.command == "false") {
            EXPECT_EQ(shownErrors[0], c.message);
        }
    }
    // A command that succeeds says nothing the next failure could carry.
    MapPorts("cat");
    Output output;
    ASSERT_EQ(OpenOutput("LPT1:", false, output), RC_OK);
    EXPECT_EQ(CloseOutput(output), RC_OK);
    EXPECT_EQ(PortCommandSaid(nullptr), "");
}

TEST_F(OutputStreamTest, PortsThatCannotBeOpenedGive529) {
    MapPorts("no-such-printer-command-kvx -o raw");
    Output output;
    EXPECT_EQ(OpenOutput("LPT1:", false, output), RC_PORT_CANNOT_OPEN);  // command not found
    EXPECT_EQ(OpenOutput("COM1:", false, output), RC_PORT_CANNOT_OPEN);  // no such device
    EXPECT_EQ(OpenOutput("COM2:", false, output), RC_PORT_CANNOT_OPEN);  // printer unplugged
    // Opening a mapped device must not create a plain file under /dev in its place, whereas the
    // missing file behind LPT2: is created.
    EXPECT_FALSE(FileExists("/dev/kvx-unplugged-lp9"));
    EXPECT_EQ(OpenOutput("COM3:", false, output), RC_PORT_CANNOT_OPEN);  // not mapped
    // LPT2: was mapped until now, so the failure shows that the mapping is looked up at open time,
    // not remembered.
    std::remove(scratch.File("KVX.PRT").c_str());
    EXPECT_EQ(OpenOutput("LPT2:", false, output), RC_PORT_CANNOT_OPEN);  // no KVX.PRT
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(OutputStreamTest, AFullDiskStopsTheWriterWithOneMessageAndKeepsTheOldFile) {
    std::string path = elsewhere.File("CARD.KVX");
    WriteWholeFile(path, "the saved design\n");
    Output output;
    ASSERT_EQ(OpenOutput(path, false, output), RC_OK);
    EXPECT_EQ(Write(output, "KESTROVA MAILPIECE\n"), RC_OK);
    InjectWriteFailure(4);
    EXPECT_EQ(Write(output, "second line\n"), RC_WRITE_FAILED);
    InjectWriteFailure(-1);
    // Injection is off again, yet the write must still fail: the error stays with the Output until
    // it is closed, and the close reports it without a second message.
    EXPECT_EQ(Write(output, "third line\n"), RC_WRITE_FAILED);
    EXPECT_EQ(CloseOutput(output), RC_WRITE_FAILED);
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0], "Kestrova can't write to " + path);
    // The first write succeeded, but the old text survives, so new text may take the target's
    // place only once the whole save has worked.
    EXPECT_EQ(ReadWholeFile(path), "the saved design\n");
}

}  // namespace
