/*
 * Checks what signals do to the process, and how the clock and pauses behave.
 * InstallSignalHandlers records termination signals for the program to poll, and on a crash runs
 * the function given to SetTerminalRestore before the process dies. InstallJobSignalHandlers
 * instead lets the signal end the process after clearing up its unfinished output. Cases that must
 * die run in a child, and the parent inspects what is left.
 */
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace {

TEST(SignalsTest, TerminationSignalsAreRecordedNotFatal) {
    InstallSignalHandlers();
    for (int number : {SIGHUP, SIGTERM, SIGINT}) {
        // Without this, the number recorded in the previous round could stand in for one that was
        // missed. raise returns only after the handler has run, so the result can be read at once.
        ClearPendingTerminationSignal();
        ASSERT_EQ(raise(number), 0);
        EXPECT_EQ(PendingTerminationSignal(), number);
    }
    ClearPendingTerminationSignal();
    EXPECT_EQ(PendingTerminationSignal(), 0);
    EXPECT_EQ(raise(SIGPIPE), 0);  // ignored
}

// A one-shot job ended by a signal takes the hidden file it was writing
// with it; the file it was to replace stays as it was.
TEST(SignalsDeathTest, AJobEndedByASignalLeavesNoUnfinishedFile) {
    // Forked where it stands: the child writes into this very directory.
    GTEST_FLAG_SET(death_test_style, "fast");
    ScratchDirectory scratch;
    WriteWholeFile(scratch.File("CARD.EPS"), "old\n");
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        // KEPT.EPS is closed before the signal and must survive; CARD.EPS is still open and must
        // not replace the old one. KilledBySignal also demands a death by the signal itself, so a
        // handler that called exit would fail.
        EXPECT_EXIT(
            {
                InstallJobSignalHandlers();
                FileHandle* kept = OpenFile(scratch.File("KEPT.EPS"), OpenMode::WRITE_TEXT);
                WriteString(kept, "whole\n");
                static_cast<void>(CloseFile(kept));
                FileHandle* file = OpenFile(scratch.File("CARD.EPS"), OpenMode::WRITE_TEXT);
                WriteString(file, "%!PS-Adobe-2.0 EPSF-1.2\n");
                raise(number);
            },
            testing::KilledBySignal(number), "");
        std::vector<DirectoryEntry> entries;
        ASSERT_TRUE(ListDirectory(scratch.path(), entries));
        EXPECT_EQ(entries.size(), 3u) << number;  // "..", CARD.EPS and KEPT.EPS
        EXPECT_EQ(ReadWholeFile(scratch.File("CARD.EPS")), "old\n");
        EXPECT_EQ(ReadWholeFile(scratch.File("KEPT.EPS")), "whole\n");
    }
}

// Called from a signal handler, so it uses write, which is allowed there, and not stdio. The
// length leaves out the terminating zero.
void SayRestored() {
    const char text[] = "terminal restored\n";
    (void)!write(STDERR_FILENO, text, sizeof text - 1);
}

TEST(SignalsDeathTest, ACrashRestoresTheTerminalAndStillDies) {
    // This style runs the test binary afresh for the child, so handlers installed by earlier tests
    // are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int number : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) {
        EXPECT_EXIT(
            {
                InstallSignalHandlers();
                SetTerminalRestore(SayRestored);
                raise(number);
            },
            testing::KilledBySignal(number), "terminal restored")
            << number;
    }
}

TEST(ClockTest, AFixedClockGivesItsTimeAndPausesCostNothingHeadless) {
    LocalDateTime now = CurrentDateTime();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    LocalDateTime fixed;
    fixed.year = 1996;
    fixed.month = 3;
    fixed.day = 14;
    fixed.hour = 9;
    fixed.minute = 5;
    FixClock(fixed);
    EXPECT_EQ(CurrentDateTime().year, 1996);
    EXPECT_EQ(CurrentDateTime().minute, 5);
    UnfixClock();
    EXPECT_NE(CurrentDateTime().year, 1996);

    UseHeadlessConsole();
    long long before = MonotonicMilliseconds();
    // Asks for 60 seconds and accepts less than 30, so a pause that really waited would fail even
    // on a slow machine.
    Pause(60000);
    EXPECT_LT(MonotonicMilliseconds() - before, 30000);
    SetActiveConsole(nullptr);
}

}  // namespace
