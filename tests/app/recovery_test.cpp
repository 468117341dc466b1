// A design with unsaved changes survives a closed terminal or a kill.
#include "app/recovery.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "files/mailpiece_file.h"
#include "model/elements.h"
#include "model/mailpiece.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/signals.h"
#include "tests/support/test_support.h"
#include "ui/keys.h"

namespace {

// Holds an unsaved design with one address line. Its name points into the scratch directory, but
// no file is written there, so a file found beside it later comes from the recovery.
class RecoveryTest : public testing::Test {
protected:
    void SetUp() override {
        mailpiece = Mailpiece{};
        ResetMailpieceContent();
        SetElementIdsAndLabels();
        SetDefaultInks();
        SetDefaultFonts("PS1");
        std::snprintf(mailpiece.address.lines[0].text, TEXT_LINE_SIZE, "ACME WIDGETS");
        mailpiece.address.lineCount = 1;
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", design.c_str());
        // WriteRecoveryFile writes nothing for a clean design, so the tests need this flag off.
        isClean = false;
    }
    // The design's name and its clean flag are globals that outlive the test, so they go back to
    // an untitled design without changes.
    void TearDown() override {
        isClean = true;
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
    }

    ScratchDirectory scratch;
    // Must stay below scratch: members are initialized in the order of their declaration, and this
    // one takes its path from scratch.
    std::string design = scratch.File("CARD.KVX");
};

TEST_F(RecoveryTest, UnsavedChangesGoBesideTheDesignWithATilde) {
    EXPECT_EQ(RecoveryFileName(), design + "~");
    ASSERT_EQ(WriteRecoveryFile(), RC_OK);
    EXPECT_FALSE(FileExists(design));  // the design's own file is not touched

    // Emptying the design in memory first proves that the address text read below comes from the
    // recovery file.
    mailpiece = Mailpiece{};
    ASSERT_EQ(OpenMailpiece(design + "~"), RC_OK);
    EXPECT_STREQ(mailpiece.address.lines[0].text, "ACME WIDGETS");
}

TEST_F(RecoveryTest, ACleanDesignWritesNothing) {
    isClean = true;
    ASSERT_EQ(WriteRecoveryFile(), RC_OK);
    EXPECT_FALSE(FileExists(design + "~"));
}

// The design's own directory may be gone or closed to writing: the
// changes then go to the home directory under the same name.
TEST_F(RecoveryTest, ADirectoryThatCannotBeWrittenSendsTheChangesHome) {
    ScratchDirectory home;
    TemporaryHome atHome(home.path());
    // The directory "gone" is never created, so the file beside the design cannot be written and
    // the home directory is next.
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s",
                  scratch.File("gone/CARD.KVX").c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteRecoveryFile(), RC_OK);
    // Both captures are ended before the first ASSERT, which would leave the test at once and the
    // streams still captured.
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(FileExists(home.File("CARD.KVX~")));
    EXPECT_EQ(said, "kvx: Kestrova saved the unsaved changes of " + scratch.File("gone/CARD.KVX") + " in " +
                        home.File("CARD.KVX~") + ", as " + scratch.File("gone/CARD.KVX~") +
                        " could not take them\n");
    mailpiece = Mailpiece{};
    ASSERT_EQ(OpenMailpiece(home.File("CARD.KVX~")), RC_OK);
    EXPECT_STREQ(mailpiece.address.lines[0].text, "ACME WIDGETS");
}

// With the design's directory and the home directory both full, the
// outcome is one line on standard error naming both places, nothing on
// standard output, and no file, not even a temporary one, left in either.
TEST_F(RecoveryTest, AFullDiskEverywhereGivesOneLineNamingEveryPlaceTried) {
    ScratchDirectory home;
    TemporaryHome atHome(home.path());
    InjectWriteFailure(0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_NE(WriteRecoveryFile(), RC_OK);
    std::string said = testing::internal::GetCapturedStderr();
    std::string printed = testing::internal::GetCapturedStdout();
    // Ends the write failure, a setting shared by the process, before the checks so that it cannot
    // reach later tests.
    InjectWriteFailure(-1);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(said, "kvx: Kestrova could not save the unsaved changes of " + design + " in " + design + "~ or in " +
                        home.File("CARD.KVX~") + "\n");
    for (const ScratchDirectory* directory : {&scratch, &home}) {
        std::vector<DirectoryEntry> entries;
        ASSERT_TRUE(ListDirectory(directory->path(), entries));
        EXPECT_EQ(entries.size(), 1u) << directory->path();  // ".." alone
    }
}

TEST_F(RecoveryTest, ASignalWithTheDiskFullEndsWithOneLineOnStandardError) {
    ScratchDirectory home;
    TemporaryHome atHome(home.path());
    // EXPECT_EXIT runs the block in a child process, so the signal handlers and the write failure
    // set there do not need undoing here. The exit code follows the shell's habit of 128 plus the
    // signal number: SIGHUP is 1, which gives 129. The pattern is tied to both ends and its gaps
    // exclude line breaks, so a second line of output would fail the test.
    EXPECT_EXIT(
        {
            UseHeadlessConsole();
            InstallSignalHandlers();
            SetTerminationHandler(EndAfterTerminationSignal);
            InjectWriteFailure(0);
            std::raise(SIGHUP);
            GetKey();
        },
        testing::ExitedWithCode(128 + SIGHUP),
        "^kvx: Kestrova could not save the unsaved changes of [^\n]*CARD.KVX in [^\n]*CARD.KVX~ or in "
        "[^\n]*CARD.KVX~\n$");
    EXPECT_FALSE(FileExists(design + "~"));
    EXPECT_FALSE(FileExists(home.File("CARD.KVX~")));
}

TEST_F(RecoveryTest, ASignalWhileWaitingForAKeySavesAndEnds) {
    const std::string recovery = design + "~";
    // The signal is raised before GetKey, with no key queued, so the wait for a key is where the
    // program has to notice it, save and end. SIGTERM is 15, so the expected code is 143.
    EXPECT_EXIT(
        {
            UseHeadlessConsole();
            InstallSignalHandlers();
            SetTerminationHandler(EndAfterTerminationSignal);
            std::raise(SIGTERM);
            GetKey();
        },
        testing::ExitedWithCode(128 + SIGTERM), "saved the unsaved changes of .*CARD.KVX");
    // The child wrote to the same scratch directory, so its file can be checked from here after it
    // has ended.
    EXPECT_TRUE(FileExists(recovery));
}

}  // namespace
