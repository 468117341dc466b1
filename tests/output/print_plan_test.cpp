#include "output/print_plan.h"

#include <set>
#include <string>

#include "model/imb_code.h"
#include "tests/output/postscript_fixture.h"

namespace {

using Kinds = std::set<MarkKind>;

Kinds KindsOf(const PrintPlan& plan) {
    Kinds kinds;
    for (const PlanMark& mark : plan.marks) kinds.insert(mark.kind);
    return kinds;
}

// Every element in an ink of its own: what each separation must carry
// besides the printer marks and the ID text, which go on every one.
struct InkedElement {
    InkIndex ink;
    Kinds kinds;
};

const InkedElement INKED[] = {
    {0, {MARK_FIM, MARK_RETURN_ADDRESS_LINES}},
    {1, {MARK_POSTAGE_BOX, MARK_POSTAGE_TEXT}},
    {2, {MARK_HORIZONTAL_BARS, MARK_BRM_OUTLINE}},
    {3, {MARK_BRM_TEXT, MARK_PERMIT_TEXT, MARK_POSTAGE_PAID_TEXT}},
    {4, {MARK_ADDRESS}},
    {5, {MARK_POSTNET}},
    {6, {MARK_ADDRESS}},  // the other address lines, in white
};

const Kinds ON_EVERY_SEPARATION = {MARK_ID_TEXT, MARK_TRIM_MARKS, MARK_CORNER_MARKS, MARK_REGISTRATION_MARKS};

class PrintPlanTest : public PostScriptTest {
protected:
    void InkEveryElement() {
        Mailpiece& m = mailpiece;
        m.fim.ink = m.returnAddress.ink = 0;
        m.postageBlock.boxInk = m.postageBlock.textInk = 1;
        m.horizBars.ink = m.outline.ink = 2;
        m.brmText.ink = m.permit.ink = m.postagePaid.ink = 3;
        m.address.line1Ink = 4;
        m.postnet.ink = 5;
        m.address.otherLinesInk = INK_WHITE;
    }

