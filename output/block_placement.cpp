/*
 * Places the block of repeated mailpieces on its paper and reads paper entries made of a name, a
 * bar and two numbers. ComputeBlockPlacement sizes the block from the mailpiece's sheet and takes
 * the page from PaperEntrySize, swapped if TurnsPage says so. It measures left from the page's
 * left edge and top upwards from the bottom.
 */
#include "output/block_placement.h"

#include <cstdlib>
#include <cstring>

void PaperEntrySize(const char* entry, Inch1000& width, Inch1000& height) {
    const char* bar = std::strchr(entry, '|');
    const char* numbers = bar != nullptr ? bar + 1 : entry;
    char* end = nullptr;
    width = static_cast<Inch1000>(std::strtol(numbers, &end, 10));
    // Reading goes on where the width's digits ended, so the width has to be read first.
    height = static_cast<Inch1000>(std::strtol(end, nullptr, 10));
}

std::string PaperName(const char* entry) {
    const char* bar = std::strchr(entry, '|');
    std::string name(entry, bar != nullptr ? static_cast<std::size_t>(bar - entry) : std::strlen(entry));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (char& c : name)
        if (c == ' ') c = '-';
    return name;
}

bool TurnsPage(char orientation) { return orientation == 'L' || orientation == 'C'; }

BlockPlacement ComputeBlockPlacement(const PaperPosition& paper) {
    std::int32_t cw = mailpiece.layout.sheetWidth;
    std::int32_t ch = mailpiece.layout.sheetHeight;
    std::int32_t hs = std::atoi(paper.horizontalSpacing);
    std::int32_t vs = std::atoi(paper.verticalSpacing);
    std::int32_t fromLeft = paper.centered ? 0 : std::atoi(paper.fromLeft);
    std::int32_t fromTop = paper.centered ? 0 : std::atoi(paper.fromTop);

    BlockPlacement block;
    // The offset counts in the width: two sheets of 4000 with 250 between, 500 from the left, give
    // 8000 + 250 + 500 = 8750.
    block.width = paper.across * cw + (paper.across - 1) * hs + fromLeft;
    block.height = paper.down * ch + (paper.down - 1) * vs + fromTop;

    Inch1000 paperWidth = 0, paperHeight = 0;
    PaperEntrySize(paper.paperEntry, paperWidth, paperHeight);
    bool turned = TurnsPage(paper.orientation);
    block.pageWidth = turned ? paperHeight : paperWidth;
    block.pageHeight = turned ? paperWidth : paperHeight;

    if (paper.centered) {
        block.left = (block.pageWidth - block.width) / 2;
        // A block 5000 high on an 8500 page leaves 3500, half of it above: 8500 - 1750 = 6750.
        block.top = block.pageHeight - (block.pageHeight - block.height) / 2;
    } else {
        block.left = fromLeft;
        block.top = block.pageHeight - fromTop;
    }
    return block;
}
