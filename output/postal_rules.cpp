#include "output/postal_rules.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "messages/message_file.h"
#include "model/char_widths.h"
#include "model/geometry.h"
#include "model/imb_code.h"
#include "model/mp_type.h"
#include "model/zip_code.h"
#include "output/paper_fit.h"
#include "output/postnet_print.h"
#include "output/print_plan.h"
#include "output/postscript_writer.h"

namespace {

// What the rules measure, taken once from the laid-out records, in
// thousandths of an inch on the layout sheet.
struct Piece {
    const Mailpiece& mp;
    int length = 0, height = 0;
    int printerType = PRINTER_PS1;  // whose character widths the address was laid out in
    // The FIM's bars as the plan draws them, and their top as the job's
    // printer prints it.
    std::vector<Rect> fimBars;
    double fimTop = 0;
    // The marks of the FIM and the bar code the plan prints, or null.
    const PlanMark* fimMark = nullptr;
    const PlanMark* codeMark = nullptr;
};

// A measurement: a number, or a text (`numeric` false); `applies` false
// when the design has nothing to measure for the rule. `advice` turns a
// pass into a warning: what was measured is allowed but not advised.
struct Measure {
    bool applies = true;
    bool numeric = true;
    double value = 0;
    std::string text;
    bool advice = false;
};

Measure NothingToMeasure() {
    Measure m;
    m.applies = false;
    return m;
}
Measure Number(double value) { return Measure{true, true, value, "", false}; }
Measure Text(std::string text) { return Measure{true, false, 0, std::move(text), false}; }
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
    IF_IMB_CHOSEN = 1u << 12,      // a type with a bar code, and the IMb chosen for it
    IF_ADDRESS = 1u << 13,         // mailing-address lines to measure
    IF_IMB_NOT_CHOSEN = 1u << 14,  // ... the IMb measures its own routing code
    IF_LABEL = 1u << 15,           // the label forms
};

// CHECK_PREFERRED warns (never fails) when the text is not the expected
// one; CHECK_LISTED warns when it is none of the reply kind's service types;
// CHECK_WARN_BELOW warns below low (what a printer may do to a design that
// is right).
enum RuleCheck {
    CHECK_RANGE,
    CHECK_AT_LEAST,
    CHECK_AT_MOST,
    CHECK_TEXT,
    CHECK_FILLED,
    CHECK_PREFERRED,
    CHECK_LISTED,
    CHECK_WARN_BELOW,
};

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

