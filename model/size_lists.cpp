/*
 * Keeps the card, envelope and paper sizes as lists of text entries, each a name, a bar and two
 * numbers in thousandths of an inch. The numbers are not stored apart from the text but parsed out
 * of it whenever they are needed. BuildSizeLists has to run first; it puts the Custom entry last
 * in each list, and the functions that rewrite that entry find it by this position. They keep its
 * "Custom|" prefix, by which the searches and display texts recognise it.
 */
#include "model/size_lists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/mailpiece.h"

SizeList CardSizes;
SizeList EnvelopeSizes;
SizeList PaperSizes;

namespace {

constexpr const char* CARD_ENTRIES[] = {
    "Card-5 x 3 1/2|   5000  3500", "Card-5 1/4 x 4|   5250  4000",
    "Card-Magazine|    5675  3500", "Card-6 x 4 1/4|   6000  4250",
};

constexpr const char* ENVELOPE_ENTRIES[] = {
    "Envelope-#6 1/4|  6000  3500", "Envelope-#6 3/4|  6500  3625",
    "Envelope-#7|      6750  3750", "Envelope-Monarch| 7500  3875",
    "Envelope-#8 1/4|  8750  3625", "Envelope-#8 5/8|  8625  3625",
    "Envelope-#9|      8875  3875", "Envelope-#10|     9500  4125",
    "Envelope-#11|     10375 4500", "Envelope-#12|     11000 4750",
    "Envelope-#14|     11500 5000", "Envelope-6 x 9|   9000 6000",
};

// Paper entries give the shorter side first, the reverse of the card and envelope lists: the #10
// envelope is 4125 by 9500 here and 9500 by 4125 there.
constexpr const char* PAPER_ENTRIES[] = {
    "Letter|           8500  11000", "Legal|            8500  14000",
    "A4|               8267  11690", "Ledger|           11000 17000",
    "Envelope-#6 1/4|  3500  6000",  "Envelope-#6 3/4|  3625  6500",
    "Envelope-#7|      3750  6750",  "Envelope-Monarch| 3875  7500",
    "Envelope-#8 1/4|  3625  8750",  "Envelope-#8 5/8|  3625  8625",
    "Envelope-#9|      3875  8875",  "Envelope-#10|     4125  9500",
    "Envelope-#11|     4500 10375",  "Envelope-#12|     4750 11000",
    "Envelope-#14|     5000 11500",  "Envelope-6 x 9|   6000  9000",
    "Card-3 1/2 x 5|   3500  5000",  "Card-4 x 5 1/4|   4000  5250",
    "Card-Magazine|    3500  5675",  "Card-4 1/4 x 6|   4250  6000",
};

// The array's length is deduced, so a table can grow without a count to update, but the list needs
// room for N entries and the Custom one.
template <int N>
void Fill(SizeList& list, const char* const (&entries)[N]) {
    // Starting from an empty list makes a second build replace the entries instead of appending to
    // them; typed Custom values are lost.
    list = SizeList{};
    for (const char* entry : entries) {
        std::snprintf(list.entries[list.count++], SIZE_ENTRY_SIZE, "%s", entry);
    }
    std::snprintf(list.entries[list.count++], SIZE_ENTRY_SIZE, "%s", CUSTOM_SIZE_ENTRY);
}

}  // namespace

void BuildSizeLists() {
    Fill(CardSizes, CARD_ENTRIES);
    Fill(EnvelopeSizes, ENVELOPE_ENTRIES);
    Fill(PaperSizes, PAPER_ENTRIES);
}

SizeList* SizeListForForm(int formCode) {
    if (formCode == FORM_CARD) return &CardSizes;
    if (formCode == FORM_ENVELOPE) return &EnvelopeSizes;
    // The label forms have no list, so callers must be ready for null.
    return nullptr;
}

bool IsCustomEntry(const char* entry) { return std::strncmp(entry, "Custom|", 7) == 0; }

// An empty list also gives 0, which is then no entry; the functions below test the count first.
int CustomEntryIndex(const SizeList& list) { return list.count > 0 ? list.count - 1 : 0; }

void EntryNumbers(const char* entry, int& first, int& second) {
    first = second = 0;
    // Parsing starts after the bar so that digits in the name, like the 10 of "Envelope-#10", are
    // not taken for a size.
    const char* bar = std::strchr(entry, '|');
    if (bar == nullptr) return;
    char* end = nullptr;
    first = static_cast<int>(std::strtol(bar + 1, &end, 10));
    // Continues where the first number stopped. If there was none, end still points just after the
    // bar and both results are 0.
    second = static_cast<int>(std::strtol(end, nullptr, 10));
}

int FindSizeEntry(const SizeList& list, int length, int height) {
    for (int i = 0; i < list.count; ++i) {
        // A size that only the Custom entry holds gives -1, and one that equals a standard size
        // gives the named entry.
        if (IsCustomEntry(list.entries[i])) continue;
        int first = 0, second = 0;
        EntryNumbers(list.entries[i], first, second);
        if (first == length && second == height) return i;
    }
    return -1;
}

void RewriteCustomEntry(SizeList& list, const char* lengthWhole, const char* lengthDecimals,
                        const char* heightWhole, const char* heightDecimals) {
    if (list.count == 0) return;
    std::snprintf(list.entries[CustomEntryIndex(list)], SIZE_ENTRY_SIZE, "Custom| %s%s %s%s",
                  lengthWhole, lengthDecimals, heightWhole, heightDecimals);
}

void SetCustomEntryValues(SizeList& list, int length, int height) {
    if (list.count == 0) return;
    // Zero-padded to five digits, so 9500 is written as 09500; EntryNumbers reads in base 10, so
    // the leading zero does no harm.
    std::snprintf(list.entries[CustomEntryIndex(list)], SIZE_ENTRY_SIZE, "Custom| %05d %05d",
                  length, height);
}

std::string SizeEntryText(const char* entry) {
    const char* bar = std::strchr(entry, '|');
    if (bar == nullptr) return entry;
    const char* number = bar + 1;
    while (*number == ' ') ++number;
    // Copies the name, the bar and the padding blanks, stopping at the first digit.
    std::string text(entry, number);
    if (IsCustomEntry(entry)) return text;
    int length = 0, height = 0;
    EntryNumbers(entry, length, height);
    char numbers[48];
    // The extra blank below 9999 makes up for the missing tens digit and keeps columns aligned:
    // 9500 and 4125 give 9.500" and 4.125", each with a blank before it.
    std::snprintf(numbers, sizeof numbers, "%s%2.3f\" x %s%2.3f\"", length < 9999 ? " " : "",
                  length / 1000.0, height < 9999 ? " " : "", height / 1000.0);
    return text + numbers;
}

std::vector<std::string> SizeListTexts(const SizeList& list) {
    std::vector<std::string> texts;
    // The order is kept, so a row number in the texts is also the entry's index in the list.
    for (int i = 0; i < list.count; ++i) texts.push_back(SizeEntryText(list.entries[i]));
    return texts;
}
