// Start-up as a user meets it: the program started from scratch
// directories, by path and by name, with run-time files missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/exit_status.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

const char* const RUNTIME_FILES[] = {"KVX.CFG", "KVX.DEF", "KVX.MSG", "KVXPS1.FTI",
                                     "KVXPCL5.FTI", "KVX.PS", "KVX.PRT"};

// A program directory bin/ holding a copy of the program, a working
// directory work/ elsewhere, and the program's output and exit status.
class StartupRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(bin());
        fs::create_directory(work());
        fs::copy_file(KVX_PROGRAM, bin() + "kvx");
    }
    std::string bin() const { return scratch.path() + "bin/"; }
    std::string work() const { return scratch.path() + "work/"; }
    void InstallRuntimeFiles(const std::string& directory) {
        for (const char* name : RUNTIME_FILES) {
            if (fs::exists(std::string(KVX_DATA_DIR) + "/" + name)) CopyRuntimeFile(name, directory);
        }
    }
    // Runs `command` in `directory` with a headless screen and a PATH of
    // `path` (the system's when empty).
    int Run(const std::string& directory, const std::string& command,
            const std::string& path = "") {
        std::string environment = "KVX_HEADLESS=1";
        if (!path.empty()) environment += " PATH='" + path + "'";
        return RunCommand("cd '" + directory + "' && env " + environment + " " + command, output);
    }
    bool Shows(const std::string& text) const { return output.find(text) != std::string::npos; }

    ScratchDirectory scratch;
    std::string output;
};

// By its path or by its name on the PATH, the program looks beside itself.
TEST_F(StartupRunTest, StartedWithoutConfiguration) {
    EXPECT_EQ(Run(work(), bin() + "kvx"), EXIT_STATUS_RUN_TIME_FILE) << output;
    EXPECT_TRUE(Shows("Can't open the configuration file, KVX.CFG.")) << output;
    EXPECT_EQ(Run(work(), "kvx", bin()), EXIT_STATUS_RUN_TIME_FILE) << output;
    EXPECT_TRUE(Shows("Can't open the configuration file, KVX.CFG.")) << output;
}

TEST_F(StartupRunTest, DamagedConfigurationShowsItsMessage) {
    InstallRuntimeFiles(bin());
    WriteWholeFile(bin() + "KVX.CFG", "KESTROVA DEFAULTS FILE FOR VERSION  Version 4.32\n");
    EXPECT_EQ(Run(work(), bin() + "kvx"), EXIT_STATUS_RUN_TIME_FILE) << output;
    EXPECT_TRUE(Shows("Kestrova can't open its configuration file, KVX.CFG, or the file is not a"))
        << output;

    WriteWholeFile(bin() + "KVX.CFG", "");
    EXPECT_EQ(Run(work(), bin() + "kvx"), EXIT_STATUS_RUN_TIME_FILE) << output;
    EXPECT_TRUE(Shows("Kestrova can't read its configuration file, KVX.CFG.")) << output;
}

TEST_F(StartupRunTest, MissingDefaultsEndStartUp) {
    InstallRuntimeFiles(bin());
    fs::remove(bin() + "KVX.DEF");
    EXPECT_EQ(Run(work(), bin() + "kvx"), EXIT_STATUS_RUN_TIME_FILE) << output;
    EXPECT_TRUE(Shows("Kestrova can't open its defaults file, KVX.DEF.")) << output;
}

TEST_F(StartupRunTest, MissingFontTableEndsStartUp) {
    InstallRuntimeFiles(bin());
    fs::remove(bin() + "KVXPS1.FTI");
    EXPECT_EQ(Run(work(), bin() + "kvx"), EXIT_STATUS_RUN_TIME_FILE) << output;
    EXPECT_TRUE(Shows("File KVXPS1.FTI is missing.")) << output;
}

// The run-time files are found beside the program however it is started;
// the working directory has none.
TEST_F(StartupRunTest, FindsTheProgramDirectory) {
    InstallRuntimeFiles(bin());
    EXPECT_EQ(Run(work(), bin() + "kvx"), 0) << "absolute path\n" << output;
    EXPECT_EQ(Run(work(), "../bin/kvx"), 0) << "relative path\n" << output;
    EXPECT_EQ(Run(work(), "kvx", bin() + ":/usr/bin:/bin"), 0) << "name on the PATH\n" << output;

    // A symbolic link elsewhere, by its path or on the PATH: the program
    // directory is the one of the program the link leads to.
    fs::create_directory(scratch.path() + "link");
    fs::create_symlink(bin() + "kvx", scratch.path() + "link/kvx");
    EXPECT_EQ(Run(work(), scratch.path() + "link/kvx"), 0) << "link\n" << output;
    EXPECT_EQ(Run(work(), "kvx", scratch.path() + "link:/usr/bin:/bin"), 0) << "link on the PATH\n" << output;
}

}  // namespace

namespace {

// `kvx DESIGN.KVX` opens the design as File > Open would; one that cannot
// be read shows why, and the new design stays. A word that names no design
// and no command starts nothing.
TEST_F(StartupRunTest, TheDesignNamedOnTheCommandLineIsOpened) {
    InstallRuntimeFiles(bin());
    fs::copy_file(std::string(KVX_SOURCE_DIR) + "/fuzz/corpus/design_file/v432_PS1_type31.kvx", work() + "acme.kvx");
    EXPECT_EQ(Run(work(), bin() + "kvx acme.kvx"), 0) << output;
    EXPECT_TRUE(Shows("\n acme.kvx ")) << output;
    EXPECT_TRUE(Shows("ACME (WEST)")) << output;
    EXPECT_TRUE(Shows("Cour Reply")) << output;
    EXPECT_FALSE(Shows("UNTITLED.KVX")) << output;

    EXPECT_EQ(Run(work(), bin() + "kvx missing.kvx"), 0) << output;
    const std::size_t message = output.find("Can't open file missing.kvx");
    ASSERT_NE(message, std::string::npos) << output;
    EXPECT_NE(output.find("\n UNTITLED.KVX ", message), std::string::npos) << output;
    EXPECT_NE(output.find("Bus Reply", message), std::string::npos) << output;

    EXPECT_EQ(Run(work(), bin() + "kvx frobnicate"), EXIT_STATUS_USAGE) << output;
    EXPECT_FALSE(Shows("LAYOUT MENU")) << output;
}

}  // namespace
