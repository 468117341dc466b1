/*
 * Computes where everything on a mailpiece stands, in thousandths of an inch from the sheet's
 * lower left corner, with y growing upwards. LayOutDesign gets and checks the size, then runs the
 * steps on a working copy that they share through a Job. Their order matters: the frame comes
 * first, the return lines are cut at the FIM, the bars hang under the postage block, the outline
 * is placed by the bars, and the address takes the room that is left. A step that fails ends the
 * run with its code, and the caller's design then stays untouched.
 */
#include "model/geometry.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "model/char_widths.h"
#include "model/text_trim.h"
#include "model/imb_code.h"
#include "model/mp_type.h"
#include "model/postage_texts.h"
#include "model/zip_code.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

// The arguments go left, bottom, right, top. The steps calculate in int and narrow to Inch1000
// only here, when a result is stored.
Rect MakeRect(int left, int bottom, int right, int top) {
    Rect rect;
    rect.left = static_cast<Inch1000>(left);
    rect.bottom = static_cast<Inch1000>(bottom);
    rect.right = static_cast<Inch1000>(right);
    rect.top = static_cast<Inch1000>(top);
    return rect;
}

MarkLine MakeLine(int x1, int y1, int x2, int y2, int inner, int outer) {
    MarkLine line;
    line.x1 = static_cast<Inch1000>(x1);
    line.y1 = static_cast<Inch1000>(y1);
    line.x2 = static_cast<Inch1000>(x2);
    line.y2 = static_cast<Inch1000>(y2);
    line.innerWeight = static_cast<Inch1000>(inner);
    line.outerWeight = static_cast<Inch1000>(outer);
    return line;
}

int Trunc(double value) { return static_cast<int>(value); }
// Cuts the fraction off where EmHeight rounds: 10 points give 138 here and 139 there. The postage
// block and the paid line measure with this one, the address and the permit lines with EmHeight,
// so swapping them shifts text.
int EmTrunc(int points) { return points * 1000 / 72; }

// Everything the steps share: the design being laid out and its measures.
struct Job {
    // Refers to the working copy made in LayOutDesign, which has to outlive the job.
    Mailpiece& mp;
    int printerType;  // whose character widths size the address
    bool show;
    int L, Ht;
    bool business;
    // Capped at the maximum by LayOutDesign; zero or less means no return-address lines.
    int returnLines;
};

// ---- Size --------------------------------------------------------------

struct SizeRule {
    // One limit of the size check. A value equal to the limit passes, since both comparisons are
    // strict.
    bool card;
    bool tooLarge;     // compare value > limit, else value < limit
    bool onHeight;
    int limit;
    ResultCode code;
    int businessMessage, courtesyMessage;
};

// The order decides which fault is reported, because the check stops at the first rule that fails.
// An envelope of 4900 by 3400 is both too short and too low, but gives only RC_TOO_SHORT.
constexpr SizeRule SIZE_RULES[] = {
    {false, false, false, 5000, RC_TOO_SHORT, 13, 14},
    {false, true, false, 11500, RC_TOO_LONG, 21, 22},
    {false, false, true, 3500, RC_TOO_LOW, 17, 18},
    {false, true, true, 6125, RC_TOO_HIGH, 25, 26},
    {true, false, false, 5000, RC_TOO_SHORT, 15, 16},
    {true, true, false, 6000, RC_TOO_LONG, 23, 24},
    {true, true, true, 4250, RC_TOO_HIGH, 27, 28},
    {true, false, true, 3500, RC_TOO_LOW, 19, 20},
};

ResultCode CheckRatio(bool card, int length, int height, bool showMessages) {
    // A height of zero would divide by zero; it gets the ratio 0 and is refused as too small.
    float ratio = height != 0 ? static_cast<float>(length) / static_cast<float>(height) : 0.0f;
    char printed[64];
    std::snprintf(printed, sizeof printed, "%f", ratio);
    // Compares the printed form, so a ratio that falls just under 1.3 through float rounding still
    // passes: 1.2999996 prints as 1.300000. The upper limit needs no such help, as 10000 by 4000
    // gives exactly 2.5 and is accepted.
    if (std::strncmp(printed, "1.30", 4) == 0) return RC_OK;
    bool tooSmall = ratio < 1.3f;
    if (!tooSmall && ratio <= 2.5f) return RC_OK;
    // The text is formatted even when it will not be shown, so messageBuffer is overwritten by a
    // silent check too.
    FormatMessage(
        "The length-to-height ratio for %s must be between 1.30 and 2.50.  The ratio for the "
        "dimensions you've entered is not within this range (it's %.2f). You must %s.",
        card ? "a card" : "an envelope", ratio,
        tooSmall ? "type a larger value for the length or a smaller value for the height"
                 : "type a smaller value for the length or a larger value for the height");
    return showMessages ? ShowErrorAndFail(RC_BAD_RATIO) : RC_BAD_RATIO;
}

// The ratio is looked at only after all rules for the form have passed, so its message never hides
// a plain length or height fault.
ResultCode CheckSizeOf(MPType type, int length, int height, bool showMessages) {
    int form = FormCode(type);
    if (form == 0) return RC_OK;  // the label forms are not checked
    bool card = form == FORM_CARD;
    bool courtesy = ReplyKind(type) == REPLY_COURTESY;
    for (const SizeRule& rule : SIZE_RULES) {
        if (rule.card != card) continue;
        int value = rule.onHeight ? height : length;
        bool fails = rule.tooLarge ? value > rule.limit : value < rule.limit;
        if (!fails) continue;
        if (!showMessages) return rule.code;
        const int message = courtesy ? rule.courtesyMessage : rule.businessMessage;
        return ShowMessageAndFail(MessageId{message}, rule.code);
    }
    return CheckRatio(card, length, height, showMessages);
}

