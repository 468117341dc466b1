/*
 * Builds the print plan by running a fixed series of step functions over one shared Planning
 * object, which holds the mailpiece and the plan being filled. Before adding a mark, a step or its
 * caller tests the element's ink against the separation; the ID text is the exception and goes on
 * every separation. The order of the steps is the order of the marks. A step that fails sets the
 * plan's status, and the loop stops before the next one, keeping the marks added so far.
 */
#include "output/print_plan.h"

#include <cstdio>
#include <cstring>

#include "model/imb_code.h"
#include "model/mp_type.h"
#include "model/zip_code.h"
#include "output/postnet_print.h"
#include "output/separation_list.h"

namespace {

// Both references must outlive the steps. A status or mark written through plan lands directly in
// the plan that PlanSeparation returns.
struct Planning {
    const Mailpiece& mp;
    PrintPlan& plan;
    bool courtesy;
    bool showMessages;

    bool Prints(InkIndex ink) const { return InSeparation(ink, plan.separation); }
    // The returned reference points into the marks vector, so the next Add may leave it dangling.
    // Finish filling one mark before adding another.
    PlanMark& Add(MarkKind kind, InkIndex ink) {
        plan.marks.push_back(PlanMark{});
        PlanMark& mark = plan.marks.back();
        mark.kind = kind;
        mark.ink = ink;
        return mark;
    }
};

// Takes int so that callers can pass sums of Inch1000 values without casting each one; the result
// is narrowed with no range check. The order is left, bottom, right, top.
Rect MakeRect(int left, int bottom, int right, int top) {
    return Rect{static_cast<Inch1000>(left), static_cast<Inch1000>(bottom), static_cast<Inch1000>(right),
                static_cast<Inch1000>(top)};
}

// Limits from above only. A negative count passes through, and a loop up to it then runs zero
// times.
int Clamped(int count, int most) { return count > most ? most : count; }

// A text in the font of a stored line, starting at that line.
PlanText TextFrom(const TextLine& line, InkIndex ink) {
    // Filled by position, so this must follow the field order of PlanText. The leading starts at 0
    // and the lines empty.
    return PlanText{line.font, line.style, line.size, line.x, line.y, 0, ink, {}};
}

PlanLine LineAt(int x, int y, const char* text) {
    return PlanLine{static_cast<Inch1000>(x), static_cast<Inch1000>(y), text};
}

PlanText OneLine(const TextLine& line, InkIndex ink) {
    PlanText text = TextFrom(line, ink);
    text.lines.push_back(LineAt(line.x, line.y, line.text));
    return text;
}

void PlanIdText(Planning& p) {
    Inch1000 length = 0, height = 0;
    // Sizes are in thousandths of an inch: a length of 9500 and a height of 4125 give Trim to
    // 9.500" x 4.125". If the size can't be found, the plan ends with no marks, because this step
    // runs first.
    p.plan.status = MailpieceSize(p.mp, length, height);
    if (p.plan.status != RC_OK) return;
    char trim[64];
    std::snprintf(trim, sizeof trim, "Trim to %.3f\" x %.3f\"", length / 1000.0, height / 1000.0);
    PlanText text;
    // Both lines sit at 0, 0 and the font and size keep their defaults, so the plan gives no
    // placement for this text.
    text.lines = {LineAt(0, 0, trim), LineAt(0, 0, "DO NOT RESIZE")};
    p.Add(MARK_ID_TEXT, INK_EVERY_SEPARATION).texts.push_back(text);
}

void PlanMarkLines(Planning& p, MarkKind kind, InkIndex ink, const MarkLine (&lines)[8]) {
    p.Add(kind, ink).lines.assign(lines, lines + 8);
}

// Per target its two arms, then the square round its centre.
void PlanRegistrationMarks(Planning& p) {
    const MailpieceLayout& layout = p.mp.layout;
    PlanMark& mark = p.Add(MARK_REGISTRATION_MARKS, layout.registrationMarkInk);
    for (const RegistrationTarget& t : layout.registrationMarks) {
        mark.lines.push_back(t.horizontalArm);
        mark.lines.push_back(t.verticalArm);
        // A centre at 500 with radius 100 gives a box from 400 to 600.
        mark.boxes.push_back(MakeRect(t.centerX - t.radius, t.centerY - t.radius, t.centerX + t.radius,
                                      t.centerY + t.radius));
    }
}

void PlanPrinterMarks(Planning& p) {
    const MailpieceSettings& settings = p.mp.settings;
    const MailpieceLayout& layout = p.mp.layout;
    if (settings.trimMarks && p.Prints(layout.trimMarkInk))
        PlanMarkLines(p, MARK_TRIM_MARKS, layout.trimMarkInk, layout.trimMarks);
    if (settings.cornerMarks && p.Prints(layout.cornerMarkInk))
        PlanMarkLines(p, MARK_CORNER_MARKS, layout.cornerMarkInk, layout.cornerMarks);
    if (settings.registrationMarks && p.Prints(layout.registrationMarkInk)) PlanRegistrationMarks(p);
}

void PlanReturnAddressLines(Planning& p) {
    const ReturnAddressElement& lines = p.mp.returnAddress;
    int count = Clamped(p.mp.settings.returnAddressLines, RETURN_ADDRESS_MAX_LINES);
    if (count == 0 || !p.Prints(lines.ink)) return;
    PlanMark& mark = p.Add(MARK_RETURN_ADDRESS_LINES, lines.ink);
    // One weight for the whole mark; the weights inside each line are left at their defaults.
    mark.weight = p.mp.settings.returnAddressLineWeight;
    for (int line = 0; line < count; ++line) {
        MarkLine drawn;
        drawn.x1 = lines.x;
        drawn.x2 = static_cast<Inch1000>(lines.x + lines.length);
        drawn.y1 = drawn.y2 = lines.lineY[line];
        mark.lines.push_back(drawn);
    }
}

// Bar codes of any ink but white have a light backdrop.
void SetBackdrop(PlanMark& mark, int left, int bottom, int right, int top) {
    // Relies on the ink that Add has already stored. The area is filled in for white too, so test
    // the flag before using it.
    mark.backdrop = mark.ink != INK_WHITE;
    mark.backdropArea = MakeRect(left, bottom, right, top);
}

void PlanFim(Planning& p) {
    const FimElement& fim = p.mp.fim;
    int count = Clamped(fim.barCount, FIM_MAX_BARS);
    // At least one bar is required here because the backdrop below reads barX[count - 1].
    if (count <= 0 || !p.Prints(fim.ink)) return;
    PlanMark& mark = p.Add(MARK_FIM, fim.ink);
    const Rect& bounds = fim.bounds;
    // Runs from the left edge of the first bar to the right edge of the last, which takes barX to
    // be in ascending order.
    SetBackdrop(mark, fim.barX[0], bounds.bottom, fim.barX[count - 1] + FIM_BAR_WIDTH, bounds.top);
    for (int bar = 0; bar < count; ++bar)
        mark.bars.push_back(
            MakeRect(fim.barX[bar], bounds.bottom, fim.barX[bar] + FIM_BAR_WIDTH, bounds.top));
}

// The text lines are centred on the box, each a leading below the last.
void PlanPostageBlock(Planning& p) {
    const PostageBlockElement& block = p.mp.postageBlock;
    // Box and text have separate inks, so either can print on a separation without the other.
    if (p.Prints(block.boxInk)) {
        PlanMark& box = p.Add(MARK_POSTAGE_BOX, block.boxInk);
        box.weight = block.lineWeight;
        box.boxes.push_back(block.box);
    }
    if (!p.Prints(block.textInk)) return;
    // The first line's font, style and size serve the whole block; from the others just the text
    // is taken.
    PlanText text = TextFrom(block.lines[0], block.textInk);
    // Whole-number halving drops the remainder: a box from 1000 to 2001 has its centre at 1500.
    text.x = static_cast<Inch1000>(block.box.left + (block.box.right - block.box.left) / 2);
    text.leading = block.leading;
    int count = Clamped(block.lineCount, POSTAGE_TEXT_LINES);
    int y = text.y;
    // With a first baseline of 900 and a leading of 150, the lines fall at 900, 750 and 600.
    for (int line = 0; line < count; ++line, y -= block.leading)
        text.lines.push_back(LineAt(text.x, y, block.lines[line].text));
    p.Add(MARK_POSTAGE_TEXT, block.textInk).texts.push_back(text);
}

void PlanHorizontalBars(Planning& p) {
    const HorizBarsElement& bars = p.mp.horizBars;
    if (p.courtesy || !p.Prints(bars.ink)) return;
    PlanMark& mark = p.Add(MARK_HORIZONTAL_BARS, bars.ink);
    int count = Clamped(bars.barCount, HORIZ_BARS_MAX);
    int left = bars.bounds.left;
    for (int bar = 0; bar < count; ++bar) {
        // barY is the lower edge, and the thickness is added upwards.
        int bottom = bars.barY[bar];
        mark.bars.push_back(MakeRect(left, bottom, left + bars.barLength, bottom + bars.thickness));
    }
}

// A box, or its bottom and top edges as lines.
void PlanOutline(Planning& p) {
    const OutlineElement& outline = p.mp.outline;
    const Rect& r = outline.outline;
    PlanMark& mark = p.Add(MARK_BRM_OUTLINE, outline.ink);
    mark.weight = outline.weight;
    if (p.mp.settings.BRMBlockType == BRM_BLOCK_BOX) {
        mark.boxes.push_back(r);
        return;
    }
    // Bottom edge first, then top, both over the full width of the rectangle.
    for (Inch1000 y : {r.bottom, r.top}) {
        MarkLine edge;
        edge.x1 = r.left;
        edge.x2 = r.right;
        edge.y1 = edge.y2 = y;
        mark.lines.push_back(edge);
    }
}

void PlanPermit(Planning& p) {
    const PermitElement& permit = p.mp.permit;
    PlanMark& mark = p.Add(MARK_PERMIT_TEXT, permit.ink);
    PlanText text = OneLine(permit.line, permit.ink);
    // The order is fixed as lead text, number, city, state. The four parts share one start point,
    // so their offsets along the line are not in the plan.
    for (const char* part : {permit.permitNumber, permit.permitCity, permit.permitState})
        text.lines.push_back(LineAt(permit.line.x, permit.line.y, part));
    mark.texts.push_back(text);
    // Set without testing the legend's own ink, since the permit text is sized against it even
    // where the legend doesn't print.
    mark.legend = OneLine(p.mp.brmText.line, p.mp.brmText.ink);
}

void PlanSingleLine(Planning& p, MarkKind kind, const TextLine& line, InkIndex ink) {
    p.Add(kind, ink).texts.push_back(OneLine(line, ink));
}

// Each element is tested with its own ink, so the block can be split across separations.
void PlanBusinessReplyBlock(Planning& p) {
    if (p.courtesy) return;
    const Mailpiece& m = p.mp;
    if (p.Prints(m.outline.ink)) PlanOutline(p);
    if (p.Prints(m.brmText.ink)) PlanSingleLine(p, MARK_BRM_TEXT, m.brmText.line, m.brmText.ink);
    if (p.Prints(m.permit.ink)) PlanPermit(p);
    if (p.Prints(m.postagePaid.ink))
        PlanSingleLine(p, MARK_POSTAGE_PAID_TEXT, m.postagePaid.line, m.postagePaid.ink);
}

// Two texts: line 1 in its own ink and font, and the other lines, which
// share the font, style and size held with line 2. A part not on the
// separation has no lines.
void PlanAddress(Planning& p) {
    const AddressElement& address = p.mp.address;
    bool lineOne = p.Prints(address.line1Ink);
    bool otherLines = p.Prints(address.otherLinesInk);
    if (!lineOne && !otherLines) return;
    PlanMark& mark = p.Add(MARK_ADDRESS, address.line1Ink);
    int count = Clamped(address.lineCount, ADDRESS_LINE_COUNT);
    PlanText first = TextFrom(address.lines[0], address.line1Ink);
    PlanText rest = TextFrom(address.lines[1], address.otherLinesInk);
    for (int line = 0; line < count; ++line) {
        // With four lines and only the second ink on this separation, the first text stays empty
        // and the second gets three lines.
        if (!(line == 0 ? lineOne : otherLines)) continue;
        const TextLine& stored = address.lines[line];
        (line == 0 ? first : rest).lines.push_back(LineAt(stored.x, stored.y, stored.text));
    }
    mark.texts = {first, rest};
}

void PlanImb(Planning& p) {
    const PostnetElement& postnet = p.mp.postnet;
    Rect bars[IMB_BAR_COUNT];
    // Done before Add, so a barcode that can't be encoded leaves its status but no empty mark.
    p.plan.status = DesignImbBars(p.mp, p.showMessages, bars);
    if (p.plan.status != RC_OK) return;
    PlanMark& mark = p.Add(MARK_IMB, postnet.ink);
    SetBackdrop(mark, postnet.x, postnet.y, postnet.x + IMB_BACKDROP_WIDTH, postnet.y + IMB_BACKDROP_HEIGHT);
    mark.bars.assign(bars, bars + IMB_BAR_COUNT);
}

// Bars at the pitch from the first, full or half high.
void PlanPostnet(Planning& p) {
    const PostnetElement& postnet = p.mp.postnet;
    // An empty digit string means no bar code of either kind.
    if (!p.Prints(postnet.ink) || !HasPostnet(p.mp.layout.type) || postnet.zipDigits[0] == 0) return;
    if (postnet.barCode == BAR_CODE_IMB) {
        if (PrintsImb(p.mp)) PlanImb(p);
        // Returns whether or not the IMB prints, so a design set to IMB never falls back to
        // POSTNET bars.
        return;
    }
    PostnetBarList bars;
    p.plan.status = PostnetBars(postnet.zipDigits, bars);
    if (p.plan.status != RC_OK) return;
    PlanMark& mark = p.Add(MARK_POSTNET, postnet.ink);
    int digits = static_cast<int>(std::strlen(postnet.zipDigits));
    SetBackdrop(mark, postnet.x, postnet.y, postnet.x + PostnetBackdropWidth(digits),
                postnet.y + POSTNET_BACKDROP_HEIGHT);
    for (int bar = 0; bar < bars.count; ++bar) {
        // Each position is worked out from the first bar; bar 3 starts three pitches to its right.
        int x = postnet.x + bar * POSTNET_PITCH;
        int height = bars.full[bar] ? POSTNET_FULL_BAR : POSTNET_HALF_BAR;
        mark.bars.push_back(MakeRect(x, postnet.y, x + POSTNET_BAR_WIDTH, postnet.y + height));
    }
}

// Looks at the settings alone, so it can be true for a separation on which none of these marks
// print.
bool AnyPerimeterMark(const MailpieceSettings& s) {
    return s.trimMarks || s.cornerMarks || s.registrationMarks || s.idText || s.bleed > 0;
}

}  // namespace

