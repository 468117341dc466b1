/*
 * Checks how font tables are read from the program directory into the global font list, and how a
 * print job's font name is looked up by kind, number and style. A load fills the list and also
 * sets the table that later look-ups use; a look-up without a table in memory reads the file
 * itself. The two can differ after a failed load: the list stays as it was, while look-ups go to
 * the new table. The tests write small tables, call both functions and count the messages shown.
 * The last ones check the shipped tables and the conversion of font numbers between printer types.
 */
#include "output/font_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/program_directory.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "messages/message_report.h"

namespace {

const std::string SEVEN_FONT_LINES =
    "\"0\" \"Zero\" \"Z-N\" \"Z-B\" \"Z-I\" \"Z-BI\"\n"
    "\"1\" \"One\" \"O-N\" \"O-B\"\n"
    "\"2\" \"Two\" \"T-N\" \"T-B\" \"T-I\" \"T-BI\"\n"
    "\"3\" \"Three\" \"H-N\" \"H-B\" \"H-I\" \"H-BI\"\n"
    "\"4\"   \"Four\"  x \"F-N\" \"F-B\" \"F-I\" \"F-BI\" trailing words\n"
    "\"5\" \"Five\" \"V-N\" \"V-B\" \"V-I\" \"V-BI\"\n"
    "\"6\" \"Six\" \"S-N\" \"S-B\" \"S-I\" \"S-BI\"\n";

// A program directory with the tables under test; shown messages recorded.
class FontTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(ProgramDirectory, directory.path().c_str());
        // The list is a global, so entries from an earlier test would otherwise still be there.
        fontList = FontList{};
    }
    void WriteTable(const std::string& text) {
        WriteWholeFile(directory.File("KVXPS1.FTI"), text);
    }
    std::string LookUp(int kind, FontIndex font, FontStyle style, ResultCode expected = RC_OK) {
        // The text is filled beforehand, so a failed look-up that returns "untouched" proves that
        // it left the caller's buffer alone.
        char text[FONT_NAME_SIZE] = "untouched";
        EXPECT_EQ(LookUpFontName(kind, font, style, text), expected);
        return text;
    }
    ScratchDirectory directory;
    ShownErrors shownErrors;
};

TEST_F(FontTableTest, LoadsSevenFontsAndOffersTheFirstLineCount) {
    // The quoted 5 is the number of fonts offered. The second line is skipped whatever it holds,
    // here even a quote that never closes.
    WriteTable("\"5\" fonts offered\nheadings \"ignored\n" + SEVEN_FONT_LINES);
    ASSERT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_OK);
    EXPECT_EQ(fontList.count, 5);
    EXPECT_EQ(fontList.entries[4].number, 4);
    EXPECT_STREQ(fontList.entries[4].displayName, "Four");
    // All seven lines are stored although five are offered, so entry 6 is filled too.
    EXPECT_STREQ(fontList.entries[6].displayName, "Six");
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(FontTableTest, LooksUpEachStyle) {
    WriteTable("\"7\"\n\n" + SEVEN_FONT_LINES);
    // No load came before, so this look-up reads the table itself. Kinds 1 and 2 both use
    // KVXPS1.FTI; kind 3 uses KVXPCL5.FTI.
    EXPECT_EQ(LookUp(1, 4, STYLE_BOLD_ITALIC), "F-BI");
    EXPECT_EQ(LookUp(2, 4, STYLE_NORMAL), "F-N");
    EXPECT_EQ(LookUp(1, 0, STYLE_ITALIC), "Z-I");
    // A line with four fields serves Normal and Bold only.
    EXPECT_EQ(LookUp(1, 1, STYLE_BOLD), "O-B");
    EXPECT_EQ(LookUp(1, 1, STYLE_ITALIC, RC_INVALID), "untouched");
    EXPECT_EQ(LookUp(1, 1, STYLE_BOLD_ITALIC, RC_INVALID), "untouched");
    // No line has the number 9, so the search runs to the end of the table. That gives
    // RC_CANNOT_READ, while a line that is found but lacks the field gives RC_INVALID.
    EXPECT_EQ(LookUp(1, 9, STYLE_NORMAL, RC_CANNOT_READ), "untouched");
    ASSERT_EQ(shownErrors.size(), 3u);
    EXPECT_EQ(shownErrors[0],
              "File KVXPS1.FTI is corrupted. Refer to the Kestrova User's Guide to find out how "
              "to fix this problem.");
}

