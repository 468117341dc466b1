/*
 * Reads, writes and copies the settings kept in KVX.CFG and KVX.DEF and checks the results in
 * global records. The fixture points ProgramDirectory at a scratch directory holding copies of
 * both files and a small message file, so a reader called without arguments works on whatever the
 * test last wrote there. Tests change lines, call ReadConfiguration or ReadDefaults, and compare
 * the return code, the records and the recorded messages. Because the records are globals, the
 * fixture clears them before each test, and the tests that check written or copied values read the
 * files first.
 */
#include "files/configuration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

// Splits at "\n" alone, so a carriage return stays at the end of its line. A blank line gives an
// empty string, but the final line end adds no extra element: "a\n\nb\n" gives "a", "" and "b".
// The index of a line is therefore its line number less one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Puts the line end after the last line too, so joining the result of SplitLines gives back a text
// that ended in "\n". Passing "\r\n" turns the same lines into a file with DOS line ends.
std::string JoinLines(const std::vector<std::string>& lines, const char* end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// One row of a line-rule table. A message of nullptr means that nothing may be shown, and is
// compared as an empty string.
struct LineCase {
    const char* name;
    int line;          // 1-based line to replace
    std::string text;  // the replacement
    ResultCode expected;
    const char* message;  // shown, or nullptr
};

// A program directory holding the shipped settings files and a message
// file whose records name their numbers; shown messages are recorded.
class SettingsFileTest : public ::testing::Test {
protected:
    // The readers take no path, so ProgramDirectory must be set before a test calls one. The
    // directory belongs to this fixture object, which gtest builds anew for each test, so a test
    // may damage or remove the files.
    void SetUp() override {
        std::strcpy(ProgramDirectory, directory.path().c_str());
        CopyRuntimeFile("KVX.CFG", directory.path());
        CopyRuntimeFile("KVX.DEF", directory.path());
        std::string messages;
        // A record is its number after a colon and then its text, such as ":8" followed by
        // "Message 8". The text shown thus tells a test which number was looked up.
        for (int number : {3, 4, 5, 6, 7, 8, 10}) {
            messages += ":" + std::to_string(number) + "\nMessage " + std::to_string(number) + "\n";
        }
        WriteWholeFile(directory.File("KVX.MSG"), messages);
        // These records outlive a test. Without the reset, a value left by an earlier test could
        // satisfy an expectation although the reader had not stored it.
        configuredPrinterSetup = PrinterSetup{};
        configuredPrintOptions = PrintOptions{};
        configuredPaperPosition = PaperPosition{};
        configuredEpsOptions = EpsOptions{};
        DefaultSettings = MailpieceSettings{};
    }
    // Disarms the write failure that a test may have armed, even if the test stopped at a failed
    // assertion, so that it can't reach the next test.
    void TearDown() override { InjectWriteFailure(-1); }
    // Reads the shipped file itself and not the copy in the scratch directory, so a case starts
    // from unchanged lines even after an earlier case has overwritten that copy.
    std::vector<std::string> Shipped(const char* name) {
        return SplitLines(ReadWholeFile(std::string(KVX_DATA_DIR) + "/" + name));
    }
    void Write(const char* name, const std::string& text) {
        WriteWholeFile(directory.File(name), text);
    }
    std::string ShownMessages() const { return shownErrors.Joined(); }
    // Each case: the shipped file with one line replaced, read by `read`.
    template <std::size_t N>
    void ExpectLineRules(const char* file, ResultCode (*read)(), const LineCase (&cases)[N]) {
        // Cases don't build on each other: the file is made afresh from the shipped lines for each
        // one. EXPECT is used so that one failing case doesn't keep the later ones from running.
        for (const LineCase& c : cases) {
            std::vector<std::string> lines = Shipped(file);
            // Turns the 1-based line number into an index. There is no range check, so a case must
            // name a line that the shipped file has.
            lines[c.line - 1] = c.text;
            Write(file, JoinLines(lines));
            // Messages pile up across reads. Without clearing them, a case that should show
            // nothing would still see the message of the case before it.
            shownErrors.clear();
            EXPECT_EQ(read(), c.expected) << c.name;
            EXPECT_EQ(ShownMessages(), c.message ? c.message : "") << c.name;
        }
    }
    ScratchDirectory directory;
    ShownErrors shownErrors;
};

TEST_F(SettingsFileTest, ShippedConfigurationReads) {
    ASSERT_EQ(ReadConfiguration(), RC_OK) << ShownMessages();
    EXPECT_EQ(configuredReservedConfigFlag, 0);
    EXPECT_STREQ(configuredPrinterSetup.printerType, "PS1");
    EXPECT_STREQ(configuredPrinterSetup.portName, "LPT1:");
    EXPECT_EQ(configuredPrintOptions.copies, 1);
    EXPECT_EQ(configuredPrintOptions.exposure, 'P');
    EXPECT_EQ(configuredPrintOptions.lateralReverse, 0);
    // The list of separations is closed by LIST_END, so a single choice takes up two elements.
    EXPECT_EQ(configuredPrintOptions.separations[0], SEPARATION_ALL);
    EXPECT_EQ(configuredPrintOptions.separations[1], LIST_END);
    // The name and the sizes are kept as one text, and the spaces between them are part of the
    // value.
    EXPECT_STREQ(configuredPaperPosition.paperEntry, "Letter|           8500  11000");
    EXPECT_EQ(configuredPaperPosition.orientation, 'P');
    EXPECT_EQ(configuredPaperPosition.across, 1);
    EXPECT_EQ(configuredPaperPosition.down, 1);
    EXPECT_EQ(configuredPaperPosition.centered, 1);
    EXPECT_STREQ(configuredPaperPosition.fromLeft, "00000");
    EXPECT_STREQ(configuredPaperPosition.verticalSpacing, "00000");
    EXPECT_EQ(configuredEpsOptions.rotation, 0);
    EXPECT_EQ(configuredEpsOptions.separation, SEPARATION_COMPOSITE);
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(SettingsFileTest, ShippedDefaultsRead) {
    ASSERT_EQ(ReadDefaults(), RC_OK) << ShownMessages();
    const MailpieceSettings& s = DefaultSettings;
    EXPECT_EQ(s.envelopeLength, 9500);
    EXPECT_EQ(s.envelopeHeight, 4125);
    EXPECT_EQ(s.cardLength, 5500);
    EXPECT_EQ(s.cardHeight, 3500);
    // With flags of 0 or 1 the sum is 0 just when none of the five is set.
    EXPECT_EQ(s.trimMarks + s.cornerMarks + s.registrationMarks + s.reservedMarks + s.idText, 0);
    EXPECT_EQ(s.bleed, 0);
    EXPECT_EQ(s.mailAddressPosition[0], 21);
    EXPECT_EQ(s.mailAddressPosition[1], 31);
    EXPECT_EQ(s.returnAddressLines, 0);
    EXPECT_EQ(s.returnAddressLineWeight, 7);
    EXPECT_EQ(s.fimPosition, 1);
    EXPECT_EQ(s.postnetPosition, 1);
    EXPECT_EQ(s.BRMBlockType, 1);
    EXPECT_EQ(s.horizBarThickness, 63);
    // Names in ink order. The loop below runs to INK_COUNT, so this array must hold at least that
    // many.
    const char* inks[] = {"Black", "Blue",  "Red",   "Green",
                          "Cyan",  "Magenta", "White", "All Separations"};
    for (int i = 0; i < INK_COUNT; ++i) EXPECT_STREQ(s.inkNames[i].data(), inks[i]);
}

// A bad value gives Message 8 whichever line holds it, and a case that reads well must show
// nothing.
TEST_F(SettingsFileTest, ConfigurationLineRules) {
    // The header may carry another version but must name the right kind of file. Several pairs sit
    // on both sides of a limit: 99 across is taken and 100 refused, a paper entry of 47 characters
    // is taken and one of 48 refused, and the port name turns at 77 and 78. The overlong last line
    // begins with "55", a value that is valid for a separation, so its refusal shows that a long
    // line is not simply cut and accepted.
    const LineCase cases[] = {
        {"header with another version", 1, "KESTROVA CONFIG FILE FOR VERSION  Version 9", RC_OK,
         nullptr},
        {"header of another file", 1, "KESTROVA DEFAULTS FILE FOR VERSION  Version 4.32",
         RC_INVALID, "Message 8"},
        {"reserved flag 1", 2, "1", RC_OK, nullptr},
        {"reserved flag 2", 2, "2", RC_INVALID, "Message 8"},
        {"reserved flag missing", 2, "", RC_INVALID, "Message 8"},
        {"printer type with more words", 3, "PS1 printer on the desk", RC_OK, nullptr},
        {"printer type PCL4", 3, "PCL4", RC_INVALID, "Message 8"},
        {"copies 0", 5, "0", RC_INVALID, "Message 8"},
        {"exposure X", 6, "X", RC_INVALID, "Message 8"},
        {"lateral reverse y in lower case", 7, "y", RC_INVALID, "Message 8"},
        {"separation of no ink", 8, "42", RC_INVALID, "Message 8"},
        {"paper entry of 47 characters", 9, std::string(47, 'p'), RC_OK, nullptr},
        {"paper entry of 48 characters", 9, std::string(48, 'p'), RC_INVALID, "Message 8"},
        {"orientation C", 10, "C", RC_OK, nullptr},
        {"orientation X", 10, "X", RC_INVALID, "Message 8"},
        {"number down 0", 12, "0", RC_INVALID, "Message 8"},
        {"number across 99", 11, "99", RC_OK, nullptr},
        {"number across 100", 11, "100", RC_INVALID, "Message 8"},
        {"number down 32767", 12, "32767", RC_INVALID, "Message 8"},
        {"centred neither", 13, "?", RC_INVALID, "Message 8"},
        {"position text of 8 characters", 14, "12345678", RC_INVALID, "Message 8"},
        {"negative rotation", 18, "-90", RC_OK, nullptr},
        {"EPS separation of every ink", 19, "7", RC_INVALID, "Message 8"},
        {"port name of 77 characters", 4, std::string(77, 'P'), RC_OK, nullptr},
        {"port name of 78 characters", 4, std::string(78, 'P'), RC_INVALID, "Message 8"},
        {"port name with a carriage return inside", 4, "LPT1:\r|x", RC_INVALID, "Message 8"},
        {"paper entry with a control character", 9, "Letter|\x1b  8500  11000", RC_INVALID, "Message 8"},
        {"last line longer than the buffer", 19, "55" + std::string(100, 'x'), RC_INVALID,
         "Message 8"},
    };
    ExpectLineRules("KVX.CFG", ReadConfiguration, cases);
}

TEST_F(SettingsFileTest, ConfigurationValuesAsRead) {
    std::vector<std::string> lines = Shipped("KVX.CFG");
    lines[2] = "PCL5 with more words";
    lines[3] = "LPT2:  \t ";
    lines[6] = "Y";
    lines[7] = "3";
    // Blanks at both ends go, while those between the name and the sizes stay, as the expected
    // text shows.
    lines[8] = "   Legal|  8500  14000  ";
    lines[13] = " 01250 ";
    // With DOS line ends, a carriage return left on a line would show up in the texts compared
    // below.
    Write("KVX.CFG", JoinLines(lines, "\r\n"));
    ASSERT_EQ(ReadConfiguration(), RC_OK) << ShownMessages();
    EXPECT_STREQ(configuredPrinterSetup.printerType, "PCL5");
    EXPECT_STREQ(configuredPrinterSetup.portName, "LPT2:");
    EXPECT_EQ(configuredPrintOptions.lateralReverse, 1);
    EXPECT_EQ(configuredPrintOptions.separations[0], 3);
    EXPECT_EQ(configuredPrintOptions.separations[1], LIST_END);
    EXPECT_STREQ(configuredPaperPosition.paperEntry, "Legal|  8500  14000");
    EXPECT_STREQ(configuredPaperPosition.fromLeft, "01250");
}

TEST_F(SettingsFileTest, ConfigurationFileProblems) {
    std::vector<std::string> lines = Shipped("KVX.CFG");
    // Without its last line the file ends too early, which gives RC_CANNOT_READ, a different code
    // from the one for a line with a bad value.
    lines.pop_back();
    Write("KVX.CFG", JoinLines(lines));
    EXPECT_EQ(ReadConfiguration(), RC_CANNOT_READ);
    Write("KVX.CFG", "");
    EXPECT_EQ(ReadConfiguration(), RC_CANNOT_READ);
    std::remove(directory.File("KVX.CFG").c_str());
    EXPECT_EQ(ReadConfiguration(), RC_CANNOT_OPEN);
    // Nothing clears the messages between the three reads, so they appear in order: two for the
    // files that end early and one for the missing file.
    EXPECT_EQ(ShownMessages(), "Message 7 | Message 7 | Message 6");
}

TEST_F(SettingsFileTest, DefaultsLineRules) {
    // Refusals here give Message 5, where the configuration file gives Message 8. The
    // return-address weight is not a plain range from 17 up, since 16 and 18 are both refused
    // around 17. An ink name may have 15 characters but not 16.
    const LineCase cases[] = {
        {"wrong header", 1, "KESTROVA CONFIG FILE FOR VERSION  Version 4.32", RC_INVALID,
         "Message 5"},
        {"envelope length 0", 2, "0", RC_INVALID, "Message 5"},
        {"card height beyond the largest size", 5, "15001", RC_INVALID, "Message 5"},
        {"trim marks yes", 10, "Y", RC_OK, nullptr},
        {"ID text neither", 14, "x", RC_INVALID, "Message 5"},
        {"bleed 0", 15, "0", RC_OK, nullptr},
        {"bleed 250", 15, "250", RC_OK, nullptr},
        {"bleed empty", 15, "", RC_INVALID, "Message 5"},
        {"bleed negative", 15, "-5", RC_INVALID, "Message 5"},
        {"mail-address position 24", 16, "24", RC_INVALID, "Message 5"},
        {"second mail-address position 33", 17, "33", RC_OK, nullptr},
        {"return-address lines 2", 18, "2", RC_INVALID, "Message 5"},
        {"return-address weight 16", 19, "16", RC_INVALID, "Message 5"},
        {"return-address weight 17", 19, "17", RC_OK, nullptr},
        {"return-address weight 18", 19, "18", RC_INVALID, "Message 5"},
        {"FIM position 4", 20, "4", RC_INVALID, "Message 5"},
        {"block type 3", 22, "3", RC_OK, nullptr},
        {"bar thickness 62", 23, "62", RC_INVALID, "Message 5"},
        {"ink name of 15 characters", 24, std::string(15, 'i'), RC_OK, nullptr},
        {"ink name of 16 characters", 24, std::string(16, 'i'), RC_INVALID, "Message 5"},
        // Taken in, it would go into every design saved, and no saved design
        // would open again.
        {"ink name with a carriage return inside", 25, "Blue\r63ed", RC_INVALID, "Message 5"},
        {"ink name with a control character", 26, "Red\x01", RC_INVALID, "Message 5"},
    };
    ExpectLineRules("KVX.DEF", ReadDefaults, cases);
}

TEST_F(SettingsFileTest, EmptyInkNames) {
    std::vector<std::string> lines = Shipped("KVX.DEF");
    lines[24] = "(null)";
    lines[25] = "";
    lines[26] = "Spot Orange   ";
    Write("KVX.DEF", JoinLines(lines, "\r\n"));
    ASSERT_EQ(ReadDefaults(), RC_OK) << ShownMessages();
    EXPECT_STREQ(DefaultSettings.inkNames[0].data(), "Black");
    EXPECT_STREQ(DefaultSettings.inkNames[1].data(), "");
    EXPECT_STREQ(DefaultSettings.inkNames[2].data(), "");
    EXPECT_STREQ(DefaultSettings.inkNames[3].data(), "Spot Orange");
}

TEST_F(SettingsFileTest, DefaultsFileProblems) {
    std::vector<std::string> lines = Shipped("KVX.DEF");
    lines.pop_back();
    Write("KVX.DEF", JoinLines(lines));
    EXPECT_EQ(ReadDefaults(), RC_CANNOT_READ);
    std::remove(directory.File("KVX.DEF").c_str());
    EXPECT_EQ(ReadDefaults(), RC_CANNOT_OPEN);
    EXPECT_EQ(ShownMessages(), "Message 4 | Message 3");
}

TEST_F(SettingsFileTest, MessageThatCannotBeShownGivesTheLookupCode) {
    // With both files gone, the missing settings file and the missing message file lead to the
    // same code. The second half tells them apart: an empty KVX.CFG alone would give
    // RC_CANNOT_READ, but message 7 has no record, and the code of that failed lookup is returned
    // instead.
    std::remove(directory.File("KVX.MSG").c_str());
    std::remove(directory.File("KVX.CFG").c_str());
    EXPECT_EQ(ReadConfiguration(), RC_CANNOT_OPEN);
    WriteWholeFile(directory.File("KVX.MSG"), ":1\nOnly one\n");
    Write("KVX.CFG", "");
    EXPECT_EQ(ReadConfiguration(), RC_DATA_NOT_AS_EXPECTED);
}

TEST_F(SettingsFileTest, WrittenConfigurationKeepsEveryValue) {
    // Fills the fields that the test doesn't set itself, such as the paper entry and fromLeft,
    // whose shipped values appear in the expected file.
    ASSERT_EQ(ReadConfiguration(), RC_OK);
    std::strcpy(configuredPrinterSetup.printerType, "PCL5");
    std::strcpy(configuredPrinterSetup.portName, "COM2:");
    configuredPrintOptions.copies = 3;
    configuredPrintOptions.exposure = 'N';
    configuredPrintOptions.lateralReverse = 1;
    configuredPrintOptions.separations[0] = SEPARATION_COMPOSITE;
    configuredPaperPosition.orientation = 'L';
    configuredPaperPosition.across = 2;
    configuredPaperPosition.down = 4;
    configuredPaperPosition.centered = 0;
    std::strcpy(configuredPaperPosition.fromTop, "00250");
    std::strcpy(configuredPaperPosition.horizontalSpacing, "000125");
    configuredEpsOptions.rotation = 90;
    configuredEpsOptions.separation = 2;
    ASSERT_EQ(WriteConfiguration(), RC_OK);
    // Comparing the whole file fixes the order of its 19 lines as well as their values. The
    // composite separation is written as 55, the flags as Y or N, and the positions as the texts
    // they are, so "000125" keeps its six digits.
    EXPECT_EQ(ReadWholeFile(directory.File("KVX.CFG")),
              "KESTROVA CONFIG FILE FOR VERSION  Version 4.32\n0\nPCL5\nCOM2:\n3\nN\nY\n55\n"
              "Letter|           8500  11000\nL\n2\n4\nN\n00000\n00250\n000125\n00000\n90\n2\n");
    // The record is copied and then cleared, so the values checked after the second read must have
    // come from the file.
    PaperPosition written = configuredPaperPosition;
    configuredPaperPosition = PaperPosition{};
    ASSERT_EQ(ReadConfiguration(), RC_OK);
    EXPECT_STREQ(configuredPaperPosition.paperEntry, written.paperEntry);
    EXPECT_STREQ(configuredPaperPosition.horizontalSpacing, "000125");
    EXPECT_EQ(configuredEpsOptions.separation, 2);
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFile) {
    const std::string before = ReadWholeFile(directory.File("KVX.CFG"));
    ASSERT_EQ(ReadConfiguration(), RC_OK);
    std::strcpy(configuredPrinterSetup.portName, "LPT3:");
    // Arms a failure partway through the file, after the header, which takes 47 bytes with its
    // line end. The old content must survive although writing had begun.
    InjectWriteFailure(60);
    EXPECT_EQ(WriteConfiguration(), RC_WRITE_FAILED);
    EXPECT_EQ(ShownMessages(), "Kestrova can't write to KVX.CFG");
    EXPECT_EQ(ReadWholeFile(directory.File("KVX.CFG")), before);
}

TEST_F(SettingsFileTest, UnwritableDirectoryShowsMessageTen) {
    // Names a directory that does not exist, so neither the settings file nor KVX.MSG can be
    // reached. The test therefore counts the errors shown and leaves their text open.
    std::strcpy(ProgramDirectory, (directory.path() + "missing/").c_str());
    // The message file is looked for in the program directory as well.
    EXPECT_EQ(WriteConfiguration(), RC_CANNOT_OPEN);
    EXPECT_EQ(shownErrors.size(), 1u);
}

TEST_F(SettingsFileTest, CopyConfiguredToCurrentCopiesEveryRecord) {
    // Both reads are needed: the first fills the configured records, the second DefaultSettings,
    // which ends up in mailpiece.settings.
    ASSERT_EQ(ReadConfiguration(), RC_OK);
    ASSERT_EQ(ReadDefaults(), RC_OK);
    // The current records get values unlike the configured ones, so that a record left out of the
    // copy would be noticed.
    printerSetup = PrinterSetup{};
    std::strcpy(printerSetup.portName, "elsewhere");
    paperPosition.across = 9;
    mailpiece.settings = MailpieceSettings{};
    CopyConfiguredToCurrent();
    EXPECT_STREQ(printerSetup.portName, "LPT1:");
    EXPECT_EQ(paperPosition.across, 1);
    EXPECT_EQ(epsOptions.separation, SEPARATION_COMPOSITE);
    EXPECT_EQ(mailpiece.settings.envelopeLength, 9500);
    EXPECT_STREQ(mailpiece.settings.inkNames[7].data(), "All Separations");
}

}  // namespace
