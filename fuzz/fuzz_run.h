// What every fuzz target shares: a scratch program directory with the
// shipped run-time files, the program's settings as start-up leaves them,
// and the carrying of an accepted input on through the layout and every
// writer.
#pragma once

#include <string>

#include "platform/console.h"

// The scratch program directory (ending in "/"), made and filled with the
// shipped run-time files on the first call; ProgramDirectory points at it
// from then on. It goes when the process ends.
const std::string& FuzzDirectory();

// Puts the settings, the font list, the design and the run-time files back
// as start-up leaves them, so that every input starts from the same state.
// Messages are kept from the screen and from the terminal; they are counted.
void StartFuzzRun();

// Writes the input as one of the run-time files (or any file) of the
// scratch directory; returns its path.
std::string PlaceInput(const char* fileName, const std::string& input);

// Makes the current (untitled) design a complete Business Reply Envelope:
// its type, address, ZIP Code and permit; its settings stay the defaults.
void FillSampleContent();

// The printer types a job runs for: each accepted input is printed on both.
constexpr const char* FUZZ_PRINTER_TYPES[] = {"PS1", "PCL5"};
// Makes the printer type current with its font list and layout widths,
// and starts the untitled design in its fonts.
void UsePrinterType(const char* printerType);

// Lays out the current design and runs the EPS export and the print job of
// the current printer type into files of the scratch directory. "" when
// every job either succeeded with a whole output or failed with a message
// and left no output; otherwise what went wrong.
std::string RunEveryJob();

// Saves the current design, opens what was saved and saves again: "" when
// the design reads back as it was written (the same bytes the second time)
// or could not be saved at all; otherwise what went wrong.
std::string SaveAndReopen();

// A fresh headless screen with the toolkit and help installed, as start-up
// leaves them, for the help targets; its console takes scripted keys.
// Messages go on being counted instead of waiting in a box for a key.
HeadlessConsole& StartHelpScreen();

// Runs the program on the scripted screen with `keys` as its key list
// (KVX_KEYS) and no answers when they run out, in a home directory of its
// own inside the scratch directory: HOME, the user's settings and the
// current directory are there, no file outside the scratch directory is
// reached, and every port prints into a file of that home. The run-time
// files are the shipped ones again before and after. Returns the home
// directory (ending in "/") with what the session saved.
std::string RunScreenSession(const std::string& keys);

// A file's whole text; empty when it cannot be read.
std::string ReadFuzzFile(const std::string& path);

// How many messages were shown since StartFuzzRun.
int MessagesShown();
