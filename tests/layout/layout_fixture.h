// A headless screen and a fresh design for the layout dialogs' tests: the
// toolkit set up as start-up sets it up, the model's defaults, a font list
// and ink names, and a record of the screen each time F1 is pressed (the
// way to see a message box while it waits).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/font_list.h"
#include "model/size_lists.h"
#include "model/zip_code.h"
#include "tests/support/fresh_design.h"
#include "tests/support/screen_cells.h"
#include "tests/ui/toolkit_fixture.h"
#include "ui/alert_box.h"
#include "ui/keys.h"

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
        InitControl(opener_, 2, 8, "^Mail Address", 'M', SlotColor(SLOT_LAYOUT_HOT),
                    SlotColor(SLOT_LAYOUT_TEXT), SlotColor(SLOT_LAYOUT_BACK),
                    SlotColor(SLOT_LAYOUT_DIM), SlotColor(SLOT_LAYOUT_FOCUS_TEXT),
                    SlotColor(SLOT_LAYOUT_FOCUS_BACK), 12, 2, 8, 13, 8, 33, DrawItemFocused,
                    DrawItemNormal, NoAction, NoAction, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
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

    static int AskNoFirst(const char* text) {
        return StandardMessageBox(text, MESSAGE_BOX_YES_NO, SELECT_NO);
    }

    void Keys(const std::vector<int>& keys) {
        for (int key : keys) console_->QueueKey(key);
    }
    void Type(const std::string& text) { console_->QueueKeys(text); }
    void ClickAt(int column, int row) { console_->QueueClick(column, row); }

    // The six address lines of the design.
    static void SetAddress(const std::vector<std::string>& lines) {
        for (int i = 0; i < ADDRESS_LINE_COUNT; ++i)
            std::snprintf(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, "%s",
                          i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
        mailpiece.address.lineCount = static_cast<std::int16_t>(lines.size());
    }
    static std::vector<std::string> WorkingLines() {
        return std::vector<std::string>(addressWorkingLines, addressWorkingLines + ADDRESS_LINE_COUNT);
    }
    static bool SameDesign(const Mailpiece& a, const Mailpiece& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    Control opener_;
};
