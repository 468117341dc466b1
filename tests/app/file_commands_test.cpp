// File > Open, Save, Save as, New and Exit end to end on a headless main
// screen: the real writer and reader, the browsers over a scratch
// directory, and what becomes of the design when a save fails or is
// cancelled.
#include "app/file_commands.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/menus.h"
#include "app/startup.h"
#include "files/configuration.h"
#include "files/mailpiece_file.h"
#include "model/char_widths.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "output/font_table.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "preview/preview_colors.h"
#include "preview/preview.h"
#include "preview/side_panel.h"
#include "tests/support/screen_cells.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "ui/control.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"
#include "messages/message_report.h"
#include "ui/screen.h"

namespace {

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        console_ = &UseHeadlessConsole(true);
        InitScreen(startInfo_);
        screenReady = true;
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s/", KVX_DATA_DIR);
        BuildSizeLists();
        FillInkPreviewColors();
        ASSERT_EQ(ReadSettings(), RC_OK);
        ASSERT_EQ(LoadFontList(FontTableKind(printerSetup.printerType)), RC_OK);
        SetLayoutPrinterType(printerSetup.printerType);
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
        isClean = true;
        InstallMainScreen(MainScreenParts());
        InstallDesignHooks();
        menuSurface = MenuSurface{};
        static_cast<void>(BuildMenus());
        before_ = CurrentDirectory();
        root_ = ResolvedPath(scratch_.path());
        if (root_.back() == '/') root_.pop_back();
        ChangeDirectory(root_);
        ASSERT_EQ(DrawMainScreen(), RC_OK);
        FocusControl(FileTitle());
    }
    void TearDown() override {
        ChangeDirectory(before_);
        InstallMainScreen(MainScreenHooks{});
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
        screenReady = false;
        SetErrorPresenter(nullptr);
    }
    // Runs the keys through the main screen; the last command's result.
    KeyCode Run(const std::vector<int>& keys) {
        for (int key : keys) console_->QueueKey(key);
        KeyCode result = KEY_NONE;
        while (console_->PendingInput() > 0) result = DispatchSurfaceKey(GetKey());
        return result;
    }
    // The keys that clear the browser field's first text and type a name.
    static std::vector<int> Named(const std::string& name) {
        std::vector<int> keys(5, KEY_DEL);
        for (char ch : name) keys.push_back(static_cast<unsigned char>(ch));
        keys.push_back(KEY_RETURN);
        return keys;
    }
    static std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // A design that differs from the untitled one, not yet saved.
    void ChangeDesign() {
        std::strcpy(mailpiece.permit.permitNumber, "4711");
        isClean = false;
    }
    std::string SidePanelName() const { return Cells(16, 2, 13); }
    // As a browser (an EPS export, say) would leave it.
    void MakeNamedDirectoryCurrent() {
        mkdir((root_ + "/elsewhere").c_str(), 0755);
        ChangeDirectory(root_ + "/elsewhere");
    }

    HeadlessConsole* console_ = nullptr;
    ScreenStartInfo startInfo_;
    ScratchDirectory scratch_;
    std::string root_, before_;
};

// In each sequence Return opens the menu of the focused File title, the letter picks the item and
// the second Return runs it. With the focus elsewhere the same keys would do something else.
const std::vector<int> FILE_SAVE_AS = {KEY_RETURN, 'a', KEY_RETURN};
const std::vector<int> FILE_SAVE = {KEY_RETURN, 's', KEY_RETURN};
const std::vector<int> FILE_OPEN = {KEY_RETURN, 'o', KEY_RETURN};
const std::vector<int> FILE_NEW = {KEY_RETURN, 'n', KEY_RETURN};
const std::vector<int> FILE_EXIT = {KEY_RETURN, 'x', KEY_RETURN};

TEST_F(FileCommandsTest, SaveAsWritesTheDesignAndShowsItsName) {
    ChangeDesign();
    Run(Then(FILE_SAVE_AS, Named("card.kvx")));
    EXPECT_TRUE(isClean);
    EXPECT_EQ(std::string(mailpieceFileName), root_ + "/card.kvx");
    EXPECT_EQ(SidePanelName(), "card.kvx    ");
    EXPECT_NE(ReadWholeFile(root_ + "/card.kvx").find("\n4711\n"), std::string::npos);
    // Back where the user was: on Save as, the File menu still open.
    EXPECT_EQ(uiMode, UI_FILE_MENU);
    EXPECT_EQ(focusedControl, &FileItem(FileItemIndex::FILE_SAVE_AS));
}

