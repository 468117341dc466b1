/*
 * Opens and closes the wait window over a painted screen and checks its frame, its blinking text
 * and what is put back. The fixture swaps in a console that notes pauses instead of waiting, so
 * the tests can tell whether closing lingered. Closing after success pauses once, closing after a
 * failure does not, and both restore the screen.
 */
#include "ui/wait_window.h"

#include "tests/ui/toolkit_fixture.h"

namespace {

// A headless console that remembers the pauses asked of it.
class PausingConsole : public HeadlessConsole {
public:
    PausingConsole() : HeadlessConsole(true) {}
    void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
    std::vector<int> pauses;
};

class WaitWindowTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        auto console = std::make_unique<PausingConsole>();
        pausing_ = console.get();
        // The raw pointer is taken before the console is moved away. The pattern must follow the
        // swap, or it would be painted on the old console. The base's console_ is not updated, so
        // Queue() would not feed this one.
        SetActiveConsole(std::move(console));
        PaintPattern();
    }
    void TearDown() override {
        // Replaces the pausing console, so pausing_ must not be used after this.
        UseHeadlessConsole(true);
        ToolkitTest::TearDown();
    }
    PausingConsole* pausing_ = nullptr;
};

TEST_F(WaitWindowTest, BlinksInsideASolidFrameAndPutsTheDialogBack) {
    const std::string before = ScreenText();
    Control ok;
    focusedControl = &ok;
    SetUiMode(UI_DIALOG);

    OpenWaitWindow("Printing - please wait...");
    // A row of the screen text is 80 cells and a line break, so row 9 starts at 8 * 81. The
    // pattern is plain letters, one byte per column.
    EXPECT_EQ(ScreenRowText(9).substr(0, 29), before.substr(8 * 81, 29));  // nothing left of it
    EXPECT_EQ(Cp437ToUtf8(CellAt(30, 9).ch) + Cp437ToUtf8(CellAt(31, 9).ch) + Cp437ToUtf8(CellAt(63, 9).ch),
              "█▀█");
    EXPECT_EQ(Cp437ToUtf8(CellAt(30, 15).ch) + Cp437ToUtf8(CellAt(47, 15).ch) + Cp437ToUtf8(CellAt(63, 15).ch),
              "█▄█");
    EXPECT_EQ(Cp437ToUtf8(CellAt(30, 12).ch) + Cp437ToUtf8(CellAt(63, 12).ch), "██");
    // "Printing - please wait..." (25 characters) centred between columns
    // 30 and 63: from column 30 + (33 - 25) / 2.
    const std::string text = "Printing - please wait...";
    for (int column = 34; column < 34 + 25; ++column) {
        EXPECT_EQ(CellAt(column, 12).ch, text[static_cast<std::size_t>(column - 34)]) << column;
        // 0x80 is the blink bit of the attribute; only the text may have it, not the blank beside
        // it.
        EXPECT_TRUE(CellAt(column, 12).attr & 0x80) << column;
    }
    EXPECT_FALSE(CellAt(33, 12).attr & 0x80);
    EXPECT_EQ(CellAt(33, 12).ch, ' ');

    focusedControl = nullptr;  // as the job may leave it
    CloseWaitWindow(true);
    EXPECT_EQ(pausing_->pauses, std::vector<int>{WAIT_WINDOW_LINGER_MS});
    EXPECT_EQ(ScreenText(), before);
    // The focus and the mode must come from what was noted on opening, since the focus was cleared
    // in between.
    EXPECT_EQ(focusedControl, &ok);
    EXPECT_EQ(uiMode, UI_DIALOG);
    // The control is local to this test, so the global must not go on pointing to it.
    focusedControl = nullptr;
}

TEST_F(WaitWindowTest, AFailedJobClosesAtOnce) {
    const std::string before = ScreenText();
    OpenWaitWindow("Printing - please wait...");
    CloseWaitWindow(false);
    EXPECT_TRUE(pausing_->pauses.empty());
    EXPECT_EQ(ScreenText(), before);
    CloseWaitWindow(true);  // none open: nothing happens
    EXPECT_TRUE(pausing_->pauses.empty());
    EXPECT_EQ(ScreenText(), before);
}

}  // namespace
