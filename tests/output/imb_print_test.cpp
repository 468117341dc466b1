// The Intelligent Mail barcode as printed: an exported EPS file rasterised
// at 600 dots per inch, its bars read back and measured.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/imb_code.h"
#include "tests/output/grey_page.h"
#include "tests/output/postscript_fixture.h"

namespace {

// Exports a design to EPS, has Ghostscript turn it into a grey map, and reads the bars back from
// the dark runs along one row of dots. The bars' heights give a string of letters that must equal
// the encoder's own, and their widths and spacing must lie within tolerances. MakeImbDesign comes
// first in each test, since it fills the shared mailpiece that the export and the checks read. The
// last two tests look at the job's text and its refusal rather than at dots.
constexpr int DPI = 600;
// 0.6 dots to a thousandth of an inch: multiplying turns a design measure into dots, dividing
// turns dots back. One dot is about 1.67 thousandths, which is why the tolerances below are
// widened by 1000.0 / DPI.
constexpr double DOTS_PER_THOUSANDTH = DPI / 1000.0;

// Both ends belong to the bar, so a size is the difference plus one: left 10 and right 21 make 12
// dots, or 20 thousandths.
struct ReadBar {
    int left = 0, right = 0;  // dots, inclusive
    int top = 0, bottom = 0;  // dots from the top of the page, inclusive
};

class ImbPrintTest : public PostScriptTest {
protected:
    // The layout is computed last because it has to see the ZIP digits and the barcode fields. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void MakeImbDesign(MPType type, const char* zip) {
        MakeDesign({type, 1, 1, false});
        std::strcpy(mailpiece.postnet.zipDigits, zip);
        mailpiece.postnet.barCode = BAR_CODE_IMB;
        std::strcpy(mailpiece.postnet.imb.mailerId, "123456");
        std::strcpy(mailpiece.postnet.imb.serialNumber, "000000042");
        ASSERT_EQ(ComputeLayout(false), RC_OK);
    }

    // Cropping to the EPS bounding box makes the design's bottom edge the last row of the map,
    // which the row calculation in ExpectPrintedCode depends on. One alpha bit turns smoothing
    // off, so bar edges are not blurred into grey. The command is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    GreyPage RenderEps(const std::string& eps) {
        const std::string file = directory.File("imb.eps"), map = directory.File("imb.pgm");
        WriteWholeFile(file, eps);
        std::string said;
        EXPECT_EQ(RunCommand(std::string(KVX_GHOSTSCRIPT) +
                                 " -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dGraphicsAlphaBits=1"
                                 " -sDEVICE=pgmraw -r600 -sOutputFile=" + map + " " + file,
                             said),
                  0)
            << said;
        return ReadGreyMap(ReadWholeFile(map));
    }

    // The bars crossing the row through the middle of the tracker, each
    // followed up and down its middle column.
    static std::vector<ReadBar> ReadBars(const GreyPage& page, int row) {
        std::vector<ReadBar> bars;
        // Low values are dark; 128 is the middle of the grey scale.
        auto dark = [&](int column, int r) { return page.Dot(column, r) < 128; };
        for (int column = 0; column < page.width; ++column) {
            if (!dark(column, row)) continue;
            ReadBar bar;
            bar.left = column;
            while (column + 1 < page.width && dark(column + 1, row)) ++column;
            bar.right = column;
            // The whole run is dark on this row, so its middle column is a sure starting point for
            // following the bar up and down, and it keeps clear of the side edges.
            const int middle = (bar.left + bar.right) / 2;
            bar.top = bar.bottom = row;
            while (bar.top > 0 && dark(middle, bar.top - 1)) --bar.top;
            while (bar.bottom + 1 < page.height && dark(middle, bar.bottom + 1)) ++bar.bottom;
            bars.push_back(bar);
        }
        return bars;
    }

    // Reads the design's code off its EPS and checks it against the
    // encoder and the tolerances.
    void ExpectPrintedCode() {
        ImbStates states;
        ASSERT_EQ(DesignImbStates(mailpiece, false, states), RC_OK);
        const GreyPage page = RenderEps(Export());
        ASSERT_EQ(result, RC_OK);
        const PostnetElement& code = mailpiece.postnet;
        const int trackerMiddle = code.y + IMB_FULL_BAR / 2;
        // Design heights count up from the bottom and rows count down from the top, hence the
        // subtraction; the last row is height - 1. At half the height of a full bar the row
        // crosses the tracker, the part that all four bar shapes share.
        const int row = page.height - 1 - static_cast<int>(trackerMiddle * DOTS_PER_THOUSANDTH);
        const std::vector<ReadBar> bars = ReadBars(page, row);
        // The letters are compared by position, so a missed or merged bar has to stop the check
        // here.
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(IMB_BAR_COUNT));
        // The tracker's extent, from the shortest bar read.
        int trackerTop = 0, trackerBottom = page.height;
        for (const ReadBar& bar : bars) {
            // Keeps the lowest top and the highest bottom. The two may come from different bars:
            // one without an ascender sets the top, one without a descender sets the bottom.
            trackerTop = std::max(trackerTop, bar.top);
            trackerBottom = std::min(trackerBottom, bar.bottom);
        }
        std::string read;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const ReadBar& bar = bars[i];
            // A bar must pass the tracker by more than 5 dots, about 8 thousandths, to count as
            // ascending or descending, so that rounding to whole dots cannot change its letter.
            const bool up = bar.top < trackerTop - 5, down = bar.bottom > trackerBottom + 5;
            read += up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
            const double width = (bar.right - bar.left + 1) / DOTS_PER_THOUSANDTH;
            // With the dot of allowance on each side, widths from about 8 to 16 dots pass.
            EXPECT_GE(width, 15 - 1000.0 / DPI) << "bar " << i;
            EXPECT_LE(width, 25 + 1000.0 / DPI) << "bar " << i;
            const double height = (bar.bottom - bar.top + 1) / DOTS_PER_THOUSANDTH;
            if (read.back() == 'F') {
                EXPECT_GE(height, 125 - 1000.0 / DPI) << "bar " << i;
                EXPECT_LE(height, 165 + 1000.0 / DPI) << "bar " << i;
            }
            if (read.back() == 'T') {
                EXPECT_GE(height, 39 - 1000.0 / DPI) << "bar " << i;
                EXPECT_LE(height, 57 + 1000.0 / DPI) << "bar " << i;
            }
            if (i > 0) {
                // Measured from left edge to left edge, so the widths of the bars do not enter.
                // The limits stand for 24 and 20 bars to the inch.
                const double pitch = (bar.left - bars[i - 1].left) / DOTS_PER_THOUSANDTH;
                EXPECT_GE(pitch, 1000.0 / 24 - 1000.0 / DPI) << "bar " << i;
                EXPECT_LE(pitch, 1000.0 / 20 + 1000.0 / DPI) << "bar " << i;
            }
        }
        EXPECT_EQ(read, states.letters);
        // 65 bars at 22 to the inch span 64 pitches.
        const double span = (bars.back().left - bars.front().left) / DOTS_PER_THOUSANDTH;
        // The limits on single pitches are wide enough to hide a steady drift; over 64 pitches it
        // adds up. The span should be about 2909 thousandths, give or take two dots.
        EXPECT_NEAR(span, 64 * 1000.0 / 22, 2000.0 / DPI);
    }
};

