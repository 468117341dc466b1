// The main screen, its menus and the command loop on a headless screen.
#include "app/main_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/file_commands.h"
#include "app/menus.h"
#include "app/startup.h"
#include "files/configuration.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "model/size_lists.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "preview/preview.h"
#include "preview/preview_colors.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/support/screen_cells.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "ui/toolkit.h"
#include "ui/control.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"
#include "messages/message_report.h"
#include "ui/screen.h"

namespace {

// The screen while a message box waits, taken through F1.
std::string boxText;
// Installed as the help presenter, so an F1 queued behind the key that opens a box runs this while
// the box is still drawn. The six rows are joined without separators, so a phrase looked up in
// boxText has to stand within one row of the box. Clearing first keeps only the latest box.
void TakeBoxText(int) {
    boxText.clear();
    for (int row = 10; row <= 15; ++row) boxText += Cells(row, 23, 72);
}

class MainScreenTest : public MainScreenFixture {
protected:
    // StartScreen has to come first: ShowMainScreen builds and draws through the console and
    // toolkit that it sets up. Save, Save as and Open run the real commands, so tests that use
    // them work on real files.
    void SetUp() override {
        StartScreen({"KVX.MSG"});
        // The File menu's commands, without the rest of the main screen's run.
        MainScreenHooks hooks;
        hooks.save = SaveCommand;
        hooks.saveAs = SaveAsCommand;
        hooks.open = OpenCommand;
        ShowMainScreen(hooks, TakeBoxText);
    }
    // The arguments run column, then row, as for AttrAt, while Cells takes the row first and then
    // the first and last column. The result is whatever the dispatch returns, for example KEY_QUIT
    // from the close box.
    KeyCode ClickOn(int column, int row) {
        console_->QueueClick(column, row);
        return DispatchSurfaceKey(GetKey());
    }
    // Only queues; nothing is handled until something calls GetKey. That is what a dialog or
    // question needs: it reads its own keys inside the dispatch that opened it, so they must be
    // waiting before that dispatch starts. Press would dispatch each key separately.
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) console_->QueueKey(key);
    }
    // Columns 20 to 34 are 15 cells, the length of "F10:Layout Menu". The shorter "F10:Main Menu"
    // is therefore compared with two trailing blanks, which also shows that nothing of the longer
    // hint is left behind.
    std::string Hint() const { return Cells(25, 20, 34); }
};

TEST_F(MainScreenTest, EveryAreaAtItsCellsAndColours) {
    // The title is centred about column 42: a title of 20 characters would start at 42 - 10 = 32.
    // Working it out from PROGRAM_TITLE lets the title's length change without touching the test.
    const int titleColumn = 42 - static_cast<int>(std::strlen(PROGRAM_TITLE)) / 2;
    EXPECT_EQ(Cells(1, titleColumn, titleColumn + 7), "Kestrova");
    EXPECT_EQ(AttrAt(titleColumn, 1), Attr(15, 3));
    EXPECT_EQ(Cells(1, 2, 2), "■");
    EXPECT_EQ(AttrAt(2, 1), Attr(14, 3));
    EXPECT_EQ(Cells(2, 16, 21), " File ");
    EXPECT_EQ(Cells(2, 60, 65), " Help ");
    EXPECT_EQ(AttrAt(61, 2), Attr(11, 1));  // the hot letter on the blue bar
    EXPECT_EQ(Cells(4, 1, 13), " LAYOUT MENU:");
    EXPECT_EQ(AttrAt(1, 4), Attr(14, 3));
    const char* items[] = {"BReply Block", "FIM", "Horiz Bars", "Mail Address", "Perim Opts",
                           "Postge Block", "POSTNET", "Post Pd Line", "Ret Address", "Size & Type"};
    // Item i stands on row 5 + i from column 2, so its last column is 1 plus its length: "FIM" is
    // i = 1, on row 6, columns 2 to 4. Other tests here click and check colours by these same
    // rows.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Cells(5 + i, 2, 1 + static_cast<int>(std::strlen(items[i]))), items[i]);
    EXPECT_EQ(AttrAt(2, 5), Attr(11, 3));  // hot letter B
    EXPECT_EQ(Cells(18, 2, 6), "SIZE:");
    EXPECT_EQ(Cells(22, 2, 6), "TYPE:");
    EXPECT_EQ(AttrAt(2, 18), Attr(11, 3));
    for (int row : {3, 15, 25}) {
        EXPECT_EQ(Cells(row, 2, 13), "────────────") << row;
        EXPECT_EQ(AttrAt(2, row), Attr(11, 3)) << row;
    }
    EXPECT_EQ(Hint(), "F10:Layout Menu");
    EXPECT_EQ(AttrAt(20, 25), Attr(11, 3));
    EXPECT_EQ(Cells(25, 45, 51), "F1:Help");
    EXPECT_EQ(Cells(25, 65, 75), "Alt+F4:Quit");
    EXPECT_EQ(AttrAt(40, 12), Attr(0, 3));
    EXPECT_EQ(Screen().cursorShape, CURSOR_HIDDEN);
}