TEST_F(FontTableTest, DamagedTables) {
    // A table that ends too early gives RC_CANNOT_READ; a line that is there but cannot be used
    // gives RC_INVALID. The six-line table is made by cutting the text at its last "6" in quotes,
    // where the seventh font line starts.
    struct Case {
        const char* name;
        std::string table;
        ResultCode expected;
    } cases[] = {
        {"empty table", "", RC_CANNOT_READ},
        {"first line without its field", "7\n\n" + SEVEN_FONT_LINES, RC_INVALID},
        {"first line with an open quote", "\"7\n\n" + SEVEN_FONT_LINES, RC_INVALID},
        {"more fonts offered than the list holds", "\"8\"\n\n" + SEVEN_FONT_LINES, RC_INVALID},
        {"six font lines", "\"7\"\n\n" + SEVEN_FONT_LINES.substr(0, SEVEN_FONT_LINES.rfind("\"6\"")),
         RC_CANNOT_READ},
        {"font line without its name", "\"7\"\n\n\"0\"\n" + SEVEN_FONT_LINES, RC_INVALID},
        {"a byte 255 before the closing quote", "\"7\"\n\n\"0\" \"Ze\xffro\"\n" + SEVEN_FONT_LINES,
         RC_INVALID},
    };
    for (const Case& c : cases) {
        WriteTable(c.table);
        shownErrors.clear();
        EXPECT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), c.expected) << c.name;
        // One damaged table must give one message, not one for each line that could not be read.
        ASSERT_EQ(shownErrors.size(), 1u) << c.name;
        EXPECT_NE(shownErrors[0].find("File KVXPS1.FTI is corrupted."), std::string::npos)
            << c.name;
    }
}

// A table that fails part of the way leaves the list as the last good
// table filled it: the Assign Fonts dialog never offers a mixture.
TEST_F(FontTableTest, AFailedLoadKeepsTheListItHad) {
    WriteTable("\"5\"\n\n" + SEVEN_FONT_LINES);
    ASSERT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_OK);
    WriteTable("\"2\"\n\n\"0\" \"Other\" \"a\" \"b\" \"c\" \"d\"\n\"1\"\n");
    EXPECT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_INVALID);
    EXPECT_EQ(fontList.count, 5);
    EXPECT_STREQ(fontList.entries[0].displayName, "Zero");
    EXPECT_STREQ(fontList.entries[6].displayName, "Six");
}

// A table is read at a load and kept for the look-ups of print jobs: what
// changes on disk counts from the next load on.
TEST_F(FontTableTest, TheTableIsKeptUntilTheNextLoad) {
    WriteTable("\"7\"\n\n" + SEVEN_FONT_LINES);
    ASSERT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_OK);
    WriteTable("\"7\"\n\n\"4\" \"Four\" \"New-N\" \"New-B\" \"New-I\" \"New-BI\"\n");
    EXPECT_EQ(LookUp(1, 4, STYLE_NORMAL), "F-N");
    std::remove(directory.File("KVXPS1.FTI").c_str());
    // The file is gone by now, so the answer can only come from memory. Kind 2 shares the table
    // that was loaded for kind 1.
    EXPECT_EQ(LookUp(2, 6, STYLE_BOLD), "S-B");
    WriteTable("\"7\"\n\n\"4\" \"Four\" \"New-N\" \"New-B\" \"New-I\" \"New-BI\"\n");
    shownErrors.clear();
    // The new table has one font line: the load fails, the look-ups use it.
    EXPECT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_CANNOT_READ);
    // The list and the look-ups part here: the list still has the seven old fonts, while font 4
    // already comes from the new table and font 6 is no longer found.
    EXPECT_STREQ(fontList.entries[6].displayName, "Six");
    EXPECT_EQ(LookUp(1, 4, STYLE_NORMAL), "New-N");
    EXPECT_EQ(LookUp(1, 6, STYLE_BOLD, RC_CANNOT_READ), "untouched");
    // One message is from the failed load and one from the look-up of font 6.
    EXPECT_EQ(shownErrors.size(), 2u);
}

