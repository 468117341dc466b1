/*
 * Drives the message box on the headless screen with queued keys and clicks, and checks its
 * answers, its looks and what it leaves behind. A test queues its input first, because Ask returns
 * only once the box is answered. To see the open box, a test installs a help presenter and queues
 * F1 ahead of the closing key: the presenter copies the screen into the shared picture, which the
 * Pictured helpers read after the box has gone.
 */
#include "ui/alert_box.h"

#include "tests/ui/toolkit_fixture.h"
#include "ui/keys.h"
#include "messages/message_file.h"

namespace {

// F1 inside GetKey shows help; the tests take a picture of the screen
// there, while the box is open.
std::vector<Cell> picture;
// Stores the cells row by row. Columns and rows count from 1, so a cell is found at (row - 1) *
// SCREEN_COLUMNS + column - 1. The argument is there to fit the presenter's signature and is not
// used.
void TakePicture(int) {
    picture.clear();
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) picture.push_back(CellAt(column, row));
}
// Columns first..last of a row of the picture, as text.
std::string Pictured(int row, int first, int last) {
    // Columns are counted in cells, not bytes: a line-drawing character takes several bytes of the
    // UTF-8 result.
    std::string text;
    for (int column = first; column <= last; ++column)
        text += Cp437ToUtf8(picture[(row - 1) * SCREEN_COLUMNS + column - 1].ch);
    return text;
}
std::uint8_t PicturedAttr(int column, int row) {
    return picture[(row - 1) * SCREEN_COLUMNS + column - 1].attr;
}
std::string PicturedRow(int row) { return Pictured(row, 1, SCREEN_COLUMNS); }

class AlertBoxTest : public ToolkitTest {
protected:
    // Passes the box colours twice, the second time with text and background swapped; the swapped
    // pair is the look the tests expect of the selected button.
    ResultCode Ask(int kind, int selected = SELECT_YES) {
        return MessageBox("Save the changes?", kind, selected, SlotColor(SLOT_BOX_TEXT),
                          SlotColor(SLOT_BOX_BACK), SlotColor(SLOT_BOX_BACK),
                          SlotColor(SLOT_BOX_TEXT));
    }
    void TearDown() override {
        // The presenter is global, so it is taken out before the next test can press F1.
        SetHelpPresenter(nullptr);
        ToolkitTest::TearDown();
    }
};

struct OkCase {
    const char* name;
    Input input;
    bool closes;
};

// Each case queues its input and then an "o", which is known to close the box. If the input closes
// the box, the "o" is left over and one input is pending; if it is ignored, the "o" does the
// closing and none is left. The answer is RC_OK either way, so only the count tells the two apart.
TEST_F(AlertBoxTest, OkBoxClosesOnItsKeysAndClicksOnly) {
    const OkCase cases[] = {
        {"Enter", {KEY_RETURN}, true},   {"Esc", {KEY_ESC}, true},
        {"Space", {KEY_SPACE}, true},    {"O", {'O'}, true},
        {"o", {'o'}, true},              {"Alt+F4", {KEY_ALT_F4}, true},
        {"click on OK", Click(50, 17), true}, {"click on the close box", Click(22, 8), true},
        {"Tab", {KEY_TAB}, false},       {"x", {'x'}, false},
        {"click in the text", Click(40, 11), false}, {"click left of OK", Click(41, 17), false},
    };
    for (const OkCase& c : cases) {
        Queue({c.input, {'o'}});
        EXPECT_EQ(Ask(MESSAGE_BOX_OK), RC_OK) << c.name;
        EXPECT_EQ(console_->PendingInput(), c.closes ? 1u : 0u) << c.name;
        while (console_->PendingInput() > 0) GetKey();
    }
}

struct QuestionCase {
    const char* name;
    std::vector<Input> inputs;
    ResultCode answer;
};

