// A headless screen and a fresh design for the layout dialogs' tests: the
// toolkit set up as start-up sets it up, the model's defaults, a font list
// and ink names, and a record of the screen each time F1 is pressed (the
// way to see a message box while it waits).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/menus.h"
#include "files/configuration.h"
#include "files/mailpiece_file.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/font_list.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "model/zip_code.h"
#include "messages/message_file.h"
#include "preview/preview.h"
#include "tests/support/fresh_design.h"
#include "tests/support/screen_cells.h"
#include "tests/support/test_support.h"
#include "tests/ui/toolkit_fixture.h"
#include "ui/alert_box.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"

// Keys that type a text.
inline std::vector<int> Typed(const std::string& text) { return {text.begin(), text.end()}; }

// Runs of keys one after the other.
inline std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> keys;
    for (const std::vector<int>& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

class LayoutTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        StartFreshDesign();
        const char* inks[INK_COUNT] = {"Black", "Red", "Blue", "Green",
                                       "Brown", "Gray",  "White", "Registration"};
        for (int i = 0; i < INK_COUNT; ++i)
            std::snprintf(mailpiece.settings.inkNames[i].data(), INK_NAME_SIZE, "%s", inks[i]);
        SetFonts({"Courier", "Times", "Helvetica", "Palatino", "Bookman"});
        ResetSeparationChoices();
        // The dialogs open from a layout menu item, as from the main screen.
        InitMenuItem(opener_, {.x = 2,
                               .y = 8,
                               .label = "^Mail Address",
                               .hotKey = 'M',
                               .colors = SlotColors({SLOT_LAYOUT_HOT, SLOT_LAYOUT_TEXT,
                                                     SLOT_LAYOUT_BACK, SLOT_LAYOUT_DIM,
                                                     SLOT_LAYOUT_FOCUS_TEXT, SLOT_LAYOUT_FOCUS_BACK}),
                               .width = 12,
                               .helpTopic = 33});
        focusedControl = &opener_;
        SetUiMode(UI_LAYOUT_MENU);
        DrawFocusedItem(opener_);
        snaps().clear();
        focusRows().clear();
        focusColumns().clear();
        SetHelpPresenter(Snap);
        SetYesNoQuestion(AskNoFirst);
    }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        SetYesNoQuestion(nullptr);
        ToolkitTest::TearDown();
    }

    static void SetFonts(const std::vector<std::string>& names) {
        fontList = FontList{};
        for (const std::string& name : names) {
            FontListEntry& entry = fontList.entries[fontList.count];
            entry.number = static_cast<FontIndex>(fontList.count++);
            std::snprintf(entry.displayName, sizeof entry.displayName, "%s", name.c_str());
        }
    }

    // The whole screen at each F1.
    static std::vector<std::vector<Cell>>& snaps() {
        static std::vector<std::vector<Cell>> taken;
        return taken;
    }
    // The row of the focused control at each F1 (0 for none).
    static std::vector<int>& focusRows() {
        static std::vector<int> rows;
        return rows;
    }
    // And its column.
    static std::vector<int>& focusColumns() {
        static std::vector<int> columns;
        return columns;
    }
    static void Snap(int) {
        snaps().push_back(AllCells());
        focusRows().push_back(focusedControl != nullptr ? focusedControl->y : 0);
        focusColumns().push_back(focusedControl != nullptr ? focusedControl->x : 0);
    }
    // Columns first..last of a row of a snapshot, as UTF-8.
    static std::string SnapCells(const std::vector<Cell>& snap, int row, int first, int last) {
        std::string text;
        for (int column = first; column <= last; ++column)
            text += Cp437ToUtf8(snap[(row - 1) * SCREEN_COLUMNS + column - 1].ch);
        return text;
    }
    static std::uint8_t SnapAttr(const std::vector<Cell>& snap, int column, int row) {
        return snap[(row - 1) * SCREEN_COLUMNS + column - 1].attr;
    }
    // The letters of rows first..last of a snapshot (columns 22 to 73) with
    // runs of blanks squeezed, so that a word-wrapped message reads as one
    // line.
    static std::string Text(const std::vector<Cell>& snap, int first, int last) {
        std::string text;
        for (int row = first; row <= last; ++row) {
            for (int column = 22; column <= 73; ++column) {
                std::uint8_t ch = snap[(row - 1) * SCREEN_COLUMNS + column - 1].ch;
                char c = ch >= 32 && ch < 127 ? static_cast<char>(ch) : ' ';
                if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
                text += c;
            }
            if (!text.empty() && text.back() != ' ') text += ' ';
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // The message box's text area in a snapshot.
    static std::string BoxText(const std::vector<Cell>& snap) { return Text(snap, 9, 16); }

    // The words of a rectangle, blanks squeezed, rows joined by one blank.
    static std::string Words(const std::vector<Cell>& snap, int x1, int y1, int x2, int y2) {
        std::string text;
        for (int row = y1; row <= y2; ++row) {
            for (int column = x1; column <= x2; ++column) {
                const char c = static_cast<char>(snap[(row - 1) * SCREEN_COLUMNS + column - 1].ch);
                if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
                text += c;
            }
            if (!text.empty() && text.back() != ' ') text += ' ';
        }
        return text;
    }
    static int AskNoFirst(const char* text) {
        return StandardMessageBox(text, MESSAGE_BOX_YES_NO, SELECT_NO) == ANSWER_YES ? 1 : 0;
    }

    void Keys(const std::vector<int>& keys) {
        for (int key : keys) console_->QueueKey(key);
    }
    void Type(const std::string& text) { console_->QueueKeys(text); }
    void ClickAt(int column, int row) { console_->QueueClick(column, row); }

    static std::vector<std::string> WorkingLines() {
        return std::vector<std::string>(addressWorkingLines, addressWorkingLines + ADDRESS_LINE_COUNT);
    }
    static bool SameDesign(const Mailpiece& a, const Mailpiece& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    Control opener_;
};

// A Business Reply envelope of 9.5 by 4.125 inches with a mailing address,
// laid out.
class LayoutDesignTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        MakeBusinessEnvelope();
    }

    static void MakeBusinessEnvelope() {
        mailpiece.layout.type = MP_BUSINESS_ENVELOPE;
        SetAddress(REPLY_BUSINESS, {"ACME SUPPLY CO", "PO BOX 4411", "SPRINGFIELD IL 62708-4411"});
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        isClean = true;
    }

    // Gives the design these address lines and the ZIP digits the rules
    // find in them.
    static void SetAddress(int replyKind, const std::vector<std::string>& lines) {
        for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
            std::snprintf(addressWorkingLines[i], TEXT_LINE_SIZE, "%s",
                          i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
            std::snprintf(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, "%.47s",
                          addressWorkingLines[i]);
        }
        int lineCount = 0;
        static_cast<void>(AnalyseAddress(replyKind, false, addressWorkingLines, lineCount));
        mailpiece.address.lineCount = static_cast<std::int16_t>(lines.size());
    }

    // Makes the design a Courtesy Reply piece of a form, with an address
    // of a nine-digit ZIP Code and its delivery point.
    static void MakeCourtesyReply(MPType type) {
        mailpiece.layout.type = type;
        mailpiece.settings.postnetPosition = POSTNET_LOWER_RIGHT;
        SetAddress(REPLY_COURTESY, {"ACME SUPPLY CO", "PO BOX 4411", "SPRINGFIELD IL 62708-4411"});
        std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-37s",
                      "PLACE STAMP HERE");
        ASSERT_EQ(ComputeLayout(false), RC_OK);
    }

    // A design the layout refuses whatever a dialog changes: longer than an
    // envelope may be.
    static void MakeTooLong() { mailpiece.settings.envelopeLength = 12000; }

    // The design as it would be saved.
    std::string DesignText() {
        const std::string path = scratch_.File("design.kvx");
        EXPECT_EQ(SaveMailpiece(path, false), RC_OK);
        return ReadWholeFile(path);
    }

    // The text of a numbered message as the message file holds it.
    static std::string MessageText(int number) {
        EXPECT_EQ(LoadMessage(MessageId{number}), RC_OK);
        return messageBuffer;
    }

    ScratchDirectory scratch_;
};

