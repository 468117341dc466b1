/*
 * Runs the dialog that sets the thickness and ink of the horizontal bars. HorizontalBarsDialog
 * turns the stored thickness into a radio item, Prepare selects it, and on OK Apply turns the
 * selected row back into an item whose thickness WriteBarThickness stores. The block type decides
 * how the dialog opens: under long lines the thickness rows are unavailable and the bars count as
 * thin. The ink is chosen separately, through PressColors.
 */
#include "layout/horizontal_bars_dialog.h"

#include "layout/element_choice.h"
#include "layout/layout_dialog.h"
#include "layout/preview_under_dialog.h"
#include "layout/radio_rows.h"
#include "preview/preview.h"

// Needs an exact match: 125 gives BAR_MEDIUM, but 120 falls through to BAR_THIN, and a later OK
// then stores 63.
BarThicknessItem BarThicknessItemOf(Inch1000 thickness) {
    for (int item = 0; item < BAR_THICKNESS_COUNT; ++item)
        if (BAR_THICKNESSES[item] == thickness) return static_cast<BarThicknessItem>(item);
    return BAR_THIN;
}

bool BarThicknessChoosable() { return mailpiece.settings.BRMBlockType != BRM_BLOCK_LONG_LINES; }

namespace {

using Values = HorizontalBarsValues;

ResultCode WriteBarThickness(DialogRun&, Values& v) {
    // The item indexes BAR_THICKNESSES, so it must be 0 to 2; BAR_THICK, for example, stores 188.
    mailpiece.settings.horizBarThickness = BAR_THICKNESSES[v.item];
    return RC_OK;
}

constexpr LayoutOk<Values> BARS_OK = {.write = WriteBarThickness};

}  // namespace

ResultCode ApplyBarThickness(DialogRun& run, HorizontalBarsValues& values) {
    return RunLayoutOk(run, values, BARS_OK);
}

namespace {

using Row = DialogRows<Values>;
// The thickness rows must come first and in the order of BarThicknessItem, because Prepare and
// Apply use row and item as the same number.
enum { THIN, MEDIUM, THICK, COLORS, OK, CANCEL, HELP };
constexpr int THICKNESS_GROUP = 1;
constexpr int HELP_TOPIC = 71;

constexpr InkTarget BARS_INKS[] = {{ELEMENT_HORIZ_BARS, &mailpiece.horizBars.ink}};

ResultCode PressColors(DialogRun& run, Values&) {
    return ChooseColorsAndRedraw(run, {23, 7, BARS_INKS}, DrawBarsPreview);
}

constexpr DialogItem<Values> ITEMS[] = {
    Row::Radio(25, 7, "( ) Thi^n    (1/16\")", THICKNESS_GROUP, HELP_TOPIC),
    Row::Radio(25, 8, "( ) ^Medium  (1/8)\" ", THICKNESS_GROUP, HELP_TOPIC),
    Row::Radio(25, 9, "( ) Thic^k   (3/16\")", THICKNESS_GROUP, HELP_TOPIC),
    Row::Button(51, 7, BUTTON_COLORS, HELP_TOPIC, PressColors),
    Row::Button(23, 12, BUTTON_OK, HELP_TOPIC),
    Row::Button(37, 12, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(51, 12, BUTTON_HELP, HELP_TOPIC),
};
constexpr GroupBox BOXES[] = {{23, 6, 48, 10, " Thickness of bars "}};

void Prepare(DialogRun& run, Values& v) {
    SelectRadioRow(run, THIN, BAR_THICKNESS_COUNT, v.item);
    for (int item = THIN; item <= THICK; ++item) {
        Control& c = run.control(item);
        SetHitRect(c, 25, c.y, 43, c.y);
    }
}

// Under long lines the thickness is fixed: its items are greyed and Tab
// passes them over.
bool Available(const Values&, int row) { return row > THICK || BarThicknessChoosable(); }

ResultCode Apply(DialogRun& run, Values& v) {
    v.item = static_cast<BarThicknessItem>(SelectedRadioRow(run, THIN, BAR_THICKNESS_COUNT));
    return ApplyBarThickness(run, v);
}

void AfterClose(const Values&, ResultCode result) {
    if (result == RC_OK) AlreadyShown(DrawBarsPreview());
}

// With long lines the focus starts on Colors..., otherwise on the thickness.
DialogSpec<Values> BarsDialog(bool choosable) {
    // Built for each run because the first focus depends on the block type. THICKNESS_GROUP is 1,
    // so 0 names none of the radio rows and firstFocus decides.
    return {
        .frame = {21, 5, 64, 15, "LAYOUT - Horizontal Bars"},
        .controls = Controls(ITEMS),
        .boxes = BOXES,
        .firstFocus = COLORS,
        .firstFocusGroup = choosable ? THICKNESS_GROUP : 0,
        .helpTopic = HELP_TOPIC,
        .closePauseMs = 200,
        .prepare = Prepare,
        .available = Available,
        .apply = Apply,
        .afterClose = AfterClose,
    };
}

}  // namespace

ResultCode HorizontalBarsDialog() {
    const bool choosable = BarThicknessChoosable();
    // Under long lines the stored thickness is passed over: the dialog starts at thin, and OK
    // writes 63 whatever was there before.
    Values values{choosable ? BarThicknessItemOf(mailpiece.settings.horizBarThickness) : BAR_THIN};
    const DialogSpec<Values> spec = BarsDialog(choosable);
    return RunLayoutDialog(spec, values);
}
