// The OK steps of the layout dialogs: what each writes into the design, and
// that a refusal of the layout leaves the design as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "layout/business_reply_block_dialog.h"
#include "layout/fim_dialog.h"
#include "layout/horizontal_bars_dialog.h"
#include "layout/perimeter_dialog.h"
#include "layout/postage_block_dialog.h"
#include "layout/postnet_dialog.h"
#include "layout/return_address_dialog.h"
#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"

namespace {

// These tests call the OK steps directly, with no dialog opened and no keys queued. A test changes
// the shared mailpiece, runs a step and then looks at its result code, the fields it wrote, the
// isClean flag and the design as DesignText gives it. The short functions below overload the
// steps' names without the DialogRun argument and pack plain values into the structs the steps
// take.
class LayoutStepsTest : public LayoutDesignTest {};

// The dialog an OK step runs in; the steps themselves do not look at it.
DialogRun caller;

// The two-argument call picks the dialog's own step, so this overload does not call itself. It
// takes a non-const reference, so a test needs a named variable to pass.
ResultCode ApplyBusinessReplyBlock(BusinessReplyBlockValues& v) {
    return ApplyBusinessReplyBlock(caller, v);
}
ResultCode ApplyFimPosition(int position) {
    FimValues v{position};
    return ApplyFimPosition(caller, v);
}
ResultCode ApplyBarThickness(BarThicknessItem item) {
    HorizontalBarsValues v{item};
    return ApplyBarThickness(caller, v);
}
// The bar code and the imb value are taken from the design as it stands, so a test varies just the
// create flag and the position.
ResultCode ApplyPostnetChoice(bool create, int position) {
    PostnetValues v{create, position, mailpiece.postnet.barCode, mailpiece.postnet.imb};
    return ApplyPostnetChoice(caller, v);
}
ResultCode ApplyReturnAddressLines(int item) {
    ReturnAddressValues v{item};
    return ApplyReturnAddressLines(caller, v);
}
// Just the item is set by the test; the other members of v stay as its declaration leaves them.
ResultCode ApplyPostageBlock(int item) {
    PostageBlockValues v;
    v.item = item;
    return ApplyPostageBlock(caller, v);
}
// The choices come by value, so the caller's own copy stays as the test filled it.
ResultCode ApplyPerimeterOptions(PerimeterChoices choices) {
    return ApplyPerimeterOptions(caller, choices);
}

// Builds the values as a user might have typed them, with blanks left in for the step to trim.
// Each copy is bounded by its field's size, so a longer text would be cut and still end in a null.
BusinessReplyBlockValues PermitValues(const char* number, const char* city, const char* state,
                                      int blockType) {
    BusinessReplyBlockValues v;
    std::snprintf(v.permitNumber, sizeof v.permitNumber, "%s", number);
    std::snprintf(v.permitCity, sizeof v.permitCity, "%s", city);
    std::snprintf(v.permitState, sizeof v.permitState, "%s", state);
    v.blockType = blockType;
    return v;
}

// Blanks go from both ends but the one inside NEW YORK stays. The last check wants the three texts
// on consecutive lines of the design text, in the order number, city, state.
TEST_F(LayoutStepsTest, BusinessReplyBlockStoresTrimmedPermitTextsAndOutline) {
    BusinessReplyBlockValues v = PermitValues("  1234 ", " NEW YORK  ", "NY", BRM_BLOCK_LINES);
    ASSERT_EQ(ApplyBusinessReplyBlock(v), RC_OK);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "1234");
    EXPECT_STREQ(mailpiece.permit.permitCity, "NEW YORK");
    EXPECT_STREQ(mailpiece.permit.permitState, "NY");
    EXPECT_EQ(mailpiece.settings.BRMBlockType, BRM_BLOCK_LINES);
    EXPECT_FALSE(isClean);
    EXPECT_NE(DesignText().find("1234\nNEW YORK\nNY\n"), std::string::npos);
}

// Long lines bring the thickness down to 63 from 188 and from 125 alike, while a box or plain
// lines keep what was there.
TEST_F(LayoutStepsTest, OnlyLongLinesMakeTheBarsThin) {
    struct Case {
        int blockType;
        Inch1000 before, after;
    };
    const Case cases[] = {
        {BRM_BLOCK_LONG_LINES, 188, 63},
        {BRM_BLOCK_LONG_LINES, 125, 63},
        {BRM_BLOCK_BOX, 188, 188},
        {BRM_BLOCK_LINES, 125, 125},
    };
    for (const Case& c : cases) {
        mailpiece.settings.horizBarThickness = c.before;
        BusinessReplyBlockValues v = PermitValues("1", "X", "NY", c.blockType);
        ASSERT_EQ(ApplyBusinessReplyBlock(v), RC_OK);
        EXPECT_EQ(mailpiece.settings.horizBarThickness, c.after) << c.blockType << " " << c.before;
        // The setting and the laid-out bars are separate fields; this one shows that the step ran
        // the layout after changing the setting.
        EXPECT_EQ(mailpiece.horizBars.thickness, c.after) << "the bars laid out again";
    }
}