TEST_F(MainScreenTest, MonochromeShowsFocusReversed) {
    // This replaces the console made in SetUp, so console_ must be set again for Press to queue on
    // the new one, and the toolkit, the menus and the drawing are redone for it. The hooks and the
    // design from SetUp stay in force.
    console_ = &UseHeadlessConsole(false);
    InitToolkit(startInfo_);
    static_cast<void>(BuildMenus());
    static_cast<void>(DrawMainScreen());
    FocusControl(FileTitle());
    EXPECT_EQ(AttrAt(2, 1), Attr(0, 7));    // the close mark in slot 3 on slot 5
    EXPECT_EQ(AttrAt(18, 2), Attr(0, 7));   // File focused: reversed
    EXPECT_EQ(AttrAt(62, 2), Attr(7, 0));   // Help normal
    Press(KEY_F10);
    EXPECT_EQ(AttrAt(3, 5), Attr(0, 7));
    EXPECT_EQ(AttrAt(3, 6), Attr(7, 0));
}

TEST_F(MainScreenTest, F10TwiceReturnsToFileWithTheHintAlternating) {
    Press(KEY_F10);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_REPLY_BLOCK));
    EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
    EXPECT_EQ(Hint(), "F10:Main Menu  ");
    EXPECT_EQ(AttrAt(3, 5), Attr(14, 4));  // focused layout item
    EXPECT_EQ(AttrAt(18, 2), Attr(14, 1));  // the File title back to normal
    Press(KEY_F10);
    EXPECT_EQ(focusedControl, &FileTitle());
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    EXPECT_EQ(Hint(), "F10:Layout Menu");
    EXPECT_EQ(AttrAt(18, 2), Attr(14, 4));
}

TEST_F(MainScreenTest, FileMenuOpensOnEnterWithItsSevenItems) {
    // Taken with the menu shut and File focused, the state that Esc must bring back. Comparing all
    // cells at the end shows that the menu puts back what it covered.
    const auto before = AllCells();
    Press(KEY_RETURN);
    EXPECT_EQ(uiMode, UI_FILE_MENU);
    EXPECT_EQ(focusedControl, &FileItem(FILE_NEW));
    const char* rows[] = {
        "┌──────────────────┐", "│ New              │", "│ Open...          │",
        "│ Save             │", "│ Save as...       │", "├──────────────────┤",
        "│ Print ►          │", "│ Export to EPS ►  │", "├──────────────────┤",
        "│ Exit             │", "└──────────────────┘",
    };
    // Seven items, two dividing lines and two borders make eleven rows, from row 3 to row 13.
    // Print is thus on row 9 and Export on row 10, the rows on which their own menus place their
    // first item.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Cells(3 + i, 16, 35), rows[i]) << 3 + i;
    EXPECT_EQ(AttrAt(20, 4), Attr(14, 4));  // New has the focus
    EXPECT_EQ(Hint(), "               ");
    Press(KEY_ESC);
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    EXPECT_EQ(focusedControl, &FileTitle());
    EXPECT_TRUE(SameCells(before, AllCells()));
}

