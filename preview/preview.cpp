/*
 * Draws the mailpiece as a schematic of text cells, reading texts, inks and settings from the
 * global mailpiece. DrawPreview blanks the surround and computes the layout; DrawPaperArea then
 * blanks the paper and runs the drawing steps in a fixed order, stopping at the first that fails.
 * The order matters because a Business Reply piece and the other kinds use some of the same cells
 * for different elements. Most elements stand at constant cells, while the address and the POSTNET
 * bars shift with the design.
 */
#include "preview/preview.h"

#include <cstring>
#include <string>

#include "model/geometry.h"
#include "model/imb_code.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "model/zip_code.h"
#include "preview/perimeter.h"
#include "preview/preview_cells.h"
#include "preview/side_panel.h"
#include "ui/screen.h"

namespace {

// Where each element stands on the paper.
constexpr int RETURN_LINES_LEFT = 20, RETURN_LINES_RIGHT = 38;
constexpr int FIM_LEFT = 57, FIM_RIGHT = 65, FIM_TOP = 5, FIM_BOTTOM = 6;
constexpr int POSTAGE_LEFT = 69, POSTAGE_RIGHT = 75, POSTAGE_TOP = 5, POSTAGE_BOTTOM = 8;
constexpr int BARS_LEFT = 69, BARS_RIGHT = 75, BARS_TOP = 9, BARS_BOTTOM = 15;
constexpr int OUTLINE_LEFT = 22, OUTLINE_RIGHT = 63, LONG_LINES_RIGHT = 68;
constexpr int OUTLINE_TOP = 9, OUTLINE_BOTTOM = 12;
// Forty cells from column 23 end at column 62, just inside the outline's sides at 22 and 63; rows
// 10 and 11 lie between its top and bottom.
constexpr int BLOCK_TEXT_COLUMN = 23, BRM_TEXT_ROW = 10, PERMIT_ROW = 11, BLOCK_TEXT_CELLS = 40;
constexpr int PAID_ROW = 13, PAID_CELLS = 38;
constexpr int ADDRESS_LEFT = 23, ADDRESS_RIGHT = 67;
constexpr int BUSINESS_ADDRESS_TOP = 15, COURTESY_ADDRESS_TOP = 12;
constexpr int COURTESY_ADDRESS_COLUMN = 27;
constexpr int POSTNET_BARS = 26;
constexpr int POSTNET_CORNER_LEFT = 45, POSTNET_CORNER_RIGHT = 71, POSTNET_CORNER_ROW = 21;
constexpr int POSTNET_ADDRESS_LEFT = 27, POSTNET_ABOVE_ROW = 11;

// DrawBarsPreview compares the thickness setting with these exactly, so any other value draws no
// bars.
constexpr Inch1000 BARS_THIN = 63, BARS_MEDIUM = 125, BARS_THICK = 188;

bool IsBusinessReply() {
    return ReplyKind(mailpiece.layout.type) == REPLY_BUSINESS;
}

void DrawOutline() {
    const InkIndex ink = mailpiece.outline.ink;
    if (InkHiddenOnScreen(ink)) return;
    const std::uint8_t attr = InkOnPaperAttr(ink);
    switch (mailpiece.settings.BRMBlockType) {
        case BRM_BLOCK_BOX:
            PutBoxAt(OUTLINE_LEFT, OUTLINE_TOP, OUTLINE_RIGHT, OUTLINE_BOTTOM, attr);
            break;
        case BRM_BLOCK_LINES:
        case BRM_BLOCK_LONG_LINES: {
            const bool isLong = mailpiece.settings.BRMBlockType == BRM_BLOCK_LONG_LINES;
            const int right = isLong ? LONG_LINES_RIGHT : OUTLINE_RIGHT;
            // These two styles have no sides: only rows 9 and 12 are drawn, over 42 cells or, for
            // long lines, 47.
            for (int row : {OUTLINE_TOP, OUTLINE_BOTTOM}) {
                PutRunAt(OUTLINE_LEFT, row, CH_UPPER_HALF, right - OUTLINE_LEFT + 1, attr);
            }
            break;
        }
        default:
            break;
    }
}

void DrawBlockText(int row, const std::string& text, InkIndex ink) {
    if (InkHiddenOnScreen(ink)) return;
    PutTextAt(BLOCK_TEXT_COLUMN, row, text.substr(0, BLOCK_TEXT_CELLS), InkOnPaperAttr(ink));
}

std::string PermitLineText() {
    const PermitElement& permit = mailpiece.permit;
    std::string text = std::string(permit.line.text) + " " + permit.permitNumber + " " +
                       permit.permitCity + " " + permit.permitState;
    // A text of 41 characters or more keeps its first 37 and gets three dots, which makes exactly
    // 40; one of 40 stays whole.
    if (text.size() > BLOCK_TEXT_CELLS) text = text.substr(0, BLOCK_TEXT_CELLS - 3) + "...";
    return text;
}

// The Business Reply address starts under the BUSINESS REPLY MAIL text, or
// a little left or right of it as the placement lies.
int AddressColumn() {
    if (!IsBusinessReply()) return COURTESY_ADDRESS_COLUMN;
    const Inch1000 addressX = mailpiece.address.lines[0].x;
    const Inch1000 textX = mailpiece.brmText.line.x;
    if (addressX == textX) return ADDRESS_LEFT;
    // Only the side counts, not the distance: the address starts at column 22 or 25 instead of 23.
    return addressX < textX ? ADDRESS_LEFT - 1 : ADDRESS_LEFT + 2;
}

void DrawAddressLine(int column, int row, const char* text, InkIndex ink) {
    // The line is cut at column 67, so one that starts at column 27 has room for 41 characters.
    const int cells = ADDRESS_RIGHT - column + 1;
    const std::string shown = std::string(text).substr(0, cells);
    if (!InkHiddenOnScreen(ink)) {
        PutTextAt(column, row, shown, InkOnPaperAttr(ink));
        return;
    }
    // A white line shows as a bar in the paper's colours reversed, where the
    // invisible text lies.
    PutRunAt(column, row, CH_BLANK, static_cast<int>(shown.size()),
             SlotAttr(SLOT_PIECE_BACK, SLOT_PIECE_TEXT));
}

}  // namespace

