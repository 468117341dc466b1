// A run without a terminal, for scripts and tests: with KVX_HEADLESS=1 the
// program draws into its screen grid only, takes its keys from KVX_KEYS
// (each character one key), and whenever it waits for a key after the
// script has run out, writes the screen as text on standard output and is
// answered as a user leaving would answer: Alt+F4, then "N" and Enter for a
// question about unsaved changes. So an empty script shows every screen the
// program stops at and ends the run.
#pragma once

#include <memory>

#include "platform/console.h"

bool IsHeadlessRun();
std::unique_ptr<Console> MakeScriptedConsole();
