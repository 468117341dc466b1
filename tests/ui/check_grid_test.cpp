// The check grid on the headless screen: its column-by-column layout, the
// links the keys follow, toggling by Space and clicks, and its looks.
#include "ui/check_grid.h"

#include <string>
#include <vector>

#include "tests/support/shown_errors.h"
#include "tests/ui/toolkit_fixture.h"
#include "ui/dialog.h"

namespace {

const std::vector<std::string> INKS = {"Black", "Red", "Blue", "Green", "Yellow", "PMS 286", "White"};

class CheckGridTest : public ToolkitTest {
protected:
    // Seven items in a frame of three rows: columns of 3, 3 and 1.
    CheckGrid MakeGrid(std::vector<int> checked = {}) {
        CheckGrid grid;
        grid.x1 = 24;
        grid.y1 = 5;
        grid.x2 = 69;
        grid.y2 = 9;
        EXPECT_EQ(SetGridItems(grid, INKS, checked), RC_OK);
        return grid;
    }
    KeyCode Run(CheckGrid& grid, const std::vector<Input>& inputs) {
        Queue(inputs);
        console_->QueueKey(KEY_ESC);
        DrawCheckGrid(grid, DialogGridColors(), true);
        return RunCheckGrid(grid, {}, DialogGridColors(), -1, 0, 0);
    }
    void Drain() {
        while (console_->PendingInput() > 0) GetKey();
    }
};

TEST_F(CheckGridTest, ItemsFillColumnByColumn) {
    CheckGrid grid = MakeGrid();
    EXPECT_EQ(grid.rowsPerColumn, 3);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.columnWidth, 7);
    const std::vector<std::pair<int, int>> cells = {{26, 6}, {26, 7}, {26, 8}, {35, 6},
                                                    {35, 7}, {35, 8}, {44, 6}};
    for (int i = 0; i < GridCount(grid); ++i) {
        EXPECT_EQ(grid.items[i].column, cells[i].first) << i;
        EXPECT_EQ(grid.items[i].row, cells[i].second) << i;
    }
    DrawCheckGrid(grid, DialogGridColors(), false);
    EXPECT_EQ(Cells(6, 26, 48), "Black    Green    White");
    EXPECT_EQ(Cells(8, 26, 41), "Blue     PMS 286");
}

struct MoveCase {
    const char* name;
    int start;
    std::vector<Input> inputs;
    int current;
};

TEST_F(CheckGridTest, KeysFollowTheNaturalNeighbours) {
    const std::vector<MoveCase> cases = {
        {"Down inside a column", 0, {{KEY_DOWN}}, 1},
        {"Down at a column's foot stays", 2, {{KEY_DOWN}}, 2},
        {"Up at a column's head stays", 3, {{KEY_UP}}, 3},
        {"Right to the same row", 1, {{KEY_RIGHT}}, 4},
        {"Right where the next column is short stays", 4, {{KEY_RIGHT}}, 4},
        {"Right into the last column", 3, {{KEY_RIGHT}}, 6},
        {"Left from the first column stays", 2, {{KEY_LEFT}}, 2},
        {"Left back", 6, {{KEY_LEFT}}, 3},
        {"Home", 5, {{KEY_HOME}}, 0},
        {"End", 1, {{KEY_END}}, 6},
    };
    for (const MoveCase& c : cases) {
        CheckGrid grid = MakeGrid();
        grid.current = c.start;
        EXPECT_EQ(Run(grid, c.inputs), KEY_ESC) << c.name;
        EXPECT_EQ(grid.current, c.current) << c.name;
        const CheckGridItem& item = grid.items[c.current];
        EXPECT_EQ(AttrAt(item.column, item.row), Attr(SlotColor(SLOT_DIALOG_FOCUS_TEXT), SlotColor(SLOT_DIALOG_FOCUS_BACK)))
            << c.name;
    }
}

