// The check's report for a narrow terminal: every rule on two lines that
// fit, with nothing of the wide table's left out but what is cut to fit.
#include "output/postal_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "output/postal_rules.h"
#include "tests/output/postscript_fixture.h"

namespace {

// Runs the postal rules on a sample design laid out as a PostScript job and renders the results as
// text, as the wide table and again for terminals of 80, 72 and 60 columns. The compact text must
// keep a fixed line layout, stay within the width and end in the same line as the wide table.
// CheckedDesign comes first, because both reports are built from its results.
class PostalReportTest : public PostScriptTest {
   protected:
    std::vector<RuleResult> CheckedDesign() {
        MakeDesign();
        mailpiece.address.deliveryLine = 1;
        EXPECT_EQ(LayOutAsJob(JOB_PS_PRINT, false), RC_OK);
        return CheckPostalRules(JOB_PS_PRINT);
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    PostalReportHeading heading{"CARD.KVX", "Business Reply Envelope", "PS1"};
};

TEST_F(PostalReportTest, ANarrowTerminalGetsTwoLinesARuleThatFit) {
    const std::vector<RuleResult> results = CheckedDesign();
    ASSERT_FALSE(results.empty());
    bool wider = false;
    // One line over 80 characters is enough to show that the compact form is needed.
    for (const std::string& line : Lines(PostalReportText(heading, results))) wider = wider || line.size() > 80;
    EXPECT_TRUE(wider) << "the wide table would fit anyway";
    for (int columns : {80, 72, 60}) {
        const std::vector<std::string> lines = Lines(PostalReportCompactText(heading, results, columns));
        // Heading, two column lines, two lines a rule, the counts.
        ASSERT_EQ(lines.size(), 3 + 2 * results.size() + 1) << columns;
        EXPECT_EQ(lines.front(), "Postal rules for CARD.KVX (Business Reply Envelope, printer PS1)");
        // Skips the closing counts line and the heading, which has 64 characters here and would
        // not fit 60 columns.
        for (std::size_t i = 1; i + 1 < lines.size(); ++i)
            EXPECT_LE(lines[i].size(), static_cast<std::size_t>(columns)) << lines[i];
        for (std::size_t r = 0; r < results.size(); ++r) {
            const std::string& first = lines[3 + 2 * r];
            const std::string& second = lines[4 + 2 * r];
            EXPECT_EQ(first.rfind(std::string(results[r].rule).substr(0, 10), 0), 0u) << first;
            EXPECT_NE(first.find(VerdictText(results[r].verdict)), std::string::npos) << first;
            EXPECT_EQ(second.rfind("    " + results[r].allowed.substr(0, 10), 0), 0u) << second;
        }
        EXPECT_EQ(lines.back(), Lines(PostalReportText(heading, results)).back());
    }
}

}  // namespace
