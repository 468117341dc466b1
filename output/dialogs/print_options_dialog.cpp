/*
 * Chooses which separations are printed and, for PostScript printers, the exposure and lateral
 * reverse. Prepare turns the stored separation list into check marks on a grid of names,
 * KeepCheckingRules keeps the marks consistent as they change, and Apply turns them back into a
 * list in printOptions. The list holds either one code for the whole choice or a run of ink
 * numbers, closed by LIST_END.
 */
#include "output/dialogs/print_options_dialog.h"

#include <cstring>

#include "files/settings_records.h"
#include "messages/message_report.h"
#include "model/font_numbers.h"
#include "output/dialogs/separation_grid.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

constexpr int HELP_PRINT_OPTIONS = 115;
constexpr MessageId MESSAGE_NO_SEPARATION{62};
constexpr int GROUP_EXPOSURE = 1;
constexpr int GROUP_REVERSE = 2;

// POSITIVE to REVERSE_NO must stay together: Available tests them as one range.
enum { GRID, POSITIVE, NEGATIVE, REVERSE_YES, REVERSE_NO, OK, CANCEL, HELP, ITEM_COUNT };

struct PrintOptionsValues {
    DialogGrid grid;
    SeparationEntries entries;
};

bool IsWhole(const std::string& text) { return text == ENTRY_ALL_COLORS || text == ENTRY_COMPOSITE; }

// ALL COLORS and COMPOSITE stand alone; ink names go together.
void KeepCheckingRules(CheckGrid& grid, void*) {
    // Without a current item there is no index to use. Removing a check also changes nothing else,
    // so the grid can end up with none checked; Apply refuses that.
    if (grid.current == GRID_NO_ITEM) return;
    const CheckGridItem& changed = grid.items[static_cast<std::size_t>(grid.current)];
    if (changed.checked != 1) return;
    for (CheckGridItem& item : grid.items) {
        if (&item == &changed) continue;
        // Checking COMPOSITE clears every other entry. Checking an ink clears ALL COLORS and
        // COMPOSITE but leaves the other inks checked.
        if (IsWhole(changed.text) || IsWhole(item.text)) item.checked = 0;
    }
    DrawCheckGrid(grid, DialogGridColors(), true);
}

bool ChoiceChecks(const std::string& text, int inksInUse) {
    const std::int16_t* choice = printOptions.separations;
    // With fewer than two inks there is nothing to choose between, so the stored list is ignored
    // and each entry starts checked.
    if (inksInUse < 2) return true;
    if (text == ENTRY_ALL_COLORS) return choice[0] == SEPARATION_ALL;
    if (text == ENTRY_COMPOSITE) return choice[0] == SEPARATION_COMPOSITE;
    for (int i = 0; i < SEPARATION_LIST_SIZE && choice[i] != LIST_END; ++i) {
        // The bounds test keeps a stored number outside the ink table from being used as an index.
        // Inks are matched by name, so an entry is checked as soon as one chosen ink bears its
        // name.
        if (choice[i] >= 0 && choice[i] < INK_COUNT && text == mailpiece.settings.inkNames[choice[i]].data())
            return true;
    }
    return false;
}

// Exposure and lateral reverse are PostScript's: shown dimmed, without
// hot letters, out of reach, for any other printer.
bool Available(const PrintOptionsValues& v, int row) {
    if (row == GRID) return GridOffersChoice(v.entries);
    return row < POSITIVE || row > REVERSE_NO || IsPostScriptType(printerSetup.printerType);
}

void Prepare(DialogRun& run, PrintOptionsValues& v) {
    BindGrid(run.control(GRID), v.grid);
    v.entries = BuildSeparationEntries(true);
    std::vector<int> checked;
    // One flag for each text, in the same order, as SetGridItems gets the two lists side by side.
    for (const std::string& text : v.entries.texts) checked.push_back(ChoiceChecks(text, v.entries.inksInUse));
    AlreadyShown(SetGridItems(v.grid.grid, v.entries.texts, checked));
    v.grid.onChange = {KeepCheckingRules, nullptr};
    // Any value but 'N' shows as Positive, so exactly one button of the pair is on whatever the
    // record holds. Lateral reverse works the same way, with any nonzero value as Yes.
    run.control(POSITIVE).state = printOptions.exposure != 'N';
    run.control(NEGATIVE).state = printOptions.exposure == 'N';
    run.control(REVERSE_YES).state = printOptions.lateralReverse != 0;
    run.control(REVERSE_NO).state = printOptions.lateralReverse == 0;
}

