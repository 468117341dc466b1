#include "ui/dialog.h"

#include "tests/support/shown_errors.h"
#include "tests/ui/toolkit_fixture.h"
#include "ui/radio_and_check_box.h"
#include "ui/edit_text.h"
#include "ui/keys.h"
#include "ui/key_hints.h"

namespace {

// A small dialog of every kind of control: a text field, a radio group of
// two, a check box and OK, Cancel and More... buttons.
enum { NAME, TOP, BOTTOM, CENTRED, OK, CANCEL, MORE, ITEM_COUNT };

struct Values {
    EditField name;
    int applied = 0;
    bool refuse = false;
    ResultCode inner{};
    int position = 0;  // 0 top, 1 bottom
    int centred = 0;
};

std::vector<int> focusTrail;  // help topics of the focused control at each F1
void NoteFocus(int topic) { focusTrail.push_back(topic); }

void Prepare(DialogRun& run, Values& v) {
    SetUpEditField(v.name, 11, 4, 20, 40, "");
    run.control(NAME).value = &v.name;
    run.control(TOP).state = v.position == 0;
    run.control(BOTTOM).state = v.position == 1;
    run.control(CENTRED).state = v.centred;
}

void Draw(DialogRun&, const Values& v) { DrawEditField(v.name); }

ResultCode Apply(DialogRun& run, Values& v) {
    ++v.applied;
    if (v.refuse) return RC_DOES_NOT_FIT;
    v.position = SelectedRadioItem(1) == &run.control(BOTTOM) ? 1 : 0;
    v.centred = run.control(CENTRED).state;
    return RC_OK;
}

ResultCode OpenInner(DialogRun&, Values& v);

using Row = DialogRows<Values>;
// Tab from the name goes to the selected position, Shift+Tab to More...;
// the rest follows the table.
constexpr DialogItem<Values> ITEMS[ITEM_COUNT] = {
    Row::Field(4, 4, "^Name:", EditTextControl, 20, 1),
    Row::Radio(4, 6, "( ) ^Top", 1, 2),
    Row::Radio(4, 7, "( ) ^Bottom", 1, 3),
    Row::CheckBox(4, 9, "[ ] ^Centred", 4),
    Row::Button(5, 11, BUTTON_OK, 5),
    Row::Button(20, 11, BUTTON_CANCEL, 6),
    Row::Button(35, 11, BUTTON_MORE, 7, OpenInner),
};

const DialogSpec<Values> OUTER = {.frame = {2, 2, 60, 14, "Test Dialog"},
                                  .controls = Controls(ITEMS),
                                  .firstFocus = NAME,
                                  .prepare = Prepare,
                                  .draw = Draw,
                                  .apply = Apply};

// The inner dialog: OK, Cancel and a More... of its own.
struct NoValues {};
using InnerRow = DialogRows<NoValues>;
constexpr DialogItem<NoValues> INNER_ITEMS[] = {
    InnerRow::Button(22, 8, BUTTON_OK, 8),
    InnerRow::Button(38, 8, BUTTON_CANCEL, 9),
    InnerRow::Button(54, 8, BUTTON_MORE, 10),
};
const DialogSpec<NoValues> INNER = {.frame = {20, 6, 70, 11, "Inner"},
                                    .controls = Controls(INNER_ITEMS)};

// Allocations the inner dialog is to be refused: its screen copy and OK
// succeed, then Cancel fails.
bool starveInner = false;

ResultCode OpenInner(DialogRun&, Values& v) {
    if (starveInner) FailAllocationsForTesting(2, 1);
    NoValues none;
    v.inner = RunDialog(INNER, none);
    return RC_OK;
}

// The OK of the dialog on top when it was opened from another dialog.
Control* NestedOk() {
    return activeDialog != nullptr && activeDialog->nested() ? activeDialog->ok : nullptr;
}

class DialogTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        starveInner = false;
        Opener();
        focusTrail.clear();
        SetHelpPresenter(NoteFocus);
    }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        ToolkitTest::TearDown();
    }
    void Opener() {
        InitFileItem(opener_, " ^New", 'N');
        focusedControl = &opener_;
        SetUiMode(UI_FILE_MENU);
    }
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) console_->QueueKey(key);
    }
    ResultCode Run() { return RunDialog(OUTER, values_); }

    Control opener_;
    Values values_;
};

TEST_F(DialogTest, EnterInATextFieldPressesOkAndSpaceTypesABlank) {
    console_->QueueKeys("a b");
    Keys({KEY_RETURN});
    EXPECT_EQ(Run(), RC_OK);
    EXPECT_EQ(values_.applied, 1);
    EXPECT_STREQ(values_.name.text, "a b");
}

