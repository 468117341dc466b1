// A fresh headless screen set up the way start-up sets it up, with the
// toolkit's global state reset, for the toolkit's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/startup.h"
#include "model/mailpiece.h"
#include "platform/console.h"
#include "platform/program_directory.h"
#include "tests/support/screen_cells.h"
#include "ui/allocation.h"
#include "ui/control.h"
#include "ui/dialog.h"
#include "ui/menu_surface.h"
#include "messages/message_report.h"
#include "ui/push_button.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

// An input step of a script: a key, or a click on a cell.
struct Input {
    int key;
    int column = 0, row = 0;
};
inline Input Click(int column, int row) { return {888, column, row}; }

// A menu item for the dialog tests to open their dialogs from, as the
// menus make one: clicked anywhere on its width, drawn focused and normal.
inline void InitMenuItem(Control& item, ControlSetup setup) {
    setup.hit = {setup.x, setup.y, setup.x + setup.width - 1, setup.y};
    setup.actions = {.onFocus = DrawItemFocused,
                     .onBlur = DrawItemNormal,
                     .onActivate = NoAction,
                     .onCancel = NoAction};
    InitControl(item, setup);
}

// A File menu item in the menu's colours.
inline void InitFileItem(Control& item, const char* label, int hotKey) {
    InitMenuItem(item, {.x = 17,
                        .y = 4,
                        .label = label,
                        .hotKey = hotKey,
                        .colors = {11, 14, 1, 7, 14, 4},
                        .width = 18,
                        .helpTopic = 6});
}

class ToolkitTest : public ::testing::Test {
protected:
    void Queue(const std::vector<Input>& inputs) {
        for (const Input& input : inputs) {
            if (input.key == 888) {
                console_->QueueClick(input.column, input.row);
            } else {
                console_->QueueKey(input.key);
            }
        }
    }

    void SetUpScreen(bool color) {
        console_ = &UseHeadlessConsole(color);
        mailpiece = Mailpiece{};
        std::strcpy(mailpieceFileName, "UNTITLED.KVX");
        InitToolkit(startInfo_);
        InstallDesignHooks();
        screenReady = true;
        FailAllocationsForTesting(0, 0);
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s/", KVX_DATA_DIR);
        SetUiMode(UI_MENU_BAR);
    }
    void SetUp() override { SetUpScreen(true); }
    void TearDown() override {
        FailAllocationsForTesting(0, 0);
        screenReady = false;
        SetErrorPresenter(nullptr);
    }

    // A screen full of varied cells, so that a wrong restore shows.
    static void PaintPattern() {
        for (int row = 1; row <= SCREEN_ROWS; ++row)
            for (int column = 1; column <= SCREEN_COLUMNS; ++column)
                PutCellAt(column, row, static_cast<std::uint8_t>('a' + (row * 7 + column) % 26),
                          static_cast<std::uint8_t>((row + column) % 128));
    }
    HeadlessConsole* console_ = nullptr;
    ScreenStartInfo startInfo_;
};
