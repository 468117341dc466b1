/*
 * Feeds queued keys and clicks to a single-line text editor and checks the text it leaves, the key
 * it returns, the cursor and the cells on screen. A test prepares the shared field, sets special
 * rules on it, then queues a list of inputs and runs the editor once over them. Each list ends in
 * an input that makes the editor return. The field keeps its text, cursor and scroll position
 * between runs, so several tests run it repeatedly to see where editing resumes.
 */
#include "ui/edit_text.h"

#include "tests/ui/toolkit_fixture.h"

namespace {

// Column and row of the field's first cell. Click takes the column first, while Cells takes the
// row first and then the two columns.
constexpr int X = 20, Y = 10;

class EditTextTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The insert mode is global and Ins flips it, so each test starts from insert rather than
        // from what an earlier one left.
        insertMode = 1;
    }
    // Sets the field up afresh. Special rules must be set after this call: the Del test relies on
    // a second call clearing delAtEndExits.
    void Field(const char* text, int width, int maxLength) {
        SetUpEditField(field_, X, Y, width, maxLength, text);
    }
    // Queues the text as keys and then the rest.
    static std::vector<Input> Typed(const std::string& text, std::vector<Input> rest = {}) {
        std::vector<Input> inputs;
        // The cast keeps a byte above 0x7F positive; where char is signed it would otherwise
        // become a negative key code.
        for (char ch : text) inputs.push_back({static_cast<unsigned char>(ch)});
        inputs.insert(inputs.end(), rest.begin(), rest.end());
        return inputs;
    }
    // Runs the editor with no opening input, which is what -1 stands for. A second call on the
    // same field continues from the cursor and window the first one left.
    KeyCode Edit(const std::vector<Input>& inputs) {
        Queue(inputs);
        return EditText(field_, -1, 0, 0);
    }
    EditField field_;
};

// One run of the editor: the starting text, the field's size, the inputs and the text expected
// afterwards. The inputs end in Return because the loops expect that key back.
struct EditCase {
    const char* name;
    const char* text;
    int width, maxLength;
    std::vector<Input> inputs;
    const char* expected;
};

// A proposed text (a pattern, a name) gives way to the first character
// typed; any other key first keeps it for editing.
TEST_F(EditTextTest, AProposedTextGoesWithTheFirstCharacterTyped) {
    // Home puts the cursor at offset 0 and settles the offer, so "s" and "/" go in front of
    // "*.KVX". In the last case three refused bytes leave the offer open, "X" then clears the
    // text, and "." and "K" are added to it.
    const std::vector<EditCase> cases = {
        {"typing replaces it", "*.KVX", 20, 40, Typed("card.kvx", {{KEY_RETURN}}), "card.kvx"},
        {"Home first keeps it", "*.KVX", 20, 40, Typed("", {{KEY_HOME}, {'s'}, {'/'}, {KEY_RETURN}}),
         "s/*.KVX"},
        {"End first keeps it", "CARD.KVX", 20, 40, Typed("", {{KEY_END}, {'~'}, {KEY_RETURN}}),
         "CARD.KVX~"},
        {"Del first edits it", "*.KVX", 20, 40, {{KEY_DEL}, {'x'}, {KEY_RETURN}}, "x.KVX"},
        {"F1 leaves the offer standing", "*.KVX", 20, 40, Typed("", {{KEY_F1}, {'a'}, {KEY_RETURN}}),
         "a"},
        {"a byte the field refuses leaves it standing", "*.KVX", 20, 40,
         {{0xE9}, {0x80}, {0x7F}, {'X'}, {'.'}, {'K'}, {KEY_RETURN}}, "X.K"},
    };
    for (const EditCase& c : cases) {
        insertMode = 1;
        Field(c.text, c.width, c.maxLength);
        // Whether the proposal was replaced or kept for editing, the flag must be 0 again when the
        // editor returns.
        field_.replaceProposed = 1;
        EXPECT_EQ(Edit(c.inputs), KEY_RETURN) << c.name;
        EXPECT_STREQ(field_.text, c.expected) << c.name;
        EXPECT_EQ(field_.replaceProposed, 0) << c.name;
    }
}

// A character the field's own rules refuse does not use the offer up
// either: the next one it takes still replaces the proposed name.
TEST_F(EditTextTest, ARefusedCharacterLeavesTheProposedTextStanding) {
    Field("CARD.KVX", 20, 40);
    field_.refusedChars = "\\";
    field_.replaceProposed = 1;
    EXPECT_EQ(Edit(Typed("\\x", {{KEY_RETURN}})), KEY_RETURN);
    EXPECT_STREQ(field_.text, "x");
}

