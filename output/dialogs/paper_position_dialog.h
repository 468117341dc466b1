// Print - Paper/Position: the paper/position file (New, Open, Save, Save
// As) and the Paper and Position dialogs.
#pragma once

#include <string>

#include "platform/result_code.h"

// What the dialog asks of the main screen.
struct PaperPositionHooks {
    // A new design of the defaults (an opened file named no mailpiece).
    void (*startUntitledDesign)() = nullptr;
    // The preview and the main screen's design fields drawn afresh.
    void (*redrawDesign)() = nullptr;
};

// The handler of Print > Paper/Position.
ResultCode PaperPositionDialog(const PaperPositionHooks& hooks);

// The Paper/Position Save As browser's writer: the file, then the
// mailpiece beside it, asking before another file of its name is replaced
// and showing why it could not be saved.
ResultCode WritePaperAndDesign(const std::string& path, bool overwriteCheck);
