// A part of the preview redrawn at once while a layout dialog is open over
// it (after a colour choice): the dialog's window and shadow, its colours
// and its cursor stay as they were.
#pragma once

#include "platform/result_code.h"
#include "ui/dialog.h"

ResultCode RedrawPreviewUnder(const DialogRun& run, ResultCode (*redraw)());