ResultCode DrawPreview() {
    // The surround's rectangle encloses the paper (columns 15-79 around 19-76), so it must be
    // blanked before the paper is drawn.
    BlankSurround(SURROUND_LEFT, SURROUND_TOP, SURROUND_RIGHT, SURROUND_BOTTOM);
    const ResultCode rc = ComputeLayout(true);
    if (rc != RC_OK) return rc;
    return DrawPaperArea();
}

ResultCode DrawPaperArea() {
    BlankPaper(PAPER_LEFT, PAPER_TOP, PAPER_RIGHT, PAPER_BOTTOM);
    // The perimeter marks draw the identification texts too.
    using Step = ResultCode (*)();
    // DrawReplyBlockPreview blanks rows 9 to 12 and DrawPaidLinePreview row 13, where a piece that
    // is not Business Reply has its first address lines and the bars above them. Moved after
    // DrawAddressPreview or DrawPostnetPreview, they would wipe those out.
    for (Step step : {DrawPerimeterMarks, DrawReturnLinesPreview, DrawFimPreview,
                      DrawPostageBlockPreview, DrawBarsPreview, DrawReplyBlockPreview,
                      DrawPaidLinePreview, DrawAddressPreview, DrawPostnetPreview, DrawSizePanel,
                      DrawTypeLabel}) {
        const ResultCode rc = step();
        if (rc != RC_OK) return rc;
    }
    DrawFileNameField();
    return RC_OK;
}

ResultCode DrawReturnLinesPreview() {
    BlankPaper(RETURN_LINES_LEFT, PAPER_TOP, RETURN_LINES_RIGHT, PAPER_TOP + 3);
    const InkIndex ink = mailpiece.returnAddress.ink;
    if (InkHiddenOnScreen(ink)) return RC_OK;
    const int lines = mailpiece.settings.returnAddressLines;
    for (int i = 0; i < lines && i < RETURN_ADDRESS_MAX_LINES; ++i) {
        PutRunAt(RETURN_LINES_LEFT, PAPER_TOP + i, CH_HORIZONTAL,
                 RETURN_LINES_RIGHT - RETURN_LINES_LEFT + 1, InkOnPaperAttr(ink));
    }
    return RC_OK;
}

