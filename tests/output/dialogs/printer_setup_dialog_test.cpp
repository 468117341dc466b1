// Print - Printer setup: both copies, KVX.CFG, the design's fonts and
// layout on a change of type, and everything put back when the save fails.
#include "output/dialogs/printer_setup_dialog.h"

#include <cstdlib>
#include <cstring>

#include "files/configuration.h"
#include "model/char_widths.h"
#include "output/font_table.h"
#include "platform/file_io.h"
#include "tests/output/dialogs/dialog_fixture.h"

namespace {

// Starts each test on PostScript with the current and the configured settings alike, so that a
// test can tell whether the dialog changed both copies, one or neither.
class PrinterSetupTest : public DialogJobTest {
protected:
    void SetUp() override {
        DialogJobTest::SetUp();
        ASSERT_EQ(ReadConfiguration(), RC_OK);
        // The configuration has to be read first, as this copies what it holds into the settings
        // in use.
        CopyConfiguredToCurrent();
        MakeDesign();
        ASSERT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_OK);
        // Neither value is the one that a change to PCL 5 sets, which is P and 0, so a test sees
        // the difference between settings that were reset and settings left alone.
        printOptions.exposure = configuredPrintOptions.exposure = 'N';
        printOptions.lateralReverse = configuredPrintOptions.lateralReverse = 1;
        // Font numbers 4 and 2 become 1 and 0 when the design is converted to PCL 5, so both
        // fields show whether the conversion ran.
        mailpiece.address.lines[0].font = 4;
        mailpiece.postagePaid.line.font = 2;
    }
    void TearDown() override {
        // The injected failure and the environment variable belong to the whole process and would
        // carry over into the next test.
        InjectWriteFailure(-1);
        unsetenv("XDG_CONFIG_HOME");
        DialogJobTest::TearDown();
    }
    // This is the copy in the program directory, not the one a user may have under
    // XDG_CONFIG_HOME.
    std::string SavedFile() const { return ReadWholeFile(directory.File("KVX.CFG")); }
};

// Up from PostScript chooses HP PCL 5; Tab and Down go to LPT2:.
TEST_F(PrinterSetupTest, OkSetsBothCopiesSavesAndConvertsTheDesign) {
    Keys({KEY_UP, KEY_TAB, KEY_DOWN, KEY_RETURN});
    EXPECT_EQ(PrinterSetupDialog(), RC_OK);
    for (const PrinterSetup* setup : {&printerSetup, &configuredPrinterSetup}) {
        EXPECT_STREQ(setup->printerType, "PCL5");
        EXPECT_STREQ(setup->portName, "LPT2:");
    }
    for (const PrintOptions* options : {&printOptions, &configuredPrintOptions}) {
        EXPECT_EQ(options->exposure, 'P');
        EXPECT_EQ(options->lateralReverse, 0);
    }
    // The line breaks at both ends make the search match whole lines, in this order, and not parts
    // of longer ones.
    EXPECT_NE(SavedFile().find("\nPCL5\nLPT2:\n1\nP\nN\n"), std::string::npos) << SavedFile();
    EXPECT_EQ(mailpiece.address.lines[0].font, 1);
    EXPECT_EQ(mailpiece.postagePaid.line.font, 0);
    // The layout's printer type and the font list are globals apart from the settings and have to
    // follow the new type; the PCL 5 table offers two fonts.
    EXPECT_EQ(layoutPrinterType, PRINTER_PCL5);
    EXPECT_EQ(fontList.count, 2);
    EXPECT_TRUE(Shown().empty()) << Shown().Joined();
}

TEST_F(PrinterSetupTest, AFailureChangesNothingInEitherCopy) {
    struct FailureCase {
        const char* name;
        void (*arrange)(const std::string& directory);
        const char* shown;
    };
    const FailureCase cases[] = {
        {"the save fails", [](const std::string&) { InjectWriteFailure(60); },
         "Kestrova can't write to KVX.CFG"},
        {"the new type's fonts are missing",
         [](const std::string& d) { std::remove((d + "KVXPCL5.FTI").c_str()); }, ""},
    };
    for (const FailureCase& c : cases) {
        shown_->clear();
        // The file is read before the case does its damage, so the comparison below covers
        // whatever a failed save might leave behind.
        const std::string before = SavedFile();
        c.arrange(directory.path());
        Keys({KEY_UP, KEY_RETURN});
        EXPECT_NE(PrinterSetupDialog(), RC_OK) << c.name;
        // The failure has to end here, or the next case would fail at the save and not at its
        // missing fonts.
        InjectWriteFailure(-1);
        for (const PrinterSetup* setup : {&printerSetup, &configuredPrinterSetup})
            EXPECT_STREQ(setup->printerType, "PS1") << c.name;
        for (const PrintOptions* options : {&printOptions, &configuredPrintOptions}) {
            EXPECT_EQ(options->exposure, 'N') << c.name;
            EXPECT_EQ(options->lateralReverse, 1) << c.name;
        }
        EXPECT_EQ(mailpiece.address.lines[0].font, 4) << c.name;
        EXPECT_EQ(layoutPrinterType, PRINTER_PS1) << c.name;
        // PCL 5 offers just two fonts, so more than two means that the PostScript list is still in
        // place.
        EXPECT_GT(fontList.count, 2) << c.name;
        EXPECT_EQ(SavedFile(), before) << c.name;
        EXPECT_EQ(Shown().size(), 1u) << c.name << ": " << Shown().Joined();
        if (c.shown[0] != 0) {
            EXPECT_EQ(Shown().Joined(), c.shown) << c.name;
        }
        // The font table is put back after both cases, though only the second removes it.
        CopyRuntimeFile("KVXPCL5.FTI", directory.path());
    }
}

TEST_F(PrinterSetupTest, AnUnwritableProgramDirectorySavesTheUsersOwnCopy) {
    const std::string user = directory.path() + "xdg";
    setenv("XDG_CONFIG_HOME", user.c_str(), 1);
    // A program directory that is not a directory cannot take the file.
    std::strcpy(ProgramDirectory, (directory.path() + "KVX.PS/").c_str());
    // Tab goes to the ports and End to the last of them, COM3:.
    Keys({KEY_TAB, KEY_END, KEY_RETURN});
    EXPECT_EQ(PrinterSetupDialog(), RC_OK);
    EXPECT_NE(ReadWholeFile(user + "/kestrova/KVX.CFG").find("\nPS1\nCOM3:\n"), std::string::npos);
    // The next start reads it in place of the program directory's.
    configuredPrinterSetup = PrinterSetup{};
    // The real program directory still has the KVX.CFG that SetUp read, so COM3: below can only
    // come from the user's copy, which is preferred.
    std::strcpy(ProgramDirectory, directory.path().c_str());
    EXPECT_EQ(ReadConfiguration(), RC_OK);
    EXPECT_STREQ(configuredPrinterSetup.portName, "COM3:");
}

TEST_F(PrinterSetupTest, APortOutsideTheSevenOpensOnLpt1) {
    // The list of ports has no entry for a path, so the dialog starts on LPT1: and a plain OK
    // stores that in place of the path.
    std::strcpy(printerSetup.portName, "/tmp/printed.ps");
    Keys({KEY_RETURN});
    EXPECT_EQ(PrinterSetupDialog(), RC_OK);
    EXPECT_STREQ(printerSetup.portName, "LPT1:");
}

}  // namespace
