#include "files/line_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "output/hpgl_text.h"
#include "output/postscript_text.h"

namespace {

std::string ByPrintf(double value, int decimals) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string ByPutFixed(double value, int decimals) {
    char text[512];
    char* end = PutFixed(text, text + sizeof text, value, decimals);
    return end == nullptr ? "(did not fit)" : std::string(text, end);
}

// Counts the values that differ and names the first few.
class FixedSweep {
public:
    void Check(double value, int decimals) {
        ++checked_;
        std::string expected = ByPrintf(value, decimals);
        std::string got = ByPutFixed(value, decimals);
        if (got == expected) return;
        if (++differing_ <= 5)
            ADD_FAILURE() << "%." << decimals << "f of " << ByPrintf(value, 30) << ": printf gives "
                          << expected << ", PutFixed " << got;
    }
    long checked() const { return checked_; }
    ~FixedSweep() { EXPECT_EQ(differing_, 0) << "of " << checked_ << " values"; }

private:
    long checked_ = 0;
    long differing_ = 0;
};

// Every length the writers convert, from well below the page to well above
// any sheet, in the single-precision units the output carries.
TEST(PutFixed, MatchesPrintfForEveryConvertedLength) {
    FixedSweep sweep;
    for (int inch1000 = -30000; inch1000 <= 300000; ++inch1000) {
        sweep.Check(ToPoints(inch1000), 4);
        sweep.Check(ToPoints(inch1000) + 1.0f, 4);
        sweep.Check(ToPoints(inch1000) - 1.0f, 4);
        sweep.Check(ToMillimetres(inch1000), 6);
        sweep.Check(ToDecipoints(inch1000), 1);
        sweep.Check(inch1000 / 1000.0, 3);
    }
    for (int size = 1; size <= 200; ++size) sweep.Check(size * 1.2f, 4);
    EXPECT_GT(sweep.checked(), 1900000);
}

// Values that lie exactly halfway between two results go to the even digit,
// as printf rounds them; the doubles beside them go the nearer way.
TEST(PutFixed, HalfwayValuesRoundAsPrintfDoes) {
    FixedSweep sweep;
    struct Ties {
        int decimals;
        double step;  // odd multiples of it end in a 5 just past the last digit
    } ties[] = {{0, 0.5}, {1, 0.25}, {1, 0.05}, {2, 0.125}, {3, 0.0625}, {4, 1.0 / 32}, {6, 1.0 / 128}};
    for (const Ties& tie : ties) {
        for (int n = -200001; n <= 200001; n += 2) {
            double value = n * tie.step;
            sweep.Check(value, tie.decimals);
            sweep.Check(std::nextafter(value, HUGE_VAL), tie.decimals);
            sweep.Check(std::nextafter(value, -HUGE_VAL), tie.decimals);
            sweep.Check(static_cast<float>(value), tie.decimals);
        }
    }
    EXPECT_EQ(ByPutFixed(0.03125, 4), "0.0312");
    EXPECT_EQ(ByPutFixed(0.09375, 4), "0.0938");
    EXPECT_EQ(ByPutFixed(2.5, 0), "2");
}

TEST(PutFixed, NegativeZeroAndNegativesThatRoundToZero) {
    FixedSweep sweep;
    const double values[] = {0.0, -0.0, -1e-300, -0.00001, -0.00004999, -0.00005, -0.00005001,
                             -0.4, -0.5, -0.5000001, 1e-320, -1e-320};
    for (double value : values)
        for (int decimals = 0; decimals <= FIXED_DECIMALS_MAX; ++decimals) sweep.Check(value, decimals);
    EXPECT_EQ(ByPutFixed(-0.0, 4), "-0.0000");
    EXPECT_EQ(ByPutFixed(-0.00001, 4), "-0.0000");
    EXPECT_EQ(ByPutFixed(-0.0f, 6), "-0.000000");
}

// Doubles of every magnitude a writer could meet, and more, at every
// precision the formatter takes.
TEST(PutFixed, MatchesPrintfForRandomDoubles) {
    FixedSweep sweep;
    std::mt19937_64 random(20240519);
    std::uniform_real_distribution<double> exponent(-12, 15);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 300000; ++i) {
        double value = mantissa(random) * std::pow(10.0, exponent(random));
        sweep.Check(value, static_cast<int>(random() % (FIXED_DECIMALS_MAX + 1)));
        sweep.Check(static_cast<float>(value), 4);
    }
    // Any bit pattern that is a finite number.
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value) || std::fabs(value) > 1e30) continue;
        sweep.Check(value, static_cast<int>(random() % (FIXED_DECIMALS_MAX + 1)));
    }
}

