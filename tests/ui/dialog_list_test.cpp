// Lists declared in a dialog's table: the focus and the look they take, a
// click that focuses and selects at once, the change callback, a list that
// chooses on Enter, and an empty list that Tab passes over.
#include <string>
#include <vector>

#include "tests/ui/toolkit_fixture.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

namespace {

enum { COLORS, STYLES, OK, CANCEL, ITEM_COUNT };

struct ChooserValues {
    DialogList colors;
    DialogList styles;
    std::vector<std::string> colorNames = {"Black", "Red", "Blue", "Green", "Cyan", "Magenta", "Brown"};
    std::vector<std::string> seen;  // the selection at each change of the colour list
    std::string chosen;             // what Enter on the styles list chose
    std::vector<std::string> left;  // the colour list's selection each time it lost the focus
};

void NoteColor(ListBox& box, void* context) {
    static_cast<ChooserValues*>(context)->seen.push_back(SelectedText(box));
}

void NoteLeave(ListBox& box, void* context) {
    static_cast<ChooserValues*>(context)->left.push_back(SelectedText(box));
}

void Prepare(DialogRun& run, ChooserValues& v) {
    BindList(run.control(COLORS), v.colors);
    BindList(run.control(STYLES), v.styles);
    static_cast<void>(FillTexts(v.colors.box, v.colorNames));
    v.colors.onChange = {NoteColor, &v};
    v.colors.onLeave = {NoteLeave, &v};
    static_cast<void>(FillTexts(v.styles.box, {"Normal", "Bold"}));
}

ResultCode ChooseStyle(DialogRun& run, ChooserValues& v) {
    v.chosen = SelectedText(v.styles.box);
    run.Finish(RC_OK);
    return RC_OK;
}

using Row = DialogRows<ChooserValues>;
constexpr DialogItem<ChooserValues> ITEMS[ITEM_COUNT] = {
    Row::List(10, 6, 24, 11, "Colo^rs", 61),
    Row::List(30, 6, 44, 9, "^Styles", 62, ChooseStyle),
    Row::Button(12, 14, BUTTON_OK, 63),
    Row::Button(30, 14, BUTTON_CANCEL, 64),
};

const DialogSpec<ChooserValues> CHOOSER = {
    .frame = {6, 4, 50, 18, "Chooser"}, .controls = Controls(ITEMS), .prepare = Prepare};

std::vector<int> focusTrail;

class DialogListTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        focusTrail.clear();
        SetHelpPresenter([](int topic) { focusTrail.push_back(topic); });
        focusedControl = &nullControl;
    }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        ToolkitTest::TearDown();
    }
    ResultCode Run(const std::vector<Input>& inputs) {
        Queue(inputs);
        return RunDialog(CHOOSER, values_);
    }
    ChooserValues values_;
};

TEST_F(DialogListTest, AFocusedListRunsItsKeysAndReportsEachChange) {
    static std::string shown;
    static std::uint8_t selectedAttr = 0;
    SetHelpPresenter([](int topic) {
        focusTrail.push_back(topic);
        shown = Cells(6, 10, 24) + "|" + Cells(7, 11, 15);
        selectedAttr = AttrAt(11, 8);
    });
    EXPECT_EQ(Run({{KEY_DOWN}, {KEY_DOWN}, {KEY_UP}, {KEY_F1}, {KEY_ESC}}), RC_USER_STOPPED);
    EXPECT_EQ(values_.seen, (std::vector<std::string>{"Red", "Blue", "Red"}));
    EXPECT_TRUE(values_.left.empty());
    EXPECT_EQ(focusTrail, std::vector<int>{61});
    EXPECT_EQ(shown, "┌Colors───────┐|Black");
    EXPECT_EQ(selectedAttr, Attr(SlotColor(SLOT_DIALOG_FOCUS_TEXT), SlotColor(SLOT_DIALOG_FOCUS_BACK)));
}

TEST_F(DialogListTest, OneClickFocusesAListAndSelectsTheItem) {
    // Tab to Styles, then a click on Blue in Colors; a second click on it
    // chooses it, which a list without a choice step takes as a click.
    EXPECT_EQ(Run({{KEY_TAB}, Click(12, 9), {KEY_F1}, Click(12, 9), {KEY_ESC}}), RC_USER_STOPPED);
    EXPECT_EQ(focusTrail, std::vector<int>{61});
    EXPECT_EQ(SelectedText(values_.colors.box), "Blue");
    EXPECT_EQ(values_.seen, std::vector<std::string>{"Blue"});
}

TEST_F(DialogListTest, EnterOnAChoosingListRunsItsStepAndOtherwisePressesOk) {
    EXPECT_EQ(Run({{KEY_TAB}, {KEY_DOWN}, {KEY_RETURN}}), RC_OK);
    EXPECT_EQ(values_.chosen, "Bold");
    EXPECT_EQ(values_.left, std::vector<std::string>{"Black"});
    values_ = ChooserValues{};
    EXPECT_EQ(Run({Click(35, 7), Click(35, 7)}), RC_OK);
    EXPECT_EQ(values_.chosen, "Normal");
    values_ = ChooserValues{};
    EXPECT_EQ(Run({{KEY_DOWN}, {KEY_RETURN}}), RC_OK);  // the colour list: OK
    EXPECT_EQ(values_.chosen, "");
    EXPECT_EQ(SelectedText(values_.colors.box), "Red");
}

TEST_F(DialogListTest, AnEmptyListLosesItsHotLetterAndTabPassesOverIt) {
    values_.colorNames.clear();
    static std::string caption;
    static std::uint8_t captionHot = 0;
    SetHelpPresenter([](int topic) {
        focusTrail.push_back(topic);
        caption = Cells(6, 11, 16);
        captionHot = AttrAt(15, 6);
    });
    // Colors is first in the table; the focus starts there, so Tab from OK
    // round the table shows the skip.
    EXPECT_EQ(Run({{'o'}, {KEY_TAB}, {KEY_TAB}, {KEY_F1}, {'r'}, {KEY_F1}, Click(12, 8), {KEY_F1}, {KEY_ESC}}),
              RC_USER_STOPPED);
    EXPECT_EQ(focusTrail, (std::vector<int>{62, 62, 62}));
    EXPECT_EQ(caption, "Colors");
    EXPECT_EQ(captionHot, Attr(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK)));
}

}  // namespace
