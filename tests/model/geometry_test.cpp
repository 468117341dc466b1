#include "model/imb_code.h"
#include "model/geometry.h"

#include "model/char_widths.h"
#include "model/mp_type.h"
#include "tests/model/model_fixture.h"

namespace {

class GeometryTest : public ModelTest {};

TEST(RoundHalfUp, HalvesGoUp) {
    EXPECT_EQ(RoundHalfUp(62.5), 63);
    EXPECT_EQ(RoundHalfUp(187.5), 188);
    EXPECT_EQ(RoundHalfUp(16.5), 17);
    EXPECT_EQ(RoundHalfUp(16.49), 16);
    EXPECT_EQ(RoundHalfUp(22.222), 22);
    EXPECT_EQ(EmHeight(12), 167);
    EXPECT_EQ(EmHeight(21), 292);
}

TEST_F(GeometryTest, SizeChecksRunInOrderWithTheirMessages) {
    struct Case {
        MPType type;
        int length, height;
        ResultCode code;
        int message;  // 0 none
    } cases[] = {
        {11, 9500, 4125, RC_OK, 0},
        {11, 4999, 3000, RC_TOO_SHORT, 13},
        {31, 4999, 3000, RC_TOO_SHORT, 14},
        {21, 11501, 6200, RC_TOO_LONG, 21},
        {31, 11501, 4000, RC_TOO_LONG, 22},
        {11, 8000, 3499, RC_TOO_LOW, 17},
        {31, 8000, 3499, RC_TOO_LOW, 18},
        {11, 11500, 6126, RC_TOO_HIGH, 25},
        {31, 11500, 6126, RC_TOO_HIGH, 26},
        {12, 4999, 3500, RC_TOO_SHORT, 15},
        {32, 4999, 3500, RC_TOO_SHORT, 16},
        {12, 6100, 4000, RC_TOO_LONG, 23},
        {32, 6100, 4000, RC_TOO_LONG, 24},
        {22, 6000, 4251, RC_TOO_HIGH, 27},
        {32, 6000, 4251, RC_TOO_HIGH, 28},
        {12, 5000, 3499, RC_TOO_LOW, 19},
        {32, 5000, 3499, RC_TOO_LOW, 20},
        {12, 5200, 4000, RC_OK, 0},     // ratio 1.300000 exactly
        {12, 6000, 4250, RC_OK, 0},     // the limits themselves pass
        {13, 100, 20000 / 2, RC_OK, 0}, // label forms are not checked
        {24, 1, 1, RC_OK, 0},
    };
    for (const Case& c : cases) {
        Shown().clear();
        mailpiece.layout.type = c.type;
        EXPECT_EQ(CheckSize(c.length, c.height, true), c.code) << c.type << " " << c.length;
        if (c.message == 0) {
            EXPECT_TRUE(Shown().empty()) << c.type << " " << c.length;
        } else {
            EXPECT_TRUE(ShownOnly(c.message)) << c.type << " " << c.length;
        }
        Shown().clear();
        EXPECT_EQ(CheckSize(c.length, c.height, false), c.code);
        EXPECT_TRUE(Shown().empty());
    }
}

TEST_F(GeometryTest, RatioRefusalTextNamesTheFormAndTheRemedy) {
    struct Case {
        MPType type;
        int length, height;
        const char* text;  // "" when the ratio passes
    } cases[] = {
        {11, 9500, 4125, ""},  // 2.303
        {11, 5000, 4125,
         "The length-to-height ratio for an envelope must be between 1.30 and 2.50.  The ratio "
         "for the dimensions you've entered is not within this range (it's 1.21). You must type "
         "a larger value for the length or a smaller value for the height."},
        {31, 11000, 4000,
         "The length-to-height ratio for an envelope must be between 1.30 and 2.50.  The ratio "
         "for the dimensions you've entered is not within this range (it's 2.75). You must type "
         "a smaller value for the length or a larger value for the height."},
        {12, 5000, 4000,
         "The length-to-height ratio for a card must be between 1.30 and 2.50.  The ratio for "
         "the dimensions you've entered is not within this range (it's 1.25). You must type a "
         "larger value for the length or a smaller value for the height."},
        {12, 5200, 4000, ""},   // exactly 1.30
        {11, 10000, 4000, ""},  // exactly 2.50
    };
    for (const Case& c : cases) {
        Shown().clear();
        mailpiece.layout.type = c.type;
        ResultCode rc = CheckSize(c.length, c.height, true);
        if (c.text[0] == '\0') {
            EXPECT_EQ(rc, RC_OK) << c.length;
            EXPECT_TRUE(Shown().empty());
            continue;
        }
        EXPECT_EQ(rc, RC_BAD_RATIO);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0], c.text);
        // Without messages the text is formatted but not shown.
        Shown().clear();
        EXPECT_EQ(CheckSize(c.length, c.height, false), RC_BAD_RATIO);
        EXPECT_TRUE(Shown().empty());
        EXPECT_STREQ(messageBuffer, c.text);
    }
}

TEST_F(GeometryTest, ASizeRefusalLeavesTheDesignUntouched) {
    mailpiece.settings.cardLength = 6100;
    mailpiece.settings.cardHeight = 4000;
    mailpiece.layout.type = MP_COURTESY_CARD;
    mailpiece.layout.X1 = 1234;
    EXPECT_EQ(ComputeLayout(true), RC_TOO_LONG);
    EXPECT_TRUE(ShownOnly(24));
    EXPECT_EQ(mailpiece.layout.X1, 1234);
}

