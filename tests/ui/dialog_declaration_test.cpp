// Dialogs declared as tables: the first focus on a radio group's
// selection, the links the table order gives, a written exception, the
// group boxes and texts drawn as data, the after-close step, a row the
// dialog withdraws, and a button's result reaching the run.
#include "tests/ui/toolkit_fixture.h"
#include "ui/dialog.h"
#include "ui/keys.h"
#include "ui/radio_and_check_box.h"

namespace {

// A position dialog like the FIM's: three places, Colors..., OK, Cancel, Help.
enum { AT_TOP, MIDDLE, BELOW, COLORS, OK, CANCEL, HELP, ITEM_COUNT };

// The values the dialog edits, with two members for the tests: a count of Colors... presses, and
// the result that button is to return.
struct PositionValues {
    int position = 1;  // 1 to 3
    int colorsPressed = 0;
    ResultCode colorsResult = RC_OK;
};

// What the after-close step saw.
ResultCode closedWith{};
// The text of row 11, columns 24 to 53, which lies inside the dialog's frame, so it shows whether
// the window was still up.
std::string screenAfterClose;

// Items count from 0 and positions from 1: position 3 sets the state of BELOW, item 2, to 1 and
// the other two to 0.
void Prepare(DialogRun& run, PositionValues& v) {
    for (int item = AT_TOP; item <= BELOW; ++item) run.control(item).state = v.position == item + 1;
}

// The reverse of Prepare. If no radio button is on, position keeps its old value.
ResultCode Apply(DialogRun& run, PositionValues& v) {
    for (int item = AT_TOP; item <= BELOW; ++item)
        if (run.control(item).state == 1) v.position = item + 1;
    return RC_OK;
}

// Returns the result the test chose, so a test can make the button fail at will.
ResultCode PressColors(DialogRun&, PositionValues& v) {
    ++v.colorsPressed;
    return v.colorsResult;
}

void AfterClose(const PositionValues&, ResultCode result) {
    closedWith = result;
    screenAfterClose = Cells(11, 24, 53);
}

using Row = DialogRows<PositionValues>;
// The rows must stand in the order of the enum, because Prepare and Apply use its names as
// indexes. The last number of each row, 41 to 47, is the help topic F1 reports, and that is how
// the tests tell which control has the focus.
constexpr DialogItem<PositionValues> ITEMS[ITEM_COUNT] = {
    Row::Radio(26, 11, "( ) At ^top of mailpiece", 1, 41),
    Row::Radio(26, 12, "( ) ^Middle", 1, 42),
    Row::Radio(26, 13, "( ) ^Below top", 1, 43),
    Row::Button(10, 16, BUTTON_COLORS, 44, PressColors),
    Row::Button(25, 16, BUTTON_OK, 45),
    Row::Button(40, 16, BUTTON_CANCEL, 46),
    // The one exception: Tab from Help skips the group and goes to Colors...
    WithLinks(Row::Button(55, 16, BUTTON_HELP, 47), DialogLinks{.next = COLORS}),
};
constexpr GroupBox BOXES[] = {{24, 10, 53, 14, " Position of FIM bar code "}};
constexpr FixedText TEXTS[] = {{24, 8, "Where the ^FIM stands"}};

// firstFocusGroup names the radio group, the 1 in the three Radio rows, and not an item. The
// opening focus can then follow whichever button Prepare turned on.
const DialogSpec<PositionValues> POSITION_DIALOG = {.frame = {6, 6, 72, 20, "FIM"},
                                                     .controls = Controls(ITEMS),
                                                     .boxes = BOXES,
                                                     .texts = TEXTS,
                                                     .firstFocusGroup = 1,
                                                     .prepare = Prepare,
                                                     .apply = Apply,
                                                     .afterClose = AfterClose};

std::vector<int> focusTrail;  // the help topic of the focused control at each F1

class DialogDeclarationTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        focusTrail.clear();
        SetHelpPresenter([](int topic) { focusTrail.push_back(topic); });
        InitFileItem(opener_, " ^FIM", 'F');
        focusedControl = &opener_;
        SetUiMode(UI_LAYOUT_MENU);
    }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        ToolkitTest::TearDown();
    }
    ResultCode Run(std::initializer_list<int> keys) {
        for (int key : keys) console_->QueueKey(key);
        return RunDialog(POSITION_DIALOG, values_);
    }
    Control opener_;
    PositionValues values_;
};

