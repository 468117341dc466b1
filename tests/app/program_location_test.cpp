/*
 * Checks how LocateProgramDirectory works out the program's directory from the name it was started
 * with, and what it reports when KVX.CFG is missing, empty or has a wrong header. The fixture puts
 * the message file in a scratch directory, and most tests add the KVX.CFG of their case before
 * Locate runs the call and hands back its result code and printed text. The bare-name test calls
 * the function directly, as it depends on PATH instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "tests/support/test_support.h"
#include "messages/message_report.h"

namespace {

// Starts the program's location from a full path into a scratch directory
// holding the message file and the configuration file under test.
class ProgramLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests read messages from standard output, so the screen must count as not ready.
        screenReady = false;
        CopyRuntimeFile("KVX.MSG", directory.path());
    }
    ResultCode Locate(std::string& printed) {
        testing::internal::CaptureStdout();
        ResultCode result = LocateProgramDirectory(directory.File("kvx").c_str());
        printed = testing::internal::GetCapturedStdout();
        return result;
    }
    ScratchDirectory directory;
};

TEST_F(ProgramLocationTest, AGoodHeaderFindsTheProgramDirectory) {
    CopyRuntimeFile("KVX.CFG", directory.path());
    std::string printed;
    EXPECT_EQ(Locate(printed), RC_OK);
    EXPECT_EQ(std::string(ProgramDirectory), directory.path());
    EXPECT_EQ(printed, "");
}

TEST_F(ProgramLocationTest, AMissingConfigurationPrintsTheFixedText) {
    std::string printed;
    EXPECT_EQ(Locate(printed), RC_CANNOT_OPEN);
    EXPECT_EQ(printed, "Can't open the configuration file, KVX.CFG.\n");
}

TEST_F(ProgramLocationTest, ABareNameWithoutTheConfigurationOnThePathPrintsTheFixedText) {
    // PATH belongs to the whole process, so the old value is copied first and put back at the end.
    const std::string path = GetEnvironment("PATH");
    setenv("PATH", "/nonexistent", 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(LocateProgramDirectory("kvx"), RC_CONFIG_NOT_ON_PATH);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't find the configuration file, KVX.CFG\n");
    setenv("PATH", path.c_str(), 1);
}

TEST_F(ProgramLocationTest, UnreadableOrWrongHeadersShowTheirMessages) {
    struct Case {
        const char* text;
        ResultCode result;
        const char* shownWords;  // from the message of KVX.MSG
    } cases[] = {
        {"", RC_CANNOT_READ, "read"},
        {"\n", RC_INVALID, "KVX.CFG"},
        {"KESTROVA DEFAULTS FILE FOR VERSION  Version 4.32\n", RC_INVALID, "KVX.CFG"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(directory.File("KVX.CFG"), c.text);
        std::string printed;
        EXPECT_EQ(Locate(printed), c.result) << c.text;
        EXPECT_NE(printed.find(c.shownWords), std::string::npos) << printed;
    }
}

TEST_F(ProgramLocationTest, AMissingMessageFileEndsWithTheLookupsCode) {
    // A wrong header needs its message from KVX.MSG; without that file the result is
    // RC_CANNOT_OPEN, not the RC_INVALID of the header.
    std::remove(directory.File("KVX.MSG").c_str());
    WriteWholeFile(directory.File("KVX.CFG"), "WRONG\n");
    std::string printed;
    EXPECT_EQ(Locate(printed), RC_CANNOT_OPEN);
    EXPECT_NE(printed.find("The Kestrova runtime data files are missing"), std::string::npos);
}

}  // namespace