TEST_F(GeometryTest, MarkMarginAppearsWithAnyPerimeterOption) {
    std::uint8_t MailpieceSettings::*flags[] = {
        &MailpieceSettings::trimMarks, &MailpieceSettings::cornerMarks,
        &MailpieceSettings::registrationMarks, &MailpieceSettings::reservedMarks,
        &MailpieceSettings::idText};
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    EXPECT_EQ(mailpiece.layout.markMargin, 0);
    EXPECT_EQ(mailpiece.layout.X0, 0);
    EXPECT_EQ(mailpiece.layout.sheetWidth, 9500);
    mailpiece.settings.bleed = 250;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    EXPECT_EQ(mailpiece.layout.X0, 250);  // the trim corner at (b, b)
    EXPECT_EQ(mailpiece.layout.Y0, 250);
    Rect bareFim = mailpiece.fim.bounds;
    Rect bareAddress = mailpiece.address.bounds;
    for (auto flag : flags) {
        mailpiece.settings.*flag = 1;
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        const MailpieceLayout& l = mailpiece.layout;
        EXPECT_EQ(l.markMargin, 250);
        EXPECT_EQ(l.X0, 500);
        EXPECT_EQ(l.Y1, 500 + 4125);
        EXPECT_EQ(l.sheetWidth, 500 + 500 + 9500);
        EXPECT_EQ(l.sheetHeight, 500 + 500 + 4125);
        EXPECT_EQ(mailpiece.fim.bounds.left, bareFim.left + 250);
        EXPECT_EQ(mailpiece.fim.bounds.bottom, bareFim.bottom + 250);
        EXPECT_EQ(mailpiece.address.bounds.bottom, bareAddress.bottom + 250);
        mailpiece.settings.*flag = 0;
    }
}

TEST_F(GeometryTest, PerimeterMarksFollowTheFrame) {
    MailpieceSettings& s = mailpiece.settings;
    s.trimMarks = s.cornerMarks = s.registrationMarks = 1;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    const MailpieceLayout& l = mailpiece.layout;
    // M = 250, b = 0: X0 = Y0 = 250, X1 = 9750, Y1 = 4375, W = 10000, H = 4625.
    ExpectLine(l.cornerMarks[0], 230, 230, 730, 230, 2, 3, "lower-left across");
    ExpectLine(l.cornerMarks[1], 230, 230, 230, 730, 2, 3, "lower-left up");
    ExpectLine(l.cornerMarks[2], 9770, 230, 9270, 230, 2, 3, "lower-right across");
    ExpectLine(l.cornerMarks[3], 9770, 230, 9770, 730, 2, 3, "lower-right up");
    ExpectLine(l.cornerMarks[4], 9770, 4395, 9270, 4395, 2, 3, "upper-right across");
    ExpectLine(l.cornerMarks[5], 9770, 4395, 9770, 3895, 2, 3, "upper-right down");
    ExpectLine(l.cornerMarks[6], 230, 4395, 730, 4395, 2, 3, "upper-left across");
    ExpectLine(l.cornerMarks[7], 230, 4395, 230, 3895, 2, 3, "upper-left down");
    const int centres[4][2] = {{125, 2312}, {5000, 4500}, {9875, 2312}, {5000, 125}};
    for (int i = 0; i < 4; ++i) {
        const RegistrationTarget& t = l.registrationMarks[i];
        int cx = centres[i][0], cy = centres[i][1];
        EXPECT_EQ(t.centerX, cx);
        EXPECT_EQ(t.centerY, cy);
        EXPECT_EQ(t.radius, 50);
        EXPECT_EQ(t.innerWeight, 2);
        EXPECT_EQ(t.outerWeight, 7);
        ExpectLine(t.horizontalArm, cx - 83, cy, cx + 84, cy, 2, 7, "arm across");
        ExpectLine(t.verticalArm, cx, cy - 83, cx, cy + 84, 2, 7, "arm up");
    }
    EXPECT_EQ(l.trimMarkInk, 7);
    EXPECT_EQ(l.cornerMarkInk, 7);
    EXPECT_EQ(l.registrationMarkInk, 7);
}

TEST_F(GeometryTest, FimPositionsAndPatterns) {
    struct Case {
        MPType type;
        int position;
        char letter;
        int bottom, top;
        std::vector<int> offsets;
    } cases[] = {
        // Y1 = 4125; right edge 9500 - 1750 = 7750, first bar at 7750 - 781 = 6969.
        {11, 1, 'C', 3500, 4125, {0, 63, 185, 309, 432, 495}},
        {21, 2, 'B', 3500, 4188, {0, 120, 177, 305, 364, 490}},
        {31, 3, 'A', 3417, 4042, {0, 63, 245, 432, 495}},
    };
    for (const Case& c : cases) {
        mailpiece.layout.type = c.type;
        mailpiece.settings.fimPosition = static_cast<std::int16_t>(c.position);
        if (c.type == 31) SetAddress({});
        ASSERT_EQ(ComputeLayout(false), RC_OK) << c.type;
        const FimElement& fim = mailpiece.fim;
        EXPECT_EQ(fim.fimLetter, c.letter);
        ExpectRect(fim.bounds, 6500, c.bottom, 7750, c.top, "FIM");
        ASSERT_EQ(fim.barCount, static_cast<int>(c.offsets.size()));
        for (std::size_t i = 0; i < c.offsets.size(); ++i) EXPECT_EQ(fim.barX[i], 6969 + c.offsets[i]);
    }
    // Position 2 stands 63 above the top: bars 688 high.
    mailpiece.layout.type = 11;
    mailpiece.settings.fimPosition = 2;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    EXPECT_EQ(mailpiece.fim.bounds.top - mailpiece.fim.bounds.bottom, 688);
    EXPECT_EQ(mailpiece.fim.bounds.top - mailpiece.layout.Y1, 63);
}

TEST_F(GeometryTest, InternalErrorsAreShownEvenWithoutMessages) {
    mailpiece.settings.fimPosition = 4;
    EXPECT_EQ(ComputeLayout(false), RC_DATA_NOT_AS_EXPECTED);
    EXPECT_TRUE(ShownOnly(37));
    Shown().clear();
    mailpiece.settings.fimPosition = 1;
    mailpiece.layout.type = 15;
    EXPECT_EQ(ComputeLayout(false), RC_DATA_NOT_AS_EXPECTED);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Invalid MPType in GetMPHorzVert().", 0), 0u);
}