TEST_F(EditTextTest, KeysEditTheText) {
    // Word moves, traced: in "one two three" End is offset 13, and two Ctrl+Left go to 8 and then
    // 4, where "X" lands before "two". With maxLength 3, the first Right after "ab" adds a blank
    // and fills the field, so the second Right and the "X" change nothing.
    const std::vector<EditCase> cases = {
        {"typing", "", 10, 40, Typed("abc", {{KEY_RETURN}}), "abc"},
        {"a full text takes no more", "", 10, 5, Typed("abcdefg", {{KEY_RETURN}}), "abcde"},
        {"Backspace at the start does nothing", "abc", 10, 40,
         {{KEY_HOME}, {KEY_BACK_SPACE}, {KEY_RETURN}}, "abc"},
        {"Backspace blanks the character before", "abc", 10, 40,
         {{KEY_END}, {KEY_BACK_SPACE}, {KEY_RETURN}}, "ab "},
        {"Del closes up", "abc", 10, 40, {{KEY_HOME}, {KEY_DEL}, {KEY_RETURN}}, "bc"},
        {"insert in the middle", "abc", 10, 40, Typed("", {{KEY_HOME}, {KEY_RIGHT}, {'X'}, {KEY_RETURN}}),
         "aXbc"},
        {"insert into a full text is refused", "abcde", 10, 5,
         {{KEY_HOME}, {'X'}, {KEY_RETURN}}, "abcde"},
        {"overwrite in a full text still replaces", "abcde", 10, 5,
         {{KEY_INS}, {KEY_HOME}, {'X'}, {KEY_RETURN}}, "Xbcde"},
        {"overwrite after Ins", "abc", 10, 40, {{KEY_INS}, {KEY_HOME}, {'X'}, {KEY_RETURN}}, "Xbc"},
        {"Right past the end appends a blank", "ab", 10, 40,
         {{KEY_END}, {KEY_RIGHT}, {'X'}, {KEY_RETURN}}, "ab X"},
        {"Right stops at maxLength", "ab", 10, 3,
         {{KEY_END}, {KEY_RIGHT}, {KEY_RIGHT}, {'X'}, {KEY_RETURN}}, "ab "},
        {"Ctrl+Left to the word before", "one two three", 20, 40,
         {{KEY_END}, {KEY_CTRL_LEFT}, {KEY_CTRL_LEFT}, {'X'}, {KEY_RETURN}}, "one Xtwo three"},
        {"Ctrl+Right to the next word", "one two three", 20, 40,
         {{KEY_HOME}, {KEY_CTRL_RIGHT}, {KEY_CTRL_RIGHT}, {'X'}, {KEY_RETURN}}, "one two Xthree"},
        {"Ctrl+Left at the start does nothing", "ab", 20, 40,
         {{KEY_HOME}, {KEY_CTRL_LEFT}, {'X'}, {KEY_RETURN}}, "Xab"},
        {"keys neither editor knows are ignored", "", 10, 40,
         {{KEY_F10}, {KEY_PGUP}, {'a'}, {KEY_RETURN}}, "a"},
    };
    for (const EditCase& c : cases) {
        // The cases with Ins leave overwrite mode on, which would change the result of the next
        // case.
        insertMode = 1;
        Field(c.text, c.width, c.maxLength);
        EXPECT_EQ(Edit(c.inputs), KEY_RETURN) << c.name;
        EXPECT_STREQ(field_.text, c.expected) << c.name;
    }
}

struct ClassCase {
    int charClass;
    int upperCase;
    const char* typed;
    const char* expected;
};

TEST_F(EditTextTest, CharacterClassesAndUpperCase) {
    // A character outside the class is dropped and editing goes on: "a1 .2" typed into a decimal
    // field leaves "1.2".
    const ClassCase cases[] = {
        {CHARS_ANY, 0, "a1 .b", "a1 .b"},
        {CHARS_LETTERS, 0, "a1 .b", "ab"},
        {CHARS_DIGITS, 0, "a1 .2", "12"},
        {CHARS_DECIMAL, 0, "a1 .2", "1.2"},
        {CHARS_ANY, 1, "abc1", "ABC1"},
    };
    for (const ClassCase& c : cases) {
        Field("", 10, 40);
        field_.charClass = c.charClass;
        field_.upperCase = c.upperCase;
        Edit(Typed(c.typed, {{KEY_RETURN}}));
        EXPECT_STREQ(field_.text, c.expected) << c.typed;
    }
}

