#include "platform/console.h"

// The curses terminal comes next; until then the program draws headless.
std::unique_ptr<Console> MakeTerminalConsole() { return MakeHeadlessConsole(true); }