TEST_F(GeometryTest, HorizontalBarsByThicknessAndHeight) {
    struct Case {
        int thickness, height, count, gap;
    } cases[] = {
        {63, 4125, 10, 56}, {63, 4000, 9, 56}, {63, 4600, 12, 56},
        {125, 4125, 6, 83}, {125, 3900, 5, 83}, {125, 5000, 7, 83},
        {188, 4125, 4, 91}, {188, 3600, 4, 91}, {188, 6000, 5, 91},
    };
    for (const Case& c : cases) {
        mailpiece.settings.horizBarThickness = static_cast<Inch1000>(c.thickness);
        mailpiece.settings.envelopeHeight = static_cast<Inch1000>(c.height);
        mailpiece.settings.envelopeLength = static_cast<Inch1000>(c.height * 2 > 11500 ? 11500 : c.height * 2);
        ASSERT_EQ(ComputeLayout(false), RC_OK) << c.thickness << " " << c.height;
        const HorizBarsElement& bars = mailpiece.horizBars;
        const Rect& outer = mailpiece.postageBlock.outer;
        EXPECT_EQ(bars.barCount, c.count) << c.thickness << " " << c.height;
        EXPECT_EQ(bars.barLength, 1060);
        for (int k = 0; k < c.count; ++k) {
            EXPECT_EQ(bars.barY[k], outer.bottom - (k + 1) * (c.thickness + c.gap));
        }
        EXPECT_EQ(bars.bounds.top, outer.bottom - c.gap);
        EXPECT_EQ(bars.bounds.bottom, bars.barY[c.count - 1]);
    }
}

TEST_F(GeometryTest, ReturnAddressLinesByLengthAndCutAtTheFim) {
    struct Case {
        int length, height, expected;
    } cases[] = {
        {5000, 3500, 1620},  // 2,000 would pass the FIM's left edge at 2,000
        {6000, 3500, 2000},
        {6500, 3500, 2500},
        {8000, 3500, 2500},
        {9500, 4125, 2750},
    };
    mailpiece.settings.returnAddressLines = 4;
    mailpiece.settings.returnAddressLineWeight = 17;
    for (const Case& c : cases) {
        mailpiece.settings.envelopeLength = static_cast<Inch1000>(c.length);
        mailpiece.settings.envelopeHeight = static_cast<Inch1000>(c.height);
        ASSERT_EQ(ComputeLayout(false), RC_OK) << c.length;
        const ReturnAddressElement& ra = mailpiece.returnAddress;
        int fimLeft = c.length - 1750 - 1250;
        int expected = c.expected;
        EXPECT_LE(380 + expected, fimLeft);
        EXPECT_EQ(ra.x, 380);
        EXPECT_EQ(ra.length, expected) << c.length;
        EXPECT_EQ(ra.lineY[0], c.height - 247);
        EXPECT_EQ(ra.lineY[3], c.height - 247 - 3 * 190);
        ExpectRect(ra.bounds, 380, c.height - 247 - 570 - 8, 380 + expected, c.height - 247 + 8,
                   "return address");
    }
}

TEST_F(GeometryTest, OutlineShapes) {
    // 9.5 x 4.125 thin bars: y0 = 2920, pitch 119; bars top 2983; bars left 8240.
    struct Case {
        int blockType;
        int thickness;
        Rect outline;
        Rect bounds;
    } cases[] = {
        {1, 63, {2460, 2398, 5980, 2961}, {2449, 2387, 5991, 2972}},
        // Lines, thin bars: from the middle of bar 0 (2951) to that of bar 5 (2325 + 31).
        {2, 63, {2460, 2356, 5980, 2951}, {2460, 2325, 5980, 2982}},
        // Lines, medium bars: the box rule with weight 63, top = bars top - 63.
        {2, 125, {2460, 0, 5980, 0}, {2460, 0, 5980, 0}},
        // Long Lines reach the bars' right end.
        {3, 63, {2460, 2356, 9300, 2951}, {2460, 2325, 9300, 2982}},
    };
    for (Case c : cases) {
        mailpiece.settings.BRMBlockType = static_cast<std::int16_t>(c.blockType);
        mailpiece.settings.horizBarThickness = static_cast<Inch1000>(c.thickness);
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        const OutlineElement& o = mailpiece.outline;
        if (c.blockType == 2 && c.thickness == 125) {
            // y0 = 3039 - 208 = 2831, bars top 2956: top 2893, bottom 2330.
            c.outline = {2460, 2330, 5980, 2893};
            c.bounds = {2460, 2299, 5980, 2924};
        }
        ExpectRect(o.outline, c.outline.left, c.outline.bottom, c.outline.right, c.outline.top,
                   "outline");
        ExpectRect(o.bounds, c.bounds.left, c.bounds.bottom, c.bounds.right, c.bounds.top,
                   "outline bounds");
    }
}

// The outline's top by the height of the piece, with thin bars unless
// stated: below 3,500 it hangs 820 under the top; up to 3,900 a Box stands
// 200 above the bars and Lines half their weight into them; up to 4,750 the
// weight into them; taller pieces lift it by 400 (550 above 5,500) less the
// extra height. Return-address lines push it below them; Lines on thin bars
// and Long Lines run from bar 0 to bar 5, dropped by 2 or 4 bar pitches.
TEST_F(GeometryTest, OutlineTopFollowsTheHeight) {
    struct Case {
        MPType type;
        int length, height, blockType, thickness, returnLines;
        Rect outline;
    } cases[] = {
        {13, 9500, 3400, 1, 63, 0, {2460, 2017, 5980, 2580}},  // 3400 - 820
        {11, 8000, 3600, 1, 63, 0, {1710, 2095, 5230, 2658}},  // bars top 2458 + 200
        {11, 8000, 3600, 2, 125, 0, {1710, 1837, 5230, 2400}}, // bars top 2431 - 31
        {11, 9500, 4500, 1, 63, 0, {2460, 2773, 5980, 3336}},  // bars top 3358 - 22
        {11, 9500, 5000, 1, 63, 0, {2460, 3423, 5980, 3986}},  // 3858 - 22 - 250 + 400
        {11, 9500, 5600, 1, 63, 0, {2460, 3573, 5980, 4136}},  // 4458 - 22 - 850 + 550
        {13, 9500, 3400, 1, 63, 4, {2460, 1812, 5980, 2375}},  // return lines' bottom 2575 - 200
        {11, 9500, 5000, 2, 63, 0, {2460, 2993, 5980, 3588}},  // bars 0 and 5, 2 x 119 lower
        {11, 9500, 5600, 3, 63, 0, {2460, 3355, 9300, 3950}},  // bars 0 and 5, 4 x 119 lower
    };
    SetAddress({"ACME", "PO BOX 1", "TOWN ST 12345"});
    MailpieceSettings& s = mailpiece.settings;
    s.returnAddressLineWeight = 17;
    for (const Case& c : cases) {
        mailpiece.layout.type = c.type;
        s.envelopeLength = s.form3Length = static_cast<Inch1000>(c.length);
        s.envelopeHeight = s.form3Height = static_cast<Inch1000>(c.height);
        s.BRMBlockType = static_cast<std::int16_t>(c.blockType);
        s.horizBarThickness = static_cast<Inch1000>(c.thickness);
        s.returnAddressLines = static_cast<std::int16_t>(c.returnLines);
        ASSERT_EQ(ComputeLayout(false), RC_OK) << c.height;
        const Rect& o = c.outline;
        ExpectRect(mailpiece.outline.outline, o.left, o.bottom, o.right, o.top,
                   std::to_string(c.height).c_str());
    }
}