// ---- Frame and perimeter marks -----------------------------------------

void LayOutFrame(Job& job) {
    // The margin for marks and the bleed lie on all four sides of the piece. With a mark switched
    // on, a bleed of 125 and a piece of 9500 by 4125, the sheet is 10250 by 4875 and the piece
    // runs from X0 = Y0 = 375 to X1 = 9875 and Y1 = 4500. The later steps measure from these four
    // edges, not from the sheet.
    MailpieceLayout& layout = job.mp.layout;
    const MailpieceSettings& s = job.mp.settings;
    bool anyMark = s.trimMarks || s.cornerMarks || s.registrationMarks || s.reservedMarks || s.idText;
    int m = anyMark ? 250 : 0;
    int b = s.bleed;
    layout.markMargin = static_cast<Inch1000>(m);
    layout.sheetOriginX = layout.sheetOriginY = 0;
    layout.sheetWidth = static_cast<Inch1000>(2 * m + 2 * b + job.L);
    layout.sheetHeight = static_cast<Inch1000>(2 * m + 2 * b + job.Ht);
    layout.X0 = layout.Y0 = static_cast<Inch1000>(m + b);
    layout.X1 = static_cast<Inch1000>(layout.X0 + job.L);
    layout.Y1 = static_cast<Inch1000>(layout.Y0 + job.Ht);
}

// Two lines per corner, in line with the trim edges. Each starts 50 inside the sheet's edge and
// stops 50 short of the piece; with the margin of 250 and no bleed it runs from 50 to 200.
void LayOutTrimMarks(MailpieceLayout& l) {
    constexpr int INNER = 2, OUTER = 7;  // round(6.667)
    int W = l.sheetWidth, H = l.sheetHeight;
    MarkLine* t = l.trimMarks;
    t[0] = MakeLine(50, l.Y0, l.X0 - 50, l.Y0, INNER, OUTER);
    t[1] = MakeLine(l.X0, 50, l.X0, l.Y0 - 50, INNER, OUTER);
    t[2] = MakeLine(W - 50, l.Y0, l.X1 + 50, l.Y0, INNER, OUTER);
    t[3] = MakeLine(l.X1, 50, l.X1, l.Y0 - 50, INNER, OUTER);
    t[4] = MakeLine(W - 50, l.Y1, l.X1 + 50, l.Y1, INNER, OUTER);
    t[5] = MakeLine(l.X1, H - 50, l.X1, l.Y1 + 50, INNER, OUTER);
    t[6] = MakeLine(50, l.Y1, l.X0 - 50, l.Y1, INNER, OUTER);
    t[7] = MakeLine(l.X0, H - 50, l.X0, l.Y1 + 50, INNER, OUTER);
}

// Each corner gets a horizontal and a vertical arm of 500, which start 20 outside the piece on
// both axes and run along its edges.
void LayOutCornerMarks(MailpieceLayout& l) {
    constexpr int INNER = 2, OUTER = 3;  // round(3.333)
    MarkLine* c = l.cornerMarks;
    c[0] = MakeLine(l.X0 - 20, l.Y0 - 20, l.X0 + 480, l.Y0 - 20, INNER, OUTER);
    c[1] = MakeLine(l.X0 - 20, l.Y0 - 20, l.X0 - 20, l.Y0 + 480, INNER, OUTER);
    c[2] = MakeLine(l.X1 + 20, l.Y0 - 20, l.X1 - 480, l.Y0 - 20, INNER, OUTER);
    c[3] = MakeLine(l.X1 + 20, l.Y0 - 20, l.X1 + 20, l.Y0 + 480, INNER, OUTER);
    c[4] = MakeLine(l.X1 + 20, l.Y1 + 20, l.X1 - 480, l.Y1 + 20, INNER, OUTER);
    c[5] = MakeLine(l.X1 + 20, l.Y1 + 20, l.X1 + 20, l.Y1 - 480, INNER, OUTER);
    c[6] = MakeLine(l.X0 - 20, l.Y1 + 20, l.X0 + 480, l.Y1 + 20, INNER, OUTER);
    c[7] = MakeLine(l.X0 - 20, l.Y1 + 20, l.X0 - 20, l.Y1 - 480, INNER, OUTER);
}

void LayOutRegistrationMarks(MailpieceLayout& l) {
    constexpr int INNER = 2, OUTER = 7;
    constexpr int RADIUS = (167 - 67) / 2;
    int W = l.sheetWidth, H = l.sheetHeight, M = l.markMargin;
    // The targets sit in the middle of the margin, halfway along each side. With a margin of 250
    // the centre is 125 from the sheet's edge, so an arm that reaches 83 or 84 from it stays on
    // the sheet.
    const int centres[4][2] = {{M / 2, H / 2}, {W / 2, H - M / 2}, {W - M / 2, H / 2}, {W / 2, M / 2}};
    for (int i = 0; i < 4; ++i) {
        RegistrationTarget& target = l.registrationMarks[i];
        int cx = centres[i][0], cy = centres[i][1];
        target.centerX = static_cast<Inch1000>(cx);
        target.centerY = static_cast<Inch1000>(cy);
        target.radius = RADIUS;
        target.innerWeight = INNER;
        target.outerWeight = OUTER;
        target.horizontalArm = MakeLine(cx - 83, cy, cx + 84, cy, INNER, OUTER);
        target.verticalArm = MakeLine(cx, cy - 83, cx, cy + 84, INNER, OUTER);
    }
}

