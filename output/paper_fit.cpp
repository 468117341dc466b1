#include "output/paper_fit.h"

#include <cstdio>
#include <cstdlib>

#include "messages/message_buffer.h"
#include "model/size_lists.h"
#include "files/file_name_check.h"
#include "output/block_placement.h"
#include "platform/cups_queue.h"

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

namespace {

// The queue's margin along the page's top edge: the sheet turns under the
// page for a landscape or reversed orientation.
int TopEdgeMargin(const CupsMargins& margins, char orientation) {
    switch (orientation) {
    case 'L': return margins.left;
    case 'C': return margins.right;
    case 'R': return margins.bottom;
    default: return margins.top;
    }
}

// Asks before a print whose FIM the queue would cut; RC_OK to go on.
ResultCode CheckFimMargin(const JobScreen& screen) {
    if (!FormatFimMarginWarning()) return RC_OK;
    const std::string warning = messageBuffer;
    FormatMessage("%s Print it anyway?", warning.c_str());
    return screen.askYesNo != nullptr && screen.askYesNo(messageBuffer) ? RC_OK : RC_USER_STOPPED;
}

ResultCode CheckFitOnly(const JobScreen& screen) {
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

}  // namespace

bool PrintableFimHeight(Inch1000& printed, Inch1000& full) {
    const std::string queue = QueueOfName(printerSetup.portName);
    const FimElement& fim = mailpiece.fim;
    if (queue.empty() || fim.barCount == 0) return false;
    int width = 0, height = 0;
    EntryNumbers(paperPosition.paperEntry, width, height);
    CupsMargins margins;
    if (!CupsQueueMargins(queue, width, height, margins)) return false;
    const BlockPlacement block = ComputeBlockPlacement();
    const Inch1000 fimTop = block.top - (mailpiece.layout.sheetHeight - fim.bounds.top);
    const Inch1000 cut = TopEdgeMargin(margins, paperPosition.orientation) - (block.pageHeight - fimTop);
    full = fim.bounds.top - fim.bounds.bottom;
    printed = cut > 0 ? full - cut : full;
    return true;
}

bool FormatFimMarginWarning() {
    Inch1000 printed = 0, full = 0;
    if (!PrintableFimHeight(printed, full) || printed >= FIM_MIN_HEIGHT) return false;
    FormatMessage("%s cannot print the top of the page: the FIM would print %s in of its %s in, less than the "
                  "%s in the postal rules ask.",
                  printerSetup.portName, Inches(printed < 0 ? 0 : printed).c_str(), Inches(full).c_str(),
                  Inches(FIM_MIN_HEIGHT).c_str());
    return true;
}

ResultCode CheckPaperFit(const JobScreen& screen) {
    const ResultCode fit = CheckFitOnly(screen);
    return fit == RC_OK ? CheckFimMargin(screen) : fit;
}