// The rows of the running dialog that had the focus at each F1.
inline std::vector<int>& FocusTrail() {
    static std::vector<int> trail;
    return trail;
}

// The main screen with the design's preview, and the layout menu to open
// the dialogs from, as a user does.
class LayoutDialogTest : public LayoutDesignTest {
protected:
    void SetUp() override {
        LayoutDesignTest::SetUp();
        // The main screen starts a new design: the one made here replaces it.
        const Mailpiece design = mailpiece;
        InstallMainScreen(MainScreenHooks{});
        static_cast<void>(BuildMenus());
        isClean = true;
        static_cast<void>(DrawMainScreen());
        mailpiece = design;
        isClean = true;
        ShowDesign();
        FocusTrail().clear();
        SetHelpPresenter([](int topic) {
            int row = -1;
            for (int i = 0; ActiveControls()[i] != nullptr; ++i)
                if (ActiveControls()[i] == focusedControl) row = i;
            FocusTrail().push_back(row);
            Snap(topic);
        });
    }

    // The main screen as it shows the current design, the File title
    // focused.
    static void ShowDesign() {
        UpdateLayoutMenu(true);
        ASSERT_EQ(DrawPreview(), RC_OK);
        FocusControl(FileTitle());
        SetUiMode(UI_MENU_BAR);
    }