// The coordinates of a mark that is switched off are left as they were, so the setting tells
// whether a mark applies, not its coordinates.
void LayOutMarks(Job& job) {
    const MailpieceSettings& s = job.mp.settings;
    if (s.trimMarks) LayOutTrimMarks(job.mp.layout);
    if (s.cornerMarks) LayOutCornerMarks(job.mp.layout);
    if (s.registrationMarks) LayOutRegistrationMarks(job.mp.layout);
}

// ---- FIM ---------------------------------------------------------------

struct FimPattern {
    // Bar positions counted from the first bar. Only the first `count` offsets are bars; the zero
    // that fills up the row for A is not one.
    char letter;
    int count;
    int offsets[FIM_MAX_BARS];
};

constexpr FimPattern FIM_PATTERNS[] = {
    {'A', 5, {0, 63, 245, 432, 495, 0}},
    {'B', 6, {0, 120, 177, 305, 364, 490}},
    {'C', 6, {0, 63, 185, 309, 432, 495}},
};

ResultCode LayOutFim(Job& job) {
    FimElement& fim = job.mp.fim;
    const MailpieceLayout& l = job.mp.layout;
    char letter = 0;
    // The letter follows from the piece's type, and a refusal is passed on before anything of the
    // element is changed.
    ResultCode rc = FimLetterChecked(l.type, letter);
    if (rc != RC_OK) return rc;
    // The zone is 1250 wide and ends 1750 short of the right edge. For X1 = 9500 it runs from 6500
    // to 7750.
    int right = l.X1 - 1750, left = right - 1250;
    int bottom = 0, top = 0;
    // Position 1 ends at the piece's top edge, 2 runs 63 beyond it with the same lower end, and 3
    // sits 83 below it. The lower end matters later, as it limits the return lines' neighbour zone
    // and the height of a Courtesy Reply address.
    switch (job.mp.settings.fimPosition) {
        case 1: bottom = l.Y1 - 625; top = l.Y1; break;
        case 2: bottom = l.Y1 - 625; top = l.Y1 + 63; break;
        case 3: bottom = l.Y1 - 83 - 625; top = l.Y1 - 83; break;
        default: return ShowInternalError(MessageId{37});
    }
    const FimPattern* pattern = nullptr;
    for (const FimPattern& candidate : FIM_PATTERNS) {
        if (candidate.letter == letter) pattern = &candidate;
    }
    if (pattern == nullptr) return ShowInternalError(MessageId{38});
    fim.fimLetter = letter;
    fim.bounds = MakeRect(left, bottom, right, top);
    fim.barCount = static_cast<std::int16_t>(pattern->count);
    // The first bar stands 781 left of the zone's right end. With the zone ending at 7750 it is at
    // 6969, and the last bar of A at 6969 + 495 = 7464.
    int x0 = right - 781;
    for (int i = 0; i < FIM_MAX_BARS; ++i) {
        fim.barX[i] = static_cast<Inch1000>(i < pattern->count ? x0 + pattern->offsets[i] : 0);
    }
    return RC_OK;
}

// ---- Return-address lines ----------------------------------------------

void LayOutReturnAddress(Job& job) {
    // Leaves the element with its previous bounds, so later steps must test returnLines before
    // they read them, as OutlineTop and FindAddressArea do.
    if (job.returnLines <= 0) return;
    ReturnAddressElement& ra = job.mp.returnAddress;
    const MailpieceLayout& l = job.mp.layout;
    constexpr int SPACING = 190;
    int length = ra.length;  // below 5,000 the previous length stays
    if (job.L >= 5000 && job.L < 6500) length = 2000;
    else if (job.L >= 6500 && job.L <= 8000) length = 2500;
    else if (job.L > 8000) length = 2750;
    int x = l.X0 + 2 * SPACING;
    // The lines may not run into the FIM zone. For a length of 5000 with X0 = 0 the zone begins at
    // 2000 and the lines at 380, so the 2000 chosen above is cut to 1620.
    if (x + length > job.mp.fim.bounds.left) length = job.mp.fim.bounds.left - x;
    int weight = job.mp.settings.returnAddressLineWeight;
    int firstY = l.Y1 - Trunc(1.3 * SPACING);
    ra.x = static_cast<Inch1000>(x);
    ra.length = static_cast<Inch1000>(length);
    ra.spacing = SPACING;
    for (int i = 0; i < RETURN_ADDRESS_MAX_LINES; ++i) {
        ra.lineY[i] = static_cast<Inch1000>(i < job.returnLines ? firstY - i * SPACING : 0);
    }
    // The bounds reach from the lowest line to the highest, widened by half the line weight above
    // and below.
    int lastY = firstY - (job.returnLines - 1) * SPACING;
    ra.bounds = MakeRect(x, lastY - weight / 2, x + length, firstY + weight / 2);
}

// ---- Postage block -----------------------------------------------------

// Splits a text into one word per postage line; the word count.
int SplitWords(PostageBlockElement& block, const char* text) {
    // Each word is written straight into its line of the block. Words beyond the last line are
    // dropped, and the empty word that ends the text is not counted.
    int count = 0;
    while (count < POSTAGE_TEXT_LINES) {
        char* word = block.lines[count].text;
        text = NextWord(text, word, TEXT_LINE_SIZE);
        if (word[0] == '\0') break;
        ++count;
    }
    return count;
}