TEST_F(LayoutStepsTest, EmptyPermitFieldsAreStoredEmpty) {
    // A number is already stored, so an empty field must overwrite it and not be skipped. The city
    // of three blanks tests the other way to empty: trimming leaves nothing.
    std::strcpy(mailpiece.permit.permitNumber, "99");
    BusinessReplyBlockValues v = PermitValues("", "   ", "", BRM_BLOCK_BOX);
    ASSERT_EQ(ApplyBusinessReplyBlock(v), RC_OK);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "");
    EXPECT_STREQ(mailpiece.permit.permitCity, "");
    EXPECT_STREQ(mailpiece.permit.permitState, "");
}

// Every OK step over a design the layout refuses: the refusal is shown, the
// step passes its code up, and the design is saved exactly as before.
TEST_F(LayoutStepsTest, ARefusedChangeLeavesTheDesignAsItWas) {
    // The steps are held as functions because each must run inside the loop, after the design has
    // been made too long, and not while the table is built.
    const std::pair<const char*, std::function<ResultCode()>> steps[] = {
        {"business reply block",
         [] {
             BusinessReplyBlockValues v = PermitValues("77", "DALLAS", "TX", BRM_BLOCK_LONG_LINES);
             return ApplyBusinessReplyBlock(v);
         }},
        {"fim", [] { return ApplyFimPosition(FIM_BELOW_TOP); }},
        {"bars", [] { return ApplyBarThickness(BAR_THICK); }},
        {"postnet", [] { return ApplyPostnetChoice(false, POSTNET_LOWER_RIGHT); }},
        {"return lines", [] { return ApplyReturnAddressLines(2); }},
        {"perimeter",
         [] {
             PerimeterChoices all;
             for (bool& yes : all.yes) yes = true;
             return ApplyPerimeterOptions(all);
         }},
    };
    for (const auto& [name, step] : steps) {
        // Medium bars are the starting point because two steps would move them in opposite
        // directions: long lines to 63 and the thick item to 188. A thickness not put back would
        // therefore show in the design text.
        mailpiece.settings.horizBarThickness = 125;
        MakeTooLong();
        // Taken after MakeTooLong, so the comparison covers the step alone. isClean is set last
        // for the same reason.
        const std::string before = DesignText();
        isClean = true;
        // Made anew on each pass, so the count of one belongs to this step and not to the ones
        // before it.
        ShownErrors shown;
        EXPECT_EQ(step(), RC_TOO_LONG) << name;
        EXPECT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(DesignText(), before) << name;
        EXPECT_TRUE(isClean) << name;
    }
}

// The postage step is tried on a Courtesy Reply card, apart from the table above, whose steps
// share the fixture's own design. The whole design text is compared, so the old postage text and
// everything else saved with it must come back.
TEST_F(LayoutStepsTest, ARefusedPostageChoiceKeepsTheOldText) {
    MakeCourtesyReply(MP_COURTESY_CARD);
    MakeTooLong();
    mailpiece.settings.cardLength = 7000;
    const std::string before = DesignText();
    ShownErrors shown;
    EXPECT_EQ(ApplyPostageBlock(7), RC_TOO_LONG);
    EXPECT_EQ(DesignText(), before);
}

