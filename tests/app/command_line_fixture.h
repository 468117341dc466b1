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
    }

    void Save() { ASSERT_EQ(SaveMailpiece(design, false), RC_OK); }

    // Runs kvx with the arguments, after `environment` (e.g. "PATH=...");
    // standard error in `said`, standard output in `printed`.
    int Kvx(const std::string& arguments, const std::string& environment = "") {
        std::string command = "SOURCE_DATE_EPOCH=1798038425 " + environment + " " + std::string(KVX_PROGRAM) + " " +
                              arguments + " 2>" + directory.File("stderr.txt") + " >" + directory.File("stdout.txt");
        int status = std::system(command.c_str());
        said = ReadWholeFile(directory.File("stderr.txt"));
        printed = ReadWholeFile(directory.File("stdout.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string design;
    std::string said;
    std::string printed;
};