// The postage lines and their point size; false when the text is not one of
// the Courtesy Reply texts (the lines then stay as they were).
bool ChoosePostageLines(Job& job, int& count, int& points) {
    // Sets the line texts, their count and the point size together, since the size depends on the
    // count. A Business Reply piece has fixed lines and ignores the chosen text.
    PostageBlockElement& block = job.mp.postageBlock;
    if (job.business) {
        count = BUSINESS_POSTAGE_LINE_COUNT;
        for (int i = 0; i < count; ++i) {
            std::snprintf(block.lines[i].text, TEXT_LINE_SIZE, "%s", BUSINESS_POSTAGE_LINES[i]);
        }
        points = job.Ht < 2625 ? 7 : 8;
        return true;
    }
    TrimBlanks(block.chosenText);
    // Compared over its own length: an empty text matches the first text.
    size_t length = std::strlen(block.chosenText);
    // Either form's wording of an item will do, the envelope's first.
    for (const PostageItem& item : POSTAGE_ITEMS) {
        for (const char* text : {item.envelope, item.card}) {
            // The chosen text needs to match only the beginning of an item, and the first match in
            // table order wins. The lines are then filled from the table's full wording, not from
            // the shortened text.
            if (std::strncmp(block.chosenText, text, length) != 0) continue;
            count = SplitWords(block, text);
            points = count <= 3 ? 9 : count == 4 ? 8 : 7;
            return true;
        }
    }
    return false;
}

void LayOutPostageText(Job& job, int weight) {
    PostageBlockElement& block = job.mp.postageBlock;
    int count = 0, points = 0;
    if (!ChoosePostageLines(job, count, points)) return;
    // Clears the lines that a longer text may have left from an earlier layout.
    for (int i = count; i < POSTAGE_TEXT_LINES; ++i) block.lines[i].text[0] = '\0';
    int e = EmTrunc(points);
    int leading = Trunc(1.2 * e);
    int textHeight = Trunc((count - 1) * e * 1.2) + e;
    // Centres the lines between the inner edges of the border, then goes down one em to the first
    // baseline. Three lines of 9 points in the 750 high box with weight 17 have e = 125, leading
    // 150 and a text height of 425; (750 - 17 - 425) / 2 = 154, so the baselines are 279, 429 and
    // 579 below the top.
    int first = block.box.top - ((block.box.top - block.box.bottom - weight - textHeight) / 2) - e;
    block.lineCount = static_cast<std::int16_t>(count);
    block.leading = static_cast<Inch1000>(leading);
    for (int i = 0; i < POSTAGE_TEXT_LINES; ++i) {
        TextLine& line = block.lines[i];
        line.size = static_cast<std::uint8_t>(points);
        line.x = block.box.left;
        line.y = static_cast<Inch1000>(first - i * leading);
    }
}

ResultCode LayOutPostageBlock(Job& job) {
    if (!IsValidMPType(job.mp.layout.type)) return ShowInternalError(MessageId{41});
    PostageBlockElement& block = job.mp.postageBlock;
    const MailpieceLayout& l = job.mp.layout;
    int width = 820, height = 750, weight = 17;
    if (job.business) {
        // A Business Reply block shrinks with the piece: 1060 by 875 above a height of 3000, 1000
        // by 750 from 2625 to 3000, and 1000 by 625 below that. The Courtesy Reply block keeps one
        // size.
        width = job.Ht <= 3000 ? 1000 : 1060;
        height = job.Ht > 3000 ? 875 : job.Ht >= 2625 ? 750 : 625;
        weight = job.Ht < 2625 ? 17 : 22;  // round(22.222), round(22 x 0.75)
    }
    int inset = job.Ht > 3000 ? 200 : 40;
    int right = l.X1 - inset, top = l.Y1 - inset;
    block.box = MakeRect(right - width, top - height, right, top);
    int half = weight / 2;
    // The box is the middle of the border line, so the outer bounds add half the weight on each
    // side. The bars are measured from these outer bounds.
    block.outer = MakeRect(right - width - half, top - height - half, right + half, top + half);
    block.lineWeight = static_cast<Inch1000>(weight);
    LayOutPostageText(job, weight);
    return RC_OK;
}

// ---- Horizontal bars ---------------------------------------------------

struct BarRule {
    // The last three values are the number of bars for a tall, a middle and a low piece.
    int thickness, gap, tall, middle, low;
};
constexpr BarRule BAR_RULES[] = {{63, 56, 12, 10, 9}, {125, 83, 7, 6, 5}, {188, 91, 5, 4, 4}};

// A thickness between two rules takes the next thicker one, with its gap: 100 is laid out as 125
// with a gap of 83. Above 125 the last rule holds.
const BarRule& BarRuleFor(int thickness) {
    if (thickness <= 63) return BAR_RULES[0];
    if (thickness <= 125) return BAR_RULES[1];
    return BAR_RULES[2];
}

void LayOutHorizBars(Job& job) {
    HorizBarsElement& bars = job.mp.horizBars;
    const PostageBlockElement& block = job.mp.postageBlock;
    if (!job.business) {
        // No bars: the bounds shrink to a rectangle without width at the piece's right edge, and
        // the other measures keep their old values.
        bars.barCount = 0;
        bars.bounds = MakeRect(job.mp.layout.X1, block.outer.bottom, job.mp.layout.X1, block.outer.top);
        return;
    }
    const BarRule& rule = BarRuleFor(job.mp.settings.horizBarThickness);
    int t = rule.thickness;
    int count = job.Ht > 4500 ? rule.tall : job.Ht > 4000 ? rule.middle : rule.low;
    bars.barCount = static_cast<std::int16_t>(count);
    bars.thickness = static_cast<Inch1000>(t);
    bars.gap = static_cast<Inch1000>(rule.gap);
    bars.barLength = static_cast<Inch1000>(block.box.right - block.box.left);
    for (int k = 0; k < HORIZ_BARS_MAX; ++k) {
        // The stored value is a bar's lower edge. With thickness 63 and gap 56 the first bar lies
        // 119 below the block's outer edge, which leaves the 56 free above it; each next bar is
        // 119 lower.
        bars.barY[k] = static_cast<Inch1000>(k < count ? block.outer.bottom - (k + 1) * (t + rule.gap) : 0);
    }
    int left = block.box.left;
    // The bars run downwards, so the last one gives the bottom. Reading it is sound because each
    // count in the rules is at least 4.
    bars.bounds = MakeRect(left, bars.barY[count - 1], left + bars.barLength, bars.barY[0] + t);
}

