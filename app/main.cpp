#include "app/main_screen.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    InstallMainScreen(MainScreenParts());
    return RunProgram(argc, argv);
}
