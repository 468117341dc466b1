/*
 * Checks which controls can be clicked in each UI mode, which one wins where rectangles overlap,
 * and what GetKey makes of clicks and F1. The fixture hangs its own controls on the global
 * menuSurface, and SetUiMode then builds HotList and hotListCount from what is registered there or
 * in activeDialog. HitTest and GetKey work from that list, so controls are put in place before the
 * mode is set. The last test stands apart and looks at how a menu item is drawn.
 */
#include "tests/ui/toolkit_fixture.h"
#include "ui/alert_box.h"
#include "ui/menu_surface.h"

namespace {

class HotListTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        menuSurface.titleCloseBox = &closeBox_;
        SetHitRect(closeBox_, 1, 1, 3, 1);
        Control* groups[] = {titles_, layout_, file_, print_, export_, help_};
        Control** slots[] = {menuSurface.titles,     menuSurface.layoutItems,
                             menuSurface.fileItems,  menuSurface.printItems,
                             menuSurface.exportItems, menuSurface.helpItems};
        // Must agree with the array sizes declared below, group by group.
        const int counts[] = {2, 10, 7, 4, 2, 3};
        for (int g = 0; g < 6; ++g) {
            for (int i = 0; i < counts[g]; ++i) {
                slots[g][i] = &groups[g][i];
                // No two rectangles overlap, so a cell names one control: file_[2] is group 2,
                // item 2, and covers columns 21 to 28 on row 4.
                SetHitRect(groups[g][i], 10 * g + 1, i + 2, 10 * g + 8, i + 2);
            }
        }
    }
    Control closeBox_, titles_[2], layout_[10], file_[7], print_[4], export_[2], help_[3];
};

TEST_F(HotListTest, EachModeListsWhatIsOnTop) {
    // An open menu adds its items to the 12 titles and layout items. File gives 12 + 7 = 19, and
    // Print and Export keep the File items too: 19 + 4 = 23 and 19 + 2 = 21.
    const std::pair<int, int> counts[] = {
        {UI_MENU_BAR, 13},   {UI_LAYOUT_MENU, 13}, {UI_FILE_MENU, 19}, {UI_PRINT_MENU, 23},
        {UI_EXPORT_MENU, 21}, {UI_HELP_MENU, 15},  {UI_HELP_WINDOW, 2},
    };
    for (const auto& [mode, count] : counts) {
        SetUiMode(mode);
        EXPECT_EQ(hotListCount, count) << mode;
    }
    SetUiMode(UI_PRINT_MENU);
    EXPECT_EQ(HotList[0], &titles_[0]);
    EXPECT_EQ(HotList[12], &file_[0]);
    // Titles take 0 to 1, layout items 2 to 11, File items 12 to 18 and Print items 19 to 22.
    EXPECT_EQ(HotList[22], &print_[3]);
    SetUiMode(UI_MENU_BAR);
    EXPECT_EQ(HotList[0], &closeBox_);
    EXPECT_EQ(HitTest(2, 1), &closeBox_);
    // The File items are not clickable while the File menu is shut.
    EXPECT_EQ(HitTest(21, 2), &nullControl);
    SetUiMode(UI_FILE_MENU);
    EXPECT_EQ(HitTest(21, 2), &file_[0]);
    EXPECT_EQ(HitTest(2, 1), &nullControl);
}

TEST_F(HotListTest, LaterEntriesWinWhereRectanglesOverlap) {
    Control first, second, third;
    SetHitRect(first, 10, 5, 30, 10);
    SetHitRect(second, 20, 8, 40, 12);
    SetHitRect(third, 25, 9, 26, 9);
    DialogRun run;
    run.controls[0] = &first;
    run.controls[1] = &second;
    run.controls[2] = &third;
    activeDialog = &run;
    SetHitRect(dialogCloseBox, 10, 5, 13, 5);
    SetUiMode(UI_DIALOG);
    ASSERT_EQ(hotListCount, 4);
    // Edges belong to the rectangle, so (30,10) is still inside both first and second, and second
    // wins as the later entry. At (27,9) third has ended and second shows again.
    const std::pair<std::pair<int, int>, Control*> cases[] = {
        {{10, 5}, &first},   // the close box comes first and loses
        {{15, 7}, &first},   {{20, 8}, &second}, {{30, 10}, &second},
        {{25, 9}, &third},   {{26, 9}, &third},  {{27, 9}, &second},
        {{41, 12}, &nullControl}, {{9, 5}, &nullControl},
    };
    for (const auto& [cell, expected] : cases)
        EXPECT_EQ(HitTest(cell.first, cell.second), expected) << cell.first << "," << cell.second;
    // run is a local, so the global pointer must be dropped before it goes out of scope.
    activeDialog = nullptr;
}

TEST_F(HotListTest, AClickSetsMouseControl) {
    SetUiMode(UI_FILE_MENU);
    console_->QueueClick(23, 4);
    EXPECT_EQ(GetKey(), KEY_CLICK);
    EXPECT_EQ(mouseControl, &file_[2]);
    EXPECT_EQ(mouseColumn, 23);
    EXPECT_EQ(mouseRow, 4);
}

TEST_F(HotListTest, F1ShowsHelpAndIsStillReturned) {
    static int topic = 0;
    SetHelpPresenter([](int t) { topic = t; });
    Control item;
    item.helpTopic = 33;
    focusedControl = &item;
    console_->QueueKey(KEY_F1);
    EXPECT_EQ(GetKey(), KEY_F1);
    EXPECT_EQ(topic, 33);
    // Reset so that a second call of the presenter would show. With the help window already up, F1
    // is returned but opens nothing.
    topic = 0;
    SetUiMode(UI_HELP_WINDOW);
    console_->QueueKey(KEY_F1);
    EXPECT_EQ(GetKey(), KEY_F1);
    EXPECT_EQ(topic, 0);
    SetHelpPresenter(nullptr);
    focusedControl = &nullControl;
}

TEST_F(HotListTest, HotLabelsAndMenuItemLooks) {
    Control item;
    InitControl(item, {.x = 5,
                       .y = 3,
                       .label = " Save ^as...",
                       .hotKey = 'A',
                       .colors = {11, 14, 1, 7, 14, 4},
                       .width = 18,
                       .helpTopic = 6});
    DrawNormalItem(item);
    EXPECT_EQ(Cells(3, 5, 22), " Save as...       ");
    // The caret is not drawn, so the letter after it lands on column 5 + 6 = 11.
    EXPECT_EQ(AttrAt(11, 3), Attr(11, 1));  // the hot letter
    EXPECT_EQ(AttrAt(12, 3), Attr(14, 1));
    DrawFocusedItem(item);
    EXPECT_EQ(Cells(3, 5, 22), " Save as...       ");
    EXPECT_EQ(AttrAt(11, 3), Attr(14, 4));  // not distinguished when focused
    EXPECT_EQ(AttrAt(22, 3), Attr(14, 4));  // padded to the width
    EXPECT_EQ(HotLetterOf(" Save ^as..."), 'A');
    EXPECT_EQ(HotLetterOf("No letter"), 0);
}

}  // namespace
