/*
 * Drives the help window on a headless console and compares both what it drew and what it left
 * behind. The fixture writes a help text of three topics; a test queues its input first, because
 * the show call reads it and returns only once the window is closed. LastPicture() then gives the
 * screen as it stood with the window open, while AllCells() gives the screen after it is gone.
 * Input still pending tells whether the window took a key at all. A small dialog with one text
 * field serves the test that asks for help while typing.
 */
#include "help/help_window.h"

#include "tests/help/help_fixture.h"
#include "tests/support/shown_errors.h"
#include "ui/dialog.h"
#include "ui/edit_text.h"
#include "ui/key_hints.h"

namespace {

// A help text of three topics; the last one is followed by the lone ":".
const char* const THREE_TOPICS =
    "Help text for the tests\n"
    ":7\n"
    " Seven\n"
    "\n"
    "First line of seven.\n"
    "Second line of seven.\n"
    ":12 anything after the number\n"
    "-Twelve\n"
    "skipped\n"
    "Twelve says this.\n"
    ":0040\n"
    " Forty, the last\n"
    "\n"
    "Forty one.\n"
    "Forty two.\n"
    "Forty three.\n"
    ":\n";

// Topic 7 has an ordinary title and two text lines, 12 has a dash in front of its title, and 40 is
// written with leading zeros and ends at the closing colon.
class HelpWindowTest : public HelpTest {
protected:
    // Tests that need a different text call WriteHelpText again, which replaces this one.
    void SetUp() override {
        HelpTest::SetUp();
        WriteHelpText(THREE_TOPICS);
    }
    // Shows the topic with Enter queued to close it.
    ResultCode Show(int topic, std::vector<Input> inputs = {{KEY_RETURN}}) {
        Queue(inputs);
        return ShowHelpFor(topic);
    }
};

// The window covers columns 2 to 57 and rows 6 to 22. Text takes the row and then the first and
// last column, while AttrOf takes the column first: AttrOf(2, 10) is the left frame in row 10.
TEST_F(HelpWindowTest, ColourWindowHasItsFrameTitleTextAndOkButton) {
    ASSERT_EQ(Show(7), RC_OK);
    const Picture& p = LastPicture();
    // Attr takes the text colour and then the background.
    const std::uint8_t body = Attr(0, 7), titleBar = Attr(0, 0);
    // The block frame in slot 48 on slot 47, the top row a black title bar.
    EXPECT_EQ(p.Text(22, 2, 4), "█▄▄");
    EXPECT_EQ(p.Text(22, 56, 57), "▄█");
    EXPECT_EQ(p.Text(10, 2, 2), "█");
    EXPECT_EQ(p.Text(10, 57, 57), "█");
    EXPECT_EQ(p.AttrOf(2, 10), body);
    EXPECT_EQ(p.AttrOf(57, 22), body);
    EXPECT_EQ(p.Text(6, 2, 2), " ");
    EXPECT_EQ(p.AttrOf(2, 6), titleBar);
    EXPECT_EQ(p.AttrOf(57, 6), titleBar);
    // The close box, then "Help for Seven" (14 characters) from 2 + 41 / 2 + 1.
    EXPECT_EQ(p.Text(6, 3, 3), "■");
    EXPECT_EQ(p.AttrOf(3, 6), Attr(14, 0));
    EXPECT_EQ(p.Text(6, 22, 36), " Help for Seven");
    EXPECT_EQ(p.AttrOf(23, 6), Attr(14, 0));
    // The text from column 4, row 7, on the help window's colours.
    EXPECT_EQ(p.Text(7, 3, 23), " First line of seven.");
    EXPECT_EQ(p.Text(8, 4, 24), "Second line of seven.");
    // Row 9 is blank because the ":12" header ends topic 7 after two lines, in spite of the words
    // that follow the number.
    EXPECT_EQ(p.Text(9, 3, 56), std::string(54, ' '));
    EXPECT_EQ(p.AttrOf(4, 7), body);
    // OK at (24, 19) in yellow on black, the cursor on its hot letter.
    EXPECT_EQ(p.Text(19, 23, 36), " ┌──────────┐ ");
    EXPECT_EQ(p.Text(20, 23, 36), " │    OK    │ ");
    EXPECT_EQ(p.AttrOf(29, 20), Attr(14, 0));
    EXPECT_EQ(p.AttrOf(24, 20), Attr(14, 0));
    // The button starts in column 24; one border cell and four blanks put the O in 24 + 5 = 29.
    EXPECT_EQ(p.cursorColumn, 29);
    EXPECT_EQ(p.cursorRow, 20);
    EXPECT_EQ(p.cursorShape, CURSOR_UNDERLINE);
    // The help window's title bar was black only while it was drawn.
    EXPECT_EQ(SlotColor(SLOT_TITLE_BAR), 1);
}

TEST_F(HelpWindowTest, MonochromeWindowHasTheSingleFrame) {
    SetUpScreen(false);
    WriteHelpText(THREE_TOPICS);
    ASSERT_EQ(Show(12), RC_OK);
    const Picture& p = LastPicture();
    // Without colours the OK button stands out by swapping text and background, while frame, title
    // and text share the plain pair.
    const std::uint8_t plain = Attr(7, 0), reversed = Attr(0, 7);
    EXPECT_EQ(p.Text(6, 2, 4), "┌■─");
    EXPECT_EQ(p.Text(6, 56, 57), "─┐");
    EXPECT_EQ(p.Text(22, 2, 3), "└─");
    EXPECT_EQ(p.Text(14, 57, 57), "│");
    EXPECT_EQ(p.AttrOf(2, 6), plain);
    EXPECT_EQ(p.AttrOf(3, 6), plain);
    // "Help for Twelve" (15 characters) from 2 + 40 / 2 + 1.
    EXPECT_EQ(p.Text(6, 23, 37), "Help for Twelve");
    EXPECT_EQ(p.AttrOf(23, 6), plain);
    // The line between title and text, "skipped" in this topic, must not appear. The dash before
    // Twelve is dropped from the title just like the blank before Seven.
    EXPECT_EQ(p.Text(7, 4, 20), "Twelve says this.");
    EXPECT_EQ(p.AttrOf(4, 7), plain);
    EXPECT_EQ(p.Text(20, 24, 35), "│    OK    │");
    EXPECT_EQ(p.AttrOf(29, 20), reversed);
    EXPECT_EQ(p.AttrOf(25, 20), reversed);
}

TEST_F(HelpWindowTest, LastTopicBeforeTheClosingColonIsShownWhole) {
    ShownErrors errors;
    // The header reads ":0040", so leading zeros are allowed and the number is decimal; taken as
    // octal it would be 32 and topic 40 would not be found.
    ASSERT_EQ(Show(40), RC_OK);
    const Picture& p = LastPicture();
    // 24 characters from 2 + 31 / 2 + 1.
    EXPECT_EQ(p.Text(6, 17, 42), " Help for Forty, the last ");
    EXPECT_EQ(p.Text(7, 4, 12), "Forty one");
    EXPECT_EQ(p.Text(9, 4, 15), "Forty three.");
    // The lone colon ends the text and is not drawn itself.
    EXPECT_EQ(p.Text(10, 4, 15), std::string(12, ' '));
    EXPECT_TRUE(errors.empty()) << errors.Joined();
}

TEST_F(HelpWindowTest, PutsBackScreenSurfaceColoursAndCursor) {
    // Over a painted pattern, a cell that is not put back shows up; a blank screen could hide it.
    PaintPattern();
    SetUiMode(UI_DIALOG);
    DrawKeyHintLine();
    Control field;
    field.helpTopic = 7;
    // ShowHelp() is given no topic and takes the one of the focused control, so the focus has to
    // be set first.
    focusedControl = &field;
    // These values differ from the window's own, whose cursor is an underline at column 29, row
    // 20, so a match afterwards means they were restored.
    SetColors(3, 5);
    GotoXY(44, 13);
    SetCursor(CURSOR_BLOCK);
    const std::vector<Cell> before = AllCells();
    const int hotCount = hotListCount;
    Queue({{KEY_RETURN}});
    EXPECT_EQ(ShowHelp(), RC_OK);
    EXPECT_EQ(FirstDifference(before, AllCells()), "");
    EXPECT_EQ(uiMode, UI_DIALOG);
    EXPECT_EQ(hotListCount, hotCount);
    // The count alone would not notice a list of the same length with the wrong entries, so the
    // first entry is checked too.
    EXPECT_EQ(HotList[0], &dialogCloseBox);
    EXPECT_EQ(focusedControl, &field);
    EXPECT_EQ(Screen().textColor, 3);
    EXPECT_EQ(Screen().backColor, 5);
    EXPECT_EQ(Screen().cursorColumn, 44);
    EXPECT_EQ(Screen().cursorRow, 13);
    EXPECT_EQ(Screen().cursorShape, CURSOR_BLOCK);
    // The cursor shape is also kept in a slot of the colour scheme, and both have to agree after
    // the window closes.
    EXPECT_EQ(ColorScheme[SLOT_CURSOR_STATE], CURSOR_BLOCK);
    // While it was open, the help window was the surface and F10's hint blank.
    EXPECT_EQ(LastPicture().Text(25, 20, 34), std::string(15, ' '));
}

TEST_F(HelpWindowTest, F1InAMessageBoxLeavesTheHintsUnderTheBoxStanding) {
    SetUiMode(UI_MENU_BAR);
    DrawKeyHintLine();
    SetUiMode(UI_MESSAGE_BOX);  // a message box over the menu bar draws no hints
    const std::vector<Cell> before = AllCells();
    Queue({{KEY_RETURN}});
    EXPECT_EQ(ShowHelpFor(7), RC_OK);
    // These hints belong to the menu bar below the box. Redrawing the line for the message box
    // mode on closing would lose them, as that mode draws none.
    EXPECT_EQ(Cells(25, 20, 34), "F10:Layout Menu");
    EXPECT_EQ(FirstDifference(before, AllCells()), "");
    EXPECT_EQ(uiMode, UI_MESSAGE_BOX);
}

struct CloseCase {
    const char* name;
    Input input;
    bool closes;
};

// The clickable zones are wider than the drawings: OK's right border is in column 35, yet a click
// in column 37 counts, and the close box drawn in column 3 still answers in column 5.
TEST_F(HelpWindowTest, ClosesOnItsKeysAndClicksOnly) {
    const CloseCase cases[] = {
        {"Enter", {KEY_RETURN}, true},
        {"Esc", {KEY_ESC}, true},
        {"Space", {KEY_SPACE}, true},
        {"O", {'O'}, true},
        {"o", {'o'}, true},
        {"Alt+F4", {KEY_ALT_F4}, true},
        {"click on OK", Click(37, 21), true},
        {"click on the close box", Click(5, 6), true},
        {"Tab", {KEY_TAB}, false},
        {"k", {'k'}, false},
        {"click in the text", Click(10, 10), false},
        {"click left of OK", Click(23, 20), false},
        {"click right of the close box", Click(6, 6), false},
    };
    for (const CloseCase& c : cases) {
        // Esc follows each input as a probe. If the input closes the window, Esc is left over and
        // one input is pending; if not, Esc does the closing and nothing is left.
        EXPECT_EQ(Show(7, {c.input, {KEY_ESC}}), RC_OK) << c.name;
        EXPECT_EQ(console_->PendingInput(), c.closes ? 1u : 0u) << c.name;
        while (console_->PendingInput() > 0) GetKey();
    }
}

TEST_F(HelpWindowTest, F1InsideTheWindowShowsNoMoreHelp) {
    InstallHelp();
    Control field;
    field.helpTopic = 7;
    focusedControl = &field;
    // Help over help would take the Enter and the Esc for its two windows.
    Queue({{KEY_F1}, {KEY_RETURN}, {KEY_ESC}});
    // One GetKey call uses up two of the three inputs, F1 and the Enter that closes the window,
    // and still hands F1 to its caller. Only the Esc remains.
    EXPECT_EQ(GetKey(), KEY_F1);
    EXPECT_EQ(console_->PendingInput(), 1u);
    EXPECT_EQ(uiMode, UI_MENU_BAR);
}

struct NameValues {
    EditField name;
};

void PrepareName(DialogRun& run, NameValues& v) {
    SetUpEditField(v.name, 30, 8, 20, 40, "");
    // Control 0 is the first entry of NAME_ITEMS, so the field has to stay first there. The
    // control points into the caller's values, which must outlive the dialog run.
    run.control(0).value = &v.name;
}

void DrawName(DialogRun&, const NameValues& v) { DrawEditField(v.name); }

using NameRow = DialogRows<NameValues>;
// The 7 that ends the field's row is the help topic F1 shows from it.
constexpr DialogItem<NameValues> NAME_ITEMS[] = {
    NameRow::Field(24, 8, "^Name:", EditTextControl, 20, 7),
    NameRow::Button(30, 12, BUTTON_OK, 12),
};
const DialogSpec<NameValues> NAME_DIALOG = {.frame = {20, 6, 60, 16, "Name"},
                                            .controls = Controls(NAME_ITEMS),
                                            .prepare = PrepareName,
                                            .draw = DrawName};

TEST_F(HelpWindowTest, F1InATextFieldReturnsToTheFieldWithTheCursorWhereItWas) {
    InstallHelp();
    NameValues values;
    // After "abc" and Left the cursor stands between b and c. Enter closes the help window, not
    // the dialog, so the z is typed into the field and gives "abzc".
    Queue({{'a'}, {'b'}, {'c'}, {KEY_LEFT}, {KEY_F1}, {KEY_RETURN}, {'z'}, {KEY_ESC}});
    EXPECT_EQ(RunDialog(NAME_DIALOG, values), RC_USER_STOPPED);
    // Esc gives up the dialog, but the typed text can still be read here because the field is
    // edited in place.
    EXPECT_STREQ(values.name.text, "abzc");
    const std::vector<Picture>& pictures = picturing_->pictures;
    std::size_t help = 0;
    while (help < pictures.size() && pictures[help].Text(6, 23, 36) != "Help for Seven") ++help;
    // Both neighbours of the help picture are needed. With help at 0, help - 1 would wrap round to
    // a huge index; if no picture matched, help equals the size and the second check stops the
    // test.
    ASSERT_GT(help, 0u);
    ASSERT_LT(help + 1, pictures.size());
    const Picture& before = pictures[help - 1];
    const Picture& after = pictures[help + 1];
    EXPECT_EQ(FirstDifference(before.cells, after.cells), "");
    // The field starts in column 30 and the cursor is after two characters: 30 + 2 = 32.
    EXPECT_EQ(after.cursorColumn, 32);
    EXPECT_EQ(after.cursorRow, 8);
    EXPECT_EQ(after.cursorColumn, before.cursorColumn);
    EXPECT_EQ(after.cursorShape, before.cursorShape);
    EXPECT_EQ(after.cursorShape, CURSOR_UNDERLINE);
}

TEST_F(HelpWindowTest, TopicMinusOneShowsNothing) {
    ShownErrors errors;
    PaintPattern();
    const std::vector<Cell> before = AllCells();
    Queue({{KEY_RETURN}});
    EXPECT_EQ(ShowHelpFor(NO_HELP_TOPIC), RC_OK);
    // The Enter is still queued, so no window waited for it.
    EXPECT_EQ(console_->PendingInput(), 1u);
    EXPECT_EQ(FirstDifference(before, AllCells()), "");
    EXPECT_TRUE(errors.empty());
}

struct FailureCase {
    const char* name;
    const char* helpText;  // null: no file
    int topic;
    ResultCode code;
    // Only the start of the message is compared, so a case may give a shortened text.
    const char* shown;
};

// These failures come before the first text line is reached, so the window is not opened at all. A
// bare ":" must not pass for topic 0, even though it has no number that says otherwise.
TEST_F(HelpWindowTest, DamagedOrMissingHelpIsReportedAndNothingIsDrawn) {
    // A line of 79 characters is too long to be read. It stops the search even when it stands
    // before the wanted topic, since the lines are read one after another up to it.
    const std::string longLine(79, 'x');
    const std::string beforeTopic = "notes\n" + longLine + "\n:7\n Seven\n\ntext\n:\n";
    const std::string longTitle = ":7\n " + longLine + "\n\ntext\n:\n";
    const FailureCase cases[] = {
        {"no help-text file", nullptr, 7, RC_CANNOT_OPEN,
         "Kestrova can't display any help information because KVXDEMO.HLP, the help-text file, "
         "is missing or corrupted. See the Kestrova User's Guide and Reference Manual for "
         "instructions on how to fix this problem."},
        {"topic missing", THREE_TOPICS, 77, RC_DATA_NOT_AS_EXPECTED,
         "Help-Text-Message #77 is missing from file KVXDEMO.HLP. Please note what you were "
         "doing, write down this message, and contact Halvern Software Inc. at (503) 555-0142."},
        {"a header is no topic", ":\n Colon\n\ntext\n:\n", 0, RC_DATA_NOT_AS_EXPECTED,
         "Help-Text-Message #0 is missing"},
        {"no title line", ":7\n", 7, RC_CANNOT_READ, "Can't read file KVXDEMO.HLP"},
        {"no skipped line", ":7\n Seven\n", 7, RC_CANNOT_READ, "Can't read file KVXDEMO.HLP"},
        {"title line too long", longTitle.c_str(), 7,
         RC_CANNOT_READ, "Can't read file KVXDEMO.HLP"},
        {"a long line before the topic", beforeTopic.c_str(), 7, RC_CANNOT_READ,
         "Can't read file KVXDEMO.HLP"},
    };
    for (const FailureCase& c : cases) {
        // The file of the previous case must go, or the case without a file would find it.
        std::remove(scratch_.File(HELP_TEXT_FILE_NAME).c_str());
        if (c.helpText != nullptr) WriteHelpText(c.helpText);
        PaintPattern();
        const std::vector<Cell> before = AllCells();
        ShownErrors errors;
        Queue({{KEY_ESC}});
        EXPECT_EQ(ShowHelpFor(c.topic), c.code) << c.name;
        // This has to stop the test when no error came, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].substr(0, std::string(c.shown).size()), c.shown) << c.name;
        EXPECT_EQ(FirstDifference(before, AllCells()), "") << c.name;
        EXPECT_EQ(console_->PendingInput(), 1u) << c.name;
        while (console_->PendingInput() > 0) GetKey();
    }
}

TEST_F(HelpWindowTest, WithoutMemoryForTheScreenUnderItTheWindowIsNotShown) {
    PaintPattern();
    SetUiMode(UI_DIALOG);
    const std::vector<Cell> before = AllCells();
    ShownErrors errors;
    FailAllocationsForTesting(0, 1);
    Queue({{KEY_ESC}});
    EXPECT_EQ(ShowHelpFor(7), RC_OUT_OF_MEMORY);
    EXPECT_EQ(errors.Joined(), "Out of memory in SaveScreenRect()");
    EXPECT_EQ(FirstDifference(before, AllCells()), "");
    // Giving up must leave the dialog as the current surface, not a help window that was never
    // drawn.
    EXPECT_EQ(uiMode, UI_DIALOG);
    EXPECT_EQ(console_->PendingInput(), 1u);
}

// Once text lines have been read, a damaged file no longer prevents the window: it opens with the
// lines it has, returns RC_OK and reports the error besides.
TEST_F(HelpWindowTest, TextThatEndsBadlyStopsWhereItCanNoLongerBeRead) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no closing colon", ":7\n Seven\n\nOne.\nTwo.\n"},
        {"a line too long", ":7\n Seven\n\nOne.\nTwo.\n" + std::string(79, 'y') + "\nThree.\n:\n"},
    };
    for (const auto& c : cases) {
        WriteHelpText(c.text);
        ShownErrors errors;
        EXPECT_EQ(Show(7), RC_OK) << c.name;
        const Picture& p = LastPicture();
        EXPECT_EQ(p.Text(7, 4, 7), "One.") << c.name;
        EXPECT_EQ(p.Text(8, 4, 7), "Two.") << c.name;
        // Neither the overlong line nor the "Three." after it is drawn; reading does not pick up
        // again behind the damage.
        EXPECT_EQ(p.Text(9, 4, 56), std::string(53, ' ')) << c.name;
        EXPECT_EQ(errors.Joined(), "Can't read file KVXDEMO.HLP") << c.name;
    }
}

