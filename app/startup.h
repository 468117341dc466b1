// The program's entry and exit: start-up, the run, shutdown, the New and
// Exit commands and the exit status.
#pragma once

#include <string>

#include "platform/result_code.h"
#include "ui/screen.h"

// Set at start-up when a mouse was found.
extern bool mousePresent;

// The main screen's part of the run: its menus, its drawing and command
// loop, the redrawing of the design and the save commands. The main screen
// installs it before the run (InstallMainScreen); a part left empty is
// skipped, so without a main screen start-up checks and loads everything
// and the run ends there.
struct MainScreenHooks {
    // Start-up's last step: builds the menu bar, the pull-down menus and the
    // layout menu (filling menuSurface), with the UI mode on the menu bar
    // and the focus on File.
    ResultCode (*buildMenus)() = nullptr;
    // Draws the main screen (which runs NewMailpiece), opens the design
    // named on the command line (null: none) and runs the command loop
    // until a command ends the program.
    ResultCode (*run)(const char* designName) = nullptr;
    // Redraws the preview and the SIZE and TYPE fields.
    void (*redrawDesign)() = nullptr;
    // File > Save and File > Save as.
    ResultCode (*save)() = nullptr;
    ResultCode (*saveAs)() = nullptr;
    // File > Open.
    ResultCode (*open)() = nullptr;
};

void InstallMainScreen(const MainScreenHooks& hooks);

// What the toolkit and the model ask of the application: the address
// rules' yes/no question and the design's ID line for the clock.
void InstallDesignHooks();

// Start-up in its order of steps; the first failure ends it with its code
// (already shown). `startInfo` receives the screen found at start-up.
ResultCode StartUp(ScreenStartInfo& startInfo, const char* programPath);
// Puts the screen back when it was set up.
void ShutDown(const ScreenStartInfo& startInfo);

// KVX.CFG and the defaults file, every configured record copied into its
// current copy; the first failure's code (already shown).
ResultCode ReadSettings();
// The design every run, every New and every command-line job starts from:
// untitled, the default settings, inks and fonts of that printer type, an
// Intelligent Mail barcode with the Mailer ID this user last used.
void StartUntitledDesign(const char* printerType);

// File > Open, Save and Save as, as the menus run them: the main screen's
// commands, or RC_USER_STOPPED (nothing done) without a main screen.
ResultCode OpenDesignCommand();
ResultCode SaveDesignCommand();
ResultCode SaveDesignAsCommand();
// The main screen's redrawing of the design (preview, SIZE and TYPE), when
// there is a main screen.
void RedrawDesignOnScreen();

// Asks whether the changes of the design are to be saved first (message 2,
// Yes selected); Yes runs `save`. A save that fails or is cancelled keeps
// the design: its code stops the command that asked; No gives RC_OK.
ResultCode OfferToSave(ResultCode (*save)());

// File > New: asks about unsaved changes, then starts the untitled design.
ResultCode NewMailpiece();
// File > Exit and Alt+F4: RC_END_PROGRAM ends the program,
// RC_STAY_IN_PROGRAM stays, anything else is a failure's code.
ResultCode ExitCommand();

// A closed terminal or a kill (SIGHUP, SIGTERM, SIGINT): the terminal is
// given back, a design with unsaved changes goes to its recovery file
// without asking, and the process ends with 128 + the signal's number, as
// Linux programs ended by a signal do.
[[noreturn]] void EndAfterTerminationSignal(int signal);

// The running executable's path, with every link resolved, so that a link
// on the PATH finds the run-time files beside the program; argument 0
// where the system does not say.
std::string RunningProgramPath(const char* argument0 = "");

// Runs the program on the screen: start-up, the main screen with the design
// named (null: a new one) and its command loop, and shutdown. programPath
// is the running executable's. Returns the process exit status.
int RunProgram(const char* programPath, const char* designName);
