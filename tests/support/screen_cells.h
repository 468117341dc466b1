// Reading the headless screen grid in tests: whole-screen snapshots to
// compare before and after, and the text and colours of cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

// Every cell of the screen, row by row.
std::vector<Cell> AllCells();
bool SameCells(const std::vector<Cell>& a, const std::vector<Cell>& b);
// The first cell where two snapshots differ, as "column,row"; "" when none.
std::string FirstDifference(const std::vector<Cell>& a, const std::vector<Cell>& b);
// The text of columns first..last of a row (code page 437 as UTF-8).
std::string Cells(int row, int first, int last);
std::uint8_t AttrAt(int column, int row);
inline std::uint8_t Attr(int text, int back) { return static_cast<std::uint8_t>(text | back << 4); }
