// The File menu's commands that read and write the design: Open, Save and
// Save as.
#pragma once

#include "platform/result_code.h"

// File > Save: a named design is written over its file without asking and
// counts as saved, unless the file changed on the disk since the design
// was read or saved: then Yes replaces it and No leaves it and the design
// unsaved (RC_USER_STOPPED). An untitled design goes to Save as. Every
// failure is shown.
ResultCode SaveCommand();
// File > Save as: the Save As browser; a saved design is clean and its name
// shows in the side panel and the identification text. RC_OK when it was
// written, RC_NOT_WRITTEN when the browser was left without writing.
ResultCode SaveAsCommand();
// File > Open: asks about unsaved changes (Yes saves with Save as, and a
// save that does not succeed ends the command), then the Open browser;
// the opened design is drawn, or, when it cannot be laid out, message 34
// and a new design. Returns the browser's result (or the preview's).
ResultCode OpenCommand();
// The design named on the command line, opened as File > Open opens a
// chosen file: drawn, with its name in the side panel. A missing or damaged
// file shows its message and the new design stays.
ResultCode OpenNamedDesign(const char* path);
// With no design named: an untitled design's recovery file in the current
// directory offered, and drawn when the user takes it.
ResultCode OpenUntitledRecovery();