// Row 25 says what was saved until the next key; the side panel's mark of
// unsaved changes goes with the save.
TEST_F(FileCommandsTest, SaveAndSaveAsSayTheyDidAndTheMarkGoes) {
    ChangeDesign();
    DrawFileNameField();
    EXPECT_EQ(Cells(16, 2, 14), "UNTITLED.KVX*");
    Run(Then(FILE_SAVE_AS, Named("acme.kvx")));
    EXPECT_EQ(Cells(16, 2, 14), "acme.kvx     ");
    EXPECT_EQ(Cells(25, 16, 43), "Saved acme.kvx              ");
    Run({KEY_ESC});
    ChangeDesign();
    DrawFileNameField();
    EXPECT_EQ(Cells(16, 2, 14), "acme.kvx*    ");
    Run(FILE_SAVE);
    EXPECT_EQ(Cells(16, 2, 14), "acme.kvx     ");
    EXPECT_EQ(Cells(25, 16, 43), "Saved acme.kvx              ");
    Run({KEY_RIGHT, KEY_LEFT});
    EXPECT_EQ(Cells(25, 16, 43), "    F10:Layout Menu         ");
}

TEST_F(FileCommandsTest, SaveAsPutsALongNameCutIntoTheIdText) {
    mailpiece.settings.idText = 1;
    ChangeDesign();
    Run(Then(FILE_SAVE_AS, Named("a-long-design-name.kvx")));
    EXPECT_TRUE(isClean);
    // Row 23: the identification line below the paper; twelve cells of the name.
    EXPECT_EQ(Cells(23, 46, 58), "a-long-desig ");
    EXPECT_EQ(SidePanelName(), "a-long-desig");
    // The identification line above the paper is drawn under the File menu,
    // which stays whole, and is there once the menu has closed.
    EXPECT_EQ(Cells(3, 16, 35), "┌──────────────────┐");
    EXPECT_EQ(Cells(4, 16, 35), "│ New              │");
    EXPECT_EQ(Cells(13, 16, 35), "└──────────────────┘");
    Run({KEY_ESC});
    const auto closed = AllCells();
    ASSERT_EQ(DrawPreview(), RC_OK);
    FocusControl(FileTitle());
    EXPECT_TRUE(SameCells(closed, AllCells())) << FirstDifference(closed, AllCells());
}

TEST_F(FileCommandsTest, SaveOnAnUntitledDesignIsSaveAs) {
    ChangeDesign();
    Run(Then(FILE_SAVE, Named("first.kvx")));
    EXPECT_TRUE(isClean);
    EXPECT_TRUE(FileExists(root_ + "/first.kvx"));
    // Now named: Save writes over it without asking, wherever the current
    // directory has gone since.
    std::strcpy(mailpiece.permit.permitNumber, "9999");
    isClean = false;
    MakeNamedDirectoryCurrent();
    // No keys follow the command, since a named design needs neither a browser nor an answer.
    Run(FILE_SAVE);
    EXPECT_TRUE(isClean);
    EXPECT_NE(ReadWholeFile(root_ + "/first.kvx").find("\n9999\n"), std::string::npos);
    EXPECT_FALSE(FileExists(root_ + "/elsewhere/first.kvx"));
}

TEST_F(FileCommandsTest, SavingOverAFileAsksAndNoKeepsIt) {
    WriteWholeFile(root_ + "/taken.kvx", "keep me\n");
    ChangeDesign();
    // No (the selected answer), then Esc in the browser.
    Run(Then(Then(FILE_SAVE_AS, Named("taken.kvx")), {KEY_RETURN, KEY_ESC}));
    EXPECT_EQ(ReadWholeFile(root_ + "/taken.kvx"), "keep me\n");
    EXPECT_FALSE(isClean);
    EXPECT_STREQ(mailpieceFileName, UNTITLED_MAILPIECE);
    // Yes writes it: Save as again from the item it left the focus on.
    Run(Then(Then({KEY_RETURN}, Named("taken.kvx")), {'Y', KEY_RETURN}));
    EXPECT_EQ(ReadWholeFile(root_ + "/taken.kvx").rfind("KESTROVA MAILPIECE FILE", 0), 0u);
    EXPECT_TRUE(isClean);
}

