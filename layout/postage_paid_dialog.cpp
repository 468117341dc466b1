/*
 * Runs a small dialog that sets the font and colour of one fixed line of the mailpiece. The two
 * target tables point straight into the global mailpiece and go to the shared choosers, so the
 * dialog's spec needs neither a prepare nor an apply step. OK, Cancel and Help have no handler
 * here and are left to RunLayoutDialog, while AfterClose brings the preview up to date.
 */
#include "layout/postage_paid_dialog.h"

#include "layout/element_choice.h"
#include "layout/layout_dialog.h"
#include "layout/preview_under_dialog.h"
#include "model/mailpiece.h"
#include "preview/preview.h"
#include "ui/dialog.h"

namespace {

// The dialog keeps nothing of its own: each choice goes into the design
// as it is made.
struct PaidLineValues {};
using Row = DialogRows<PaidLineValues>;
constexpr int HELP_TOPIC = 131;

constexpr InkTarget PAID_LINE_INKS[] = {{ELEMENT_POSTAGE_PAID, &mailpiece.postagePaid.ink}};
constexpr FontTarget PAID_LINE_FONTS[] = {{ELEMENT_POSTAGE_PAID, &mailpiece.postagePaid.line, 1}};

ResultCode PressFonts(DialogRun& run, PaidLineValues&) {
    bool applied = false;
    return ChooseFonts(run, {26, 7, PAID_LINE_FONTS}, applied);
}

// The line lies under the dialog: it is redrawn there at once.
ResultCode PressColors(DialogRun& run, PaidLineValues&) {
    return ChooseColorsAndRedraw(run, {23, 7, PAID_LINE_INKS}, DrawPaidLinePreview);
}

constexpr DialogItem<PaidLineValues> ITEMS[] = {
    Row::Button(36, 7, BUTTON_FONTS, HELP_TOPIC, PressFonts),
    Row::Button(54, 7, BUTTON_COLORS, HELP_TOPIC, PressColors),
    Row::Button(30, 10, BUTTON_OK, HELP_TOPIC),
    Row::Button(45, 10, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(60, 10, BUTTON_HELP, HELP_TOPIC),
};

void AfterClose(const PaidLineValues&, ResultCode result) {
    // Runs after Cancel as well, because PressFonts, unlike PressColors, does not redraw the line
    // itself.
    AlreadyShown(DrawPaidLinePreview());
    if (result == RC_OK) AlreadyShown(DrawFimPreview());
}

const DialogSpec<PaidLineValues> PAID_LINE_DIALOG = {
    .frame = {28, 5, 73, 13, "LAYOUT - POSTAGE WILL BE PAID..."},
    .controls = Controls(ITEMS),
    .firstFocus = 0,
    .helpTopic = HELP_TOPIC,
    .closePauseMs = 200,
    .afterClose = AfterClose,
};

}  // namespace

ResultCode PostagePaidDialog() {
    PaidLineValues values;
    return RunLayoutDialog(PAID_LINE_DIALOG, values);
}
