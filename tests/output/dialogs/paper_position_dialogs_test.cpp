// Paper, Position and Print - Paper/Position: the refusals and what OK
// stores, the offsets out of reach while centred, and the paper/position
// file's New, Save As and Open with the mailpiece it names.
#include <cstdio>
#include <cstring>

#include "files/mailpiece_file.h"
#include "files/paper_position_file.h"
#include "model/size_lists.h"
#include "output/dialogs/paper_dialog.h"
#include "output/dialogs/paper_position_dialog.h"
#include "output/dialogs/position_dialog.h"
#include "platform/file_io.h"
#include "tests/output/dialogs/dialog_fixture.h"

namespace {

// In these key scripts F1 works as a probe: its help presenter copies the label of the control
// that has the focus at that moment. The tests compare the copy after the dialog has returned.
std::string focusedLabel;
// With no control in focus the label becomes empty, so an F1 at the wrong time fails the
// comparison instead of reading through a null pointer.
void TakeFocus(int) { focusedLabel = focusedControl != nullptr ? focusedControl->label : ""; }

class PaperPositionTest : public DialogJobTest {
protected:
    // The settings are globals that outlive a test, so each test starts again from one mailpiece
    // across and down, centred, with zero offsets.
    void SetUp() override {
        DialogJobTest::SetUp();
        // Built again for each test because some tests write a size into the Custom entry of
        // PaperSizes.
        BuildSizeLists();
        std::strcpy(paperFileName, UNTITLED_PAPER);
        paperPosition.across = paperPosition.down = 1;
        paperPosition.centered = 1;
        for (char* text : {paperPosition.fromLeft, paperPosition.fromTop})
            std::strcpy(text, "00000");
        // Copied only after the assignments above, so that the configured settings equal the
        // current ones until a test changes one of the two.
        configuredPaperPosition = paperPosition;
        focusedLabel.clear();
        SetHelpPresenter(TakeFocus);
        isClean = true;
    }
    // A tab inside the text moves to the next field, so "08500\t11000" fills the Width and then
    // the Height.
    void Type(const char* text) { console_->QueueKeys(text); }
};

TEST_F(PaperPositionTest, PositionRefusesWhatTheRecordsCannotHold) {
    struct PositionCase {
        const char* name;
        std::vector<int> keys;  // before Enter, from the across field
        const char* shown;
        const char* focused;  // the label of the field that has the focus after it
    };
    // In the last case three Tabs pass down and the ticked Centered box and land on the horizontal
    // spacing. The three nines fill the whole inches, giving 999.000, while the limit of 32.767
    // inches is 32767 thousandths, the largest signed 16-bit number.
    const PositionCase cases[] = {
        {"across 0", {'0'}, "You typed \"0\" for \"Number of mailpieces across.\" \"Number of mailpieces across\" must be at least 1. Please type a valid number.", "Number of mailpieces ^across:"},
        {"across empty", {' '}, "You didn't type anything for \"Number of mailpieces across.\" \"Number of mailpieces across\" must be at least 1. Please type a valid number.", "Number of mailpieces ^across:"},
        {"down 0", {KEY_TAB, '0'}, "You typed \"0\" for \"Number of mailpieces down.\" \"Number of mailpieces down\" must be at least 1. Please type a valid number.", "Number of mailpieces ^down:"},
        {"a spacing past the records' range", {KEY_TAB, KEY_TAB, KEY_TAB, '9', '9', '9'},
         "999.000\" is too large for \"Horiz spacing\". Please type 32.767\" or less.", "Hori^z spacing:    .   \""},
    };
    for (const PositionCase& c : cases) {
        // The messages pile up across rounds; without this the second case would be compared with
        // two texts joined.
        shown_->clear();
        focusedControl = &opener_;
        for (int key : c.keys) console_->QueueKey(key);
        // Enter is refused, F1 then records where the refusal left the focus, and Esc closes the
        // dialog. F1 has to come after Enter, or it would record the field the keys were typed in.
        Keys({KEY_RETURN, KEY_F1, KEY_ESC});
        // RC_USER_STOPPED comes from the Esc, so it also shows that the refused Enter left the
        // dialog open.
        EXPECT_EQ(PositionDialog(), RC_USER_STOPPED) << c.name;
        EXPECT_EQ(Shown().Joined(), c.shown) << c.name;
        EXPECT_EQ(focusedLabel, c.focused) << c.name;
        EXPECT_EQ(paperPosition.across, 1) << c.name;
    }
}

TEST_F(PaperPositionTest, CentredTakesTheOffsetsOutOfReach) {
    // Tab from the ticked box goes straight to the horizontal spacing.
    Keys({KEY_TAB, KEY_TAB, KEY_TAB, KEY_F1, KEY_ESC});
    EXPECT_EQ(PositionDialog(), RC_USER_STOPPED);
    // With no key left over, it was the final Esc that closed the dialog and the F1 before it was
    // really handled.
    EXPECT_EQ(console_->PendingInput(), 0u);
    EXPECT_EQ(focusedLabel, "Hori^z spacing:    .   \"");
    // Unticked, From left comes next; its value is stored on OK.
    focusedControl = &opener_;
    // Two Tabs reach the box, Space unticks it and the next Tab stops at From left, where F1
    // records the focus before the digits go in. The field has three digits on each side of its
    // point, so 001250 means 1.250 inches.
    Keys({KEY_TAB, KEY_TAB, KEY_SPACE, KEY_TAB, KEY_F1, '0', '0', '1', '2', '5', '0', KEY_RETURN});
    EXPECT_EQ(PositionDialog(), RC_OK);
    EXPECT_EQ(focusedLabel, "From ^left:        .   \"");
    EXPECT_EQ(paperPosition.centered, 0);
    EXPECT_STREQ(paperPosition.fromLeft, "001250");
}

TEST_F(PaperPositionTest, PositionStoresTheCountsAndSpacings) {
    // The 2 replaces the 1 already in the field, as the stored count is 2 and not 12. Of the two
    // Tabs after the 3, the first stops at the Centered box and the second goes on to the
    // horizontal spacing, since the offsets are skipped while centred.
    Keys({'2', KEY_TAB, '3', KEY_TAB, KEY_TAB, '0', '0', '1', '5', '0', '0', KEY_RETURN});
    EXPECT_EQ(PositionDialog(), RC_OK);
    EXPECT_EQ(paperPosition.across, 2);
    EXPECT_EQ(paperPosition.down, 3);
    EXPECT_STREQ(paperPosition.horizontalSpacing, "001500");
}

TEST_F(PaperPositionTest, PaperCustomSizeRefusals) {
    struct CustomCase {
        const char* name;
        const char* typed;  // width then height, each two digits and three decimals
        const char* shown;
    };
    // Each size breaks one rule. The last one, 8.500 by 99.000, keeps the Width below the Height
    // so that only the range can refuse it, and two zeros get a message of their own instead of
    // the one for the Width.
    const CustomCase cases[] = {
        {"both zero", "00000\t00000", "Please enter the Width and Height for the custom paper size."},
        {"no width", "00000\t08500", "00.000\" is not a valid value for Custom size Width. Please enter a different value for the Width."},
        {"no height", "08500\t00000", "00.000\" is not a valid value for Custom size Height. Please enter a different value for the Height."},
        {"wider than high", "09000\t08500", "In the Custom size box, you typed 09.000\" for the Width and 08.500\" for the Height. The Width must be less than or the same as the Height. Please switch the values for Width and Height."},
        {"too high for the records", "08500\t99000", "99.000\" is too large for the Custom size Height. Please type 32.767\" or less."},
    };
    for (const CustomCase& c : cases) {
        shown_->clear();
        // An entry is a name, a bar, then width and height in thousandths of an inch: 8500 by
        // 11000 is 8.5 by 11 inches. Setting it in each round gives the last check a known value
        // that a refusal must leave alone.
        std::strcpy(paperPosition.paperEntry, "Letter|           8500  11000");
        focusedControl = &opener_;
        // End selects the Custom entry, the last of the list, which brings the custom fields
        // within reach; Tab then enters the Width.
        Keys({KEY_END, KEY_TAB});
        Type(c.typed);
        Keys({KEY_RETURN, KEY_ESC});
        EXPECT_EQ(PaperDialog(), RC_USER_STOPPED) << c.name;
        EXPECT_EQ(Shown().Joined(), c.shown) << c.name;
        EXPECT_STREQ(paperPosition.paperEntry, "Letter|           8500  11000") << c.name;
    }
}

TEST_F(PaperPositionTest, PaperKeepsTheChosenEntryAndOrientation) {
    std::strcpy(paperPosition.paperEntry, "Letter|           8500  11000");
    const int envelope10 = FindSizeEntry(PaperSizes, 4125, 9500);
    // The index serves as the number of Down keys, which works because the selection starts on
    // Letter, the first entry. An index of 0 or less would queue no key and choose nothing.
    ASSERT_GT(envelope10, 0);
    for (int i = 0; i < envelope10; ++i) console_->QueueKey(KEY_DOWN);
    // Tab to the orientation (the custom fields are out of reach), Landscape.
    Keys({KEY_TAB, KEY_DOWN, KEY_RETURN});
    EXPECT_EQ(PaperDialog(), RC_OK);
    EXPECT_STREQ(paperPosition.paperEntry, PaperSizes.entries[envelope10]);
    EXPECT_EQ(paperPosition.orientation, 'L');
    // Opened again, Envelope-#10 is selected: OK keeps it.
    focusedControl = &opener_;
    Keys({KEY_RETURN});
    EXPECT_EQ(PaperDialog(), RC_OK);
    EXPECT_STREQ(paperPosition.paperEntry, PaperSizes.entries[envelope10]);
    // A good custom size is the paper and the Custom entry.
    focusedControl = &opener_;
    // The custom fields can be reached this time because End has selected Custom first.
    Keys({KEY_END, KEY_TAB});
    Type("08500\t11000");
    Keys({KEY_RETURN});
    EXPECT_EQ(PaperDialog(), RC_OK);
    EXPECT_STREQ(paperPosition.paperEntry, "Custom| 08500 11000");
    // The accepted size is written into the list as well as into paperPosition, so the Custom
    // entry offers it the next time.
    EXPECT_STREQ(PaperSizes.entries[CustomEntryIndex(PaperSizes)], "Custom| 08500 11000");
}

class PaperFileTest : public PaperPositionTest {
protected:
    void SetUp() override {
        PaperPositionTest::SetUp();
        // The tests type bare file names such as SIX.PPN; these resolve to the scratch directory
        // only because it is the current one.
        ASSERT_EQ(ChangeDirectory(directory.path()), true);
        design_ = directory.File("CARD.KVX");
        // A paper file records the name of its mailpiece, and Open loads that mailpiece, so a real
        // design must be on disk first.
        ASSERT_EQ(SaveMailpiece(design_, false), RC_OK);
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", design_.c_str());
    }
    static void Started() { ++started; }
    static void Redrawn() { ++redrawn; }
    // The hooks are static functions and so are their counters. Setting them to zero here makes a
    // count cover one run of the dialog, not the whole test.
    ResultCode Run() {
        started = redrawn = 0;
        return PaperPositionDialog(PaperPositionHooks{Started, Redrawn});
    }
    static inline int started = 0, redrawn = 0;
    std::string design_;
};

TEST_F(PaperFileTest, SaveAsWritesTheFileThenOpenBringsItsMailpieceBack) {
    paperPosition.across = 2;
    paperPosition.down = 3;
    // Save As... by Shift+Tab from Paper..., the name typed over the pattern.
    Keys({KEY_SHIFT_TAB, KEY_RETURN});
    // Delete empties the name field from the front, so that the typed name stands there alone.
    for (int i = 0; i < 8; ++i) console_->QueueKey(KEY_DEL);
    Type("SIX.PPN");
    Keys({KEY_RETURN, KEY_ESC});
    EXPECT_EQ(Run(), RC_OK);
    EXPECT_EQ(std::string(paperFileName), directory.File("SIX.PPN"));
    EXPECT_NE(ReadWholeFile(directory.File("SIX.PPN")).find(design_ + "\n"), std::string::npos);

    // Another design and other settings; Open... brings both back.
    paperPosition.across = 1;
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
    // The design on disk still has 9500, so the 9500 expected after Open can only have been read
    // from CARD.KVX.
    mailpiece.settings.envelopeLength = 9000;
    focusedControl = &opener_;
    // Going back from Paper..., Shift+Tab meets Save As, Save, Open and New in that order, so
    // three presses reach Open.
    Keys({KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_RETURN});
    for (int i = 0; i < 8; ++i) console_->QueueKey(KEY_DEL);
    Type("SIX.PPN");
    Keys({KEY_RETURN, KEY_ESC});
    EXPECT_EQ(Run(), RC_OK);
    EXPECT_EQ(paperPosition.across, 2);
    EXPECT_EQ(std::string(mailpieceFileName), design_);
    EXPECT_EQ(mailpiece.settings.envelopeLength, 9500);
    EXPECT_EQ(redrawn, 1);
    EXPECT_TRUE(Shown().empty()) << Shown().Joined();
}

TEST_F(PaperFileTest, AFileWhoseMailpieceIsMissingPutsEverythingBack) {
    const std::string paper = directory.File("GONE.PPN");
    // The paper file is to name a mailpiece that does not exist; writing it needs only the name.
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", directory.File("GONE.KVX").c_str());
    paperPosition.down = 4;
    ASSERT_EQ(WritePaperPositionLines(paper, false), RC_OK);
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", design_.c_str());
    // Writing the paper file also made it the current one, so its name is set back along with the
    // other settings to give a state that the failed Open must preserve.
    std::strcpy(paperFileName, UNTITLED_PAPER);
    paperPosition.down = 1;
    Keys({KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_RETURN});
    for (int i = 0; i < 8; ++i) console_->QueueKey(KEY_DEL);
    Type("GONE.PPN");
    Keys({KEY_RETURN, KEY_ESC, KEY_ESC});
    static_cast<void>(Run());
    EXPECT_EQ(Shown().Joined(), "Kestrova is unable to open file " + directory.File("GONE.KVX") +
                                    ", which is the mailpiece file associated with the Paper/nUp file that "
                                    "you are attempting to open.");
    // The file says 4 down. Seeing 1 means that settings read before the mailpiece failed to open
    // do not stay behind.
    EXPECT_EQ(paperPosition.down, 1);
    EXPECT_EQ(std::string(mailpieceFileName), design_);
    EXPECT_STREQ(paperFileName, UNTITLED_PAPER);
    EXPECT_EQ(redrawn, 0);
}

TEST_F(PaperFileTest, AFullDiskOnSaveKeepsTheOldFile) {
    const std::string paper = directory.File("SIX.PPN");
    ASSERT_EQ(WritePaperPositionLines(paper, false), RC_OK);
    const std::string before = ReadWholeFile(paper);
    // Makes the new contents differ from the old, so that an overwritten file could not pass for
    // an untouched one.
    paperPosition.across = 4;
    InjectWriteFailure(20);
    // Save... (Shift+Tab twice from Paper...) writes the named file again.
    Keys({KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_RETURN, KEY_ESC});
    static_cast<void>(Run());
    // Switched off again before the file is read back, and so that no later test inherits the
    // failure.
    InjectWriteFailure(-1);
    EXPECT_EQ(Shown().Joined(), "Kestrova can't write to " + paper);
    // The old text has to survive a write that breaks off partway, so a save may not empty the
    // named file before the new text is complete.
    EXPECT_EQ(ReadWholeFile(paper), before);
    EXPECT_EQ(std::string(paperFileName), paper);
}

TEST_F(PaperFileTest, NewBringsBackTheConfiguredSettings) {
    // Changed in the configured settings only; the current across is still 1, so the 3 can come
    // from nowhere else.
    configuredPaperPosition.across = 3;
    std::strcpy(paperFileName, "/somewhere/OLD.PPN");
    std::strcpy(PaperSizes.entries[CustomEntryIndex(PaperSizes)], "Custom| 08500 11000");
    Keys({KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_RETURN, KEY_RETURN, KEY_ESC});
    EXPECT_EQ(Run(), RC_OK);
    EXPECT_EQ(paperPosition.across, 3);
    EXPECT_STREQ(paperFileName, UNTITLED_PAPER);
    EXPECT_STREQ(PaperSizes.entries[CustomEntryIndex(PaperSizes)], CUSTOM_SIZE_ENTRY);
}

TEST_F(PaperFileTest, TheMailpieceBesideAnotherDirectorysFileIsReplacedOnlyAfterYes) {
    // Appending "jobs/" directly relies on path() ending in a separator.
    const std::string other = directory.path() + "jobs/";
    ASSERT_TRUE(MakeDirectories(other));
    WriteWholeFile(other + "CARD.KVX", "old");
    // No comes first because it leaves the old file in place for the Yes round to replace. Each
    // letter selects a button and the Enter after it presses that button.
    for (int answer : {'n', 'y'}) {
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", design_.c_str());
        Keys({answer, KEY_RETURN});
        // RC_OK for both answers: No declines only the mailpiece's copy, and the paper file is
        // still written.
        EXPECT_EQ(WritePaperAndDesign(other + "MAY.PPN", false), RC_OK);
        const bool replaced = answer == 'y';
        EXPECT_EQ(ReadWholeFile(other + "CARD.KVX") == "old", !replaced);
        // After Yes the copy beside the paper file becomes the current mailpiece; after No the
        // name stays on the original design.
        EXPECT_EQ(std::string(mailpieceFileName), replaced ? other + "CARD.KVX" : design_);
    }
    // Line 2 names the mailpiece as it was before the save beside it.
    EXPECT_NE(ReadWholeFile(other + "MAY.PPN").find(design_ + "\n"), std::string::npos);
}

}  // namespace