ResultCode DrawFimPreview() {
    std::string pattern;
    // The pattern is fetched before anything is blanked, so a type without a FIM letter returns
    // the error and leaves the cells as they were.
    const ResultCode rc = FimPatternCells(FimLetter(mailpiece.layout.type), false, pattern);
    if (rc != RC_OK) return rc;
    BlankPaper(FIM_LEFT, FIM_TOP, FIM_RIGHT, FIM_BOTTOM);
    const InkIndex ink = mailpiece.fim.ink;
    if (InkHiddenOnScreen(ink)) return RC_OK;
    for (int row = FIM_TOP; row <= FIM_BOTTOM; ++row) {
        PutTextAt(FIM_LEFT, row, pattern, InkOnPaperAttr(ink));
    }
    return RC_OK;
}

ResultCode DrawPostageBlockPreview() {
    BlankPaper(POSTAGE_LEFT, POSTAGE_TOP, POSTAGE_RIGHT, POSTAGE_BOTTOM);
    const PostageBlockElement& block = mailpiece.postageBlock;
    // The columns between the box's sides: 75 - 69 - 1 = 5. Colons on rows 6 and 7 stand for the
    // text. Box and text have inks of their own, so either may show without the other.
    const int inner = POSTAGE_RIGHT - POSTAGE_LEFT - 1;
    if (!InkHiddenOnScreen(block.boxInk)) {
        PutBoxAt(POSTAGE_LEFT, POSTAGE_TOP, POSTAGE_RIGHT, POSTAGE_BOTTOM,
                 InkOnPaperAttr(block.boxInk));
    }
    if (!InkHiddenOnScreen(block.textInk)) {
        for (int row = POSTAGE_TOP + 1; row < POSTAGE_BOTTOM; ++row) {
            PutRunAt(POSTAGE_LEFT + 1, row, ':', inner, InkOnPaperAttr(block.textInk));
        }
    }
    return RC_OK;
}

ResultCode DrawBarsPreview() {
    BlankPaper(BARS_LEFT, BARS_TOP, BARS_RIGHT, BARS_BOTTOM);
    const InkIndex ink = mailpiece.horizBars.ink;
    if (!IsBusinessReply() || InkHiddenOnScreen(ink)) return RC_OK;
    const int width = BARS_RIGHT - BARS_LEFT + 1;
    const Inch1000 thickness = mailpiece.settings.horizBarThickness;
    if (thickness == BARS_THIN || thickness == BARS_MEDIUM) {
        const std::uint8_t ch = thickness == BARS_THIN ? CH_UPPER_HALF : CH_LOWER_HALF;
        // Thin and medium bars both take half a cell's height, the upper or the lower half, on
        // each of rows 9 to 14.
        for (int row = BARS_TOP; row < BARS_BOTTOM; ++row) {
            PutRunAt(BARS_LEFT, row, ch, width, InkOnPaperAttr(ink));
        }
    } else if (thickness == BARS_THICK) {
        // A thick bar fills whole cells: blanks on the ink's colour.
        const std::uint8_t attr = CellAttribute(InkColor(ink), InkColor(ink));
        // Every second row is filled, 9, 11, 13 and 15, so that bare paper separates the four
        // bars; full cells on adjoining rows would merge.
        for (int row = BARS_TOP; row <= BARS_BOTTOM; row += 2) {
            PutRunAt(BARS_LEFT, row, CH_BLANK, width, attr);
        }
    }
    return RC_OK;
}

ResultCode DrawReplyBlockPreview() {
    // The area reaches column 68, the end of the long lines, so a change to a shorter outline
    // leaves no remains in columns 64 to 68.
    BlankPaper(OUTLINE_LEFT, OUTLINE_TOP, LONG_LINES_RIGHT, OUTLINE_BOTTOM);
    if (!IsBusinessReply()) return RC_OK;
    DrawOutline();
    DrawBlockText(BRM_TEXT_ROW, mailpiece.brmText.line.text, mailpiece.brmText.ink);
    DrawBlockText(PERMIT_ROW, PermitLineText(), mailpiece.permit.ink);
    return RC_OK;
}

