/*
 * Runs the dialog that sets the position and ink of the FIM bar code. FimDialog copies the stored
 * position into FimValues, Prepare shows it as a radio row, and on OK Apply reads the row back and
 * passes it through ApplyFimPosition to WriteFimPosition. The ink takes another path: PressColors
 * opens the chooser on FIM_INKS, which points straight into the design.
 */
#include "layout/fim_dialog.h"

#include "layout/element_choice.h"
#include "layout/layout_dialog.h"
#include "layout/preview_under_dialog.h"
#include "layout/radio_rows.h"
#include "layout/zoom_windows.h"
#include "model/mailpiece.h"
#include "preview/preview.h"

namespace {

ResultCode WriteFimPosition(DialogRun&, FimValues& v) {
    mailpiece.settings.fimPosition = static_cast<std::int16_t>(v.position);
    return RC_OK;
}

constexpr LayoutOk<FimValues> FIM_OK = {.write = WriteFimPosition};

}  // namespace

ResultCode ApplyFimPosition(DialogRun& run, FimValues& values) {
    return RunLayoutOk(run, values, FIM_OK);
}

namespace {

using Row = DialogRows<FimValues>;
// The three positions must stay first, together and in the order of FIM_AT_TOP to FIM_BELOW_TOP,
// since rows and positions are converted by adding or subtracting.
enum { AT_TOP, ABOVE_TOP, BELOW_TOP, COLORS, ZOOM, OK, CANCEL, HELP };
constexpr int POSITION_GROUP = 1;
constexpr int POSITION_COUNT = 3;
constexpr int HELP_TOPIC = 61;

constexpr InkTarget FIM_INKS[] = {{ELEMENT_FIM, &mailpiece.fim.ink}};

ResultCode PressColors(DialogRun& run, FimValues&) {
    return ChooseColorsAndRedraw(run, {24, 10, FIM_INKS}, DrawFimPreview);
}

ResultCode PressZoom(DialogRun& run, FimValues&) {
    return ZoomFromDialog(run, FimZoom());
}

constexpr DialogItem<FimValues> ITEMS[] = {
    Row::Radio(26, 11, "( ) At ^top of mailpiece   ", POSITION_GROUP, HELP_TOPIC),
    Row::Radio(26, 12, "( ) ^Above top of mailpiece", POSITION_GROUP, HELP_TOPIC),
    Row::Radio(26, 13, "( ) ^Below top of mailpiece", POSITION_GROUP, HELP_TOPIC),
    Row::Button(56, 10, BUTTON_COLORS, HELP_TOPIC, PressColors),
    Row::Button(56, 13, BUTTON_ZOOM, HELP_TOPIC, PressZoom),
    Row::Button(24, 17, BUTTON_OK, HELP_TOPIC),
    Row::Button(40, 17, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(56, 17, BUTTON_HELP, HELP_TOPIC),
};
constexpr GroupBox BOXES[] = {{24, 10, 53, 14, " Position of FIM bar code "}};

void Prepare(DialogRun& run, FimValues& v) {
    // Positions count from 1 and rows from 0: a stored 3 selects the third row, BELOW_TOP.
    SelectRadioRow(run, AT_TOP, POSITION_COUNT, v.position - FIM_AT_TOP);
    for (int item = AT_TOP; item <= BELOW_TOP; ++item) {
        Control& c = run.control(item);
        SetHitRect(c, 26, c.y, 51, c.y);
    }
}

ResultCode Apply(DialogRun& run, FimValues& v) {
    // The reverse of the step in Prepare: the second row gives 1 + 1 = 2, FIM_ABOVE_TOP.
    v.position = FIM_AT_TOP + SelectedRadioRow(run, AT_TOP, POSITION_COUNT);
    return ApplyFimPosition(run, v);
}

void AfterClose(const FimValues&, ResultCode result) {
    // The preview is redrawn here after a successful OK; on any other result the position has not
    // changed.
    if (result == RC_OK) AlreadyShown(DrawFimPreview());
}

const DialogSpec<FimValues> FIM_DIALOG = {
    .frame = {22, 8, 70, 20, "LAYOUT - FIM Bar Code"},
    .controls = Controls(ITEMS),
    .boxes = BOXES,
    .firstFocusGroup = POSITION_GROUP,
    .helpTopic = HELP_TOPIC,
    .openPauseMs = 100,
    .closePauseMs = 500,
    .prepare = Prepare,
    .apply = Apply,
    .afterClose = AfterClose,
};

}  // namespace

ResultCode FimDialog() {
    FimValues values{mailpiece.settings.fimPosition};
    return RunLayoutDialog(FIM_DIALOG, values);
}