TEST_F(GeometryTest, LongLinesWithFewBarsEndAtTheLastBar) {
    mailpiece.settings.BRMBlockType = 3;
    mailpiece.settings.horizBarThickness = 188;  // four bars at 4.125 inches
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    const HorizBarsElement& bars = mailpiece.horizBars;
    ASSERT_EQ(bars.barCount, 4);
    EXPECT_EQ(mailpiece.outline.outline.top, bars.barY[0] + 94);
    EXPECT_EQ(mailpiece.outline.outline.bottom, bars.barY[3] + 94);
}

TEST_F(GeometryTest, SixLinesThatDoNotFitAtSixPointsAreRefused) {
    SetAddress(std::vector<std::string>(6, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOP"));
    struct Case {
        MPType type;
        int length, height;
        int message;
    } cases[] = {
        // 5 x 3.5 card: the height fits at 9 points, the width not even at 6
        // (42 x 57 = 2,394 over an area 3,740 - 500 - 1,050 = 2,190 wide).
        {MP_BUSINESS_CARD, 5000, 3500, 74},
        // A label 2.4 inches high: the area is 58 high, six lines need 622 at 6.
        {MP_BUSINESS_FORM3, 5000, 2400, 75},
    };
    for (const Case& c : cases) {
        Shown().clear();
        mailpiece.layout.type = c.type;
        mailpiece.settings.cardLength = mailpiece.settings.form3Length = static_cast<Inch1000>(c.length);
        mailpiece.settings.cardHeight = mailpiece.settings.form3Height = static_cast<Inch1000>(c.height);
        Rect before = mailpiece.address.bounds;
        EXPECT_EQ(ComputeLayout(true), RC_DOES_NOT_FIT) << c.type;
        EXPECT_TRUE(ShownOnly(c.message)) << c.type;
        EXPECT_EQ(mailpiece.address.bounds.top, before.top);
        EXPECT_EQ(mailpiece.layout.X1, 0);  // nothing of the failed layout is kept
        Shown().clear();
        EXPECT_EQ(ComputeLayout(false), RC_DOES_NOT_FIT);
        EXPECT_TRUE(Shown().empty());
    }
}

TEST_F(GeometryTest, TooWideAddressNamesTheWidth) {
    // A short, wide address on a Business Reply card: the height fits, the width not.
    SetAddress({std::string(40, 'W'), "B", "CITY ST 12345"});
    mailpiece.layout.type = MP_BUSINESS_CARD;
    mailpiece.settings.cardLength = 5000;
    EXPECT_EQ(ComputeLayout(true), RC_DOES_NOT_FIT);
    EXPECT_TRUE(ShownOnly(74));
}

TEST_F(GeometryTest, ShortAddressKeepsItsStartingSize) {
    SetAddress({"A B", "C D", "E 12345"});
    struct Case {
        MPType type;
        int height, points;
    } cases[] = {{11, 4125, 12}, {11, 4600, 13}, {11, 5600, 14}, {31, 4125, 12}};
    for (const Case& c : cases) {
        mailpiece.layout.type = c.type;
        mailpiece.settings.envelopeHeight = static_cast<Inch1000>(c.height);
        mailpiece.settings.envelopeLength = static_cast<Inch1000>(c.height * 2);
        ASSERT_EQ(ComputeLayout(false), RC_OK) << c.height;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(mailpiece.address.lines[i].size, c.points);
    }
}

TEST(CharWidth, BothPrinterTypes) {
    struct Case {
        int printer;
        FontIndex font;
        FontStyle style;
        int points, width;
    } cases[] = {
        {PRINTER_PS1, 0, STYLE_NORMAL, 6, 54},   {PRINTER_PS1, 0, STYLE_BOLD, 6, 55},
        {PRINTER_PS1, 4, STYLE_BOLD, 15, 161},   {PRINTER_PS1, 4, STYLE_BOLD_ITALIC, 15, 161},
        {PRINTER_PS1, 3, STYLE_ITALIC, 12, 92},  {PRINTER_PS1, 6, STYLE_NORMAL, 10, 92},
        {PRINTER_PCL5, 0, STYLE_NORMAL, 12, 101}, {PRINTER_PCL5, 2, STYLE_BOLD, 10, 85},
        {PRINTER_PCL5, 1, STYLE_NORMAL, 12, 89}, {PRINTER_PCL5, 1, STYLE_BOLD, 12, 94},
        {PRINTER_PCL5, 5, STYLE_ITALIC, 12, 88}, {PRINTER_PCL5, 6, STYLE_BOLD_ITALIC, 12, 91},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharWidth(c.printer, c.font, c.style, c.points), c.width)
            << c.printer << " font " << int(c.font) << " style " << int(c.style) << " " << c.points;
    }
}

TEST_F(GeometryTest, PclWidthsNarrowTheAddress) {
    // The area of a 6-inch Courtesy envelope is 4,500 wide.
    SetAddress({std::string(36, 'M'), "B", "CITY ST 12345-6789"});
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    mailpiece.settings.envelopeLength = 6000;
    mailpiece.settings.envelopeHeight = 4000;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    int psSize = mailpiece.address.lines[0].size;
    SetLayoutPrinterType("PCL5");
    SetDefaultFonts("PCL5");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    int pclSize = mailpiece.address.lines[0].size;
    // 36 x 111 = 3,996 (PS1) and 36 x 101 = 3,636 (PCL5) both fit at 12.
    EXPECT_EQ(psSize, 12);
    EXPECT_EQ(pclSize, 12);
    SetAddress({std::string(42, 'M'), "B", "CITY ST 12345-6789"});
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    EXPECT_EQ(mailpiece.address.lines[0].size, 12);  // 42 x 101 = 4,242
    SetLayoutPrinterType("PS1");
    SetDefaultFonts("PS1");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    EXPECT_EQ(mailpiece.address.lines[0].size, 11);  // 42 x 111 = 4,662; 42 x 104 = 4,368
}

// A Business Reply #10 envelope, worked by hand.
//   9.5 x 4.125, type 11, no perimeter options, no bleed, no return lines,
//   FIM at the top, POSTNET in the lower-right corner, Box, thin bars.
// Frame: M = 0; W = 9500, H = 4125; X0 = Y0 = 0; X1 = 9500, Y1 = 4125.
// FIM C: right 9500 - 1750 = 7750, left 6500, bottom 4125 - 625 = 3500,
//   first bar 7750 - 781 = 6969, then +63 +185 +309 +432 +495.
// Postage block: width 1060, height 875, w 22, inset 200:
//   box (8240, 3050)-(9300, 3925); outer grows by 11: (8229, 3039)-(9311, 3936).
//   Text at 8 points: e = trunc(8000/72) = 111, leading trunc(133.2) = 133,
//   T = trunc(4 x 111 x 1.2) + 111 = 532 + 111 = 643,
//   first baseline 3925 - (3925 - 3050 - 22 - 643) / 2 - 111 = 3925 - 105 - 111 = 3709.
// Bars: 10 bars (4,000 < Ht <= 4,500), pitch 63 + 56 = 119, y_k = 3039 - (k+1) x 119:
//   2920 ... 1849; bounds (8240, 1849)-(9300, 2983).
// Outline Box: w 22; 3520 x 563; left = (8240 - 3520) / 2 + 100 = 2460, right 5980;
//   top = 2983 - 22 = 2961, bottom 2398; bounds (2449, 2387)-(5991, 2972).
// Permit: 8 points, x = 2560, available 5980 - 2560 - 40 = 3380.
// BRM text: 21 points, e_B = round(291.67) = 292, e_P = 111, round(1.2 x 111) = 133,
//   T = 425; permit baseline = 2398 + 11 + (2961 - 2398 - 22 - 425) / 2 + 25 = 2492;
//   BRM baseline 2625.
// Paid line: 8 points, step trunc(1.2 x 111) = 133; baseline 2387 - 133 = 2254;
//   bounds (2560, 2121)-(3460, 2387).
// Address: area (1050, 725)-(7740, 2058), height 1333; start 12 points, e = 167;
//   height trunc(3 x 167 x 1.2 + 250.5) = trunc(851.7) = 851; widest line 25 x 111 = 2775.
//   x = max(1050, 2560) = 2560; top = 2058 - (1333 - 851) / 2 = 1817, bottom 966;
//   baselines 1650, 1450, 1250, 1050 (step trunc(200.4) = 200).
//   Second-last 1250 is not above 2250; the line before the delivery line (1450)
//   is not above the lowest bar's bottom 1849: nothing moves.
//   POSTNET at (9500 - 3875, 250) = (5625, 250), 52 bars: 51 x 46 + 20 = 2366 wide.
TEST_F(GeometryTest, BusinessReplyEnvelopeByHand) {
    ASSERT_EQ(AnalyseAndSetAddress(REPLY_BUSINESS, false,
                                   {"ACME WIDGET COMPANY", "ATTN ORDER DEPT", "PO BOX 1234",
                                    "SPRINGFIELD IL 62704-1234"}),
              RC_OK);
    ASSERT_EQ(mailpiece.address.deliveryLine, 2);
    ASSERT_STREQ(mailpiece.postnet.zipDigits, "627041234");

    ASSERT_EQ(ComputeLayout(true), RC_OK);
    EXPECT_TRUE(Shown().empty());
    const Mailpiece& mp = mailpiece;
    const MailpieceLayout& l = mp.layout;
    EXPECT_EQ(l.markMargin, 0);
    EXPECT_EQ(l.sheetOriginX, 0);
    EXPECT_EQ(l.sheetOriginY, 0);
    EXPECT_EQ(l.sheetWidth, 9500);
    EXPECT_EQ(l.sheetHeight, 4125);
    ExpectRect({l.X0, l.Y0, l.X1, l.Y1}, 0, 0, 9500, 4125, "trim");

    EXPECT_EQ(mp.fim.fimLetter, 'C');
    ExpectRect(mp.fim.bounds, 6500, 3500, 7750, 4125, "FIM");
    const int fimBars[] = {6969, 7032, 7154, 7278, 7401, 7464};
    ASSERT_EQ(mp.fim.barCount, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mp.fim.barX[i], fimBars[i]);

    const PostageBlockElement& pb = mp.postageBlock;
    ExpectRect(pb.box, 8240, 3050, 9300, 3925, "postage box");
    ExpectRect(pb.outer, 8229, 3039, 9311, 3936, "postage outer");
    EXPECT_EQ(pb.lineWeight, 22);
    EXPECT_EQ(pb.lineCount, 5);
    EXPECT_EQ(pb.leading, 133);
    const char* words[] = {"NO POSTAGE", "NECESSARY", "IF MAILED", "IN THE", "UNITED STATES"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(pb.lines[i].text, words[i]);
        EXPECT_EQ(pb.lines[i].size, 8);
        EXPECT_EQ(pb.lines[i].y, 3709 - i * 133);
        EXPECT_EQ(pb.lines[i].x, 8240);
        EXPECT_EQ(pb.lines[i].font, 2);
    }

    const HorizBarsElement& bars = mp.horizBars;
    ASSERT_EQ(bars.barCount, 10);
    EXPECT_EQ(bars.barLength, 1060);
    EXPECT_EQ(bars.thickness, 63);
    EXPECT_EQ(bars.gap, 56);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(bars.barY[k], 3039 - (k + 1) * 119);
    ExpectRect(bars.bounds, 8240, 1849, 9300, 2983, "bars");
    EXPECT_EQ(pb.outer.bottom - bars.bounds.top, 56);

    EXPECT_EQ(mp.outline.weight, 22);
    ExpectRect(mp.outline.outline, 2460, 2398, 5980, 2961, "outline");
    ExpectRect(mp.outline.bounds, 2449, 2387, 5991, 2972, "outline bounds");

    EXPECT_STREQ(mp.permit.line.text, "FIRST-CLASS MAIL PERMIT NO.");
    EXPECT_EQ(mp.permit.line.size, 8);
    EXPECT_EQ(mp.permit.line.x, 2560);
    EXPECT_EQ(mp.permit.line.y, 2492);
    EXPECT_EQ(mp.permit.availableWidth, 3380);

    EXPECT_STREQ(mp.brmText.line.text, "BUSINESS REPLY MAIL");
    EXPECT_EQ(mp.brmText.line.size, 21);
    EXPECT_EQ(mp.brmText.line.x, 2560);
    EXPECT_EQ(mp.brmText.line.y, 2625);
    EXPECT_EQ(mp.brmText.line.style, STYLE_BOLD);
    ExpectRect(mp.brmText.bounds, 2560, 2625, 5980, 2917, "BRM text");

    EXPECT_STREQ(mp.postagePaid.line.text, "POSTAGE WILL BE PAID BY ADDRESSEE");
    EXPECT_EQ(mp.postagePaid.line.size, 8);
    EXPECT_EQ(mp.postagePaid.line.x, 2560);
    EXPECT_EQ(mp.postagePaid.line.y, 2254);
    ExpectRect(mp.postagePaid.bounds, 2560, 2121, 3460, 2387, "paid line");

    const int baselines[] = {1650, 1450, 1250, 1050};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mp.address.lines[i].x, 2560);
        EXPECT_EQ(mp.address.lines[i].y, baselines[i]);
        EXPECT_EQ(mp.address.lines[i].size, 12);
    }
    ExpectRect(mp.address.bounds, 2560, 966, 5335, 1817, "address");
    EXPECT_EQ(mp.postnet.x, 5625);
    EXPECT_EQ(mp.postnet.y, 250);
    ExpectRect(mp.postnet.bounds, 5625, 250, 7991, 375, "POSTNET");
}

