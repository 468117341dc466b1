// A length edited as two number parts inside its label, in a dialog.
#include "tests/ui/toolkit_fixture.h"
#include "ui/dialog.h"
#include "ui/number_field.h"

namespace {

// These numbers are positions in ITEMS and also the indexes given to run.control(), so the two
// orders must be changed together.
enum { WHOLE, DECIMALS, OK, CANCEL, ITEM_COUNT };

// The value the dialog works on. Only Apply writes result, so an empty string after a run shows
// that the dialog was left without applying.
struct Length {
    NumberField whole, decimals;
    std::string result;
};

// Splits 5.25 into "05" and "250" and places them at columns 11 and 14 of row 4. The controls keep
// pointers to the two fields, so the Length must outlive the run.
void Prepare(DialogRun& run, Length& v) {
    char whole[8], decimals[4];
    SplitNumber(5.25, whole, decimals);
    SetUpIntegerPart(v.whole, 11, 4, whole, 0);
    SetUpDecimalPart(v.decimals, 14, 4, decimals);
    run.control(WHOLE).value = &v.whole;
    run.control(DECIMALS).value = &v.decimals;
}

void Draw(DialogRun&, const Length& v) {
    DrawNumberField(v.whole);
    DrawNumberField(v.decimals);
}

// The point is part of the label and in neither field, so it is put back here: "75" and "550" give
// "75.550".
ResultCode Apply(DialogRun&, Length& v) {
    v.result = std::string(v.whole.text) + "." + v.decimals.text;
    return RC_OK;
}

using Row = DialogRows<Length>;
// The label starts at column 4, so its blanks leave columns 11 and 12 for the whole part, its
// point falls on column 13 and the decimals take 14 to 16. Moving the label means moving the
// columns in Prepare too.
constexpr DialogItem<Length> ITEMS[ITEM_COUNT] = {
    Row::NumberPart(4, 4, "^Width:   .   \"", EditNumberControl, 2, 11, 1),
    Row::NumberPart(14, 4, "", EditNumberControl, 3, 0, 1, WHOLE),
    Row::Button(5, 7, BUTTON_OK, 2),
    Row::Button(20, 7, BUTTON_CANCEL, 3),
};

const DialogSpec<Length> DIALOG = {.frame = {2, 2, 40, 11, "Size"},
                                   .controls = Controls(ITEMS),
                                   .firstFocus = WHOLE,
                                   .prepare = Prepare,
                                   .draw = Draw,
                                   .apply = Apply};

class NumberFieldTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        focusedControl = &opener_;
    }
    ResultCode Run(const std::vector<Input>& inputs) {
        Queue(inputs);
        return RunDialog(DIALOG, length_);
    }
    Control opener_;
    Length length_;
};

struct LengthCase {
    const char* name;
    std::vector<Input> inputs;
    ResultCode result;
    const char* length;
};

TEST_F(NumberFieldTest, TheTwoPartsHandOverToEachOther) {
    // Typing replaces the digit under the cursor. From 05.250, a 7 gives 75, the dot goes on
    // without touching the 5, and a 5 over the 2 gives 550. In the second case 1 and 2 fill the
    // whole part, which hands over by itself, so 7 and 5 turn 250 into 750. The hot letter c moves
    // to Cancel, and Return there leaves result empty.
    const std::vector<LengthCase> cases = {
        {"a dot goes on to the decimals", {{'7'}, {'.'}, {'5'}, {KEY_RETURN}}, RC_OK, "75.550"},
        {"the last digit goes on", {{'1'}, {'2'}, {'7'}, {'5'}, {KEY_RETURN}}, RC_OK, "12.750"},
        {"Right past the end goes on", {{KEY_RIGHT}, {KEY_RIGHT}, {'1'}, {KEY_RETURN}}, RC_OK,
         "05.150"},
        {"Backspace on the first decimal goes back to the last digit",
         {{'1'}, {'2'}, {KEY_BACK_SPACE}, {'9'}, {KEY_RETURN}}, RC_OK, "19.250"},
        {"Tab leaves for the next control", {{KEY_TAB}, {KEY_TAB}, {KEY_RETURN}}, RC_OK,
         "05.250"},
        {"a hot letter moves the focus", {{'c'}, {KEY_RETURN}}, RC_USER_STOPPED, ""},
        {"a leading blank is dropped", {{' '}, {'3'}, {KEY_RETURN}}, RC_OK, "03.250"},
        {"a click on the decimals edits them", {Click(15, 4), {'0'}, {KEY_RETURN}}, RC_OK,
         "05.050"},
    };
    for (const LengthCase& c : cases) {
        // Each case starts from a fresh value and the same focus, so nothing carries over from the
        // case before.
        length_ = Length{};
        focusedControl = &opener_;
        EXPECT_EQ(Run(c.inputs), c.result) << c.name;
        EXPECT_EQ(length_.result, c.length) << c.name;
        EXPECT_EQ(console_->PendingInput(), 0u) << c.name;
    }
}

TEST_F(NumberFieldTest, ThePartsSitInsideTheirLabel) {
    // Static because the help presenter is a lambda without captures.
    static std::string row;
    SetHelpPresenter([](int) { row = Cells(4, 4, 17); });
    static_cast<void>(Run({{'7'}, {KEY_F1}, {KEY_ESC}}));
    SetHelpPresenter(nullptr);
    // F1 shows help from inside the integer part's editing, which goes on
    // with the "7" typed into its first cell.
    EXPECT_EQ(row, "Width: 75.250\"");
}

TEST_F(NumberFieldTest, AHandOverIsNoKeyForTheDialog) {
    static std::vector<KeyCode> unhandled;
    // The static list would keep keys from an earlier run of this test.
    unhandled.clear();
    // A copy takes the key handler, so the DIALOG used by the other tests stays without one.
    DialogSpec<Length> noting = DIALOG;
    noting.onKey = [](DialogRun&, Length&, KeyCode key) { unhandled.push_back(key); };
    // 500 after two digits, 331 back from the decimals, then on OK a
    // Ctrl+Home, which only the dialog's own handler can know.
    Queue({{'1'}, {'2'}, {KEY_LEFT}, {KEY_TAB}, {KEY_TAB}, {KEY_CTRL_HOME}, {KEY_ESC}});
    focusedControl = &opener_;
    EXPECT_EQ(RunDialog(noting, length_), RC_USER_STOPPED);
    EXPECT_EQ(unhandled, (std::vector<KeyCode>{KEY_CTRL_HOME}));
}

}  // namespace