    // Opens a layout item's dialog as a user does (F10, the item's hot
    // letter, Enter) and gives it the inputs, which must close it.
    void OpenWith(int item, const std::vector<Input>& inputs) {
        const int letter = LayoutItem(item).hotKey;
        if (uiMode != UI_LAYOUT_MENU) DispatchSurfaceKey(Press(KEY_F10));
        DispatchSurfaceKey(Press(letter));
        ASSERT_EQ(focusedControl, &LayoutItem(item));
        const KeyCode enter = Press(KEY_RETURN);
        Queue(inputs);
        DispatchSurfaceKey(enter);
        EXPECT_EQ(ActiveControls()[0], nullptr) << "the dialog closed";
        EXPECT_EQ(focusedControl, &LayoutItem(item)) << "the item has the focus again";
        EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
    }
    void OpenWithKeys(int item, const std::vector<int>& keys) {
        OpenWith(item, std::vector<Input>(keys.begin(), keys.end()));
    }
    // Keys given to a dialog, and the rows focused at each F1 among them.
    struct LinkCase {
        const char* name;
        std::vector<int> keys;
        std::vector<int> trail;
    };
    // Each case opens the item's dialog, presses its keys and Esc: the
    // focus goes where the case says, and the design stays as it was.
    void ExpectLinks(int item, const std::vector<LinkCase>& cases) {
        for (const LinkCase& c : cases) {
            FocusTrail().clear();
            std::vector<int> keys = c.keys;
            keys.push_back(KEY_ESC);
            const std::string before = DesignText();
            OpenWithKeys(item, keys);
            EXPECT_EQ(FocusTrail(), c.trail) << c.name;
            EXPECT_EQ(DesignText(), before) << c.name;
        }
    }
    KeyCode Press(int key) {
        console_->QueueKey(key);
        return GetKey();
    }

    // The screen after a dialog's redraws matches a full redraw of the
    // design: nothing of the dialog is left, and what changed is shown.
    void ExpectScreenShowsDesign() {
        const std::vector<Cell> after = AllCells();
        ASSERT_EQ(DrawPreview(), RC_OK);
        DrawFocusedItem(*focusedControl);
        EXPECT_EQ(FirstDifference(after, AllCells()), "");
    }
};