// Business types switch between their plain and NO_POSTNET forms, while Courtesy Reply types stay
// and take the new position. The fourth row asks for a code above the address on a business card
// and still ends with position 1; the same request on a courtesy envelope stores 2.
TEST_F(LayoutStepsTest, PostnetChoiceMovesTheTypeBetweenWithAndWithout) {
    struct Case {
        MPType type;
        bool create;
        int position;
        MPType newType;
        int newPosition;
    };
    const Case cases[] = {
        {MP_BUSINESS_ENVELOPE, false, POSTNET_LOWER_RIGHT, MP_BUSINESS_ENVELOPE_NO_POSTNET, 1},
        {MP_BUSINESS_ENVELOPE_NO_POSTNET, true, POSTNET_LOWER_RIGHT, MP_BUSINESS_ENVELOPE, 1},
        {MP_BUSINESS_CARD, false, POSTNET_LOWER_RIGHT, MP_BUSINESS_CARD_NO_POSTNET, 1},
        {MP_BUSINESS_CARD_NO_POSTNET, true, POSTNET_ABOVE_ADDRESS, MP_BUSINESS_CARD, 1},
        {MP_BUSINESS_ENVELOPE, true, POSTNET_LOWER_RIGHT, MP_BUSINESS_ENVELOPE, 1},
        {MP_COURTESY_ENVELOPE, true, POSTNET_ABOVE_ADDRESS, MP_COURTESY_ENVELOPE, 2},
        {MP_COURTESY_CARD, true, POSTNET_BELOW_ADDRESS, MP_COURTESY_CARD, 3},
    };
    for (const Case& c : cases) {
        // The test relies on the Courtesy Reply types coming after the business ones in the enum.
        // The rows share one design and the courtesy rows stand last, so the other branch needs to
        // change no more than the type and lay out again.
        if (c.type >= MP_COURTESY_ENVELOPE) {
            MakeCourtesyReply(c.type);
        } else {
            mailpiece.layout.type = c.type;
            ASSERT_EQ(ComputeLayout(false), RC_OK);
        }
        ASSERT_EQ(ApplyPostnetChoice(c.create, c.position), RC_OK) << c.type;
        EXPECT_EQ(mailpiece.layout.type, c.newType) << c.type;
        EXPECT_EQ(mailpiece.settings.postnetPosition, c.newPosition) << c.type;
    }
}

TEST_F(LayoutStepsTest, RemovingThePostnetCodeChangesTheFimLetter) {
    // Pins the letter before the step, so the B below can come from nothing but the removed code.
    ASSERT_EQ(mailpiece.fim.fimLetter, 'C');
    ASSERT_EQ(ApplyPostnetChoice(false, POSTNET_LOWER_RIGHT), RC_OK);
    EXPECT_EQ(mailpiece.fim.fimLetter, 'B');
}

