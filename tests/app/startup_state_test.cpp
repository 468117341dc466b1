// What a successful start-up leaves behind: the settings read, the untitled
// design with the configured printer's fonts, and the screen ready.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "files/configuration.h"
#include "files/mailer_id_file.h"
#include "model/char_widths.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "output/font_table.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "tests/support/test_support.h"
#include "messages/message_report.h"

namespace {

// Each test runs on its own scratch copy of the run-time files. The globals that a start sets are
// given leftover values first, so a check passes only if StartUp really replaced them.
class StartupStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("KVX_HEADLESS", "1", 1);
        for (const char* name : {"KVX.CFG", "KVX.DEF", "KVX.MSG", "KVXPS1.FTI", "KVXPCL5.FTI"}) {
            CopyRuntimeFile(name, directory.path());
        }
        // A blank design, stale file names and a cleared isClean: if StartUp left one of them
        // alone, PostScriptPrinter would find "OLD.KVX", "OLD.PPN" or false.
        mailpiece = Mailpiece{};
        std::strcpy(mailpieceFileName, "OLD.KVX");
        std::strcpy(paperFileName, "OLD.PPN");
        isClean = false;
    }
    void TearDown() override {
        ShutDown(startInfo);
        unsetenv("KVX_HEADLESS");
    }
    void UsePrinterType(const char* type) {
        std::istringstream in(ReadWholeFile(directory.File("KVX.CFG")));
        std::string text, line;
        for (int number = 1; std::getline(in, line); ++number) {
            text += (number == 3 ? std::string(type) : line) + "\n";
        }
        WriteWholeFile(directory.File("KVX.CFG"), text);
    }
    // StartUp gets the path of a program inside the scratch directory. The name is appended
    // directly, so path() has to end in a separator; ProgramDirectory is expected to equal that
    // path without "kvx".
    ResultCode Start() { return StartUp(startInfo, (directory.path() + "kvx").c_str()); }

    ScratchDirectory directory;
    ScreenStartInfo startInfo;
};

TEST_F(StartupStateTest, PostScriptPrinter) {
    ASSERT_EQ(Start(), RC_OK);
    EXPECT_STREQ(ProgramDirectory, directory.path().c_str());
    EXPECT_TRUE(screenReady);
    EXPECT_TRUE(isClean);
    EXPECT_STREQ(mailpieceFileName, UNTITLED_MAILPIECE);
    EXPECT_STREQ(paperFileName, UNTITLED_PAPER);
    EXPECT_STREQ(printerSetup.printerType, "PS1");
    // Sizes are in thousandths of an inch: 8500 by 11000 is 8.5 by 11 inches, as the envelope
    // length of 9500 is 9.5 inches.
    EXPECT_STREQ(paperPosition.paperEntry, "Letter|           8500  11000");
    EXPECT_EQ(mailpiece.layout.type, MP_BUSINESS_ENVELOPE);
    EXPECT_EQ(mailpiece.settings.envelopeLength, 9500);
    EXPECT_EQ(mailpiece.settings.cardHeight, 3500);
    EXPECT_EQ(mailpiece.address.ids[0], ELEMENT_ADDRESS_LINE1);
    EXPECT_EQ(mailpiece.returnAddress.id, ELEMENT_RETURN_ADDRESS);
    EXPECT_EQ(mailpiece.layout.trimMarkInk, INK_EVERY_SEPARATION);
    EXPECT_EQ(mailpiece.address.lines[0].font, 2);
    EXPECT_EQ(mailpiece.brmText.line.style, STYLE_BOLD);
    EXPECT_EQ(mailpiece.permit.line.style, STYLE_NORMAL);
    EXPECT_EQ(fontList.count, 7);
    EXPECT_GT(PaperSizes.count, 1);
    EXPECT_STREQ(PaperSizes.entries[PaperSizes.count - 1], CUSTOM_SIZE_ENTRY);
}

// Business Reply must carry the Intelligent Mail barcode: every new design
// starts with one, numbered with the Mailer ID this user last gave one.
TEST_F(StartupStateTest, ANewDesignCarriesAnImbWithTheMailerIdLastKept) {
    ScratchDirectory config;
    // Set up before Start, so that neither a Mailer ID kept by the person running the tests is
    // read nor their settings folder written. It is destroyed before config, the folder it points
    // into.
    TemporaryConfigHome configHome(config.path());
    ASSERT_EQ(Start(), RC_OK);
    StartUntitledDesign("PS1");
    // A reference into the global design, not a copy: the checks after the second
    // StartUntitledDesign read the new design through it.
    const PostnetElement& code = mailpiece.postnet;
    EXPECT_EQ(code.barCode, BAR_CODE_IMB);
    EXPECT_STREQ(code.imb.barcodeId, "00");
    EXPECT_STREQ(code.imb.serviceType, "708");
    EXPECT_STREQ(code.imb.mailerId, "") << "none kept yet";

    ImbFields typed = code.imb;
    std::strcpy(typed.mailerId, "123456");
    // The serial number's length goes with the Mailer ID's: six digits here take nine, as nine
    // take six, 15 together.
    std::strcpy(typed.serialNumber, "000000042");
    ASSERT_EQ(KeepMailerId(typed), RC_OK);
    StartUntitledDesign("PS1");
    EXPECT_STREQ(code.imb.mailerId, "123456");
    EXPECT_STREQ(code.imb.serialNumber, "000000042");
    // Kept for the user, never among the program directory's defaults.
    EXPECT_EQ(ReadWholeFile(directory.File("KVX.DEF")).find("123456"), std::string::npos);
    EXPECT_TRUE(FileExists(config.File("kestrova/KVX.MID")));
}

TEST_F(StartupStateTest, PclPrinter) {
    UsePrinterType("PCL5");
    ASSERT_EQ(Start(), RC_OK);
    EXPECT_STREQ(printerSetup.printerType, "PCL5");
    EXPECT_EQ(fontList.count, 2);
    EXPECT_EQ(mailpiece.address.lines[0].font, 0);
    EXPECT_EQ(mailpiece.postagePaid.line.font, 0);
    EXPECT_EQ(layoutPrinterType, PRINTER_PCL5);  // the address is measured for PCL 5
}

TEST_F(StartupStateTest, UnknownPrinterTypeIsRefusedByTheConfiguration) {
    UsePrinterType("PCL4");
    // Capturing has to begin before Start, since the message is printed during it;
    // GetCapturedStdout ends the capture and hands over the text.
    testing::internal::CaptureStdout();  // the headless run shows the box there
    EXPECT_EQ(Start(), RC_INVALID);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "The configuration file, KVX.CFG, is corrupted"),
              std::string::npos);
}

}  // namespace