    static const PlanMark& MarkOf(const PrintPlan& plan, MarkKind kind) {
        const PlanMark* mark = FindMark(plan, kind);
        EXPECT_NE(mark, nullptr) << kind;
        static const PlanMark none;
        return mark != nullptr ? *mark : none;
    }
};

TEST_F(PrintPlanTest, EachSeparationCarriesExactlyTheMarksOfItsInk) {
    MakeDesign();
    InkEveryElement();
    for (std::int16_t separation = 0; separation < INK_EVERY_SEPARATION; ++separation) {
        Kinds expected = ON_EVERY_SEPARATION;
        for (const InkedElement& element : INKED)
            if (element.ink == separation) expected.insert(element.kinds.begin(), element.kinds.end());
        const PrintPlan plan = PlanSeparation(mailpiece, separation);
        EXPECT_EQ(plan.status, RC_OK);
        EXPECT_EQ(KindsOf(plan), expected) << "separation " << separation;
        for (const PlanMark& mark : plan.marks) {
            if (ON_EVERY_SEPARATION.count(mark.kind) != 0 || mark.kind == MARK_ADDRESS) continue;
            EXPECT_EQ(mark.ink, separation) << "mark " << mark.kind;
        }
    }
}

// Line 1 and the other lines are parts of their own: a separation takes
// the lines of its ink and leaves the other part empty.
TEST_F(PrintPlanTest, AddressPartsFollowTheirOwnInks) {
    MakeDesign();
    InkEveryElement();
    struct Case {
        std::int16_t separation;
        std::size_t lineOne, otherLines;
    } cases[] = {{4, 1, 0}, {INK_WHITE, 0, 2}, {SEPARATION_COMPOSITE, 1, 2}};
    for (const Case& c : cases) {
        const PrintPlan plan = PlanSeparation(mailpiece, c.separation);
        const PlanMark& address = MarkOf(plan, MARK_ADDRESS);
        ASSERT_EQ(address.texts.size(), 2u);
        EXPECT_EQ(address.texts[0].lines.size(), c.lineOne) << c.separation;
        EXPECT_EQ(address.texts[1].lines.size(), c.otherLines) << c.separation;
        EXPECT_EQ(address.texts[0].ink, 4);
        EXPECT_EQ(address.texts[1].ink, INK_WHITE);
    }
}

TEST_F(PrintPlanTest, CompositeCarriesEveryElementInTheOrderOfTheKinds) {
    MakeDesign();
    InkEveryElement();
    const PrintPlan plan = PlanSeparation(mailpiece, SEPARATION_COMPOSITE);
    ASSERT_EQ(plan.marks.size(), 15u);  // every kind but the IMb
    for (std::size_t i = 1; i < plan.marks.size(); ++i) EXPECT_LT(plan.marks[i - 1].kind, plan.marks[i].kind);
    EXPECT_EQ(FindMark(plan, MARK_IMB), nullptr);
}

TEST_F(PrintPlanTest, CourtesyReplyLeavesOutTheBusinessReplyBlockAndTheBars) {
    for (MPType type : {MP_COURTESY_ENVELOPE, MP_COURTESY_CARD}) {
        DesignChoice choice;
        choice.type = type;
        MakeDesign(choice);
        const Kinds kinds = KindsOf(PlanSeparation(mailpiece, SEPARATION_COMPOSITE));
        for (MarkKind left : {MARK_HORIZONTAL_BARS, MARK_BRM_OUTLINE, MARK_BRM_TEXT, MARK_PERMIT_TEXT,
                              MARK_POSTAGE_PAID_TEXT})
            EXPECT_EQ(kinds.count(left), 0u) << type << " kind " << left;
        for (MarkKind kept : {MARK_FIM, MARK_POSTAGE_BOX, MARK_POSTAGE_TEXT, MARK_ADDRESS, MARK_POSTNET})
            EXPECT_EQ(kinds.count(kept), 1u) << type << " kind " << kept;
    }
}

// Stored counts beyond what the records hold are held to them.
TEST_F(PrintPlanTest, CountsAreHeldToTheRecords) {
    MakeDesign();
    mailpiece.horizBars.barCount = 40;
    mailpiece.fim.barCount = 9;
    mailpiece.postageBlock.lineCount = 30;
    mailpiece.address.lineCount = 12;
    const PrintPlan plan = PlanSeparation(mailpiece, SEPARATION_COMPOSITE);
    EXPECT_EQ(MarkOf(plan, MARK_HORIZONTAL_BARS).bars.size(), std::size_t{HORIZ_BARS_MAX});
    EXPECT_EQ(MarkOf(plan, MARK_FIM).bars.size(), std::size_t{FIM_MAX_BARS});
    EXPECT_EQ(MarkOf(plan, MARK_POSTAGE_TEXT).texts[0].lines.size(), std::size_t{POSTAGE_TEXT_LINES});
    const PlanMark& address = MarkOf(plan, MARK_ADDRESS);
    EXPECT_EQ(address.texts[0].lines.size() + address.texts[1].lines.size(), std::size_t{ADDRESS_LINE_COUNT});
}

// The bars stand where the design placed the code, each the width of a
// bar, the tracker in the middle of a full bar.
TEST_F(PrintPlanTest, ImbBarsStandAtThePlacedCode) {
    MakeDesign();
    PostnetElement& postnet = mailpiece.postnet;
    postnet.barCode = BAR_CODE_IMB;
    std::snprintf(postnet.imb.mailerId, sizeof postnet.imb.mailerId, "%s", "123456");
    std::snprintf(postnet.imb.serialNumber, sizeof postnet.imb.serialNumber, "%s", "123456789");
    const PrintPlan plan = PlanSeparation(mailpiece, SEPARATION_COMPOSITE);
    const PlanMark& imb = MarkOf(plan, MARK_IMB);
    ASSERT_EQ(imb.bars.size(), std::size_t{IMB_BAR_COUNT});
    ImbStates states;
    ASSERT_EQ(DesignImbStates(mailpiece, false, states), RC_OK);
    for (int bar = 0; bar < IMB_BAR_COUNT; ++bar) {
        const Rect& r = imb.bars[bar];
        EXPECT_EQ(r.left, postnet.x + ImbBarOffset(bar));
        EXPECT_EQ(r.right - r.left, IMB_BAR_WIDTH);
        bool ascends = states.letters[bar] == 'A' || states.letters[bar] == 'F';
        bool descends = states.letters[bar] == 'D' || states.letters[bar] == 'F';
        EXPECT_EQ(r.top - postnet.y, ascends ? IMB_FULL_BAR : (IMB_FULL_BAR + IMB_TRACKER) / 2) << bar;
        EXPECT_EQ(r.bottom - postnet.y, descends ? 0 : (IMB_FULL_BAR - IMB_TRACKER) / 2) << bar;
    }
    EXPECT_TRUE(imb.backdrop);
    EXPECT_EQ(FindMark(plan, MARK_POSTNET), nullptr);
}

// A code that cannot be encoded ends the plan there: the marks before it
// stay, for the writer to stop where it did.
TEST_F(PrintPlanTest, AnImbThatCannotBeEncodedEndsThePlan) {
    MakeDesign();
    mailpiece.postnet.barCode = BAR_CODE_IMB;
    std::snprintf(mailpiece.postnet.imb.mailerId, sizeof mailpiece.postnet.imb.mailerId, "1234567");
    const PrintPlan plan = PlanSeparation(mailpiece, SEPARATION_COMPOSITE, false);
    EXPECT_EQ(plan.status, RC_INVALID);
    EXPECT_EQ(FindMark(plan, MARK_IMB), nullptr);
    ASSERT_FALSE(plan.marks.empty());
    EXPECT_EQ(plan.marks.back().kind, MARK_ADDRESS);
}

// Until the code has a Mailer ID the piece prints without it, as it
// prints without a missing address.
TEST_F(PrintPlanTest, AnImbWithoutAMailerIdIsLeftOut) {
    MakeDesign();
    mailpiece.postnet.barCode = BAR_CODE_IMB;
    const PrintPlan plan = PlanSeparation(mailpiece, SEPARATION_COMPOSITE, false);
    EXPECT_EQ(plan.status, RC_OK);
    EXPECT_EQ(FindMark(plan, MARK_IMB), nullptr);
    EXPECT_EQ(FindMark(plan, MARK_POSTNET), nullptr);
    EXPECT_NE(FindMark(plan, MARK_ADDRESS), nullptr);
}

// Only a bar code that is not white has a backdrop.
TEST_F(PrintPlanTest, WhiteBarCodesHaveNoBackdrop) {
    MakeDesign();
    for (InkIndex ink : {InkIndex{0}, INK_WHITE}) {
        mailpiece.fim.ink = mailpiece.postnet.ink = ink;
        const PrintPlan plan = PlanSeparation(mailpiece, SEPARATION_COMPOSITE);
        EXPECT_EQ(MarkOf(plan, MARK_FIM).backdrop, ink != INK_WHITE);
        EXPECT_EQ(MarkOf(plan, MARK_POSTNET).backdrop, ink != INK_WHITE);
    }
}

}  // namespace
