// The check grid: a framed set of texts laid out column by column, each
// checked or not, one of them current; the print and export dialogs choose
// their separations with it.
#pragma once

#include <string>
#include <vector>

#include "platform/result_code.h"
#include "ui/control.h"
#include "ui/keys.h"

constexpr int GRID_NO_ITEM = -1;

struct CheckGridItem {
    int index = 0;
    int column = 0, row = 0;  // the cell its text starts at
    int hitLeft = 0, hitTop = 0, hitRight = 0, hitBottom = 0;
    std::string text;
    int checked = 0;  // 1 checked, 0 not
    // Items of the same grid, GRID_NO_ITEM where there is none.
    int up = GRID_NO_ITEM, down = GRID_NO_ITEM, left = GRID_NO_ITEM, right = GRID_NO_ITEM;
    int home = GRID_NO_ITEM, end = GRID_NO_ITEM;
};

struct CheckGrid {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int current = GRID_NO_ITEM;
    int columns = 0;
    int rowsPerColumn = 0;
    int columnWidth = 0;
    std::vector<CheckGridItem> items;
};

inline int GridCount(const CheckGrid& grid) { return static_cast<int>(grid.items.size()); }

// Called after every toggle or move of the current item.
struct GridChange {
    void (*call)(CheckGrid& grid, void* context) = nullptr;
    void* context = nullptr;
};

struct GridColors {
    int text = 0, back = 0;
    int checkedText = 0, checkedBack = 0;
    int focusText = 0, focusBack = 0;
};
// The colours of a dialog's grid.
GridColors DialogGridColors();

// Lays the texts out in the frame, column by column from (x1 + 2, y1 + 1),
// each next column columnWidth + 2 cells further right (columnWidth is the
// longest text), links the natural neighbours and makes the first current.
// RC_OUT_OF_MEMORY after message 1 when memory runs out.
ResultCode SetGridItems(CheckGrid& grid, const std::vector<std::string>& texts,
                        const std::vector<int>& checked);

// Draws every item in its look: checked ones in the checked colours, the
// current one highlighted while the grid has the focus; in monochrome a
// ► stands left of each checked item.
void DrawCheckGrid(const CheckGrid& grid, const GridColors& colors, bool focused);

// Runs a focused grid until a key it does not handle, which it returns:
// Home, Up, Left, Right, End and Down follow the links, Space toggles the
// current item, a click on an item makes it current and toggles it; a click
// outside the frame gives KEY_CLICK. firstKey (-1 for none) is handled
// first. RC_EMPTY_LIST at once for an empty grid.
KeyCode RunCheckGrid(CheckGrid& grid, const GridChange& onChange, const GridColors& colors,
                     KeyCode firstKey, int clickColumn, int clickRow);

// A check grid as a control of a dialog: the dialog's values hold a
// DialogGrid and bind it in prepare (BindGrid); the table declares it with
// DialogRows::Grid. The frame is drawn with the caption from x1 + 1.
struct DialogGrid {
    CheckGrid grid;
    GridChange onChange;
};

inline DialogGrid& GridOf(Control& control) { return *static_cast<DialogGrid*>(control.value); }
// Binds a grid control to its DialogGrid, whose grid takes the control's
// frame; SetGridItems then lays the items out in it.
void BindGrid(Control& control, DialogGrid& grid);
// The field editor of a grid control (an empty grid waits for a key).
KeyCode RunGridControl(Control& control, KeyCode firstKey);
ResultCode GridGetsFocus(Control& control);
ResultCode GridLosesFocus(Control& control);
// The frame, the caption and the items.
void DrawGridControl(Control& control);
