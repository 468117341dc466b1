// The help tests' screen: the toolkit's headless screen on a console that
// keeps a picture of the grid each time the program shows it, so that a
// window can be looked at while it waits for its key; and help files of a
// test's own in a scratch program directory.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "help/help_text_file.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"
#include "tests/ui/toolkit_fixture.h"
#include "ui/keys.h"

// The grid and cursor as shown.
struct Picture {
    std::vector<Cell> cells;
    int cursorColumn = 0, cursorRow = 0;
    CursorShape cursorShape = CURSOR_HIDDEN;

    const Cell& At(int column, int row) const { return cells[(row - 1) * SCREEN_COLUMNS + column - 1]; }
    std::string Text(int row, int first, int last) const {
        std::string text;
        for (int column = first; column <= last; ++column) text += Cp437ToUtf8(At(column, row).ch);
        return text;
    }
    std::uint8_t AttrOf(int column, int row) const { return At(column, row).attr; }
};

class PicturingConsole : public HeadlessConsole {
public:
    explicit PicturingConsole(bool color) : HeadlessConsole(color) {}
    void Present(const ScreenGrid& grid) override {
        HeadlessConsole::Present(grid);
        Picture picture;
        for (int row = 0; row < SCREEN_ROWS; ++row)
            for (int column = 0; column < SCREEN_COLUMNS; ++column)
                picture.cells.push_back(grid.cells[row][column]);
        picture.cursorColumn = grid.cursorColumn;
        picture.cursorRow = grid.cursorRow;
        picture.cursorShape = grid.cursorShape;
        pictures.push_back(picture);
    }
    std::vector<Picture> pictures;
};

class HelpTest : public ToolkitTest {
protected:
    void SetUpScreen(bool color) {
        ToolkitTest::SetUpScreen(color);
        auto console = std::make_unique<PicturingConsole>(color);
        picturing_ = console.get();
        console_ = console.get();
        SetActiveConsole(std::move(console));
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", scratch_.path().c_str());
        // The numbered messages help shows come from the shipped message file.
        CopyRuntimeFile("KVX.MSG", scratch_.path());
    }
    void SetUp() override { SetUpScreen(true); }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        ToolkitTest::TearDown();
    }

    void WriteHelpText(const std::string& text) {
        WriteWholeFile(scratch_.File(HELP_TEXT_FILE_NAME), text);
    }
    void WriteHelpIndex(const std::string& text) {
        WriteWholeFile(scratch_.File(HELP_INDEX_FILE_NAME), text);
    }
    // The program directory of the build, where the shipped help text and
    // the index made from it lie beside the program.
    static std::string BuiltProgramDirectory() { return DirectoryPart(KVX_PROGRAM); }
    void UseBuiltHelpFiles() {
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s",
                      BuiltProgramDirectory().c_str());
    }

    const Picture& LastPicture() const { return picturing_->pictures.back(); }
    std::size_t PictureCount() const { return picturing_->pictures.size(); }

    PicturingConsole* picturing_ = nullptr;
    ScratchDirectory scratch_;
};
