// kvx print --printer PCL5: the whole PCL 5 job from a saved design.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "files/mailpiece_file.h"
#include "tests/output/pcl_stream_reader.h"
#include "tests/output/postscript_fixture.h"

namespace {

class PclCommandLineTest : public PostScriptTest {};

TEST_F(PclCommandLineTest, PrintsEverySeparationAsItsOwnJob) {
    MakeDesign();
    // Gives the design a second ink beside ink 0, so that --separations all has two jobs to write,
    // Black and Red.
    mailpiece.address.otherLinesInk = 1;
    SetAddress({"ACME ~ CO", "123 MAIN ST", "ANYTOWN NY 12345-6789"}, "123456789");
    std::string design = directory.File("CARD.KVX");
    ASSERT_EQ(SaveMailpiece(design, false), RC_OK);
    std::string job = directory.File("JOB.PCL");
    // The program runs through the shell with its error output kept in a file, which is printed if
    // the exit status is not 0.
    std::string command = std::string(KVX_PROGRAM) + " print " + design + " --printer PCL5 --orientation L --to " +
                          job + " --separations all 2>" + directory.File("said.txt");
    int status = std::system(command.c_str());
    // WEXITSTATUS only has a meaning after a normal exit, so this is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile(directory.File("said.txt"));

    std::string stream = ReadWholeFile(job);
    int resets = 0, formFeeds = 0, separations = 0, frames = 0;
    std::string names;
    for (const PclToken& token : ReadPclStream(stream)) {
        if (token.kind == PclToken::ESCAPE && token.command == "E") ++resets;
        if (token.kind == PclToken::ESCAPE && token.command == "&l1T") ++separations;
        if (token.kind == PclToken::ESCAPE && token.command == "%1B") ++frames;
        if (token.kind == PclToken::FORM_FEED) ++formFeeds;
        if (token.kind == PclToken::HPGL && token.command == "LB" &&
            (token.parameters == "Black" || token.parameters == "Red"))
            names += token.parameters + " ";
        // The address was typed as ACME ~ CO. A tilde ends a label in this stream, so it must
        // arrive as a hyphen.
        if (token.kind == PclToken::HPGL && token.command == "LB" &&
            token.parameters.find("ACME") == 0) {
            EXPECT_EQ(token.parameters, "ACME - CO");
        }
    }
    // Each job starts and ends with a reset, so two jobs give four.
    EXPECT_EQ(resets, 4);
    EXPECT_EQ(formFeeds, 2);
    EXPECT_EQ(separations, 2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(names, "Black Red ");
    // The literal is split because E is a hexadecimal digit and would be read as part of the \x1b
    // escape.
    EXPECT_EQ(stream.compare(0, 2,
                             "\x1b"
                             "E"),
              0);
    // Nine bytes: the form feed, five for ESC&l1T, two for the reset and the line end.
    EXPECT_EQ(stream.compare(stream.size() - 9, 9,
                             "\f\x1b&l1T\x1b"
                             "E\n"),
              0);
}

}  // namespace