TEST_F(HelpWindowTest, TextAndTitleAreCutAtTheWindow) {
    std::string text = ":7\n " + std::string(60, 'T') + "\n\n";
    // Fourteen lines of the letters b to o, two more than fit. The twelfth is 'a' + 12 = m and
    // lands in row 7 + 11 = 18.
    for (int i = 1; i <= 14; ++i) text += std::string(60, static_cast<char>('a' + i)) + "\n";
    text += ":\n";
    WriteHelpText(text);
    ASSERT_EQ(Show(7), RC_OK);
    const Picture& p = LastPicture();
    // Twelve lines of 53 characters from column 4; the frame stays whole.
    EXPECT_EQ(p.Text(7, 4, 56), std::string(53, 'b'));
    EXPECT_EQ(p.Text(18, 4, 56), std::string(53, 'm'));
    EXPECT_EQ(p.Text(7, 57, 57), "█");
    EXPECT_EQ(p.Text(19, 4, 22), std::string(19, ' '));
    // The title keeps off the close box and the frame.
    EXPECT_EQ(p.Text(6, 2, 5), " ■  ");
    // The title may use columns 6 to 54, which is 49 cells: nine for "Help for " and forty of the
    // sixty T's.
    EXPECT_EQ(p.Text(6, 6, 54), "Help for " + std::string(40, 'T'));
    EXPECT_EQ(p.Text(6, 55, 57), "   ");
}

TEST_F(HelpWindowTest, DialogColoursPutTheWindowOnTheDialogBackground) {
    InstallHelp();
    Queue({{KEY_RETURN}});
    ShowHelpTopicInDialogColours(7);
    EXPECT_EQ(LastPicture().AttrOf(4, 7), Attr(0, 3));
    EXPECT_EQ(LastPicture().AttrOf(2, 10), Attr(0, 3));
    // The background, 3 while the window was open, is 7 again, so later help windows get their
    // usual colours.
    EXPECT_EQ(SlotColor(SLOT_HELP_BACK), 7);
}

}  // namespace
