#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/exit_status.h"
#include "app/headless_run.h"
#include "app/recovery.h"
#include "files/configuration.h"
#include "files/mailer_id_file.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/imb_code.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "model/size_lists.h"
#include "model/zip_code.h"
#include "output/font_table.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "platform/signals.h"
#include "preview/preview_colors.h"
#include "ui/alert_box.h"
#include "ui/id_clock.h"
#include "ui/control.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"
#include "ui/toolkit.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

bool mousePresent = false;

namespace {

MainScreenHooks mainScreen;

// Held for the whole run, so that the program starts only where it has
// room to work.
constexpr std::size_t MEMORY_RESERVE_SIZE = 1404;
std::unique_ptr<char[]> memoryReserve;

// Whether the screen was taken over, so that shutdown gives it back.
bool screenSetUp = false;
// The screen found at start-up of the running program, for ending it on a
// termination signal.
const ScreenStartInfo* runningScreen = nullptr;

constexpr MessageId MESSAGE_UNSAVED_CHANGES{2};
constexpr MessageId MESSAGE_NEW_MAILPIECE{72};

constexpr const char* NO_MEMORY_TEXT = "There's not enough memory to run Kestrova.";
constexpr const char* NO_TERMINAL_TEXT =
    "Kestrova needs a terminal: start it in a terminal window of at least 80 x 25 characters.";

Control* FileMenuTitle() { return menuSurface.titles[0]; }

// The focus on the File menu title (the owner of New) and the UI mode on
// the menu bar.
void FocusFileMenu() {
    if (FileMenuTitle() != nullptr) FocusControl(*FileMenuTitle());
    SetUiMode(UI_MENU_BAR);
}

bool NewChosenFromFileMenu() {
    return focusedControl != nullptr && focusedControl == menuSurface.fileItems[0];
}

// The address rules ask their questions (a Business Reply ZIP Code without
// its +4 digits) with No selected at first.
int AskYesNoWithNoFirst(const char* text) {
    return StandardMessageBox(text, MESSAGE_BOX_YES_NO, SELECT_NO) == ANSWER_YES ? 1 : 0;
}

// The ID line's clock as the design has it: shown while the ID text option
// is on, a row lower with a bleed, after the design's file name.
IdLine DesignIdLine() {
    return {mailpiece.settings.idText != 0, mailpiece.settings.bleed > 0 ? 24 : 23,
            mailpieceFileName};
}

}  // namespace

void InstallDesignHooks() {
    SetYesNoQuestion(AskYesNoWithNoFirst);
    SetIdLineSource(DesignIdLine);
}

namespace {

// Takes over the screen: the terminal, or the scripted console of a
// headless run (KVX_HEADLESS=1).
ResultCode SetUpScreen(ScreenStartInfo& startInfo) {
    if (IsHeadlessRun()) {
        SetActiveConsole(MakeScriptedConsole());
    } else {
        std::unique_ptr<Console> terminal = MakeTerminalConsole();
        if (!terminal) {
            // Not a run-time file's failure: the code of one already shown.
            std::fprintf(stderr, "kvx: %s\n", NO_TERMINAL_TEXT);
            return RC_DATA_NOT_AS_EXPECTED;
        }
        SetActiveConsole(std::move(terminal));
    }
    InitToolkit(startInfo);
    InstallDesignHooks();
    screenSetUp = true;
    return RC_OK;
}

// The settings files, the untitled design with its inks, ids and labels,
// and the fonts of the configured printer.
ResultCode LoadSettingsAndDesign() {
    ResultCode rc = ReadSettings();
    if (rc != RC_OK) return rc;
    ResetMailpieceContent();
    std::snprintf(paperFileName, sizeof paperFileName, "%s", UNTITLED_PAPER);
    SetDefaultInks();
    SetElementIdsAndLabels();
    rc = LoadFontList(FontTableKind(configuredPrinterSetup.printerType));
    if (rc != RC_OK) return rc;
    SetDefaultFonts(configuredPrinterSetup.printerType);
    // The address is measured with the widths of the printer it goes to.
    SetLayoutPrinterType(printerSetup.printerType);
    return RC_OK;
}

}  // namespace

ResultCode OfferToSave(ResultCode (*save)()) {
    ResultCode rc = LoadMessage(MESSAGE_UNSAVED_CHANGES);
    if (rc != RC_OK) return rc;
    const ResultCode answer = StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_YES);
    if (answer != ANSWER_YES) return RC_OK;
    return save();
}

void InstallMainScreen(const MainScreenHooks& hooks) { mainScreen = hooks; }

namespace {

ResultCode CallCommand(ResultCode (*command)()) { return command != nullptr ? command() : RC_USER_STOPPED; }

}  // namespace

ResultCode OpenDesignCommand() { return CallCommand(mainScreen.open); }
ResultCode SaveDesignCommand() { return CallCommand(mainScreen.save); }
ResultCode SaveDesignAsCommand() { return CallCommand(mainScreen.saveAs); }

void RedrawDesignOnScreen() {
    if (mainScreen.redrawDesign != nullptr) mainScreen.redrawDesign();
}