TEST(PutFixed, RefusesWhatDoesNotFit) {
    char text[8];
    EXPECT_EQ(PutFixed(text, text + sizeof text, 1234.5678, 4), nullptr);
    char* end = PutFixed(text, text + sizeof text, 123.4567, 4);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(text, end), "123.4567");
    EXPECT_EQ(PutFixed(text, text + sizeof text, 1.0, FIXED_DECIMALS_MAX + 1), nullptr);
}

// FormatLine and vsnprintf side by side on the same arguments.
__attribute__((format(printf, 2, 3))) void ExpectAsPrintf(std::size_t size, const char* format, ...) {
    char expected[1024];
    char got[1024];
    std::memset(expected, 'x', sizeof expected);
    std::memset(got, 'x', sizeof got);
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    int full = std::vsnprintf(expected, size, format, copy);
    va_end(copy);
    std::size_t length = FormatLine(got, size, format, arguments);
    va_end(arguments);
    EXPECT_EQ(std::memcmp(got, expected, sizeof got), 0)
        << format << ": \"" << std::string(got, length) << "\" against \"" << expected << "\"";
    if (size > 0) {
        EXPECT_EQ(length, std::strlen(expected)) << format;
        EXPECT_EQ(length, std::strlen(got)) << format;
    }
    EXPECT_LE(length, static_cast<std::size_t>(full)) << format;
}

TEST(FormatLine, WritesWhatVsnprintfWrites) {
    ExpectAsPrintf(512, "%.4f %.4f m\n%.4f %.4f L\n", 1.5f, -0.0f, 612.0, 0.00005);
    ExpectAsPrintf(512, "SP1PW%.6f\nPA%d,%dEA%d,%d\nPU\n", 0.1778, -5, 0, 2147483647, -2147483647 - 1);
    ExpectAsPrintf(512, "\033*c%.1fX\033*c%.1fY\033%%1BIN\n", 6840.0f, 0.25);
    ExpectAsPrintf(512, "%ld 0 translate %lu %u %i\n", -612L, 18446744073709551615UL, 4294967295U, 7);
    ExpectAsPrintf(512, "/%s %d %.4f 0 1 z\n(%s)t %c%c\n", "Helvetica-Bold", 12, 14.4f, "", 'A', '~');
    ExpectAsPrintf(512, "%%%% * * * %s\n", "TRAILER");
    ExpectAsPrintf(512, "Trim to %.3f\" x %.3f\" %f", 9.5, 4.125, 1.0 / 3);
    ExpectAsPrintf(512, "no conversions at all");
    ExpectAsPrintf(512, "%s", "");
    // A character of zero ends the text that is written.
    ExpectAsPrintf(512, "%c\n%d\n%c|", 'P', 3, 0);
}

// Widths, flags and the rest are vsnprintf's to format.
TEST(FormatLine, LeavesOtherConversionsToVsnprintf) {
    ExpectAsPrintf(512, "%04.1f|%-37s|%5d|%x|%e|%g", 8.0, "PLACE STAMP HERE", 42, 255u, 1e10, 0.5);
    ExpectAsPrintf(512, "%d %.4f then %+d", 1, 2.0, 3);
    ExpectAsPrintf(512, "%.400f", 1.0);
    ExpectAsPrintf(512, "%.4f", 1e300);
    ExpectAsPrintf(512, "%.*f %.3s", 2, 3.14159, "abcdef");
}

// A piece longer than the buffer is cut as vsnprintf cuts it.
TEST(FormatLine, CutsAtTheBufferSize) {
    const std::size_t sizes[] = {1, 2, 5, 9, 10, 11, 16};
    for (std::size_t size : sizes) {
        ExpectAsPrintf(size, "%.4f %s", 123.45678, "tail");
        ExpectAsPrintf(size, "ab%dcd%s", 12345, "efgh");
        ExpectAsPrintf(size, "%5d%s", 1, "fallback");
    }
    char untouched[1] = {'x'};
    va_list none{};
    EXPECT_EQ(FormatLine(untouched, 0, "abc", none), 0u);
    EXPECT_EQ(untouched[0], 'x');
}

}  // namespace
