/*
 * Checks how LoadMessage finds a numbered record in KVX.MSG and joins its lines into
 * messageBuffer, and how FormatMessage fits finished text into that same buffer. Most tests write
 * a small message file into a scratch directory, which ProgramDirectory names, then load by number
 * and compare the buffer. A failed load must both return its code and show a text, which
 * shownErrors collects. The last test runs over the shipped file instead.
 */
#include "messages/message_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program_directory.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "messages/message_report.h"

namespace {

// This text must appear even when there is no message file at all, so it cannot be one of the
// file's own records.
const std::string MESSAGE_FILE_FAULT =
    "The Kestrova message file, KVX.MSG, is missing or corrupted. Refer to the Kestrova "
    "User's Guide and Reference Manual to find out how to fix this problem.";

// A scratch program directory; errors go to a recording presenter.
class MessageFileTest : public ::testing::Test {
protected:
    // The buffer outlives each test, so it is emptied to keep an earlier message from passing for
    // a new one.
    void SetUp() override {
        std::strcpy(ProgramDirectory, directory.path().c_str());
        messageBuffer[0] = '\0';
    }
    void WriteMessages(const std::string& text) {
        WriteWholeFile(directory.File("KVX.MSG"), text);
    }
    ScratchDirectory directory;
    ShownErrors shownErrors;
};

// A header is a colon at the start of a line, then optional blanks and the number; the rest of
// that line is ignored. The lines below it are joined by one blank, blanks at the end are dropped,
// and the first of two records with the same number wins.
TEST_F(MessageFileTest, FindsRecordsByNumber) {
    const std::string longLine(79, 'x');
    WriteMessages(
        "Free text before the first record.\n"
        ":1\nThe first line\nthe second line\nand the third.   \t\n"
        ":2\nTwo\n"
        ":   13 anything after the digits\nThirteen\n"
        ":14\n" + longLine + ":tail of the long line\n"
        ":1\nA later record 1 is never read\n"
        ":7\nEnds the file\nwithout a line feed");
    struct Case {
        int number;
        std::string text;
    } cases[] = {
        {1, "The first line the second line and the third."},
        {2, "Two"},
        {13, "Thirteen"},
        // A line longer than a read keeps every character; its continuation
        // is never taken for a header even when it begins with ":".
        {14, longLine + ":tail of the long line"},
        {7, "Ends the file without a line feed"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(LoadMessage(MessageId{c.number}), RC_OK) << c.number;
        EXPECT_EQ(std::string(messageBuffer), c.text) << c.number;
    }
    EXPECT_TRUE(shownErrors.empty());
}

// The carriage returns must vanish too: the halves are joined by a single blank.
TEST_F(MessageFileTest, ReadsLinesEndedByCarriageReturnAndLineFeed) {
    WriteMessages(":5\r\nFirst half\r\nsecond half\r\n:6\r\nSix\r\n");
    ASSERT_EQ(LoadMessage(MessageId{5}), RC_OK);
    EXPECT_STREQ(messageBuffer, "First half second half");
}

// The number is compared as a whole, so record 12 does not answer for 2.
TEST_F(MessageFileTest, MissingNumberShowsTheMessageFileFault) {
    WriteMessages(":1\nOne\n:12\nTwelve\n");
    EXPECT_EQ(LoadMessage(MessageId{2}), RC_DATA_NOT_AS_EXPECTED);
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0], MESSAGE_FILE_FAULT);
}

TEST_F(MessageFileTest, MissingFileShowsTheMessageFileFault) {
    EXPECT_EQ(LoadMessage(MessageId{1}), RC_CANNOT_OPEN);
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0], MESSAGE_FILE_FAULT);
}

TEST_F(MessageFileTest, OverlongRecordIsCutToTheBuffer) {
    std::string text;
    // Ten lines of 60 characters and nine joining blanks would make 609 characters. The cut is no
    // error: the load still succeeds.
    for (int i = 0; i < 10; ++i) text += std::string(60, 'a' + i) + "\n";
    WriteMessages(":3\n" + text);
    ASSERT_EQ(LoadMessage(MessageId{3}), RC_OK);
    EXPECT_EQ(std::strlen(messageBuffer), static_cast<std::size_t>(MESSAGE_BUFFER_SIZE - 1));
}

// A message longer than the buffer gives up its middle: its beginning and
// the reason at its end stay.
TEST_F(MessageFileTest, AnOverlongFormattedMessageKeepsItsBeginningAndEnd) {
    // The path has 6 + 400 + 9 = 415 characters and the sentence around it 45, together 460, more
    // than the buffer holds. The cut falls among the p's, which gives "p...p".
    const std::string path = "/home/" + std::string(400, 'p') + "/CARD.KVX";
    FormatMessage("Kestrova can't open %s because it is not there.", path.c_str());
    const std::string shown = messageBuffer;
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(MESSAGE_BUFFER_SIZE - 1));
    EXPECT_EQ(shown.rfind("Kestrova can't open /home/ppp", 0), 0u) << shown;
    EXPECT_NE(shown.find("p...p"), std::string::npos) << shown;
    const std::string ending = "ppp/CARD.KVX because it is not there.";
    EXPECT_EQ(shown.substr(shown.size() - ending.size()), ending) << shown;
    FormatMessage("%s", "short");
    EXPECT_STREQ(messageBuffer, "short");
}

// Writing straight into the buffer would destroy "inner" before it was read, so the text has to be
// put together elsewhere first.
TEST_F(MessageFileTest, FormatMessageTakesTheBufferItselfAsArgument) {
    std::strcpy(messageBuffer, "inner");
    FormatMessage("outer %s text", messageBuffer);
    EXPECT_STREQ(messageBuffer, "outer inner text");
}

// The shipped message file: every number an operation asks for is present,
// fits the buffer and keeps its lines within 78 characters.
TEST_F(MessageFileTest, ShippedFileHoldsEveryMessage) {
    CopyRuntimeFile("KVX.MSG", directory.path());
    std::ifstream in(directory.File("KVX.MSG"));
    std::string line;
    while (std::getline(in, line)) EXPECT_LE(line.size(), 78u) << line;

    const int numbers[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16, 17, 18,
                           19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                           37, 38, 39, 41, 42, 45, 47, 48, 49, 50, 51, 52, 53, 54, 55, 58, 59,
                           60, 61, 62, 63, 64, 66, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
                           79, 80, 81};
    for (int number : numbers) {
        ASSERT_EQ(LoadMessage(MessageId{number}), RC_OK) << number;
        EXPECT_GT(std::strlen(messageBuffer), 10u) << number;
        // Strictly less, because a text that fills the buffer to the last place may have been cut.
        EXPECT_LT(std::strlen(messageBuffer), static_cast<std::size_t>(MESSAGE_BUFFER_SIZE - 1))
            << number;
    }
    EXPECT_TRUE(shownErrors.empty());
}

}  // namespace