ResultCode ReadSettings() {
    ResultCode rc = ReadConfiguration();
    if (rc == RC_OK) rc = ReadDefaults();
    if (rc != RC_OK) return rc;
    CopyConfiguredToCurrent();
    return RC_OK;
}

namespace {

// Business Reply pieces must bear an Intelligent Mail barcode: a new design
// starts with one, numbered with this user's Mailer ID. A design read from
// a file keeps the code it was saved with.
void StartWithIntelligentMail() {
    PostnetElement& code = mailpiece.postnet;
    code.barCode = BAR_CODE_IMB;
    code.imb = ImbFields{};
    std::snprintf(code.imb.serviceType, sizeof code.imb.serviceType, "%s",
                  DefaultServiceType(ReplyKind(mailpiece.layout.type)));
    TakeLastMailerId(code.imb);
}

}  // namespace

void StartUntitledDesign(const char* printerType) {
    ResetMailpieceContent();
    mailpiece.settings = DefaultSettings;
    SetDefaultInks();
    SetDefaultFonts(printerType);
    StartWithIntelligentMail();
}

ResultCode StartUp(ScreenStartInfo& startInfo, const char* programPath) {
    screenReady = false;
    memoryReserve.reset(new (std::nothrow) char[MEMORY_RESERVE_SIZE]);
    if (!memoryReserve) {
        std::printf("%s\n", NO_MEMORY_TEXT);
        return RC_OUT_OF_MEMORY;
    }
    // Disk and device errors never prompt: the file wrappers turn them
    // into this status, which starts clear, and a vanished printer command
    // is a failed write instead of the end of the program.
    CriticalErrorStatus = FILE_STATUS_OK;
    InstallSignalHandlers();
    ResultCode rc = LocateProgramDirectory(programPath);
    if (rc == RC_OK) rc = SetUpScreen(startInfo);
    if (rc != RC_OK) return rc;
    FillInkPreviewColors();
    BuildSizeLists();
    screenReady = true;
    mousePresent = ActiveConsole().HasMouse();

    rc = LoadSettingsAndDesign();
    if (rc != RC_OK) return rc;
    isClean = true;
    if (mainScreen.buildMenus != nullptr) rc = mainScreen.buildMenus();
    mouseColumn = -1;
    mouseRow = -1;
    return rc;
}

void ShutDown(const ScreenStartInfo& startInfo) {
    if (!screenSetUp) return;
    RestoreScreen(startInfo);
    ActiveConsole().Restore();
    screenSetUp = false;
    screenReady = false;
}

ResultCode NewMailpiece() {
    // Closing the menu moves the focus to its title: what was chosen is
    // known only before.
    const bool fromFileMenu = NewChosenFromFileMenu();
    CloseOpenMenus();
    if (!isClean) {
        // Without a way to save, going on would lose what Yes asked to keep.
        ResultCode rc = OfferToSave(SaveDesignCommand);
        if (rc != RC_OK) {
            FocusFileMenu();
            return rc;
        }
    }
    StartUntitledDesign(printerSetup.printerType);
    RedrawDesignOnScreen();

    ResultCode rc = LoadMessage(MESSAGE_NEW_MAILPIECE);
    if (rc != RC_OK) {
        FocusFileMenu();
        return rc;
    }
    // The notice only tells: the new design stands whatever its box gives.
    if (fromFileMenu) static_cast<void>(ShowError());
    FocusFileMenu();
    isClean = true;
    ResetSeparationChoices();
    return RC_OK;
}

ResultCode ExitCommand() {
    if (isClean) {
        CloseOpenMenus();
        return RC_END_PROGRAM;
    }
    ResultCode rc = LoadMessage(MESSAGE_UNSAVED_CHANGES);
    if (rc != RC_OK) return rc;
    const ResultCode answer =
        StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO_QUIT, SELECT_YES);
    if (answer == ANSWER_YES) {
        // Without a way to save, staying is the only answer that loses nothing.
        rc = SaveDesignAsCommand();
        if (rc == RC_OK) return RC_END_PROGRAM;
        CloseOpenMenus();
        FocusFileMenu();
        return RC_STAY_IN_PROGRAM;
    }
    CloseOpenMenus();
    FocusFileMenu();
    if (answer == ANSWER_NO) return RC_END_PROGRAM;
    if (answer == ANSWER_DONT_QUIT) return RC_STAY_IN_PROGRAM;
    return answer;
}

std::string RunningProgramPath(const char* argument0) {
    const std::string executable = ExecutablePath();
    return executable.empty() ? argument0 : executable;
}

int RunProgram(const char* programPath, const char* designName) {
    ScreenStartInfo startInfo;
    runningScreen = &startInfo;
    SetTerminationHandler(EndAfterTerminationSignal);
    ResultCode rc = StartUp(startInfo, programPath);
    if (rc == RC_OK && mainScreen.run != nullptr) rc = mainScreen.run(designName);
    SetTerminationHandler(nullptr);
    ShutDown(startInfo);
    runningScreen = nullptr;
    return ExitStatus(rc, FailedStep::START_UP);
}

void EndAfterTerminationSignal(int signal) {
    if (runningScreen != nullptr) ShutDown(*runningScreen);
    // The program ends either way; the recovery says on standard error how it went.
    static_cast<void>(WriteRecoveryFile());
    std::exit(128 + signal);
}
