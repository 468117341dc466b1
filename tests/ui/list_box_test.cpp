// List boxes on the headless screen: the keys and clicks of a running
// list, its drawing and marks, and the sources that fill it.
#include "ui/list_box.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "tests/ui/toolkit_fixture.h"

namespace {

// Item 0 to Item 9 take six characters and the later ones seven, which is why the tests that read
// a row back pad the short ones with a blank.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back("Item " + std::to_string(i));
    return items;
}

// A list of `count` items in the frame (10, 5)-(30, 12): six visible rows.
ListBox MakeList(int count) {
    // With the frame rows at 5 and 12, the items lie on rows 6 to 11 and columns 11 to 29. Item i
    // is therefore drawn on row 6 + i - top; with top 14, item 19 is on row 11. An empty list
    // starts with selected at -1, the value the fill functions also leave when they find nothing.
    ListBox list;
    list.x1 = 10;
    list.y1 = 5;
    list.x2 = 30;
    list.y2 = 12;
    list.items = Numbered(count);
    list.selected = count > 0 ? 0 : -1;
    return list;
}

// DrawList puts its marks into the frame's own columns, 10 and 30, so a test that reads those
// columns draws this frame first.
void DrawListFrame(const ListBox& list) {
    DrawFrame(list.x1, list.y1, list.x2, list.y2, SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK),
              SlotColor(SLOT_DIALOG_TEXT), FRAME_SINGLE);
}

// Counts the callbacks of one run. It is shared by all tests, so a count means something only
// after Run has set it back to zero.
int changes = 0;
void CountChange(ListBox&, void*) { ++changes; }

class ListBoxTest : public ToolkitTest {
protected:
    // Runs the list over the inputs, ended by Esc, and returns what RunList gave.
    KeyCode Run(ListBox& list, const std::vector<Input>& inputs, KeyCode firstKey = -1, int column = 0,
                int row = 0) {
        // Everything is queued before the list starts, because RunList reads until a key ends it.
        // The Esc behind the inputs ends a run that they leave going; if an input ends the list
        // earlier, the Esc stays unread in the queue.
        Queue(inputs);
        console_->QueueKey(KEY_ESC);
        DrawListFrame(list);
        DrawList(list, {CountChange, nullptr}, DialogListColors(), LIST_FOCUSED);
        // Cleared after the first drawing, so that only changes made inside RunList are counted.
        changes = 0;
        return RunList(list, {CountChange, nullptr}, DialogListColors(), firstKey, column, row);
    }
};

// startTop and startSelected are the state before the inputs; top, selected and returned are what
// must hold after them.
struct KeyCase {
    const char* name;
    int count;
    int startTop, startSelected;
    std::vector<Input> inputs;
    int top, selected;
    KeyCode returned;
};