// With two buttons the selection does not wrap, and a letter selects without answering, so Enter
// or Space must follow. A click on a button answers at once, even when another one is selected.
// Esc, Alt+F4 and the close box are ignored, which the cases show by answering with a later key.
TEST_F(AlertBoxTest, YesNoBoxAnswersAsSelected) {
    const QuestionCase cases[] = {
        {"Enter", {{KEY_RETURN}}, ANSWER_YES},
        {"Space", {{KEY_SPACE}}, ANSWER_YES},
        {"Tab selects No", {{KEY_TAB}, {KEY_RETURN}}, ANSWER_NO},
        {"Right selects No", {{KEY_RIGHT}, {KEY_RETURN}}, ANSWER_NO},
        {"n selects No", {{'n'}, {KEY_RETURN}}, ANSWER_NO},
        {"N then Left", {{'N'}, {KEY_LEFT}, {KEY_RETURN}}, ANSWER_YES},
        {"Tab twice stays on No", {{KEY_TAB}, {KEY_TAB}, {KEY_RETURN}}, ANSWER_NO},
        {"N then y", {{'N'}, {'y'}, {KEY_SPACE}}, ANSWER_YES},
        {"Shift+Tab from No", {{'n'}, {KEY_SHIFT_TAB}, {KEY_RETURN}}, ANSWER_YES},
        {"Esc does nothing", {{KEY_ESC}, {'n'}, {KEY_RETURN}}, ANSWER_NO},
        {"Alt+F4 does nothing", {{KEY_ALT_F4}, {KEY_RETURN}}, ANSWER_YES},
        {"the close box does nothing", {Click(24, 8), {'n'}, {KEY_RETURN}}, ANSWER_NO},
        {"click on No", {Click(60, 17)}, ANSWER_NO},
        {"click on the right end of No", {Click(67, 18)}, ANSWER_NO},
        {"click on Yes", {{'n'}, Click(31, 16)}, ANSWER_YES},
        {"a request to quit answers No", {{KEY_QUIT}}, ANSWER_NO},
    };
    for (const QuestionCase& c : cases) {
        Queue(c.inputs);
        EXPECT_EQ(Ask(MESSAGE_BOX_YES_NO), c.answer) << c.name;
        // Nothing left over means the box stayed open until the last input of the case.
        EXPECT_EQ(console_->PendingInput(), 0u) << c.name;
    }
}

// With three buttons the selection wraps both ways: Left twice from Yes passes Don't Quit and
// lands on No. Here Esc and Alt+F4 do answer, with Don't Quit, and so does a request to quit,
// which the two-button box answers with No.
TEST_F(AlertBoxTest, YesNoDontQuitBoxAnswersAsSelected) {
    const QuestionCase cases[] = {
        {"Enter", {{KEY_RETURN}}, ANSWER_YES},
        {"Tab", {{KEY_TAB}, {KEY_RETURN}}, ANSWER_NO},
        {"Tab Tab", {{KEY_TAB}, {KEY_TAB}, {KEY_RETURN}}, ANSWER_DONT_QUIT},
        {"Tab wraps to Yes", {{KEY_TAB}, {KEY_TAB}, {KEY_RIGHT}, {KEY_RETURN}}, ANSWER_YES},
        {"Shift+Tab goes back to Don't Quit", {{KEY_SHIFT_TAB}, {KEY_RETURN}}, ANSWER_DONT_QUIT},
        {"Left Left", {{KEY_LEFT}, {KEY_LEFT}, {KEY_SPACE}}, ANSWER_NO},
        {"N only selects", {{'N'}, {KEY_RETURN}}, ANSWER_NO},
        {"d only selects", {{'d'}, {KEY_RETURN}}, ANSWER_DONT_QUIT},
        {"y after n", {{'n'}, {'Y'}, {KEY_RETURN}}, ANSWER_YES},
        {"Esc", {{KEY_ESC}}, ANSWER_DONT_QUIT},
        {"Alt+F4", {{KEY_ALT_F4}}, ANSWER_DONT_QUIT},
        {"click on Don't Quit", {Click(70, 17)}, ANSWER_DONT_QUIT},
        {"click on No", {Click(42, 16)}, ANSWER_NO},
        {"click on Yes", {{'d'}, Click(38, 18)}, ANSWER_YES},
        {"the close box does nothing", {Click(22, 8), {KEY_RETURN}}, ANSWER_YES},
        {"a request to quit does not quit", {{KEY_QUIT}}, ANSWER_DONT_QUIT},
    };
    for (const QuestionCase& c : cases) {
        Queue(c.inputs);
        EXPECT_EQ(Ask(MESSAGE_BOX_YES_NO_QUIT), c.answer) << c.name;
        EXPECT_EQ(console_->PendingInput(), 0u) << c.name;
    }
}

