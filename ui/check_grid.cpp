/*
 * Lays out, draws and runs a framed grid of checkable texts, both on its own and as a dialog
 * control. SetGridItems computes the geometry and the neighbour links once, and drawing, clicks
 * and cursor keys then work from those stored values. RunCheckGrid is the input loop: it changes
 * the current item or its mark, redraws what changed, calls the change hook and hands unhandled
 * keys back to its caller. The control functions at the end reach the same grid through the
 * control's value pointer, so BindGrid must come first, and SetGridItems after it, because the
 * layout depends on the frame.
 */
#include "ui/check_grid.h"

#include <algorithm>

#include "messages/message_report.h"
#include "platform/console.h"
#include "ui/allocation.h"
#include "ui/control.h"
#include "ui/push_button.h"
#include "ui/screen.h"

namespace {

constexpr MessageId MESSAGE_NO_MEMORY{1};
constexpr std::uint8_t MARK_CHECKED = 16;

// Items run down each column, so the last column may be short. With 7 items and 5 rows, column 1
// row 3 would be index 8, which is past the end and gives GRID_NO_ITEM.
int ItemAt(const CheckGrid& grid, int column, int row) {
    if (column < 0 || column >= grid.columns || row < 0 || row >= grid.rowsPerColumn) return GRID_NO_ITEM;
    const int index = column * grid.rowsPerColumn + row;
    return index < GridCount(grid) ? index : GRID_NO_ITEM;
}

// Up and Down stop at the ends of a column rather than running on into the next one. Relies on
// columns, rowsPerColumn and the item indexes being set already.
void Link(CheckGrid& grid) {
    const int last = GridCount(grid) - 1;
    for (CheckGridItem& item : grid.items) {
        const int column = item.index / grid.rowsPerColumn;
        const int row = item.index % grid.rowsPerColumn;
        item.up = ItemAt(grid, column, row - 1);
        item.down = ItemAt(grid, column, row + 1);
        item.left = ItemAt(grid, column - 1, row);
        item.right = ItemAt(grid, column + 1, row);
        item.home = 0;
        item.end = last;
    }
}

void Place(CheckGrid& grid, CheckGridItem& item) {
    const int column = item.index / grid.rowsPerColumn;
    // With x1 = 10 and columnWidth = 5, column 0 has its text at 12 to 16 and column 1 starts at
    // 10 + 2 + 7 = 19. The mark of column 1 is at 18, which leaves cell 17 belonging to no item.
    item.column = grid.x1 + 2 + column * (grid.columnWidth + 2);
    item.row = grid.y1 + 1 + item.index % grid.rowsPerColumn;
    // The mark cell before the text counts as the item's.
    item.hitLeft = item.column - 1;
    item.hitRight = item.column + grid.columnWidth - 1;
    item.hitTop = item.hitBottom = item.row;
}

void DrawGridItem(const CheckGridItem& item, const GridColors& colors, bool highlighted) {
    int text = item.checked == 1 ? colors.checkedText : colors.text;
    int back = item.checked == 1 ? colors.checkedBack : colors.back;
    // The focus colours override the checked ones, so the highlight looks the same for a checked
    // and an unchecked item.
    if (highlighted) {
        text = colors.focusText;
        back = colors.focusBack;
    }
    const std::uint8_t attr = CellAttribute(text, back);
    int column = item.column;
    for (char ch : item.text) PutCellAt(column++, item.row, static_cast<std::uint8_t>(ch), attr);
    if (IsMonochrome()) {
        // The blank is written too, so that unchecking an item erases its old mark.
        const std::uint8_t mark = item.checked == 1 ? MARK_CHECKED : ' ';
        PutCellAt(item.column - 1, item.row, mark, CellAttribute(colors.text, colors.back));
    }
}

int ClickedItem(const CheckGrid& grid, int column, int row) {
    for (const CheckGridItem& item : grid.items)
        if (item.hitLeft <= column && column <= item.hitRight && item.hitTop <= row && row <= item.hitBottom)
            return item.index;
    return GRID_NO_ITEM;
}

bool InFrame(const CheckGrid& grid, int column, int row) {
    return grid.x1 <= column && column <= grid.x2 && grid.y1 <= row && row <= grid.y2;
}

int LinkOf(const CheckGridItem& item, KeyCode key) {
    switch (key) {
        case KEY_HOME: return item.home;
        case KEY_END: return item.end;
        case KEY_UP: return item.up;
        case KEY_DOWN: return item.down;
        case KEY_LEFT: return item.left;
        case KEY_RIGHT: return item.right;
        default: return GRID_NO_ITEM;
    }
}

// Must accept the same keys as LinkOf handles, since RunCheckGrid asks LinkOf only after this
// test.
bool IsLinkKey(KeyCode key) {
    return key == KEY_HOME || key == KEY_END || key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT ||
           key == KEY_RIGHT;
}

// A value other than 0 or 1 is left as it is.
void Toggle(CheckGridItem& item) {
    if (item.checked == 1) {
        item.checked = 0;
    } else if (item.checked == 0) {
        item.checked = 1;
    }
}

// Both the current item and index must be valid, as both are used to index the items. Passing the
// current index again just redraws it highlighted.
void MoveTo(CheckGrid& grid, int index, const GridColors& colors) {
    DrawGridItem(grid.items[grid.current], colors, false);
    grid.current = index;
    DrawGridItem(grid.items[index], colors, true);
}

}  // namespace

GridColors DialogGridColors() {
    // The order follows the members of GridColors: normal, checked, then focus, each as text and
    // back.
    return {SlotColor(SLOT_DIALOG_TEXT),       SlotColor(SLOT_DIALOG_BACK),
            SlotColor(SLOT_FIELD_TEXT),        SlotColor(SLOT_FIELD_BACK),
            SlotColor(SLOT_DIALOG_FOCUS_TEXT), SlotColor(SLOT_DIALOG_FOCUS_BACK)};
}