Measure DigitsOf(const std::string& digits) {
    Measure m = Number(static_cast<double>(digits.size()));
    m.text = digits.empty() ? "none" : FormatZip(digits.c_str());
    return m;
}
Measure ZipDigits(const Piece& p) {
    return DigitsOf(std::string(p.mp.postnet.zipDigits, strnlen(p.mp.postnet.zipDigits, ZIP_DIGITS_SIZE - 1)));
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
Measure ImbBarcodeId(const Piece& p) { return Text(p.mp.postnet.imb.barcodeId); }
Measure ImbServiceType(const Piece& p) { return Text(p.mp.postnet.imb.serviceType); }
Measure ImbRoutingDigits(const Piece& p) { return DigitsOf(ImbRoutingCode(p.mp)); }
Measure ImbBarWidth(const Piece&) { return Inches(IMB_BAR_WIDTH); }
Measure ImbBarsPerInch(const Piece&) { return Number((IMB_BAR_COUNT - 1) * 1000.0 / ImbBarOffset(IMB_BAR_COUNT - 1)); }
Measure ImbFullBar(const Piece&) { return Inches(IMB_FULL_BAR); }
Measure ImbTracker(const Piece&) { return Inches(IMB_TRACKER); }
Measure ImbLength(const Piece&) { return Inches(IMB_WIDTH); }

// What the design's type carries where the bar code stands.
Measure BarCodeKind(const Piece& p) {
    if (!HasPostnet(p.mp.layout.type)) return Text("none");
    return Text(p.mp.postnet.barCode == BAR_CODE_IMB ? "Intelligent Mail barcode" : "POSTNET");
}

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
// The faces' capitals stand at most 0.72 em high (Helvetica's 718 units of
// 1000, the tallest of them) and their descenders reach 0.21 em below the
// baseline: with these a line's printed extent is never judged smaller
// than it prints.
constexpr double CAPITALS_PER_EM = 0.72;
constexpr double DESCENDER_PER_EM = 0.21;

// Line 1 has a font of its own; lines 2-6 share the one held with line 2.
const TextLine& AddressFontLine(const AddressElement& address, int index) {
    return address.lines[index == 0 ? 0 : 1];
}

// The printed extent of an address line, from its descenders to the top of
// its capitals, over the width of its characters.
Rect AddressLineExtent(const Piece& p, int index) {
    const TextLine& line = p.mp.address.lines[index];
    const TextLine& font = AddressFontLine(p.mp.address, index);
    const int em = EmHeight(font.size);
    const int chars = static_cast<int>(strnlen(line.text, TEXT_LINE_SIZE - 1));
    const int width = chars * CharWidth(p.printerType, font.font, font.style, font.size);
    return Rect{line.x, static_cast<Inch1000>(line.y - RoundHalfUp(em * DESCENDER_PER_EM)),
                static_cast<Inch1000>(line.x + width),
                static_cast<Inch1000>(line.y + RoundHalfUp(em * CAPITALS_PER_EM))};
}

bool HasDeliveryLine(const Mailpiece& mp) {
    int line = mp.address.deliveryLine;
    return line >= 0 && line < AddressLinesInUse(mp.address) && mp.horizBars.barCount > 0;
}

// The bars reach no lower than the delivery-address line: the lowest bar's
// bottom above the top of that line's capitals.
Measure BarsAboveDeliveryLine(const Piece& p) {
    const Mailpiece& mp = p.mp;
    if (!HasDeliveryLine(mp)) return NothingToMeasure();
    return Inches(mp.horizBars.barY[mp.horizBars.barCount - 1] - AddressLineExtent(p, mp.address.deliveryLine).top);
}
// From the right end of the delivery-address line to the bars' left end.
Measure DeliveryLineToBars(const Piece& p) {
    const Mailpiece& mp = p.mp;
    if (!HasDeliveryLine(mp)) return NothingToMeasure();
    return Inches(mp.horizBars.bounds.left - AddressLineExtent(p, mp.address.deliveryLine).right);
}

// The smallest size of the address lines, naming the lines set in it.
Measure AddressPoints(const Piece& p) {
    const AddressElement& address = p.mp.address;
    const int count = AddressLinesInUse(address);
    int smallest = 0;
    for (int i = 0; i < count; ++i) {
        const int size = AddressFontLine(address, i).size;
        if (smallest == 0 || size < smallest) smallest = size;
    }
    std::string lines;
    for (int i = 0; i < count; ++i)
        if (AddressFontLine(address, i).size == smallest)
            lines += (lines.empty() ? "" : ", ") + std::to_string(i + 1);
    Measure m = Number(smallest);
    m.text = std::to_string(smallest) + " pt (line" + (lines.find(',') == std::string::npos ? " " : "s ") + lines + ")";
    return m;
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

// The element a zone belongs to, which may stand in it.
enum ZoneOwner { OWNED_BY_FIM, OWNED_BY_BAR_CODE };

bool PrintsBackdropIn(const PlanMark* mark, const Rect& zone) {
    return mark != nullptr && mark->backdrop && Overlap(mark->backdropArea, zone);
}

void AddElement(Measure& m, const char* name) {
    m.text += (m.text.empty() ? "" : ", ") + std::string(name);
}

// The elements printed inside a zone, by name, but the one that belongs
// there; "none" when there is none. The light backdrop the job prints
// behind the FIM and the bar code is named too: it is printing in the
// zone, allowed by the printer but not by the rule, so it makes a pass a
// warning. With addressLines the address counts by its lines' printed
// extents rather than by its block.
Measure ElementsInZone(const Piece& p, const Rect& zone, ZoneOwner owner, bool addressLines = false) {
    const Mailpiece& mp = p.mp;
    bool business = ReplyKind(mp.layout.type) == REPLY_BUSINESS;
    struct Placed {
        const char* name;
        bool printed;
        Rect bounds;
    };
    const Placed placed[] = {
        {"FIM", owner != OWNED_BY_FIM, mp.fim.bounds},
        {"return-address lines", mp.settings.returnAddressLines > 0, mp.returnAddress.bounds},
        {"postage block", true, mp.postageBlock.outer},
        {"horizontal bars", business, mp.horizBars.bounds},
        {"business-reply block", business, mp.outline.bounds},
        {"POSTAGE WILL BE PAID line", business, mp.postagePaid.bounds},
        {"mailing address", !addressLines && AddressLinesInUse(mp.address) > 0, mp.address.bounds},
        {"bar code", owner != OWNED_BY_BAR_CODE && HasPostnet(mp.layout.type) && mp.postnet.zipDigits[0] != 0,
         BarCodeExtent(mp)},
    };
    Measure m = Number(0);
    for (const Placed& element : placed) {
        if (!element.printed || !Overlap(element.bounds, zone)) continue;
        AddElement(m, element.name);
        m.value += 1;
    }
    const int lines = addressLines ? AddressLinesInUse(mp.address) : 0;
    bool addressIn = false;
    for (int i = 0; i < lines; ++i) addressIn = addressIn || Overlap(AddressLineExtent(p, i), zone);
    if (addressIn) {
        AddElement(m, "mailing address");
        m.value += 1;
    }
    if (PrintsBackdropIn(p.fimMark, zone) || PrintsBackdropIn(p.codeMark, zone)) {
        AddElement(m, "light backdrop");
        m.advice = true;
    }
    if (m.text.empty()) m.text = "none";
    return m;
}
Measure FimZoneContents(const Piece& p) { return ElementsInZone(p, FimClearZone(p.mp), OWNED_BY_FIM); }
Measure BarcodeZoneContents(const Piece& p) {
    return ElementsInZone(p, BarcodeClearZone(p.mp.layout), OWNED_BY_BAR_CODE);
}
// The IMb's quiet zones: 0.125 in beyond each end and 0.028 in above and
// below the bars, where nothing else may print.
Measure ImbQuietZoneContents(const Piece& p) {
    Rect code = BarCodeExtent(p.mp);
    Rect zone{static_cast<Inch1000>(code.left - 125), static_cast<Inch1000>(code.bottom - 28),
              static_cast<Inch1000>(code.right + 125), static_cast<Inch1000>(code.top + 28)};
    return ElementsInZone(p, zone, OWNED_BY_BAR_CODE, true);
}

// The inks of the FIM and the bar code but black (ink 0), by name.
Measure CodeInks(const Piece& p) {
    std::string inks;
    const struct {
        const char* name;
        const PlanMark* mark;
    } codes[] = {{"FIM", p.fimMark}, {"bar code", p.codeMark}};
    for (const auto& code : codes) {
        if (code.mark == nullptr || code.mark->ink == 0) continue;
        const InkName& name = p.mp.settings.inkNames[code.mark->ink];
        inks += (inks.empty() ? "" : ", ") + std::string(code.name) + " in " +
                std::string(name.data(), strnlen(name.data(), name.size()));
    }
    return Text(inks.empty() ? "black" : inks);
}

// The FIM as the configured print queue prints it, where it reports the
// margins it cannot print.
Measure FimPrintedByQueue(const Piece&) {
    Inch1000 printed = 0, full = 0;
    if (!PrintableFimHeight(printed, full)) return NothingToMeasure();
    return Inches(printed < 0 ? 0 : printed);
}

// The block as configured for printing, on its paper and orientation.
Measure PaperFit(const Piece&) {
    if (BlockFitsPaper(paperPosition)) return Text("fits");
    return Text(BlockSizeText(paperPosition) + " on " + PageText(paperPosition));
}

// ---- The rules ---------------------------------------------------------

constexpr double UNBOUNDED = 0;

// Where each rule stands today. The FIM standards moved from DMM 708.9 to
// DMM 202.8; the Business Reply format is DMM 505.1.7, which has required
// an Intelligent Mail barcode with FIM C on every Business Reply card and
// letter since May 2011 (FIM B, for pieces without a bar code, is no longer
// used); POSTNET has qualified for no automation price since 28 January
// 2013 (77 FR 26185). The service types are the Postal Service's for reply
// mail: 708 for Business Reply (502 with Origin Confirm), 703 for Courtesy
// Reply (700 before 703 was given to it).
constexpr PostalRule POSTAL_RULES[] = {
    {"piece.length", "Envelope length", IF_ENVELOPE, PieceLength, CHECK_RANGE, UNIT_INCH, 5.0, 11.5, "", "DMM 201.1"},
    {"piece.height", "Envelope height", IF_ENVELOPE, PieceHeight, CHECK_RANGE, UNIT_INCH, 3.5, 6.125, "", "DMM 201.1"},
    {"piece.length", "Card length", IF_CARD, PieceLength, CHECK_RANGE, UNIT_INCH, 5.0, 6.0, "", "DMM 201.1"},
    {"piece.height", "Card height", IF_CARD, PieceHeight, CHECK_RANGE, UNIT_INCH, 3.5, 4.25, "", "DMM 201.1"},
    {"piece.aspect_ratio", "Aspect ratio (length / height)", IF_SIZE_RULED, AspectRatio, CHECK_RANGE,
     UNIT_RATIO, 1.3, 2.5, "", "DMM 201.1"},
    {"zip.form", "ZIP+4 Code for Business Reply", IF_BUSINESS | IF_IMB_NOT_CHOSEN, ZipDigits, CHECK_RANGE,
     UNIT_DIGITS, 9, 9, "", "DMM 505.1; Publication 28"},
    {"zip.form", "Delivery-point ZIP Code for Courtesy Reply", IF_COURTESY, ZipDigits, CHECK_RANGE,
     UNIT_DIGITS, 11, 11, "", "Publication 25 (Courtesy Reply Mail); Publication 28"},
    {"barcode.kind", "Intelligent Mail barcode on Business Reply", IF_BUSINESS | IF_SIZE_RULED, BarCodeKind,
     CHECK_TEXT, UNIT_TEXT, UNBOUNDED, UNBOUNDED, "Intelligent Mail barcode",
     "DMM 505.1.7 (IMb required on letters and cards since May 2011)"},
    {"barcode.kind", "IMb on a Business Reply label", IF_BUSINESS | IF_LABEL, BarCodeKind,
     CHECK_PREFERRED, UNIT_TEXT, UNBOUNDED, UNBOUNDED, "Intelligent Mail barcode", "DMM 505.1.7; DMM 708.4"},
    {"barcode.kind", "Bar code for automation prices on Courtesy Reply", IF_COURTESY, BarCodeKind,
     CHECK_PREFERRED, UNIT_TEXT, UNBOUNDED, UNBOUNDED, "Intelligent Mail barcode",
     "DMM 708.4; 77 FR 26185 (POSTNET no longer qualifies, 28 Jan 2013)"},
    {"fim.letter", "FIM for Business Reply", IF_BUSINESS | IF_SIZE_RULED, FimLetterPrinted, CHECK_TEXT,
     UNIT_TEXT, UNBOUNDED, UNBOUNDED, "FIM C", "DMM 202.8; DMM 505.1.7 (FIM B no longer used)"},
    {"fim.letter", "FIM for a Business Reply label with a bar code", IF_BUSINESS | IF_LABEL | IF_WITH_POSTNET,
     FimLetterPrinted, CHECK_TEXT, UNIT_TEXT, UNBOUNDED, UNBOUNDED, "FIM C", "DMM 202.8"},
    {"fim.letter", "FIM for a Business Reply label without a bar code",
     IF_BUSINESS | IF_LABEL | IF_WITHOUT_POSTNET, FimLetterPrinted, CHECK_TEXT, UNIT_TEXT, UNBOUNDED, UNBOUNDED,
     "FIM B", "DMM 202.8"},
    {"fim.letter", "FIM for Courtesy Reply", IF_COURTESY, FimLetterPrinted, CHECK_TEXT, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "FIM A", "DMM 202.8"},
    {"fim.bar_width", "FIM bar width (1/32 in +/- 0.008)", IF_FIM_PRINTED, FimBarWidth, CHECK_RANGE, UNIT_INCH,
     0.03125 - 0.008, 0.03125 + 0.008, "", "DMM 202.8"},
    {"fim.pitch", "FIM bar pitch (1/16 in)", IF_FIM_PRINTED, FimPitch, CHECK_RANGE, UNIT_INCH, 0.0625 - 0.008,
     0.0625 + 0.008, "", "DMM 202.8"},
    {"fim.bar_height", "FIM bar height (5/8 in +/- 1/8)", IF_FIM_PRINTED, FimBarHeight, CHECK_RANGE, UNIT_INCH,
     0.625 - 0.125, 0.625 + 0.125, "", "DMM 202.8"},
    {"fim.top", "FIM top below the top edge", IF_FIM_PRINTED, FimTopBelowEdge, CHECK_AT_MOST, UNIT_INCH,
     UNBOUNDED, 0.125, "", "DMM 202.8"},
    {"fim.right", "FIM rightmost bar from the right edge", IF_FIM_PRINTED, FimRightFromEdge, CHECK_RANGE,
     UNIT_INCH, 2.0 - 0.125, 2.0 + 0.125, "", "DMM 202.8"},
    {"fim.clear_zone", "FIM clear zone holds only the FIM", 0, FimZoneContents, CHECK_AT_MOST, UNIT_ELEMENTS,
     UNBOUNDED, 0, "", "DMM 202.8 (no printing in the FIM clear zone but the FIM)"},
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
    {"imb.fields", "Intelligent Mail barcode fields", IF_IMB_CHOSEN, ImbFieldsValid, CHECK_TEXT, UNIT_TEXT,
     UNBOUNDED, UNBOUNDED, "valid", "DMM 708.4; USPS-B-3200"},
    {"imb.barcode_id", "IMb barcode identifier of reply mail", IF_IMB_CHOSEN, ImbBarcodeId, CHECK_TEXT,
     UNIT_TEXT, UNBOUNDED, UNBOUNDED, "00", "DMM 505.1.7; USPS Business Reply Mail with IMb (single-piece: 00)"},
    {"imb.service_type", "IMb service type for Business Reply", IF_IMB_CHOSEN | IF_BUSINESS, ImbServiceType,
     CHECK_LISTED, UNIT_TEXT, UNBOUNDED, UNBOUNDED, "", "USPS Business Reply Mail with IMb (STID 708, 502)"},
    {"imb.service_type", "IMb service type for Courtesy Reply", IF_IMB_CHOSEN | IF_COURTESY, ImbServiceType,
     CHECK_LISTED, UNIT_TEXT, UNBOUNDED, UNBOUNDED, "", "DMM Advisory 18 Feb 2010 (STID 703 for Courtesy Reply)"},
    {"imb.routing", "IMb routing code for Business Reply (ZIP+4)", IF_IMB_CHOSEN | IF_BUSINESS,
     ImbRoutingDigits, CHECK_RANGE, UNIT_DIGITS, 9, 9, "", "DMM 505.1.7; Publication 28"},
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
    {"imb.quiet_zone", "IMb quiet zones (0.125 / 0.028 in clear)", IF_IMB_PRINTED,
     ImbQuietZoneContents, CHECK_AT_MOST, UNIT_ELEMENTS, UNBOUNDED, 0, "",
     "USPS-B-3200; DMM 202.5 (no printing in the quiet zones)"},
    {"barcode.clear_zone", "Barcode clear zone holds only the bar code", 0, BarcodeZoneContents, CHECK_AT_MOST,
     UNIT_ELEMENTS, UNBOUNDED, 0, "", "DMM 202.5 (no printing in the barcode clear zone but the bar code)"},
    {"ink.codes", "Ink of the FIM and the bar code", 0, CodeInks, CHECK_PREFERRED, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "black", "DMM 708.4; USPS-B-3200 (print reflectance difference)"},
    {"address.size", "Address characters (8 points, 0.080 in high)", IF_ADDRESS, AddressPoints, CHECK_AT_LEAST,
     UNIT_POINTS, 8, UNBOUNDED, "", "DMM 202 (delivery address: at least 8-point type)"},
    {"bars.thickness", "Horizontal bar thickness", IF_BUSINESS, BarThickness, CHECK_RANGE, UNIT_INCH, 0.0625,
     0.1875, "", "DMM 505.1.7"},
    {"bars.length", "Horizontal bar length", IF_BUSINESS, BarLength, CHECK_AT_LEAST, UNIT_INCH, 1.0, UNBOUNDED,
     "", "DMM 505.1.7"},
    {"bars.beside_fim", "Horizontal bars' left end from the right edge",
     IF_BUSINESS, BarsLeftFromEdge, CHECK_AT_MOST, UNIT_INCH, UNBOUNDED, 1.75, "", "DMM 505.1.7"},
    {"bars.above_address", "Lowest bar above the delivery line's capitals", IF_BUSINESS,
     BarsAboveDeliveryLine, CHECK_AT_LEAST, UNIT_INCH, 0, UNBOUNDED, "", "DMM 505.1.7"},
    {"bars.beside_address", "Delivery-address line's right end to the bars", IF_BUSINESS, DeliveryLineToBars,
     CHECK_AT_LEAST, UNIT_INCH, 0.5, UNBOUNDED, "", "DMM 505.1.7"},
    {"brm.legend", "BUSINESS REPLY legend", IF_BUSINESS, BrmLegend, CHECK_FILLED, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "", "DMM 505.1.7"},
    {"brm.permit_number", "Permit number", IF_BUSINESS, PermitNumber, CHECK_FILLED, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "", "DMM 505.1.7"},
    {"brm.permit_city", "Permit city", IF_BUSINESS, PermitCity, CHECK_FILLED, UNIT_TEXT, UNBOUNDED, UNBOUNDED,
     "", "DMM 505.1.7"},
    {"brm.permit_state", "Permit state", IF_BUSINESS, PermitState, CHECK_FILLED, UNIT_TEXT, UNBOUNDED,
     UNBOUNDED, "", "DMM 505.1.7"},
    {"brm.paid_line", "POSTAGE WILL BE PAID BY ADDRESSEE line", IF_BUSINESS, PaidLine, CHECK_FILLED,
     UNIT_TEXT, UNBOUNDED, UNBOUNDED, "", "DMM 505.1.7"},
    {"brm.endorsement", "NO POSTAGE NECESSARY endorsement", IF_BUSINESS, Endorsement, CHECK_FILLED, UNIT_TEXT,
     UNBOUNDED, UNBOUNDED, "", "DMM 505.1.7"},
    {"paper.fit", "Mailpiece block fits the paper", 0, PaperFit, CHECK_TEXT, UNIT_TEXT, UNBOUNDED, UNBOUNDED,
     "fits", "Paper/position settings"},
    {"printer.fim_margin", "FIM height the print queue prints", IF_FIM_PRINTED, FimPrintedByQueue,
     CHECK_WARN_BELOW, UNIT_INCH, FIM_MIN_HEIGHT / 1000.0, UNBOUNDED, "", "Print queue margins; DMM 708.9"},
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
        {IF_LABEL, form == 0},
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
        {IF_IMB_CHOSEN, postnetType && imb},
        {IF_IMB_NOT_CHOSEN, !(postnetType && imb)},
        {IF_ADDRESS, AddressLinesInUse(p.mp.address) > 0},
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
    case UNIT_POINTS: std::snprintf(text, sizeof text, "%.0f%s", value, withUnit ? " pt" : ""); break;
    default: std::snprintf(text, sizeof text, "%g", value); break;
    }
    return text;
}

int RuleReplyKind(const PostalRule& rule) {
    return (rule.conditions & IF_COURTESY) != 0 ? REPLY_COURTESY : REPLY_BUSINESS;
}

bool Listed(const PostalRule& rule, const std::string& text) {
    for (const char* const* listed = ReplyServiceTypes(RuleReplyKind(rule)); **listed != '\0'; ++listed)
        if (text == *listed) return true;
    return false;
}

// "708 or 502".
std::string ListedText(const PostalRule& rule) {
    std::string text;
    for (const char* const* listed = ReplyServiceTypes(RuleReplyKind(rule)); **listed != '\0'; ++listed)
        text += (text.empty() ? "" : " or ") + std::string(*listed);
    return text;
}

std::string AllowedText(const PostalRule& rule) {
    if (rule.unit == UNIT_ELEMENTS) return "none";
    switch (rule.check) {
    case CHECK_LISTED: return ListedText(rule);
    case CHECK_RANGE:
        if (rule.low == rule.high) return Formatted(rule.unit, rule.low);
        return Formatted(rule.unit, rule.low, false) + "-" + Formatted(rule.unit, rule.high);
    case CHECK_AT_LEAST:
    case CHECK_WARN_BELOW: return "at least " + Formatted(rule.unit, rule.low);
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
    case CHECK_PREFERRED: return m.text == rule.expected ? RULE_PASS : RULE_WARNING;
    case CHECK_LISTED: return Listed(rule, m.text) ? RULE_PASS : RULE_WARNING;
    case CHECK_WARN_BELOW: return WithinLow(rule, m.value) ? RULE_PASS : RULE_WARNING;
    }
    if (!ok) return RULE_FAIL;
    return m.advice ? RULE_WARNING : RULE_PASS;
}

RuleResult Result(const PostalRule& rule, const Measure& m) {
    RuleResult result;
    result.id = rule.id;
    result.rule = rule.rule;
    result.unit = rule.unit;
    result.numeric = m.numeric && rule.unit != UNIT_TEXT;
    result.value = m.value;
    result.hasLow = rule.check == CHECK_RANGE || rule.check == CHECK_AT_LEAST || rule.check == CHECK_WARN_BELOW;
    result.hasHigh = rule.check == CHECK_RANGE || rule.check == CHECK_AT_MOST;
    result.low = rule.low;
    result.high = rule.high;
    result.measured = m.numeric && m.text.empty() ? Formatted(rule.unit, m.value) : m.text;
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
    Piece piece{mailpiece, 0, 0, PRINTER_PS1, {}, 0, nullptr, nullptr};
    Inch1000 length = 0, height = 0;
    // The job's layout before the check has refused a type without a size.
    static_cast<void>(GetMPHorzVert(length, height));
    piece.length = length;
    piece.height = height;
    piece.printerType = kind == JOB_PCL_PRINT ? PRINTER_PCL5 : PRINTER_PS1;
    const PrintPlan plan = PlanSeparation(mailpiece, SEPARATION_COMPOSITE, false);
    if (const PlanMark* fim = FindMark(plan, MARK_FIM)) {
        piece.fimBars = fim->bars;
        piece.fimTop = PrintedBarTop(kind, *fim, fim->bars[0]);
        piece.fimMark = fim;
    }
    piece.codeMark = FindMark(plan, PrintsImb(mailpiece) ? MARK_IMB : MARK_POSTNET);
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