TEST_F(CheckGridTest, SpaceAndClicksToggle) {
    CheckGrid grid = MakeGrid({1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Run(grid, {{KEY_SPACE}, {KEY_DOWN}, {KEY_SPACE}, Click(36, 8), Click(25, 6)}), KEY_ESC);
    std::vector<int> checked;
    for (const CheckGridItem& item : grid.items) checked.push_back(item.checked);
    // Black off then on again by the click on its mark cell, Red on, PMS 286 on.
    EXPECT_EQ(checked, (std::vector<int>{1, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(grid.current, 0);
    // A checked item that is not current shows the checked colours.
    EXPECT_EQ(AttrAt(35, 8), Attr(SlotColor(SLOT_FIELD_TEXT), SlotColor(SLOT_FIELD_BACK)));
    EXPECT_EQ(AttrAt(35, 7), Attr(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK)));
}

TEST_F(CheckGridTest, ClicksAndKeysItDoesNotHandleAreReturned) {
    CheckGrid grid = MakeGrid();
    EXPECT_EQ(Run(grid, {Click(60, 8), Click(70, 7)}), KEY_CLICK);  // blank cell inside: ignored
    EXPECT_EQ(grid.items[0].checked, 0);
    Drain();
    EXPECT_EQ(Run(grid, {{KEY_TAB}}), KEY_TAB);
    Drain();
    CheckGrid empty;
    empty.x2 = 10;
    empty.y2 = 4;
    static_cast<void>(SetGridItems(empty, {}, {}));
    EXPECT_EQ(RunCheckGrid(empty, {}, DialogGridColors(), -1, 0, 0), CodeNumber(RC_EMPTY_LIST));
}

TEST_F(CheckGridTest, MonochromeMarksCheckedItems) {
    SetUpScreen(false);
    CheckGrid grid = MakeGrid({0, 1});
    DrawCheckGrid(grid, DialogGridColors(), false);
    EXPECT_EQ(Cells(6, 25, 25) + Cells(7, 25, 25), " ►");
    Run(grid, {{KEY_SPACE}});
    EXPECT_EQ(Cells(6, 25, 25), "►");
}

TEST_F(CheckGridTest, LackOfMemoryLeavesTheGridEmpty) {
    ShownErrors errors;
    CheckGrid grid;
    FailAllocationsForTesting(0, 1);
    EXPECT_EQ(SetGridItems(grid, INKS, {}), RC_OUT_OF_MEMORY);
    EXPECT_EQ(GridCount(grid), 0);
    EXPECT_EQ(errors.size(), 1u);
}

// A grid declared in a dialog: Tab enters it, Space toggles, a click on
// an item of the unfocused grid focuses it and toggles that item.
struct SeparationValues {
    DialogGrid inks;
    std::vector<int> checkedAtOk;
};

enum { GRID, GRID_OK, GRID_CANCEL };

void PrepareGrid(DialogRun& run, SeparationValues& v) {
    BindGrid(run.control(GRID), v.inks);
    static_cast<void>(SetGridItems(v.inks.grid, INKS, {1, 0, 0, 0, 0, 0, 0}));
}

ResultCode ApplyGrid(DialogRun&, SeparationValues& v) {
    for (const CheckGridItem& item : v.inks.grid.items) v.checkedAtOk.push_back(item.checked);
    return RC_OK;
}

using GridRow = DialogRows<SeparationValues>;
constexpr DialogItem<SeparationValues> GRID_ITEMS[] = {
    GridRow::Grid(24, 5, 69, 9, " Print which colo^r separations? ", 70),
    GridRow::Button(28, 12, BUTTON_OK, 71),
    GridRow::Button(44, 12, BUTTON_CANCEL, 72),
};
const DialogSpec<SeparationValues> GRID_DIALOG = {.frame = {20, 3, 73, 16, "Separations"},
                                                  .controls = Controls(GRID_ITEMS),
                                                  .firstFocus = GRID_OK,
                                                  .prepare = PrepareGrid,
                                                  .apply = ApplyGrid};

TEST_F(CheckGridTest, ADialogDeclaresAGrid) {
    focusedControl = &nullControl;
    SeparationValues v;
    // From OK: Tab wraps to the grid; Down, Space checks Red; a click on
    // White (the grid focused) checks it; Tab, Tab reach OK again.
    Queue({{KEY_TAB}, {KEY_TAB}, {KEY_DOWN}, {KEY_SPACE}, Click(44, 6), {KEY_TAB}, {KEY_RETURN}});
    EXPECT_EQ(RunDialog(GRID_DIALOG, v), RC_OK);
    EXPECT_EQ(v.checkedAtOk, (std::vector<int>{1, 1, 0, 0, 0, 0, 1}));
    // A click on the grid while OK has the focus focuses and toggles at once.
    SeparationValues w;
    Queue({Click(26, 6), {KEY_TAB}, {KEY_RETURN}});
    EXPECT_EQ(RunDialog(GRID_DIALOG, w), RC_OK);
    EXPECT_EQ(w.checkedAtOk, (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