// The table of the other printer type, read at its first look-up, is kept
// as well until a load.
TEST_F(FontTableTest, TheOtherPrinterTypesTableIsKeptFromItsFirstLookUp) {
    WriteTable("\"7\"\n\n" + SEVEN_FONT_LINES);
    WriteWholeFile(directory.File("KVXPCL5.FTI"), "\"2\"\n\n\"0\" \"U\" \"old\" \"b\" \"i\" \"bi\"\n");
    ASSERT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_OK);
    // The load read only the PostScript table, so this first look-up of kind 3 is what reads the
    // PCL 5 file.
    EXPECT_EQ(LookUp(3, 0, STYLE_NORMAL), "old");
    WriteWholeFile(directory.File("KVXPCL5.FTI"), "\"2\"\n\n\"0\" \"U\" \"new\" \"b\" \"i\" \"bi\"\n");
    EXPECT_EQ(LookUp(3, 0, STYLE_NORMAL), "old");
    // Loading the PostScript table drops the kept PCL 5 table as well, so the next look-up of kind
    // 3 reads the changed file.
    ASSERT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_OK);
    EXPECT_EQ(LookUp(3, 0, STYLE_NORMAL), "new");
    EXPECT_TRUE(shownErrors.empty());
}

// A missing table is not kept: each look-up reports it, and one that has
// come since is found.
TEST_F(FontTableTest, AMissingTableIsLookedForAgain) {
    EXPECT_EQ(LookUp(1, 0, STYLE_NORMAL, RC_CANNOT_OPEN), "untouched");
    EXPECT_EQ(LookUp(1, 0, STYLE_NORMAL, RC_CANNOT_OPEN), "untouched");
    EXPECT_EQ(shownErrors.size(), 2u);
    WriteTable("\"7\"\n\n" + SEVEN_FONT_LINES);
    EXPECT_EQ(LookUp(1, 0, STYLE_NORMAL), "Z-N");
}

// Beyond the seven lines the list takes, a look-up goes on to the first
// line of its font number, and stops at a line whose number it cannot read.
TEST_F(FontTableTest, LooksUpFontLinesAfterTheSeventh) {
    std::string more;
    // These lines repeat number 0 after the seven, so Z-N below shows that the first match wins,
    // and they put font 9 more than 300 lines into the table.
    for (int copy = 0; copy < 300; ++copy) more += "\"0\" \"Again\" \"A-N\" \"A-B\" \"A-I\" \"A-BI\"\n";
    more += "\"9\" \"Nine\" \"N-N\" \"N-B\" \"N-I\" \"N-BI\"\n";
    // 265 is 256 + 9, so cut to one byte it would read as 9.
    more += "\"265\" \"Nine again as one byte\" \"X-N\" \"X-B\" \"X-I\" \"X-BI\"\n";
    more += "no number on this line\n";
    more += "\"10\" \"Ten\" \"T-N\" \"T-B\" \"T-I\" \"T-BI\"\n";
    WriteTable("\"7\"\n\n" + SEVEN_FONT_LINES + more);
    ASSERT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_OK);
    EXPECT_EQ(LookUp(1, 0, STYLE_NORMAL), "Z-N");
    EXPECT_EQ(LookUp(1, 9, STYLE_ITALIC), "N-I");
    // Font 10 has a line, but it stands behind the one without a number, where the search stops.
    EXPECT_EQ(LookUp(1, 10, STYLE_NORMAL, RC_INVALID), "untouched");
    // Font 11 is nowhere in the table, yet the result is RC_INVALID and not RC_CANNOT_READ,
    // because the search never gets to the end.
    EXPECT_EQ(LookUp(1, 11, STYLE_NORMAL, RC_INVALID), "untouched");
    EXPECT_EQ(shownErrors.size(), 2u);
}

