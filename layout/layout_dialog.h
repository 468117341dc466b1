// What every layout dialog shares beyond the standard dialog run: the
// user's choices stay in the dialog's own values until OK, and the OK step
// either takes the whole change into the design or leaves the design
// exactly as it was.
//
// A layout dialog declares its OK step as its checks and its writing:
//
//   constexpr LayoutOk<FimValues> FIM_OK = {CheckFim, WriteFim, FocusAfterRefusal};
//   ResultCode ApplyFim(DialogRun& run, FimValues& v) { return RunLayoutOk(run, v, FIM_OK); }
//
// RunLayoutOk remembers the design, runs the checks (which may already
// touch the design, as the address check does), the writing and
// ComputeLayout with messages. The first refusal (already shown) puts the
// whole design back, calls `refused` so that the dialog can move the focus
// to the field concerned, and keeps the dialog open. Success clears
// isClean.
//
// The Colors... and Fonts... buttons are the exception to "nothing before
// OK": their choice goes into the design at once (layout/element_choice.h):
//
//   constexpr InkTarget FIM_INKS[] = {{ELEMENT_FIM, &mailpiece.fim.ink}};
//   ResultCode PressColors(DialogRun& run, FimValues& v) {
//       return ChooseColors(run, {24, 10, FIM_INKS}, v.inksChosen);
//   }
//
// A dialog remembers that a choice was applied, so that its closing
// redraws the element even after Cancel.
//
// Closing is the standard run's: the owner item of the layout menu focused
// again in UI_LAYOUT_MENU with its key hints, insert mode back on, the
// cursor hidden. The dialog's own redraws of the preview go in its
// afterClose step, which is given the dialog's result.
#pragma once

#include "model/geometry.h"
#include "model/mailpiece.h"
#include "platform/result_code.h"
#include "ui/dialog.h"

// The design as it was before an OK step, to put back on a refusal. The
// design is a few kilobytes of plain records: a copy is the one way to be
// sure that nothing a check or a layout touched stays behind.
struct DesignMemory {
    Mailpiece design;
};

DesignMemory RememberDesign();
void PutBackDesign(const DesignMemory& memory);

// The design now differs from its file, and the side panel's mark says so.
void NoteUnsavedChanges();

// RC_OK after OK, RC_NESTED_CANCELLED after Cancel, Esc, Alt+F4 or the
// close box, else the failure of the run.
inline ResultCode NestedResult(ResultCode runResult) {
    return runResult == RC_USER_STOPPED ? RC_NESTED_CANCELLED : runResult;
}

template <typename Values>
using LayoutStep = ResultCode (*)(DialogRun& run, Values& values);

template <typename Values>
struct LayoutOk {
    // The dialog's own checks; each refusal shows its message.
    LayoutStep<Values> check = nullptr;
    // Writes the dialog's values into the design.
    LayoutStep<Values> write = nullptr;
    // After a refusal, with the design put back: the dialog's reaction
    // (typically the focus on the field concerned).
    void (*refused)(DialogRun& run, Values& values, ResultCode code) = nullptr;
    // True when `write` lays the design out itself (and puts its own
    // part back on failure), so the step does not do it a second time.
    bool writeLaysOut = false;
};

template <typename Values>
ResultCode RunLayoutOk(DialogRun& run, Values& values, const LayoutOk<Values>& ok) {
    const DesignMemory memory = RememberDesign();
    ResultCode rc = RC_OK;
    if (ok.check != nullptr) rc = ok.check(run, values);
    if (rc == RC_OK && ok.write != nullptr) rc = ok.write(run, values);
    if (rc == RC_OK && !ok.writeLaysOut) rc = ComputeLayout(true);
    if (rc != RC_OK) {
        PutBackDesign(memory);
        if (ok.refused != nullptr) ok.refused(run, values, rc);
        return rc;
    }
    NoteUnsavedChanges();
    return RC_OK;
}

// Runs a layout dialog from its menu item: RC_OK once it has closed, by OK
// or by Cancel, or the failure that kept it from running.
template <typename Values>
ResultCode RunLayoutDialog(const DialogSpec<Values>& spec, Values& values) {
    const ResultCode rc = RunDialog(spec, values);
    return rc == RC_USER_STOPPED ? RC_OK : rc;
}