TEST_F(ListBoxTest, KeysAndClicksMoveTheSelectionAndScroll) {
    // Twenty items in six rows allow a top of at most 14. PgDn moves top by five and selects the
    // last visible row: 0 becomes 5 with item 10 selected, then 10 with 15, then 14 with 19, where
    // the cap holds. PgUp selects the top row instead, so 12 becomes 7 with item 7 selected. A
    // click on row 9 with top 0 means item 9 - 6 = 3. Scrolling by the frame or a mark also moves
    // the selection, to the first row going up and to the last going down.
    const std::vector<KeyCase> cases = {
        {"Up on the first item does nothing", 20, 0, 0, {{KEY_UP}}, 0, 0, KEY_ESC},
        {"Up below top moves up only", 20, 2, 4, {{KEY_UP}}, 2, 3, KEY_ESC},
        {"Up at top scrolls one row", 20, 5, 5, {{KEY_UP}}, 4, 4, KEY_ESC},
        {"Down inside the rows moves down only", 20, 0, 0, {{KEY_DOWN}, {KEY_DOWN}}, 0, 2, KEY_ESC},
        {"Down at the last visible row scrolls", 20, 0, 5, {{KEY_DOWN}}, 1, 6, KEY_ESC},
        {"Down on the last item does nothing", 20, 14, 19, {{KEY_DOWN}}, 14, 19, KEY_ESC},
        {"Home", 20, 10, 12, {{KEY_HOME}}, 0, 0, KEY_ESC},
        {"End of a long list", 20, 0, 0, {{KEY_END}}, 14, 19, KEY_ESC},
        {"End of a short list", 4, 0, 0, {{KEY_END}}, 0, 3, KEY_ESC},
        {"PgDn steps by five", 20, 0, 0, {{KEY_PGDN}}, 5, 10, KEY_ESC},
        {"PgDn stops with the last item on the last row", 20, 0, 0,
         {{KEY_PGDN}, {KEY_PGDN}, {KEY_PGDN}, {KEY_PGDN}}, 14, 19, KEY_ESC},
        {"PgDn on a list that fits does nothing", 6, 0, 2, {{KEY_PGDN}}, 0, 2, KEY_ESC},
        {"PgUp steps back by five", 20, 12, 14, {{KEY_PGUP}}, 7, 7, KEY_ESC},
        {"PgUp stops at the top", 20, 3, 5, {{KEY_PGUP}}, 0, 0, KEY_ESC},
        {"PgUp on the first item does nothing", 20, 0, 0, {{KEY_PGUP}}, 0, 0, KEY_ESC},
        {"a click on another item selects it", 20, 0, 0, {Click(15, 9)}, 0, 3, KEY_ESC},
        {"a click on the selected item chooses it", 20, 0, 3, {Click(15, 9)}, 0, 3, KEY_CHOOSE},
        {"a click below the last item is ignored", 3, 0, 1, {Click(15, 10)}, 0, 1, KEY_ESC},
        {"a click on the top frame scrolls up", 20, 4, 6, {Click(20, 5)}, 3, 3, KEY_ESC},
        {"a click on the top frame at the top does nothing", 20, 0, 2, {Click(20, 5)}, 0, 2, KEY_ESC},
        {"a click on the up mark scrolls up", 20, 4, 6, {Click(30, 6)}, 3, 3, KEY_ESC},
        {"a click on the bottom frame scrolls down", 20, 0, 0, {Click(20, 12)}, 1, 6, KEY_ESC},
        {"a click on the down mark scrolls down", 20, 0, 0, {Click(30, 11)}, 1, 6, KEY_ESC},
        {"the bottom frame scrolls only while there is more", 20, 14, 15, {Click(20, 12)}, 14, 15, KEY_ESC},
        {"the bottom frame of a list that fits does nothing", 4, 0, 1, {Click(20, 12)}, 0, 1, KEY_ESC},
        {"a click outside the frame is returned", 20, 0, 0, {Click(31, 8)}, 0, 0, KEY_CLICK},
        {"another key is returned", 20, 0, 0, {{KEY_TAB}}, 0, 0, KEY_TAB},
    };
    for (const KeyCase& c : cases) {
        ListBox list = MakeList(c.count);
        list.top = c.startTop;
        list.selected = c.startSelected;
        EXPECT_EQ(Run(list, c.inputs), c.returned) << c.name;
        EXPECT_EQ(list.top, c.top) << c.name;
        EXPECT_EQ(list.selected, c.selected) << c.name;
        // The screen must agree with the fields. After End on the long list the row is 5 + 1 + 19
        // - 14 = 11 and shows "Item 19". A one-digit item leaves the seventh cell blank, so the
        // expected text gets one blank added.
        EXPECT_EQ(Cells(list.y1 + 1 + list.selected - list.top, 11, 17),
                  "Item " + std::to_string(list.selected) + (list.selected < 10 ? " " : ""))
            << c.name;
        // What a returning list left unread must not reach the next case.
        while (console_->PendingInput() > 0) GetKey();
    }
}