// A Courtesy Reply card, worked by hand.
//   6 x 4.25, type 32, trim marks (M = 250), no bleed, three return lines of
//   weight 10, FIM at the top, POSTNET above the address,
//   "PLEASE PLACE POSTCARD POSTAGE HERE".
// Frame: W = 6500, H = 4750; X0 = Y0 = 250; X1 = 6250, Y1 = 4500.
// Trim marks: (50,250)-(200,250), (250,50)-(250,200), (6450,250)-(6300,250),
//   (6250,50)-(6250,200), (6450,4500)-(6300,4500), (6250,4700)-(6250,4550),
//   (50,4500)-(200,4500), (250,4700)-(250,4550); weights 2 and 7.
// FIM A: right 4500, left 3250, bottom 3875, top 4500; bars 3719 +0 +63 +245 +432 +495.
// Return lines: length 2,000 (5,000 <= L < 6,500), x = 250 + 380 = 630,
//   y = 4500 - 247 = 4253, 4063, 3873; bounds (630, 3868)-(2630, 4258).
// Postage block: 820 x 750, w 17, inset 200: box (5230, 3550)-(6050, 4300),
//   outer (5222, 3542)-(6058, 4308). Five words at 7 points: e = 97,
//   leading 116, T = trunc(4 x 97 x 1.2) + 97 = 562,
//   first baseline 4300 - (4300 - 3550 - 17 - 562) / 2 - 97 = 4300 - 85 - 97 = 4118.
// Bars: the line x = 6250 from 3542 to 4308. Outline: the FIM's bottom
//   (3250, 3875)-(4500, 3875); the paid line's rectangle is the same.
// Address: area left 1000, right 5500, bottom 975, top min(4150, 3868 - 125,
//   3875 - 125) = 3743; height 2768, width 4500. 12 points, e = 167:
//   height trunc(2 x 167 x 1.2 + 250.5) + 120 = 651 + 120 = 771;
//   width max(21 x 111, 2826) = 2826. x = 1000 + (4500 - 2826) / 2 = 1837.
//   top = 3743 - (2768 - 771) / 2 = 2745, bottom 1974; POSTNET y 2745 - 120 = 2625;
//   first baseline trunc(2625 - 200.4) = 2424, then 2224, 2024.
//   The zone's top + 250 = 1125 lies below 1974: all move down 250:
//   baselines 2174, 1974, 1774; POSTNET y 2375; block (1837, 1724)-(4663, 2495).
//   The delivery point of "123 MAIN ST" is 23: 11 digits, 62 bars, 2826 wide.
TEST_F(GeometryTest, CourtesyReplyCardByHand) {
    MailpieceSettings& s = mailpiece.settings;
    mailpiece.layout.type = MP_COURTESY_CARD;
    s.cardLength = 6000;
    s.cardHeight = 4250;
    s.trimMarks = 1;
    s.returnAddressLines = 3;
    s.returnAddressLineWeight = 10;
    s.postnetPosition = 2;
    std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-37s",
                  "PLEASE PLACE POSTCARD POSTAGE HERE");
    ASSERT_EQ(AnalyseAndSetAddress(REPLY_COURTESY, true,
                                   {"JANE Q PUBLIC", "123 MAIN ST", "ANYTOWN NY 12345-6789"}),
              RC_OK);
    ASSERT_STREQ(mailpiece.postnet.zipDigits, "12345678923");

    ASSERT_EQ(ComputeLayout(true), RC_OK);
    EXPECT_TRUE(Shown().empty());
    const Mailpiece& mp = mailpiece;
    const MailpieceLayout& l = mp.layout;
    EXPECT_EQ(l.markMargin, 250);
    EXPECT_EQ(l.sheetWidth, 6500);
    EXPECT_EQ(l.sheetHeight, 4750);
    ExpectRect({l.X0, l.Y0, l.X1, l.Y1}, 250, 250, 6250, 4500, "trim");
    ExpectLine(l.trimMarks[0], 50, 250, 200, 250, 2, 7, "lower-left horizontal");
    ExpectLine(l.trimMarks[1], 250, 50, 250, 200, 2, 7, "lower-left vertical");
    ExpectLine(l.trimMarks[2], 6450, 250, 6300, 250, 2, 7, "lower-right horizontal");
    ExpectLine(l.trimMarks[3], 6250, 50, 6250, 200, 2, 7, "lower-right vertical");
    ExpectLine(l.trimMarks[4], 6450, 4500, 6300, 4500, 2, 7, "upper-right horizontal");
    ExpectLine(l.trimMarks[5], 6250, 4700, 6250, 4550, 2, 7, "upper-right vertical");
    ExpectLine(l.trimMarks[6], 50, 4500, 200, 4500, 2, 7, "upper-left horizontal");
    ExpectLine(l.trimMarks[7], 250, 4700, 250, 4550, 2, 7, "upper-left vertical");

    EXPECT_EQ(mp.fim.fimLetter, 'A');
    ExpectRect(mp.fim.bounds, 3250, 3875, 4500, 4500, "FIM");
    const int fimBars[] = {3719, 3782, 3964, 4151, 4214};
    ASSERT_EQ(mp.fim.barCount, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(mp.fim.barX[i], fimBars[i]);

    const ReturnAddressElement& ra = mp.returnAddress;
    EXPECT_EQ(ra.x, 630);
    EXPECT_EQ(ra.length, 2000);
    EXPECT_EQ(ra.spacing, 190);
    EXPECT_EQ(ra.lineY[0], 4253);
    EXPECT_EQ(ra.lineY[1], 4063);
    EXPECT_EQ(ra.lineY[2], 3873);
    ExpectRect(ra.bounds, 630, 3868, 2630, 4258, "return address");

    const PostageBlockElement& pb = mp.postageBlock;
    ExpectRect(pb.box, 5230, 3550, 6050, 4300, "postage box");
    ExpectRect(pb.outer, 5222, 3542, 6058, 4308, "postage outer");
    EXPECT_EQ(pb.lineWeight, 17);
    EXPECT_STREQ(pb.chosenText, "PLEASE PLACE POSTCARD POSTAGE HERE");  // trimmed in place
    EXPECT_EQ(pb.lineCount, 5);
    EXPECT_EQ(pb.leading, 116);
    const char* words[] = {"PLEASE", "PLACE", "POSTCARD", "POSTAGE", "HERE"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(pb.lines[i].text, words[i]);
        EXPECT_EQ(pb.lines[i].size, 7);
        EXPECT_EQ(pb.lines[i].y, 4118 - i * 116);
    }

    EXPECT_EQ(mp.horizBars.barCount, 0);
    ExpectRect(mp.horizBars.bounds, 6250, 3542, 6250, 4308, "bars");
    ExpectRect(mp.outline.bounds, 3250, 3875, 4500, 3875, "outline");
    ExpectRect(mp.postagePaid.bounds, 3250, 3875, 4500, 3875, "paid line");

    const int baselines[] = {2174, 1974, 1774};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mp.address.lines[i].x, 1837);
        EXPECT_EQ(mp.address.lines[i].y, baselines[i]);
        EXPECT_EQ(mp.address.lines[i].size, 12);
    }
    ExpectRect(mp.address.bounds, 1837, 1724, 4663, 2495, "address");
    EXPECT_EQ(mp.postnet.x, 1837);
    EXPECT_EQ(mp.postnet.y, 2375);
    ExpectRect(mp.postnet.bounds, 1837, 2375, 4663, 2500, "POSTNET");
}

