// The Colors... and Fonts... buttons of the layout dialogs: the chooser
// opens at the dialog's corner over the dialog's own elements, and after
// its OK the choice goes into the design at once. It stays there even if
// the layout dialog is then cancelled.
#pragma once

#include <span>

#include "layout/element_entries.h"
#include "platform/result_code.h"
#include "ui/dialog.h"

struct ColorChoice {
    int x, y;  // the chooser's top-left corner
    std::span<const InkTarget> targets;
};

struct FontChoice {
    int x, y;
    std::span<const FontTarget> targets;
};

// RC_OK whether the chooser was left with OK (`applied`) or cancelled.
// Any other failure of the chooser ends the layout dialog as Cancel does
// and is returned.
ResultCode ChooseColors(DialogRun& run, const ColorChoice& choice, bool& applied);
ResultCode ChooseFonts(DialogRun& run, const FontChoice& choice, bool& applied);
