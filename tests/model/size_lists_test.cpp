// The size lists as their list boxes show them.
#include "model/size_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// An entry holds its sizes in thousandths of an inch after the bar, so 10375 shows as 10.375, and
// 5000 as 5.000 with a blank before it. Sizes of zero show as blanks after the name.
TEST(SizeEntryText, ShowsInchesWithTheirBlanks) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"Card-5 x 3 1/2|   5000  3500", "Card-5 x 3 1/2|    5.000\" x  3.500\""},
        {"Envelope-#11|     10375 4500", "Envelope-#11|     10.375\" x  4.500\""},
        {"Ledger|           11000 17000", "Ledger|           11.000\" x 17.000\""},
        {"Custom|           0000  0000", "Custom|           "},
    };
    for (const auto& [entry, text] : cases) EXPECT_EQ(SizeEntryText(entry), text) << entry;
}

TEST(SizeEntryText, EveryEntryOfAListInOrder) {
    // Fills the global list, so it must run before count and the texts are read.
    BuildSizeLists();
    const std::vector<std::string> texts = SizeListTexts(EnvelopeSizes);
    ASSERT_EQ(static_cast<int>(texts.size()), EnvelopeSizes.count);
    EXPECT_EQ(texts.front(), "Envelope-#6 1/4|   6.000\" x  3.500\"");
    EXPECT_EQ(texts.back(), "Custom|           ");
}

}  // namespace