// A click handed over as firstKey is handled before the queue is read. Row 8 means item 8 - 6 = 2.
// In the first list that item is already selected, yet the click does not choose it, and the run
// goes on to the Esc. In the second list the first click selects item 2 and only the queued click
// on the same row chooses it.
TEST_F(ListBoxTest, TheClickThatStartsTheListOnlySelects) {
    ListBox list = MakeList(10);
    list.selected = 2;
    EXPECT_EQ(Run(list, {}, KEY_CLICK, 15, 8), KEY_ESC);
    EXPECT_EQ(list.selected, 2);
    ListBox other = MakeList(10);
    EXPECT_EQ(Run(other, {Click(15, 8)}, KEY_CLICK, 15, 8), KEY_CHOOSE);
    EXPECT_EQ(other.selected, 2);
}

TEST_F(ListBoxTest, AnEmptyListEndsAtOnce) {
    ListBox list = MakeList(0);
    EXPECT_EQ(Run(list, {{KEY_DOWN}}), CodeNumber(RC_EMPTY_LIST));
    // Both the Down and the Esc added by Run are still queued, so the list returned its code
    // without reading any input.
    EXPECT_EQ(console_->PendingInput(), 2u);
}

// The marks stand in the right frame column on the first and last item rows, and each gives way to
// the frame line again when nothing is hidden on its side. With top 0 items 6 to 19 are hidden
// below; with top 14 items 0 to 13 are hidden above.
TEST_F(ListBoxTest, ScrollMarksFollowWhatIsHidden) {
    ListBox list = MakeList(20);
    DrawListFrame(list);
    DrawList(list, {}, DialogListColors(), LIST_FOCUSED);
    EXPECT_EQ(Cells(6, 30, 30), "│");
    EXPECT_EQ(Cells(11, 30, 30), "▼");
    // DrawList sets bottom to the index of the last visible item: 0 + 6 - 1 = 5.
    EXPECT_EQ(list.bottom, 5);
    list.top = 14;
    list.selected = 19;
    DrawList(list, {}, DialogListColors(), LIST_FOCUSED);
    EXPECT_EQ(Cells(6, 30, 30), "▲");
    EXPECT_EQ(Cells(11, 30, 30), "│");
    EXPECT_EQ(Cells(11, 11, 17), "Item 19");
    // Rows 5 to 10 are now visible while item 19 stays selected, so the marks follow top and not
    // the selection.
    list.top = 5;
    DrawList(list, {}, DialogListColors(), LIST_FOCUSED);
    EXPECT_EQ(Cells(6, 30, 30) + Cells(11, 30, 30), "▲▼");
    // The marks keep the frame's colours.
    EXPECT_EQ(AttrAt(30, 6), AttrAt(30, 7));
}

// Item 1 is on row 7. With the focus its whole row, columns 11 to 29, is drawn in the selection
// colours. Without it the text takes the selection's background colour on the list's normal
// background, so the item can still be found.
TEST_F(ListBoxTest, TheSelectedItemShowsWhetherTheListHasTheFocus) {
    ListBox list = MakeList(8);
    list.selected = 1;
    DrawListFrame(list);
    const ListColors colors = DialogListColors();
    DrawList(list, {}, colors, LIST_FOCUSED);
    EXPECT_EQ(AttrAt(11, 7), Attr(colors.selText, colors.selBack));
    EXPECT_EQ(AttrAt(29, 7), Attr(colors.selText, colors.selBack));  // the whole row
    EXPECT_EQ(AttrAt(11, 6), Attr(colors.text, colors.back));
    DrawList(list, {}, colors, LIST_UNFOCUSED);
    EXPECT_EQ(AttrAt(11, 7), Attr(colors.selBack, colors.back));
    EXPECT_EQ(Cells(7, 10, 10), "│");  // no selection mark in colour
}

// Without colours the selection is shown by a mark in the left frame column, here on row 6 + 2 =
// 8. When the selection moves, the old row must get its frame line back, or two rows would look
// selected.
TEST_F(ListBoxTest, MonochromeMarksTheSelectedRowInTheFrame) {
    SetUpScreen(false);
    ListBox list = MakeList(8);
    list.selected = 2;
    DrawListFrame(list);
    DrawList(list, {}, DialogListColors(), LIST_FOCUSED);
    EXPECT_EQ(Cells(8, 10, 10), "►");
    EXPECT_EQ(Cells(6, 10, 10) + Cells(7, 10, 10) + Cells(11, 10, 10), "│││");
    Queue({{KEY_DOWN}});
    console_->QueueKey(KEY_ESC);
    RunList(list, {}, DialogListColors(), -1, 0, 0);
    EXPECT_EQ(Cells(8, 10, 10) + Cells(9, 10, 10), "│►");
}