// Row 25 names the keys of the focused control between the F10 part and
// the F1 hint, and is as it was once the dialog has closed.
TEST_F(DialogTest, Row25NamesTheKeysOfTheFocusedControl) {
    static std::vector<std::string> rows;
    rows.clear();
    SetHelpPresenter([](int) { rows.push_back(Cells(25, 16, 43)); });
    const std::string before = Cells(25, 1, 80);
    Keys({KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_ESC});
    EXPECT_EQ(Run(), RC_USER_STOPPED);
    EXPECT_EQ(rows, (std::vector<std::string>{"Tab:next  Enter:OK          ", "Up/Down:choose  Tab:next    ",
                                              "Space:check  Tab:next       ", "Enter:press  Tab:next       "}));
    EXPECT_EQ(Cells(25, 1, 80), before);
    for (const std::string& row : rows) EXPECT_LE(row.find_last_not_of(' ') + 1, 28u) << row;
}

TEST_F(DialogTest, HotLetterOnlyMovesTheFocusToTheFirstControlWithIt) {
    // C is both the check box's and Cancel's letter: the check box comes first.
    Keys({KEY_TAB, 'c', KEY_F1, 'c', KEY_F1, 'b', KEY_F1, 'o', KEY_F1, KEY_ESC});
    EXPECT_EQ(Run(), RC_USER_STOPPED);
    EXPECT_EQ(focusTrail, (std::vector<int>{4, 4, 3, 5}));
    EXPECT_EQ(values_.applied, 0);
}

TEST_F(DialogTest, SpaceOnARadioItemChangesNothingOnACheckBoxToggles) {
    Keys({KEY_TAB, KEY_SPACE, KEY_TAB, KEY_SPACE, KEY_RETURN});
    EXPECT_EQ(Run(), RC_OK);
    EXPECT_EQ(values_.position, 0);
    EXPECT_EQ(values_.centred, 1);
}

TEST_F(DialogTest, RadioGroupFollowsTheFocusAndTabReturnsToTheSelection) {
    // Down selects Bottom; from the check box Shift+Tab goes back to Bottom.
    Keys({KEY_TAB, KEY_DOWN, KEY_TAB, KEY_SHIFT_TAB, KEY_F1, KEY_RETURN});
    EXPECT_EQ(Run(), RC_OK);
    EXPECT_EQ(focusTrail, (std::vector<int>{3}));
    EXPECT_EQ(values_.position, 1);
}

TEST_F(DialogTest, RadioMarksAsDrawn) {
    Keys({KEY_TAB, KEY_DOWN, KEY_F1, KEY_ESC});
    static std::string top, bottom;
    SetHelpPresenter([](int) {
        top = Cells(6, 4, 11);
        bottom = Cells(7, 4, 13);
    });
    static_cast<void>(Run());
    EXPECT_EQ(top, "( ) Top ");
    EXPECT_EQ(bottom, "(\xE2\x96\xA0) Bottom");
}

TEST_F(DialogTest, SpaceOnAButtonPressesIt) {
    Keys({KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_SPACE});
    EXPECT_EQ(Run(), RC_USER_STOPPED);
    EXPECT_EQ(values_.applied, 0);
}

struct ClickCase {
    const char* name;
    int column, row;
    ResultCode result;
    int applied;
};

TEST_F(DialogTest, ClicksFocusAndPressButtonsAndTheCloseBoxCancels) {
    const ClickCase cases[] = {
        {"close box mark", 3, 2, RC_USER_STOPPED, 0},
        {"close box, fourth cell", 5, 2, RC_USER_STOPPED, 0},
        {"OK", 10, 12, RC_OK, 1},
        {"Cancel's margin", 19, 13, RC_USER_STOPPED, 0},
    };
    for (const ClickCase& c : cases) {
        values_ = Values{};
        Opener();
        console_->QueueClick(c.column, c.row);
        EXPECT_EQ(Run(), c.result) << c.name;
        EXPECT_EQ(values_.applied, c.applied) << c.name;
        EXPECT_EQ(console_->PendingInput(), 0u) << c.name;
        // Nothing points at the freed controls any more.
        EXPECT_TRUE(mouseControl == &nullControl || mouseControl == &dialogCloseBox) << c.name;
    }
}

TEST_F(DialogTest, ClickOnNothingOrTheTitleIsIgnored) {
    console_->QueueClick(6, 2);
    console_->QueueClick(50, 8);
    Keys({KEY_ESC});
    EXPECT_EQ(Run(), RC_USER_STOPPED);
    EXPECT_EQ(console_->PendingInput(), 0u);
}

