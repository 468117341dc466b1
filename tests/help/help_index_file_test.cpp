// The help text's reader and the index made from it: header numbers, the
// refusal of lines longer than the reader takes, damaged help texts that
// the build refuses, and index files as the Help Index reads them.
#include "help/help_index_file.h"

#include "help/help_text_file.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Blanks before the number are skipped, text after it is ignored and a sign is accepted. A colon
// without a number is no topic header, and a number too large for an int becomes the largest int.
TEST(HelpTextFileTest, HeaderNumbersAreReadAsIntegers) {
    const struct {
        const char* line;
        bool isTopic;
        int topic;
    } cases[] = {
        {":5", true, 5},           {":0999", true, 999},   {":12 and more", true, 12},
        {":  41", true, 41},       {":-1", true, -1},      {":", false, 0},
        {": text", false, 0},      {"5", false, 0},        {":99999999999999", true, 2147483647},
    };
    for (const auto& c : cases) {
        int topic = 0;
        EXPECT_EQ(HeaderTopic(c.line, topic), c.isTopic) << c.line;
        // The topic is compared only for real headers; what the variable holds after a false
        // result is left open.
        if (c.isTopic) {
            EXPECT_EQ(topic, c.topic) << c.line;
        }
    }
}

TEST(HelpTextFileTest, ALineLongerThanTheReaderTakesIsRefusedWhole) {
    HelpTextFile file;
    // 78 characters is the longest line accepted, and the \r\n does not count towards it. The
    // second line has 79.
    file.text = std::string(78, 'a') + "\r\n" + std::string(79, 'b') + "\n:" + std::string(77, 'c');
    std::string line;
    ASSERT_EQ(ReadHelpLine(file, line), HelpLine::GOOD);
    EXPECT_EQ(line, std::string(78, 'a'));
    EXPECT_EQ(ReadHelpLine(file, line), HelpLine::TOO_LONG);
    EXPECT_EQ(ReadHelpLine(file, line), HelpLine::TOO_LONG);  // nothing of it is taken
    // A piece of the long line is never read as the header it would hold.
    file.position = 0;
    // If the reader cut the line at 78 characters, the rest would be ":7" and would pass for the
    // header being searched for. The search reports UNREADABLE instead of a find.
    file.text = std::string(78, 'x') + ":7\n";
    EXPECT_EQ(FindHelpTopic(file, 7), TopicSearch::UNREADABLE);
}

struct DamagedCase {
    const char* name;
    std::string text;
    // The start of the expected message; whatever follows it is not compared.
    const char* problem;
};

TEST(HelpIndexFileTest, TheBuildRefusesAHelpTextTheProgramCouldNotReadWhole) {
    // Only the last topic needs the closing ":" line, since a following header ends the one
    // before. A title may have 40 characters, so 41 are refused, and a title of blanks counts as
    // empty because it is trimmed.
    const DamagedCase cases[] = {
        {"no closing colon", ":5\n Five\n\ntext\n", "topic 5 has no closing \":\" line"},
        {"no title line", ":5\n", "topic 5 has no title line and skipped line"},
        {"a header for a title", ":5\n:6\n Six\n\ntext\n:\n", "topic 5 has no title line"},
        {"a long text line", ":5\n Five\n\n" + std::string(79, 't') + "\n:\n",
         "a line of topic 5 is too long"},
        {"a long title", ":5\n " + std::string(41, 'T') + "\n\ntext\n:\n",
         "the title of topic 5 is empty or longer than 40"},
        {"an empty title", ":5\n    \n\ntext\n:\n", "the title of topic 5 is empty"},
    };
    for (const DamagedCase& c : cases) {
        std::vector<HelpIndexEntry> entries;
        std::string problem;
        EXPECT_FALSE(MakeHelpIndex(c.text, entries, problem)) << c.name;
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.name << ": " << problem;
    }
}

