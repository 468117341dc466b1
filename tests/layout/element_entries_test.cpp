// The choosers' working copies of the elements and what OK takes from them.
#include "layout/element_entries.h"

#include "files/configuration.h"
#include "layout/address_targets.h"
#include "layout/reply_block_targets.h"
#include "tests/model/model_fixture.h"

namespace {

// Runs the choosers' copy-and-apply cycle without a screen. InkEntries and FontEntries copy the
// design through a target table, a test edits the copy, and ApplyInks or ApplyFonts writes it back
// through the same table, entry by entry. Both calls need the same table, since an entry's index
// decides which target it reaches. The fixture starts the separation choices away from their reset
// values, so that a reset shows.
class ElementEntriesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        printOptions.separations[0] = 2;
        printOptions.separations[1] = 4;
        printOptions.separations[2] = LIST_END;
        epsOptions.separation = 3;
    }
};


TEST_F(ElementEntriesTest, EntriesCarryTheLabelsAndInksInListOrder) {
    mailpiece.permit.ink = 5;
    const ElementEntries entries = InkEntries(REPLY_BLOCK_INK_TARGETS);
    ASSERT_EQ(entries.count, 3);
    EXPECT_STREQ(entries.entries[0].label, "BUSINESS REPLY MAIL text");
    EXPECT_STREQ(entries.entries[1].label, "Permit-information text");
    EXPECT_STREQ(entries.entries[2].label, "Outline (Box or Lines)");
    EXPECT_EQ(entries.entries[1].ink, 5);
    EXPECT_EQ(entries.entries[2].ink, 0);
}

TEST_F(ElementEntriesTest, ApplyInksWritesEachTargetAndResetsTheSeparations) {
    ElementEntries entries = InkEntries(REPLY_BLOCK_INK_TARGETS);
    // Entry 1 is left alone and still holds the ink copied from the design, so applying it writes
    // 0 over 0 and the permit text keeps its ink.
    entries.entries[0].ink = 1;
    entries.entries[2].ink = 4;
    ApplyInks(REPLY_BLOCK_INK_TARGETS, entries);
    EXPECT_EQ(mailpiece.brmText.ink, 1);
    EXPECT_EQ(mailpiece.permit.ink, 0);
    EXPECT_EQ(mailpiece.outline.ink, 4);
    EXPECT_EQ(printOptions.separations[0], SEPARATION_ALL);
    // The end marker moves up from index 2 to index 1, so the list 2, 4 becomes the single choice
    // SEPARATION_ALL.
    EXPECT_EQ(printOptions.separations[1], LIST_END);
    EXPECT_EQ(epsOptions.separation, SEPARATION_COMPOSITE);
    EXPECT_FALSE(isClean);
}

TEST_F(ElementEntriesTest, UnchangedInksStillResetTheSeparations) {
    // The entries are a fresh copy, so every ink is written back unchanged; the reset must not
    // depend on a difference.
    ApplyInks(ADDRESS_INK_TARGETS, InkEntries(ADDRESS_INK_TARGETS));
    EXPECT_EQ(printOptions.separations[0], SEPARATION_ALL);
    EXPECT_EQ(epsOptions.separation, SEPARATION_COMPOSITE);
}

TEST_F(ElementEntriesTest, OtherLinesOfAddressAreLinesTwoToSix) {
    for (TextLine& line : mailpiece.address.lines) line.style = STYLE_NORMAL;
    mailpiece.address.lines[0].font = 2;
    ElementEntries entries = FontEntries(ADDRESS_FONT_TARGETS);
    ASSERT_EQ(entries.count, 2);
    EXPECT_STREQ(entries.entries[1].label, "Other lines of address");
    entries.entries[1].font = 1;
    entries.entries[1].style = STYLE_BOLD_ITALIC;
    ApplyFonts(ADDRESS_FONT_TARGETS, entries);
    EXPECT_EQ(mailpiece.address.lines[0].font, 2);
    EXPECT_EQ(mailpiece.address.lines[0].style, STYLE_NORMAL);
    for (int i = 1; i < ADDRESS_LINE_COUNT; ++i) {
        EXPECT_EQ(mailpiece.address.lines[i].font, 1) << i;
        EXPECT_EQ(mailpiece.address.lines[i].style, STYLE_BOLD_ITALIC) << i;
    }
    EXPECT_FALSE(isClean);
}

TEST_F(ElementEntriesTest, TheFirstWhiteEntryInListOrderIsNamed) {
    ElementEntries entries = InkEntries(REPLY_BLOCK_INK_TARGETS);
    EXPECT_EQ(FirstWhiteEntry(entries), -1);
    // The later entry is set first, so the answer 1 comes from list order and not from the order
    // of setting. Without a white entry the result is -1.
    entries.entries[2].ink = INK_WHITE;
    entries.entries[1].ink = INK_WHITE;
    EXPECT_EQ(FirstWhiteEntry(entries), 1);
}

}  // namespace