// ---- Business-reply outline --------------------------------------------

int OutlineTop(const Job& job, int blockType, int weight) {
    const HorizBarsElement& bars = job.mp.horizBars;
    int barsTop = bars.bounds.top;
    int top = 0;
    if (job.Ht < 3500) top = job.mp.layout.Y1 - 820;
    else if (job.Ht < 3900) top = blockType == BRM_BLOCK_BOX ? barsTop + 200 : barsTop - weight / 2;
    else if (job.Ht <= 4750) top = barsTop - weight;
    else top = barsTop - weight - (job.Ht - 4750) + (job.Ht > 5500 ? 550 : 400);
    // Return-address lines win over the height rules: when the outline would come nearer than 180
    // to them it is set 200 below them.
    if (job.returnLines > 0 && job.mp.returnAddress.bounds.bottom - 180 < top) {
        top = job.mp.returnAddress.bounds.bottom - 200;
    }
    return top;
}

// The middle of bar k; a bar beyond the ones laid out is read as the last.
int BarMiddle(const HorizBarsElement& bars, int k) {
    // Thick bars can be fewer than the caller asks for: at 188 a low piece has 4, so bar 5 is read
    // as bar 3, counted from 0. At least one bar must have been laid out.
    if (k >= bars.barCount) k = bars.barCount - 1;
    return bars.barY[k] + bars.thickness / 2;
}

void LayOutOutline(Job& job) {
    OutlineElement& outline = job.mp.outline;
    const HorizBarsElement& bars = job.mp.horizBars;
    if (!job.business) {
        const Rect& fim = job.mp.fim.bounds;
        // An empty rectangle on the FIM's lower edge stands in for the outline; LayOutPostagePaid
        // copies it.
        outline.bounds = MakeRect(fim.left, fim.bottom, fim.right, fim.bottom);
        return;
    }
    int blockType = job.mp.settings.BRMBlockType;
    int weight = blockType == BRM_BLOCK_BOX ? job.mp.postageBlock.lineWeight : 63;
    bool smallPiece = job.L >= 5000 && job.L < 7000;
    int width = smallPiece ? 3200 : 3520, height = smallPiece ? 460 : 563;
    int X0 = job.mp.layout.X0;
    // Centred between the left edge and the bars, then moved 100 to the right. With X0 = 0, bars
    // starting at 8240 and a width of 3520 it begins at 2360 + 100 = 2460.
    int left = X0 + (bars.bounds.left - X0 - width) / 2 + 100;
    int right = left + width;
    int top = OutlineTop(job, blockType, weight);
    int bottom = top - height;
    bool barLines =
        (blockType == BRM_BLOCK_LINES && bars.thickness == 63) || blockType == BRM_BLOCK_LONG_LINES;
    // These styles continue the bars, so top and bottom are taken from the middles of two bars and
    // replace the values worked out above.
    if (barLines) {
        top = BarMiddle(bars, 0);
        bottom = BarMiddle(bars, smallPiece ? 4 : 5);
        int pitch = bars.thickness + bars.gap;
        // Moving down by whole bar pitches keeps the lines level with bars. With thickness 63 and
        // gap 56 the pitch is 119, so a height of 5000 lowers both by 238.
        int drop = job.Ht > 5500 ? 4 * pitch : job.Ht > 4750 ? 2 * pitch : 0;
        top -= drop;
        bottom -= drop;
        if (blockType == BRM_BLOCK_LONG_LINES) right = bars.bounds.right;
    }
    outline.weight = static_cast<Inch1000>(weight);
    outline.outline = MakeRect(left, bottom, right, top);
    // Only the box has sides whose weight reaches beyond left and right; the line styles grow only
    // upwards and downwards.
    int grow = blockType == BRM_BLOCK_BOX ? weight / 2 : 0;
    outline.bounds = MakeRect(left - grow, bottom - weight / 2, right + grow, top + weight / 2);
}

// ---- Permit line, BRM text, paid line ----------------------------------

int PermitPoints(int L) {
    if (L >= 3000 && L < 4250) return 5;
    if (L >= 4250 && L < 5000) return 6;
    return 8;
}

int BrmPoints(int L) {
    if (L >= 3000 && L < 4250) return 10;
    if (L >= 4250 && L < 5000) return 14;
    if (L >= 5000 && L < 7000) return 19;
    return 21;
}

void LayOutPermit(Job& job) {
    PermitElement& permit = job.mp.permit;
    const Rect& outline = job.mp.outline.outline;
    // Needs the outline in place. The x found here is also used for the BUSINESS REPLY text and
    // the paid line, which keeps the three flush left.
    int x = outline.left + 100 + (job.L < 4250 ? 36 : 0);  // round(35.714)
    permit.line.size = static_cast<std::uint8_t>(PermitPoints(job.L));
    std::snprintf(permit.line.text, TEXT_LINE_SIZE, "%s", "FIRST-CLASS MAIL PERMIT NO.");
    permit.line.x = static_cast<Inch1000>(x);
    permit.availableWidth = static_cast<Inch1000>(outline.right - x - 40);
}