// The row has room for 29 - 11 + 1 = 19 characters, so forty are cut to 19 and the frame at column
// 30 survives. The bar in the second item takes up no cell: its 13 characters fill only the 12
// columns 11 to 22.
TEST_F(ListBoxTest, LongTextsAreCutAtTheFrameAndBarsAreNotShown) {
    ListBox list = MakeList(2);
    list.items[0] = std::string(40, 'n');
    list.items[1] = "Card|   5.000";
    DrawListFrame(list);
    DrawList(list, {}, DialogListColors(), LIST_UNFOCUSED);
    EXPECT_EQ(Cells(6, 11, 29), std::string(19, 'n'));
    EXPECT_EQ(Cells(6, 30, 30), "│");
    EXPECT_EQ(Cells(7, 11, 22), "Card   5.000");
}

TEST_F(ListBoxTest, EveryChangeCallsBack) {
    ListBox list = MakeList(20);
    // Down selects item 1, the first Up goes back to item 0 and the click on the bottom frame
    // scrolls to top 1 with item 6 selected, which makes three changes.
    Run(list, {{KEY_DOWN}, {KEY_UP}, {KEY_UP}, Click(20, 12)});
    EXPECT_EQ(changes, 3);  // the Up on the first item changed nothing
}

// A scratch directory made the current one for the test.
class ListSourceTest : public ListBoxTest {
protected:
    // The base fixture is set up first and torn down last. The current directory belongs to the
    // whole process, so the earlier one is kept here and restored in TearDown, before directory_
    // is destroyed with the fixture.
    void SetUp() override {
        ListBoxTest::SetUp();
        before_ = CurrentDirectory();
        ChangeDirectory(directory_.path());
    }
    void TearDown() override {
        ChangeDirectory(before_);
        ListBoxTest::TearDown();
    }
    // The name may hold a path such as "sub/inner.kvx"; its directory must then have been made
    // first.
    void Make(const std::string& name) { WriteWholeFile(directory_.File(name), "x\n"); }
    void MakeDirectory(const std::string& name) { mkdir(directory_.File(name).c_str(), 0755); }

    ScratchDirectory directory_;
    std::string before_;
};

// Byte order puts capitals before small letters, so "Zed.KVX" comes before "a.Kvx". The directory
// with a matching name, the dot file and the other extension are left out. A second fill that
// matches nothing also drops the four names found before and sets selected to -1.
TEST_F(ListSourceTest, FilesMatchThePatternWithoutCaseInByteOrder) {
    for (const char* name : {"card.kvx", "B.KVX", "a.Kvx", "note.txt", ".hidden.kvx", "Zed.KVX"}) Make(name);
    MakeDirectory("dir.kvx");
    ListBox list = MakeList(0);
    ASSERT_EQ(FillFiles(list, "*.KVX"), RC_OK);
    EXPECT_EQ(list.items, (std::vector<std::string>{"B.KVX", "Zed.KVX", "a.Kvx", "card.kvx"}));
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(FillFiles(list, "*.PPN"), RC_NO_FILE_MATCHED);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.selected, -1);
}

TEST_F(ListSourceTest, ALargeDirectoryKeepsEveryFile) {
    // The numbers run from 1000 to 1299, all four digits long, so byte order is also number order
    // and the last file made is the last item.
    for (int i = 0; i < 300; ++i) Make("f" + std::to_string(1000 + i) + ".kvx");
    ListBox list = MakeList(0);
    ASSERT_EQ(FillFiles(list, "*.KVX"), RC_OK);
    ASSERT_EQ(ListCount(list), 300);
    EXPECT_EQ(list.items.back(), "f1299.kvx");
    console_->QueueKey(KEY_END);
    console_->QueueKey(KEY_ESC);
    DrawList(list, {}, DialogListColors(), LIST_FOCUSED);
    RunList(list, {}, DialogListColors(), -1, 0, 0);
    EXPECT_EQ(Cells(11, 11, 19), "f1299.kvx");
}

