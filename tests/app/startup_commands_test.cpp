// File > New and File > Exit on a headless screen, answered by keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/exit_status.h"
#include "app/startup.h"
#include "files/configuration.h"
#include "model/mailpiece.h"
#include "platform/console.h"
#include "platform/program_directory.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "ui/toolkit.h"
#include "ui/control.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"
#include "messages/message_report.h"
#include "ui/screen.h"

namespace {

int saves = 0;
int savesAs = 0;
// What the Save As hook answers; a test sets it to a failure to play a user who backs out of
// saving.
ResultCode saveAsResult = RC_OK;

ResultCode CountSave() {
    ++saves;
    return RC_OK;
}

ResultCode CountSaveAs() {
    ++savesAs;
    return saveAsResult;
}

// Runs the New and Exit commands without a terminal: keys are queued beforehand, and saving is
// replaced by hooks that count their calls and write no file.
class StartupCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        console = &UseHeadlessConsole(true);
        InitToolkit(startInfo);
        screenReady = true;
        SetUiMode(UI_MENU_BAR);
        // The commands take their questions and notices from KVX.MSG in the program directory, so
        // that is pointed at a scratch copy which a test may overwrite.
        std::strcpy(ProgramDirectory, directory.path().c_str());
        CopyRuntimeFile("KVX.MSG", directory.path());
        saves = savesAs = 0;
        saveAsResult = RC_OK;
        MainScreenHooks hooks;
        hooks.save = CountSave;
        hooks.saveAs = CountSaveAs;
        InstallMainScreen(hooks);

        // The default settings are filled in while the design's own stay blank, so a length of
        // 9500 and the ink "Black" in the design show that New copied the defaults.
        DefaultSettings = MailpieceSettings{};
        DefaultSettings.envelopeLength = 9500;
        std::strcpy(DefaultSettings.inkNames[0].data(), "Black");
        std::strcpy(printerSetup.printerType, "PS1");
        mailpiece = Mailpiece{};
        // The type, permit number and file name differ from those of an untitled design, so a New
        // that left one of them alone is noticed.
        mailpiece.layout.type = MP_COURTESY_CARD;
        std::strcpy(mailpiece.permit.permitNumber, "1234");
        std::strcpy(mailpieceFileName, "CARD.KVX");
        printOptions.separations[0] = 3;
        epsOptions.separation = 2;
    }
    void TearDown() override {
        // Takes the counting hooks and the error presenter off again, as both are held outside the
        // fixture.
        InstallMainScreen(MainScreenHooks{});
        screenReady = false;
        SetErrorPresenter(nullptr);
    }
    // Must be called before the command under test, which reads its answers from this queue while
    // it runs.
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) console->QueueKey(key);
    }
    // True when the type, name and permit number are those of a new design and the settings match
    // the defaults from SetUp.
    bool DesignIsUntitled() const {
        return mailpiece.layout.type == MP_BUSINESS_ENVELOPE &&
               std::strcmp(mailpieceFileName, UNTITLED_MAILPIECE) == 0 &&
               mailpiece.permit.permitNumber[0] == '\0' &&
               mailpiece.settings.envelopeLength == 9500 &&
               std::strcmp(mailpiece.settings.inkNames[0].data(), "Black") == 0;
    }

    ScratchDirectory directory;
    HeadlessConsole* console = nullptr;
    ScreenStartInfo startInfo;
};

TEST_F(StartupCommandsTest, ExitWithoutChangesEndsAtOnce) {
    isClean = true;
    EXPECT_EQ(ExitCommand(), RC_END_PROGRAM);
    EXPECT_EQ(console->PendingInput(), 0u);
}

