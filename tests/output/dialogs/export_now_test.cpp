// Export to EPS - Export now: the proposed name, the file the command line
// would write, the overwrite question, and failures told once.
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "output/dialogs/export_dialogs.h"
#include "platform/file_io.h"
#include "tests/output/dialogs/dialog_fixture.h"

namespace {

std::string nameRow;
// ExportNow returns only after the browser has closed, so the screen has to be read while it runs.
// The tests queue F1, and the help presenter then copies the name field's row.
void TakeNameRow(int) { nameRow = Cells(7, 27, 68); }

class ExportNowTest : public DialogJobTest {
protected:
    void SetUp() override {
        DialogJobTest::SetUp();
        ASSERT_TRUE(ChangeDirectory(directory.path()));
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", directory.File("CARD.KVX").c_str());
        eps_ = directory.File("CARD.EPS");
        nameRow.clear();
        SetHelpPresenter(TakeNameRow);
    }
    // What the job writes for the same design without the dialog.
    std::string Expected() {
        // Writes to the same path as the dialog will, then deletes the file, so that the following
        // export meets no existing file and asks no question.
        EXPECT_EQ(RunOutputJob(JOB_EPS_FILE, eps_.c_str(), 0, JobScreen{}), RC_OK);
        std::string bytes = ReadWholeFile(eps_);
        std::remove(eps_.c_str());
        return bytes;
    }
    std::string eps_;
};

TEST_F(ExportNowTest, TheProposedNameIsTheDesignsWithEps) {
    struct NameCase {
        const char* design;
        std::string proposed;
    };
    // The extension is replaced, or added where there is none. An untitled design has no name to
    // offer, so a pattern is proposed instead.
    const NameCase cases[] = {
        {"/work/CARD.KVX", "/work/CARD.EPS"},
        {"/work/CARD", "/work/CARD.EPS"},
        {"UNTITLED.KVX", "*.EPS"},
    };
    for (const NameCase& c : cases) {
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", c.design);
        EXPECT_EQ(ProposedExportName(), c.proposed) << c.design;
    }
}

TEST_F(ExportNowTest, EnterWritesTheFileTheJobWritesAndAsksBeforeReplacingIt) {
    const std::string expected = Expected();
    ASSERT_FALSE(expected.empty());
    Keys({KEY_F1, KEY_RETURN});
    EXPECT_EQ(ExportNow(), RC_OK);
    EXPECT_EQ(nameRow.substr(0, 20), " File name:CARD.EPS ") << nameRow;
    EXPECT_TRUE(ReadWholeFile(eps_) == expected);
    // No keeps the file and the browser with the name; Esc leaves.
    WriteWholeFile(eps_, "old");
    // Return takes the proposed name, n and Return answer the question with No, F1 copies the name
    // row of the browser that is still open, and Esc closes it.
    Keys({KEY_RETURN, 'n', KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_NE(ExportNow(), RC_OK);
    EXPECT_EQ(ReadWholeFile(eps_), "old");
    EXPECT_EQ(nameRow.substr(0, 20), " File name:CARD.EPS ") << nameRow;
    Keys({KEY_RETURN, 'y', KEY_RETURN});
    EXPECT_EQ(ExportNow(), RC_OK);
    EXPECT_TRUE(ReadWholeFile(eps_) == expected);
    EXPECT_TRUE(Shown().empty()) << Shown().Joined();
}

// From another directory: the field shows the name alone, the file goes
// beside the design, and row 25 says so until the next key.
TEST_F(ExportNowTest, TheExportGoesBesideTheDesignAndSaysSo) {
    ASSERT_EQ(mkdir(directory.File("elsewhere").c_str(), 0755), 0);
    ASSERT_TRUE(ChangeDirectory(directory.File("elsewhere")));
    Keys({KEY_F1, KEY_RETURN});
    EXPECT_EQ(ExportNow(), RC_OK);
    EXPECT_EQ(nameRow.substr(0, 20), " File name:CARD.EPS ") << nameRow;
    EXPECT_TRUE(FileExists(eps_));
    EXPECT_EQ(Cells(25, 16, 43), "Exported CARD.EPS           ");
    Keys({KEY_F1});
    (void)GetKey();
    EXPECT_EQ(Cells(25, 16, 43).find("Exported"), std::string::npos);
}

TEST_F(ExportNowTest, AFailureIsToldOnceAndTheBrowserStaysOpen) {
    struct FailureCase {
        const char* name;
        const char* missing;  // a run-time file taken away
        const char* begins;
    };
    const FailureCase cases[] = {
        {"font table", "KVXPS1.FTI", "File KVXPS1.FTI is missing."},
        {"prolog", "KVX.PS", "Kestrova can't open the PostScript prolog file"},
    };
    // Each case takes away one file and copies it back at the end, so the next one fails for its
    // own reason alone. The list is cleared as well, because exactly one message is expected per
    // case.
    for (const FailureCase& c : cases) {
        shown_->clear();
        std::remove(directory.File(c.missing).c_str());
        // The Esc is needed because the browser stays open after the failure and would otherwise
        // wait for more input.
        Keys({KEY_RETURN, KEY_ESC});
        EXPECT_NE(ExportNow(), RC_OK) << c.name;
        ASSERT_EQ(Shown().size(), 1u) << c.name << ": " << Shown().Joined();
        EXPECT_EQ(Shown()[0].rfind(c.begins, 0), 0u) << c.name << ": " << Shown()[0];
        EXPECT_FALSE(FileExists(eps_)) << c.name;
        CopyRuntimeFile(c.missing, directory.path());
    }
}

TEST_F(ExportNowTest, AFullDiskKeepsTheOldFileAndTheBrowserOpen) {
    WriteWholeFile(eps_, "old");
    InjectWriteFailure(100);
    // The question is answered with Yes here, so the old content survives because the write failed
    // and not because the user kept it.
    Keys({KEY_RETURN, 'y', KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_NE(ExportNow(), RC_OK);
    // Ends the injected failure as soon as the dialog has returned, so that it does not affect
    // later writes.
    InjectWriteFailure(-1);
    EXPECT_EQ(Shown().Joined(), "Kestrova can't write to " + eps_);
    EXPECT_EQ(ReadWholeFile(eps_), "old");
    EXPECT_EQ(nameRow.substr(0, 20), " File name:CARD.EPS ") << nameRow;
}

TEST_F(ExportNowTest, MissingDataDeclinedClosesWithoutExporting) {
    // Without address lines the design counts as incomplete, so a question comes before the
    // export.
    mailpiece.address.lineCount = 0;
    Keys({KEY_RETURN, KEY_RETURN});  // No is selected
    EXPECT_NE(ExportNow(), RC_OK);
    EXPECT_FALSE(FileExists(eps_));
    // Both Returns have been used up, the first for the name and the second for No, and the dialog
    // closed without needing an Esc.
    EXPECT_EQ(console_->PendingInput(), 0u);
}

}  // namespace
