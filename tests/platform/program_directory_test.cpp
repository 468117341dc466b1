/*
 * Checks how the program finds the directory it lives in, how it judges the configuration file
 * there, and which file names it refuses as its own. The functions share the character array
 * ProgramDirectory: FindProgramDirectory fills it, and CheckConfigurationHeader and
 * IsProgramFileName work from what it holds. The current directory, PATH and XDG_CONFIG_HOME
 * matter as well, so the cases set these before they call.
 */
#include "platform/program_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace {

// Runs each case from inside a scratch directory and puts back the current
// directory, ProgramDirectory and PATH afterwards.
class ProgramDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        startDirectory = CurrentDirectory();
        savedPath = GetEnvironment("PATH");
        // The scratch path ends in a slash, as the directories that FindProgramDirectory stores
        // do, so a file name can be appended directly.
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", programDirectory.path().c_str());
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the process has left the
        // scratch directories by the time their objects go.
        ChangeDirectory(startDirectory);
        setenv("PATH", savedPath.c_str(), 1);
    }
    // Gives the path with its symbolic links resolved, as the system names a current directory, so
    // that expected strings match even when the scratch area lies behind a link. The path must
    // exist, since realpath returns null otherwise. It also drops the trailing slash, which is put
    // back here.
    std::string Real(const std::string& path) {
        char resolved[4096];
        return std::string(realpath(path.c_str(), resolved)) + "/";
    }
    ScratchDirectory programDirectory;
    ScratchDirectory elsewhere;
    std::string startDirectory;
    std::string savedPath;
};

