#include "output/postal_rules.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "messages/message_file.h"
#include "model/imb_code.h"
#include "model/mp_type.h"
#include "model/zip_code.h"
#include "output/postnet_print.h"
#include "output/print_plan.h"
#include "output/postscript_writer.h"

namespace {

// What the rules measure, taken once from the laid-out records, in
// thousandths of an inch on the layout sheet.
struct Piece {
    const Mailpiece& mp;
    int length = 0, height = 0;
    // The FIM's bars as the plan draws them, and their top as the job's
    // printer prints it.
    std::vector<Rect> fimBars;
    double fimTop = 0;
};

// A measurement: a number, or a text (`numeric` false); `applies` false
// when the design has nothing to measure for the rule.
struct Measure {
    bool applies = true;
    bool numeric = true;
    double value = 0;
    std::string text;
};

Measure NothingToMeasure() {
    Measure m;
    m.applies = false;
    return m;
}
Measure Number(double value) { return Measure{true, true, value, ""}; }
Measure Text(std::string text) { return Measure{true, false, 0, std::move(text)}; }
Measure Inches(double inch1000) { return Number(inch1000 / 1000.0); }

using MeasureFunction = Measure (*)(const Piece&);

// Which designs a rule applies to: every condition of its set must hold.
enum Condition : unsigned {
    IF_ENVELOPE = 1u << 0,
    IF_CARD = 1u << 1,
    IF_SIZE_RULED = 1u << 2,  // envelopes and cards; the label forms have no size rules
    IF_BUSINESS = 1u << 3,
    IF_COURTESY = 1u << 4,
    IF_WITH_POSTNET = 1u << 5,     // a type that carries a bar code (POSTNET or IMb)
    IF_WITHOUT_POSTNET = 1u << 6,
    IF_POSTNET_CHOSEN = 1u << 7,   // ... and its bar code is POSTNET
    IF_POSTNET_PRINTED = 1u << 8,  // ... which has digits to print
    IF_IMB_PRINTED = 1u << 9,      // the Intelligent Mail barcode is printed instead
    IF_LOWER_RIGHT = 1u << 10,     // the code in the lower-right corner
    IF_FIM_PRINTED = 1u << 11,     // the plan draws FIM bars to measure
};

enum RuleCheck { CHECK_RANGE, CHECK_AT_LEAST, CHECK_AT_MOST, CHECK_TEXT, CHECK_FILLED, CHECK_ADVICE };

struct PostalRule {
    const char* id;
    const char* rule;
    unsigned conditions;
    MeasureFunction measure;
    RuleCheck check;
    RuleUnit unit;
    double low, high;      // CHECK_RANGE, CHECK_AT_LEAST (low), CHECK_AT_MOST (high)
    const char* expected;  // CHECK_TEXT, CHECK_ADVICE
    const char* source;
};

// ---- Measurements ------------------------------------------------------

Measure PieceLength(const Piece& p) { return Inches(p.length); }
Measure PieceHeight(const Piece& p) { return Inches(p.height); }
Measure AspectRatio(const Piece& p) {
    if (p.height == 0) return Number(0);
    return Number(static_cast<double>(p.length) / p.height);
}

Measure ZipDigits(const Piece& p) {
    const char* digits = p.mp.postnet.zipDigits;
    Measure m = Number(static_cast<double>(strnlen(digits, ZIP_DIGITS_SIZE - 1)));
    m.text = digits[0] != 0 ? FormatZip(digits) : "none";
    return m;
}

Measure FimLetterPrinted(const Piece& p) {
    if (p.mp.fim.fimLetter == 0) return Text("none");
    return Text(std::string("FIM ") + p.mp.fim.fimLetter);
}
Measure FimBarWidth(const Piece& p) { return Inches(p.fimBars[0].right - p.fimBars[0].left); }
// The pattern has nine places a sixteenth of an inch apart, the first and
// the last always barred: eight pitches from the first bar to the last.
Measure FimPitch(const Piece& p) { return Inches((p.fimBars.back().left - p.fimBars[0].left) / 8.0); }
Measure FimBarHeight(const Piece& p) { return Inches(p.fimTop - p.fimBars[0].bottom); }
// Negative when the bars reach above the top edge (onto an envelope flap).
Measure FimTopBelowEdge(const Piece& p) { return Inches(p.mp.layout.Y1 - p.fimTop); }
Measure FimRightFromEdge(const Piece& p) { return Inches(p.mp.layout.X1 - p.fimBars.back().right); }

Measure PostnetBarWidth(const Piece&) { return Inches(POSTNET_BAR_WIDTH); }
Measure PostnetBarsPerInch(const Piece&) { return Number(1000.0 / POSTNET_PITCH); }
Measure PostnetFullBar(const Piece&) { return Inches(POSTNET_FULL_BAR); }
Measure PostnetHalfBar(const Piece&) { return Inches(POSTNET_HALF_BAR); }
Measure BarCodeLeftFromEdge(const Piece& p) { return Inches(p.mp.layout.X1 - p.mp.postnet.x); }

Measure ImbFieldsValid(const Piece& p) {
    ImbStates states;
    if (DesignImbStates(p.mp, false, states) == RC_OK) return Text("valid");
    return Text(messageBuffer);
}
Measure ImbBarWidth(const Piece&) { return Inches(IMB_BAR_WIDTH); }
Measure ImbBarsPerInch(const Piece&) { return Number((IMB_BAR_COUNT - 1) * 1000.0 / ImbBarOffset(IMB_BAR_COUNT - 1)); }
Measure ImbFullBar(const Piece&) { return Inches(IMB_FULL_BAR); }
Measure ImbTracker(const Piece&) { return Inches(IMB_TRACKER); }
Measure ImbLength(const Piece&) { return Inches(IMB_WIDTH); }

// The printed bars of the design's bar code, POSTNET or IMb.
Rect BarCodeExtent(const Mailpiece& mp) {
    int width = IMB_WIDTH, height = IMB_FULL_BAR;
    if (!PrintsImb(mp)) {
        int digits = static_cast<int>(strnlen(mp.postnet.zipDigits, ZIP_DIGITS_SIZE - 1));
        width = (2 + 5 * (digits + 1) - 1) * POSTNET_PITCH + POSTNET_BAR_WIDTH;
        height = POSTNET_FULL_BAR;
    }
    return Rect{mp.postnet.x, mp.postnet.y, static_cast<Inch1000>(mp.postnet.x + width),
                static_cast<Inch1000>(mp.postnet.y + height)};
}

Rect BarcodeClearZone(const MailpieceLayout& l) {
    return Rect{static_cast<Inch1000>(l.X1 - 4750), l.Y0, l.X1, static_cast<Inch1000>(l.Y0 + 625)};
}

Rect FimClearZone(const Mailpiece& mp) {
    const MailpieceLayout& l = mp.layout;
    return Rect{mp.fim.bounds.left, static_cast<Inch1000>(l.Y1 - 625), mp.fim.bounds.right, l.Y1};
}

// How far the code reaches out of the barcode clear zone; 0 inside.
Measure BarCodeOutsideZone(const Piece& p) {
    Rect code = BarCodeExtent(p.mp);
    Rect zone = BarcodeClearZone(p.mp.layout);
    int out = 0;
    for (int reach : {zone.left - code.left, code.right - zone.right, zone.bottom - code.bottom,
                      code.top - zone.top})
        if (reach > out) out = reach;
    return Inches(out);
}

Measure BarThickness(const Piece& p) { return Inches(p.mp.horizBars.thickness); }
Measure BarLength(const Piece& p) { return Inches(p.mp.horizBars.barLength); }
// The bars stand right of the FIM's clear zone, under the postage block.
Measure BarsLeftFromEdge(const Piece& p) { return Inches(p.mp.layout.X1 - p.mp.horizBars.bounds.left); }
// The bars reach no lower than the delivery-address line: the lowest bar's
// bottom above that line's baseline.
Measure BarsAboveDeliveryLine(const Piece& p) {
    const Mailpiece& mp = p.mp;
    int line = mp.address.deliveryLine;
    if (line < 0 || line >= AddressLinesInUse(mp.address) || mp.horizBars.barCount <= 0) return NothingToMeasure();
    return Inches(mp.horizBars.barY[mp.horizBars.barCount - 1] - mp.address.lines[line].y);
}

Measure Filled(const char* text, std::size_t size) {
    std::string value(text, strnlen(text, size));
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return Text(value);
}
Measure BrmLegend(const Piece& p) { return Filled(p.mp.brmText.line.text, TEXT_LINE_SIZE); }
Measure PermitNumber(const Piece& p) { return Filled(p.mp.permit.permitNumber, PERMIT_NUMBER_SIZE); }
Measure PermitCity(const Piece& p) { return Filled(p.mp.permit.permitCity, PERMIT_CITY_SIZE); }
Measure PermitState(const Piece& p) { return Filled(p.mp.permit.permitState, PERMIT_STATE_SIZE); }
Measure PaidLine(const Piece& p) { return Filled(p.mp.postagePaid.line.text, TEXT_LINE_SIZE); }
Measure Endorsement(const Piece& p) {
    std::string lines;
    int count = p.mp.postageBlock.lineCount;
    for (int i = 0; i < count && i < POSTAGE_TEXT_LINES; ++i) {
        Measure line = Filled(p.mp.postageBlock.lines[i].text, TEXT_LINE_SIZE);
        if (line.text.empty()) continue;
        lines += (lines.empty() ? "" : " ") + line.text;
    }
    return Text(lines);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The elements printed inside a zone, by name, but the one that belongs
// there; "none" when there is none.
Measure ElementsInZone(const Piece& p, const Rect& zone, bool fimZone) {
    const Mailpiece& mp = p.mp;
    bool business = ReplyKind(mp.layout.type) == REPLY_BUSINESS;
    struct Placed {
        const char* name;
        bool printed;
        Rect bounds;
    };
    const Placed placed[] = {
        {"FIM", !fimZone, mp.fim.bounds},
        {"return-address lines", mp.settings.returnAddressLines > 0, mp.returnAddress.bounds},
        {"postage block", true, mp.postageBlock.outer},
        {"horizontal bars", business, mp.horizBars.bounds},
        {"business-reply block", business, mp.outline.bounds},
        {"POSTAGE WILL BE PAID line", business, mp.postagePaid.bounds},
        {"mailing address", AddressLinesInUse(mp.address) > 0, mp.address.bounds},
        {"bar code", fimZone && HasPostnet(mp.layout.type) && mp.postnet.zipDigits[0] != 0,
         BarCodeExtent(mp)},
    };
    Measure m = Number(0);
    for (const Placed& element : placed) {
        if (!element.printed || !Overlap(element.bounds, zone)) continue;
        m.text += (m.value == 0 ? "" : ", ") + std::string(element.name);
        m.value += 1;
    }
    if (m.value == 0) m.text = "none";
    return m;
}
Measure FimZoneContents(const Piece& p) { return ElementsInZone(p, FimClearZone(p.mp), true); }
Measure BarcodeZoneContents(const Piece& p) { return ElementsInZone(p, BarcodeClearZone(p.mp.layout), false); }

Measure PostnetInUse(const Piece&) { return Text("POSTNET"); }

// ---- The rules ---------------------------------------------------------

constexpr double UNBOUNDED = 0;

constexpr PostalRule POSTAL_RULES[] = {
    {"piece.length", "Envelope length", IF_ENVELOPE, PieceLength, CHECK_RANGE, UNIT_INCH, 5.0, 11.5, "", "DMM 201.1"},
    {"piece.height", "Envelope height", IF_ENVELOPE, PieceHeight, CHECK_RANGE, UNIT_INCH, 3.5, 6.125, "", "DMM 201.1"},
    {"piece.length", "Card length", IF_CARD, PieceLength, CHECK_RANGE, UNIT_INCH, 5.0, 6.0, "", "DMM 201.1"},
    {"piece.height", "Card height", IF_CARD, PieceHeight, CHECK_RANGE, UNIT_INCH, 3.5, 4.25, "", "DMM 201.1"},
    {"piece.aspect_ratio", "Aspect ratio (length / height)", IF_SIZE_RULED, AspectRatio, CHECK_RANGE,
     UNIT_RATIO, 1.3, 2.5, "", "DMM 201.1"},
    {"zip.form", "ZIP+4 Code for Business Reply", IF_BUSINESS, ZipDigits, CHECK_RANGE, UNIT_DIGITS, 9, 9, "",
     "DMM 505.1; Publication 28"},
    {"zip.form", "Delivery-point ZIP Code for Courtesy Reply", IF_COURTESY, ZipDigits, CHECK_RANGE,
     UNIT_DIGITS, 11, 11, "", "Publication 25 (Courtesy Reply Mail); Publication 28"},
    {"fim.letter", "FIM for Business Reply with a bar code", IF_BUSINESS | IF_WITH_POSTNET, FimLetterPrinted,
     CHECK_TEXT, UNIT_TEXT, UNBOUNDED, UNBOUNDED, "FIM C", "DMM 708.9"},
    {"fim.letter", "FIM for Business Reply without a bar code", IF_BUSINESS | IF_WITHOUT_POSTNET,
     FimLetterPrinted, CHECK_TEXT, UNIT_TEXT, UNBOUNDED, UNBOUNDED, "FIM B", "DMM 708.9"},
    {"fim.letter", "FIM for Courtesy Reply", IF_COURTESY, FimLetterPrinted, CHECK_TEXT, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "FIM A", "DMM 708.9"},
    {"fim.bar_width", "FIM bar width (1/32 in +/- 0.008)", IF_FIM_PRINTED, FimBarWidth, CHECK_RANGE, UNIT_INCH,
     0.03125 - 0.008, 0.03125 + 0.008, "", "DMM 708.9"},
    {"fim.pitch", "FIM bar pitch (1/16 in)", IF_FIM_PRINTED, FimPitch, CHECK_RANGE, UNIT_INCH, 0.0625 - 0.008,
     0.0625 + 0.008, "", "DMM 708.9"},
    {"fim.bar_height", "FIM bar height (5/8 in +/- 1/8)", IF_FIM_PRINTED, FimBarHeight, CHECK_RANGE, UNIT_INCH,
     0.625 - 0.125, 0.625 + 0.125, "", "DMM 708.9"},
    {"fim.top", "FIM top below the top edge", IF_FIM_PRINTED, FimTopBelowEdge, CHECK_AT_MOST, UNIT_INCH,
     UNBOUNDED, 0.125, "", "DMM 708.9"},
    {"fim.right", "FIM rightmost bar from the right edge", IF_FIM_PRINTED, FimRightFromEdge, CHECK_RANGE,
     UNIT_INCH, 2.0 - 0.125, 2.0 + 0.125, "", "DMM 708.9"},
    {"fim.clear_zone", "FIM clear zone holds only the FIM", 0, FimZoneContents, CHECK_AT_MOST, UNIT_ELEMENTS,
     UNBOUNDED, 0, "", "DMM 708.9"},
    {"postnet.bar_width", "POSTNET bar width", IF_POSTNET_PRINTED, PostnetBarWidth, CHECK_RANGE, UNIT_INCH,
     0.015, 0.025, "", "DMM 708.4"},
    {"postnet.pitch", "POSTNET bars per inch", IF_POSTNET_PRINTED, PostnetBarsPerInch, CHECK_RANGE,
     UNIT_PER_INCH, 20, 24, "", "DMM 708.4"},
    {"postnet.full_bar", "POSTNET full bar height", IF_POSTNET_PRINTED, PostnetFullBar, CHECK_RANGE,
     UNIT_INCH, 0.125 - 0.010, 0.125 + 0.010, "", "DMM 708.4"},
    {"postnet.half_bar", "POSTNET half bar height", IF_POSTNET_PRINTED, PostnetHalfBar, CHECK_RANGE,
     UNIT_INCH, 0.050 - 0.010, 0.050 + 0.010, "", "DMM 708.4"},
    {"postnet.left", "POSTNET leftmost bar from the right edge", IF_POSTNET_PRINTED | IF_LOWER_RIGHT,
     BarCodeLeftFromEdge, CHECK_RANGE, UNIT_INCH, 3.5, 4.25, "", "DMM 202.5"},
    {"postnet.zone", "POSTNET reach outside the barcode clear zone",
     IF_POSTNET_PRINTED | IF_LOWER_RIGHT, BarCodeOutsideZone, CHECK_AT_MOST, UNIT_INCH, UNBOUNDED, 0, "",
     "DMM 202.5"},
    {"imb.fields", "Intelligent Mail barcode fields", IF_IMB_PRINTED, ImbFieldsValid, CHECK_TEXT, UNIT_TEXT,
     UNBOUNDED, UNBOUNDED, "valid", "DMM 708.4; USPS-B-3200"},
    {"imb.bar_width", "IMb bar width", IF_IMB_PRINTED, ImbBarWidth, CHECK_RANGE, UNIT_INCH, 0.015, 0.025, "",
     "USPS-B-3200"},
    {"imb.pitch", "IMb bars per inch", IF_IMB_PRINTED, ImbBarsPerInch, CHECK_RANGE, UNIT_PER_INCH, 20, 24, "",
     "USPS-B-3200"},
    {"imb.full_bar", "IMb full bar height", IF_IMB_PRINTED, ImbFullBar, CHECK_RANGE, UNIT_INCH, 0.125, 0.165,
     "", "USPS-B-3200"},
    {"imb.tracker", "IMb tracker height", IF_IMB_PRINTED, ImbTracker, CHECK_RANGE, UNIT_INCH, 0.039, 0.057, "",
     "USPS-B-3200"},
    {"imb.length", "IMb length (65 bars)", IF_IMB_PRINTED, ImbLength, CHECK_RANGE, UNIT_INCH, 2.667, 3.225, "",
     "USPS-B-3200"},
    {"imb.left", "IMb leftmost bar from the right edge", IF_IMB_PRINTED | IF_LOWER_RIGHT, BarCodeLeftFromEdge,
     CHECK_RANGE, UNIT_INCH, 3.5, 4.25, "", "DMM 202.5"},
    {"imb.zone", "IMb reach outside the barcode clear zone", IF_IMB_PRINTED | IF_LOWER_RIGHT,
     BarCodeOutsideZone, CHECK_AT_MOST, UNIT_INCH, UNBOUNDED, 0, "", "DMM 202.5"},
    {"barcode.clear_zone", "Barcode clear zone holds only the bar code", 0, BarcodeZoneContents, CHECK_AT_MOST,
     UNIT_ELEMENTS, UNBOUNDED, 0, "", "DMM 202.5"},
    {"bars.thickness", "Horizontal bar thickness", IF_BUSINESS, BarThickness, CHECK_RANGE, UNIT_INCH, 0.0625,
     0.1875, "", "DMM 505.1"},
    {"bars.length", "Horizontal bar length", IF_BUSINESS, BarLength, CHECK_AT_LEAST, UNIT_INCH, 1.0, UNBOUNDED,
     "", "DMM 505.1"},
    {"bars.beside_fim", "Horizontal bars' left end from the right edge",
     IF_BUSINESS, BarsLeftFromEdge, CHECK_AT_MOST, UNIT_INCH, UNBOUNDED, 1.75, "", "DMM 505.1"},
    {"bars.above_address", "Lowest bar not below the delivery-address line", IF_BUSINESS,
     BarsAboveDeliveryLine, CHECK_AT_LEAST, UNIT_INCH, 0, UNBOUNDED, "", "DMM 505.1"},
    {"brm.legend", "BUSINESS REPLY legend", IF_BUSINESS, BrmLegend, CHECK_FILLED, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "", "DMM 505.1"},
    {"brm.permit_number", "Permit number", IF_BUSINESS, PermitNumber, CHECK_FILLED, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "", "DMM 505.1"},
    {"brm.permit_city", "Permit city", IF_BUSINESS, PermitCity, CHECK_FILLED, UNIT_TEXT, UNBOUNDED, UNBOUNDED,
     "", "DMM 505.1"},
    {"brm.permit_state", "Permit state", IF_BUSINESS, PermitState, CHECK_FILLED, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "", "DMM 505.1"},
    {"brm.paid_line", "POSTAGE WILL BE PAID BY ADDRESSEE line", IF_BUSINESS, PaidLine, CHECK_FILLED,
     UNIT_TEXT, UNBOUNDED, UNBOUNDED, "", "DMM 505.1"},
    {"brm.endorsement", "NO POSTAGE NECESSARY endorsement", IF_BUSINESS, Endorsement, CHECK_FILLED, UNIT_TEXT,
     UNBOUNDED, UNBOUNDED, "", "DMM 505.1"},
    {"barcode.kind", "Bar code for automation prices", IF_BUSINESS | IF_WITH_POSTNET | IF_POSTNET_CHOSEN,
     PostnetInUse,
     CHECK_ADVICE, UNIT_TEXT, UNBOUNDED, UNBOUNDED,
     "Intelligent Mail barcode", "DMM 708.4"},
};

// ---- Checking ----------------------------------------------------------

bool Holds(unsigned conditions, const Piece& p) {
    MPType type = p.mp.layout.type;
    int form = FormCode(type);
    bool business = ReplyKind(type) == REPLY_BUSINESS;
    bool postnetType = HasPostnet(type);
    int position = p.mp.settings.postnetPosition;
    bool imb = p.mp.postnet.barCode == BAR_CODE_IMB;
    const struct {
        Condition condition;
        bool holds;
    } tests[] = {
        {IF_ENVELOPE, form == FORM_ENVELOPE},
        {IF_CARD, form == FORM_CARD},
        {IF_SIZE_RULED, form != 0},
        {IF_BUSINESS, business},
        {IF_COURTESY, ReplyKind(type) == REPLY_COURTESY},
        {IF_WITH_POSTNET, postnetType},
        {IF_WITHOUT_POSTNET, !postnetType},
        {IF_POSTNET_CHOSEN, !imb},
        {IF_POSTNET_PRINTED, postnetType && !imb && p.mp.postnet.zipDigits[0] != 0},
        {IF_IMB_PRINTED, PrintsImb(p.mp)},
        // As the geometry places it: any other position is the corner.
        {IF_LOWER_RIGHT, position != POSTNET_ABOVE_ADDRESS && position != POSTNET_BELOW_ADDRESS},
        {IF_FIM_PRINTED, !p.fimBars.empty()},
    };
    for (const auto& test : tests)
        if ((conditions & test.condition) != 0 && !test.holds) return false;
    return true;
}

// Lengths are compared and shown in the thousandths of an inch the program
// places them in, the limits rounded the same way (3/16 in is 188).
long Thousandths(double inches) { return std::lround(std::floor(inches * 1000.0 + 0.5)); }

std::string Formatted(RuleUnit unit, double value, bool withUnit = true) {
    char text[48];
    switch (unit) {
    case UNIT_INCH:
        std::snprintf(text, sizeof text, "%.3f%s", Thousandths(value) / 1000.0, withUnit ? " in" : "");
        break;
    case UNIT_RATIO: std::snprintf(text, sizeof text, "%.2f", value); break;
    case UNIT_PER_INCH: std::snprintf(text, sizeof text, "%.1f%s", value, withUnit ? " bars/in" : ""); break;
    case UNIT_DIGITS: std::snprintf(text, sizeof text, "%.0f%s", value, withUnit ? " digits" : ""); break;
    default: std::snprintf(text, sizeof text, "%g", value); break;
    }
    return text;
}

std::string AllowedText(const PostalRule& rule) {
    if (rule.unit == UNIT_ELEMENTS) return "none";
    switch (rule.check) {
    case CHECK_RANGE:
        if (rule.low == rule.high) return Formatted(rule.unit, rule.low);
        return Formatted(rule.unit, rule.low, false) + "-" + Formatted(rule.unit, rule.high);
    case CHECK_AT_LEAST: return "at least " + Formatted(rule.unit, rule.low);
    case CHECK_AT_MOST: return "at most " + Formatted(rule.unit, rule.high);
    case CHECK_FILLED: return "filled";
    default: return rule.expected;
    }
}

bool WithinLow(const PostalRule& rule, double value) {
    if (rule.unit == UNIT_INCH) return Thousandths(value) >= Thousandths(rule.low);
    return value >= rule.low - 1e-9;
}
bool WithinHigh(const PostalRule& rule, double value) {
    if (rule.unit == UNIT_INCH) return Thousandths(value) <= Thousandths(rule.high);
    return value <= rule.high + 1e-9;
}

RuleVerdict Judge(const PostalRule& rule, const Measure& m) {
    bool ok = true;
    switch (rule.check) {
    case CHECK_RANGE: ok = WithinLow(rule, m.value) && WithinHigh(rule, m.value); break;
    case CHECK_AT_LEAST: ok = WithinLow(rule, m.value); break;
    case CHECK_AT_MOST: ok = WithinHigh(rule, m.value); break;
    case CHECK_TEXT: ok = m.text == rule.expected; break;
    case CHECK_FILLED: ok = !m.text.empty(); break;
    case CHECK_ADVICE: return RULE_WARNING;
    }
    return ok ? RULE_PASS : RULE_FAIL;
}

RuleResult Result(const PostalRule& rule, const Measure& m) {
    RuleResult result;
    result.id = rule.id;
    result.rule = rule.rule;
    result.unit = rule.unit;
    result.numeric = m.numeric && rule.unit != UNIT_TEXT;
    result.value = m.value;
    result.hasLow = rule.check == CHECK_RANGE || rule.check == CHECK_AT_LEAST;
    result.hasHigh = rule.check == CHECK_RANGE || rule.check == CHECK_AT_MOST;
    result.low = rule.low;
    result.high = rule.high;
    if (!m.numeric || rule.unit == UNIT_ELEMENTS)
        result.measured = m.text;
    else if (rule.unit == UNIT_DIGITS)
        result.measured = m.text;
    else
        result.measured = Formatted(rule.unit, m.value);
    if (rule.check == CHECK_FILLED) result.measured = m.text.empty() ? "empty" : "\"" + m.text + "\"";
    result.allowed = AllowedText(rule);
    result.verdict = Judge(rule, m);
    result.source = rule.source;
    return result;
}

// The top of a planned bar as the job's printer prints it: the PCL 5
// printer prints the plan's.
double PrintedBarTop(JobKind kind, const PlanMark& mark, const Rect& bar) {
    return kind == JOB_PCL_PRINT ? bar.top : PostScriptBarTop(mark, bar);
}

}  // namespace

std::vector<RuleResult> CheckPostalRules(JobKind kind) {
    Piece piece{mailpiece, 0, 0, {}, 0};
    Inch1000 length = 0, height = 0;
    // The job's layout before the check has refused a type without a size.
    static_cast<void>(GetMPHorzVert(length, height));
    piece.length = length;
    piece.height = height;
    const PrintPlan plan = PlanSeparation(mailpiece, SEPARATION_COMPOSITE, false);
    if (const PlanMark* fim = FindMark(plan, MARK_FIM)) {
        piece.fimBars = fim->bars;
        piece.fimTop = PrintedBarTop(kind, *fim, fim->bars[0]);
    }
    std::vector<RuleResult> results;
    for (const PostalRule& rule : POSTAL_RULES) {
        if (!Holds(rule.conditions, piece)) continue;
        Measure m = rule.measure(piece);
        if (m.applies) results.push_back(Result(rule, m));
    }
    return results;
}

bool EveryRulePasses(const std::vector<RuleResult>& results) {
    for (const RuleResult& result : results)
        if (result.verdict == RULE_FAIL) return false;
    return true;
}
