// The program in a real terminal: tmux at 80 x 25 runs build/kvx on its
// shipped run-time files, keys are typed into it and the screen read back,
// as a user would see it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/test_support.h"

namespace {

class TerminalRunTest : public testing::Test {
protected:
    void SetUp() override {
        std::string output;
        if (RunCommand("command -v tmux", output) != 0) GTEST_SKIP() << "tmux is not installed";
        socket_ = "kvx-test-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void TearDown() override {
        std::string ignored;
        RunCommand(Tmux("kill-server"), ignored);
    }

    std::string Tmux(const std::string& arguments) const {
        return "tmux -L '" + socket_ + "' -f /dev/null " + arguments;
    }
    // Starts the program in a detached 80 x 25 session; its exit status is
    // written to a file when it ends. The session inherits the caller's
    // environment, so what changes the screen (a locale that is not
    // installed, NO_COLOR, a headless run, a fixed size) is taken out first.
    void Start(const std::string& environment, const std::string& directory = "") {
        const std::string command = "env -u NO_COLOR -u KVX_HEADLESS -u KVX_KEYS -u COLUMNS -u LINES "
                                    "-u TERMINFO -u TERMINFO_DIRS -u TERMCAP " +
                                    environment + " TERM=xterm-256color LC_ALL=C.UTF-8 " +
                                    std::string(KVX_PROGRAM) + "; echo $? > " + exitFile_ +
                                    "; sleep 60";
        std::string output;
        const std::string where = directory.empty() ? "" : "-c '" + directory + "' ";
        ASSERT_EQ(RunCommand(Tmux("new-session -d " + size_ + " -s kvx " + where + "\"" + command + "\""), output),
                  0)
            << output;
    }
    std::string Screen(bool withColours = false) const {
        std::string output;
        RunCommand(Tmux(std::string("capture-pane -p ") + (withColours ? "-e " : "") + "-t kvx"),
                   output);
        return output;
    }
    void Type(const std::string& keys) const {
        std::string ignored;
        RunCommand(Tmux("send-keys -t kvx " + keys), ignored);
    }
    // Waits until the screen shows `text` (the program draws asynchronously
    // to the test); false when it never does.
    bool WaitFor(const std::string& text) const {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (Screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool WaitUntilGone(const std::string& text) const {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (Screen().find(text) == std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool WaitForExit(std::string& status) const {
        for (int attempt = 0; attempt < 200; ++attempt) {
            status = ReadWholeFile(exitFile_);
            if (!status.empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Alt+F4 on a design without changes ends the program with status 0.
    void QuitWithAltF4() const {
        Type("M-F4");
        std::string status;
        ASSERT_TRUE(WaitForExit(status)) << Screen();
        EXPECT_EQ(status, "0\n");
    }

    // Sends a press and a release of the left button at a 1-based terminal
    // cell, as an xterm reports them.
    void Click(int column, int row) const {
        const std::string at = std::to_string(column) + ";" + std::to_string(row);
        Type("-l \"$(printf '\\033[<0;" + at + "M')\"");
        Type("-l \"$(printf '\\033[<0;" + at + "m')\"");
    }

    ScratchDirectory scratch_;
    std::string size_ = "-x 80 -y 25";
    std::string socket_;
    std::string exitFile_ = scratch_.File("exit-status");
};

TEST_F(TerminalRunTest, DrawsTheMainScreenAndQuitsOnAltF4) {
    Start("");
    ASSERT_TRUE(WaitFor("Alt+F4:Quit")) << Screen();
    const std::string screen = Screen();
    for (const char* text : {"Kestrova Reply Mail Designer", " File ", " Help", " LAYOUT MENU:",
                             " BReply Block", " Size & Type", " SIZE:", "Len 09.500\"",
                             "Ht  04.125\"", " TYPE:", "Bus Reply", "Envelope",
                             "F10:Layout Menu", "F1:Help", "BUSINESS REPLY MAIL", "┌─────┐",
                             "│:::::│", "────────────"}) {
        EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
    }

    Type("F10");
    EXPECT_TRUE(WaitFor("F10:Main Menu")) << Screen();
    Type("F10");
    EXPECT_TRUE(WaitFor("F10:Layout Menu")) << Screen();
    Type("Enter");
    EXPECT_TRUE(WaitFor("│ Save as...       │")) << Screen();
    // Esc alone, not as the start of the next key's sequence.
    Type("Escape");
    EXPECT_TRUE(WaitUntilGone("│ Save as...       │")) << Screen();

    QuitWithAltF4();
}

// tmux sends Home and End as ESC [ 1 ~ and ESC [ 4 ~ whatever TERM names:
// keys the terminal description does not know must not arrive as an Esc
// (which on the File title ends the program) followed by typed letters.
TEST_F(TerminalRunTest, KeysTheTerminalDescriptionDoesNotNameAreNotEsc) {
    Start("");
    ASSERT_TRUE(WaitFor("Alt+F4:Quit")) << Screen();
    Type("Home End");
    Type("F10");
    EXPECT_TRUE(WaitFor("F10:Main Menu")) << Screen();
    QuitWithAltF4();
}

// Save as writes a typed name into the directory the program runs in and
// shows it in the side panel; Open lists it.
TEST_F(TerminalRunTest, SaveAsAndOpenWorkOnTheDirectory) {
    const std::string work = scratch_.File("work");
    std::string ignored;
    RunCommand("mkdir '" + work + "'", ignored);
    WriteWholeFile(work + "/lower.kvx", "x\n");
    Start("", work);
    ASSERT_TRUE(WaitFor("Alt+F4:Quit")) << Screen();
    Type("Enter a Enter");
    ASSERT_TRUE(WaitFor("File - Save as")) << Screen();
    Type("DC DC DC DC DC");
    Type("-l Term.kvx");
    Type("Enter");
    ASSERT_TRUE(WaitUntilGone("File - Save as")) << Screen();
    EXPECT_TRUE(WaitFor("\n Term.kvx")) << Screen();
    EXPECT_EQ(ReadWholeFile(work + "/Term.kvx").rfind("KESTROVA MAILPIECE FILE", 0), 0u);

    // Save as leaves the File menu open: Esc closes it first.
    Type("Escape");
    Type("Enter o Enter");
    ASSERT_TRUE(WaitFor("File - Open")) << Screen();
    EXPECT_TRUE(WaitFor("│Term.kvx      │")) << Screen();
    EXPECT_TRUE(WaitFor("│lower.kvx     │")) << Screen();
    Type("Escape");
    ASSERT_TRUE(WaitUntilGone("File - Open")) << Screen();
    QuitWithAltF4();
}

// The main screen's cyan background is PC colour 3, curses colour 6.
TEST_F(TerminalRunTest, ColourShowsTheCyanScreen) {
    Start("");
    ASSERT_TRUE(WaitFor("Alt+F4:Quit")) << Screen();
    EXPECT_NE(Screen(true).find("46m"), std::string::npos);
    QuitWithAltF4();
}

TEST_F(TerminalRunTest, NoColorGivesTheMonochromeScreen) {
    Start("NO_COLOR=1");
    ASSERT_TRUE(WaitFor("Alt+F4:Quit")) << Screen();
    const std::string mono = Screen(true);
    EXPECT_EQ(mono.find("46m"), std::string::npos);
    EXPECT_NE(mono.find("\x1b[7m"), std::string::npos);  // the focus shows reversed
    // The hot letters are underlined: F of File among them.
    EXPECT_NE(mono.find("\x1b[4mF"), std::string::npos) << mono;
    QuitWithAltF4();
}

// In a larger terminal the screen stands in the middle, and a click lands
// on the cell of the screen under it: twice on a layout item opens it.
TEST_F(TerminalRunTest, ALargerTerminalShowsTheScreenCentredAndClicksMapToIt) {
    size_ = "-x 100 -y 30";
    Start("");
    ASSERT_TRUE(WaitFor("Alt+F4:Quit")) << Screen();
    // Two rows and ten columns of the terminal lie above and left of it.
    const std::string screen = Screen();
    EXPECT_EQ(screen.rfind("\n\n" + std::string(10, ' ') + " \u25a0 ", 0), 0u) << screen;
    EXPECT_NE(screen.find("\n" + std::string(10, ' ') + " LAYOUT MENU:"), std::string::npos) << screen;
    // Postge Block: screen cell (6, 10), terminal cell (16, 12).
    Click(16, 12);
    Click(16, 12);
    EXPECT_TRUE(WaitFor("NECESSARY IF MAILED IN THE UNITED STATES.")) << Screen();
    Type("Escape");
    ASSERT_TRUE(WaitUntilGone("NECESSARY IF MAILED IN THE UNITED STATES.")) << Screen();
    QuitWithAltF4();
}

}  // namespace