TEST_F(MainScreenTest, PrintAndExportCascadeAndEscReturnsToTheirItem) {
    Press(KEY_RETURN);
    // New, Open, Save, Save as, Print: four steps, because the dividing line between Save as and
    // Print is not a stop.
    for (int i = 0; i < 4; ++i) Press(KEY_DOWN);
    EXPECT_EQ(focusedControl, &FileItem(FILE_PRINT));
    // Taken with the File menu open and Print focused, since Esc from the Print menu goes back one
    // level only and must restore the File menu, not the bare screen.
    const auto filePrint = AllCells();
    Press(KEY_RETURN);
    EXPECT_EQ(uiMode, UI_PRINT_MENU);
    EXPECT_EQ(focusedControl, &PrintItem(0));
    EXPECT_EQ(Cells(8, 26, 45), "┌──────────────────┐");
    EXPECT_EQ(Cells(9, 26, 45), "│ Print now...     │");
    EXPECT_EQ(Cells(12, 26, 45), "│ Printer setup... │");
    EXPECT_EQ(Cells(13, 26, 45), "└──────────────────┘");
    EXPECT_EQ(Cells(4, 16, 20), "│ New");  // the File menu stays open beneath
    Press(KEY_ESC);
    EXPECT_EQ(uiMode, UI_FILE_MENU);
    EXPECT_EQ(focusedControl, &FileItem(FILE_PRINT));
    EXPECT_TRUE(SameCells(filePrint, AllCells()));

    Press(KEY_DOWN);
    const auto fileExport = AllCells();
    Press(KEY_RETURN);
    EXPECT_EQ(uiMode, UI_EXPORT_MENU);
    EXPECT_EQ(Cells(10, 34, 50), "│ Export now... │");
    EXPECT_EQ(Cells(11, 34, 50), "│ Options...    │");
    Press(KEY_ESC);
    EXPECT_EQ(focusedControl, &FileItem(FILE_EXPORT));
    EXPECT_TRUE(SameCells(fileExport, AllCells()));
}

TEST_F(MainScreenTest, MenuItemsWrapAndHotLettersOnlyMove) {
    Press(KEY_RETURN);
    // New is the first item, so Up wraps round to Exit, the last.
    Press(KEY_UP);
    EXPECT_EQ(focusedControl, &FileItem(FILE_EXIT));
    Press(KEY_HOME);
    EXPECT_EQ(focusedControl, &FileItem(FILE_NEW));
    // The letter r belongs to Export, as p belongs to Print. The key moves the focus and comes
    // back from the dispatch as it was; the Export menu stays shut until Enter, which is why the
    // mode is still UI_FILE_MENU.
    EXPECT_EQ(Press('r'), 'r');
    EXPECT_EQ(focusedControl, &FileItem(FILE_EXPORT));
    EXPECT_EQ(uiMode, UI_FILE_MENU);
    Press('x');
    EXPECT_EQ(focusedControl, &FileItem(FILE_EXIT));
    // The fixture marks the design clean, so Exit returns KEY_QUIT without a question that would
    // need keys of its own.
    EXPECT_EQ(Press(KEY_RETURN), KEY_QUIT);  // Exit with nothing to save
}

TEST_F(MainScreenTest, HelpTitleAndItsMenu) {
    Press(KEY_RIGHT);
    EXPECT_EQ(focusedControl, &HelpTitle());
    Press(KEY_RETURN);
    EXPECT_EQ(uiMode, UI_HELP_MENU);
    EXPECT_EQ(Cells(4, 60, 77), "│ Help index...  │");
    EXPECT_EQ(Cells(5, 60, 77), "│ About KVX...   │");
    Press(KEY_ESC);
    EXPECT_EQ(focusedControl, &HelpTitle());
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    Press(KEY_TAB);
    EXPECT_EQ(focusedControl, &FileTitle());
}

