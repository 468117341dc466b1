// The postal rules measured on designs laid out as the print job lays
// them out: designs built to break one rule each fail that rule alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/char_widths.h"
#include "model/imb_code.h"
#include "model/mp_type.h"
#include "model/zip_code.h"
#include "output/postal_rules.h"
#include "tests/output/postscript_fixture.h"
#include "tests/support/fresh_design.h"

namespace {

// Lays out sample reply designs, runs the postal rules on them and compares verdicts, measured
// values and the set of rules that were applied. The tests share the global mailpiece: settings go
// in before the layout, placements are moved after it, and the rules then read the result. A
// broken design must fail just the rules named for it, while a good one must fail none and list
// the rules that fit its kind. Two more tests pin the measured FIM height for both printer
// languages and the upper limit for bar thickness.
class PostalRulesTest : public PostScriptTest {
public:
    using PostScriptTest::SetAddress;

    // A design as the file reader gives it: its ZIP Code rules found the
    // delivery-address line (the street line). Business Reply carries the
    // Intelligent Mail barcode it must.
    void MakeCheckedDesign(const DesignChoice& choice = DesignChoice{}) {
        // The order matters: the design is made first and the adjustments go on top, so a test
        // that calls this again starts from a new choice. Types ordered before
        // MP_COURTESY_ENVELOPE are the Business Reply ones.
        MakeDesign(choice);
        paperPosition.orientation = 'L';  // Letter Landscape holds the #10 envelope
        mailpiece.address.deliveryLine = 1;
        if (choice.type < MP_COURTESY_ENVELOPE) UseImb();
    }

protected:

    // For tests that move nothing after the layout. A failed layout is recorded, but the rules
    // still run, so the caller gets results either way.
    std::vector<RuleResult> Check(JobKind kind = JOB_PS_PRINT) {
        EXPECT_EQ(LayOutAsJob(kind, false), RC_OK);
        return CheckPostalRules(kind);
    }

    // Joins the ids with single spaces in the order of the results, as in "barcode.kind
    // fim.letter"; it is empty when nothing fails. Warnings are not listed.
    static std::string Failing(const std::vector<RuleResult>& results) {
        std::string ids;
        for (const RuleResult& r : results)
            if (r.verdict == RULE_FAIL) ids += (ids.empty() ? "" : " ") + std::string(r.id);
        return ids;
    }

