/*
 * Checks that paper position files are written and read correctly, working through the program's
 * globals: the settings in paperPosition, the names in mailpieceFileName and paperFileName, the
 * isClean flag and the text in messageBuffer. The fixture puts these into a known state, SetPaper
 * fills in settings that match GOOD_FILE, and the tests call the write or read function on files
 * in a scratch directory. The damage tests change one line of GOOD_FILE or cut it short, and
 * expect an error code with settings and names left as they were.
 */
#include "files/paper_position_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files/configuration.h"
#include "files/mailpiece_file.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"
#include "messages/message_file.h"

namespace {

void SetText(char* field, std::size_t size, const std::string& text) {
    // snprintf cuts a text that is too long and still ends it with a zero byte, so the field is
    // not overrun.
    std::snprintf(field, size, "%s", text.c_str());
}

// Joins the settings into one string so that a single comparison covers them. The paper entry
// comes first, so the text from the first slash on is everything but the entry; the round-trip
// test relies on that.
std::string Fields(const PaperPosition& p) {
    return std::string(p.paperEntry) + "/" + p.orientation + "/" + std::to_string(p.across) +
           "/" + std::to_string(p.down) + "/" + std::to_string(p.centered) + "/" + p.fromLeft +
           "/" + p.fromTop + "/" + p.horizontalSpacing + "/" + p.verticalSpacing;
}

// The lines are the header, the mailpiece name, the paper entry without its bar, orientation,
// across, down, centred, and the spacings from left, from top, horizontal and vertical. The damage
// cases pick lines by position, so a line added here shifts them.
const char* const GOOD_FILE =
    "KESTROVA PAPER/NUP FILE FOR VERSION  Version 4.32\n"
    "work/CARD.KVX\n"
    "Letter 8500  11000\n"
    "L\n"
    "2\n"
    "3\n"
    "N\n"
    "00500\n"
    "000750\n"
    "01000\n"
    "00250\n";

class PaperPositionFileTest : public testing::Test {
protected:
    void SetUp() override {
        mailpiece = Mailpiece{};
        paperPosition = PaperPosition{};
        printerSetup = PrinterSetup{};
        BuildSizeLists();
        SetText(mailpieceFileName, sizeof mailpieceFileName, UNTITLED_MAILPIECE);
        SetText(paperFileName, sizeof paperFileName, UNTITLED_PAPER);
        messageBuffer[0] = '\0';
        InjectWriteFailure(-1);
    }
    // Runs after a failed ASSERT as well, so an injected failure does not reach the next test.
    void TearDown() override { InjectWriteFailure(-1); }

    void SetPaper() {
        PaperPosition& p = paperPosition;
        SetText(p.paperEntry, sizeof p.paperEntry, "Letter|           8500  11000");
        p.orientation = 'L';
        p.across = 2;
        p.down = 3;
        p.centered = 0;
        SetText(p.fromLeft, SPACING_TEXT_SIZE, "00500");
        SetText(p.fromTop, SPACING_TEXT_SIZE, "000750");
        SetText(p.horizontalSpacing, SPACING_TEXT_SIZE, "01000");
        SetText(p.verticalSpacing, SPACING_TEXT_SIZE, "00250");
    }