// Alt and a title's hot letter open its menu from the menu bar, the layout
// menu or another open menu; Alt with any other letter does nothing.
TEST_F(MainScreenTest, AltAndATitlesLetterOpensItsMenu) {
    constexpr KeyCode ALT_F = 256 + 33, ALT_H = 256 + 35, ALT_Q = 256 + 16;
    const auto before = AllCells();
    struct AltCase {
        const char* name;
        std::vector<KeyCode> keys;
        int mode;
        Control* focus;
    } cases[] = {
        {"Alt+F on the menu bar", {ALT_F}, UI_FILE_MENU, &FileItem(FILE_NEW)},
        {"Alt+H on the menu bar", {ALT_H}, UI_HELP_MENU, nullptr},
        {"Alt+F in the layout menu", {KEY_F10, KEY_DOWN, ALT_F}, UI_FILE_MENU, &FileItem(FILE_NEW)},
        {"Alt+H in the File menu", {KEY_RETURN, KEY_DOWN, ALT_H}, UI_HELP_MENU, nullptr},
        {"Alt+Q is no title's", {ALT_Q}, UI_MENU_BAR, &FileTitle()},
    };
    // The cases share one screen, so each must leave it as it found it: menus shut, File focused
    // and the cells equal to before. Otherwise the next case would start from a different place.
    for (const AltCase& c : cases) {
        for (KeyCode key : c.keys) Press(key);
        EXPECT_EQ(uiMode, c.mode) << c.name;
        // A null focus means that the case checks only the mode and the menu drawn, not which
        // control is focused.
        if (c.focus != nullptr) {
            EXPECT_EQ(focusedControl, c.focus) << c.name;
        }
        // Both comparisons work in both directions: a menu's first row must be there when its mode
        // is on and absent when it is not. For Alt+H in the File menu this shows that the File
        // menu was closed, not just covered by a new mode.
        EXPECT_EQ(Cells(4, 60, 77) == "│ Help index...  │", c.mode == UI_HELP_MENU) << c.name;
        EXPECT_EQ(Cells(4, 16, 35) == "│ New              │", c.mode == UI_FILE_MENU) << c.name;
        while (uiMode != UI_MENU_BAR) Press(KEY_ESC);
        // Esc from the Help menu returns to the Help title, not to File, so the focus is set by
        // hand before the cells are compared.
        FocusControl(FileTitle());
        EXPECT_TRUE(SameCells(before, AllCells())) << c.name << ": " << FirstDifference(before, AllCells());
    }
}

TEST_F(MainScreenTest, EscOnALayoutItemGoesBackToFile) {
    Press(KEY_F10);
    Press(KEY_DOWN);
    Press(KEY_ESC);
    EXPECT_EQ(focusedControl, &FileTitle());
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    EXPECT_EQ(Hint(), "F10:Layout Menu");
    // Down had moved the focus to row 6, FIM; its second letter must be back in the normal colour
    // once Esc has left the layout menu.
    EXPECT_EQ(AttrAt(3, 6), Attr(14, 3));
}

TEST_F(MainScreenTest, CourtesyReplySkipsTheBusinessReplyItems) {
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    // The type was set directly in the model, so the menu has to be told to work out again which
    // items are available.
    UpdateLayoutMenu(true);
    EXPECT_EQ(AttrAt(2, 5), Attr(1, 3));  // unavailable, hot letter included
    EXPECT_EQ(AttrAt(3, 12), Attr(1, 3));
    // BReply Block, the first item, is unavailable, so F10 lands on the next one, FIM.
    Press(KEY_F10);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_FIM));
    // These are the hot letters of BReply Block, Horiz Bars and Post Pd Line, with B in capitals
    // as well. Letters of unavailable items must leave the focus where it is.
    for (int letter : {'b', 'h', 'd', 'B'}) {
        Press(letter);
        EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_FIM)) << letter;
    }
    // One Down goes from row 6 to row 8, passing over the unavailable Horiz Bars on row 7.
    Press(KEY_DOWN);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_MAIL_ADDRESS));
    // The letter n is for POSTNET on row 11, so the Down that follows has to pass over Post Pd
    // Line on row 12 to reach Ret Address on row 13.
    Press('n');
    Press(KEY_DOWN);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_RET_ADDRESS));
    Press(KEY_HOME);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_FIM));
    ClickOn(5, 5);  // no mouse rectangle any more
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_FIM));
    // Business Reply again: all ten items.
    mailpiece.layout.type = MP_BUSINESS_CARD;
    UpdateLayoutMenu(true);
    Press('d');
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_PAID_LINE));
}