// A Business Reply card 5 x 3.5 whose line above the delivery line would
// stand above the lowest bar (bottom 2414 - 9 x 119 = 1343).
//   Area (1050, 725)-(3240, 1758): height 1033; four lines at 12 points,
//   height 851; top 1758 - 91 = 1667; baselines 1500, 1300, 1100, 900.
//   The delivery line is line 2 (the ZIP Code stands alone on line 4), so
//   line 1 (1500) comes down to 1343: every line moves 157 down.
//   The bar code in the corner keeps Y0 + 250 instead of dropping to 93.
TEST_F(GeometryTest, CornerBarCodeStaysInItsClearZoneWhenTheAddressMovesDown) {
    mailpiece.layout.type = MP_BUSINESS_CARD;
    mailpiece.settings.cardLength = 5000;
    mailpiece.settings.cardHeight = 3500;
    ASSERT_EQ(AnalyseAndSetAddress(REPLY_BUSINESS, false,
                                   {"ACME CO", "PO BOX 12", "TOWN ST", "12345-6789"}),
              RC_OK);
    ASSERT_EQ(mailpiece.address.deliveryLine, 1);
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    const AddressElement& a = mailpiece.address;
    ASSERT_EQ(mailpiece.horizBars.barY[8], 1343);
    const int baselines[] = {1343, 1143, 943, 743};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.lines[i].y, baselines[i]);
        EXPECT_EQ(a.lines[i].x, 1050);
    }
    ExpectRect(a.bounds, 1050, 659, 1050 + 1110, 1510, "address");
    EXPECT_EQ(mailpiece.postnet.y, 250);
    EXPECT_EQ(mailpiece.postnet.x, 5000 - 3875);
}