// Two sessions on one design: a Save over a file that another session
// saved since this one read or saved it asks first. No (the selected
// answer) leaves the other's file and this design unsaved; Yes replaces
// it. A file changed in its time alone counts as changed.
TEST_F(FileCommandsTest, SavingOverAFileChangedSinceAsksFirst) {
    const std::string path = root_ + "/shared.kvx";
    ChangeDesign();
    // Save as leaves the File menu open on its item: Esc closes it.
    Run(Then(Then(FILE_SAVE_AS, Named("shared.kvx")), {KEY_ESC}));
    ASSERT_TRUE(isClean);
    const std::string ours = ReadWholeFile(path);
    const struct {
        const char* what;
        bool sameSize;
    } changes[] = {{"another design saved over it", false}, {"only its time changed", true}};
    for (const auto& change : changes) {
        const std::string theirs = change.sameSize ? ours : ours + "their change\n";
        WriteWholeFile(path, theirs);
        const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        if (change.sameSize) {
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        std::strcpy(mailpiece.permit.permitNumber, "5150");
        isClean = false;
        ShownErrors shown;
        Run(Then(FILE_SAVE, {KEY_RETURN}));
        EXPECT_EQ(ReadWholeFile(path), theirs) << change.what;
        EXPECT_FALSE(isClean) << change.what;
        Run(Then(FILE_SAVE, {'Y', KEY_RETURN}));
        EXPECT_NE(ReadWholeFile(path).find("\n5150\n"), std::string::npos) << change.what;
        EXPECT_TRUE(isClean) << change.what;
        EXPECT_TRUE(shown.empty()) << change.what;
    }
    // Unchanged since this session saved it: Save asks nothing.
    std::strcpy(mailpiece.permit.permitNumber, "6160");
    isClean = false;
    Run(FILE_SAVE);
    EXPECT_NE(ReadWholeFile(path).find("\n6160\n"), std::string::npos);
    EXPECT_TRUE(isClean);
}

TEST_F(FileCommandsTest, APortNameIsRefusedWithTheBrowserStillOpen) {
    ShownErrors shown;
    ChangeDesign();
    // The Esc is meant for the browser, which stays open after the refusal so that another name
    // can be typed.
    Run(Then(Then(FILE_SAVE_AS, Named("LPT1")), {KEY_ESC}));
    EXPECT_EQ(shown.Joined(), "You can't use LPT1 for a filename because LPT1 is the name of one of the ports on "
                              "your computer. Please enter a different name for the file.");
    EXPECT_FALSE(FileExists(root_ + "/LPT1"));
    EXPECT_FALSE(isClean);
}

TEST_F(FileCommandsTest, AProgramFilesNameIsRefused) {
    mkdir((root_ + "/program").c_str(), 0755);
    CopyRuntimeFile("KVX.MSG", root_ + "/program/");
    const std::string messages = ReadWholeFile(root_ + "/program/KVX.MSG");
    // The program directory is moved to a scratch copy after setup has done its reading, so a
    // failing test would damage the copy and not the real run-time file. The final slash belongs
    // to the value, as in setup.
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s/program/", root_.c_str());
    ShownErrors shown;
    ChangeDesign();
    Run(Then(Then(FILE_SAVE_AS, Named("program/KVX.MSG")), {KEY_ESC}));
    // The message repeats the name as typed, with its directory, although the check has to
    // recognise the file it leads to.
    EXPECT_EQ(shown.Joined(), "program/KVX.MSG is the name of one of the Kestrova program files, so you can't "
                              "use program/KVX.MSG for a filename. Please enter a different name for the file.");
    EXPECT_EQ(ReadWholeFile(root_ + "/program/KVX.MSG"), messages);
    EXPECT_FALSE(isClean);
}

TEST_F(FileCommandsTest, NewStopsWhenTheSaveItAskedForDoesNotHappen) {
    ChangeDesign();
    // Yes, then Esc in the Save As browser: the design stays.
    Run(Then(FILE_NEW, {KEY_RETURN, KEY_ESC}));
    EXPECT_FALSE(isClean);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "4711");
    // A named design whose save fails stays too.
    ShownErrors shown;
    // The directory "gone" is never made, so the save fails. The design has a name, so Yes is
    // followed by no browser and the sequence needs one Return.
    const std::string lost = root_ + "/gone/card.kvx";
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", lost.c_str());
    Run(Then(FILE_NEW, {KEY_RETURN}));
    EXPECT_EQ(shown.Joined(), "Can't save to file " + lost + ".");
    EXPECT_FALSE(isClean);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "4711");
    EXPECT_EQ(std::string(mailpieceFileName), lost);
    // A save that works lets New go on.
    shown.clear();
    // Untitled again, the design gets its name from the Save As browser, whose keys follow the
    // Yes.
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
    Run(Then(Then(FILE_NEW, {KEY_RETURN}), Named("kept.kvx")));
    EXPECT_NE(ReadWholeFile(root_ + "/kept.kvx").find("\n4711\n"), std::string::npos);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "");
    EXPECT_STREQ(mailpieceFileName, UNTITLED_MAILPIECE);
    EXPECT_TRUE(isClean);
}