// Exit saves through the Save As hook and ends the program only if that succeeds. Return alone
// takes Yes, the preselected answer, while a letter moves to another one that Return then
// confirms. In the last case the hook is called once but returns RC_USER_STOPPED, so the user
// stays in the program.
TEST_F(StartupCommandsTest, ExitWithChangesAsks) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        ResultCode saveAs;
        ResultCode expected;
        int savesAs;
    } cases[] = {
        {"No", {'N', KEY_RETURN}, RC_OK, RC_END_PROGRAM, 0},
        {"Don't Quit", {'D', KEY_RETURN}, RC_OK, RC_STAY_IN_PROGRAM, 0},
        {"Esc", {KEY_ESC}, RC_OK, RC_STAY_IN_PROGRAM, 0},
        {"Yes and saved", {KEY_RETURN}, RC_OK, RC_END_PROGRAM, 1},
        {"Yes but not saved", {'Y', KEY_RETURN}, RC_USER_STOPPED, RC_STAY_IN_PROGRAM, 1},
    };
    for (const Case& c : cases) {
        // The flag, the counter and the hook's answer are set anew for each case, so that one case
        // cannot affect the next.
        isClean = false;
        savesAs = 0;
        saveAsResult = c.saveAs;
        Keys(c.keys);
        EXPECT_EQ(ExitCommand(), c.expected) << c.name;
        EXPECT_EQ(savesAs, c.savesAs) << c.name;
        // An empty queue shows that the question used up exactly the keys meant for it.
        EXPECT_EQ(console->PendingInput(), 0u) << c.name;
        EXPECT_EQ(uiMode, UI_MENU_BAR) << c.name;
        EXPECT_STREQ(mailpieceFileName, "CARD.KVX") << c.name;
    }
}

TEST_F(StartupCommandsTest, NewStartsTheUntitledDesign) {
    isClean = true;
    EXPECT_EQ(NewMailpiece(), RC_OK);
    EXPECT_TRUE(DesignIsUntitled());
    EXPECT_TRUE(isClean);
    // The separations form a list closed by LIST_END, so "all" is one entry followed by the end
    // mark.
    EXPECT_EQ(printOptions.separations[0], SEPARATION_ALL);
    EXPECT_EQ(printOptions.separations[1], LIST_END);
    EXPECT_EQ(epsOptions.separation, SEPARATION_COMPOSITE);
    EXPECT_EQ(mailpiece.brmText.line.style, STYLE_BOLD);
    EXPECT_EQ(mailpiece.address.lines[0].font, 2);
    EXPECT_EQ(saves, 0);
}

TEST_F(StartupCommandsTest, NewWithChangesOffersToSave) {
    isClean = false;
    Keys({KEY_RETURN});  // Yes
    EXPECT_EQ(NewMailpiece(), RC_OK);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(DesignIsUntitled());

    isClean = false;
    Keys({'N', KEY_RETURN});
    EXPECT_EQ(NewMailpiece(), RC_OK);
    // The count is still 1 from the first half: answering No starts the new design without calling
    // the save hook.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(isClean);
}

TEST_F(StartupCommandsTest, NewFromTheFileMenuShowsItsNotice) {
    // Stands in for the New item of the File menu. With the focus on it, the call looks like a
    // choice from that menu, which is the case the notice is for.
    Control newItem;
    menuSurface.fileItems[0] = &newItem;
    focusedControl = &newItem;
    isClean = true;
    ShownErrors shown;
    EXPECT_EQ(NewMailpiece(), RC_OK);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "A new mailpiece has been started with the default settings.");
    // The item is local to this test, so the global focus must not keep pointing at it.
    focusedControl = nullptr;
}

TEST_F(StartupCommandsTest, NewWithoutItsQuestionChangesNothing) {
    // This message file lacks the question about unsaved changes. New then has to fail before it
    // touches the design, or changes would be lost without the user being asked.
    WriteWholeFile(directory.File("KVX.MSG"), ":72\nNew.\n");
    isClean = false;
    ShownErrors shown;
    EXPECT_EQ(NewMailpiece(), RC_DATA_NOT_AS_EXPECTED);
    EXPECT_STREQ(mailpieceFileName, "CARD.KVX");
    EXPECT_EQ(mailpiece.layout.type, MP_COURTESY_CARD);
    EXPECT_FALSE(isClean);
    EXPECT_EQ(uiMode, UI_MENU_BAR);
}

