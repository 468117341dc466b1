// A part of the preview redrawn at once while a layout dialog is open over
// it (after a colour choice): the dialog's window and shadow, its colours
// and its cursor stay as they were.
#pragma once

#include "layout/element_choice.h"
#include "platform/result_code.h"
#include "ui/dialog.h"

ResultCode RedrawPreviewUnder(const DialogRun& run, ResultCode (*redraw)());

// Colors... of a dialog whose element shows its new ink in the preview as
// soon as it is chosen: the colour chooser, then, after its OK, `redraw`
// under the dialog. Returns what ChooseColors returns.
ResultCode ChooseColorsAndRedraw(DialogRun& run, const ColorChoice& choice,
                                 ResultCode (*redraw)());