TEST_F(DialogTest, ClickInTheFieldPutsTheCursorThere) {
    console_->QueueKeys("abcdef");
    console_->QueueClick(13, 4);  // on the "c"
    console_->QueueKeys("X");
    Keys({KEY_RETURN});
    EXPECT_EQ(Run(), RC_OK);
    EXPECT_STREQ(values_.name.text, "abXcdef");
}

TEST_F(DialogTest, RefusedOkKeepsTheDialogOpen) {
    values_.refuse = true;
    Keys({KEY_RETURN, KEY_RETURN, KEY_ESC});
    EXPECT_EQ(Run(), RC_USER_STOPPED);
    EXPECT_EQ(values_.applied, 2);
}

TEST_F(DialogTest, DefaultButtonLooksInColour) {
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> looks;  // OK's text cell, Cancel's
    looks.clear();
    SetHelpPresenter([](int) { looks.push_back({CellAt(11, 12).attr, CellAt(22, 12).attr}); });
    // On the field, then on Cancel, then on OK.
    Keys({KEY_F1, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_F1, KEY_SHIFT_TAB, KEY_F1, KEY_ESC});
    static_cast<void>(Run());
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks[0].first, Attr(4, 7));    // default OK: red on light grey
    EXPECT_EQ(looks[0].second, Attr(14, 3));  // Cancel normal
    EXPECT_EQ(looks[1].first, Attr(14, 3));   // OK normal while Cancel has the focus
    EXPECT_EQ(looks[1].second, Attr(14, 4));  // Cancel focused: yellow on red
    EXPECT_EQ(looks[2].first, Attr(14, 4));   // OK focused
}

TEST_F(DialogTest, DefaultButtonLooksInMonochrome) {
    SetUpScreen(false);
    Opener();
    static std::vector<std::uint8_t> looks;
    looks.clear();
    SetHelpPresenter([](int) { looks.push_back(CellAt(11, 12).attr); });
    Keys({KEY_F1, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_F1, KEY_ESC});
    static_cast<void>(Run());
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0], Attr(7, 0));  // plain while another control has the focus
    EXPECT_EQ(looks[1], Attr(0, 7));  // reversed with the focus
}

TEST_F(DialogTest, ClosingPutsBackTheScreenTheFocusAndTheMode) {
    for (bool color : {true, false}) {
        SetUpScreen(color);
        Opener();
        PaintPattern();
        DrawFocusedItem(opener_);
        DrawKeyHints();
        const auto before = AllCells();
        insertMode = 1;
        Keys({KEY_INS, KEY_ESC});
        static_cast<void>(Run());
        EXPECT_EQ(FirstDifference(before, AllCells()), "") << color;
        EXPECT_EQ(focusedControl, &opener_);
        EXPECT_EQ(uiMode, UI_FILE_MENU);
        EXPECT_EQ(insertMode, 1);
        EXPECT_EQ(ActiveControls()[0], nullptr);
        EXPECT_EQ(activeDialog, nullptr);
        EXPECT_EQ(Screen().cursorShape, CURSOR_HIDDEN);
    }
}

TEST_F(DialogTest, NestedDialogGivesTheOuterOneBackAsItWas) {
    PaintPattern();
    DrawFocusedItem(opener_);
    DrawKeyHints();
    const auto before = AllCells();
    static std::vector<Cell> outerScreen;
    // F1 in the outer dialog before and after the inner one runs.
    static int pictures = 0;
    static bool same = false;
    pictures = 0;
    SetHelpPresenter([](int) {
        if (pictures++ == 0) {
            outerScreen = AllCells();
        } else {
            same = SameCells(outerScreen, AllCells());
        }
    });
    // More... by Shift+Tab (focus and press with Space), inner Esc, then F1.
    Keys({KEY_SHIFT_TAB, KEY_F1, KEY_SPACE, KEY_TAB, KEY_ESC, KEY_F1, KEY_TAB, KEY_RETURN});
    EXPECT_EQ(Run(), RC_OK);
    EXPECT_EQ(values_.inner, RC_USER_STOPPED);
    EXPECT_EQ(pictures, 2);
    EXPECT_TRUE(same);
    EXPECT_TRUE(SameCells(before, AllCells()));
    EXPECT_EQ(NestedOk(), nullptr);
    EXPECT_EQ(activeDialog, nullptr);
}

TEST_F(DialogTest, AfterANestedDialogTheOuterCursorShowsWhereItWas) {
    struct CursorLook {
        CursorShape shape;
        int column, row;
        bool operator==(const CursorLook&) const = default;
    };
    static std::vector<CursorLook> looks;
    looks.clear();
    SetHelpPresenter([](int) {
        const ScreenGrid& grid = Screen();
        looks.push_back({grid.cursorShape, grid.cursorColumn, grid.cursorRow});
    });
    // On More... before and after its inner dialog ran and was cancelled.
    Keys({KEY_SHIFT_TAB, KEY_F1, KEY_SPACE, KEY_ESC, KEY_F1, KEY_ESC});
    static_cast<void>(Run());
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0], (CursorLook{CURSOR_UNDERLINE, 38, 12}));
    EXPECT_EQ(looks[1], looks[0]);
}