TEST_F(EditTextTest, EndingKeysAreReturned) {
    for (int key : {KEY_TAB, KEY_SHIFT_TAB, KEY_UP, KEY_DOWN, KEY_ESC, KEY_ALT_F4, KEY_CTRL_END,
                    KEY_CTRL_HOME, KEY_RETURN, KEY_QUIT}) {
        Field("x", 10, 40);
        EXPECT_EQ(Edit({{key}}), key);
        // The ending key has been taken from the queue, not left there to be read twice.
        EXPECT_EQ(console_->PendingInput(), 0u);
    }
}

TEST_F(EditTextTest, WindowScrollsOverALongerText) {
    // Eight characters in five cells: the cursor at offset 8 needs a cell of its own, so the
    // window starts at offset 4 and shows "efgh" and a blank.
    Field("", 5, 20);
    Edit(Typed("abcdefgh", {{KEY_TAB}}));
    EXPECT_EQ(Cells(Y, X, X + 4), "efgh ");
    EXPECT_EQ(Screen().cursorColumn, X + 4);
    Edit({{KEY_HOME}, {KEY_TAB}});
    EXPECT_EQ(Cells(Y, X, X + 4), "abcde");
    Edit({{KEY_END}, {KEY_TAB}});
    EXPECT_EQ(Cells(Y, X, X + 4), "efgh ");
}

TEST_F(EditTextTest, ClicksBesideAScrollingFieldScrollIt) {
    Field("", 5, 20);
    // Each click beside the field moves the window by one character, from offset 4 to 3 here. Two
    // more on the left bring it to 1, and one on the right to 2.
    Edit(Typed("abcdefgh", {Click(X - 2, Y), {KEY_TAB}}));
    EXPECT_EQ(Cells(Y, X, X + 4), "defgh");
    Edit({Click(X - 1, Y), Click(X - 1, Y), {KEY_TAB}});
    EXPECT_EQ(Cells(Y, X, X + 4), "bcdef");
    Edit({Click(X + 5, Y), {KEY_TAB}});
    EXPECT_EQ(Cells(Y, X, X + 4), "cdefg");
}

TEST_F(EditTextTest, ClickInsideMovesTheCursorAndAClickElsewhereEnds) {
    Field("abcdef", 10, 40);
    // The click at X + 9 is inside the field but beyond the seven characters of "abXcdef", so the
    // cursor goes to the end of the text and "Y" is appended.
    EXPECT_EQ(Edit({Click(X + 2, Y), {'X'}, Click(X + 9, Y), {'Y'}, Click(5, 5)}), KEY_CLICK);
    EXPECT_STREQ(field_.text, "abXcdefY");
}

TEST_F(EditTextTest, AFirstClickStartsTheEditingWhereItFell) {
    Field("abcdef", 10, 40);
    console_->QueueKeys("X");
    console_->QueueKey(KEY_RETURN);
    // The click is handed over as the opening input with its position, instead of being queued;
    // column X + 3 is offset 3.
    EditText(field_, KEY_CLICK, X + 3, Y);
    EXPECT_STREQ(field_.text, "abcXdef");
}

TEST_F(EditTextTest, NextVisitContinuesWhereTheLastStopped) {
    Field("", 5, 20);
    // Typing ends at offset 8 and two Lefts make it 6. The window still starts at 4, so the next
    // visit's "X" shows as "efXgh".
    Edit(Typed("abcdefgh", {{KEY_LEFT}, {KEY_LEFT}, {KEY_TAB}}));
    EXPECT_EQ(field_.cursorOffset, 6);
    Edit({{'X'}, {KEY_TAB}});
    EXPECT_STREQ(field_.text, "abcdefXgh");
    EXPECT_EQ(Cells(Y, X, X + 4), "efXgh");
}

TEST_F(EditTextTest, InsCursorShapesFollowTheMode) {
    Field("", 5, 20);
    // Static because the help presenter below captures nothing. F1 falls between the two Ins keys,
    // so it records the overwrite cursor.
    static CursorShape shape;
    Queue({{KEY_INS}, {KEY_F1}, {KEY_INS}, {KEY_TAB}});
    SetHelpPresenter([](int) { shape = Screen().cursorShape; });
    EditText(field_, -1, 0, 0);
    SetHelpPresenter(nullptr);
    EXPECT_EQ(shape, CURSOR_BLOCK);
    EXPECT_EQ(Screen().cursorShape, CURSOR_UNDERLINE);
    EXPECT_EQ(insertMode, 1);
}

}  // namespace

