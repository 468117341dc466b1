// A run without a terminal, for scripts and tests: with KVX_HEADLESS=1 the
// program draws into its screen grid only, takes its keys from KVX_KEYS
// (each character one key, and an extended key by its name in braces:
// "{F10}", "{Alt+F}", "{Shift+Tab}"...), and whenever it waits for a key
// after the script has run out, writes the screen as text on standard
// output and is answered as a user leaving would answer: Alt+F4, then "N"
// and Enter for a question about unsaved changes. So an empty script shows
// every screen the program stops at and ends the run.
//
// With KVX_ANSWERS=0 (random key sessions) there are no answers: a run out
// of keys asks every dialog, box and menu to quit and ends without saving;
// a screen that does not give way is a fault, and the run aborts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "ui/key_codes.h"

bool IsHeadlessRun();
std::unique_ptr<Console> MakeScriptedConsole();

// The keys of a key list: every byte its own key, except a known name in
// braces, which is that key ("{" before anything else is itself).
std::vector<KeyCode> ScriptKeys(const std::string& text);
// Every name ScriptKeys knows, in braces ("{F1}", ...).
std::vector<std::string> ScriptKeyNames();
