// The file dialogs: the Open browser (mailpiece and paper/position files)
// and the Save As browser (the same two and the EPS export), built from a
// name field and the Files, Directories and Drives lists. The browsers own
// the dialog, the lists and the checks of the typed name; reading and
// writing the files is handed to the subsystems that own them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/result_code.h"

constexpr int BROWSE_MAILPIECE = 101;
constexpr int BROWSE_PAPER_POSITION = 102;
constexpr int BROWSE_EPS_EXPORT = 103;

// Reads a chosen file into the current records. On failure messageBuffer
// holds the text that the browser shows.
using BrowserReader = ResultCode (*)(const std::string& path);
// Writes the current records to a file; with overwriteCheck an existing file
// gives RC_TARGET_EXISTS and is not touched. It shows its own write failures
// (RC_WRITE_FAILED).
using BrowserWriter = ResultCode (*)(const std::string& path, bool overwriteCheck);
// The check an export passes before anything is written (RC_OK: go on).
using BrowserCheck = ResultCode (*)();

// Blanks `width` cells at (x, y) and writes the current directory there; a
// longer one as "..." and its last width - 3 characters.
// RC_DIRECTORY_UNREADABLE when the current directory cannot be read.
ResultCode ShowDirectory(int x, int y, int width);

// The Open browser for kind 101 or 102. On RC_OK the file was read,
// `chosenPath` is its full path (the caller makes it the current mailpiece or
// paper/position file name) and the browser's directory stays current;
// otherwise (RC_USER_STOPPED) the directory current before is made current
// again.
ResultCode OpenBrowser(int kind, BrowserReader read, std::string& chosenPath);

// The Save As browser for kind 101, 102 or 103: RC_OK (100) when the file
// was written, with its full path in `chosenPath`; RC_NOT_WRITTEN (27) when
// the dialog was left without writing (the directory current before is
// then current again). The field starts with the name part of
// `firstText`, or the kind's pattern when that is empty; a directory part
// of it is the browser's first directory. Kind 103 runs `check` first and closes when
// it does not pass.
ResultCode SaveAsBrowser(int kind, BrowserWriter write, std::string& chosenPath,
                         const std::string& firstText = "", BrowserCheck check = nullptr);

// Shows why a save or export to `name` failed, for the codes the writer
// leaves to its caller: RC_EMPTY_NAME, RC_CANNOT_OPEN, RC_CANNOT_CREATE,
// RC_PORT_NAME_AS_FILE and RC_PROGRAM_FILE (RC_WRITE_FAILED it has shown).
void ShowSaveFailure(int kind, ResultCode rc, const std::string& name);

// The export's first name: the design's file name with its extension
// replaced by "EPS" (".EPS" appended when it has none), or "*.EPS" for an
// untitled design (an empty name).
std::string ExportNameFor(const std::string& designName);
// A typed name as a full path: "~/" is the home directory, a relative
// name lies in the current directory.
std::string FullPathOf(const std::string& typed);