PrintPlan PlanSeparation(const Mailpiece& mp, std::int16_t separation, bool showMessages) {
    PrintPlan plan;
    plan.separation = separation;
    plan.sheetWidth = mp.layout.sheetWidth;
    plan.sheetHeight = mp.layout.sheetHeight;
    plan.trim = Rect{mp.layout.X0, mp.layout.Y0, mp.layout.X1, mp.layout.Y1};
    plan.anyPerimeterMark = AnyPerimeterMark(mp.settings);
    // Binds to the local plan, so the status tested in the loop below is the one the steps set.
    Planning p{mp, plan, ReplyKind(mp.layout.type) == REPLY_COURTESY, showMessages};
    using Step = void (*)(Planning&);
    // Reordering these changes the order of the marks. The bar code step comes last, so its
    // failure cuts off no other element.
    const Step steps[] = {PlanPrinterMarks,   PlanReturnAddressLines, PlanFim,     PlanPostageBlock,
                          PlanHorizontalBars, PlanBusinessReplyBlock, PlanAddress, PlanPostnet};
    if (mp.settings.idText) PlanIdText(p);
    for (Step step : steps) {
        if (plan.status != RC_OK) break;
        step(p);
    }
    return plan;
}

// The pointer leads into plan.marks and holds only while the plan exists and its marks are not
// changed.
const PlanMark* FindMark(const PrintPlan& plan, MarkKind kind) {
    for (const PlanMark& mark : plan.marks)
        if (mark.kind == kind) return &mark;
    return nullptr;
}