void LayOutBrmText(Job& job) {
    BrmTextElement& brm = job.mp.brmText;
    PermitElement& permit = job.mp.permit;
    const OutlineElement& outline = job.mp.outline;
    int points = BrmPoints(job.L);
    MPType type = job.mp.layout.type;
    // The last digit of the type tells the label forms apart, which need the other wording.
    bool label = type % 10 == 3 || type % 10 == 4;
    brm.line.size = static_cast<std::uint8_t>(points);
    std::snprintf(brm.line.text, TEXT_LINE_SIZE, "%s",
                  label ? "BUSINESS REPLY LABEL" : "BUSINESS REPLY MAIL");
    brm.line.x = permit.line.x;
    int eB = EmHeight(points), eP = EmHeight(permit.line.size);
    int w = outline.weight;
    int permitLeading = RoundHalfUp(1.2 * eP);
    int textHeight = permitLeading + eB;
    const Rect& box = outline.outline;
    int permitBaseline = box.bottom + RoundHalfUp(w / 2.0) + (box.top - box.bottom - w - textHeight) / 2 + 25;
    permit.line.y = static_cast<Inch1000>(permitBaseline);
    brm.line.y = static_cast<Inch1000>(permitBaseline + permitLeading);
    // The text's own extent: from its baseline up one em, to the outline's end.
    brm.bounds = MakeRect(brm.line.x, brm.line.y, box.right, brm.line.y + eB);
}

void LayOutPostagePaid(Job& job) {
    PostagePaidElement& paid = job.mp.postagePaid;
    const OutlineElement& outline = job.mp.outline;
    if (!job.business) {
        paid.bounds = outline.bounds;
        return;
    }
    int points = job.mp.permit.line.size;
    int step = Trunc(1.2 * EmTrunc(points));
    // One leading below the outline; at 8 points that is Trunc(1.2 * 111) = 133. The bounds go
    // down another leading, and their bottom limits the address area.
    int baseline = outline.bounds.bottom - step;
    paid.line.size = static_cast<std::uint8_t>(points);
    std::snprintf(paid.line.text, TEXT_LINE_SIZE, "%s", "POSTAGE WILL BE PAID BY ADDRESSEE");
    paid.line.x = job.mp.brmText.line.x;
    paid.line.y = static_cast<Inch1000>(baseline);
    paid.bounds = MakeRect(paid.line.x, baseline - step, paid.line.x + 900, outline.bounds.bottom);
}

// ---- Mailing address and POSTNET ---------------------------------------

constexpr int POSTNET_MIN_BLOCK_WIDTH = 46 * 61 + 20;  // 62 bars at pitch 46

struct AddressArea {
    int left, bottom, right, top;
};

AddressArea FindAddressArea(const Job& job) {
    const Mailpiece& mp = job.mp;
    int zoneTop = mp.layout.Y0 + 625;
    AddressArea area{};
    // The lowest 625 of the piece stay free of the address, with 100 more between the two.
    area.bottom = zoneTop + 100;
    if (job.business) {
        area.left = mp.layout.X0 + 1050;
        area.right = mp.horizBars.bounds.left - 500;
        area.top = mp.postagePaid.bounds.bottom - 63;
        return area;
    }
    area.left = mp.layout.X0 + 750;
    area.right = mp.layout.X1 - 750;
    // A Courtesy Reply address stays below the lowest of three limits: 3900 above the bottom edge,
    // and 125 under the return lines and under the FIM.
    area.top = mp.layout.Y0 + 3900;
    if (job.returnLines > 0 && mp.returnAddress.bounds.bottom - 125 < area.top) {
        area.top = mp.returnAddress.bounds.bottom - 125;
    }
    if (mp.fim.bounds.bottom - 125 < area.top) area.top = mp.fim.bounds.bottom - 125;
    return area;
}

// The largest size the address may have for this height. It is never below 6, and FitAddress
// relies on that to reach 5 exactly while counting down.
int StartingPoints(int Ht) {
    if (Ht < 2625) return 6;
    if (Ht < 3500) return 9;
    if (Ht < 4500) return 12;
    if (Ht < 5500) return 13;
    return 14;
}

int PostnetPosition(const Job& job) {
    int position = job.mp.settings.postnetPosition;
    // Only 2 (code above the address) and 3 (code below it) place the code with the address; any
    // other value counts as 1, the fixed place in the corner.
    return position == 2 || position == 3 ? position : 1;
}

bool PlacesImb(const Job& job) { return job.mp.postnet.barCode == BAR_CODE_IMB; }

// How far a bar code placed with the address reaches above its bottom: the
// POSTNET code's 120, or the taller Intelligent Mail barcode's full bar.
int BarCodeRise(const Job& job) { return PlacesImb(job) ? IMB_FULL_BAR : 120; }

int BlockHeight(const Job& job, int lines, int points) {
    int e = EmHeight(points);
    // One leading for each line after the first, plus one and a half ems. Four lines of 12 points
    // have e = 167 and come to 851; a POSTNET code below them adds 120 + 50, which makes 1021.
    int height = Trunc((lines - 1) * e * 1.2 + e * 1.5);
    int position = PostnetPosition(job);
    const int rise = BarCodeRise(job);
    return height + (position == 2 ? rise : position == 3 ? rise + 50 : 0);
}

