// Every layout item of this family of dialogs, opened from the layout menu
// and left without OK in each way a user can: the design and the screen are
// as they were.
#include <gtest/gtest.h>

#include "tests/layout/layout_fixture.h"

namespace {

class LayoutItemsTest : public LayoutDialogTest {
protected:
    void ExpectLeftAsFound(MPType type) {
        struct Item {
            int index;
            int x1, y1;          // the dialog's top-left corner, where its close box is
            int cancelX, cancelY;  // its Cancel button
        };
        const Item items[] = {
            {LAYOUT_REPLY_BLOCK, 21, 5, 43, 17},   {LAYOUT_FIM, 22, 8, 40, 17},
            {LAYOUT_HORIZ_BARS, 21, 5, 37, 12},    {LAYOUT_PERIM_OPTS, 22, 5, 41, 14},
            {LAYOUT_POSTAGE_BLOCK, 21, 4, 38, 18}, {LAYOUT_POSTNET, 21, 4, 43, 15},
            {LAYOUT_PAID_LINE, 28, 5, 45, 10},     {LAYOUT_RET_ADDRESS, 26, 8, 42, 16},
        };
        const bool courtesy = type >= MP_COURTESY_ENVELOPE;
        for (const Item& item : items) {
            // Courtesy Reply offers no reply block, bars or paid line.
            if (courtesy && (item.index == LAYOUT_REPLY_BLOCK || item.index == LAYOUT_HORIZ_BARS ||
                             item.index == LAYOUT_PAID_LINE))
                continue;
            const std::vector<std::vector<Input>> ways = {
                {{KEY_DOWN}, {KEY_ESC}},
                {{KEY_DOWN}, {KEY_ALT_F4}},
                {{KEY_DOWN}, Click(item.x1 + 1, item.y1)},
                {{KEY_DOWN}, Click(item.cancelX + 2, item.cancelY + 1)},
            };
            for (const std::vector<Input>& inputs : ways) {
                FocusControl(FileTitle());
                SetUiMode(UI_MENU_BAR);
                DispatchSurfaceKey(Press(KEY_F10));
                DispatchSurfaceKey(Press(LayoutItem(item.index).hotKey));
                const std::vector<Cell> screen = AllCells();
                const std::string design = DesignText();
                OpenWith(item.index, inputs);
                EXPECT_EQ(DesignText(), design) << item.index;
                EXPECT_TRUE(isClean) << item.index;
                EXPECT_EQ(FirstDifference(screen, AllCells()), "") << item.index;
            }
        }
    }
};

TEST_F(LayoutItemsTest, ABusinessReplyDesign) { ExpectLeftAsFound(MP_BUSINESS_ENVELOPE); }

TEST_F(LayoutItemsTest, ACourtesyReplyDesign) {
    MakeCourtesyReply(MP_COURTESY_CARD);
    mailpiece.settings.returnAddressLines = 3;
    mailpiece.settings.trimMarks = mailpiece.settings.idText = 1;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    isClean = true;
    ShowDesign();
    ExpectLeftAsFound(MP_COURTESY_CARD);
}

}  // namespace