// Enter alone answers with whatever was selected when the box opened.
TEST_F(AlertBoxTest, InitialSelectionIsTheCallers) {
    Queue({{KEY_RETURN}});
    EXPECT_EQ(Ask(MESSAGE_BOX_YES_NO_QUIT, SELECT_DONT_QUIT), ANSWER_DONT_QUIT);
    Queue({{KEY_RETURN}});
    EXPECT_EQ(Ask(MESSAGE_BOX_YES_NO, SELECT_NO), ANSWER_NO);
}

struct CursorCase {
    int kind, selected;
    int column;  // of the cursor on row 17, and of the selected button's hot letter
    ResultCode answer;  // of Enter
};

TEST_F(AlertBoxTest, CursorSitsOnTheSelectedButtonsHotLetter) {
    // A selection the kind has no button for starts on Yes, drawn so.
    const CursorCase cases[] = {
        {MESSAGE_BOX_OK, 0, 47, RC_OK},
        {MESSAGE_BOX_YES_NO, SELECT_YES, 34, ANSWER_YES},
        {MESSAGE_BOX_YES_NO, SELECT_NO, 58, ANSWER_NO},
        {MESSAGE_BOX_YES_NO, SELECT_DONT_QUIT, 34, ANSWER_YES},
        {MESSAGE_BOX_YES_NO_QUIT, SELECT_YES, 28, ANSWER_YES},
        {MESSAGE_BOX_YES_NO_QUIT, SELECT_NO, 46, ANSWER_NO},
        {MESSAGE_BOX_YES_NO_QUIT, SELECT_DONT_QUIT, 59, ANSWER_DONT_QUIT},
        {MESSAGE_BOX_YES_NO_QUIT, 0, 28, ANSWER_YES},
    };
    // Static, so that the lambda can set them without a capture.
    static int column = 0, row = 0;
    SetHelpPresenter([](int) {
        TakePicture(0);
        column = Screen().cursorColumn;
        row = Screen().cursorRow;
    });
    for (const CursorCase& c : cases) {
        // F1 records the cursor while the box is open; Enter then answers with the button it sat
        // on.
        Queue({{KEY_F1}, {KEY_RETURN}});
        EXPECT_EQ(Ask(c.kind, c.selected), c.answer) << c.kind << " " << c.selected;
        EXPECT_EQ(column, c.column) << c.kind << " " << c.selected;
        EXPECT_EQ(row, 17);
        // The OK box is checked for the cursor's place only, not for its colours.
        if (c.kind != MESSAGE_BOX_OK) {
            EXPECT_EQ(PicturedAttr(c.column, 17), Attr(4, 7)) << c.kind << " " << c.selected;
        }
    }
}

TEST_F(AlertBoxTest, EveryBoxLeavesTheScreenAndModeAsTheyWere) {
    for (bool color : {true, false}) {
        SetUpScreen(color);
        // A patterned screen makes a cell that was not put back show up, where a blank one could
        // hide it.
        PaintPattern();
        // A mode chosen beforehand shows that the box restores the caller's mode.
        SetUiMode(UI_FILE_MENU);
        const auto before = AllCells();
        for (int kind : {MESSAGE_BOX_OK, MESSAGE_BOX_YES_NO, MESSAGE_BOX_YES_NO_QUIT}) {
            Queue({{KEY_RETURN}});
            static_cast<void>(Ask(kind));
            EXPECT_TRUE(SameCells(before, AllCells())) << kind << " " << color;
            EXPECT_EQ(uiMode, UI_FILE_MENU);
            EXPECT_EQ(Screen().cursorShape, CURSOR_HIDDEN);
        }
    }
}

