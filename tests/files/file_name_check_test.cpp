/*
 * Runs each path of one table through the four file-name functions, so a row shows how their
 * answers relate.
 */
#include "files/file_name_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    std::string path;
    bool valid;
    // nullptr expects the whole path back, as for the name of 255 characters.
    const char* namePart;
    const char* directoryPart;
    bool port;
};

TEST(FileNameCheckTest, NamePartsDirectoriesAndPorts) {
    // A name may have 255 characters but not 256. The port check skips directories and minds case:
    // LPT1 counts, lpt1 and LPT5 don't. An invalid name can still have a directory part, as
    // "jobs/.." does.
    const NameCase cases[] = {
        {"CARD.KVX", true, "CARD.KVX", "", false},
        {"/home/ann/jobs/card.kvx", true, "card.kvx", "/home/ann/jobs/", false},
        {"jobs/", false, "", "jobs/", false},
        {"", false, "", "", false},
        {"jobs/..", false, "", "jobs/", false},
        {"bad\tname.kvx", false, "", "", false},
        {std::string(255, 'a'), true, nullptr, "", false},
        {std::string(256, 'a'), false, "", "", false},
        {"LPT1.KVX", true, "LPT1.KVX", "", true},
        {"/tmp/COM3", true, "COM3", "/tmp/", true},
        {"LPT5.KVX", true, "LPT5.KVX", "", false},
        {"lpt1.kvx", true, "lpt1.kvx", "", false},
        {"LPT/CARD.KVX", true, "CARD.KVX", "LPT/", false},
        {"COM", true, "COM", "", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsValidFileName(c.path), c.valid);
        EXPECT_EQ(FileNamePart(c.path), c.namePart != nullptr ? c.namePart : c.path);
        EXPECT_EQ(DirectoryPart(c.path), c.directoryPart);
        EXPECT_EQ(BeginsWithPortName(c.path), c.port);
    }
}

}  // namespace
