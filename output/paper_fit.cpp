#include "output/paper_fit.h"

#include <cstdio>
#include <cstdlib>

#include "messages/message_buffer.h"
#include "model/size_lists.h"
#include "output/block_placement.h"

namespace {

// The extent on the page of the pieces themselves, from the first one's
// trim edges to the last one's: printer's marks past the trim may fall
// off the sheet, the piece may not. The offsets from the left and the top
// count in the block's width and height but are not paper it covers.
struct Extent {
    std::int32_t left, right, bottom, top;
};

Extent BlockExtent(const PaperPosition& paper, const BlockPlacement& block) {
    const MailpieceLayout& layout = mailpiece.layout;
    const std::int32_t fromLeft = paper.centered ? 0 : std::atoi(paper.fromLeft);
    const std::int32_t fromTop = paper.centered ? 0 : std::atoi(paper.fromTop);
    const std::int32_t sheetsLeft = block.left;
    const std::int32_t sheetsRight = block.left + block.width - fromLeft;
    const std::int32_t sheetsTop = block.top;
    const std::int32_t sheetsBottom = block.top - (block.height - fromTop);
    return {sheetsLeft + layout.X0, sheetsRight - (layout.sheetWidth - layout.X1),
            sheetsBottom + layout.Y0, sheetsTop - (layout.sheetHeight - layout.Y1)};
}

// Inches without the zeros a thousandth leaves: 9.5, 4.125, 11.
std::string Inches(std::int32_t inch1000) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", inch1000 / 1000.0);
    std::string inches = text;
    while (inches.back() == '0') inches.pop_back();
    if (inches.back() == '.') inches.pop_back();
    return inches;
}

const char* OrientationName(char orientation) {
    switch (orientation) {
    case 'L': return "Landscape";
    case 'R': return "Reverse Portrait";
    case 'C': return "Reverse Landscape";
    default: return "Portrait";
    }
}

std::string BlockName(const PaperPosition& paper) {
    if (paper.across == 1 && paper.down == 1) return "The mailpiece";
    return "The block of " + std::to_string(paper.across) + " x " + std::to_string(paper.down) + " mailpieces";
}

// What would hold the block: the same paper turned, or the first paper of
// the list that does, upright or turned.
std::string WhatFits(const PaperPosition& paper, char& turned) {
    PaperPosition other = paper;
    other.orientation = TurnedOrientation(paper.orientation);
    turned = BlockFitsPaper(other) ? other.orientation : 0;
    if (turned != 0) return "It fits on " + PaperAndOrientationName(other) + ".";
    for (int entry = 0; entry < PaperSizes.count; ++entry) {
        if (IsCustomEntry(PaperSizes.entries[entry])) continue;
        std::snprintf(other.paperEntry, sizeof other.paperEntry, "%s", PaperSizes.entries[entry]);
        for (char orientation : {'P', 'L'}) {
            other.orientation = orientation;
            if (BlockFitsPaper(other)) return "It fits on " + PaperAndOrientationName(other) + ".";
        }
    }
    return "No paper of the list holds it: print fewer across or down.";
}

}  // namespace

bool BlockFitsPaper(const PaperPosition& paper) {
    const BlockPlacement block = ComputeBlockPlacement(paper);
    const Extent extent = BlockExtent(paper, block);
    return extent.left >= 0 && extent.bottom >= 0 && extent.right <= block.pageWidth &&
           extent.top <= block.pageHeight;
}

char TurnedOrientation(char orientation) {
    switch (orientation) {
    case 'L': return 'P';
    case 'R': return 'C';
    case 'C': return 'R';
    default: return 'L';
    }
}

std::string PaperAndOrientationName(const PaperPosition& paper) {
    return PaperName(paper.paperEntry) + " " + OrientationName(paper.orientation);
}

std::string BlockSizeText(const PaperPosition& paper) {
    const Extent extent = BlockExtent(paper, ComputeBlockPlacement(paper));
    return Inches(extent.right - extent.left) + " x " + Inches(extent.top - extent.bottom) + " in";
}

std::string PageText(const PaperPosition& paper) {
    const BlockPlacement block = ComputeBlockPlacement(paper);
    return PaperAndOrientationName(paper) + " (" + Inches(block.pageWidth) + " x " + Inches(block.pageHeight) +
           " in)";
}

bool FormatPaperRefusal(char& turned) {
    turned = 0;
    if (BlockFitsPaper(paperPosition)) return false;
    const std::string fits = WhatFits(paperPosition, turned);
    FormatMessage("%s (%s) does not fit on %s. %s", BlockName(paperPosition).c_str(),
                  BlockSizeText(paperPosition).c_str(), PageText(paperPosition).c_str(), fits.c_str());
    return true;
}

ResultCode CheckPaperFit(const JobScreen& screen) {
    char turned = 0;
    if (!FormatPaperRefusal(turned)) return RC_OK;
    if (turned == 0 || screen.askYesNo == nullptr) return ShowErrorAndFail(RC_DOES_NOT_FIT);
    PaperPosition other = paperPosition;
    other.orientation = turned;
    const std::string refusal = messageBuffer;
    FormatMessage("%s Print it turned, on %s?", refusal.c_str(), PaperAndOrientationName(other).c_str());
    if (!screen.askYesNo(messageBuffer)) return RC_USER_STOPPED;
    paperPosition.orientation = turned;
    return RC_OK;
}
