// The read-only zoom windows of the FIM, POSTNET and Postage Block
// dialogs: the mark or the block enlarged in text characters over the
// preview's background, with one OK button. Each is opened from its
// dialog's Zoom... button.
#pragma once

#include "platform/result_code.h"
#include "ui/dialog.h"

// RC_OK when closed (OK, Enter, Space, Esc, Alt+F4 or the close box); the
// failure of the window otherwise, on which the calling dialog closes as
// after Cancel.
ResultCode FimZoom();
// A design without POSTNET digits shows message 51 instead of a window.
ResultCode PostnetZoom();
// textKind: 0 to 7 for the Courtesy Reply items, POSTAGE_ZOOM_BUSINESS for
// the Business Reply text.
ResultCode PostageBlockZoom(int textKind);

// Zoom... of a dialog: the zoom's result, on whose failure the dialog
// closes as after Cancel.
ResultCode ZoomFromDialog(DialogRun& run, ResultCode zoomResult);
