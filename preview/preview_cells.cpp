/*
 * Turns colour slots and inks into screen attributes and writes text, runs, boxes and blanks with
 * them, ending in PutCellAt and FillCells. Columns and rows are absolute, and both ends of a range
 * are inclusive. Text is not cut to a width here, so callers limit it before the call.
 * FimPatternCells and ImbStateCells return code-page characters as strings, ready for PutTextAt.
 */
#include "preview/preview_cells.h"

#include <cstdio>

#include "platform/console.h"
#include "preview/preview_colors.h"
#include "messages/message_report.h"
#include "ui/screen.h"

std::uint8_t SlotAttr(int textSlot, int backSlot) {
    return CellAttribute(SlotColor(textSlot), SlotColor(backSlot));
}

std::uint8_t PaperAttr() {
    return SlotAttr(SLOT_PIECE_TEXT, SLOT_PIECE_BACK);
}

std::uint8_t SurroundAttr() {
    return SlotAttr(SLOT_SURROUND_TEXT, SLOT_SURROUND_BACK);
}

std::uint8_t InkColor(InkIndex ink) {
    return InkPreviewColor[ink < PREVIEW_INK_COUNT ? ink : 0];
}

std::uint8_t InkOnPaperAttr(InkIndex ink) {
    return CellAttribute(InkColor(ink), SlotColor(SLOT_PIECE_BACK));
}

bool InkHiddenOnScreen(InkIndex ink) {
    // On a monochrome display the white entry of InkPreviewColor is the paper's own background, so
    // drawing in it would show nothing.
    return ink == INK_WHITE && IsMonochrome();
}

void PutTextAt(int column, int row, const std::string& text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps characters above 127, such as CH_VERTICAL at 179, positive where char is
        // signed.
        PutCellAt(column + static_cast<int>(i), row, static_cast<std::uint8_t>(text[i]), attr);
    }
}

void PutRunAt(int column, int row, std::uint8_t ch, int count, std::uint8_t attr) {
    // A count of 1 fills one cell; zero or less would give a reversed range and is skipped.
    if (count > 0) FillCells(column, row, column + count - 1, row, ch, attr);
}

void PutBoxAt(int left, int top, int right, int bottom, std::uint8_t attr) {
    const int inner = right - left - 1;
    PutCellAt(left, top, CH_TOP_LEFT, attr);
    PutRunAt(left + 1, top, CH_HORIZONTAL, inner, attr);
    PutCellAt(right, top, CH_TOP_RIGHT, attr);
    for (int row = top + 1; row < bottom; ++row) {
        PutCellAt(left, row, CH_VERTICAL, attr);
        PutCellAt(right, row, CH_VERTICAL, attr);
    }
    PutCellAt(left, bottom, CH_BOTTOM_LEFT, attr);
    PutRunAt(left + 1, bottom, CH_HORIZONTAL, inner, attr);
    PutCellAt(right, bottom, CH_BOTTOM_RIGHT, attr);
}

void BlankPaper(int left, int top, int right, int bottom) {
    FillCells(left, top, right, bottom, CH_BLANK, PaperAttr());
}

void BlankSurround(int left, int top, int right, int bottom) {
    FillCells(left, top, right, bottom, CH_BLANK, SurroundAttr());
}

ResultCode FimPatternCells(char letter, bool wide, std::string& cells) {
    struct Pattern {
        char letter;
        const char* narrow;
        const char* wide;
    };
    // Wide rows open A's gaps from two cells to three and those of B and C from one to two, giving
    // 11 or 12 cells instead of nine.
    static constexpr Pattern PATTERNS[] = {
        {'A', "||  |  ||", "||   |   ||"},
        {'B', "| || || |", "|  ||  ||  |"},
        {'C', "|| | | ||", "||  |  |  ||"},
    };
    for (const Pattern& pattern : PATTERNS) {
        if (pattern.letter != letter) continue;
        cells = wide ? pattern.wide : pattern.narrow;
        for (char& c : cells) c = c == '|' ? static_cast<char>(CH_VERTICAL) : ' ';
        return RC_OK;
    }
    return ShowInternalError(MESSAGE_NO_FIM_LETTER);
}

std::string FormatInches(Inch1000 length) {
    char text[16];
    // 9500 becomes 09.500 and 11500 becomes 11.500, both six characters, which keeps the texts
    // aligned.
    std::snprintf(text, sizeof text, "%s%.3f", length < 10000 ? "0" : "", length / 1000.0);
    return text;
}


std::string ImbStateCells(const ImbStates& states, int count) {
    std::string cells;
    // Ends at the terminator or at count, whichever comes first.
    for (int bar = 0; bar < count && states.letters[bar] != '\0'; ++bar) {
        switch (states.letters[bar]) {
            case 'F': cells += static_cast<char>(CH_VERTICAL); break;
            case 'A': cells += static_cast<char>(CH_UPPER_HALF); break;
            case 'D': cells += static_cast<char>(CH_LOWER_HALF); break;
            default: cells += static_cast<char>(CH_SMALL_SQUARE); break;
        }
    }
    return cells;
}
