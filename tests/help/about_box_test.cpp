/*
 * Runs the About box on a screen that records each grid shown, with help text written by the test.
 * FocusAboutItem sets up the open Help menu, Run queues the inputs and calls the box, and the
 * tests then look at the last recorded picture, the inputs left over and the restored screen. The
 * product line comes from topic 999 of the help text, and without it the box reports an error
 * instead of opening.
 */
#include "help/about_box.h"

#include "app/menus.h"
#include "messages/product.h"
#include "tests/help/help_fixture.h"
#include "tests/support/shown_errors.h"
#include "ui/key_hints.h"

namespace {

// A product line as the help-text file keeps it: 128 added to each character.
std::string Stored(const std::string& line) {
    // Meant for ASCII text: L, 76, becomes 204, while a character of 128 or more would pass 255
    // and wrap round.
    std::string stored;
    for (char c : line) stored += static_cast<char>(static_cast<unsigned char>(c) + 128);
    return stored;
}

// Topics asked for by F1. It outlives a test, so SetUp empties it.
std::vector<int> helpShown;

class AboutBoxTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        // The plain blanks around the stored line are there to be trimmed; the box must show the
        // line without them.
        WriteHelpText(":5\n Five\n\nText.\n:999\n  " + Stored("Licensed to the tests") + " \n:\n");
        helpShown.clear();
        SetHelpPresenter([](int topic) { helpShown.push_back(topic); });
    }
    // The About item of an open Help menu has the focus, as when the menu
    // runs the box.
    void FocusAboutItem() {
        ASSERT_EQ(BuildMenus(), RC_OK);
        PaintPattern();
        focusedControl = &HelpItem(1);
        DrawFocusedItem(HelpItem(1));
        SetUiMode(UI_HELP_MENU);
        DrawKeyHintLine();
    }
    // The box reads its inputs while it runs, so they are queued before the call and should
    // include one that closes it.
    ResultCode Run(std::vector<Input> inputs) {
        Queue(inputs);
        return AboutBox();
    }
};

TEST_F(AboutBoxTest, ShowsTitleVersionRightsAndTheProductLine) {
    FocusAboutItem();
    ASSERT_EQ(Run({{KEY_RETURN}}), RC_OK);
    // The box has closed by now, so the checks use the last grid presented while it was open, not
    // the current screen.
    const Picture& p = LastPicture();
    EXPECT_EQ(p.Text(6, 41, 54), ABOUT_TITLE);
    // Program title and version (41 characters) from 23 + 11 / 2.
    EXPECT_EQ(p.Text(8, 27, 69), " Kestrova Reply Mail Designer Version 4.32 ");
    EXPECT_EQ(p.AttrOf(28, 8), Attr(14, 3));
    // The rights notice (46 characters) from 49 - 23; the product line,
    // trimmed and 128 taken off (21 characters), from 49 - 11.
    EXPECT_EQ(p.Text(10, 25, 72), std::string(" ") + RIGHTS_NOTICE + " ");
    EXPECT_EQ(p.Text(12, 37, 59), " Licensed to the tests ");
    EXPECT_EQ(p.AttrOf(38, 12), Attr(14, 3));
    // OK at (43, 15) drawn focused, the cursor on its hot letter.
    EXPECT_EQ(p.Text(16, 42, 55), " │    OK    │ ");
    // The button's left bar is in column 43 and four blanks follow, which puts the O in column 48.
    EXPECT_EQ(p.AttrOf(48, 16), Attr(14, 4));
    EXPECT_EQ(p.cursorColumn, 48);
    EXPECT_EQ(p.cursorRow, 16);
    EXPECT_EQ(p.cursorShape, CURSOR_UNDERLINE);
}

