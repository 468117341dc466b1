/*
 * Fills the zoom windows with character cells drawn from the global mailpiece, so the design must
 * be current before a call. The FIM and bar code views write their text lines first and then, when
 * the ink is white, a wrapped message takes the place of the picture. DrawPostnetZoom hands over
 * to DrawImbZoom when the design uses that bar code. DrawPostageZoom has no title and places its
 * words from a table indexed by text kind. Errors from loading a message or building a pattern
 * come back as the result code.
 */
#include "preview/zoom_views.h"

#include <string>

#include "model/imb_code.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "model/postage_texts.h"
#include "model/zip_code.h"
#include "platform/console.h"
#include "preview/preview_cells.h"
#include "messages/message_file.h"
#include "messages/message_report.h"
#include "ui/screen.h"

namespace {

constexpr int FIM_ZOOM_LEFT = 5, FIM_ZOOM_CELLS = 48, FIM_TITLE_ROW = 7;
constexpr int FIM_PATTERN_TOP = 9, FIM_PATTERN_BOTTOM = 13;
constexpr int POSTNET_TEXT_LEFT = 6, POSTNET_TEXT_CELLS = 65;
constexpr int POSTNET_ZIP_ROW = 7, POSTNET_ADD_ON_ROW = 8;
// Narrower than the text area because the centring in DrawPostnetZoom counts the ZIP digits' bars
// alone; the two frame bars and the correction digit's five bars use the remaining space.
constexpr int POSTNET_BARS_LEFT = 6, POSTNET_BARS_CELLS = 59;
constexpr int POSTNET_FULL_ROW = 10, POSTNET_HALF_ROW = 11;
constexpr int POSTNET_BRACKET_ROW = 13, POSTNET_LABEL_ROW = 14;
constexpr int BARS_PER_DIGIT = 5;
constexpr int IMB_ASCENDER_ROW = 10, IMB_TRACKER_ROW = 11, IMB_DESCENDER_ROW = 12;
constexpr int IMB_LETTER_ROW = 14;
constexpr int POSTAGE_FRAME_LEFT = 27, POSTAGE_FRAME_TOP = 6;
constexpr int POSTAGE_FRAME_RIGHT = 45, POSTAGE_FRAME_BOTTOM = 14;

constexpr MessageId MESSAGE_POSTNET_WHITE{52};
constexpr MessageId MESSAGE_FIM_WHITE{53};
constexpr MessageId MESSAGE_POSTAGE_WHITE{54};

// A null text has two meanings, told apart by the row: with a row it is the place for FormWord's
// word, with row 0 it is an unused slot.
struct Word {
    const char* text;
    int column;
    int row;
};
// Layouts with fewer words leave their last slots zeroed, which DrawPostageZoom takes as unused.
constexpr int MAX_WORDS = 5;
struct WordLayout {
    Word words[MAX_WORDS];
};

// Where the words of each postage-block text stand in the zoom window.
// Kinds 6 and 7 carry the form's word ("FIRST-CLASS" for an envelope,
// "POSTCARD" for a card) as a null entry that FormWord fills in.
const WordLayout POSTAGE_WORDS[] = {
    {{{"PLACE", 34, 8}, {"STAMP", 34, 10}, {"HERE", 34, 12}}},
    {{{"PLEASE", 34, 8}, {"PLACE", 34, 9}, {"STAMP", 34, 10}, {"HERE", 34, 11}}},
    {{{"PLACE", 34, 8}, {"POSTAGE", 33, 10}, {"HERE", 35, 12}}},
    {{{"PLEASE", 33, 8}, {"PLACE", 34, 9}, {"POSTAGE", 33, 10}, {"HERE", 34, 11}}},
    {{{"POST", 35, 8}, {"STAMP", 35, 10}, {"HERE", 35, 12}}},
    {{{"PLEASE", 34, 8}, {"POST", 35, 9}, {"STAMP", 34, 10}, {"HERE", 35, 11}}},
    {{{"PLACE", 34, 8}, {nullptr, 0, 9}, {"POSTAGE", 33, 10}, {"HERE", 34, 11}}},
    {{{"PLEASE", 34, 8},
      {"PLACE", 34, 9},
      {nullptr, 0, 10},
      {"POSTAGE", 33, 11},
      {"HERE", 35, 12}}},
    {{{BUSINESS_POSTAGE_LINES[0], 32, 8},
      {BUSINESS_POSTAGE_LINES[1], 32, 9},
      {BUSINESS_POSTAGE_LINES[2], 32, 10},
      {BUSINESS_POSTAGE_LINES[3], 33, 11},
      {BUSINESS_POSTAGE_LINES[4], 30, 12}}},
};

// The columns centre both words on the frame, whose middle is column 36: "FIRST-CLASS" covers 31
// to 41 and "POSTCARD" 33 to 40.
Word FormWord(int row) {
    if (FormCode(mailpiece.layout.type) == FORM_CARD) return {"POSTCARD", 33, row};
    return {"FIRST-CLASS", 31, row};
}

// The colour of a zoomed element: its ink's colour, or on a monochrome
// display the dialog text (the dialog background for white ink).
std::uint8_t ZoomInkAttr(InkIndex ink) {
    if (IsMonochrome()) {
        // White ink gets the same slot for text and background, so the element vanishes into the
        // window.
        return SlotAttr(ink == INK_WHITE ? SLOT_DIALOG_BACK : SLOT_DIALOG_TEXT, SLOT_DIALOG_BACK);
    }
    return CellAttribute(InkColor(ink), SlotColor(SLOT_DIALOG_BACK));
}

std::uint8_t ZoomTextAttr() {
    return SlotAttr(SLOT_DIALOG_TEXT, SLOT_DIALOG_BACK);
}

// An odd spare cell goes to the right of the text. The FIM title has 23 characters, so in 48 cells
// from column 5 it starts at 5 + 25 / 2 = 17. Text longer than the area would start left of it.
void PutCentred(int left, int cells, int row, const std::string& text) {
    PutTextAt(left + (cells - static_cast<int>(text.size())) / 2, row, text, ZoomTextAttr());
}

ResultCode WrapMessage(MessageId id, int x1, int y1, int x2, int y2) {
    const ResultCode rc = LoadMessage(id);
    if (rc != RC_OK) return rc;
    // WrapText takes no colour of its own, so the colours are set before it runs.
    SetColors(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
    return WrapText(messageBuffer, x1, y1, x2, y2);
}

// Each bar takes one column. A half bar is the lower cell alone; a full bar adds the cell above
// it.
void DrawPostnetBars(int left, const PostnetBarList& bars, InkIndex ink) {
    const std::uint8_t attr = ZoomInkAttr(ink);
    for (int i = 0; i < bars.count; ++i) {
        const int column = left + i;
        if (bars.full[i]) PutCellAt(column, POSTNET_FULL_ROW, CH_VERTICAL, attr);
        PutCellAt(column, POSTNET_HALF_ROW, CH_VERTICAL, attr);
    }
}

// Under each group of five bars a bracket and the group's digit; the
// correction digit's group is labelled "CORREC".
void DrawPostnetLabels(int left, const std::string& digits) {
    // The correction digit is not part of the digits string, so it needs one group more.
    const int groups = static_cast<int>(digits.size()) + 1;
    for (int group = 0; group < groups; ++group) {
        // The added 1 steps over the opening frame bar. With five digits and left at 23, the first
        // bracket covers 24 to 28, the correction digit's 49 to 53, and the closing frame bar
        // stands at 54.
        const int column = left + 1 + group * BARS_PER_DIGIT;
        const std::string bracket = {
            static_cast<char>(CH_BOTTOM_LEFT), static_cast<char>(CH_HORIZONTAL),
            static_cast<char>(CH_HORIZONTAL), static_cast<char>(CH_HORIZONTAL),
            static_cast<char>(CH_BOTTOM_RIGHT)};
        PutTextAt(column, POSTNET_BRACKET_ROW, bracket, ZoomTextAttr());
        const bool correction = group == groups - 1;
        // The two spaces put the digit under the middle of its five-cell bracket. The last group
        // has no entry in digits and takes the fixed label, which is one cell wider than the
        // bracket.
        const std::string label = correction ? "CORREC" : std::string("  ") + digits[group] + "  ";
        PutTextAt(column, POSTNET_LABEL_ROW, label, ZoomTextAttr());
    }
}

// The 65 bars in three rows (ascending parts, trackers, descending parts)
// under the routing code and the tracking fields, each bar's state letter
// below it.
ResultCode DrawImbZoom() {
    const PostnetElement& code = mailpiece.postnet;
    const std::string routing = ImbRoutingCode(mailpiece);
    // FormatZip gets at most nine digits and the rest follow after a space: 01234567891 is split
    // into 012345678 and 91. An empty routing code passes through both substr calls without an
    // exception.
    PutCentred(POSTNET_TEXT_LEFT, POSTNET_TEXT_CELLS, POSTNET_ZIP_ROW,
               "The routing ZIP Code is " + FormatZip(routing.substr(0, 9).c_str()) +
                   (routing.size() > 9 ? " " + routing.substr(9) : ""));
    const ImbFields& f = code.imb;
    PutCentred(POSTNET_TEXT_LEFT, POSTNET_TEXT_CELLS, POSTNET_ADD_ON_ROW,
               std::string("Barcode ID ") + f.barcodeId + "  Service " + f.serviceType +
                   "  Mailer ID " + f.mailerId + "  Serial " + f.serialNumber);
    // Checked after the two text lines, so the codes stay readable above the message.
    if (code.ink == INK_WHITE) return WrapMessage(MESSAGE_POSTNET_WHITE, 8, 9, 69, 15);
    if (routing.empty()) return RC_OK;
    ImbStates states;
    // An encoding failure is shown in the window as the text in messageBuffer, and the caller gets
    // WrapText's result instead of the encoder's code.
    if (DesignImbStates(mailpiece, false, states) != RC_OK) {
        SetColors(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
        return WrapText(messageBuffer, 8, 10, 69, 14);
    }
    const std::uint8_t attr = ZoomInkAttr(code.ink);
    for (int bar = 0; bar < IMB_BAR_COUNT; ++bar) {
        const char state = states.letters[bar];
        const int column = POSTNET_TEXT_LEFT + bar;
        // F fills all three rows, A the upper two, D the lower two, and T leaves the tracker cell
        // alone.
        if (state == 'F' || state == 'A') PutCellAt(column, IMB_ASCENDER_ROW, CH_VERTICAL, attr);
        PutCellAt(column, IMB_TRACKER_ROW, CH_VERTICAL, attr);
        if (state == 'F' || state == 'D') PutCellAt(column, IMB_DESCENDER_ROW, CH_VERTICAL, attr);
    }
    // Each bar's state letter under it.
    PutTextAt(POSTNET_TEXT_LEFT, IMB_LETTER_ROW, states.letters, ZoomTextAttr());
    return RC_OK;
}

}  // namespace

ResultCode DrawFimZoom() {
    SetCursor(0);
    const char letter = FimLetter(mailpiece.layout.type);
    std::string pattern;
    // Fetched before anything is drawn, so a failure leaves no title without its pattern.
    const ResultCode rc = FimPatternCells(letter, true, pattern);
    if (rc != RC_OK) return rc;
    const std::string title = std::string("The FIM type is \"FIM ") + letter + "\"";
    PutCentred(FIM_ZOOM_LEFT, FIM_ZOOM_CELLS, FIM_TITLE_ROW, title);
    const InkIndex ink = mailpiece.fim.ink;
    if (ink == INK_WHITE) return WrapMessage(MESSAGE_FIM_WHITE, 7, 9, 51, 15);
    const int length = static_cast<int>(pattern.size());
    // A pattern of 18 cells would start at 5 + 1 + 30 / 2 = 21.
    const int column = FIM_ZOOM_LEFT + 1 + (FIM_ZOOM_CELLS - length) / 2;
    // Repeating the same line of cells over five rows gives the bars their height.
    for (int row = FIM_PATTERN_TOP; row <= FIM_PATTERN_BOTTOM; ++row) {
        PutTextAt(column, row, pattern, ZoomInkAttr(ink));
    }
    return RC_OK;
}

ResultCode DrawPostnetZoom() {
    SetCursor(0);
    if (mailpiece.postnet.barCode == BAR_CODE_IMB) return DrawImbZoom();
    const std::string digits = mailpiece.postnet.zipDigits;
    const std::string zip = FormatZip(digits.substr(0, 9).c_str());
    PutCentred(POSTNET_TEXT_LEFT, POSTNET_TEXT_CELLS, POSTNET_ZIP_ROW, "The ZIP Code is " + zip);
    // Digits 10 and 11 are present only when the delivery point is known; a shorter code leaves
    // this row unwritten.
    if (digits.size() > 9) {
        PutCentred(POSTNET_TEXT_LEFT, POSTNET_TEXT_CELLS, POSTNET_ADD_ON_ROW,
                   "The 2-digit delivery-point add-on is " + digits.substr(9, 2));
    }
    const InkIndex ink = mailpiece.postnet.ink;
    if (ink == INK_WHITE) return WrapMessage(MESSAGE_POSTNET_WHITE, 8, 9, 69, 15);
    if (digits.empty()) return RC_OK;  // no address yet: nothing to encode
    PostnetBarList bars;
    const ResultCode rc = PostnetBars(digits.c_str(), bars);
    if (rc != RC_OK) return rc;
    const int count = static_cast<int>(digits.size());
    // Five digits give 6 + (59 - 25) / 2 = 23, eleven give 6 + (59 - 55) / 2 = 8. Bars and labels
    // must share this column to stay aligned.
    const int left = POSTNET_BARS_LEFT + (POSTNET_BARS_CELLS - BARS_PER_DIGIT * count) / 2;
    DrawPostnetBars(left, bars, ink);
    DrawPostnetLabels(left, digits);
    return RC_OK;
}

ResultCode DrawPostageZoom(int textKind) {
    const PostageBlockElement& block = mailpiece.postageBlock;
    // One white ink is not enough for the message: the other element still has something to show.
    if (block.boxInk == INK_WHITE && block.textInk == INK_WHITE) {
        return WrapMessage(MESSAGE_POSTAGE_WHITE, 20, 6, 53, 15);
    }
    PutBoxAt(POSTAGE_FRAME_LEFT, POSTAGE_FRAME_TOP, POSTAGE_FRAME_RIGHT, POSTAGE_FRAME_BOTTOM,
             ZoomInkAttr(block.boxInk));
    // A Business Reply piece always carries its own text.
    if (ReplyKind(mailpiece.layout.type) == REPLY_BUSINESS) textKind = POSTAGE_ZOOM_BUSINESS;
    // Comes after the Business Reply override, so such a piece gets its text whatever kind was
    // passed. For other pieces a kind outside 0 to 8 leaves the box empty without an error.
    if (textKind < 0 || textKind > POSTAGE_ZOOM_BUSINESS) return RC_OK;
    // Taken by value because FormWord's result may replace the entry, and the table is constant.
    for (Word word : POSTAGE_WORDS[textKind].words) {
        // Must precede the FormWord line, which would otherwise draw the form's word in row 0 for
        // every unused slot.
        if (!word.text && word.row == 0) continue;
        if (!word.text) word = FormWord(word.row);
        PutTextAt(word.column, word.row, word.text, ZoomInkAttr(block.textInk));
    }
    return RC_OK;
}
