/*
 * Drives the Help Index dialog from an open Help menu with queued input and checks its pictures,
 * its return code and the state it leaves. SetUp builds the index from the same text that it
 * writes as the help file, so the offsets fit the topics. Leaving with Esc gives RC_USER_STOPPED
 * and returns to the menu, while an index that cannot be shown closes the menu too. Tests that
 * look at the help window install the real presenter; those that only need the topic number record
 * it in helpShown.
 */
#include "help/help_index.h"

#include "app/menus.h"
#include "help/help_index_file.h"
#include "help/help_window.h"
#include "tests/help/help_fixture.h"
#include "tests/support/shown_errors.h"
#include "ui/key_hints.h"

namespace {

// Topic 7 is ended by the header of topic 8, and only the last topic has a closing colon line. The
// titles differ in length and the texts in their first word, so a picture shows which topic is
// open.
const char* const HELP_TEXT =
    ":7\n"
    " Seven\n"
    "\n"
    "Seven's text.\n"
    ":8\n"
    " Eight, the second\n"
    "\n"
    "Eight's text.\n"
    ":\n";

std::vector<int> helpShown;

class HelpIndexTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        WriteHelpText(HELP_TEXT);
        std::vector<HelpIndexEntry> entries;
        std::string problem;
        ASSERT_TRUE(MakeHelpIndex(HELP_TEXT, entries, problem)) << problem;
        WriteHelpIndex(HelpIndexText(entries));
        helpShown.clear();
        ASSERT_EQ(BuildMenus(), RC_OK);
    }
    void TearDown() override {
        // Most tests end with the Help menu still open, so it is closed before the base class
        // takes the screen down.
        CloseOpenMenus();
        HelpTest::TearDown();
    }
    // The Help menu open with its Help index item focused, as when the menu
    // runs the index.
    void OpenHelpMenu() {
        PaintPattern();
        focusedControl = &HelpTitle();
        // Opened through the title's own handler, so the menu's state is what it is in the
        // program; the focus must then be on the first item.
        ASSERT_EQ(HelpTitle().onActivate(HelpTitle()), RC_OK);
        ASSERT_EQ(focusedControl, &HelpItem(0));
        DrawKeyHintLine();
    }
    ResultCode Run(std::vector<Input> inputs) {
        Queue(inputs);
        return HelpIndex();
    }
    // The picture of the index as it waited for the last of the inputs
    // that reached it with the help window closed.
    const Picture& IndexPicture() const {
        // Searches from the newest picture back. The help window hides the dialog's title, so
        // pictures taken while it was open are passed over. The index is tested before it is
        // decremented, which ends the loop at 0 without an unsigned wrap.
        for (std::size_t i = picturing_->pictures.size(); i-- > 0;)
            if (picturing_->pictures[i].Text(5, 40, 49) == "Help Index") return picturing_->pictures[i];
        // Without a match the oldest picture is returned, and the caller's checks fail on its
        // text.
        return picturing_->pictures.front();
    }
    void NoteHelp() { SetHelpPresenter([](int topic) { helpShown.push_back(topic); }); }
};

TEST_F(HelpIndexTest, ListsTheTopicsWithTheFirstSelectedAndOkTheDefault) {
    OpenHelpMenu();
    // The dialog waits for input once, and that is the picture examined below.
    EXPECT_EQ(Run({{KEY_ESC}}), RC_USER_STOPPED);
    const Picture& p = IndexPicture();
    EXPECT_EQ(p.Text(6, 26, 33), "┌Topics─");
    EXPECT_EQ(p.AttrOf(27, 6), Attr(SlotColor(SLOT_DIALOG_HOT), SlotColor(SLOT_DIALOG_BACK)));
    EXPECT_EQ(p.Text(14, 26, 27), "└─");
    EXPECT_EQ(p.Text(14, 66, 66), "┘");
    EXPECT_EQ(p.Text(7, 27, 31), "Seven");
    EXPECT_EQ(p.AttrOf(27, 7), Attr(14, 4));  // selected, the list focused
    EXPECT_EQ(p.Text(8, 27, 44), "Eight, the second ");
    EXPECT_EQ(p.AttrOf(27, 8), Attr(14, 3));
    // OK is the default button (red on light grey), Help plain.
    EXPECT_EQ(p.Text(16, 29, 40), "│    OK    │");
    // The frame at 29 and four blanks put the hot letter O at column 34; column 30 is a plain part
    // of the button.
    EXPECT_EQ(p.AttrOf(34, 16), Attr(11, 7));
    EXPECT_EQ(p.AttrOf(30, 16), Attr(4, 7));
    EXPECT_EQ(p.Text(16, 52, 63), "│   Help   │");
}

TEST_F(HelpIndexTest, EnterShowsTheTopicUnderItsIndexTitleAndTheIndexStaysOpen) {
    OpenHelpMenu();
    InstallHelp();
    const std::vector<Cell> before = AllCells();
    // Down selects the second topic, the first Enter opens its help window, the second closes that
    // window, and Esc leaves the index.
    EXPECT_EQ(Run({{KEY_DOWN}, {KEY_RETURN}, {KEY_RETURN}, {KEY_ESC}}), RC_USER_STOPPED);
    // The last picture with the help window: the topic under "Eight, the
    // second" (17 characters, from 2 + 38 / 2 + 1), no "Help for".
    const Picture* shown = nullptr;
    // Each match overwrites the one before, so shown ends at the last picture of the help window.
    // The pointer stays valid because no picture is added after Run.
    for (const Picture& p : picturing_->pictures)
        if (p.Text(7, 4, 16) == "Eight's text.") shown = &p;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Text(6, 21, 39), " Eight, the second ");
    // Back in the index after the help window, then out to the menu.
    EXPECT_EQ(FirstDifference(before, AllCells()), "");
    EXPECT_EQ(focusedControl, &HelpItem(0));
    EXPECT_EQ(uiMode, UI_HELP_MENU);
    EXPECT_EQ(insertMode, 1);
    EXPECT_EQ(Screen().cursorShape, CURSOR_HIDDEN);
}

