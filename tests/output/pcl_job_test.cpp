// The PCL 5 job as the print job runs it: laid out, fitted, separated and
// written to the configured port, beside the PostScript job of the same
// design.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "model/char_widths.h"
#include "model/elements.h"
#include "tests/output/pcl_stream_reader.h"
#include "tests/output/postscript_fixture.h"

namespace {

// Extends PostScriptTest so that one design from MakeDesign can go through both printers in a
// test. Each print run overwrites the inherited result, so check it before the next run.
class PclJobTest : public PostScriptTest {
   protected:
    void SetUp() override {
        PostScriptTest::SetUp();
        MakeDesign();
    }
    void TearDown() override {
        // PrintPcl switches the layout to PCL 5 measurements, and that setting outlives the
        // fixture.
        SetLayoutPrinterType("PS1");
        PostScriptTest::TearDown();
    }

    // Runs a PCL 5 print job into a file; the design's fonts are numbered
    // for the PCL 5 table, as the printer setup leaves them.
    std::string PrintPcl() {
        std::strcpy(printerSetup.printerType, "PCL5");
        SetLayoutPrinterType("PCL5");
        SetDefaultFonts("PCL5");
        std::string name = directory.File("job.pcl");
        // Removing the old file keeps a second call in the same test from reading the first job's
        // stream if the new one writes nothing.
        std::remove(name.c_str());
        std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s", name.c_str());
        result = RunOutputJob(JOB_PCL_PRINT, nullptr, 0, JobScreen{});
        return ReadWholeFile(name);
    }

    // Matches parameters by prefix, so "31," finds RR31,625 whatever the bar height, and "Black"
    // finds a label that goes on after the word.
    static int CountHpgl(const std::string& stream, const std::string& mnemonic,
                         const std::string& parameters) {
        int count = 0;
        for (const PclToken& token : ReadPclStream(stream))
            if (token.kind == PclToken::HPGL && token.command == mnemonic &&
                token.parameters.compare(0, parameters.size(), parameters) == 0)
                ++count;
        return count;
    }
};

TEST_F(PclJobTest, AWhiteFimIsLeftOutOfPclButPaintedWhiteInPostScript) {
    mailpiece.fim.ink = INK_WHITE;
    std::string postscript = Print();
    ASSERT_EQ(result, RC_OK);
    std::string fim = Block(postscript, "FIM");
    EXPECT_EQ(fim.rfind("u\n1 g\n1 G\n", 0), 0u) << fim;
    EXPECT_EQ(Count(fim, ".93 g"), 0);

    std::string pcl = PrintPcl();
    ASSERT_EQ(result, RC_OK);
    // Bars of the FIM are 31 wide, and its backdrop would be a second FT10,10.
    EXPECT_EQ(CountHpgl(pcl, "RR", "31,"), 0);
    EXPECT_EQ(CountHpgl(pcl, "FT", "10,10"), 1);  // the POSTNET backdrop only

    mailpiece.fim.ink = 0;
    pcl = PrintPcl();
    EXPECT_EQ(CountHpgl(pcl, "RR", "31,"), mailpiece.fim.barCount);
}

TEST_F(PclJobTest, EveryInkInUseGetsItsOwnJobOnTheSamePort) {
    mailpiece.address.otherLinesInk = 1;
    mailpiece.fim.ink = 2;
    printOptions.copies = 2;
    std::string pcl = PrintPcl();
    ASSERT_EQ(result, RC_OK);
    // Inks 0, 1 and 2 are in use, so three jobs follow each other. Each has one form feed, one
    // copies command and a reset at both ends, hence 3, 3 and 6.
    int resets = 0, formFeeds = 0, copies = 0;
    for (const PclToken& token : ReadPclStream(pcl)) {
        if (token.kind == PclToken::ESCAPE && token.command == "E") ++resets;
        if (token.kind == PclToken::FORM_FEED) ++formFeeds;
        if (token.kind == PclToken::ESCAPE && token.command == "&l2X") ++copies;
    }
    EXPECT_EQ(formFeeds, 3);
    EXPECT_EQ(resets, 6);
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(CountHpgl(pcl, "LB", "Black"), 1);
    EXPECT_EQ(CountHpgl(pcl, "LB", "Red"), 1);
    EXPECT_EQ(CountHpgl(pcl, "LB", "Blue"), 1);
    EXPECT_EQ(pcl.find('\r'), std::string::npos);
}

TEST_F(PclJobTest, TypedTildesStayInsideTheirLabels) {
    // The tilde ends an HP-GL/2 label here. Left in the street line it would close the label, and
    // PD0,0 would draw a line, so a hyphen takes its place.
    SetAddress({"ACME ~ CO", "123 MAIN ST~PD0,0", "ANYTOWN NY 12345-6789"}, "123456789");
    std::strcpy(mailpiece.permit.permitNumber, "~12");
    std::string pcl = PrintPcl();
    ASSERT_EQ(result, RC_OK);
    EXPECT_EQ(CountHpgl(pcl, "LB", "ACME - CO"), 1);
    EXPECT_EQ(CountHpgl(pcl, "LB", "123 MAIN ST-PD0,0"), 1);
    EXPECT_EQ(CountHpgl(pcl, "LB", "FIRST-CLASS MAIL PERMIT NO. -12 ANYTOWN NY"), 1);
    EXPECT_EQ(CountHpgl(pcl, "PD", "0,0"), 0);
}

}  // namespace
