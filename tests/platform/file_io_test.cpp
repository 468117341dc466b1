#include "platform/file_io.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        InjectWriteFailure(-1);
        TakeCriticalErrorStatus();
    }
    void TearDown() override { InjectWriteFailure(-1); }
    ScratchDirectory scratch;
};

TEST_F(FileIoTest, WrittenLinesReadBackWithoutCarriageReturns) {
    std::string path = scratch.File("lines.txt");
    FileHandle* out = OpenFile(path, OpenMode::WRITE_TEXT);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(WriteString(out, "first\n"), 6);
    EXPECT_EQ(WriteString(out, "second\n"), 7);
    EXPECT_EQ(CloseFile(out), RC_OK);
    EXPECT_EQ(ReadWholeFile(path), "first\nsecond\n");

    WriteWholeFile(path, "dos line\r\nlast");
    FileHandle* in = OpenFile(path, OpenMode::READ);
    ASSERT_NE(in, nullptr);
    char line[80];
    ASSERT_TRUE(ReadLine(in, line, sizeof line));
    EXPECT_STREQ(line, "dos line\n");
    ASSERT_TRUE(ReadLine(in, line, sizeof line));
    EXPECT_STREQ(line, "last");
    EXPECT_FALSE(ReadLine(in, line, sizeof line));
    EXPECT_EQ(CloseFile(in), RC_OK);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_OK);
}

TEST_F(FileIoTest, ACarriageReturnAtTheEndOfAFullBufferStillPairsWithItsLineFeed) {
    std::string path = scratch.File("crlf.txt");
    WriteWholeFile(path, "abcd\r\nnext\r\n");
    FileHandle* in = OpenFile(path, OpenMode::READ);
    ASSERT_NE(in, nullptr);
    char line[6];
    ASSERT_TRUE(ReadLine(in, line, sizeof line));
    EXPECT_STREQ(line, "abcd\n");
    ASSERT_TRUE(ReadLine(in, line, sizeof line));
    EXPECT_STREQ(line, "next\n");
    CloseFile(in);
}

TEST_F(FileIoTest, MissingFileDoesNotOpen) {
    EXPECT_EQ(OpenFile(scratch.File("none"), OpenMode::READ), nullptr);
    EXPECT_EQ(OpenFile(scratch.File("no/such/dir/file"), OpenMode::WRITE_TEXT), nullptr);
    EXPECT_EQ(OpenFile(scratch.path(), OpenMode::READ), nullptr);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_OK);
}

TEST_F(FileIoTest, TheTargetChangesOnlyWhenTheCloseSucceeds) {
    std::string path = scratch.File("CARD.KVX");
    WriteWholeFile(path, "old contents\n");
    FileHandle* out = OpenFile(path, OpenMode::WRITE_TEXT);
    ASSERT_NE(out, nullptr);
    WriteString(out, "new contents\n");
    EXPECT_EQ(ReadWholeFile(path), "old contents\n");  // not yet
    EXPECT_EQ(CloseFile(out), RC_OK);
    EXPECT_EQ(ReadWholeFile(path), "new contents\n");

    out = OpenFile(path, OpenMode::WRITE_TEXT);
    WriteString(out, "abandoned\n");
    AbandonFile(out);
    EXPECT_EQ(ReadWholeFile(path), "new contents\n");
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(scratch.path(), entries));
    EXPECT_EQ(entries.size(), 2u);  // ".." and CARD.KVX: no temporary left behind
}

TEST_F(FileIoTest, AFullDiskFailsTheWriteAndLeavesTheOldFile) {
    std::string path = scratch.File("CARD.KVX");
    WriteWholeFile(path, "old contents\n");
    FileHandle* out = OpenFile(path, OpenMode::WRITE_TEXT);
    ASSERT_NE(out, nullptr);
    InjectWriteFailure(8);
    EXPECT_EQ(WriteString(out, "1234\n"), 5);
    EXPECT_EQ(WriteString(out, "5678\n"), -1);
    EXPECT_EQ(TakeCriticalErrorStatus(), FILE_STATUS_DISK_ERROR);
    EXPECT_EQ(WriteString(out, "more\n"), -1);
    InjectWriteFailure(-1);
    EXPECT_EQ(WriteString(out, "later\n"), -1);  // the file stays failed
    EXPECT_EQ(CloseFile(out), -1);
    EXPECT_EQ(ReadWholeFile(path), "old contents\n");
    std::vector<DirectoryEntry> entries;
    ListDirectory(scratch.path(), entries);
    EXPECT_EQ(entries.size(), 2u);
}

}  // namespace