TEST_F(ImbPrintTest, ABusinessReplyEnvelopeCarriesItsCodeInTheLowerRightClearZone) {
    MakeImbDesign(MP_BUSINESS_ENVELOPE, "123456789");
    const PostnetElement& code = mailpiece.postnet;
    const MailpieceLayout& layout = mailpiece.layout;
    // The leftmost bar 3.5 to 4.25 in from the right edge, the whole code in
    // the zone 4.75 in wide and 0.625 in high at the bottom right.
    EXPECT_GE(layout.X1 - code.x, 3500);
    // Distances are taken back from X1, the right edge, so a larger value lies further left.
    EXPECT_LE(layout.X1 - code.x, 4250);
    EXPECT_GE(code.bounds.left, layout.X1 - 4750);
    EXPECT_LE(code.bounds.top, layout.Y0 + 625);
    EXPECT_GT(code.bounds.bottom, layout.Y0);
    ExpectPrintedCode();
}

TEST_F(ImbPrintTest, ACourtesyReplyCardRoutesOnElevenDigits) {
    MakeImbDesign(MP_COURTESY_CARD, "12345678901");
    // The routing code is the ZIP digits unchanged, with all eleven kept.
    EXPECT_EQ(ImbRoutingCode(mailpiece), "12345678901");
    ExpectPrintedCode();
}

TEST_F(ImbPrintTest, PostscriptAndPclJobsDrawTheSixtyFiveBarsInsteadOfPostnet) {
    MakeImbDesign(MP_BUSINESS_ENVELOPE, "123456789");
    // One composite pass draws each bar once, which the exact count of rectangles in the PCL job
    // relies on.
    printOptions.separations[0] = SEPARATION_COMPOSITE;
    const std::string job = Print();
    ASSERT_EQ(result, RC_OK);
    EXPECT_NE(job.find("* * * INTELLIGENT MAIL BARCODE\n"), std::string::npos);
    EXPECT_EQ(job.find("* * * POSTNET\n"), std::string::npos);
    EXPECT_EQ(GhostscriptProblems(job), "");

    std::strcpy(printerSetup.printerType, "PCL5");
    const std::string name = directory.File("job.pcl");
    // With a file path as the port name the job is written to that file, where it can be read
    // back.
    std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s", name.c_str());
    ASSERT_EQ(RunOutputJob(JOB_PCL_PRINT, nullptr, 0, JobScreen{}), RC_OK);
    const std::string pcl = ReadWholeFile(name);
    // Each bar is its own rectangle from its own place; no POSTNET steps.
    const PostnetElement& code = mailpiece.postnet;
    const std::string first = "PA" + std::to_string(code.x) + ",";
    // The offset of the last bar comes from ImbBarOffset, so the bars may not be placed by a
    // rounded step added up along the code.
    const std::string last = "PA" + std::to_string(code.x + ImbBarOffset(IMB_BAR_COUNT - 1)) + ",";
    EXPECT_NE(pcl.find(first), std::string::npos);
    EXPECT_NE(pcl.find(last), std::string::npos);
    EXPECT_EQ(Count(pcl, "RR20,"), IMB_BAR_COUNT);
    EXPECT_EQ(pcl.find("PR46,0"), std::string::npos);
}

TEST_F(ImbPrintTest, AnInvalidFieldStopsTheJobWithItsMessage) {
    MakeImbDesign(MP_BUSINESS_ENVELOPE, "123456789");
    std::strcpy(mailpiece.postnet.imb.mailerId, "1234567");
    // Collects the messages shown from here on. The layout was computed with the valid six digits,
    // so the refusal of seven comes from the job itself.
    ShownErrors errors;
    Export();
    EXPECT_NE(result, RC_OK);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Mailer ID"), std::string::npos);
}

}  // namespace