namespace {

TEST_F(EditTextTest, RefusedCharactersAreNotTyped) {
    Field("", 10, 40);
    field_.refusedChars = "|";
    EXPECT_EQ(Edit(Typed("a|b", {{KEY_RETURN}})), KEY_RETURN);
    EXPECT_STREQ(field_.text, "ab");
}

// Typing into a full field rings the bell and changes nothing; the cursor
// stands after the last character, in the cell just past a window that
// holds the whole text, and inside a window that scrolls.
TEST_F(EditTextTest, AFullFieldRefusesFurtherCharactersWithTheBell) {
    // Each refused character rings once: ten letters typed into a field of two give eight bells.
    // In the scrolling case the cursor is at offset 6 and the window starts at 3, so it shows
    // "def" and the cursor's blank.
    struct FullCase {
        const char* name;
        int width, maxLength;
        const char* typed;
        const char* expected;
        int bells;
        int cursorColumn;
        const char* window;
    } cases[] = {
        {"a state field", 2, 2, "pringfield", "pr", 8, X + 2, "pr"},
        {"a line as wide as its window", 10, 10, "ABCDEFGHIJKLMZ", "ABCDEFGHIJ", 4, X + 10, "ABCDEFGHIJ"},
        {"a scrolling window", 4, 6, "abcdefgh", "abcdef", 2, X + 3, "def "},
        {"room left", 10, 40, "abc", "abc", 0, X + 3, "abc       "},
    };
    for (const FullCase& c : cases) {
        console_->bellCount = 0;
        Field("", c.width, c.maxLength);
        EXPECT_EQ(Edit(Typed(c.typed, {{KEY_RETURN}})), KEY_RETURN) << c.name;
        EXPECT_STREQ(field_.text, c.expected) << c.name;
        EXPECT_EQ(console_->bellCount, c.bells) << c.name;
        EXPECT_EQ(field_.cursorOffset, static_cast<int>(std::strlen(c.expected))) << c.name;
        EXPECT_EQ(Screen().cursorColumn, c.cursorColumn) << c.name;
        EXPECT_EQ(Cells(Y, X, X + c.width - 1), c.window) << c.name;
    }
}

// Backspace leaves a blank in a full field; a blank at its end gives way to
// a character typed before it, any other last character is kept and the
// character refused.
TEST_F(EditTextTest, ACharacterRubbedOutOfAFullFieldCanBeTypedAgain) {
    // Backspace turns "708" into "70 " with the cursor at offset 2, and "3" takes the blank's
    // place. In the last case the blank is in the middle, "7 8", and the "8" at the end is not
    // given up, so "1" is refused with one bell.
    struct RubbedCase {
        const char* name;
        const char* text;
        std::vector<Input> inputs;
        const char* expected;
        int bells;
    } cases[] = {
        {"the last one", "708", {{KEY_END}, {KEY_BACK_SPACE}, {'3'}, {KEY_RETURN}}, "703", 0},
        {"a blank at the end", "70 ", {{KEY_HOME}, {KEY_RIGHT}, {'1'}, {KEY_RETURN}}, "710", 0},
        {"one before the last", "708", {{KEY_END}, {KEY_LEFT}, {KEY_BACK_SPACE}, {'1'}, {KEY_RETURN}}, "7 8", 1},
    };
    for (const RubbedCase& c : cases) {
        console_->bellCount = 0;
        Field(c.text, 3, 3);
        EXPECT_EQ(Edit(c.inputs), KEY_RETURN) << c.name;
        EXPECT_STREQ(field_.text, c.expected) << c.name;
        EXPECT_EQ(console_->bellCount, c.bells) << c.name;
    }
}

TEST_F(EditTextTest, DelAtTheEndEndsTheEditingWhenAsked) {
    // Inside the text Del closes up as ever; at the end it is handed back.
    Field("abc", 10, 40);
    field_.delAtEndExits = 1;
    // The first Del removes "a" and editing continues; the second, at offset 2 of "bc", is
    // returned.
    EXPECT_EQ(Edit({{KEY_HOME}, {KEY_DEL}, {KEY_END}, {KEY_DEL}}), KEY_DEL);
    EXPECT_STREQ(field_.text, "bc");
    EXPECT_EQ(field_.cursorOffset, 2);
    Field("abc", 10, 40);
    EXPECT_EQ(Edit({{KEY_END}, {KEY_DEL}, {KEY_RETURN}}), KEY_RETURN);
}

}  // namespace