TEST_F(DialogDeclarationTest, OpensOnTheSavedChoiceOfItsGroupAndOkKeepsIt) {
    values_.position = 3;
    static std::string marks;
    SetHelpPresenter([](int topic) {
        focusTrail.push_back(topic);
        marks = Cells(11, 27, 27) + Cells(12, 27, 27) + Cells(13, 27, 27);
    });
    EXPECT_EQ(Run({KEY_F1, KEY_RETURN}), RC_OK);
    EXPECT_EQ(focusTrail, (std::vector<int>{43}));
    // Column 27 lies between the parentheses of the radio buttons. The first two rows are blank
    // there and the third has the filled square, written as its UTF-8 bytes.
    EXPECT_EQ(marks, "  \xE2\x96\xA0");
    EXPECT_EQ(values_.position, 3);
}

TEST_F(DialogDeclarationTest, LinksFollowTheTableWithTheWrittenException) {
    struct LinkCase {
        const char* name;
        std::vector<int> keys;
        std::vector<int> trail;  // help topics, one per F1
    };
    // The first case starts on At top: Tab goes to Colors... (44), Tab to OK (45), then two Tabs
    // pass Cancel and reach Help (47). Keys without an F1 after them leave no topic in the trail.
    const LinkCase cases[] = {
        {"Tab leaves the group and goes round the buttons",
         {KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_F1},
         {44, 45, 47}},
        {"Help's Tab is the written exception", {KEY_SHIFT_TAB, KEY_F1, KEY_TAB, KEY_F1}, {47, 44}},
        {"Shift+Tab from Colors... comes back to the selection",
         {KEY_DOWN, KEY_TAB, KEY_SHIFT_TAB, KEY_F1},
         {42}},
        {"Up and Down cycle in the group and wrap",
         {KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_UP, KEY_F1},
         {42, 43, 41, 43}},
        {"Buttons have no Up or Down", {KEY_TAB, KEY_UP, KEY_DOWN, KEY_F1}, {44}},
        {"a hot letter only moves the focus", {'o', KEY_F1, 'o', KEY_F1}, {45, 45}},
    };
    for (const LinkCase& c : cases) {
        // Values, trail and focus are set afresh for each case, so that none depends on the case
        // before it.
        values_ = PositionValues{};
        focusTrail.clear();
        focusedControl = &opener_;
        for (int key : c.keys) console_->QueueKey(key);
        console_->QueueKey(KEY_ESC);
        EXPECT_EQ(RunDialog(POSITION_DIALOG, values_), RC_USER_STOPPED) << c.name;
        EXPECT_EQ(focusTrail, c.trail) << c.name;
        // Esc closes without running Apply, so position is still 1 even where Down or Up had moved
        // the selection.
        EXPECT_EQ(values_.position, 1) << c.name;
    }
}

TEST_F(DialogDeclarationTest, GroupBoxesAndTextsAreDrawnFromTheDeclaration) {
    static std::string box, text;
    static std::uint8_t hot = 0, plain = 0;
    SetHelpPresenter([](int) {
        box = Cells(10, 24, 53);
        text = Cells(8, 24, 44);
        plain = CellAt(24, 8).attr;
        hot = CellAt(34, 8).attr;
    });
    static_cast<void>(Run({KEY_F1, KEY_ESC}));
    EXPECT_EQ(box, "\xE2\x94\x8C Position of FIM bar code \xE2\x94\x80\xE2\x94\x80\xE2\x94\x90");
    EXPECT_EQ(text, "Where the FIM stands ");
    EXPECT_EQ(plain, SlotColor(SLOT_DIALOG_TEXT) + 16 * SlotColor(SLOT_DIALOG_BACK));
    EXPECT_EQ(hot, SlotColor(SLOT_DIALOG_HOT) + 16 * SlotColor(SLOT_DIALOG_BACK));
}