int BlockWidth(const Job& job, int lines, int points) {
    int width = 0;
    for (int i = 0; i < lines; ++i) {
        const TextLine& line = job.mp.address.lines[i];
        int chars = static_cast<int>(strnlen(line.text, TEXT_LINE_SIZE - 1));
        // An estimate with one width for all characters of a line, taken from the line's own font
        // and style. Thirty characters of PostScript font 0, Normal, at 12 points count as 30 *
        // 108 = 3240.
        int lineWidth = chars * CharWidth(job.printerType, line.font, line.style, points);
        if (lineWidth > width) width = lineWidth;
    }
    const int codeWidth = PlacesImb(job) ? IMB_WIDTH : POSTNET_MIN_BLOCK_WIDTH;
    // A code placed with the address sets a least width, so that short lines do not let it run out
    // of the area.
    if (PostnetPosition(job) != 1 && width < codeWidth) width = codeWidth;
    return width;
}

// Steps the size down until the block fits the area: RC_DOES_NOT_FIT at 5
// points.
ResultCode FitAddress(const Job& job, const AddressArea& area, int lines, int& points) {
    points = StartingPoints(job.Ht);
    while (area.top - area.bottom < BlockHeight(job, lines, points)) {
        if (--points == 5) {
            if (!job.show) return RC_DOES_NOT_FIT;
            return ShowMessageAndFail(MessageId{job.business ? 75 : 77}, RC_DOES_NOT_FIT);
        }
    }
    // Goes on from the size the height allowed. A smaller size only lowers the block, so the
    // height need not be tested again. Where the bar code is what is too wide, no size helps and
    // the loop runs down to 5.
    while (area.right - area.left < BlockWidth(job, lines, points)) {
        if (--points == 5) {
            if (!job.show) return RC_DOES_NOT_FIT;
            return ShowMessageAndFail(MessageId{job.business ? 74 : 76}, RC_DOES_NOT_FIT);
        }
    }
    return RC_OK;
}

struct PlacedBlock {
    int x, top, bottom, width;
    int baselines[ADDRESS_LINE_COUNT];
    int postnetX, postnetY;
};

void PlaceVertically(const Job& job, int lines, int points, int height, PlacedBlock& block,
                     const AddressArea& area) {
    // Centred in the area. The baselines are then counted from the top for positions 1 and 2, and
    // upwards from the code for position 3.
    block.top = area.top - ((area.top - area.bottom) - height) / 2;
    block.bottom = block.top - height;
    int e = EmHeight(points);
    int step = Trunc(1.2 * e);
    int position = PostnetPosition(job);
    if (position == 1) {
        block.postnetY = job.mp.layout.Y0 + 250;
        for (int i = 0; i < lines; ++i) block.baselines[i] = block.top - e - i * step;
        return;
    }
    if (position == 2) {
        block.postnetY = block.top - BarCodeRise(job);
        int first = Trunc(block.postnetY - 1.2 * e);
        for (int i = 0; i < lines; ++i) block.baselines[i] = first - i * step;
    } else {
        block.postnetY = block.bottom;
        // The last baseline stands 50 and half an em above the code: with e = 167 and a POSTNET
        // code that is 120 + 50 + 83 = 253 above the code's bottom.
        int last = block.postnetY + BarCodeRise(job) + 50 + e / 2;
        // The lines stand above the last one, which sits just over the bars.
        for (int i = 0; i < lines; ++i) block.baselines[i] = last + (lines - 1 - i) * step;
    }
    int zoneTop = job.mp.layout.Y0 + 625;
    // With more than 250 to spare, the block and its code move down by 250 and still stay above
    // the bottom 625 of the piece.
    if (zoneTop + 250 < block.bottom) {
        for (int i = 0; i < lines; ++i) block.baselines[i] -= 250;
        block.postnetY -= 250;
        block.top -= 250;
        block.bottom -= 250;
    }
}

// Moves the address down. A bar code in the lower-right corner stays in its
// clear zone: only bar codes placed with the address move with it.
void MoveDown(const Job& job, int lines, int distance, PlacedBlock& block) {
    for (int i = 0; i < lines; ++i) block.baselines[i] -= distance;
    block.top -= distance;
    block.bottom -= distance;
    if (PostnetPosition(job) != 1) block.postnetY -= distance;
}

// A Business Reply address sits low enough under the bars. With one line
// there is no second-last line, and with the delivery line first (or none)
// there is no line before it: those tests are skipped.
void LowerBusinessAddress(const Job& job, int lines, PlacedBlock& block) {
    // The second-last line may stand at most 2250 above the bottom edge; a higher one takes the
    // whole block down with it.
    int limit = job.mp.layout.Y0 + 2250;
    if (lines >= 2 && block.baselines[lines - 2] > limit) {
        MoveDown(job, lines, block.baselines[lines - 2] - limit, block);
    }
    const HorizBarsElement& bars = job.mp.horizBars;
    int before = job.mp.address.deliveryLine - 1;
    if (before < 0 || before >= lines || bars.barCount <= 0) return;
    int lowestBar = bars.barY[bars.barCount - 1];
    // Tested on the baselines as the first move left them, so the two moves add up only as far as
    // needed. The line before the delivery line ends level with the lowest bar's lower edge or
    // under it.
    if (block.baselines[before] > lowestBar) MoveDown(job, lines, block.baselines[before] - lowestBar, block);
}