TEST_F(ProgramDirectoryTest, APathWithASlashGivesItsDirectory) {
    ASSERT_TRUE(ChangeDirectory(elsewhere.path()));
    std::string here = Real(elsewhere.path());
    // The directory is the text up to the last slash, made absolute with the current directory. A
    // leading "./" disappears but "../" stays as written, and build/ is accepted although the test
    // never creates it.
    struct Case {
        std::string programPath;
        std::string directory;
    } cases[] = {
        {"/opt/kvx/kvx", "/opt/kvx/"},
        {"/kvx", "/"},
        {"./kvx", here},
        {"build/kvx", here + "build/"},
        {"../bin/kvx", here + "../bin/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindProgramDirectory(c.programPath.c_str()), RC_OK) << c.programPath;
        EXPECT_EQ(std::string(ProgramDirectory), c.directory) << c.programPath;
    }
}

TEST_F(ProgramDirectoryTest, ABareNameFindsTheConfigurationAlongThePath) {
    ASSERT_TRUE(ChangeDirectory(elsewhere.path()));
    WriteWholeFile(programDirectory.File("KVX.CFG"), "KESTROVA CONFIG FILE FOR VERSION  Version 4.32\n");
    // What marks the directory is KVX.CFG, not an executable. The missing first entry shows that
    // the search passes over a directory it cannot use.
    setenv("PATH", ("/nonexistent:" + programDirectory.path() + ":/usr/bin").c_str(), 1);
    EXPECT_EQ(FindProgramDirectory("kvx"), RC_OK);
    EXPECT_EQ(std::string(ProgramDirectory), programDirectory.path());

    setenv("PATH", "/nonexistent:/usr/bin", 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(FindProgramDirectory("kvx"), RC_CONFIG_NOT_ON_PATH);
    // The text is the start-up's to print (see the program location tests).
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ProgramDirectoryTest, TheConfigurationHeaderIsCheckedOverItsFullLength) {
    // The fixed text is 32 characters, compared with case and from the first byte. "VERSIO" stops
    // at 31 and is wrong, while a version number, blanks or a line end after the 32 do not matter.
    // An empty file counts as unreadable, not as wrong.
    struct Case {
        const char* text;
        ConfigurationHeader result;
    } cases[] = {
        {"KESTROVA CONFIG FILE FOR VERSION  Version 4.32\n0\n", ConfigurationHeader::GOOD},
        {"KESTROVA CONFIG FILE FOR VERSION\r\n", ConfigurationHeader::GOOD},
        {"KESTROVA CONFIG FILE FOR VERSION \t \n", ConfigurationHeader::GOOD},
        {"KESTROVA CONFIG FILE FOR VERSIO\n", ConfigurationHeader::WRONG},
        {"kestrova config file for version 4.32\n", ConfigurationHeader::WRONG},
        {"KESTROVA DEFAULTS FILE FOR VERSION  Version 4.32\n", ConfigurationHeader::WRONG},
        {"\nKESTROVA CONFIG FILE FOR VERSION\n", ConfigurationHeader::WRONG},
        {"", ConfigurationHeader::CANNOT_READ},
    };
    for (const Case& c : cases) {
        WriteWholeFile(programDirectory.File("KVX.CFG"), c.text);
        EXPECT_EQ(CheckConfigurationHeader(), c.result) << c.text;
    }
    // The last case left an empty file behind; it has to go for the result to change from
    // CANNOT_READ to CANNOT_OPEN.
    std::remove(programDirectory.File("KVX.CFG").c_str());
    EXPECT_EQ(CheckConfigurationHeader(), ConfigurationHeader::CANNOT_OPEN);
}

TEST_F(ProgramDirectoryTest, TheProgramsOwnFilesAreRefusedOnlyInTheProgramDirectory) {
    const std::string& dir = programDirectory.path();
    // The test creates none of these files, so in the program directory the name alone decides. It
    // must match whole and in case: kvx.ps and KVX.PS.BAK pass.
    struct Case {
        std::string path;
        ResultCode result;
    } cases[] = {
        {dir + "KVX.PS", RC_PROGRAM_FILE},       {dir + "KVX.CFG", RC_PROGRAM_FILE},
        {dir + "KVX.DEF", RC_PROGRAM_FILE},      {dir + "KVX.MSG", RC_PROGRAM_FILE},
        {dir + "KVXDEMO.HLP", RC_PROGRAM_FILE},  {dir + "KVXPCL5.FTI", RC_PROGRAM_FILE},
        {dir + "KVXPS1.FTI", RC_PROGRAM_FILE},   {dir + "KVX.PRT", RC_PROGRAM_FILE},
        {dir + "KVXDEMO.HDX", RC_PROGRAM_FILE},  // the help index is a run-time file too
        {dir + "kvx_platform_tests", RC_PROGRAM_FILE},  // the running program
        {dir + "./KVX.PS", RC_PROGRAM_FILE},     {dir + "sub/../KVX.PS", RC_OK},  // no sub: not resolvable
        {dir + "kvx.ps", RC_OK},                 {dir + "KVX.PS.BAK", RC_OK},
        {dir + "CARD.KVX", RC_OK},               {dir, RC_OK},
        {elsewhere.File("KVX.PS"), RC_OK},       {elsewhere.File("KVX.CFG"), RC_OK},
        {"KVX.PS", RC_OK},  // the current directory is elsewhere
    };
    ASSERT_TRUE(ChangeDirectory(elsewhere.path()));
    for (const Case& c : cases) EXPECT_EQ(IsProgramFileName(c.path), c.result) << c.path;
}

// The user's own copy of a settings file is the program's as much as the
// one beside it.
TEST_F(ProgramDirectoryTest, TheUsersCopyOfASettingsFileIsRefusedToo) {
    // TearDown does not cover this variable, so the test saves it and puts it back itself.
    const std::string savedConfig = GetEnvironment("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", elsewhere.path().c_str(), 1);
    ASSERT_TRUE(MakeDirectories(elsewhere.File("kestrova")));
    WriteWholeFile(elsewhere.File("kestrova/KVX.PRT"), "LPT1:  printed.prn\n");
    // Here existence counts too: KVX.PRT was just written and is refused, while KVX.CFG is a
    // settings name but absent, and passes.
    EXPECT_EQ(IsProgramFileName(elsewhere.File("kestrova/KVX.PRT")), RC_PROGRAM_FILE);
    EXPECT_EQ(IsProgramFileName(elsewhere.File("kestrova/KVX.CFG")), RC_OK);  // none there
    EXPECT_EQ(IsProgramFileName(elsewhere.File("kestrova/CARD.KVX")), RC_OK);
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

TEST_F(ProgramDirectoryTest, RelativeNamesAreTakenAfterTheCurrentDirectory) {
    ASSERT_TRUE(ChangeDirectory(programDirectory.path()));
    EXPECT_EQ(IsProgramFileName("KVX.PS"), RC_PROGRAM_FILE);
    EXPECT_EQ(IsProgramFileName("./KVX.MSG"), RC_PROGRAM_FILE);
    EXPECT_EQ(IsProgramFileName("CARD.EPS"), RC_OK);
    // The program directory named by another road is the same directory.
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s/./", Real(programDirectory.path()).c_str());
    // Real ends in a slash, so the array now ends in "//./". Comparing the directories as plain
    // text would let KVX.PS through.
    EXPECT_EQ(IsProgramFileName("KVX.PS"), RC_PROGRAM_FILE);
}

TEST(DriveListTest, TheRootAndTheHomeDirectory) {
    EXPECT_EQ(DriveList(), (std::vector<std::string>{"/", "~"}));
}

}  // namespace
