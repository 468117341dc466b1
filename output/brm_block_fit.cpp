/*
 * Refits the business-reply block to a measured text width and moves the lines that share its left
 * edge. FitBusinessReplyBlock takes the band and the present margin from the mailpiece, and lets
 * FitLongLines or FitBoxOrLines work on a local Block. Only a block that fits reaches StoreBlock,
 * so a refusal leaves the mailpiece as it was. StoreBlock then writes the outline first and moves
 * the texts and the address to the new x.
 */
#include "output/brm_block_fit.h"

#include <algorithm>

#include "messages/message_report.h"

namespace {

constexpr Inch1000 ADDRESS_AREA_INSET = 1050;  // from the trim's left edge
constexpr MessageId MESSAGE_BLOCK_DOES_NOT_FIT{81};

// The band and the block in plain integers while they are worked out.
struct Band {
    int trimLeft;  // Tl
    int barsLeft;  // Hb
    int width;     // w
};

struct Block {
    int x;       // text start
    int margin;  // m: from the drawn left edge to the text
    int drawnLeft, drawnRight;
    int outerLeft, outerRight;
};

void SetOuterEdges(Block& block, int type, int lineWeight) {
    // A box's line is centred on its drawn edge, so half its weight lies outside: a weight of 20
    // puts the outer edges 10 further out. Other types have no such overhang.
    int half = type == BRM_BLOCK_BOX ? lineWeight / 2 : 0;
    block.outerLeft = block.drawnLeft - half;
    block.outerRight = block.drawnRight + half;
}

// Derives the other edges from the drawn left edge and block.margin, so the margin must be set
// before the call, and the call repeated after a change to it.
void PlaceFromLeft(Block& block, int drawnLeft, const Band& band, int type, int lineWeight) {
    block.drawnLeft = drawnLeft;
    block.x = drawnLeft + block.margin;
    block.drawnRight = drawnLeft + 2 * block.margin + band.width;
    SetOuterEdges(block, type, lineWeight);
}

bool FitBoxOrLines(Block& block, const Band& band, int type, int lineWeight) {
    const int g = BRM_BLOCK_CLEARANCE;
    // With the trim at 0, the bars at 4000 and a text 3000 wide, the text starts at 500. Centring
    // leaves equal space on both sides, so testing the right edge against the clearance is enough
    // here.
    int centredX = band.trimLeft + (band.barsLeft - band.trimLeft - band.width) / 2;
    PlaceFromLeft(block, centredX - block.margin, band, type, lineWeight);
    if (band.barsLeft - g < block.outerRight) {
        int room = band.barsLeft - band.trimLeft - 2 * g;
        int outerWidth = block.outerRight - block.outerLeft;
        if (room < outerWidth) {
            // The margin counts on both sides of the text, so each side gives up half the excess:
            // 3100 in a room of 3000 takes 50 off the margin.
            block.margin -= (outerWidth - room) / 2;
            if (block.margin < BRM_MIN_MARGIN) return false;
        }
        int drawnLeft = band.trimLeft + g - 5 + (type == BRM_BLOCK_BOX ? lineWeight / 2 : 0);
        PlaceFromLeft(block, drawnLeft, band, type, lineWeight);
    }
    return !(band.barsLeft - g < block.outerRight);
}

bool FitLongLines(Block& block, const Band& band) {
    const int g = BRM_BLOCK_CLEARANCE;
    int span = band.barsLeft - band.trimLeft;
    if (span - 2 * g - block.margin < band.width) {
        block.margin -= (band.width - span - 2 * g - block.margin) / 2;
        if (block.margin < BRM_MIN_MARGIN) return false;
        block.x = band.trimLeft + g + block.margin;
    } else if (band.barsLeft - g < block.x + band.width) {
        // With the trim at 0, the bars at 4000 and a margin of 300, a 3000 wide text at 950 would
        // end at 3950, past 3900. It is centred at 500 instead, and the halved margin puts the
        // line's left edge at 350.
        block.x = band.trimLeft + (span - band.width) / 2;
        block.margin /= 2;
    }
    block.drawnLeft = block.outerLeft = block.x - block.margin;
    return !(span - 2 * g - block.margin < band.width);
}

void MoveTextLine(TextLine& line, Rect& bounds, int x) {
    int shift = x - line.x;
    line.x = static_cast<Inch1000>(x);
    bounds.left = static_cast<Inch1000>(bounds.left + shift);
    bounds.right = static_cast<Inch1000>(bounds.right + shift);
}

// The address starts at the larger of the text's x and its area's left
// limit; a POSTNET code attached to it moves along.
void MoveAddress(int x) {
    AddressElement& address = mailpiece.address;
    int start = std::max(x, mailpiece.layout.X0 + ADDRESS_AREA_INSET);
    // The shift is taken from the first line and applied to all of them, so indents between the
    // lines survive.
    int shift = start - address.lines[0].x;
    for (TextLine& line : address.lines) line.x = static_cast<Inch1000>(line.x + shift);
    address.bounds.left = static_cast<Inch1000>(address.bounds.left + shift);
    address.bounds.right = static_cast<Inch1000>(address.bounds.right + shift);
    int position = mailpiece.settings.postnetPosition;
    if (position == POSTNET_ABOVE_ADDRESS || position == POSTNET_BELOW_ADDRESS) {
        PostnetElement& postnet = mailpiece.postnet;
        postnet.x = static_cast<Inch1000>(postnet.x + shift);
        postnet.bounds.left = static_cast<Inch1000>(postnet.bounds.left + shift);
        postnet.bounds.right = static_cast<Inch1000>(postnet.bounds.right + shift);
    }
}

void StoreBlock(const Block& block, int type) {
    OutlineElement& outline = mailpiece.outline;
    outline.outline.left = static_cast<Inch1000>(block.drawnLeft);
    outline.bounds.left = static_cast<Inch1000>(block.outerLeft);
    // FitLongLines works out no right edge, and the zeros left in the Block must not overwrite the
    // outline's own.
    if (type != BRM_BLOCK_LONG_LINES) {
        outline.outline.right = static_cast<Inch1000>(block.drawnRight);
        outline.bounds.right = static_cast<Inch1000>(block.outerRight);
    }
    MoveTextLine(mailpiece.brmText.line, mailpiece.brmText.bounds, block.x);
    mailpiece.permit.line.x = static_cast<Inch1000>(block.x);
    MoveTextLine(mailpiece.postagePaid.line, mailpiece.postagePaid.bounds, block.x);
    MoveAddress(block.x);
}

}  // namespace

ResultCode FitBusinessReplyBlock(Inch1000 textWidth) {
    const Mailpiece& m = mailpiece;
    int type = m.settings.BRMBlockType;
    Band band{m.layout.X0, m.horizBars.bounds.left, textWidth};
    Block block{};
    block.x = m.brmText.line.x;
    // The margin is read back from the placed design, so a margin narrowed by an earlier fit is
    // the starting point of the next one.
    block.margin = m.brmText.line.x - m.outline.outline.left;
    bool fitted = type == BRM_BLOCK_LONG_LINES ? FitLongLines(block, band)
                                         : FitBoxOrLines(block, band, type, m.outline.weight);
    if (!fitted) return ShowMessageAndFail(MESSAGE_BLOCK_DOES_NOT_FIT, RC_DOES_NOT_FIT);
    StoreBlock(block, type);
    return RC_OK;
}
