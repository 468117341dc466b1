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

// On a monochrome screen greyed items and the zoom keep to the monochrome
// slots, and nothing is left behind either.
TEST_F(LayoutItemsTest, AMonochromeScreen) {
    const Mailpiece design = mailpiece;
    console_ = &UseHeadlessConsole(false);
    InitScreen(startInfo_);
    static_cast<void>(BuildMenus());
    static_cast<void>(DrawMainScreen());
    mailpiece = design;
    mailpiece.settings.BRMBlockType = BRM_BLOCK_LONG_LINES;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    isClean = true;
    ShowDesign();
    ASSERT_TRUE(IsMonochrome());
    snaps().clear();
    OpenWithKeys(LAYOUT_HORIZ_BARS, {KEY_F1, KEY_ESC});
    OpenWithKeys(LAYOUT_FIM, {'z', KEY_RETURN, KEY_F1, KEY_ESC, KEY_ESC});
    ASSERT_EQ(snaps().size(), 2u);
    EXPECT_EQ(SnapAttr(snaps()[0], 30, 8),
              Attr(SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK)));
    EXPECT_EQ(SnapAttr(snaps()[1], 24, 9),
              Attr(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK)))
        << "the FIM bars in the dialog's text colour on its own background";
    ExpectLeftAsFound(MP_BUSINESS_ENVELOPE);
}

}  // namespace
