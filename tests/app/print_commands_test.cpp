// The Print and Export to EPS items open their dialogs and come back to
// where the user was.
#include "app/print_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/main_screen.h"
#include "app/menus.h"
#include "app/startup.h"
#include "files/settings_records.h"
#include "messages/message_buffer.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "preview/preview.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/support/screen_cells.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"
#include "ui/toolkit.h"

namespace {

std::string titleRow;
int dialogRow = 5;
void TakeTitleRow(int) { titleRow = Cells(dialogRow, 1, 80); }

class PrintCommandsTest : public MainScreenFixture {
protected:
    void SetUp() override {
        StartScreen({"KVX.MSG", "KVX.CFG", "KVX.DEF", "KVXPS1.FTI", "KVX.PS"});
        ASSERT_EQ(ReadSettings(), RC_OK);
        BuildSizeLists();
        ShowMainScreen(MainScreenParts(), TakeTitleRow);
    }
};

// Each dialog gives the focus back to the item that ran it, its menus
// open as before. Paper/Position redraws the whole design: it closes the
// menus first and comes back to the File title.
TEST_F(PrintCommandsTest, EachItemOpensItsDialogAndComesBackWhereTheUserWas) {
    struct ItemCase {
        int fileItem;  // FILE_PRINT or FILE_EXPORT
        int downs;     // to the item in its menu
        int row;       // the dialog's title row
        const char* title;
        bool closesMenus;
    };
    const ItemCase cases[] = {
        {FILE_PRINT, 0, 5, "Print - Print now", false},
        {FILE_PRINT, 1, 5, "Print - Options", false},
        {FILE_PRINT, 2, 4, "Print - Paper/Position", true},
        {FILE_PRINT, 3, 5, "Print - Printer setup", false},
        {FILE_EXPORT, 0, 5, "Export to EPS - Export now", false},
        {FILE_EXPORT, 1, 4, "Export to EPS - Options", false},
    };
    const auto mainScreen = AllCells();
    for (const ItemCase& c : cases) {
        titleRow.clear();
        dialogRow = c.row;
        Press(KEY_RETURN);
        for (int i = 0; i < c.fileItem; ++i) Press(KEY_DOWN);
        Press(KEY_RETURN);
        for (int i = 0; i < c.downs; ++i) Press(KEY_DOWN);
        Control* const item = focusedControl;
        const int mode = uiMode;
        const auto withMenus = AllCells();
        for (KeyCode key : {KEY_RETURN, KEY_F1, KEY_ESC}) console_->QueueKey(key);
        DispatchSurfaceKey(GetKey());
        EXPECT_NE(titleRow.find(c.title), std::string::npos) << c.title << ": " << titleRow;
        if (c.closesMenus) {
            // No pull-down under the dialog: the File menu's frame is gone.
            EXPECT_EQ(titleRow.find("│ New"), std::string::npos) << c.title;
            EXPECT_EQ(focusedControl, &FileTitle()) << c.title;
            EXPECT_EQ(uiMode, UI_MENU_BAR) << c.title;
        } else {
            EXPECT_EQ(focusedControl, item) << c.title;
            EXPECT_EQ(uiMode, mode) << c.title;
            EXPECT_TRUE(SameCells(withMenus, AllCells())) << c.title << ": " << FirstDifference(withMenus, AllCells());
            for (int i = 0; i < 2; ++i) Press(KEY_ESC);
        }
        EXPECT_TRUE(SameCells(mainScreen, AllCells())) << c.title;
    }
}

// A new printer type redraws the design in its fonts: the open menus are
// drawn again over it, and closing them leaves the new design whole.
TEST_F(PrintCommandsTest, ANewPrinterTypeRedrawsTheDesignUnderTheOpenMenus) {
    CopyRuntimeFile("KVXPCL5.FTI", directory_.path());
    for (KeyCode key : {KEY_RETURN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RETURN, KEY_UP}) Press(key);
    Control* const item = focusedControl;
    ASSERT_EQ(item, &PrintItem(3));
    const std::string type = printerSetup.printerType;
    for (KeyCode key : {KEY_RETURN, KEY_UP, KEY_RETURN}) console_->QueueKey(key);
    DispatchSurfaceKey(GetKey());
    ASSERT_NE(type, printerSetup.printerType);
    EXPECT_EQ(focusedControl, item);
    EXPECT_EQ(uiMode, UI_PRINT_MENU);
    EXPECT_EQ(Cells(4, 16, 35), "│ New              │");
    EXPECT_EQ(Cells(9, 26, 45), "│ Print now...     │");
    Press(KEY_ESC);
    Press(KEY_ESC);
    const auto closed = AllCells();
    ASSERT_EQ(DrawPreview(), RC_OK);
    FocusControl(FileTitle());
    EXPECT_TRUE(SameCells(closed, AllCells())) << FirstDifference(closed, AllCells());
}

}  // namespace
