/*
 * Hands command-line requests to their own runner; otherwise installs the main screen's hooks
 * before starting the program.
 */
#include "app/command_line.h"
#include "app/main_screen.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    if (IsCommandLine(argc, argv)) return RunCommandLine(argc, argv);
    InstallMainScreen(MainScreenParts());
    return RunProgram(RunningProgramPath(argc > 0 ? argv[0] : "").c_str(), DesignOnCommandLine(argc, argv));
}