TEST_F(AboutBoxTest, ClosesOnItsKeysAndClicksAndPutsTheMenuBack) {
    // The click at (56, 17) counts as OK although the right bar is drawn in column 54; the one at
    // column 42, just left of the left bar, does not.
    const struct {
        const char* name;
        Input input;
        bool closes;
    } cases[] = {
        {"Enter", {KEY_RETURN}, true},   {"Esc", {KEY_ESC}, true},
        {"Space", {KEY_SPACE}, true},    {"O", {'O'}, true},
        {"o", {'o'}, true},              {"Alt+F4", {KEY_ALT_F4}, true},
        {"click on OK", Click(56, 17), true}, {"click on the close box", Click(24, 6), true},
        {"Tab", {KEY_TAB}, false},       {"x", {'x'}, false},
        {"F1", {KEY_F1}, false},         {"click left of OK", Click(42, 16), false},
    };
    for (const auto& c : cases) {
        FocusAboutItem();
        const std::vector<Cell> before = AllCells();
        EXPECT_EQ(Run({c.input, {KEY_ESC}}), RC_OK) << c.name;
        // The Esc queued after each input tells the cases apart: it is left over if the input
        // closed the box, and used up if the box was still waiting.
        EXPECT_EQ(console_->PendingInput(), c.closes ? 1u : 0u) << c.name;
        EXPECT_EQ(FirstDifference(before, AllCells()), "") << c.name;
        EXPECT_EQ(focusedControl, &HelpItem(1)) << c.name;
        EXPECT_EQ(uiMode, UI_HELP_MENU) << c.name;
        EXPECT_EQ(ActiveControls()[0], nullptr) << c.name;
        EXPECT_EQ(Screen().cursorShape, CURSOR_HIDDEN) << c.name;
        while (console_->PendingInput() > 0) GetKey();
    }
    // F1 showed the About box's own topic.
    EXPECT_EQ(helpShown, std::vector<int>{193});
}

// The topic is found by the value of its number, so a leading zero or text after the number makes
// no difference.
TEST_F(AboutBoxTest, FindsTheProductLineUnderItsNumberHoweverWritten) {
    for (const char* header : {":999", ":0999", ":999 product line"}) {
        WriteHelpText(std::string(":5\n Five\n\nText.\n") + header + "\n" + Stored("Line") + "\n:\n");
        std::string line;
        EXPECT_EQ(ReadProductLine(line), RC_OK) << header;
        EXPECT_EQ(line, "Line") << header;
    }
}

TEST_F(AboutBoxTest, WithoutItsProductLineTheBoxIsNotShown) {
    const struct {
        const char* name;
        const char* helpText;  // null: no file
    } cases[] = {
        {"no help-text file", nullptr},
        {"no product-line topic", ":5\n Five\n\nText.\n:\n"},
        {"no line after the header", ":5\n Five\n\nText.\n:999\n"},
        {"a product line too long to read", ":999\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n:\n"},
    };
    for (const auto& c : cases) {
        // SetUp and the previous case leave a help text behind, which would hide the case without
        // a file.
        std::remove(scratch_.File(HELP_TEXT_FILE_NAME).c_str());
        if (c.helpText != nullptr) WriteHelpText(c.helpText);
        FocusAboutItem();
        const std::vector<Cell> before = AllCells();
        ShownErrors errors;
        EXPECT_EQ(Run({{KEY_ESC}}), RC_CANNOT_OPEN) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // A result of 0 from rfind at position 0 means that the message starts with this text.
        EXPECT_EQ(errors[0].rfind("Kestrova can't read its product information", 0), 0u) << errors[0];
        EXPECT_EQ(FirstDifference(before, AllCells()), "") << c.name;
        // The Esc is still queued because the box gave up before it read any input.
        EXPECT_EQ(console_->PendingInput(), 1u) << c.name;
        EXPECT_EQ(focusedControl, &HelpItem(1)) << c.name;
        while (console_->PendingInput() > 0) GetKey();
    }
}

TEST_F(AboutBoxTest, AProductLineWiderThanTheBoxIsCutToIt) {
    WriteHelpText(":999\n" + Stored(std::string(70, 'P')) + "\n:\n");
    FocusAboutItem();
    ASSERT_EQ(Run({{KEY_RETURN}}), RC_OK);
    const Picture& p = LastPicture();
    // Of the 70 letters 53 remain, in columns 22 to 74, with a blank on each side.
    EXPECT_EQ(p.Text(12, 21, 75), " " + std::string(53, 'P') + " ");
}

}  // namespace
