// The command line run as a program: a saved design of the PostScript
// fixture, and kvx run on it with its standard error and output kept.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/exit_status.h"
#include "files/mailpiece_file.h"
#include "tests/output/postscript_fixture.h"

class CommandLineTest : public PostScriptTest {
protected:
    void SetUp() override {
        PostScriptTest::SetUp();
        MakeDesign();
        design = directory.File("CARD.KVX");
        Save();
        GiveTheUserLandscapePaper();
    }

    // The fixture's #10 envelope is longer than Letter is wide: the user's
    // own settings print on Letter Landscape, which holds it whole.
    void GiveTheUserLandscapePaper() {
        std::string shipped = ReadWholeFile(std::string(KVX_DATA_DIR) + "/KVX.CFG");
        const std::string portrait = "\nLetter|           8500  11000\nP\n";
        const std::size_t paper = shipped.find(portrait);
        ASSERT_NE(paper, std::string::npos);
        shipped.replace(paper, portrait.size(), "\nLetter|           8500  11000\nL\n");
        userSettings = directory.File("config");
        ASSERT_EQ(std::system(("mkdir -p " + userSettings + "/kestrova").c_str()), 0);
        WriteWholeFile(userSettings + "/kestrova/KVX.CFG", shipped);
    }

    void Save() { ASSERT_EQ(SaveMailpiece(design, false), RC_OK); }

    // Runs kvx with the arguments, after `environment` (e.g. "PATH=...");
    // standard error in `said`, standard output in `printed`.
    int Kvx(const std::string& arguments, const std::string& environment = "") {
        std::string command = "SOURCE_DATE_EPOCH=1798038425 XDG_CONFIG_HOME=" + userSettings + " " + environment +
                              " " + std::string(KVX_PROGRAM) + " " +
                              arguments + " 2>" + directory.File("stderr.txt") + " >" + directory.File("stdout.txt");
        int status = std::system(command.c_str());
        said = ReadWholeFile(directory.File("stderr.txt"));
        printed = ReadWholeFile(directory.File("stdout.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string design;
    std::string userSettings;  // XDG_CONFIG_HOME of the runs
    std::string said;
    std::string printed;
};