// One status per kind of failure, whatever the code: the same code is a
// missing run-time file at start-up and a missing design when it is opened.
TEST(ExitStatus, OneStatusPerKindOfFailure) {
    // The step matters as much as the code: RC_WRITE_FAILED means unwritable output while running
    // a job but a failed printer while printing. RC_OK gives the same status in both steps tried,
    // and so does RC_USER_STOPPED.
    const struct {
        ResultCode code;
        FailedStep step;
        int status;
    } cases[] = {
        {RC_OK, FailedStep::START_UP, EXIT_STATUS_OK},
        {RC_OK, FailedStep::PRINTING, EXIT_STATUS_OK},
        {RC_CONFIG_NOT_ON_PATH, FailedStep::START_UP, EXIT_STATUS_RUN_TIME_FILE},
        {RC_CANNOT_OPEN, FailedStep::START_UP, EXIT_STATUS_RUN_TIME_FILE},
        {RC_INVALID, FailedStep::START_UP, EXIT_STATUS_RUN_TIME_FILE},
        {RC_CANNOT_READ, FailedStep::START_UP, EXIT_STATUS_RUN_TIME_FILE},
        {RC_OUT_OF_MEMORY, FailedStep::START_UP, EXIT_STATUS_REFUSED},
        {RC_DATA_NOT_AS_EXPECTED, FailedStep::START_UP, EXIT_STATUS_REFUSED},
        {RC_CANNOT_OPEN, FailedStep::OPENING_DESIGN, EXIT_STATUS_DESIGN_UNREADABLE},
        {RC_INVALID, FailedStep::OPENING_DESIGN, EXIT_STATUS_DESIGN_UNREADABLE},
        {RC_CANNOT_READ, FailedStep::OPENING_DESIGN, EXIT_STATUS_DESIGN_UNREADABLE},
        {RC_TOO_LONG, FailedStep::OPENING_DESIGN, EXIT_STATUS_REFUSED},
        {RC_CANNOT_CREATE, FailedStep::RUNNING_JOB, EXIT_STATUS_OUTPUT_UNWRITABLE},
        {RC_TARGET_EXISTS, FailedStep::RUNNING_JOB, EXIT_STATUS_OUTPUT_UNWRITABLE},
        {RC_WRITE_FAILED, FailedStep::RUNNING_JOB, EXIT_STATUS_OUTPUT_UNWRITABLE},
        {RC_PROGRAM_FILE, FailedStep::RUNNING_JOB, EXIT_STATUS_OUTPUT_UNWRITABLE},
        {RC_PORT_NAME_AS_FILE, FailedStep::RUNNING_JOB, EXIT_STATUS_OUTPUT_UNWRITABLE},
        {RC_CANNOT_OPEN, FailedStep::RUNNING_JOB, EXIT_STATUS_RUN_TIME_FILE},
        {RC_PROLOG_MISSING, FailedStep::RUNNING_JOB, EXIT_STATUS_RUN_TIME_FILE},
        {RC_USER_STOPPED, FailedStep::RUNNING_JOB, EXIT_STATUS_REFUSED},
        {RC_DOES_NOT_FIT, FailedStep::RUNNING_JOB, EXIT_STATUS_REFUSED},
        {RC_PORT_CANNOT_OPEN, FailedStep::PRINTING, EXIT_STATUS_PRINTER_FAILED},
        {RC_WRITE_FAILED, FailedStep::PRINTING, EXIT_STATUS_PRINTER_FAILED},
        {RC_USER_STOPPED, FailedStep::PRINTING, EXIT_STATUS_REFUSED},
    };
    // The code and step are printed as numbers on failure, so the row at fault can be found in the
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(ExitStatus(c.code, c.step), c.status) << static_cast<int>(c.code) << " " << static_cast<int>(c.step);
}

}  // namespace
