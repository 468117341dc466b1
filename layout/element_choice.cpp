/*
 * Runs a chooser over copies of the dialog's elements and writes them back only on RC_OK, so a
 * cancelled chooser leaves the design alone.
 */
#include "layout/element_choice.h"

#include "layout/chooser_elements.h"
#include "layout/color_chooser.h"
#include "layout/font_chooser.h"

namespace {

ResultCode Outcome(DialogRun& run, ResultCode rc, bool& applied) {
    applied = rc == RC_OK;
    // Cancelling is reported as RC_OK too, so callers must look at `applied` to know whether
    // anything changed.
    if (rc == RC_OK || rc == RC_NESTED_CANCELLED) return RC_OK;
    run.Finish(RC_USER_STOPPED);
    return rc;
}

}  // namespace

ResultCode ChooseColors(DialogRun& run, const ColorChoice& choice, bool& applied) {
    ElementEntries entries = InkEntries(choice.targets);
    const ResultCode rc = AssignColors(choice.x, choice.y, entries);
    if (rc == RC_OK) ApplyInks(choice.targets, entries);
    return Outcome(run, rc, applied);
}

ResultCode ChooseFonts(DialogRun& run, const FontChoice& choice, bool& applied) {
    ElementEntries entries = FontEntries(choice.targets);
    const ResultCode rc = AssignFonts(choice.x, choice.y, STYLES_IN_USE, entries);
    if (rc == RC_OK) ApplyFonts(choice.targets, entries);
    return Outcome(run, rc, applied);
}
