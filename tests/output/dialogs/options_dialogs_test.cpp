// Print - Options and Export to EPS - Options: the separation grids'
// entries and checking rules, the PostScript options of a PCL 5 printer,
// and the rotation items with their pictures.
#include <cstring>

#include "output/dialogs/export_dialogs.h"
#include "output/dialogs/print_options_dialog.h"
#include "tests/output/dialogs/dialog_fixture.h"

namespace {

// The grid's first column from row 7 (print) as the help key saw it.
std::string gridRows;
void TakeGrid(int) { gridRows = Cells(7, 30, 45) + "|" + Cells(8, 30, 45) + "|" + Cells(9, 30, 45); }

class OptionsTest : public DialogJobTest {
protected:
    void SetUp() override {
        DialogJobTest::SetUp();
        gridRows.clear();
        SetHelpPresenter(TakeGrid);
    }
    std::vector<int> Separations() const {
        std::vector<int> list;
        for (int i = 0; i < SEPARATION_LIST_SIZE && printOptions.separations[i] != LIST_END; ++i)
            list.push_back(printOptions.separations[i]);
        return list;
    }
};

TEST_F(OptionsTest, PrintGridEntriesAndTheListTheyGive) {
    struct GridCase {
        const char* name;
        InkIndex otherInk;
        const char* otherName;  // the name of ink otherInk
        std::vector<int> keys;  // in the grid, before Enter
        std::vector<int> separations;
        const char* rows;
    };
    const GridCase cases[] = {
        {"one ink: its name alone, checked", 0, "Black", {}, {0}, "Black           |                |                "},
        {"two inks: ALL COLORS checked", 1, "Red", {}, {7}, "Black           |Red             |ALL COLORS      "},
        {"an ink unchecks ALL COLORS", 1, "Red", {KEY_SPACE}, {0}, "Black           |Red             |ALL COLORS      "},
        {"COMPOSITE unchecks the inks", 1, "Red", {KEY_SPACE, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_SPACE}, {55}, ""},
        {"two inks of one name: one entry, both inks", 1, "Black", {KEY_SPACE}, {0, 1},
         "Black           |ALL COLORS      |COMPOSITE       "},
    };
    for (const GridCase& c : cases) {
        printOptions = PrintOptions{};
        UseInks(c.otherInk);
        std::snprintf(mailpiece.settings.inkNames[c.otherInk].data(), INK_NAME_SIZE, "%s", c.otherName);
        focusedControl = &opener_;
        Keys({KEY_F1});
        for (int key : c.keys) console_->QueueKey(key);
        Keys({KEY_RETURN});
        EXPECT_EQ(PrintOptionsDialog(), RC_OK) << c.name;
        EXPECT_EQ(Separations(), c.separations) << c.name;
        if (c.rows[0] != 0) {
            EXPECT_EQ(gridRows, c.rows) << c.name;
        }
        std::snprintf(mailpiece.settings.inkNames[1].data(), INK_NAME_SIZE, "%s", "Red");
    }
}

TEST_F(OptionsTest, NothingCheckedIsRefused) {
    UseInks(1);
    // ALL COLORS unchecked: refused, the grid keeps the focus, checked again.
    Keys({KEY_DOWN, KEY_DOWN, KEY_SPACE, KEY_RETURN, KEY_SPACE, KEY_RETURN});
    EXPECT_EQ(PrintOptionsDialog(), RC_OK);
    EXPECT_EQ(Shown().Joined(), "Please check at least one separation to print.");
    EXPECT_EQ(Separations(), std::vector<int>{7});
}

TEST_F(OptionsTest, APcl5PrinterSkipsTheExposureItems) {
    std::strcpy(printerSetup.printerType, "PCL5");
    printOptions.exposure = 'N';
    UseInks(1);
    // Tab from the grid reaches OK at once; the hot letter of Negative does nothing.
    Keys({KEY_TAB, 'p', KEY_RETURN});
    EXPECT_EQ(PrintOptionsDialog(), RC_OK);
    EXPECT_EQ(printOptions.exposure, 'N');
    static std::uint8_t dim = 0;
    SetHelpPresenter([](int) { dim = CellAt(33, 13).attr; });
    Keys({KEY_F1, KEY_ESC});
    static_cast<void>(PrintOptionsDialog());
    EXPECT_EQ(dim, SlotColor(SLOT_DIALOG_DIM) + 16 * SlotColor(SLOT_DIALOG_BACK));
}

TEST_F(OptionsTest, EpsGridHasOneCheckedEntryAndThePicturesSelectTheirRotation) {
    UseInks(1);
    epsOptions.separation = 0;
    epsOptions.rotation = 45;  // stored wrongly: opens on None
    // Down to Red: Space checks it and unchecks Black; Down, Space: COMPOSITE.
    Keys({KEY_DOWN, KEY_SPACE, KEY_DOWN, KEY_SPACE});
    console_->QueueClick(41, 12);  // the 90 picture
    Keys({KEY_RETURN});
    EXPECT_EQ(EpsOptionsDialog(), RC_OK);
    EXPECT_EQ(epsOptions.separation, SEPARATION_COMPOSITE);
    EXPECT_EQ(epsOptions.rotation, 90);
    epsOptions.separation = 1;
    Keys({KEY_RETURN});
    EXPECT_EQ(EpsOptionsDialog(), RC_OK);
    EXPECT_EQ(epsOptions.separation, 1);
    EXPECT_EQ(epsOptions.rotation, 90);
}

TEST_F(OptionsTest, TheEpsSeparationIsTheInkInUseOfTheCheckedName) {
    // Ink 3 is in use as "Red"; ink 1, not in use, bears the same name.
    UseInks(3);
    std::snprintf(mailpiece.settings.inkNames[3].data(), INK_NAME_SIZE, "%s", "Red");
    std::snprintf(mailpiece.settings.inkNames[1].data(), INK_NAME_SIZE, "%s", "Red");
    epsOptions.separation = 0;
    Keys({KEY_DOWN, KEY_SPACE, KEY_RETURN});
    EXPECT_EQ(EpsOptionsDialog(), RC_OK);
    EXPECT_EQ(epsOptions.separation, 3);
}

TEST_F(OptionsTest, EpsGridWithNothingCheckedIsRefused) {
    UseInks(1);
    epsOptions.separation = SEPARATION_COMPOSITE;
    // COMPOSITE (the third entry) unchecked: refused; checked again: kept.
    Keys({KEY_DOWN, KEY_DOWN, KEY_SPACE, KEY_RETURN, KEY_SPACE, KEY_RETURN});
    EXPECT_EQ(EpsOptionsDialog(), RC_OK);
    EXPECT_EQ(Shown().Joined(), "Please check the separation to export.");
    EXPECT_EQ(epsOptions.separation, SEPARATION_COMPOSITE);
}

}  // namespace
