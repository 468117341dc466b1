/*
 * Lets a callback repaint the preview beneath an open dialog by saving the dialog's screen cells,
 * running the callback and then putting the cells and the pen back.
 */
#include "layout/preview_under_dialog.h"

#include "ui/screen.h"

ResultCode RedrawPreviewUnder(const DialogRun& run, ResultCode (*redraw)()) {
    const DialogFrame& frame = run.shape->frame;
    // The window's cells with its shadow, as the window saved them.
    const int x2 = frame.x2 + 2 <= SCREEN_COLUMNS ? frame.x2 + 2 : SCREEN_COLUMNS;
    const int y2 = frame.y2 + 1 <= SCREEN_ROWS ? frame.y2 + 1 : SCREEN_ROWS;
    const ScreenPen pen = CurrentPen();
    ScreenCopy window;
    ResultCode rc = SaveScreenRect(frame.x1, frame.y1, x2, y2, window);
    // Without the saved copy the window could not be put back, so the redraw is then skipped.
    if (rc == RC_OK) {
        rc = redraw();
        RestoreScreenRect(frame.x1, frame.y1, x2, y2, window);
    }
    RestorePen(pen);
    return rc;
}

ResultCode ChooseColorsAndRedraw(DialogRun& run, const ColorChoice& choice,
                                 ResultCode (*redraw)()) {
    bool applied = false;
    const ResultCode rc = ChooseColors(run, choice, applied);
    // A failed redraw does not change the result returned.
    if (applied) AlreadyShown(RedrawPreviewUnder(run, redraw));
    return rc;
}