TEST_F(FileCommandsTest, ExitYesSavesAndQuitsOnlyWhenSaved) {
    ChangeDesign();
    EXPECT_EQ(Run(Then(FILE_EXIT, {KEY_RETURN, KEY_ESC})), CodeNumber(RC_STAY_IN_PROGRAM));
    EXPECT_FALSE(isClean);
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    EXPECT_EQ(Run(Then(Then(FILE_EXIT, {KEY_RETURN}), Named("last.kvx"))), KEY_QUIT);
    EXPECT_NE(ReadWholeFile(root_ + "/last.kvx").find("\n4711\n"), std::string::npos);
}

TEST_F(FileCommandsTest, OpenReadsTheChosenDesignOntoTheScreen) {
    ChangeDesign();
    Run(Then(Then(FILE_SAVE_AS, Named("saved.kvx")), {KEY_ESC}));
    // Another design on the screen, unsaved: Open asks; No goes on.
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
    std::strcpy(mailpiece.permit.permitNumber, "1");
    isClean = false;
    Run(Then(FILE_OPEN, {'N', KEY_RETURN, KEY_TAB, KEY_RETURN}));
    EXPECT_STREQ(mailpiece.permit.permitNumber, "4711");
    EXPECT_TRUE(isClean);
    EXPECT_EQ(std::string(mailpieceFileName), root_ + "/saved.kvx");
    EXPECT_EQ(SidePanelName(), "saved.kvx   ");
    EXPECT_NE(Cells(11, 20, 63).find("4711"), std::string::npos) << Cells(11, 20, 63);
}

TEST_F(FileCommandsTest, OpenStopsWhenTheSaveItAskedForIsCancelled) {
    ChangeDesign();
    // Writing the file directly leaves isClean false, so Open still asks. Had Open gone on after
    // the cancelled save, the permit number could have come back as 4711 instead of 5.
    ASSERT_EQ(SaveMailpiece(root_ + "/other.kvx", false), RC_OK);
    std::strcpy(mailpiece.permit.permitNumber, "5");
    // Yes, then Esc in Save as: no Open browser follows, so the F1 after
    // them reaches the main screen.
    EXPECT_EQ(Run(Then(FILE_OPEN, {KEY_RETURN, KEY_ESC, KEY_F1})), KEY_F1);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "5");
    EXPECT_FALSE(isClean);
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    EXPECT_EQ(focusedControl, &FileTitle());
}

TEST_F(FileCommandsTest, ADamagedDesignIsToldAndNothingChanges) {
    // The file begins with the words of a real design but ends after one more line, so the reader
    // is well into it before it must refuse.
    WriteWholeFile(root_ + "/bad.kvx", "KESTROVA MAILPIECE FILE FOR VERSION  Version 4.32\n99\n");
    ChangeDesign();
    ShownErrors shown;
    // No to saving, the file from the list, then Esc from the field.
    Run(Then(FILE_OPEN, {'N', KEY_RETURN, KEY_TAB, KEY_RETURN, KEY_ESC}));
    EXPECT_NE(shown.Joined().find("is not a valid mailpiece file"), std::string::npos) << shown.Joined();
    // The design on the screen must survive a failed read whole, with its unsaved change and
    // without the bad file's name.
    EXPECT_STREQ(mailpiece.permit.permitNumber, "4711");
    EXPECT_FALSE(isClean);
    EXPECT_STREQ(mailpieceFileName, UNTITLED_MAILPIECE);
}

TEST_F(FileCommandsTest, ADesignThatCannotBeLaidOutGivesANewOne) {
    ChangeDesign();
    ASSERT_EQ(SaveMailpiece(root_ + "/tiny.kvx", false), RC_OK);
    std::string text = ReadWholeFile(root_ + "/tiny.kvx");
    const std::size_t length = text.find('\n', text.find('\n') + 1) + 1;  // line 3
    text.replace(length, text.find('\n', length) - length, "1000");
    WriteWholeFile(root_ + "/tiny.kvx", text);
    // A clean design makes Open skip its question, which is why the keys begin with Tab and hold
    // no answer.
    isClean = true;
    ShownErrors shown;
    Run(Then(FILE_OPEN, {KEY_TAB, KEY_RETURN}));
    EXPECT_NE(shown.Joined().find("Kestrova can't lay out the mailpiece in the file you opened"), std::string::npos)
        << shown.Joined();
    // Unlike a file that can't be read, this one has already replaced the design when the layout
    // fails, so the result is a new untitled design and not the earlier one.
    EXPECT_STREQ(mailpieceFileName, UNTITLED_MAILPIECE);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "");
    EXPECT_EQ(uiMode, UI_MENU_BAR);
}

