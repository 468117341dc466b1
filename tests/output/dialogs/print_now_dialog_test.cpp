// Print - Print now: the copies, the question about missing data asked
// once, and what each result of the job does to the dialog.
#include "output/dialogs/print_now_dialog.h"

#include <cstdio>
#include <cstring>

#include "tests/output/dialogs/dialog_fixture.h"
#include "ui/alert_box.h"

namespace {

// What a help key (F1) saw: the message box's text, and a step to run then.
std::string boxText;
void (*onHelp)() = nullptr;
// Reads the box from the screen row by row before running the step, so the text is what stood
// there when F1 was pressed. Each F1 starts afresh, and only the last box is kept.
void TakeBox(int) {
    boxText.clear();
    for (int row = 10; row <= 15; ++row) boxText += Cells(row, 23, 72);
    if (onHelp != nullptr) onHelp();
}

class PrintNowTest : public DialogJobTest {
protected:
    void SetUp() override {
        DialogJobTest::SetUp();
        paperPosition.orientation = 'L';  // Letter Landscape holds the #10 envelope
        port_ = directory.File("port.out");
        MapLpt1To(port_);
        boxText.clear();
        // A step left by an earlier test would otherwise run at this test's first F1.
        onHelp = nullptr;
        SetHelpPresenter(TakeBox);
    }
    // The target is a file path, or a command after "|" that the job is piped to. The whole file
    // is written again, so the latest call alone decides where LPT1: goes.
    void MapLpt1To(const std::string& target) {
        WriteWholeFile(directory.File("KVX.PRT"), "LPT1:  " + target + "\n");
    }
    // What the same design and settings send to the port without the dialog.
    std::string Expected() {
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(RunOutputJob(JOB_PS_PRINT, nullptr, 0, JobScreen{}), RC_OK);
        // Read first and then deleted, so that whatever Sent() finds later was written by the
        // dialog. The file to delete is the port name itself when that is a path, otherwise the
        // one LPT1: is mapped to.
        std::string bytes = Sent();
        std::remove(printerSetup.portName[0] == '/' ? printerSetup.portName : port_.c_str());
        return bytes;
    }
    // A port file that was never created counts as nothing sent, so a test can compare with ""
    // without checking that the file exists.
    std::string Sent() const { return FileExists(port_) ? ReadWholeFile(port_) : ""; }
    std::string port_;
};

TEST_F(PrintNowTest, OkSendsTheJobTheCommandLineWouldSend) {
    const std::string expected = Expected();
    Keys({KEY_RETURN});
    EXPECT_EQ(PrintNowDialog(), RC_OK);
    // Two empty outputs would also be equal, so the comparison below means something only with
    // this check.
    EXPECT_FALSE(expected.empty());
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print two whole PostScript jobs.
    EXPECT_TRUE(Sent() == expected);
    EXPECT_TRUE(Shown().empty()) << Shown().Joined();
}

TEST_F(PrintNowTest, ASentJobIsToldOnRow25UntilTheNextKey) {
    Keys({KEY_RETURN});
    EXPECT_EQ(PrintNowDialog(), RC_OK);
    // Columns 16 to 43 are 28 cells: the 13 characters of the message and 15 blanks.
    EXPECT_EQ(Cells(25, 16, 43), "Sent to LPT1:               ");
    // Queued only after the dialog has closed, so it is the GetKey below, outside the dialog, that
    // takes the message away.
    Keys({KEY_ESC});
    (void)GetKey();
    EXPECT_EQ(Cells(25, 16, 43).find("Sent"), std::string::npos);
}

TEST_F(PrintNowTest, CopiesBelowOneAreRefusedWithTheFieldKeepingTheFocus) {
    struct CopiesCase {
        const char* name;
        std::vector<int> keys;
    };
    const CopiesCase cases[] = {
        {"zero", {'0', KEY_RETURN}},
        {"blank", {' ', KEY_RETURN}},
    };
    for (const CopiesCase& c : cases) {
        shown_->clear();
        for (int key : c.keys) console_->QueueKey(key);
        // The field still has the focus: "5" goes into it and prints five.
        Keys({'5', KEY_RETURN});
        // One call takes both the refused Enter and the accepted one, so RC_OK also shows that the
        // refusal kept the dialog open.
        EXPECT_EQ(PrintNowDialog(), RC_OK) << c.name;
        EXPECT_EQ(Shown().Joined(),
                  "The number of copies must be at least 1. Please type a larger number.")
            << c.name;
        EXPECT_EQ(printOptions.copies, 5) << c.name;
    }
}

TEST_F(PrintNowTest, MissingDataIsAskedOnceWhileTheDialogIsOpen) {
    mailpiece.permit.permitCity[0] = 0;
    // Yes twice, then the printer fails; F1 puts the printer right, and the
    // second OK prints without asking again.
    MapLpt1To("|/bin/false");
    // A plain function pointer can't hold a lambda with captures, so the step finds the directory
    // through the global ProgramDirectory. Its port.out is the file that Sent() reads.
    onHelp = [] { WriteWholeFile(ProgramDirectory + std::string("KVX.PRT"), "LPT1:  " + std::string(ProgramDirectory) + "port.out\n"); };
    Keys({KEY_RETURN, 'y', KEY_RETURN, 'y', KEY_RETURN, KEY_F1, KEY_RETURN});
    EXPECT_EQ(PrintNowDialog(), RC_OK);
    // The two questions are not counted here; the one message is the printer's failure.
    EXPECT_EQ(Shown().size(), 1u) << Shown().Joined();
    EXPECT_NE(Shown().Joined().find("LPT1:"), std::string::npos) << Shown().Joined();
    EXPECT_EQ(console_->PendingInput(), 0u);
    EXPECT_FALSE(Sent().empty());
}

TEST_F(PrintNowTest, AnsweringNoClosesWithoutPrinting) {
    mailpiece.address.lineCount = 0;
    Keys({KEY_RETURN, KEY_RETURN});  // Enter takes the selected No
    EXPECT_EQ(PrintNowDialog(), RC_USER_STOPPED);
    EXPECT_EQ(Sent(), "");
}

TEST_F(PrintNowTest, FailuresTheUserCanMendKeepTheDialogOpen) {
    struct FailureCase {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and are handed the directory.
        void (*arrange)(const std::string& directory);
        const char* shown;
    };
    const FailureCase cases[] = {
        {"port that cannot be opened",
         [](const std::string& d) { WriteWholeFile(d + "KVX.PRT", "LPT1:  " + d + "no/such/lp\n"); },
         "Printer port LPT1: is not responding. Make sure that the printer is turned on, on line, and "
         "loaded with paper; and make sure that the cable connections are tight."},
        {"printer off",
         [](const std::string& d) { WriteWholeFile(d + "KVX.PRT", "LPT1:  |/bin/false\n"); },
         "Kestrova can't write to LPT1:"},
        {"prolog missing", [](const std::string& d) { std::remove((d + "KVX.PS").c_str()); },
         "Kestrova can't open the PostScript prolog file"},
    };
    for (const FailureCase& c : cases) {
        shown_->clear();
        c.arrange(directory.path());
        // Enter starts the job that fails; Esc can give RC_USER_STOPPED only if the dialog is
        // still open after the message.
        Keys({KEY_RETURN, KEY_ESC});
        EXPECT_EQ(PrintNowDialog(), RC_USER_STOPPED) << c.name;
        // Fatal, because the next line reads the first message and there might be none.
        ASSERT_EQ(Shown().size(), 1u) << c.name << ": " << Shown().Joined();
        // rfind with position 0 tests for a beginning, so the table may give just the opening
        // words of a message.
        EXPECT_EQ(Shown()[0].rfind(c.shown, 0), 0u) << c.name << ": " << Shown()[0];
        // Puts back the prolog and the port mapping, whichever of them the case spoiled, so that
        // the next round fails for its own reason alone.
        CopyRuntimeFile("KVX.PS", directory.path());
        MapLpt1To(port_);
    }
}

TEST_F(PrintNowTest, AnOutputFileThatExistsIsReplacedOnlyAfterYes) {
    std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s", port_.c_str());
    // Taken before "old" is written, because Expected() deletes the file that the port name points
    // to.
    const std::string expected = Expected();
    struct OverwriteCase {
        const char* name;
        int answer;
        ResultCode result;
        bool replaced;
    };
    for (const OverwriteCase& c : {OverwriteCase{"No", 'n', RC_USER_STOPPED, false},
                                   OverwriteCase{"Yes", 'y', RC_OK, true}}) {
        WriteWholeFile(port_, "old");
        // F1 is pressed while the question is open, which is how its text gets into boxText; the
        // answer and Enter follow.
        Keys({KEY_RETURN, KEY_F1, c.answer, KEY_RETURN});
        EXPECT_EQ(PrintNowDialog(), c.result) << c.name;
        EXPECT_EQ(boxText.find("DEBUG"), std::string::npos) << c.name;
        EXPECT_NE(boxText.find("There is already a file named"), std::string::npos) << boxText;
        EXPECT_TRUE(ReadWholeFile(port_) == (c.replaced ? expected : "old")) << c.name;
    }
}

TEST_F(PrintNowTest, ATextThatNoLongerFitsIsShownNotSwallowed) {
    // Huge address lines at the smallest size on the smallest card: the
    // job's layout refuses.
    MakeDesign({.type = MP_BUSINESS_CARD});
    mailpiece.settings.cardLength = 5000;
    mailpiece.settings.cardHeight = 3500;
    // Fills all six lines that lineCount then announces; snprintf cuts the text if it is longer
    // than a line can hold.
    for (int line = 0; line < 6; ++line)
        std::snprintf(mailpiece.address.lines[line].text, TEXT_LINE_SIZE, "%s",
                      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    mailpiece.address.lineCount = 6;
    Keys({KEY_RETURN, KEY_ESC});
    EXPECT_EQ(PrintNowDialog(), RC_USER_STOPPED);
    EXPECT_EQ(Shown().size(), 1u) << Shown().Joined();
    // The layout refuses before the port is written to, so not even part of a job arrives.
    EXPECT_EQ(Sent(), "");
}

}  // namespace