TEST_F(FontTableTest, MissingTable) {
    EXPECT_EQ(LoadFontList(FONT_TABLE_PCL5), RC_CANNOT_OPEN);
    EXPECT_EQ(LookUp(3, 0, STYLE_NORMAL, RC_CANNOT_OPEN), "untouched");
    // A printer type without a table fails as a missing file.
    EXPECT_EQ(LoadFontList(FontTableKind("PCL4")), RC_CANNOT_OPEN);
    ASSERT_EQ(shownErrors.size(), 3u);
    EXPECT_EQ(shownErrors[0],
              "File KVXPCL5.FTI is missing. Refer to the Kestrova User's Guide to find out how to "
              "fix this problem.");
}

TEST_F(FontTableTest, MessageThatCannotBeShownGivesItsCode) {
    // The missing table alone would give RC_CANNOT_OPEN; the code of the presenter that failed
    // takes its place.
    SetErrorPresenter([](const char*) -> ResultCode { return RC_OUT_OF_MEMORY; });
    EXPECT_EQ(LoadFontList(FONT_TABLE_POSTSCRIPT), RC_OUT_OF_MEMORY);
}

TEST_F(FontTableTest, ShippedTables) {
    CopyRuntimeFile("KVXPS1.FTI", directory.path());
    CopyRuntimeFile("KVXPCL5.FTI", directory.path());
    ASSERT_EQ(LoadFontList(FontTableKind("PS1")), RC_OK);
    EXPECT_EQ(fontList.count, 7);
    EXPECT_STREQ(fontList.entries[2].displayName, "Helvetica");
    EXPECT_EQ(LookUp(1, 3, STYLE_BOLD_ITALIC), "Helvetica-Narrow-BoldOblique");
    EXPECT_EQ(LookUp(2, 6, STYLE_NORMAL), "Times-Roman");
    EXPECT_EQ(LookUp(1, 0, STYLE_ITALIC), "AvantGarde-BookOblique");

    ASSERT_EQ(LoadFontList(FontTableKind("PCL5")), RC_OK);
    EXPECT_EQ(fontList.count, 2);
    EXPECT_STREQ(fontList.entries[0].displayName, "Univers");
    EXPECT_STREQ(fontList.entries[1].displayName, "CG Times");
    // The PCL 5 table offers two fonts but has lines for all seven numbers. Numbers 2 and 3 repeat
    // the typeface of font 0 and numbers 4 to 6 that of font 1, the same pairs that
    // ConvertFontNumber makes from PostScript numbers.
    const char* typefaces[] = {"4148", "4101", "4148", "4148", "4101", "4101", "4101"};
    for (FontIndex font = 0; font < 7; ++font) {
        for (FontStyle style = STYLE_NORMAL; style <= STYLE_BOLD_ITALIC; ++style) {
            std::string text = LookUp(3, font, style);
            std::size_t size = text.find('#');
            // The test has to stop here if there is no hash: npos + 4 wraps round to 3, and the
            // check below would pass.
            ASSERT_NE(size, std::string::npos) << text;
            // From the hash on there must be at least four characters, as many as a size such as
            // 08.0 takes.
            EXPECT_LE(size + 4, text.size()) << text;
            EXPECT_EQ(text.substr(text.size() - 4), typefaces[font]) << int(font);
        }
    }
    EXPECT_EQ(LookUp(3, 1, STYLE_BOLD), "1,277,2,1,4,#0.0,5,0,6,3,7,4101");
    EXPECT_TRUE(shownErrors.empty());
}

TEST(ConvertFontNumber, MapsBetweenThePrinterTypes) {
    const FontIndex toPcl[] = {0, 1, 0, 0, 1, 1, 1};
    for (FontIndex font = 0; font < 7; ++font) {
        EXPECT_EQ(ConvertFontNumber("PS1", "PCL5", font), toPcl[font]) << int(font);
        EXPECT_EQ(ConvertFontNumber("PS1", "PS1", font), font);
    }
    EXPECT_EQ(ConvertFontNumber("PCL5", "PS1", 0), 2);
    EXPECT_EQ(ConvertFontNumber("PCL5", "PS1", 1), 6);
    // The way back cannot restore each font: 5 becomes 1, and 1 becomes 6.
    EXPECT_EQ(ConvertFontNumber("PCL5", "PS1", ConvertFontNumber("PS1", "PCL5", 5)), 6);
}

}  // namespace