TEST_F(MainScreenTest, ClicksMoveBetweenGroupsAndCloseMenus) {
    ClickOn(5, 8);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_MAIL_ADDRESS));
    EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
    EXPECT_EQ(Hint(), "F10:Main Menu  ");
    ClickOn(18, 2);
    EXPECT_EQ(focusedControl, &FileTitle());
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    // Taken after File has the focus but before its menu opens, so it equals the screen expected
    // once the click outside has closed the menu.
    const auto shut = AllCells();
    ClickOn(18, 2);  // a click on the focused title opens its menu
    EXPECT_EQ(uiMode, UI_FILE_MENU);
    // Row 7 is Save as. A click on an item that does not have the focus only moves the focus
    // there; the command does not run.
    ClickOn(20, 7);
    EXPECT_EQ(focusedControl, &FileItem(FILE_SAVE_AS));
    ClickOn(60, 20);  // on no control: the menu closes
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    EXPECT_TRUE(SameCells(shut, AllCells()));
    // From the open Print menu a click on a layout item closes both.
    Press(KEY_RETURN);
    Press('p');
    Press(KEY_RETURN);
    // Stops the test here if the cascade is not open, as the click below would then prove nothing
    // about closing two menus.
    ASSERT_EQ(uiMode, UI_PRINT_MENU);
    ClickOn(3, 13);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_RET_ADDRESS));
    EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
    // Row 4 held the New item, so blanks here show that the File menu beneath went away together
    // with the Print menu.
    EXPECT_EQ(Cells(4, 16, 20), std::string(5, ' '));
}

TEST_F(MainScreenTest, AltF4QuitsAtOnceWhenTheDesignIsSaved) {
    Keys({KEY_ALT_F4});
    EXPECT_EQ(CommandLoop(), RC_OK);
    // Nothing left in the queue means that the loop took the one key and ended on it.
    EXPECT_EQ(console_->PendingInput(), 0u);
}

TEST_F(MainScreenTest, AfterAChangeAltF4AsksAndDontQuitStays) {
    isClean = false;
    std::strcpy(mailpiece.permit.permitNumber, "1234");
    // Don't Quit, then F10 still works, then No ends the program.
    Keys({KEY_ALT_F4, KEY_F1, 'd', KEY_RETURN, KEY_F10, KEY_ALT_F4, 'n', KEY_RETURN});
    EXPECT_EQ(CommandLoop(), RC_OK);
    EXPECT_EQ(console_->PendingInput(), 0u);
    EXPECT_NE(boxText.find("Do you want to save them?"), std::string::npos) << boxText;
    // Leaving with No neither saves nor discards in memory: the design still counts as changed and
    // keeps its permit number.
    EXPECT_FALSE(isClean);
    EXPECT_STREQ(mailpiece.permit.permitNumber, "1234");
    EXPECT_EQ(focusedControl, &FileTitle());
}

TEST_F(MainScreenTest, EscOnFileAsksAboutUnsavedChanges) {
    isClean = false;
    // Esc is the key dispatched below; d and Enter are read by the question during that same
    // dispatch. The dispatch then returns the stay code as a key number, which tells the caller
    // not to quit.
    Keys({KEY_ESC, 'd', KEY_RETURN});
    EXPECT_EQ(DispatchSurfaceKey(GetKey()), CodeNumber(RC_STAY_IN_PROGRAM));
    EXPECT_EQ(uiMode, UI_MENU_BAR);
}

TEST_F(MainScreenTest, TheTitleRowCloseBoxQuits) {
    EXPECT_EQ(ClickOn(3, 1), KEY_QUIT);
    isClean = false;
    // ClickOn would dispatch before the Esc is queued, so the click is queued by hand with Esc
    // behind it as the answer to the question. Columns 1 and 3, on either side of the mark in
    // column 2, both count as the close box.
    console_->QueueClick(1, 1);
    Keys({KEY_ESC});
    EXPECT_EQ(DispatchSurfaceKey(GetKey()), CodeNumber(RC_STAY_IN_PROGRAM));
}