// The path in the pattern chooses the directory but is not kept in the items, and the matching
// file in the current directory is not listed.
TEST_F(ListSourceTest, FilesOfAnotherDirectoryByThePatternsPath) {
    MakeDirectory("sub");
    Make("sub/inner.kvx");
    Make("outer.kvx");
    ListBox list = MakeList(0);
    ASSERT_EQ(FillFiles(list, "sub/*.kvx"), RC_OK);
    EXPECT_EQ(list.items, std::vector<std::string>{"inner.kvx"});
}

TEST_F(ListSourceTest, APatternUnderTheHomeDirectory) {
    MakeDirectory("home");
    Make("home/mine.KVX");
    ListBox list = MakeList(0);
    {
        // The temporary home has to last only while the list is filled; the items are read after
        // it has gone.
        TemporaryHome home(directory_.File("home"));
        EXPECT_EQ(FillFiles(list, "~/*.kvx"), RC_OK);
    }
    EXPECT_EQ(list.items, std::vector<std::string>{"mine.KVX"});
}

// A directory without subdirectories still gives the parent entry and RC_OK. Refilling the same
// list replaces its items instead of adding to them. DirectoryOfItem turns an entry back into a
// name to change to, dropping the slash of "/..".
TEST_F(ListSourceTest, DirectoriesPutTheParentFirstAndHideDotNames) {
    ListBox list = MakeList(0);
    ASSERT_EQ(FillDirectories(list), RC_OK);
    EXPECT_EQ(list.items, std::vector<std::string>{"/.."});
    for (const char* name : {"beta", "Alpha", ".git"}) MakeDirectory(name);
    Make("file");
    ASSERT_EQ(FillDirectories(list), RC_OK);
    EXPECT_EQ(list.items, (std::vector<std::string>{"/..", "Alpha", "beta"}));
    EXPECT_EQ(DirectoryOfItem(list.items[0]), "..");
    EXPECT_EQ(DirectoryOfItem(list.items[1]), "Alpha");
}

TEST_F(ListSourceTest, TheRootHasNoParentEntry) {
    ChangeDirectory("/");
    ListBox list = MakeList(0);
    // What lies in the root depends on the machine, so the test discards the result and looks only
    // at the first entry.
    static_cast<void>(FillDirectories(list));
    ASSERT_FALSE(list.items.empty());
    EXPECT_NE(list.items[0], "/..");
}

TEST_F(ListSourceTest, DrivesSelectTheOneTheDirectoryLiesUnder) {
    ListBox list = MakeList(0);
    // The scratch directory becomes the home, so "deeper" lies under both / and ~. The home is
    // then the one selected, at index 1; in the root itself only / fits, at index 0. DriveOfItem
    // takes the brackets and blanks off the item again.
    TemporaryHome home(directory_.path());
    MakeDirectory("deeper");
    ChangeDirectory("deeper");
    ASSERT_EQ(FillDrives(list), RC_OK);
    EXPECT_EQ(list.items, (std::vector<std::string>{" [/] ", " [~] "}));
    EXPECT_EQ(list.selected, 1);
    ChangeDirectory("/");
    static_cast<void>(FillDrives(list));
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(DriveOfItem(list.items[1]), "~");
}

TEST_F(ListBoxTest, LackOfMemoryIsShownAndLeavesTheListEmpty) {
    // Collects the error so that the test can count it. The five items held before the failed fill
    // must be gone as well: the list ends up empty, not with its old contents.
    ShownErrors errors;
    ListBox list = MakeList(5);
    FailAllocationsForTesting(0, 1);
    EXPECT_EQ(FillTexts(list, {"a", "b"}), RC_OUT_OF_MEMORY);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