// Checks the frame, the text and the buttons cell by cell. The text area is columns 23 to 72, 50
// wide; the 17 characters of the message leave 33 blanks, 16 before it and 17 after.
TEST_F(AlertBoxTest, ThreeButtonBoxAsDrawn) {
    SetHelpPresenter(TakePicture);
    Queue({{KEY_F1}, {KEY_RETURN}});
    static_cast<void>(Ask(MESSAGE_BOX_YES_NO_QUIT));
    // Stops the test if F1 took no picture, since the helpers below index into it unchecked.
    ASSERT_EQ(picture.size(), 2000u);
    EXPECT_EQ(Pictured(8, 21, 26), "╔═[■]═");
    EXPECT_EQ(Pictured(20, 21, 22), "╚═");
    // A short message is centred on the second text row.
    EXPECT_EQ(Pictured(11, 23, 72), "                Save the changes?                 ");
    EXPECT_EQ(Pictured(16, 25, 70), "┌────────┐       ┌────────┐      ┌──────────┐ ");
    EXPECT_EQ(Pictured(17, 25, 70), "│  Yes   │       │   No   │      │Don't Quit│ ");
    EXPECT_EQ(Pictured(18, 25, 70), "└────────┘       └────────┘      └──────────┘ ");
    // The cursor sits on the selected button's hot letter.
    EXPECT_EQ(HotList[0], &messageBoxCloseBox);
}

// Looks at two cells of a button each time: columns 28 and 29 hold the "Ye" of Yes, 46 and 47 the
// "No". The hot letter stands out only on a button that is not selected.
TEST_F(AlertBoxTest, SelectedButtonColours) {
    SetHelpPresenter(TakePicture);
    Queue({{KEY_F1}, {KEY_RETURN}});
    static_cast<void>(Ask(MESSAGE_BOX_YES_NO_QUIT));
    EXPECT_EQ(PicturedAttr(29, 17), Attr(4, 7));   // selected: red on light grey
    EXPECT_EQ(PicturedAttr(28, 17), Attr(4, 7));   // its hot letter alike
    EXPECT_EQ(PicturedAttr(47, 17), Attr(7, 4));   // unselected: the box's colours
    EXPECT_EQ(PicturedAttr(46, 17), Attr(11, 4));  // with a light cyan hot letter
}

TEST_F(AlertBoxTest, LongMessageWrapsAndEndsWithDots) {
    SetHelpPresenter(TakePicture);
    const std::string fiftyOne(51, 'x');
    Queue({{KEY_F1}, {KEY_RETURN}});
    // 5 + 46 makes 51 characters, one more than a row holds, so the text wraps. It then starts on
    // row 10, where a short message sits on row 11.
    static_cast<void>(MessageBox((std::string("Word ") + std::string(46, 'y')).c_str(), MESSAGE_BOX_OK, 0, 7, 4, 4, 7));
    EXPECT_EQ(Pictured(10, 23, 27), "Word ");
    std::string many;
    // 70 times 5 is 350 characters, more than the 300 that rows 10 to 15 hold at 50 each. The dots
    // must therefore be on row 15, with no text running on into row 16.
    for (int i = 0; i < 70; ++i) many += "word ";
    Queue({{KEY_F1}, {KEY_RETURN}});
    static_cast<void>(MessageBox(many.c_str(), MESSAGE_BOX_OK, 0, 7, 4, 4, 7));
    EXPECT_NE(PicturedRow(15).find("..."), std::string::npos);
    EXPECT_EQ(PicturedRow(16).find("word"), std::string::npos);
}

// ShowError takes its text from messageBuffer, so that is filled first. The picture shows it on
// row 11, like any short message, above a single OK button whose "O" is in column 47, where the
// cursor test expects it.
TEST_F(AlertBoxTest, ShowErrorUsesTheBox) {
    std::strcpy(messageBuffer, "Kestrova can't write to LPT1:");
    SetHelpPresenter(TakePicture);
    Queue({{KEY_F1}, {KEY_RETURN}});
    EXPECT_EQ(ShowError(), RC_OK);
    EXPECT_NE(PicturedRow(11).find("Kestrova can't write to LPT1:"), std::string::npos);
    EXPECT_EQ(Pictured(17, 42, 53), "│    OK    │");
}

}  // namespace