// A Courtesy Reply #10 envelope with the bar code below the address.
//   Area (750, 725)-(8750, 3375): the FIM's bottom 3500 - 125 lowers the top.
//   12 points, e = 167: height trunc(2 x 167 x 1.2 + 250.5) + 170 = 821;
//   width max(21 x 111, 2826) = 2826; x = 750 + (8000 - 2826) / 2 = 3337.
//   top = 3375 - (2650 - 821) / 2 = 2461, bottom 1640 = the POSTNET y.
//   The last line stands at 1640 + 170 + 83 = 1893, the lines above it
//   200 higher each: 2293, 2093, 1893. The zone's top + 250 = 875 lies
//   below 1640: everything moves down 250.
TEST_F(GeometryTest, BarCodeBelowTheAddressStandsUnderItsLastLine) {
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    mailpiece.settings.postnetPosition = 3;
    std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-37s", "PLACE STAMP HERE");
    SetAddress({"JANE Q PUBLIC", "123 MAIN ST", "ANYTOWN NY 12345-6789"});
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "%s", "12345678923");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    const AddressElement& a = mailpiece.address;
    const int baselines[] = {2043, 1843, 1643};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.lines[i].x, 3337);
        EXPECT_EQ(a.lines[i].y, baselines[i]) << "line " << i + 1;
    }
    ExpectRect(a.bounds, 3337, 1390, 3337 + 2826, 2211, "address");
    EXPECT_EQ(mailpiece.postnet.x, 3337);
    EXPECT_EQ(mailpiece.postnet.y, 1390);
}