TEST_F(MainScreenTest, FileNewShowsMessage72) {
    ShownErrors errors;
    // The first Enter opens the File menu with New focused, the second runs New.
    Press(KEY_RETURN);
    Press(KEY_RETURN);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("new mailpiece"), std::string::npos);
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    EXPECT_EQ(focusedControl, &FileTitle());
    EXPECT_EQ(Cells(4, 16, 20), std::string(5, ' '));
}

// File > New starts the untitled design and shows it: the preview, the
// size and the type follow the new design, not the one before.
TEST_F(MainScreenTest, FileNewRedrawsThePreview) {
    // Replaces the hooks of SetUp, which cover just the file commands, with the program's own set,
    // so that New also redraws the preview, the size and the type.
    InstallMainScreen(MainScreenParts());
    FillInkPreviewColors();
    std::snprintf(printerSetup.printerType, sizeof printerSetup.printerType, "PS1");
    DefaultSettings = MailpieceSettings{};
    // Sizes are in thousandths of an inch: 9500 is shown as 09.500" and 4125 as 04.125" further
    // down.
    DefaultSettings.envelopeLength = 9500;
    DefaultSettings.envelopeHeight = 4125;
    DefaultSettings.cardLength = 6000;
    DefaultSettings.cardHeight = 4250;
    // A type unlike the one New gives, so that "Bus Reply" and "Envelope" below can only come from
    // the new design.
    mailpiece.layout.type = MP_COURTESY_CARD;
    // Blanks the preview and the size and type texts first; whatever is found there afterwards was
    // drawn by New.
    FillRect(15, 3, 79, 24, 0, 3);
    FillRect(3, 19, 13, 24, 0, 3);
    ShownErrors errors;
    Press(KEY_RETURN);
    Press(KEY_RETURN);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(Cells(10, 22, 63), "\u2502BUSINESS REPLY MAIL" + std::string(21, ' ') + "\u2502");
    EXPECT_EQ(Cells(5, 69, 75), "\u250c\u2500\u2500\u2500\u2500\u2500\u2510");
    EXPECT_EQ(Cells(19, 3, 13), "Len 09.500\"");
    EXPECT_EQ(Cells(20, 3, 13), "Ht  04.125\"");
    EXPECT_EQ(Cells(23, 3, 13), "Bus Reply  ");
    EXPECT_EQ(Cells(24, 3, 13), "Envelope   ");
    EXPECT_EQ(Cells(16, 2, 13), "UNTITLED.KVX");
    EXPECT_EQ(AttrAt(40, 12), Attr(0, 7));   // the paper
    EXPECT_EQ(AttrAt(16, 12), Attr(0, 3));   // the surround
    EXPECT_EQ(AttrAt(3, 7), Attr(14, 3));    // Horiz Bars available again
    // DefaultSettings is global, so it is put back for the tests that run after this one in the
    // same process.
    DefaultSettings = MailpieceSettings{};
}

TEST_F(MainScreenTest, ALayoutDialogLeftWithEscLeavesTheScreenAsItWas) {
    mailpiece.settings.envelopeLength = 9500;
    mailpiece.settings.envelopeHeight = 4125;
    ASSERT_EQ(DrawPreview(), RC_OK);
    // The snapshot needs File focused, because the last F10 of the test leads back there and the
    // focus colours are part of the comparison.
    FocusControl(FileTitle());
    const auto before = AllCells();
    Press(KEY_F10);
    console_->QueueKey(KEY_RETURN);
    // Enter is taken out of the queue before Esc goes in. The dispatch of Enter then opens the
    // dialog, and Esc is the first key the dialog reads.
    const KeyCode enter = GetKey();
    Keys({KEY_ESC});
    DispatchSurfaceKey(enter);
    EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
    Press(KEY_F10);
    EXPECT_EQ(FirstDifference(before, AllCells()), "");
}