ResultCode SetGridItems(CheckGrid& grid, const std::vector<std::string>& texts,
                        const std::vector<int>& checked) {
    grid.items.clear();
    grid.current = GRID_NO_ITEM;
    // When the resize fails the grid stays empty, with no current item.
    if (!FillContainers([&] { grid.items.resize(texts.size()); })) {
        grid.items.clear();
        return ShowMessageAndFail(MESSAGE_NO_MEMORY, RC_OUT_OF_MEMORY);
    }
    // The two border rows are left out: y1 = 5 and y2 = 12 give 6 rows. The minimum of 1 keeps the
    // later divisions by rowsPerColumn valid in a flat frame.
    grid.rowsPerColumn = std::max(1, grid.y2 - grid.y1 - 1);
    grid.columnWidth = 0;
    for (const std::string& text : texts) grid.columnWidth = std::max(grid.columnWidth, static_cast<int>(text.size()));
    const int count = GridCount(grid);
    // Rounds up, so a partly filled column counts: 13 items in 6 rows give (13 + 5) / 6 = 3.
    grid.columns = (count + grid.rowsPerColumn - 1) / grid.rowsPerColumn;
    for (int i = 0; i < count; ++i) {
        CheckGridItem& item = grid.items[i];
        item.index = i;
        item.text = texts[i];
        // A checked list shorter than the texts leaves the remaining items unchecked.
        item.checked = i < static_cast<int>(checked.size()) ? checked[i] : 0;
        Place(grid, item);
    }
    // Comes after the loop because the links depend on the number of columns and on each item's
    // index.
    Link(grid);
    if (count > 0) grid.current = 0;
    return RC_OK;
}

void DrawCheckGrid(const CheckGrid& grid, const GridColors& colors, bool focused) {
    for (const CheckGridItem& item : grid.items)
        DrawGridItem(item, colors, focused && item.index == grid.current);
}

// Does not draw the grid on entry, so the caller must have drawn it already. The current index is
// put in range only here, before the loop, so the change hook must leave it valid and the items
// not empty.
KeyCode RunCheckGrid(CheckGrid& grid, const GridChange& onChange, const GridColors& colors,
                     KeyCode firstKey, int clickColumn, int clickRow) {
    if (grid.items.empty()) return CodeNumber(RC_EMPTY_LIST);
    if (grid.current < 0 || grid.current >= GridCount(grid)) grid.current = 0;
    ControlInput input = StartControlInput(firstKey, clickColumn, clickRow);
    for (;;) {
        NextControlInput(input);
        const KeyCode key = input.key;
        bool changed = false;
        if (IsLinkKey(key)) {
            const int target = LinkOf(grid.items[grid.current], key);
            if (target != GRID_NO_ITEM) MoveTo(grid, target, colors);
            // Home on the first item has that item as its target, so it counts as a change
            // although nothing moves.
            changed = target != GRID_NO_ITEM;
        } else if (key == KEY_SPACE) {
            Toggle(grid.items[grid.current]);
            DrawGridItem(grid.items[grid.current], colors, true);
            changed = true;
        } else if (key == KEY_CLICK) {
            // Inside the frame but off the items a click is swallowed; outside, it goes back to
            // the caller, which can act on it.
            if (!InFrame(grid, input.column, input.row)) return KEY_CLICK;
            const int target = ClickedItem(grid, input.column, input.row);
            if (target != GRID_NO_ITEM) {
                MoveTo(grid, target, colors);
                Toggle(grid.items[target]);
                DrawGridItem(grid.items[target], colors, true);
                changed = true;
            }
        } else {
            return key;
        }
        // Called after the state and the screen are up to date, so the hook sees the new current
        // item and mark.
        if (changed && onChange.call != nullptr) onChange.call(grid, onChange.context);
    }
}

// The control's position and the right and bottom of its hit rectangle become the frame, so both
// must be set before. The control keeps a pointer, so the DialogGrid has to outlive its use.
void BindGrid(Control& control, DialogGrid& grid) {
    control.value = &grid;
    grid.grid.x1 = control.x;
    grid.grid.y1 = control.y;
    grid.grid.x2 = control.hitRight;
    grid.grid.y2 = control.hitBottom;
}

KeyCode RunGridControl(Control& control, KeyCode firstKey) {
    // An empty grid reads a key itself, because RunCheckGrid would return the RC_EMPTY_LIST number
    // at once in place of a key.
    if (control.value == nullptr || GridOf(control).grid.items.empty()) return GetKey();
    DialogGrid& grid = GridOf(control);
    return RunCheckGrid(grid.grid, grid.onChange, DialogGridColors(), firstKey, mouseColumn, mouseRow);
}

ResultCode GridGetsFocus(Control& control) {
    MakeOkButtonDefault();
    // The highlighted item shows the position, so no cursor is needed.
    SetCursor(CURSOR_HIDDEN);
    if (control.value != nullptr) DrawCheckGrid(GridOf(control).grid, DialogGridColors(), true);
    return RC_OK;
}

ResultCode GridLosesFocus(Control& control) {
    if (control.value != nullptr) DrawCheckGrid(GridOf(control).grid, DialogGridColors(), false);
    return RC_OK;
}

void DrawGridControl(Control& control) {
    if (control.value == nullptr) return;
    const CheckGrid& grid = GridOf(control).grid;
    DrawControlFrame(control, grid.x1, grid.y1, grid.x2, grid.y2);
    // The highlight depends on focusedControl, so a redraw of the whole dialog keeps it on the
    // grid that has the focus.
    DrawCheckGrid(grid, DialogGridColors(), focusedControl == &control);
}