// The postcard and first-class wordings of one phrase share an item, 6 or 7, and blanks at either
// end do not count. A bare PLACE begins several of the texts but matches none, so it falls back to
// item 0, which is also the true item of PLACE STAMP HERE.
TEST_F(LayoutStepsTest, PostageItemOfTheStoredTextWhetherPaddedOrNot) {
    struct Case {
        const char* stored;
        int item;
    };
    const Case cases[] = {
        {"PLEASE PLACE POSTCARD POSTAGE HERE   ", 7},
        {"PLEASE PLACE FIRST-CLASS POSTAGE HERE", 7},
        {"PLACE STAMP HERE", 0},
        {"  PLEASE POST STAMP HERE      ", 5},
        {"PLACE POSTCARD POSTAGE HERE", 6},
        {"PLACE FIRST-CLASS POSTAGE HERE        ", 6},
        {"PLACE POSTAGE HERE", 2},
        // Nothing the dialog offers: the first item, never none.
        {"NO POSTAGE NECESSARY IF MAILED IN THE UNITED STATES", 0},
        {"PLACE", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PostageItemOf(c.stored), c.item) << c.stored;
}

// Items 6 and 7 name the kind of mail, so the same item gives POSTCARD on a card and FIRST-CLASS
// on an envelope.
TEST_F(LayoutStepsTest, PostageChoiceStoresTheFormsTextPadded) {
    struct Case {
        MPType type;
        int item;
        const char* text;
    };
    const Case cases[] = {
        {MP_COURTESY_CARD, 6, "PLACE POSTCARD POSTAGE HERE"},
        {MP_COURTESY_CARD, 7, "PLEASE PLACE POSTCARD POSTAGE HERE"},
        {MP_COURTESY_ENVELOPE, 6, "PLACE FIRST-CLASS POSTAGE HERE"},
        {MP_COURTESY_ENVELOPE, 7, "PLEASE PLACE FIRST-CLASS POSTAGE HERE"},
        {MP_COURTESY_ENVELOPE, 1, "PLEASE PLACE STAMP HERE"},
    };
    for (const Case& c : cases) {
        MakeCourtesyReply(c.type);
        isClean = true;
        ASSERT_EQ(ApplyPostageBlock(c.item), RC_OK);
        std::string padded = c.text;
        // The first-class text of item 7 is exactly 37 characters and gets no blanks; its postcard
        // form has 34 and gets three. The blanks are part of the saved line too, as the search
        // below shows.
        padded.resize(37, ' ');
        EXPECT_EQ(std::string(mailpiece.postageBlock.chosenText), padded);
        EXPECT_NE(DesignText().find(padded + "\n"), std::string::npos) << c.text;
        EXPECT_FALSE(isClean);
        // The layout split the chosen text into the block's lines.
        EXPECT_STREQ(mailpiece.postageBlock.lines[0].text, c.item == 6 ? "PLACE" : "PLEASE");
    }
}

// The argument is the item's place in the list, not a number of lines: item 2 means four lines.
// Two lines is not on offer, so reading it back gives item 0.
TEST_F(LayoutStepsTest, ReturnAddressLinesByItem) {
    const int lines[] = {0, 3, 4};
    for (int item = 0; item < 3; ++item) {
        ASSERT_EQ(ApplyReturnAddressLines(item), RC_OK);
        EXPECT_EQ(mailpiece.settings.returnAddressLines, lines[item]);
        EXPECT_EQ(ReturnLinesItemOf(lines[item]), item);
    }
    EXPECT_EQ(ReturnLinesItemOf(2), 0);
}

TEST_F(LayoutStepsTest, PerimeterAnswersAreStoredAsOneAndZeroAndTheBleedAs250) {
    PerimeterChoices choices;
    choices.yes[PERIMETER_CORNER] = true;
    choices.yes[PERIMETER_BLEED] = true;
    ASSERT_EQ(ApplyPerimeterOptions(choices), RC_OK);
    // A reference, so the checks after the second step see the new values.
    const MailpieceSettings& s = mailpiece.settings;
    EXPECT_EQ(s.trimMarks, 0);
    EXPECT_EQ(s.cornerMarks, 1);
    EXPECT_EQ(s.registrationMarks, 0);
    EXPECT_EQ(s.idText, 0);
    EXPECT_EQ(s.bleed, 250);
    EXPECT_FALSE(isClean);

    // The second set is the exact opposite of the first. Corner marks and bleed must go back to
    // zero, which shows that the step writes the No answers as well as the Yes ones.
    choices = PerimeterChoices{};
    choices.yes[PERIMETER_TRIM] = choices.yes[PERIMETER_REGISTRATION] = true;
    choices.yes[PERIMETER_ID_TEXT] = true;
    ASSERT_EQ(ApplyPerimeterOptions(choices), RC_OK);
    EXPECT_EQ(s.trimMarks, 1);
    EXPECT_EQ(s.cornerMarks, 0);
    EXPECT_EQ(s.registrationMarks, 1);
    EXPECT_EQ(s.idText, 1);
    EXPECT_EQ(s.bleed, 0);
}

// The marks alternate between 1 and 0, so an answer read from its neighbour's field would show.
TEST_F(LayoutStepsTest, PerimeterAnswersReadFromTheDesign) {
    MailpieceSettings& s = mailpiece.settings;
    s.trimMarks = 1;
    s.cornerMarks = 0;
    s.registrationMarks = 1;
    s.idText = 0;
    s.bleed = 125;  // any bleed at all is Yes
    const PerimeterChoices choices = ReadPerimeterChoices();
    EXPECT_TRUE(choices.yes[PERIMETER_TRIM]);
    EXPECT_FALSE(choices.yes[PERIMETER_CORNER]);
    EXPECT_TRUE(choices.yes[PERIMETER_REGISTRATION]);
    EXPECT_FALSE(choices.yes[PERIMETER_ID_TEXT]);
    EXPECT_TRUE(choices.yes[PERIMETER_BLEED]);
}

TEST_F(LayoutStepsTest, BarThicknessByItem) {
    EXPECT_EQ(BarThicknessItemOf(63), BAR_THIN);
    EXPECT_EQ(BarThicknessItemOf(125), BAR_MEDIUM);
    EXPECT_EQ(BarThicknessItemOf(188), BAR_THICK);
    // A thickness that matches no item gives the thin one, not the nearest: 100 is closer to 125
    // than to 63.
    EXPECT_EQ(BarThicknessItemOf(100), BAR_THIN);
    ASSERT_EQ(ApplyBarThickness(BAR_THICK), RC_OK);
    EXPECT_EQ(mailpiece.settings.horizBarThickness, 188);
    EXPECT_EQ(mailpiece.horizBars.thickness, 188);
    EXPECT_TRUE(BarThicknessChoosable());
    // Nothing is laid out between the two questions, so the answer follows the block type setting
    // itself. Long lines fix the bars at 63, which leaves nothing to choose.
    mailpiece.settings.BRMBlockType = BRM_BLOCK_LONG_LINES;
    EXPECT_FALSE(BarThicknessChoosable());
}

TEST_F(LayoutStepsTest, FimPositionStored) {
    // After the first pass each position differs from the one already stored, so a step that wrote
    // nothing would be caught.
    for (int position : {FIM_ABOVE_TOP, FIM_BELOW_TOP, FIM_AT_TOP}) {
        ASSERT_EQ(ApplyFimPosition(position), RC_OK);
        EXPECT_EQ(mailpiece.settings.fimPosition, position);
    }
}

}  // namespace
