/*
 * Checks the helpers that turn measures, labels and font descriptions into text for HP-GL output.
 * Lengths in thousandths of an inch become millimetres or decipoints, and label text loses the
 * characters that could end the label. A font description gets its point size written over the
 * field that starts with a hash, and its last field, the typeface, decides the lead text factor.
 * Each helper is called on its own, with no state between calls.
 */
#include "output/hpgl_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Formatted(const char* format, float value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The results are compared as printed text, so rounding is part of the check. There are 720
// decipoints to an inch: 63 gives 45.36, printed as 45.4. The 241.300003 is 241.3 in the precision
// of a float.
TEST(HpglTextTest, PenWidthsAreMillimetresAndPositionsDecipoints) {
    struct Case {
        int inch1000;
        const char* millimetres;
        const char* decipoints;
    } cases[] = {
        {7, "0.177800", "5.0"},       {22, "0.558800", "15.8"},       {63, "1.600200", "45.4"},
        {1000, "25.400000", "720.0"}, {9500, "241.300003", "6840.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Formatted("%.6f", ToMillimetres(c.inch1000)), c.millimetres) << c.inch1000;
        EXPECT_EQ(Formatted("%.1f", ToDecipoints(c.inch1000)), c.decipoints) << c.inch1000;
    }
}

TEST(HpglTextTest, LabelTextCannotEndItsLabelOrLeaveHpgl) {
    struct Case {
        const char* text;
        const char* label;
    } cases[] = {
        {"ACME ~ SONS", "ACME - SONS"}, {"~~~", "---"},
        {"A\033%0AB", "A%0AB"},         {"TAB\tAND\nLINE\x7f", "TABANDLINE"},
        {"CARD.KVX~", "CARD.KVX-"},     {"", ""},
    };
    for (const Case& c : cases) {
        char label[64];
        CopyLabelText(c.text, label, sizeof label);
        EXPECT_STREQ(label, c.label);
    }
    // Four bytes hold three characters and the closing zero, so the label is cut and still ends
    // properly.
    char small[4];
    CopyLabelText("ABCDEF", small, sizeof small);
    EXPECT_STREQ(small, "ABC");
}

TEST(HpglTextTest, PointSizeGoesOverTheHashField) {
    struct Case {
        const char* fontText;
        double points;
        const char* result;
    } cases[] = {
        {"1,277,2,1,4,#.00,5,0,6,0,7,4148", 8, "1,277,2,1,4,08.0,5,0,6,0,7,4148"},
        {"1,277,2,1,4,#.00,5,0,6,3,7,4101", 19, "1,277,2,1,4,19.0,5,0,6,3,7,4101"},
        {"4,####,7,4101", 7.5, "4,07.5,7,4101"},
        {"4,#xyz", 100, "4,100.0"},
    };
    for (const Case& c : cases) {
        char text[64];
        // The size is written into the text itself, so each case works on a copy, with room to
        // grow: "#xyz" becomes the longer "100.0".
        std::strcpy(text, c.fontText);
        ASSERT_TRUE(PutPointSize(text, sizeof text, c.points)) << c.fontText;
        EXPECT_STREQ(text, c.result);
    }
    // One text has no hash and the other has it behind the typeface instead of at the start of a
    // field. Both are refused and stay as they were.
    for (const char* damaged : {"1,277,2,1,4,10,7,4148", "7,4101#.0"}) {
        char text[64];
        std::strcpy(text, damaged);
        EXPECT_FALSE(PutPointSize(text, sizeof text, 8)) << damaged;
        EXPECT_STREQ(text, damaged);
    }
}

TEST(HpglTextTest, LeadTextFactorFollowsTheTypeface) {
    EXPECT_DOUBLE_EQ(LeadTextFactor("1,277,4,#.00,7,4101"), 17.8888);
    EXPECT_DOUBLE_EQ(LeadTextFactor("1,277,4,#.00,7,4148"), 18.2772);
    // A typeface other than 4101 and 4148 gives 0, as does a text too short to name one.
    EXPECT_DOUBLE_EQ(LeadTextFactor("1,277,4,#.00,7,52"), 0.0);
    EXPECT_DOUBLE_EQ(LeadTextFactor("41"), 0.0);
}

}  // namespace
