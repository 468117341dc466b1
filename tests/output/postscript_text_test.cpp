/*
 * Checks the conversion of thousandths of an inch to points, which must match in single precision,
 * and the escaping of typed text for PostScript strings, also where the buffer is too small for
 * it.
 */
#include <gtest/gtest.h>

#include "output/postscript_text.h"

namespace {

TEST(PostScriptTextTest, PointsAreSinglePrecision) {
    EXPECT_EQ(ToPoints(1000), 72.0f);
    EXPECT_EQ(ToPoints(125), 9.0f);
    EXPECT_EQ(ToPoints(46), static_cast<float>(46) / 1000.0f * 72.0f);
    EXPECT_EQ(RoundPointsHalfUp(ToPoints(4125)), 297);
    EXPECT_EQ(RoundPointsHalfUp(612.5f), 613);
}

TEST(PostScriptTextTest, TypedTextCannotLeaveItsString) {
    char out[64];
    EscapePostScriptString("ACME (West) \\ Co", out, sizeof out);
    EXPECT_STREQ(out, "ACME \\(West\\) \\\\ Co");
    EscapePostScriptString("Caf\xe9\n)showpage(", out, sizeof out);
    EXPECT_STREQ(out, "Caf\\351\\012\\)showpage\\(");
}

TEST(PostScriptTextTest, CutTextEndsOnAWholeEscape) {
    // After "ab" and the final zero byte, three of the six bytes are left. The escape \351 needs
    // four, so it is dropped whole, and the z after it is not written either.
    char out[6];
    EscapePostScriptString("ab\xe9z", out, sizeof out);
    EXPECT_STREQ(out, "ab");
}

}  // namespace