    // The pointer refers into the caller's vector, so that vector must outlive it. Null means the
    // rule was not applied to this design, which the tests use as an answer in itself.
    static const RuleResult* Find(const std::vector<RuleResult>& results, const std::string& id) {
        for (const RuleResult& r : results)
            if (id == r.id) return &r;
        return nullptr;
    }
};

// A case runs in fixed steps: a fresh design, then design(), the layout, placed() and the check. A
// fault in the settings belongs in design(), so that the layout works from it; a fault in a
// position belongs in placed(), where the layout can no longer overwrite it.
struct BrokenDesign {
    const char* what;
    void (*design)(PostalRulesTest& test);  // settings changed before the layout
    void (*placed)(Mailpiece& m);           // a placement moved after it
    const char* failing;                    // the one rule that fails
};

void NoChange(PostalRulesTest&) {}

// The design becomes an envelope or a card of that size.
void Resize(MPType type, Inch1000 length, Inch1000 height) {
    // Sizes are in thousandths of an inch, so 6100 is 6.1 in. Just MP_BUSINESS_CARD writes the
    // card pair; any other type passed here sets the envelope pair.
    mailpiece.layout.type = type;
    bool card = type == MP_BUSINESS_CARD;
    (card ? mailpiece.settings.cardLength : mailpiece.settings.envelopeLength) = length;
    (card ? mailpiece.settings.cardHeight : mailpiece.settings.envelopeHeight) = height;
}
void NoMove(Mailpiece&) {}

TEST_F(PostalRulesTest, EachBrokenDesignFailsItsRuleAndNothingElse) {
    const BrokenDesign cases[] = {
        {"FIM 0.2 in nearer the right edge", NoChange,
         [](Mailpiece& m) {
             // Moves the bars 0.2 in to the right but leaves fim.bounds as laid out, so rules that
             // read the bounds see no change.
             for (Inch1000& x : m.fim.barX) x = static_cast<Inch1000>(x + 200);
         },
         "fim.right"},
        {"POSTNET leftmost bar 4.4 in from the right edge",
         [](PostalRulesTest& t) {
             // Replaces the Business Reply design made by the loop, since this case needs a
             // POSTNET code. The 11 digits are a ZIP+4 and a two-digit delivery point.
             t.MakeCheckedDesign({MP_COURTESY_ENVELOPE, 1, 1, true});
             std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "12345678923");
         },
         [](Mailpiece& m) { m.postnet.x = static_cast<Inch1000>(m.layout.X1 - 4400); }, "postnet.left"},
        {"5-digit ZIP on Business Reply",
         [](PostalRulesTest& t) { t.SetAddress({"ACME CO", "123 MAIN ST", "ANYTOWN NY 12345"}, "12345"); }, NoMove,
         "imb.routing"},
        {"card longer than 6 in", [](PostalRulesTest&) { Resize(MP_BUSINESS_CARD, 6100, 4000); }, NoMove,
         "piece.length"},
        {"card lower than 3.5 in", [](PostalRulesTest&) { Resize(MP_BUSINESS_CARD, 5500, 3400); }, NoMove,
         "piece.height"},
        {"envelope too long for its height", [](PostalRulesTest&) { Resize(MP_BUSINESS_ENVELOPE, 11000, 4000); },
         NoMove, "piece.aspect_ratio"},
        {"no permit number", [](PostalRulesTest&) { mailpiece.permit.permitNumber[0] = 0; }, NoMove,
         "brm.permit_number"},
        {"no permit state", [](PostalRulesTest&) { mailpiece.permit.permitState[0] = 0; }, NoMove,
         "brm.permit_state"},
        {"delivery-address line above the lowest bar", NoChange,
         [](Mailpiece& m) {
             m.address.lines[m.address.deliveryLine].y =
                 static_cast<Inch1000>(m.horizBars.barY[m.horizBars.barCount - 1] + 10);
         },
         "bars.above_address"},
        {"mailing address into the barcode clear zone", NoChange,
         [](Mailpiece& m) { m.address.bounds.bottom = static_cast<Inch1000>(m.layout.Y0 + 600); },
         "barcode.clear_zone"},
        {"IMb with a Mailer ID too short",
         [](PostalRulesTest&) {
             // The ID is overwritten after UseImb, so nothing that call fills in can replace it. A
             // Mailer ID has six or nine digits; five fit neither form.
             UseImb();
             std::strcpy(mailpiece.postnet.imb.mailerId, "12345");
         },
         NoMove, "imb.fields"},
        {"IMb leftmost bar 3.4 in from the right edge", NoChange,
         [](Mailpiece& m) { m.postnet.x = static_cast<Inch1000>(m.layout.X1 - 3400); }, "imb.left"},
        {"IMb reaching over the barcode clear zone's top", NoChange,
         [](Mailpiece& m) { m.postnet.y = static_cast<Inch1000>(m.layout.Y0 + 500); }, "imb.zone"},
        {"address line within 0.028 in under the IMb above the address",
         [](PostalRulesTest& t) {
             t.MakeCheckedDesign({MP_COURTESY_CARD, 1, 2, false});
             std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "12345678923");
             UseImb("703");
         },
         [](Mailpiece& m) { m.address.lines[0].y = static_cast<Inch1000>(m.postnet.y - 60); }, "imb.quiet_zone"},
        {"delivery-address line ending 0.4 in before the bars", NoChange,
         [](Mailpiece& m) {
             TextLine& line = m.address.lines[m.address.deliveryLine];
             const int width = static_cast<int>(std::strlen(line.text)) *
                               CharWidth(PRINTER_PS1, m.address.lines[1].font, m.address.lines[1].style,
                                         m.address.lines[1].size);
             line.x = static_cast<Inch1000>(m.horizBars.bounds.left - 400 - width);
         },
         "bars.beside_address"},
        {"Business Reply without a bar code (FIM B)",
         [](PostalRulesTest&) { mailpiece.layout.type = MP_BUSINESS_ENVELOPE_NO_POSTNET; }, NoMove,
         "barcode.kind fim.letter"},
        {"return-address lines into the FIM clear zone", NoChange,
         [](Mailpiece& m) { m.returnAddress.bounds.right = static_cast<Inch1000>(m.fim.bounds.left + 100); },
         "fim.clear_zone"},
    };
    for (const BrokenDesign& c : cases) {
        // Made anew for each case, because the previous one left its changes in the shared
        // mailpiece.
        MakeCheckedDesign();
        c.design(*this);
        ASSERT_EQ(LayOutAsJob(JOB_PS_PRINT, false), RC_OK) << c.what;
        c.placed(mailpiece);
        std::vector<RuleResult> results = CheckPostalRules(JOB_PS_PRINT);
        // The whole string is compared, so an extra failing rule breaks the case just as a missing
        // one does.
        EXPECT_EQ(Failing(results), c.failing) << c.what;
        EXPECT_FALSE(EveryRulePasses(results)) << c.what;
    }
}