TEST_F(DialogTest, ADialogHoldsTwentyFourControlsAndTheLastTabWrapsRound) {
    // A table of more rows does not compile; a full one makes every control.
    using BoxRow = DialogRows<NoValues>;
    static constexpr auto box = [](int i) {
        return BoxRow::CheckBox(4 + (i / 10) * 18, 3 + i % 10, "[ ] Box", 0);
    };
    static constexpr DialogItem<NoValues> full[DIALOG_CONTROL_LIMIT] = {
        box(0),  box(1),  box(2),  box(3),  box(4),  box(5),  box(6),  box(7),
        box(8),  box(9),  box(10), box(11), box(12), box(13), box(14), box(15),
        box(16), box(17), box(18), box(19), box(20), box(21), box(22), box(23)};
    const DialogSpec<NoValues> crowded = {.frame = {2, 2, 60, 14, "Crowded"},
                                          .controls = Controls(full)};
    static int listed = 0;
    static bool lastLinksFirst = false;
    SetHelpPresenter([](int) {
        listed = hotListCount;
        lastLinksFirst = ActiveControls()[DIALOG_CONTROL_LIMIT - 1]->next == ActiveControls()[0];
    });
    Keys({KEY_F1, KEY_ESC});
    NoValues none;
    EXPECT_EQ(RunDialog(crowded, none), RC_USER_STOPPED);
    EXPECT_EQ(listed, 1 + DIALOG_CONTROL_LIMIT);
    EXPECT_TRUE(lastLinksFirst);
    EXPECT_EQ(ActiveControls()[0], nullptr);
}

TEST_F(DialogTest, NoMemoryForTheControlsShowsMessageOne) {
    ShownErrors errors;
    PaintPattern();
    DrawFocusedItem(opener_);
    const auto before = AllCells();
    FailAllocationsForTesting(3, 1);  // the screen copy and two controls succeed
    EXPECT_EQ(Run(), RC_OUT_OF_MEMORY);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not enough memory"), std::string::npos);
    EXPECT_TRUE(SameCells(before, AllCells()));
    EXPECT_EQ(ActiveControls()[0], nullptr);
    EXPECT_EQ(uiMode, UI_FILE_MENU);
}

TEST_F(DialogTest, AnInnerDialogLeavesTheOuterButtonRolesAsTheyWere) {
    // The inner dialog runs with the outer's More... role, or fails for
    // want of memory after it made its OK.
    for (bool starve : {false, true}) {
        ShownErrors errors;
        values_ = Values{};
        Opener();
        starveInner = starve;
        static Control *more = nullptr, *ok = nullptr, *ok2 = nullptr;
        static Control *moreAfter = nullptr, *ok2After = nullptr;
        static int pictures = 0;
        pictures = 0;
        SetHelpPresenter([](int) {
            if (pictures++ == 0) {
                more = &activeDialog->control(MORE);
                ok = activeDialog->ok;
                ok2 = NestedOk();
            } else {
                moreAfter = &activeDialog->control(MORE);
                ok2After = NestedOk();
            }
        });
        // From More... into the inner dialog and out, then Enter on the name.
        Keys({KEY_SHIFT_TAB, KEY_F1, KEY_SPACE});
        if (!starve) Keys({KEY_ESC});
        Keys({KEY_F1, KEY_TAB, KEY_RETURN});
        EXPECT_EQ(Run(), RC_OK) << starve;
        EXPECT_EQ(values_.applied, 1) << starve;
        EXPECT_EQ(ok2, nullptr);
        EXPECT_NE(ok, nullptr);
        EXPECT_EQ(moreAfter, more) << starve;
        EXPECT_EQ(ok2After, nullptr) << starve;
        EXPECT_EQ(errors.size(), starve ? 1u : 0u);
        EXPECT_EQ(activeDialog, nullptr);
        EXPECT_EQ(NestedOk(), nullptr);
    }
}

TEST_F(DialogTest, CollectHotKeysListsTheLettersInOrder) {
    static std::string letters;
    SetHelpPresenter([](int) {
        char buffer[32];
        CollectHotKeys(buffer, sizeof buffer);
        letters = buffer;
    });
    Keys({KEY_F1, KEY_ESC});
    static_cast<void>(Run());
    EXPECT_EQ(letters, "NTBCOCM");
}

}  // namespace