void StoreAddressPlacement(Job& job, int lines, int points, const PlacedBlock& block) {
    AddressElement& address = job.mp.address;
    // Only lines in use are written; the others keep the position and size they had.
    for (int i = 0; i < lines; ++i) {
        address.lines[i].x = static_cast<Inch1000>(block.x);
        address.lines[i].y = static_cast<Inch1000>(block.baselines[i]);
        address.lines[i].size = static_cast<std::uint8_t>(points);
    }
    address.bounds = MakeRect(block.x, block.bottom, block.x + block.width, block.top);
    PostnetElement& postnet = job.mp.postnet;
    postnet.x = static_cast<Inch1000>(block.postnetX);
    postnet.y = static_cast<Inch1000>(block.postnetY);
    int digits = static_cast<int>(strnlen(postnet.zipDigits, ZIP_DIGITS_SIZE - 1));
    // Two frame bars, and five for each digit and for the check digit: 5 digits make 32 bars and
    // 11 digits make 62. Without digits the code has no width.
    int bars = digits > 0 ? 2 + 5 * (digits + 1) : 0;
    int barsWidth = bars > 0 ? (bars - 1) * POSTNET_PITCH + POSTNET_BAR_WIDTH : 0;
    constexpr int FULL_BAR_HEIGHT = 125;
    int height = FULL_BAR_HEIGHT;
    if (PlacesImb(job)) {
        barsWidth = digits > 0 ? IMB_WIDTH : 0;
        height = IMB_FULL_BAR;
    }
    postnet.bounds = MakeRect(block.postnetX, block.postnetY, block.postnetX + barsWidth,
                              block.postnetY + height);
}

ResultCode LayOutAddress(Job& job) {
    AddressArea area = FindAddressArea(job);
    int lines = AddressLinesInUse(job.mp.address);
    int points = StartingPoints(job.Ht);
    PlacedBlock block{};
    if (lines > 0) {
        ResultCode rc = FitAddress(job, area, lines, points);
        if (rc != RC_OK) return rc;
        block.width = BlockWidth(job, lines, points);
        PlaceVertically(job, lines, points, BlockHeight(job, lines, points), block, area);
    } else {
        // Nothing to place: an empty block in the middle of the area.
        PlaceVertically(job, 0, points, 0, block, area);
    }
    bool business = job.business;
    // A Business Reply address starts at the area's left side, or at the paid line if that begins
    // further right. A Courtesy Reply address is centred: in an area from 750 to 8750, a block
    // 3240 wide starts at 3130.
    block.x = business ? (area.left > job.mp.postagePaid.line.x ? area.left : job.mp.postagePaid.line.x)
                       : area.left + ((area.right - area.left) - block.width) / 2;
    block.postnetX = PostnetPosition(job) == 1 ? job.mp.layout.X1 - 3875 : block.x;
    // Comes after the placement because it moves finished baselines, and before the storing so
    // that the bounds follow.
    if (business) LowerBusinessAddress(job, lines, block);
    StoreAddressPlacement(job, lines, points, block);
    return RC_OK;
}

// A Courtesy Reply piece has no permit or BUSINESS REPLY text, but its
// outline and paid line still get their empty bounds.
void LayOutBusinessBlock(Job& job) {
    // The outline comes first, since the lines inside it and the paid line below it are measured
    // from it.
    LayOutOutline(job);
    if (job.business) {
        LayOutPermit(job);
        LayOutBrmText(job);
    }
    LayOutPostagePaid(job);
}

}  // namespace

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
Inch1000 RoundHalfUp(double value) { return static_cast<Inch1000>(std::floor(value + 0.5)); }

Inch1000 EmHeight(int points) { return RoundHalfUp(points * 1000.0 / 72.0); }

// Only the type is read from the current design; the size is the caller's, so new values can be
// tested before they are stored.
ResultCode CheckSize(Inch1000 length, Inch1000 height, bool showMessages) {
    return CheckSizeOf(mailpiece.layout.type, length, height, showMessages);
}

ResultCode LayOutDesign(Mailpiece& mp, const LayoutRules& rules) {
    Inch1000 length = 0, height = 0;
    ResultCode rc = MailpieceSize(mp, length, height);
    if (rc != RC_OK) return rc;
    if (rules.sizeChecked) rc = CheckSizeOf(mp.layout.type, length, height, rules.showMessages);
    if (rc != RC_OK) return rc;
    // The design changes only when every step succeeds.
    Mailpiece work = mp;
    // Only the upper end is capped here; the lines are written to a fixed array of that many
    // places.
    int returnLines = work.settings.returnAddressLines;
    if (returnLines > RETURN_ADDRESS_MAX_LINES) returnLines = RETURN_ADDRESS_MAX_LINES;
    bool business = ReplyKind(work.layout.type) == REPLY_BUSINESS;
    Job job{work, rules.printerType, rules.showMessages, length, height, business, returnLines};
    LayOutFrame(job);
    LayOutMarks(job);
    rc = LayOutFim(job);
    // The return lines are cut at the FIM's left side, so they wait until it has been laid out.
    if (rc == RC_OK) {
        LayOutReturnAddress(job);
        rc = LayOutPostageBlock(job);
    }
    if (rc == RC_OK) {
        LayOutHorizBars(job);
        LayOutBusinessBlock(job);
        rc = LayOutAddress(job);
    }
    // A failed step leaves the caller's design with its former layout as a whole, never with half
    // of a new one.
    if (rc == RC_OK) mp = work;
    return rc;
}

ResultCode ComputeLayout(bool showMessages) {
    return LayOutDesign(mailpiece, LayoutRules{layoutPrinterType, true, showMessages});
}

ResultCode ComputeLayoutOfAnySize(bool showMessages) {
    return LayOutDesign(mailpiece, LayoutRules{layoutPrinterType, false, showMessages});
}

// The four sizes that BrmPoints can give; a change there must be repeated here.
bool IsLegendSize(int points) { return points == 10 || points == 14 || points == 19 || points == 21; }
