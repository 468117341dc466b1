// The fixed lists of card, envelope and paper sizes. Each entry is a name, a
// vertical bar, blanks, then length (or width) and height in thousandths of
// an inch; the last entry of each list is its own editable Custom entry.
#pragma once

#include <string>
#include <vector>

constexpr int SIZE_ENTRY_SIZE = 40;
constexpr int SIZE_LIST_MAX = 21;

using SizeEntry = char[SIZE_ENTRY_SIZE];

struct SizeList {
    int count = 0;
    SizeEntry entries[SIZE_LIST_MAX] = {};
};

extern SizeList CardSizes;
extern SizeList EnvelopeSizes;
extern SizeList PaperSizes;

constexpr const char* CUSTOM_SIZE_ENTRY = "Custom|           0000  0000";

// Fills the three lists, each ending with a fresh Custom entry.
void BuildSizeLists();
// CardSizes for FORM_CARD, EnvelopeSizes for FORM_ENVELOPE, else nullptr.
SizeList* SizeListForForm(int formCode);
// True when the entry is a Custom entry.
bool IsCustomEntry(const char* entry);
// Index of the list's Custom entry (its last entry).
int CustomEntryIndex(const SizeList& list);
// The two numbers of an entry, as integers (a missing number is 0).
void EntryNumbers(const char* entry, int& first, int& second);
// The first non-Custom entry whose two numbers equal the size, or -1.
int FindSizeEntry(const SizeList& list, int length, int height);
// Rewrites the list's Custom entry as "Custom| %s%s %s%s" from the four typed
// texts (after a successful Size & Type OK).
void RewriteCustomEntry(SizeList& list, const char* lengthWhole, const char* lengthDecimals,
                        const char* heightWhole, const char* heightDecimals);
// Rewrites the list's Custom entry as "Custom| %05d %05d".
void SetCustomEntryValues(SizeList& list, int length, int height);

// An entry as a size list box shows it: the name, the "|" and the blanks
// before the first number, then, except for the Custom entry, length and
// height in inches (` 5.000" x  3.500"`, a blank before a number below
// 9999). The "|" is not drawn.
std::string SizeEntryText(const char* entry);
// SizeEntryText of every entry of the list, in order.
std::vector<std::string> SizeListTexts(const SizeList& list);
