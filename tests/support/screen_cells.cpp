/*
 * Takes snapshots of the screen through CellAt, compares them, and turns runs of cells into text.
 * AllCells stores row after row, and FirstDifference relies on that order to turn an index back
 * into a position.
 */
#include "tests/support/screen_cells.h"

std::vector<Cell> AllCells() {
    std::vector<Cell> cells;
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) cells.push_back(CellAt(column, row));
    return cells;
}

std::string FirstDifference(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    if (a.size() != b.size()) return "size";
    for (std::size_t i = 0; i < a.size(); ++i) {
        // With 80 columns, index 85 gives "6,2": 85 % 80 + 1 and 85 / 80 + 1.
        if (a[i].ch != b[i].ch || a[i].attr != b[i].attr)
            return std::to_string(i % SCREEN_COLUMNS + 1) + "," + std::to_string(i / SCREEN_COLUMNS + 1);
    }
    return "";
}

bool SameCells(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    return FirstDifference(a, b).empty();
}

std::string Cells(int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) text += Cp437ToUtf8(CellAt(column, row).ch);
    return text;
}

std::uint8_t AttrAt(int column, int row) { return CellAt(column, row).attr; }