void Draw(DialogRun&, const PrintOptionsValues&) {
    if (IsPostScriptType(printerSetup.printerType)) return;
    const int dim = SlotColor(SLOT_DIALOG_DIM), back = SlotColor(SLOT_DIALOG_BACK);
    // Writes the box titles again in the dim colour, so text and position must match those in
    // BOXES.
    WriteAt(27, 12, " Exposure ", dim, back);
    WriteAt(49, 12, " Lateral Reverse? ", dim, back);
}

// The choice in grid order: ALL COLORS or COMPOSITE alone, else the inks
// of every checked name.
ResultCode Apply(DialogRun& run, PrintOptionsValues& v) {
    std::int16_t list[SEPARATION_LIST_SIZE] = {LIST_END};
    int count = 0;
    for (const CheckGridItem& item : v.grid.grid.items) {
        if (item.checked != 1) continue;
        if (IsWhole(item.text)) {
            // Replaces any inks gathered before this entry: the list becomes the one code and
            // LIST_END, and the loop ends.
            list[0] = item.text == ENTRY_ALL_COLORS ? SEPARATION_ALL : SEPARATION_COMPOSITE;
            list[1] = LIST_END;
            count = 1;
            break;
        }
        AddInksNamed(item.text, list, count);
    }
    // Refused before anything is stored, so the earlier choice stays in printOptions.
    if (count == 0) return RefuseNothingChecked(run, GRID, MESSAGE_NO_SEPARATION);
    // Copies the whole array, including the unused places after LIST_END.
    std::memcpy(printOptions.separations, list, sizeof list);
    // Runs for other printers too: their buttons are out of reach and still hold what Prepare set
    // from the record.
    printOptions.exposure = run.control(NEGATIVE).state == 1 ? 'N' : 'P';
    printOptions.lateralReverse = run.control(REVERSE_YES).state == 1 ? 1 : 0;
    return RC_OK;
}

using Row = DialogRows<PrintOptionsValues>;
constexpr DialogItem<PrintOptionsValues> ITEMS[ITEM_COUNT] = {
    Row::Grid(28, 6, 66, 11, " Print which colo^r separations? ", HELP_PRINT_OPTIONS),
    Row::Radio(29, 13, "( ) ^Positive", GROUP_EXPOSURE, HELP_PRINT_OPTIONS),
    Row::Radio(29, 14, "( ) Ne^gative", GROUP_EXPOSURE, HELP_PRINT_OPTIONS),
    Row::Radio(54, 13, "( ) ^Yes", GROUP_REVERSE, HELP_PRINT_OPTIONS),
    Row::Radio(54, 14, "( ) ^No", GROUP_REVERSE, HELP_PRINT_OPTIONS),
    Row::Button(27, 16, BUTTON_OK, HELP_PRINT_OPTIONS),
    Row::Button(41, 16, BUTTON_CANCEL, HELP_PRINT_OPTIONS),
    Row::Button(56, 16, BUTTON_HELP, HELP_PRINT_OPTIONS),
};
constexpr GroupBox BOXES[] = {{26, 12, 45, 15, " Exposure "}, {48, 12, 68, 15, " Lateral Reverse? "}};

const DialogSpec<PrintOptionsValues> PRINT_OPTIONS_DIALOG = {.frame = {24, 5, 70, 19, "Print - Options"},
                                                              .controls = Controls(ITEMS),
                                                              .boxes = BOXES,
                                                              .helpTopic = HELP_PRINT_OPTIONS,
                                                              .prepare = Prepare,
                                                              .available = Available,
                                                              .draw = Draw,
                                                              .apply = Apply};

}  // namespace

ResultCode PrintOptionsDialog() {
    // The first focus: the grid when it offers a choice, else OK for a
    // printer without the PostScript options, else the exposure.
    DialogSpec<PrintOptionsValues> spec = PRINT_OPTIONS_DIALOG;
    // The spec is copied because the focus depends on the inks and printer of the moment. Prepare
    // builds the entries again for the grid itself.
    if (GridOffersChoice(BuildSeparationEntries(true))) {
        spec.firstFocus = GRID;
    } else if (!IsPostScriptType(printerSetup.printerType)) {
        spec.firstFocus = OK;
    } else {
        // Names the group instead of a row, since either Positive or Negative may be the button
        // that is on.
        spec.firstFocusGroup = GROUP_EXPOSURE;
    }
    PrintOptionsValues values;
    return RunDialog(spec, values);
}