// A design and its recovery file with different permit numbers, the
// recovery file written `recoveryAge` seconds after the design (before it
// when negative).
void WriteDesignAndRecovery(const std::string& design, int recoveryAge) {
    std::strcpy(mailpiece.permit.permitNumber, "1111");
    if (design != UNTITLED_MAILPIECE) {
        ASSERT_EQ(SaveMailpiece(design, false), RC_OK);
    }
    std::strcpy(mailpiece.permit.permitNumber, "2222");
    ASSERT_EQ(SaveMailpiece(design + "~", false), RC_OK);
    const timespec designTime[2] = {{1700000000, 0}, {1700000000, 0}};
    const timespec recoveryTime[2] = {{1700000000 + recoveryAge, 0}, {1700000000 + recoveryAge, 0}};
    utimensat(AT_FDCWD, design.c_str(), designTime, 0);
    utimensat(AT_FDCWD, (design + "~").c_str(), recoveryTime, 0);
    mailpiece.permit.permitNumber[0] = '\0';
    isClean = true;
}

// Opening a design whose recovery file is newer asks: Yes reads the
// recovered copy under the design's name with its changes unsaved, No the
// design; both files stay. An older recovery file is not offered.
TEST_F(FileCommandsTest, ANewerRecoveryFileIsOfferedWhenTheDesignIsOpened) {
    struct RecoveryCase {
        const char* name;
        int recoveryAge;
        std::vector<int> keys;
        const char* permit;
        bool clean;
    };
    const RecoveryCase cases[] = {
        {"newer, Yes", 60, {KEY_RETURN}, "2222", false},
        {"newer, No", 60, {'n', KEY_RETURN}, "1111", true},
        {"older", -60, {}, "1111", true},
    };
    const std::string design = root_ + "/card.kvx";
    for (const RecoveryCase& c : cases) {
        WriteDesignAndRecovery(design, c.recoveryAge);
        for (int key : c.keys) console_->QueueKey(key);
        EXPECT_EQ(OpenNamedDesign(design.c_str()), RC_OK) << c.name;
        EXPECT_STREQ(mailpiece.permit.permitNumber, c.permit) << c.name;
        EXPECT_EQ(isClean, c.clean) << c.name;
        EXPECT_EQ(std::string(mailpieceFileName), design) << c.name;
        EXPECT_EQ(SidePanelName(), c.clean ? "card.kvx    " : "card.kvx*   ") << c.name;
        EXPECT_TRUE(FileExists(design) && FileExists(design + "~")) << c.name;
        EXPECT_EQ(console_->PendingInput(), 0u) << c.name;
    }
    // The recovered copy taken, Save writes it over the design at once.
    WriteDesignAndRecovery(design, 60);
    console_->QueueKey(KEY_RETURN);
    ASSERT_EQ(OpenNamedDesign(design.c_str()), RC_OK);
    Run(FILE_SAVE);
    EXPECT_NE(ReadWholeFile(design).find("\n2222\n"), std::string::npos);
    EXPECT_TRUE(isClean);
}

TEST_F(FileCommandsTest, TheOpenBrowserOffersTheRecoveryFileToo) {
    const std::string design = root_ + "/card.kvx";
    WriteDesignAndRecovery(design, 60);
    Run(Then(FILE_OPEN, {'c', 'a', 'r', 'd', '.', 'k', 'v', 'x', KEY_RETURN, KEY_RETURN}));
    EXPECT_STREQ(mailpiece.permit.permitNumber, "2222");
    EXPECT_FALSE(isClean);
    EXPECT_EQ(std::string(mailpieceFileName), design);
}

// With no design named, an untitled design's recovery file in the current
// directory is offered; Yes gives it as the untitled design, unsaved.
TEST_F(FileCommandsTest, AtStartAnUntitledRecoveryFileIsOffered) {
    EXPECT_EQ(OpenUntitledRecovery(), RC_USER_STOPPED);
    WriteDesignAndRecovery(UNTITLED_MAILPIECE, 60);
    console_->QueueKey(KEY_RETURN);
    EXPECT_EQ(OpenUntitledRecovery(), RC_OK);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "2222");
    EXPECT_FALSE(isClean);
    EXPECT_STREQ(mailpieceFileName, UNTITLED_MAILPIECE);
    EXPECT_EQ(Cells(16, 2, 14), "UNTITLED.KVX*");
    EXPECT_EQ(console_->PendingInput(), 0u);
}

}  // namespace