// Besides the expected verdict, postnetWarning picks the barcode: true keeps POSTNET, false
// switches the design to the Intelligent Mail barcode. Cases that leave out fimPosition get 1.
struct GoodDesign {
    const char* what;
    DesignChoice choice;
    const char* zip;        // ZIP digits of the address
    bool postnetWarning;    // Courtesy Reply's POSTNET, allowed but not advised
    int fimPosition = 1;    // 2 above the top edge, 3 below it
};

TEST_F(PostalRulesTest, GoodDesignsPassEveryRuleThatApplies) {
    const GoodDesign cases[] = {
        {"Business Reply envelope", {MP_BUSINESS_ENVELOPE, 1, 1, true}, "123456789", false},
        {"Business Reply card, lines, no marks", {MP_BUSINESS_CARD, 2, 1, false}, "123456789", false},
        {"Business Reply envelope, code above the address", {MP_BUSINESS_ENVELOPE, 1, 2, true}, "123456789",
         false},
        {"Business Reply envelope, FIM over the top edge", {MP_BUSINESS_ENVELOPE, 1, 1, true}, "123456789", false,
         2},
        {"Courtesy Reply envelope", {MP_COURTESY_ENVELOPE, 1, 1, true}, "12345678923", true},
        {"Courtesy Reply envelope, FIM below the top edge", {MP_COURTESY_ENVELOPE, 1, 1, true}, "12345678923",
         true, 3},
        {"Courtesy Reply card, POSTNET below the address", {MP_COURTESY_CARD, 1, 3, false}, "12345678923", true},
        {"Courtesy Reply card, IMb above the address", {MP_COURTESY_CARD, 1, 2, false}, "12345678923", false},
    };
    for (const GoodDesign& c : cases) {
        MakeCheckedDesign(c.choice);
        std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "%s", c.zip);
        mailpiece.settings.fimPosition = static_cast<std::int16_t>(c.fimPosition);
        const bool imb = !c.postnetWarning;
        // Courtesy Reply designs have no IMb yet at this point. Business Reply ones get theirs set
        // again, with the service type that goes with their reply kind.
        if (imb) UseImb(DefaultServiceType(ReplyKind(c.choice.type)));
        std::vector<RuleResult> results = Check();
        EXPECT_EQ(Failing(results), "") << c.what;
        // A warning still counts as passing: the POSTNET cases expect RULE_WARNING for
        // barcode.kind and true here.
        EXPECT_TRUE(EveryRulePasses(results)) << c.what;
        const RuleResult* kind = Find(results, "barcode.kind");
        ASSERT_NE(kind, nullptr) << c.what;
        EXPECT_EQ(kind->verdict, c.postnetWarning ? RULE_WARNING : RULE_PASS) << c.what;
        // Comparing presence with a condition tests both directions: the rule must be listed where
        // it applies and be absent where it does not, rather than appear as a pass.
        EXPECT_EQ(Find(results, "postnet.full_bar") != nullptr, !imb) << c.what;
        // The distance to the leftmost bar is checked for code position 1 alone. The Courtesy
        // Reply card with its POSTNET at position 3 therefore has postnet.full_bar but no
        // postnet.left.
        EXPECT_EQ(Find(results, "postnet.left") != nullptr, !imb && c.choice.postnetPosition == 1) << c.what;
        EXPECT_EQ(Find(results, "imb.tracker") != nullptr, imb) << c.what;
        EXPECT_EQ(Find(results, "imb.left") != nullptr, imb && c.choice.postnetPosition == 1) << c.what;
        bool business = c.choice.type < MP_COURTESY_ENVELOPE;
        EXPECT_EQ(Find(results, "bars.thickness") != nullptr, business) << c.what;
        EXPECT_EQ(Find(results, "bars.above_address") != nullptr, business) << c.what;
        EXPECT_EQ(Find(results, "imb.routing") != nullptr, business) << c.what;
        // Over the top edge (onto an envelope's flap) the FIM's top is above it.
        EXPECT_EQ(Find(results, "fim.top")->value < 0, c.fimPosition == 2) << c.what;
        const RuleResult* fim = Find(results, "fim.letter");
        ASSERT_NE(fim, nullptr) << c.what;
        EXPECT_EQ(fim->measured, std::string("FIM ") + FimLetter(c.choice.type)) << c.what;
    }
}

