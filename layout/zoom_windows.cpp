/*
 * Runs three read-only windows from constant dialog descriptions that differ in frame, button
 * position, pause and draw function. The public functions hand their description to one shared
 * helper, which swaps a slot of the global ColorScheme for as long as the window is open and turns
 * a cancelled close into RC_OK. What comes back is then either RC_OK or a real failure, and the
 * calling dialog ends itself only on a failure.
 */
#include "layout/zoom_windows.h"

#include "messages/message_report.h"
#include "model/mailpiece.h"
#include "platform/clock.h"
#include "preview/zoom_views.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

struct ZoomValues {
    int textKind = 0;
};
using Row = DialogRows<ZoomValues>;

constexpr MessageId MESSAGE_NO_POSTNET_DIGITS{51};
constexpr int NO_DIGITS_PAUSE_MS = 200;

constexpr DialogItem<ZoomValues> FIM_OK[] = {Row::Button(24, 15, BUTTON_OK, 62)};
constexpr DialogItem<ZoomValues> POSTNET_OK[] = {Row::Button(33, 16, BUTTON_OK, 102)};
constexpr DialogItem<ZoomValues> POSTAGE_OK[] = {Row::Button(31, 15, BUTTON_OK, 123)};

void DrawFim(DialogRun&, const ZoomValues&) { AlreadyShown(DrawFimZoom()); }
void DrawPostnet(DialogRun&, const ZoomValues&) { AlreadyShown(DrawPostnetZoom()); }
void DrawPostage(DialogRun&, const ZoomValues& v) { AlreadyShown(DrawPostageZoom(v.textKind)); }

const DialogSpec<ZoomValues> FIM_ZOOM = {.frame = {5, 5, 53, 18, "FIM Bar Code - Zoom"},
                                         .controls = Controls(FIM_OK),
                                         .closePauseMs = 500,
                                         .draw = DrawFim};
const DialogSpec<ZoomValues> POSTNET_ZOOM = {.frame = {6, 5, 71, 19, "POSTNET Bar Code - Zoom"},
                                             .controls = Controls(POSTNET_OK),
                                             .closePauseMs = 200,
                                             .draw = DrawPostnet};
const DialogSpec<ZoomValues> POSTAGE_ZOOM = {.frame = {18, 5, 55, 18, "Postage Block - Zoom"},
                                             .controls = Controls(POSTAGE_OK),
                                             .closePauseMs = 200,
                                             .draw = DrawPostage};

// On a colour display the window takes the preview's background, so that
// the inks show as they do on the paper; the dialog background comes back
// when it closes.
ResultCode RunZoom(const DialogSpec<ZoomValues>& spec, int textKind) {
    // Saved before the swap and put back without a condition, so a window that fails to open also
    // leaves the colour scheme as it was.
    const std::uint8_t dialogBack = ColorScheme[SLOT_DIALOG_BACK];
    if (!IsMonochrome()) ColorScheme[SLOT_DIALOG_BACK] = ColorScheme[SLOT_PIECE_BACK];
    ZoomValues values{textKind};
    const ResultCode rc = RunDialog(spec, values);
    ColorScheme[SLOT_DIALOG_BACK] = dialogBack;
    // There is nothing to cancel: every way out is a normal close.
    return rc == RC_USER_STOPPED ? RC_OK : rc;
}

}  // namespace

ResultCode FimZoom() { return RunZoom(FIM_ZOOM, 0); }

ResultCode PostnetZoom() {
    // Without digits there is nothing to enlarge. Once the message has been shown the result is
    // RC_OK, so the calling dialog stays open for the user to go on.
    if (mailpiece.postnet.zipDigits[0] == '\0') {
        const ResultCode shown = ShowMessageNumber(MESSAGE_NO_POSTNET_DIGITS);
        Pause(NO_DIGITS_PAUSE_MS);
        return shown;
    }
    return RunZoom(POSTNET_ZOOM, 0);
}

ResultCode PostageBlockZoom(int textKind) { return RunZoom(POSTAGE_ZOOM, textKind); }

ResultCode ZoomFromDialog(DialogRun& run, ResultCode zoomResult) {
    // Only a failure ends the calling dialog; the failure itself is still returned, not the stop
    // code.
    if (zoomResult != RC_OK) run.Finish(RC_USER_STOPPED);
    return zoomResult;
}
