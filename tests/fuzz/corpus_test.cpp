// Every input the fuzz targets keep in fuzz/corpus/ (the seeds and each
// input that ever made a target fail) runs through its target in the
// ordinary tests as well, and every check of the target holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "fuzz/fuzz_targets.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace {

const std::string CORPORA = std::string(KVX_SOURCE_DIR) + "/fuzz/corpus/";
const std::string DICTIONARIES = std::string(KVX_SOURCE_DIR) + "/fuzz/dictionaries/";

std::vector<std::string> FileNames(const std::string& directory, bool directories) {
    std::vector<DirectoryEntry> entries;
    std::vector<std::string> names;
    ListDirectory(directory, entries);
    for (const DirectoryEntry& entry : entries)
        if (entry.name != ".." && entry.isDirectory == directories) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const FuzzTarget* target = FUZZ_TARGETS; target->name != nullptr; ++target) names.push_back(target->name);
    std::sort(names.begin(), names.end());
    return names;
}

// The build makes one fuzz program for each corpus folder.
TEST(FuzzCorpusTest, EveryTargetHasACorpusAndADictionary) {
    EXPECT_EQ(FileNames(CORPORA, true), TargetNames());
    for (const std::string& name : TargetNames()) {
        EXPECT_FALSE(FileNames(CORPORA + name, false).empty()) << name;
        EXPECT_TRUE(FileExists(DICTIONARIES + name + ".dict")) << name;
    }
}

// Random key sessions reach every extended key through the dictionary.
TEST(FuzzCorpusTest, TheScreenDictionaryNamesEveryKey) {
    const std::string dictionary = ReadWholeFile(DICTIONARIES + "screen_keys.dict");
    for (const std::string& name : ScriptKeyNames())
        EXPECT_NE(dictionary.find("\"" + name + "\"\n"), std::string::npos) << name;
}

class FuzzCorpusRun : public testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpusRun, EveryInputPassesItsTarget) {
    const FuzzTarget* target = FindFuzzTarget(GetParam());
    ASSERT_NE(target, nullptr);
    for (const std::string& file : FileNames(CORPORA + GetParam(), false))
        EXPECT_EQ(target->run(ReadWholeFile(CORPORA + GetParam() + "/" + file)), "") << file;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusRun, testing::ValuesIn(TargetNames()),
                         [](const testing::TestParamInfo<std::string>& target) { return target.param; });

}  // namespace
