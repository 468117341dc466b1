// Context help: the help window with a topic of the help-text file, shown
// for the focused control by F1 (from GetKey) and by every Help button.
// The window puts back the screen, the input surface, the colours and the
// cursor exactly as they were, so help can be called from anywhere.
#pragma once

#include "help/help_text_file.h"
#include "platform/result_code.h"
#include "ui/control.h"
#include "ui/keys.h"

// Help for the focused control.
ResultCode ShowHelp();
// Help for a topic: nothing for NO_HELP_TOPIC; RC_CANNOT_OPEN when the
// help-text file is missing, RC_DATA_NOT_AS_EXPECTED when the topic is,
// RC_CANNOT_READ when its title or skipped line cannot be read; each shown.
ResultCode ShowHelpFor(int helpTopic);
// Opens the help window titled `title`, shows the text lines from the
// file's position up to the next header, runs its OK button and closes.
// RC_OK, or the window's code when the screen could not be saved (shown).
ResultCode ShowHelpText(const char* title, HelpTextFile& file);

// Makes F1 and the dialogs' Help buttons show help.
void InstallHelp();

constexpr int NO_HELP_TOPIC = -1;

// Shows "Kestrova can't display any help information ..." and gives
// RC_CANNOT_OPEN.
ResultCode ReportHelpFileMissing();
// Shows "Can't read file KVXDEMO.HLP" and gives RC_CANNOT_READ.
ResultCode ReportHelpFileUnreadable();

// The keys and clicks that close a window whose one button is OK: Enter,
// Esc, Space, "O", "o", Alt+F4, the request to quit, and a click on the OK
// button or the close box.
bool ClosesOkWindow(KeyCode key, const Control* ok, const Control* closeBox);