// The PostScript writer ends the FIM bars a point below their placed top,
// the PCL writer does not: the check measures what each prints.
TEST_F(PostalRulesTest, TheFimHeightIsWhatThePrinterPrints) {
    MakeDesign();
    std::vector<RuleResult> postscript = Check(JOB_PS_PRINT);
    ASSERT_NE(Find(postscript, "fim.bar_height"), nullptr);
    // A point is 1/72 in, so the PostScript bars measure 0.625 - 0.0139, about 0.611 in, and start
    // 0.0139 in below the edge.
    EXPECT_NEAR(Find(postscript, "fim.bar_height")->value, 0.625 - 1.0 / 72, 1e-6);
    EXPECT_NEAR(Find(postscript, "fim.top")->value, 1.0 / 72, 1e-6);
    // The same design is laid out again for PCL, so the differing values come from the job kind
    // alone.
    std::vector<RuleResult> pcl = Check(JOB_PCL_PRINT);
    EXPECT_NEAR(Find(pcl, "fim.bar_height")->value, 0.625, 1e-6);
    EXPECT_NEAR(Find(pcl, "fim.top")->value, 0.0, 1e-6);
}

// Thick bars are 188 thousandths, the program's 3/16 inch; the limits are
// compared in the same thousandths.
TEST_F(PostalRulesTest, ThickBarsMeetTheirLimitInThousandths) {
    DesignChoice choice;
    MakeDesign(choice);
    mailpiece.settings.horizBarThickness = 188;
    // The exact 3/16 in is 0.1875, less than the 0.188 set here. A limit kept as that fraction
    // would fail this bar; rounded to 188 thousandths, the limit equals the thickness and the bar
    // passes right at the edge of the range.
    std::vector<RuleResult> results = Check();
    const RuleResult* bars = Find(results, "bars.thickness");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->measured, "0.188 in");
    EXPECT_EQ(bars->allowed, "0.063-0.188 in");
    EXPECT_EQ(bars->verdict, RULE_PASS);
}

}  // namespace
