/*
 * Checks the drawing layer by reading characters, attributes and cursor state back from the
 * headless screen. The first tests cover the colour table and the cursor, the later ones frames,
 * windows and dialogs. Opening a window or dialog saves the cells beneath it in a ScreenCopy, and
 * closing puts them back, so overlapping ones must be closed in reverse order. The last two tests
 * make the allocation for that copy fail and expect an untouched screen.
 */
#include "ui/dialog_window.h"
#include "ui/screen.h"

#include "tests/support/shown_errors.h"
#include "tests/ui/toolkit_fixture.h"

namespace {

using ScreenTest = ToolkitTest;

TEST_F(ScreenTest, ColourSchemeHasTheFixedColours) {
    // No screen is set up here, so the fixture itself starts in colour.
    EXPECT_EQ(ColorScheme[SLOT_DISPLAY_KIND], DISPLAY_COLOR);
    const std::pair<int, int> expected[] = {
        {SLOT_MAIN_BACK, 3},   {SLOT_TITLE_TEXT, 15},   {SLOT_MENU_BACK, 1},
        {SLOT_BOX_BACK, 4},    {SLOT_DIALOG_TEXT, 14},  {SLOT_DIALOG_BACK, 3},
        {SLOT_TITLE_BAR, 1},   {SLOT_DEFAULT_BUTTON_BACK, 7}, {SLOT_SHADOW, 0},
        {SLOT_FIELD_TEXT, 15}, {SLOT_FIELD_BACK, 2},    {50, 2}};
    for (const auto& [slot, color] : expected) EXPECT_EQ(ColorScheme[slot], color) << slot;
}

TEST_F(ScreenTest, MonochromeTakesEverySlotFromTheStartupAttribute) {
    SetUpScreen(false);
    EXPECT_EQ(ColorScheme[SLOT_DISPLAY_KIND], DISPLAY_MONOCHROME);
    // Grey on black: N is 7, R is 0, so focused items are reversed video.
    EXPECT_EQ(ColorScheme[SLOT_MAIN_TEXT], 7);
    EXPECT_EQ(ColorScheme[SLOT_MAIN_BACK], 0);
    EXPECT_EQ(ColorScheme[SLOT_MENU_TEXT], 7);
    EXPECT_EQ(ColorScheme[SLOT_MENU_FOCUS_TEXT], 0);
    EXPECT_EQ(ColorScheme[SLOT_MENU_FOCUS_BACK], 7);
    // The hot letters add intensity, so that they can be told apart.
    const auto isHot = [](int slot) {
        return slot == SLOT_MENU_HOT || slot == SLOT_LAYOUT_HOT || slot == SLOT_DIALOG_HOT;
    };
    for (int slot = SLOT_MAIN_TEXT; slot < COLOR_SCHEME_SIZE; ++slot) {
        if (isHot(slot)) {
            // 15 is the grey 7 with the intensity bit, 8, added.
            EXPECT_EQ(ColorScheme[slot], 15) << slot;
        } else {
            EXPECT_TRUE(ColorScheme[slot] == 7 || ColorScheme[slot] == 0) << slot;
        }
    }
}

TEST_F(ScreenTest, CursorStateIsKeptInTheScheme) {
    SetCursor(2);
    EXPECT_EQ(ColorScheme[SLOT_CURSOR_STATE], 2);
    EXPECT_EQ(Screen().cursorShape, CURSOR_BLOCK);
    // 7 is not a cursor state, so the call must leave the stored 2 alone.
    SetCursor(7);
    EXPECT_EQ(ColorScheme[SLOT_CURSOR_STATE], 2);
    // insertMode is read at the moment of the call: 0 gives the block for overwriting, 1 the
    // underline for inserting. An argument of 0 hides the cursor even though insertMode is still
    // 1.
    insertMode = 0;
    SetCursorForInsertMode(1);
    EXPECT_EQ(Screen().cursorShape, CURSOR_BLOCK);
    insertMode = 1;
    SetCursorForInsertMode(1);
    EXPECT_EQ(Screen().cursorShape, CURSOR_UNDERLINE);
    SetCursorForInsertMode(0);
    EXPECT_EQ(Screen().cursorShape, CURSOR_HIDDEN);
}

struct FrameCase {
    int style;
    const char* top;
    const char* middle;
    const char* bottom;
};

TEST_F(ScreenTest, FrameStylesDrawTheirCharacters) {
    // 0x3D and 0x3E differ in the two lowest bits, 0x3F has both and 0x3C neither, which draws
    // blanks. Adding 0x40 puts a title bar in place of the top side, so 0x7F keeps only the sides
    // and bottom of 0x3F. The attribute check after the loop reads what the last case drew, so
    // that case must have a title bar.
    const FrameCase cases[] = {
        {0x3D, "┌──┐", "│  │", "└──┘"},
        {0x3E, "╔══╗", "║  ║", "╚══╝"},
        {0x3F, "█▀▀█", "█  █", "█▄▄█"},  // also passes the single and double tests
        {0x3C, "    ", "    ", "    "},
        {0x7C, "    ", "    ", "    "},
        {0x7F, "    ", "█  █", "█▄▄█"},
    };
    for (const FrameCase& c : cases) {
        // Wipes the previous frame, whose characters could otherwise show up in the cases that
        // expect blanks.
        FillRect(10, 5, 13, 7, 7, 0);
        DrawFrame(10, 5, 13, 7, 14, 3, 15, c.style);
        EXPECT_EQ(Cells(5, 10, 13), c.top) << c.style;
        EXPECT_EQ(Cells(6, 10, 13), c.middle) << c.style;
        EXPECT_EQ(Cells(7, 10, 13), c.bottom) << c.style;
    }
    // The title bar covers the top row on slot 36.
    EXPECT_EQ(AttrAt(11, 5), Attr(14, SlotColor(SLOT_TITLE_BAR)));
}

TEST_F(ScreenTest, WindowsAndDialogsLeaveEveryCellAsItWas) {
    for (bool color : {true, false}) {
        SetUpScreen(color);
        // A painted pattern shows up cells that are not put back, which an empty screen could
        // hide.
        PaintPattern();
        const auto before = AllCells();
        ScreenCopy window, dialog;
        ASSERT_EQ(OpenWindow(5, 3, 40, 12, 7, 1, 15, FRAME_DOUBLE, window), RC_OK);
        ASSERT_EQ(OpenDialog(20, 6, 60, 18, "A Title", dialog), RC_OK);
        // The dialog overlaps the window in columns 20 to 40 and rows 6 to 12, and its copy holds
        // window cells there. Closing the window first would let the dialog's copy bring that part
        // of it back.
        CloseDialog(20, 6, 60, 18, dialog);
        CloseWindow(5, 3, 40, 12, window);
        EXPECT_TRUE(SameCells(before, AllCells())) << color;
        // A dialog at the right and bottom edges: the shadow leaves the screen.
        ASSERT_EQ(OpenDialog(60, 20, 79, 24, "Edge", dialog), RC_OK);
        CloseDialog(60, 20, 79, 24, dialog);
        EXPECT_TRUE(SameCells(before, AllCells())) << color;
    }
}

TEST_F(ScreenTest, ColourDialogHasShadowTitleBarAndCloseBox) {
    ScreenCopy copy;
    ASSERT_EQ(OpenDialog(10, 5, 40, 12, "Title", copy), RC_OK);
    // Title bar: blue, no frame lines; the close box at x1 + 1.
    EXPECT_EQ(Cells(5, 10, 12), " ■ ");
    EXPECT_EQ(AttrAt(11, 5), Attr(14, 1));
    EXPECT_EQ(AttrAt(20, 5), Attr(14, 1));
    // The title starts at x1 + (x2 - x1 - length) / 2 = 10 + 12.
    EXPECT_EQ(Cells(5, 22, 26), "Title");
    EXPECT_EQ(Cells(6, 10, 10), " ");
    EXPECT_EQ(AttrAt(10, 6), Attr(14, 3));
    // The shadow: two columns to the right, one row below, black.
    EXPECT_EQ(AttrAt(41, 6) >> 4, 0);
    EXPECT_EQ(AttrAt(42, 12) >> 4, 0);
    EXPECT_EQ(AttrAt(12, 13) >> 4, 0);
    // The shadow's bottom row runs from column 10 + 2 to 40 + 2, which is 31 cells.
    EXPECT_EQ(Cells(13, 12, 42), std::string(31, ' '));
    EXPECT_NE(AttrAt(11, 13), Attr(0, 0));  // the shadow starts at x1 + 2
    // OpenDialog also leaves the dialog's colours as the current ones for whatever is written
    // next.
    EXPECT_EQ(Screen().textColor, 14);
    EXPECT_EQ(Screen().backColor, 3);
    // The area that takes the click is wider than the mark: columns 10 to 13 around the box at
    // column 11.
    EXPECT_EQ(dialogCloseBox.hitLeft, 10);
    EXPECT_EQ(dialogCloseBox.hitRight, 13);
    EXPECT_EQ(dialogCloseBox.hitTop, 5);
    CloseDialog(10, 5, 40, 12, copy);
}

TEST_F(ScreenTest, MonochromeDialogHasASingleFrameAndNoShadow) {
    SetUpScreen(false);
    PaintPattern();
    // This cell is just right of the dialog, where the colour version casts its shadow, so it must
    // keep its pattern here.
    const Cell outside = CellAt(41, 6);
    ScreenCopy copy;
    ASSERT_EQ(OpenDialog(10, 5, 40, 12, "Title", copy), RC_OK);
    EXPECT_EQ(Cells(5, 10, 12), "┌■─");
    EXPECT_EQ(Cells(12, 10, 12), "└──");
    EXPECT_EQ(Cells(8, 40, 40), "│");
    EXPECT_EQ(CellAt(41, 6).ch, outside.ch);
    EXPECT_EQ(CellAt(41, 6).attr, outside.attr);
    CloseDialog(10, 5, 40, 12, copy);
}

TEST_F(ScreenTest, GroupBoxCaptionSitsOnTheTopSide) {
    DrawGroupBox(5, 5, 30, 8, 14, 3, " Position of FIM ");
    // The caption's 17 characters, blanks included, start right after the corner and fill columns
    // 6 to 22; the line goes on at 23.
    EXPECT_EQ(Cells(5, 5, 23), "┌ Position of FIM ─");
    EXPECT_EQ(Cells(8, 5, 6), "└─");
}

TEST_F(ScreenTest, OutOfMemoryOpensNothingAndReportsOnce) {
    // Takes the place of the error box, so the screen can be compared without one having been
    // drawn on it.
    ShownErrors errors;
    PaintPattern();
    const auto before = AllCells();
    FailAllocationsForTesting(0, 1);
    ScreenCopy copy;
    EXPECT_EQ(OpenDialog(10, 5, 40, 12, "Title", copy), RC_OUT_OF_MEMORY);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(SameCells(before, AllCells()));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Out of memory in SaveScreenRect()");
}

TEST_F(ScreenTest, OutOfMemoryWhereEvenTheErrorBoxCannotOpen) {
    // The real presenter: the box itself cannot save the screen either.
    PaintPattern();
    const auto before = AllCells();
    // Two failures are needed: the first hits the window's own copy, the second the copy for the
    // error box. The call must still return its code and leave every cell alone.
    FailAllocationsForTesting(0, 2);
    ScreenCopy copy;
    EXPECT_EQ(OpenWindow(10, 5, 40, 12, 7, 0, 7, FRAME_SINGLE, copy), RC_OUT_OF_MEMORY);
    EXPECT_TRUE(SameCells(before, AllCells()));
}

}  // namespace