TEST(HelpIndexFileTest, TheIndexPointsAtTheFirstTextLineAndLeavesOutTheProductLine) {
    // Text before the first header is ignored, and the line after a title is skipped whatever it
    // holds, "skip" as well as an empty one. Topic 999 has no title and skipped line, so it would
    // spoil the index if it were treated as an ordinary topic.
    const std::string text = "notes\n:5\n  Five  \n\nfive\n:999\n\xC1\xC2\n:6\n Six\nskip\nsix\n:\n";
    std::vector<HelpIndexEntry> entries;
    std::string problem;
    ASSERT_TRUE(MakeHelpIndex(text, entries, problem)) << problem;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "Five");
    // The offset counts bytes from the start of the text: 6 for "notes", 3 for the header, 9 for
    // the title and 1 for the empty line make 19, where "five" begins.
    EXPECT_EQ(text.substr(entries[0].offset, 5), "five\n");
    EXPECT_EQ(entries[1].title, "Six");
    EXPECT_EQ(text.substr(entries[1].offset, 4), "six\n");
    EXPECT_EQ(HelpIndexText(entries), "Five\n" + std::to_string(entries[0].offset) + "\nSix\n" +
                                          std::to_string(entries[1].offset) + "\n");
}

// The reader is more lenient than the build. It goes through the file two lines at a time, drops a
// pair with an empty title or a bad offset and carries on with the next, and cuts a long title to
// 40 characters. A line over 78 characters makes it give up the whole file.
TEST(HelpIndexFileTest, AnIndexFileKeepsItsGoodPairs) {
    ScratchDirectory scratch;
    const std::string path = scratch.File(HELP_INDEX_FILE_NAME);
    const struct {
        const char* name;
        std::string index;
        ResultCode code;
        std::vector<std::string> titles;
    } cases[] = {
        {"pairs", "Five\n10\n Six \n20\n", RC_OK, {"Five", "Six"}},
        {"line ends of the old system", "Five\r\n10\r\n", RC_OK, {"Five"}},
        {"an incomplete last pair", "Five\n10\nSix\n", RC_OK, {"Five"}},
        {"an offset that is no number", "Five\nten\nSix\n20\n", RC_OK, {"Six"}},
        {"an empty title", "\n10\nSix\n20\n", RC_OK, {"Six"}},
        {"a long title is cut", std::string(50, 'T') + "\n10\n", RC_OK, {std::string(40, 'T')}},
        {"a line too long", "Five\n10\n" + std::string(79, 'x') + "\n20\n", RC_CANNOT_READ, {}},
    };
    for (const auto& c : cases) {
        WriteWholeFile(path, c.index);
        std::vector<HelpIndexEntry> entries;
        EXPECT_EQ(ReadHelpIndex(path, entries), c.code) << c.name;
        std::vector<std::string> titles;
        for (const HelpIndexEntry& entry : entries) titles.push_back(entry.title);
        // After an error the entries are not compared, so callers should go by the code alone.
        if (c.code == RC_OK) {
            EXPECT_EQ(titles, c.titles) << c.name;
        }
    }
    std::vector<HelpIndexEntry> entries;
    EXPECT_EQ(ReadHelpIndex(scratch.File("NONE.HDX"), entries), RC_CANNOT_OPEN);
}

TEST(HelpIndexFileTest, TheIndexToolWritesTheIndexOrFailsTheBuild) {
    ScratchDirectory scratch;
    // The tool is looked for in the folder of the built program, so it has to be built before this
    // test runs.
    const std::string tool = DirectoryPart(KVX_PROGRAM) + "kvx_make_help_index";
    WriteWholeFile(scratch.File("GOOD.HLP"), ":5\n Five\n\nfive\n:\n");
    WriteWholeFile(scratch.File("BAD.HLP"), ":5\n Five\n\nfive\n");
    std::string output;
    EXPECT_EQ(RunCommand(tool + " " + scratch.File("GOOD.HLP") + " " + scratch.File("GOOD.HDX"), output), 0)
        << output;
    // The 10 is 3 bytes of header, 6 of title and 1 of empty line.
    EXPECT_EQ(ReadWholeFile(scratch.File("GOOD.HDX")), "Five\n10\n");
    EXPECT_NE(RunCommand(tool + " " + scratch.File("BAD.HLP") + " " + scratch.File("BAD.HDX"), output), 0);
    EXPECT_NE(output.find("topic 5 has no closing \":\" line"), std::string::npos) << output;
    // The failing run must leave no index behind, or a later build step could take it for a
    // finished one.
    EXPECT_FALSE(FileExists(scratch.File("BAD.HDX")));
}

}  // namespace