TEST_F(DialogDeclarationTest, TheAfterCloseStepRunsOnceTheWindowIsGone) {
    PaintPattern();
    // Read before the dialog covers it. AfterClose reads the same cells, so the two match only if
    // the window has been taken down by then; Esc shows that the step runs for a cancelled dialog
    // too.
    const std::string under = Cells(11, 24, 53);
    EXPECT_EQ(Run({KEY_ESC}), RC_USER_STOPPED);
    EXPECT_EQ(closedWith, RC_USER_STOPPED);
    EXPECT_EQ(screenAfterClose, under);
}

TEST_F(DialogDeclarationTest, TheSelectStepHearsOfEachNewSelectionBeforeItIsDrawn) {
    static std::vector<int> selected;
    static std::vector<std::string> marks;  // the item's mark as the step saw it
    selected.clear();
    marks.clear();
    // A copy, so the added step doesn't reach the other tests that share POSITION_DIALOG.
    DialogSpec<PositionValues> spec = POSITION_DIALOG;
    spec.onSelect = [](DialogRun&, PositionValues&, int row) {
        selected.push_back(row);
        marks.push_back(Cells(11 + row, 27, 27));
    };
    // int{'t'} keeps the list to one element type; a bare char among int keys would stop the type
    // from being deduced.
    for (int key : {KEY_DOWN, KEY_TAB, KEY_SHIFT_TAB, int{'t'}, KEY_ESC}) console_->QueueKey(key);
    EXPECT_EQ(RunDialog(spec, values_), RC_USER_STOPPED);
    // Opening on At top, Down to Middle, back to it from Colors..., then At top by its letter.
    EXPECT_EQ(selected, (std::vector<int>{AT_TOP, MIDDLE, MIDDLE, AT_TOP}));
    EXPECT_EQ(marks[1], " ") << "Middle not yet drawn selected";
}

// Colors... only while the FIM is not below the top: the run greys it, and
// Tab, Shift+Tab, its hot letter and a click pass it over until the choice
// gives it back.
TEST_F(DialogDeclarationTest, ARowTheDialogWithdrawsIsGreyedAndPassedOver) {
    static std::vector<std::uint8_t> looks;  // a cell of the Colors... label at each F1
    looks.clear();
    SetHelpPresenter([](int topic) {
        focusTrail.push_back(topic);
        looks.push_back(CellAt(12, 17).attr);
    });
    DialogSpec<PositionValues> spec = POSITION_DIALOG;
    spec.available = [](const PositionValues& v, int row) { return row != COLORS || v.position != 3; };
    spec.onSelect = [](DialogRun&, PositionValues& v, int row) { v.position = row + 1; };
    // Up to Below; Tab, Shift+Tab, "r" and a click on Colors...; Up to
    // Middle and Tab.
    for (int key : {KEY_UP, KEY_F1, KEY_TAB, KEY_F1, KEY_SHIFT_TAB, int{'r'}, KEY_F1}) console_->QueueKey(key);
    console_->QueueClick(12, 17);
    for (int key : {KEY_F1, KEY_UP, KEY_TAB, KEY_F1, KEY_ESC}) console_->QueueKey(key);
    EXPECT_EQ(RunDialog(spec, values_), RC_USER_STOPPED);
    EXPECT_EQ(focusTrail, (std::vector<int>{43, 45, 43, 43, 44}));
    const std::uint8_t dim = CellAttribute(SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK));
    ASSERT_EQ(looks.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(looks[i], dim) << i;
    EXPECT_NE(looks[4], dim);
}

TEST_F(DialogDeclarationTest, AButtonsFailureReachesTheRunWhichStaysOpenWithTheFocusDrawn) {
    values_.colorsResult = RC_DOES_NOT_FIT;
    // Starts hidden, so an underline seen later must come from the F1 pressed inside the dialog.
    static CursorShape shape = CURSOR_HIDDEN;
    SetHelpPresenter([](int) { shape = Screen().cursorShape; });
    // Colors... by Tab and Enter; it fails; the dialog is still there for F1 and Enter.
    EXPECT_EQ(Run({KEY_TAB, KEY_RETURN, KEY_F1, KEY_RETURN, KEY_ESC}), RC_USER_STOPPED);
    // The second Enter counts as a press only if the first failure left the dialog open with
    // Colors... still focused.
    EXPECT_EQ(values_.colorsPressed, 2);
    EXPECT_EQ(shape, CURSOR_UNDERLINE);
}

}  // namespace