TEST_F(MainScreenTest, FileSaveWritesANamedDesignOverItsFile) {
    const std::string name = directory_.File("CARD.KVX");
    WriteWholeFile(name, "an older version\n");
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", name.c_str());
    isClean = false;
    // Enter opens the File menu on New, two Downs reach Save and Enter runs it. The design has a
    // name, so no dialog needs keys and Press will do.
    for (int key : {KEY_RETURN, KEY_DOWN, KEY_DOWN, KEY_RETURN}) Press(key);
    EXPECT_TRUE(isClean);
    // With a start position of 0, rfind can match only at the very beginning, so 0 means that the
    // file starts with this heading and the old text is gone.
    EXPECT_EQ(ReadWholeFile(name).rfind("KESTROVA MAILPIECE FILE", 0), 0u);
    EXPECT_EQ(uiMode, UI_MENU_BAR);
    EXPECT_EQ(focusedControl, &FileTitle());
    // The file name is global; later tests expect the untitled design.
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
}

TEST_F(MainScreenTest, AFailedSaveSaysSoAndKeepsTheChanges) {
    ShownErrors errors;
    // The directory in the middle of the path does not exist, so the file cannot be created.
    const std::string name = directory_.File("no such directory/CARD.KVX");
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", name.c_str());
    isClean = false;
    for (int key : {KEY_RETURN, KEY_DOWN, KEY_DOWN, KEY_RETURN}) Press(key);
    // A failed save must not mark the design clean, or quitting afterwards would drop the changes
    // without asking.
    EXPECT_FALSE(isClean);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can't save to file " + name + ".");
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
}

TEST_F(MainScreenTest, SavingAnUntitledDesignAsksForANameAndCancelWritesNothing) {
    isClean = false;
    // Static because the presenter is a plain function pointer: only a lambda without captures
    // converts to one, and such a lambda cannot reach an ordinary local variable.
    static std::string title;
    SetHelpPresenter([](int) { title = Cells(5, 40, 55); });
    for (int key : {KEY_RETURN, KEY_DOWN, KEY_DOWN}) Press(key);
    // Enter opens the Save as dialog, which then reads F1, where the title is copied, and Esc,
    // which cancels. All three are queued before the single dispatch.
    Keys({KEY_RETURN, KEY_F1, KEY_ESC});
    DispatchSurfaceKey(GetKey());
    EXPECT_EQ(title, "File - Save as  ");
    EXPECT_FALSE(isClean);
    EXPECT_FALSE(FileExists(UNTITLED_MAILPIECE));
    EXPECT_STREQ(mailpieceFileName, UNTITLED_MAILPIECE);
    // Save as was a dialog run: the focus is back on Save, the menu open.
    EXPECT_EQ(uiMode, UI_FILE_MENU);
    EXPECT_EQ(focusedControl, &FileItem(FILE_SAVE));
}

TEST(MainScreenRunTest, TheProgramStartsOnTheMainScreenAndAltF4Ends) {
    std::string output;
    // Runs the built program as a separate process with an empty key list; it must end by itself
    // with status 0 and leave its screen on the output.
    const int status = RunCommand(std::string("KVX_HEADLESS=1 KVX_KEYS= ") + KVX_PROGRAM, output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(" LAYOUT MENU:"), std::string::npos);
    EXPECT_NE(output.find("F10:Layout Menu"), std::string::npos);
}