TEST_F(HelpIndexTest, SpaceAndAClickOnTheSelectedTopicShowItToo) {
    OpenHelpMenu();
    InstallHelp();
    // Space opens the first topic and Esc closes it. The first click on row 8 only selects the
    // second topic, the next one opens it, and Enter closes it. The last click, on OK, ends the
    // index with RC_OK, unlike Esc.
    EXPECT_EQ(Run({{KEY_SPACE}, {KEY_ESC}, Click(30, 8), Click(30, 8), {KEY_RETURN}, Click(35, 17)}),
              RC_OK);
    int sevens = 0, eights = 0;
    for (const Picture& p : picturing_->pictures) {
        if (p.Text(7, 4, 16) == "Seven's text.") ++sevens;
        if (p.Text(7, 4, 16) == "Eight's text.") ++eights;
    }
    // How many pictures a window produces is not fixed, so the counts need only be above zero.
    EXPECT_GT(sevens, 0);
    EXPECT_GT(eights, 0);
}

TEST_F(HelpIndexTest, HelpAndF1ShowTheIndexOwnTopic) {
    OpenHelpMenu();
    NoteHelp();
    // The presenter only records, so no help window takes the queued keys. F1 and the Help button
    // must both ask for the index's own topic, whichever topic is selected, and the final Esc
    // shows that the index is still open.
    EXPECT_EQ(Run({{KEY_F1}, {'h'}, {KEY_RETURN}, Click(60, 16), {KEY_TAB}, {KEY_F1}, {KEY_ESC}}),
              RC_USER_STOPPED);
    EXPECT_EQ(helpShown, (std::vector<int>{HELP_INDEX_TOPIC, HELP_INDEX_TOPIC, HELP_INDEX_TOPIC,
                                           HELP_INDEX_TOPIC}));
}

TEST_F(HelpIndexTest, AMissingHelpTextIsReportedAndTheIndexStaysOpen) {
    // The list comes from the index file alone, so it opens without the help text; the error
    // appears only when a topic is asked for.
    std::remove(scratch_.File(HELP_TEXT_FILE_NAME).c_str());
    OpenHelpMenu();
    ShownErrors errors;
    EXPECT_EQ(Run({{KEY_RETURN}, {KEY_ESC}}), RC_USER_STOPPED);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Kestrova can't display any help information", 0), 0u);
}

TEST_F(HelpIndexTest, AnIndexThatCannotBeShownClosesTheHelpMenu) {
    // The first pair is good, yet the overlong line after it makes the whole index unreadable.
    const std::string longLine = "Seven\n0\n" + std::string(79, 'x') + "\n5\n";
    const struct {
        const char* name;
        const char* index;  // null: no file
        ResultCode code;
    } cases[] = {
        {"no index file", nullptr, RC_CANNOT_OPEN},
        {"an empty index", "", RC_CANNOT_READ},
        {"no pair with an offset", "Seven\nseven\nEight\n-4\n", RC_CANNOT_READ},
        {"a title alone", "Seven\n", RC_CANNOT_READ},
        {"a line too long", longLine.c_str(), RC_CANNOT_READ},
    };
    for (const auto& c : cases) {
        std::remove(scratch_.File(HELP_INDEX_FILE_NAME).c_str());
        if (c.index != nullptr) WriteHelpIndex(c.index);
        // Opened anew for each case, because the failure before has closed the menu.
        OpenHelpMenu();
        ShownErrors errors;
        EXPECT_EQ(Run({{KEY_ESC}}), c.code) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].rfind("Kestrova can't read the help index file", 0), 0u) << errors[0];
        EXPECT_EQ(console_->PendingInput(), 1u) << c.name;
        // The focus is back on the menu bar's Help title and not on the item that ran the index.
        EXPECT_EQ(focusedControl, &HelpTitle()) << c.name;
        EXPECT_EQ(uiMode, UI_MENU_BAR) << c.name;
        while (console_->PendingInput() > 0) GetKey();
    }
}

TEST_F(HelpIndexTest, WithoutMemoryForTheTopicsTheIndexIsNotOpened) {
    OpenHelpMenu();
    ShownErrors errors;
    FailAllocationsForTesting(0, 1);
    EXPECT_EQ(Run({{KEY_ESC}}), RC_OUT_OF_MEMORY);
    // Switched off right after the call, so that the allocations made by the checks below do not
    // fail.
    FailAllocationsForTesting(0, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not enough memory"), std::string::npos) << errors[0];
    EXPECT_EQ(console_->PendingInput(), 1u) << "no dialog ran";
    EXPECT_EQ(focusedControl, &HelpTitle());
    while (console_->PendingInput() > 0) GetKey();
}

}  // namespace