ResultCode DrawPaidLinePreview() {
    BlankPaper(BLOCK_TEXT_COLUMN, PAID_ROW, BLOCK_TEXT_COLUMN + PAID_CELLS - 1, PAID_ROW);
    const InkIndex ink = mailpiece.postagePaid.ink;
    if (!IsBusinessReply() || InkHiddenOnScreen(ink)) return RC_OK;
    const std::string text = std::string(mailpiece.postagePaid.line.text) + "     ";
    PutTextAt(BLOCK_TEXT_COLUMN, PAID_ROW, text.substr(0, PAID_CELLS), InkOnPaperAttr(ink));
    return RC_OK;
}

ResultCode DrawAddressPreview() {
    const bool business = IsBusinessReply();
    const int top = business ? BUSINESS_ADDRESS_TOP : COURTESY_ADDRESS_TOP;
    // Without the Business Reply block the area has one row more, for the bars that may stand
    // right below the last address line.
    const int rows = business ? ADDRESS_LINE_COUNT : ADDRESS_LINE_COUNT + 1;
    const int column = AddressColumn();
    BlankPaper(column < ADDRESS_LEFT ? column : ADDRESS_LEFT, top, ADDRESS_RIGHT, top + rows - 1);
    const AddressElement& address = mailpiece.address;
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
        const InkIndex ink = i == 0 ? address.line1Ink : address.otherLinesInk;
        DrawAddressLine(column, top + i, address.lines[i].text, ink);
    }
    return RC_OK;
}

ResultCode DrawPostnetPreview() {
    const bool business = IsBusinessReply();
    // The row after the address lines: with 4 lines in use, on rows 12 to 15, it is 16.
    const int belowRow = AddressLinesInUse(mailpiece.address) + COURTESY_ADDRESS_TOP;
    // Row 20 above the corner bars holds the sixth line of a Business Reply
    // address, which must stay whole.
    BlankPaper(POSTNET_CORNER_LEFT, POSTNET_CORNER_ROW, POSTNET_CORNER_RIGHT, PAPER_BOTTOM);
    // In a Business Reply piece row 11 holds the permit line and the rows from 15 on the address,
    // so neither bar row is blanked there.
    if (!business) {
        BlankPaper(POSTNET_ADDRESS_LEFT, POSTNET_ABOVE_ROW, ADDRESS_RIGHT, POSTNET_ABOVE_ROW);
        BlankPaper(POSTNET_ADDRESS_LEFT, belowRow, ADDRESS_RIGHT, belowRow);
    }
    const InkIndex ink = mailpiece.postnet.ink;
    if (!HasPostnet(mailpiece.layout.type) || InkHiddenOnScreen(ink)) return RC_OK;
    int column = POSTNET_CORNER_LEFT, row = POSTNET_CORNER_ROW;
    // Any position other than 2 (above the address) or 3 (below it) keeps the corner.
    if (mailpiece.settings.postnetPosition == 2) {
        column = POSTNET_ADDRESS_LEFT;
        row = POSTNET_ABOVE_ROW;
    } else if (mailpiece.settings.postnetPosition == 3) {
        column = POSTNET_ADDRESS_LEFT;
        row = belowRow;
    }
    ImbStates states;
    // DesignImbStates runs only for a piece that prints the Intelligent Mail barcode. If it fails,
    // the error is not passed on and the plain bars below stand in.
    if (PrintsImb(mailpiece) && DesignImbStates(mailpiece, false, states) == RC_OK) {
        // The code's first bars, as many as the row has room for.
        PutTextAt(column, row, ImbStateCells(states, POSTNET_BARS), InkOnPaperAttr(ink));
        return RC_OK;
    }
    PutRunAt(column, row, CH_VERTICAL, POSTNET_BARS, InkOnPaperAttr(ink));
    return RC_OK;
}
