// The scripted screen of KVX_HEADLESS=1: its key list, with the extended
// keys by name, and its runs with and without answers.
#include "app/headless_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace {

TEST(ScriptKeysTest, NamesInBracesAreTheExtendedKeysAndEveryOtherByteIsItself) {
    const struct {
        const char* text;
        std::vector<KeyCode> keys;
    } cases[] = {
        {"ab\r\x1b", {'a', 'b', KEY_RETURN, KEY_ESC}},
        {"{F10}{F1}{Enter}", {KEY_F10, KEY_F1, KEY_RETURN}},
        {"{Up}{Down}{Left}{Right}{Home}{End}", {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END}},
        {"{Shift+Tab}{Alt+F4}{Del}{PgDn}", {KEY_SHIFT_TAB, KEY_ALT_F4, KEY_DEL, KEY_PGDN}},
        {"{alt+f}{ALT+F}", {256 + 33, 256 + 33}},  // Alt+F as a terminal sends it, in either case
        {"{Alt+1}", {256 + 120}},
        // A brace before anything else is itself, as in every key list so far.
        {"{", {'{'}},
        {"{F11}", {'{', 'F', '1', '1', '}'}},
        {"{{F2}", {'{', KEY_F1 + 1}},
        {"a}{b", {'a', '}', '{', 'b'}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptKeys(c.text), c.keys) << c.text;
    for (const std::string& name : ScriptKeyNames()) EXPECT_EQ(ScriptKeys(name).size(), 1u) << name;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    int Run(const std::string& keys, const std::string& answers) {
        return RunCommand("cd " + scratch.path() + " && HOME=" + scratch.path() + " KVX_HEADLESS=1 KVX_ANSWERS=" +
                              answers + " KVX_KEYS='" + keys + "' " + KVX_PROGRAM,
                          output);
    }
    ScratchDirectory scratch;
    std::string output;
};

// The named keys reach the dialogs: F10 and Down open the Mail Address
// dialog from the layout menu, and what is typed there reaches the preview.
TEST_F(HeadlessRunTest, TheNamedKeysReachTheDialogs) {
    EXPECT_EQ(Run("{F10}{Down}{Down}{Down}{Enter}ACME WIDGETS{Down}123 MAIN ST{Down}ANYTOWN NY 12345-6789"
                  "{Tab}{Tab}{Tab}{Enter}",
                  "1"),
              0)
        << output;
    EXPECT_NE(output.find("  ACME WIDGETS  "), std::string::npos) << output;
    EXPECT_NE(output.find("  ANYTOWN NY 12345-6789  "), std::string::npos) << output;
}

// Without answers a run that is out of keys ends at once, from the depth of
// a dialog or a question, without saving and without a screen on its
// output; with them, the answers of a user leaving end it as before.
TEST_F(HeadlessRunTest, WithoutAnswersARunOutOfKeysEndsWithoutSaving) {
    const char* sessions[] = {
        "",
        "{F10}{Down}{Down}{Down}{Enter}ACME",                  // in a field of a dialog
        "{F10}{Down}{Down}{Down}{Enter}ACME{Enter}{Enter}x",  // a changed design on the main screen
        "{F10}{Enter}{Enter}p{Enter}p{Enter}",                  // Print now: its question
        "{F10}{Enter}{Enter}a{Enter}",                          // Save as: the browser's field
        "{Alt+H}{Enter}{Enter}",                                // the help index
    };
    for (const char* keys : sessions) {
        EXPECT_EQ(Run(keys, "0"), 0) << keys << "\n" << output;
        EXPECT_EQ(output, "") << keys;
        std::vector<DirectoryEntry> entries;
        ASSERT_TRUE(ListDirectory(scratch.path(), entries));
        EXPECT_EQ(entries.size(), 1u) << keys;  // ".." alone
    }
}

}  // namespace
