/*
 * Asks for the number of copies and runs the print job. Apply takes the steps in a fixed order:
 * the count, the paper fit, the required information, then the job itself, and each step can end
 * the attempt. Errors the user can mend return with the dialog still open, while a question
 * answered No or any other failure calls Finish to close it. The copies count reaches the job
 * through the shared printOptions record.
 */
#include "output/dialogs/print_now_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/settings_records.h"
#include "messages/message_buffer.h"
#include "messages/message_report.h"
#include "output/dialogs/job_screen.h"
#include "output/job_failure.h"
#include "output/output_job.h"
#include "output/paper_fit.h"
#include "ui/dialog.h"
#include "ui/key_hints.h"
#include "ui/number_field.h"
#include "ui/overwrite_question.h"

namespace {

constexpr int HELP_PRINT_NOW = 111;
constexpr MessageId MESSAGE_NO_COPIES{32};
constexpr MessageId MESSAGE_NOT_PRINTED{31};

enum { COPIES, OK, CANCEL, HELP, ITEM_COUNT };

struct PrintNowValues {
    // Prepare fills this from printOptions, and Apply reads the typed text back.
    NumberField copies;
    // The user said Yes twice to missing data while this dialog was open.
    bool missingAccepted = false;
};

void Prepare(DialogRun& run, PrintNowValues& v) {
    // Position and width repeat those of the copies row in ITEMS.
    v.copies.x = 45;
    v.copies.y = 7;
    v.copies.width = 3;
    // Pads to the field's three cells: 5 becomes "5" and two blanks, which atoi ignores when the
    // text is read back.
    std::snprintf(v.copies.text, sizeof v.copies.text, "%-3d", printOptions.copies);
    run.control(COPIES).value = &v.copies;
}

void Draw(DialogRun&, const PrintNowValues& v) { DrawNumberField(v.copies); }

// The job, and again without the overwrite check when the configured
// output names a file that exists and the user wants it replaced.
ResultCode PrintAsked(DialogRun& run, JobKind kind) {
    const ResultCode rc = WriteAskingToOverwrite(
        printerSetup.portName, [kind](bool check) { return RunDialogJob(kind, nullptr, check ? 1 : 0); });
    // The file is still there because it was not to be replaced. That counts as the user stopping,
    // so the dialog closes without a failure message.
    if (rc == RC_TARGET_EXISTS) {
        run.Finish(RC_USER_STOPPED);
        return RC_USER_STOPPED;
    }
    return rc;
}

ResultCode Apply(DialogRun& run, PrintNowValues& v) {
    // An empty field reads as 0 and is refused like a typed 0.
    const int copies = std::atoi(v.copies.text);
    if (copies < 1) {
        FocusControl(run.control(COPIES));
        return RefuseWithMessage(MESSAGE_NO_COPIES, RC_INVALID);
    }
    const JobKind kind = PrinterJobKind();
    const ResultCode fit = CheckPaperFit(DialogJobScreen());
    if (fit == RC_USER_STOPPED) {
        run.Finish(fit);
        return fit;
    }
    if (fit != RC_OK) return fit;  // shown; another paper may be chosen
    // After a mendable failure the user can press OK again; missing data accepted earlier is not
    // asked about a second time, though the paper fit is checked afresh.
    if (!v.missingAccepted) {
        const ResultCode answer = CheckRequiredInfo(kind, DialogJobScreen());
        if (answer == RC_MISSING_ACCEPTED) v.missingAccepted = true;
        if (answer != RC_GO_AHEAD && answer != RC_MISSING_ACCEPTED) {
            // RC_DECLINED becomes RC_USER_STOPPED, the code callers know for a No; other codes
            // pass through unchanged.
            const ResultCode closing = answer == RC_DECLINED ? RC_USER_STOPPED : answer;
            run.Finish(closing);
            return closing;
        }
    }
    // Must come before PrintAsked, whose job call carries no count. The new count stays in the
    // record even if the job fails.
    printOptions.copies = static_cast<std::int16_t>(copies);
    const ResultCode rc = PrintAsked(run, kind);
    if (rc == RC_OK) ShowKeyHintNotice(std::string("Sent to ") + printerSetup.portName);
    if (rc == RC_OK || rc == RC_USER_STOPPED) return rc;
    // A failure the user can mend keeps the dialog open for another try:
    // the block not fitting and a failed write were shown where they happened.
    if (ShowJobFailure(rc, printerSetup.portName) || rc == RC_DOES_NOT_FIT || rc == RC_WRITE_FAILED)
        return rc;
    // What remains cannot be mended here: the message is shown and its result closes the dialog,
    // while rc still tells the caller of Apply what failed.
    run.Finish(ShowMessageAndFail(MESSAGE_NOT_PRINTED, rc));
    return rc;
}

using Row = DialogRows<PrintNowValues>;
constexpr DialogItem<PrintNowValues> ITEMS[ITEM_COUNT] = {
    Row::NumberPart(26, 7, "^Number of copies:", EditNumberControl, 3, 45, HELP_PRINT_NOW),
    Row::Button(26, 10, BUTTON_OK, HELP_PRINT_NOW),
    Row::Button(41, 10, BUTTON_CANCEL, HELP_PRINT_NOW),
    Row::Button(56, 10, BUTTON_HELP, HELP_PRINT_NOW),
};

const DialogSpec<PrintNowValues> PRINT_NOW_DIALOG = {.frame = {24, 5, 69, 13, "Print - Print now"},
                                                      .controls = Controls(ITEMS),
                                                      .firstFocus = COPIES,
                                                      .helpTopic = HELP_PRINT_NOW,
                                                      .prepare = Prepare,
                                                      .draw = Draw,
                                                      .apply = Apply};

}  // namespace

ResultCode PrintNowDialog() {
    // Fresh values at each opening, so missing data accepted last time is asked about again.
    PrintNowValues values;
    return RunDialog(PRINT_NOW_DIALOG, values);
}