// The program opens on the preview of the untitled design: a 9.5 x 4.125
// inch Business Reply envelope with its POSTNET code in the corner.
TEST(MainScreenRunTest, TheProgramStartsWithThePreviewOfTheUntitledDesign) {
    std::string output;
    ASSERT_EQ(RunCommand(std::string("KVX_HEADLESS=1 KVX_KEYS= ") + KVX_PROGRAM, output), 0);
    std::vector<std::string> rows;
    // Splits the output into lines. For "a\nb" the first pass stores a and moves to 2; the second
    // finds no newline, stores the rest and sets start to the size, which ends the loop. A newline
    // at the very end adds no empty row.
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = output.find('\n', start);
        rows.push_back(output.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? output.size() : end + 1;
    }
    // The rows are indexed directly below, up to row 24, so a shorter output must stop the test
    // here.
    ASSERT_GE(rows.size(), 25u) << output;
    const std::string box = "\u2500", bar = "\u2502", top = "\u2580";
    // The box characters take several bytes in UTF-8, so the std::string constructor that repeats
    // a single char cannot build these runs.
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    const std::string fim = bar + bar + " " + bar + " " + bar + " " + bar + bar;
    const std::pair<int, std::string> expected[] = {
        {5, " BReply Block" + std::string(43, ' ') + fim + "   \u250c" + repeat(box, 5) +
                "\u2510     "},
        {9, " Perim Opts          \u250c" + repeat(box, 40) + "\u2510     " + repeat(top, 7) +
                "     "},
        {13, " Ret Address          POSTAGE WILL BE PAID BY ADDRESSEE" + std::string(13, ' ') +
                 repeat(top, 7) + "     "},
        {16, " UNTITLED.KVX" + std::string(67, ' ')},
        {19, "  Len 09.500\"" + std::string(67, ' ')},
        {20, "  Ht  04.125\"" + std::string(67, ' ')},
        {21, std::string(44, ' ') + repeat(bar, 26) + std::string(10, ' ')},
        {23, "  Bus Reply" + std::string(69, ' ')},
        {24, "  Envelope" + std::string(70, ' ')},
    };
    // Screen rows count from 1 and the vector from 0. Each expected text is a full row of 80
    // cells, trailing blanks included.
    for (const auto& [row, text] : expected) EXPECT_EQ(rows[row - 1], text) << row;
}

}  // namespace

namespace {

TEST_F(MainScreenTest, SizeAndTypeChangesTheTypeAndTheLayoutMenu) {
    BuildSizeLists();
    mailpiece.settings.envelopeLength = 9500;
    mailpiece.settings.envelopeHeight = 4125;
    Press(KEY_F10);
    // The letter only moves the focus to Size & Type; Enter opens the dialog.
    Press('s');
    // Courtesy Reply, OK.
    Keys({KEY_DOWN, KEY_RETURN});
    // Enter is handed straight to the dispatch rather than queued, because the queue already holds
    // the dialog's keys and GetKey would return the Down first.
    DispatchSurfaceKey(KEY_RETURN);
    EXPECT_EQ(mailpiece.layout.type, MP_COURTESY_ENVELOPE);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_SIZE_TYPE));
    EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
    EXPECT_EQ(Hint(), "F10:Main Menu  ");
    EXPECT_EQ(Cells(23, 3, 12), "Cour Reply");
    EXPECT_EQ(AttrAt(2, 5), Attr(1, 3));  // BReply Block unavailable
    EXPECT_FALSE(LayoutItem(LAYOUT_REPLY_BLOCK).available);
}

TEST_F(MainScreenTest, MailAddressShowsTheAddressInThePreview) {
    mailpiece.settings.envelopeLength = 9500;
    mailpiece.settings.envelopeHeight = 4125;
    Press(KEY_F10);
    Press('m');
    console_->QueueKeys("ACME");
    Keys({KEY_DOWN});
    console_->QueueKeys("1 MAIN ST");
    Keys({KEY_DOWN});
    // Nine digits in a row are typed here, and the preview is expected to show them with a hyphen
    // after the fifth, as 12345-6789.
    console_->QueueKeys("TOWN ST 123456789");
    // Three Tabs lead from the address field to the button that accepts the dialog, and Enter
    // presses it.
    Keys({KEY_TAB, KEY_TAB, KEY_TAB, KEY_RETURN});
    DispatchSurfaceKey(KEY_RETURN);
    EXPECT_EQ(focusedControl, &LayoutItem(LAYOUT_MAIL_ADDRESS));
    EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
    std::string paper;
    // Gathers the whole preview area, so the test does not depend on the row where the address is
    // placed, only on its last line standing unbroken in one row.
    for (int row = 5; row <= 22; ++row) paper += Cells(row, 19, 76);
    EXPECT_NE(paper.find("TOWN ST 12345-6789"), std::string::npos);
    // The fixture started with a clean design, so accepting the dialog is what marked it as
    // changed.
    EXPECT_FALSE(isClean);
}

}  // namespace
