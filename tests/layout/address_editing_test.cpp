// The edits across the six address lines, as lines before and after.
#include "layout/address_editing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Lines missing from the list become empty strings, so a case only has to name the ones it uses.
// snprintf keeps each line within TEXT_LINE_SIZE and terminated.
void Fill(AddressLines& lines, const Lines& texts) {
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i)
        std::snprintf(lines[i], TEXT_LINE_SIZE, "%s", i < static_cast<int>(texts.size()) ? texts[i].c_str() : "");
}

Lines Read(const AddressLines& lines) {
    Lines texts(lines, lines + ADDRESS_LINE_COUNT);
    return texts;
}

// Forty characters fill an address line completely.
const std::string A40(40, 'A');
const std::string B30(30, 'B');

// A join ignores the cursor, which is 0 in those cases.
struct EditCase {
    const char* name;
    bool join;  // Del at the end of the line, else Enter at the cursor
    int index, cursor;
    Lines before;
    bool changed;
    Lines after;
};

TEST(AddressEditing, SplitAndJoin) {
    const std::vector<EditCase> cases = {
        {"Enter in the middle of line 2", false, 1, 4, {"ACME", "123 MAIN ST", "TOWN"}, true,
         {"ACME", "123 ", "MAIN STTOWN", "", "", ""}},
        {"Enter at the end opens nothing below", false, 0, 4, {"ACME", "1 MAIN"}, true,
         {"ACME", "1 MAIN", "", "", "", ""}},
        {"Enter whose text does not fit opens a line", false, 0, 5, {"ACME WIDGETS COMPANY", B30, "C"},
         true, {"ACME ", "WIDGETS COMPANY", B30, "C", "", ""}},
        {"Enter with no room anywhere does nothing", false, 0, 0, {"X", A40, "3", "4", "5", "6"}, false,
         {"X", A40, "3", "4", "5", "6"}},
        {"Enter on line 6 splits nothing", false, 5, 0, {"1", "2", "3", "4", "5", "6"}, false,
         {"1", "2", "3", "4", "5", "6"}},
        {"Del joins and the lines below move up", true, 0, 0, {"ACME ", "CO", "TOWN", "", "", "END"}, true,
         {"ACME CO", "TOWN", "", "", "END", ""}},
        {"Del whose text does not fit keeps the rest below", true, 0, 0, {B30, "0123456789ABCDEF", "Z"},
         true, {B30 + "0123456789", "ABCDEF", "Z", "", "", ""}},
        {"Del on a full line does nothing", true, 1, 0, {"1", A40, "3"}, false, {"1", A40, "3", "", "", ""}},
        {"Del on line 6 does nothing", true, 5, 0, {"1", "2", "3", "4", "5", "6"}, false,
         {"1", "2", "3", "4", "5", "6"}},
    };
    for (const EditCase& c : cases) {
        AddressLines lines;
        Fill(lines, c.before);
        const bool changed = c.join ? JoinAddressLines(lines, c.index) : SplitAddressLine(lines, c.index, c.cursor);
        EXPECT_EQ(changed, c.changed) << c.name;
        Lines expected = c.after;
        // Read returns all six lines, so a shorter list is filled up with empty ones before
        // comparing.
        expected.resize(ADDRESS_LINE_COUNT);
        EXPECT_EQ(Read(lines), expected) << c.name;
    }
}

// The cursor can go at most one column past the text, and a blank is added to carry it: column 7
// on "12" gives "12 " and 3.
TEST(AddressEditing, UpAndDownKeepTheColumn) {
    struct Case {
        const char* line;
        int column;
        const char* after;
        int cursor;
    } cases[] = {
        {"123 MAIN ST", 4, "123 MAIN ST", 4},
        {"123", 3, "123", 3},
        {"12", 7, "12 ", 3},
        {"", 5, " ", 1},
    };
    for (const Case& c : cases) {
        // ColumnOnLine may lengthen the line, so it gets a writable copy.
        char line[TEXT_LINE_SIZE];
        std::snprintf(line, sizeof line, "%s", c.line);
        EXPECT_EQ(ColumnOnLine(line, c.column), c.cursor) << c.line;
        EXPECT_STREQ(line, c.after) << c.line;
    }
}

}  // namespace