TEST_F(GeometryTest, OneLineAddressAndNoDeliveryLineSkipTheLowering) {
    mailpiece.layout.type = MP_BUSINESS_CARD;
    mailpiece.settings.cardLength = 5000;
    mailpiece.settings.cardHeight = 3500;
    SetAddress({"12345-6789"});
    mailpiece.address.deliveryLine = -1;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    // One line at 12 points: height trunc(250.5) = 250; top 1758 - 391 = 1367.
    EXPECT_EQ(mailpiece.address.lines[0].y, 1367 - 167);
    SetAddress({});
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    EXPECT_EQ(mailpiece.postnet.y, 250);
}

TEST_F(GeometryTest, LabelFormsTakeTheirTextSizesFromTheLength) {
    struct Case {
        MPType type;
        int length, height;
        int permitPoints, brmPoints, permitOffset;
        const char* text;
    } cases[] = {
        {13, 4000, 3000, 5, 10, 136, "BUSINESS REPLY LABEL"},
        {24, 4500, 3000, 6, 14, 100, "BUSINESS REPLY LABEL"},
        {14, 6000, 3500, 8, 19, 100, "BUSINESS REPLY LABEL"},
        {22, 6000, 4000, 8, 19, 100, "BUSINESS REPLY MAIL"},
        {21, 7000, 4000, 8, 21, 100, "BUSINESS REPLY MAIL"},
    };
    SetAddress({});
    for (const Case& c : cases) {
        MailpieceSettings& s = mailpiece.settings;
        s.form3Length = s.form4Length = s.cardLength = s.envelopeLength = static_cast<Inch1000>(c.length);
        s.form3Height = s.form4Height = s.cardHeight = s.envelopeHeight = static_cast<Inch1000>(c.height);
        mailpiece.layout.type = c.type;
        ASSERT_EQ(ComputeLayout(false), RC_OK) << c.type;
        EXPECT_EQ(mailpiece.permit.line.size, c.permitPoints) << c.type;
        EXPECT_EQ(mailpiece.postagePaid.line.size, c.permitPoints) << c.type;
        EXPECT_EQ(mailpiece.brmText.line.size, c.brmPoints) << c.type;
        EXPECT_EQ(mailpiece.permit.line.x - mailpiece.outline.outline.left, c.permitOffset);
        EXPECT_STREQ(mailpiece.brmText.line.text, c.text);
    }
}

TEST_F(GeometryTest, CourtesyPostageTextOneWordPerLine) {
    struct Case {
        const char* chosen;
        int lines, points;
        const char* last;
    } cases[] = {
        {"POST STAMP HERE                      ", 3, 9, "HERE"},
        {"PLEASE PLACE STAMP HERE", 4, 8, "HERE"},
        {"  PLACE FIRST-CLASS POSTAGE HERE ", 4, 8, "HERE"},
        {"PLEASE PLACE FIRST-CLASS POSTAGE HERE", 5, 7, "HERE"},
        {"HELLO THERE", 5, 7, "HERE"},  // no such text: the lines stay as they were
        {"   ", 3, 9, "HERE"},          // nothing to compare: the first text matches
    };
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    SetAddress({});
    for (const Case& c : cases) {
        std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%s", c.chosen);
        ASSERT_EQ(ComputeLayout(false), RC_OK) << c.chosen;
        const PostageBlockElement& pb = mailpiece.postageBlock;
        EXPECT_EQ(pb.lineCount, c.lines) << c.chosen;
        EXPECT_EQ(pb.lines[0].size, c.points) << c.chosen;
        EXPECT_STREQ(pb.lines[c.lines - 1].text, c.last) << c.chosen;
        EXPECT_STREQ(pb.lines[c.lines].text, "") << c.chosen;
    }
}

}  // namespace

namespace {

// An Intelligent Mail barcode placed with the address is taller and wider
// than a POSTNET code: the block makes room for it above or below its lines.
TEST_F(GeometryTest, AnImbWithTheAddressStandsClearOfItsLines) {
    for (int position : {2, 3}) {
        SCOPED_TRACE(position);
        mailpiece.layout.type = MP_COURTESY_ENVELOPE;
        mailpiece.settings.postnetPosition = static_cast<std::int16_t>(position);
        std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-37s", "PLACE STAMP HERE");
        SetAddress({"JANE Q PUBLIC", "123 MAIN ST", "ANYTOWN NY 12345-6789"});
        std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "%s", "12345678923");
        mailpiece.postnet.barCode = BAR_CODE_POSTNET;
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        const int postnetHeight = mailpiece.address.bounds.top - mailpiece.address.bounds.bottom;

        mailpiece.postnet.barCode = BAR_CODE_IMB;
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        const AddressElement& a = mailpiece.address;
        const PostnetElement& code = mailpiece.postnet;
        EXPECT_EQ(a.bounds.top - a.bounds.bottom, postnetHeight + IMB_FULL_BAR - 120);
        EXPECT_EQ(code.bounds.right - code.bounds.left, IMB_WIDTH);
        EXPECT_EQ(code.bounds.top - code.bounds.bottom, IMB_FULL_BAR);
        EXPECT_GE(a.bounds.right - a.bounds.left, IMB_WIDTH);
        EXPECT_LE(code.bounds.top, a.bounds.top);
        EXPECT_GE(code.bounds.bottom, a.bounds.bottom);
        if (position == 2) {
            EXPECT_GT(code.bounds.bottom, a.lines[0].y);
        } else {
            EXPECT_LT(code.bounds.top + 50, a.lines[2].y);
        }
    }
}

}  // namespace