    ScratchDirectory scratch;
};

TEST_F(PaperPositionFileTest, WritesElevenLinesAndSavesTheMailpieceBesideThem) {
    std::filesystem::create_directory(scratch.File("work"));
    std::filesystem::create_directory(scratch.File("jobs"));
    std::string card = scratch.File("work/CARD.KVX");
    SetText(mailpieceFileName, sizeof mailpieceFileName, card);
    SetPaper();
    isClean = false;
    std::string paper = scratch.File("jobs/MAY.PPN");
    ASSERT_EQ(WritePaperPositionFile(paper, true), RC_OK) << messageBuffer;
    std::string expected = GOOD_FILE;
    expected.replace(expected.find("work/CARD.KVX"), 13, card);
    EXPECT_EQ(ReadWholeFile(paper), expected);
    EXPECT_STREQ(paperFileName, paper.c_str());
    EXPECT_EQ(std::string(mailpieceFileName), scratch.File("jobs/CARD.KVX"));
    EXPECT_TRUE(FileExists(scratch.File("jobs/CARD.KVX")));
    // No file was ever made at the old path; the save goes beside the paper file and must not
    // create one here.
    EXPECT_FALSE(FileExists(card));
    EXPECT_TRUE(isClean);
}

TEST_F(PaperPositionFileTest, UntitledDesignIsNotWrittenBesideIt) {
    SetPaper();
    std::string paper = scratch.File("MAY.PPN");
    ASSERT_EQ(WritePaperPositionFile(paper, false), RC_OK) << messageBuffer;
    EXPECT_STREQ(mailpieceFileName, UNTITLED_MAILPIECE);
    EXPECT_FALSE(FileExists(scratch.File(UNTITLED_MAILPIECE)));
}

TEST_F(PaperPositionFileTest, MailpieceThatCannotBeSavedBesideKeepsItsName) {
    std::string card = scratch.File("CARD.KVX");
    SetText(mailpieceFileName, sizeof mailpieceFileName, card);
    SetPaper();
    std::filesystem::create_directory(scratch.File("jobs"));
    std::filesystem::create_directory(scratch.File("jobs/CARD.KVX"));  // in the way
    std::string paper = scratch.File("jobs/MAY.PPN");
    // The paper file is written before the mailpiece is saved, so this error comes back with the
    // new paper file on disk and paperFileName already changed, while mailpieceFileName keeps the
    // old path.
    EXPECT_EQ(WritePaperPositionFile(paper, false), RC_CANNOT_CREATE);
    EXPECT_TRUE(FileExists(paper));
    EXPECT_STREQ(paperFileName, paper.c_str());
    EXPECT_EQ(std::string(mailpieceFileName), card);
}

TEST_F(PaperPositionFileTest, ReadsBackTheSameSettingsAndTheMailpieceName) {
    SetPaper();
    SetText(mailpieceFileName, sizeof mailpieceFileName, scratch.File("CARD.KVX"));
    std::string paper = scratch.File("ROUND.PPN");
    ASSERT_EQ(WritePaperPositionFile(paper, false), RC_OK) << messageBuffer;
    std::string written = Fields(paperPosition);
    // Settings and name are both overwritten, so what is compared below can only come from the
    // file.
    paperPosition = PaperPosition{};
    SetText(mailpieceFileName, sizeof mailpieceFileName, "OTHER.KVX");
    ASSERT_EQ(ReadPaperPositionFile(paper), RC_OK) << messageBuffer;
    // The entry comes back with one blank after its bar.
    EXPECT_EQ(Fields(paperPosition),
              "Letter| 8500  11000" + written.substr(written.find('/')));
    EXPECT_EQ(std::string(mailpieceFileName), scratch.File("CARD.KVX"));
}

TEST_F(PaperPositionFileTest, CustomPaperGoesIntoTheCustomEntry) {
    SetPaper();
    SetText(paperPosition.paperEntry, sizeof paperPosition.paperEntry, "Custom| 8500 11000");
    std::string paper = scratch.File("CUSTOM.PPN");
    ASSERT_EQ(WritePaperPositionFile(paper, false), RC_OK);
    std::string text = ReadWholeFile(paper);
    EXPECT_NE(text.find("\nCustom 8500 11000\n"), std::string::npos) << text;
    // The size lists are built anew between write and read, so that the custom entry checked at
    // the end is the one the read put there.
    BuildSizeLists();
    ASSERT_EQ(ReadPaperPositionFile(paper), RC_OK) << messageBuffer;
    EXPECT_STREQ(paperPosition.paperEntry, "Custom| 8500 11000");
    EXPECT_STREQ(PaperSizes.entries[CustomEntryIndex(PaperSizes)], "Custom| 8500 11000");
}

// A damaged copy of the good file: the line (1-based) and what it holds, or
// the number of lines kept.
struct PaperCase {
    const char* what;
    int line;
    // Null cuts the text just before the line: 11 leaves ten lines, 1 leaves an empty file.
    const char* replacement;
    ResultCode code;
};

class PaperDamageTest : public PaperPositionFileTest,
                        public testing::WithParamInterface<PaperCase> {};

TEST_P(PaperDamageTest, IsRefusedAndThePreviousSettingsStay) {
    const PaperCase& c = GetParam();
    std::string text = GOOD_FILE;
    std::size_t start = 0;
    for (int i = 1; i < c.line; ++i) start = text.find('\n', start) + 1;
    if (c.replacement == nullptr) {
        text.resize(start);
    } else {
        // The newline stays, so the damaged file still has eleven lines and is refused for its
        // content, not its length.
        text.replace(start, text.find('\n', start) - start, c.replacement);
    }
    std::string path = scratch.File("BAD.PPN");
    WriteWholeFile(path, text);
    SetPaper();
    std::string before = Fields(paperPosition);
    SetText(mailpieceFileName, sizeof mailpieceFileName, "MINE.KVX");
    EXPECT_EQ(ReadPaperPositionFile(path), c.code);
    // A file that ends too early counts as unreadable; a full-length file with a bad value counts
    // as corrupted.
    std::string expected = c.code == RC_CANNOT_READ
                               ? "Kestrova is unable to read file " + path + "."
                               : "Kestrova can't open file " + path +
                                     " because it is corrupted or because it is not a valid "
                                     "Paper/nUp file.";
    EXPECT_EQ(std::string(messageBuffer), expected);
    // A bad line can follow good ones, so the read must not store the early values before the
    // whole file has passed.
    EXPECT_EQ(Fields(paperPosition), before);
    EXPECT_STREQ(mailpieceFileName, "MINE.KVX");
    EXPECT_STREQ(paperFileName, UNTITLED_PAPER);
}

// In the control character case the literal is split because a hex escape would otherwise take the
// digits 500 into itself.
const PaperCase paperCases[] = {
    {"across 0", 5, "0", RC_INVALID},
    {"down not a number", 6, "x", RC_INVALID},
    {"across beyond two digits", 5, "100", RC_INVALID},
    {"down negative", 6, "-2", RC_INVALID},
    {"ten lines", 11, nullptr, RC_CANNOT_READ},
    {"empty file", 1, nullptr, RC_CANNOT_READ},
    {"wrong header", 1, "KESTROVA MAILPIECE FILE FOR VERSION  Version 4.32", RC_INVALID},
    {"paper without numbers", 3, "Letter", RC_INVALID},
    {"paper with one number", 3, "Letter 8500", RC_INVALID},
    {"paper entry too long", 3, "Envelope-of-a-size-nobody-has-ever-seen-before 3500  6000",
     RC_INVALID},
    {"orientation X", 4, "X", RC_INVALID},
    {"centred maybe", 7, "M", RC_INVALID},
    {"spacing of eight", 9, "00000750", RC_INVALID},
    {"control character", 8, "00\x07" "500", RC_INVALID},
};

INSTANTIATE_TEST_SUITE_P(Cases, PaperDamageTest, testing::ValuesIn(paperCases));

TEST_F(PaperPositionFileTest, MissingFileAndPortNames) {
    std::string missing = scratch.File("NONE.PPN");
    EXPECT_EQ(ReadPaperPositionFile(missing), RC_CANNOT_OPEN);
    EXPECT_EQ(std::string(messageBuffer), "Kestrova can't open file " + missing);
    SetPaper();
    // The port name is recognised even with a directory before it and an extension after it.
    EXPECT_EQ(WritePaperPositionFile(scratch.File("LPT1.PPN"), false), RC_PORT_NAME_AS_FILE);
    EXPECT_FALSE(FileExists(scratch.File("LPT1.PPN")));
    WriteWholeFile(scratch.File("OLD.PPN"), "old\n");
    // With true the write refuses a target that exists; with false it goes on to replace it, as
    // the failed write below tries to do.
    EXPECT_EQ(WritePaperPositionFile(scratch.File("OLD.PPN"), true), RC_TARGET_EXISTS);
    EXPECT_EQ(ReadWholeFile(scratch.File("OLD.PPN")), "old\n");
    EXPECT_STREQ(paperFileName, UNTITLED_PAPER);
}

TEST_F(PaperPositionFileTest, FailedWriteKeepsTheOldFileAndTheName) {
    SetPaper();
    std::string paper = scratch.File("KEEP.PPN");
    WriteWholeFile(paper, "old\n");
    InjectWriteFailure(30);
    EXPECT_EQ(WritePaperPositionFile(paper, false), RC_WRITE_FAILED);
    InjectWriteFailure(-1);
    // The old text must survive whole, so the target may be replaced only once the new text has
    // been written without error.
    EXPECT_EQ(ReadWholeFile(paper), "old\n");
    EXPECT_STREQ(paperFileName, UNTITLED_PAPER);
}

}  // namespace
