/*
 * Lets the user choose a paper size, type a custom one and set the orientation, and stores the
 * result in paperPosition. Prepare loads the controls, with CurrentEntry matching the stored paper
 * to the list by its numbers. OfferCustomSize runs on drawing and on a change of selection, to
 * offer or dim the number parts. Apply checks a selected custom size, rewrites the Custom entry
 * and only then copies the chosen one. PaperSizes is shared beyond the dialog, and Prepare may
 * already rewrite its Custom entry.
 */
#include "output/dialogs/paper_dialog.h"

#include <cstdio>
#include <string>

#include "files/settings_records.h"
#include "messages/message_buffer.h"
#include "model/size_lists.h"
#include "output/dialogs/optional_parts.h"
#include "ui/dialog.h"
#include "ui/inch_parts.h"
#include "ui/keys.h"
#include "ui/list_box.h"
#include "ui/screen.h"

namespace {

constexpr int HELP_PAPER = 113;
constexpr int HELP_DECIMALS = 299;
constexpr int GROUP_ORIENTATION = 1;
// Same order as the four radio items: PORTRAIT + i stands for ORIENTATIONS[i].
constexpr char ORIENTATIONS[] = {'P', 'L', 'R', 'C'};

// Code here counts on this order: PartOf subtracts WIDTH_WHOLE to index the parts, Shown expects
// the decimals right after their whole part, and ITEMS must list its rows in the same sequence.
enum {
    SIZES, WIDTH_WHOLE, WIDTH_DECIMALS, HEIGHT_WHOLE, HEIGHT_DECIMALS,
    PORTRAIT, LANDSCAPE, REVERSE_PORTRAIT, REVERSE_LANDSCAPE,
    OK, CANCEL, DECIMALS, HELP, ITEM_COUNT
};

constexpr GroupBox CUSTOM_BOX = {46, 6, 64, 9, " Custom size "};

struct PaperValues {
    DialogList sizes;
    NumberField parts[4];  // width and height, whole and decimals
};

// Valid only for rows WIDTH_WHOLE to HEIGHT_DECIMALS, which map to parts 0 to 3.
NumberField& PartOf(PaperValues& v, int row) { return v.parts[row - WIDTH_WHOLE]; }

bool CustomSelected(const PaperValues& v) {
    return v.sizes.box.selected == CustomEntryIndex(PaperSizes);
}

void DrawParts(const PaperValues& v) {
    for (const NumberField& part : v.parts) DrawNumberField(part);
}

// The custom size counts only while Custom is selected: otherwise its
// group and labels are dimmed, without hot letters, out of reach.
void OfferCustomSize(DialogRun& run, const PaperValues& v) {
    const bool offered = CustomSelected(v);
    OfferParts(run, WIDTH_WHOLE, HEIGHT_DECIMALS, offered);
    // The title is written again over the box's top edge, since its colour follows the selection
    // while the box itself is fixed.
    WriteAt(CUSTOM_BOX.x1 + 1, CUSTOM_BOX.y1, CUSTOM_BOX.title,
            SlotColor(offered ? SLOT_DIALOG_TEXT : SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK));
    // The numbers come last: the labels just redrawn contain blanks where the digits stand. The
    // width label starts at column 48, so its blanks cover the whole part at 55 and the decimals
    // at 58.
    DrawParts(v);
}

void SelectionChanged(DialogRun& run, PaperValues& v, int) { OfferCustomSize(run, v); }

// The entry of the current paper's two numbers; Custom, rewritten with
// them, when no other entry has them.
int CurrentEntry() {
    int width = 0, height = 0;
    EntryNumbers(paperPosition.paperEntry, width, height);
    // The match is by size and not by name, so a paper stored under another name still finds an
    // entry with its numbers.
    const int found = FindSizeEntry(PaperSizes, width, height);
    if (found >= 0) return found;
    SetCustomEntryValues(PaperSizes, width, height);
    return CustomEntryIndex(PaperSizes);
}

void Prepare(DialogRun& run, PaperValues& v) {
    // This must come before the list is filled: it may rewrite the Custom entry, and the list
    // would otherwise show the old text.
    const int entry = CurrentEntry();
    BindList(run.control(SIZES), v.sizes);
    AlreadyShown(FillTexts(v.sizes.box, SizeListTexts(PaperSizes)));
    v.sizes.box.selected = entry;
    // Scrolls just far enough to make the selected entry the last visible row: entry 12 with 8
    // rows gives top 5, showing 5 to 12.
    if (entry >= VisibleRows(v.sizes.box)) v.sizes.box.top = entry - VisibleRows(v.sizes.box) + 1;
    int width = 0, height = 0;
    // The parts show the Custom entry's size whatever paper is selected, so they are ready when
    // the user moves to Custom.
    EntryNumbers(PaperSizes.entries[CustomEntryIndex(PaperSizes)], width, height);
    SetUpInchParts(PartOf(v, WIDTH_WHOLE), PartOf(v, WIDTH_DECIMALS), 55, 58, 7, 2, width);
    SetUpInchParts(PartOf(v, HEIGHT_WHOLE), PartOf(v, HEIGHT_DECIMALS), 55, 58, 8, 2, height);
    // The controls keep pointers into v, so the values must outlive the dialog's run.
    for (int row = WIDTH_WHOLE; row <= HEIGHT_DECIMALS; ++row) run.control(row).value = &PartOf(v, row);
    for (int i = 0; i < 4; ++i) run.control(PORTRAIT + i).state = paperPosition.orientation == ORIENTATIONS[i];
    // A stored orientation that is none of the four letters is shown as portrait, so one item is
    // set in any case.
    if (paperPosition.orientation != 'L' && paperPosition.orientation != 'R' && paperPosition.orientation != 'C')
        run.control(PORTRAIT).state = 1;
}

void Draw(DialogRun& run, const PaperValues& v) { OfferCustomSize(run, v); }

ResultCode ShowDecimalsHelp(DialogRun&, PaperValues&) {
    ShowHelpTopicInDialogColours(HELP_DECIMALS);
    return RC_OK;
}

// The caller formats the message first. The focus then moves to the field to correct, and the
// failure code travels back through Apply.
ResultCode Refuse(DialogRun& run, int row, ResultCode code) {
    const ResultCode shown = ShowErrorAndFail(code);
    FocusControl(run.control(row));
    return shown;
}

// Quotes the size from the parts' own text rather than the computed value, so 08 and 500 appear as
// 08.500.
std::string Shown(PaperValues& v, int whole) {
    return PartText(PartOf(v, whole)) + "." + PartText(PartOf(v, whole + 1));
}

// The custom size's refusals, the first that applies.
ResultCode CheckCustomSize(DialogRun& run, PaperValues& v) {
    const long width = InchValue(PartOf(v, WIDTH_WHOLE), PartOf(v, WIDTH_DECIMALS));
    const long height = InchValue(PartOf(v, HEIGHT_WHOLE), PartOf(v, HEIGHT_DECIMALS));
    const std::string w = Shown(v, WIDTH_WHOLE), h = Shown(v, HEIGHT_WHOLE);
    // Both zero is tested first, because the width test below would otherwise catch it and blame
    // the width alone.
    if (width == 0 && height == 0) {
        FormatMessage("Please enter the Width and Height for the custom paper size.");
        return Refuse(run, WIDTH_WHOLE, RC_BAD_WIDTH);
    }
    if (width <= 0) {
        FormatMessage("%s\" is not a valid value for Custom size Width. Please enter a different value for "
                      "the Width.",
                      w.c_str());
        return Refuse(run, WIDTH_WHOLE, RC_BAD_WIDTH);
    }
    if (height <= 0) {
        FormatMessage("%s\" is not a valid value for Custom size Height. Please enter a different value for "
                      "the Height.",
                      h.c_str());
        return Refuse(run, HEIGHT_WHOLE, RC_BAD_HEIGHT);
    }
    // A custom size is entered upright, with turning left to the orientation: 11.000 by 8.500 is
    // refused, 8.500 by 11.000 passes, and so does a square.
    if (width > height) {
        FormatMessage("In the Custom size box, you typed %s\" for the Width and %s\" for the Height. The Width "
                      "must be less than or the same as the Height. Please switch the values for Width and "
                      "Height.",
                      w.c_str(), h.c_str());
        return Refuse(run, WIDTH_WHOLE, RC_BAD_WIDTH);
    }
    // The records keep the size in 16 bits.
    if (height > INCH_PARTS_MAX) {
        // Two digits and three decimals can reach 99999, well over 32767. The width needs no test
        // of its own, being no larger than the height by now.
        FormatMessage("%s\" is too large for the Custom size Height. Please type %d.%03d\" or less.", h.c_str(),
                      INCH_PARTS_MAX / 1000, INCH_PARTS_MAX % 1000);
        return Refuse(run, HEIGHT_WHOLE, RC_BAD_HEIGHT);
    }
    return RC_OK;
}

void RewriteCustom(PaperValues& v) {
    const long width = InchValue(PartOf(v, WIDTH_WHOLE), PartOf(v, WIDTH_DECIMALS));
    const long height = InchValue(PartOf(v, HEIGHT_WHOLE), PartOf(v, HEIGHT_DECIMALS));
    SetCustomEntryValues(PaperSizes, static_cast<int>(width), static_cast<int>(height));
}

ResultCode Apply(DialogRun& run, PaperValues& v) {
    // A list without a selection counts as its first entry, which keeps the index below from going
    // negative.
    const int entry = v.sizes.box.selected < 0 ? 0 : v.sizes.box.selected;
    if (CustomSelected(v)) {
        // A refused size returns before anything is written, so PaperSizes and paperPosition both
        // keep their values.
        const ResultCode rc = CheckCustomSize(run, v);
        if (rc != RC_OK) return rc;
    }
    // Must precede the copy: when Custom is selected, the text copied next has to carry the
    // numbers just typed.
    RewriteCustom(v);
    // The copy is cut to the record's size if need be and always ends in a null.
    std::snprintf(paperPosition.paperEntry, sizeof paperPosition.paperEntry, "%s", PaperSizes.entries[entry]);
    for (int i = 0; i < 4; ++i)
        if (run.control(PORTRAIT + i).state == 1) paperPosition.orientation = ORIENTATIONS[i];
    return RC_OK;
}

using Row = DialogRows<PaperValues>;
constexpr DialogItem<PaperValues> ITEMS[ITEM_COUNT] = {
    WithChange(Row::List(9, 6, 44, 15, " Paper/Envelope si^ze ", HELP_PAPER), SelectionChanged),
    Row::NumberPart(48, 7, "^Width:   .   \"", EditNumberControl, 2, 55, HELP_PAPER),
    Row::NumberPart(58, 7, "", EditNumberControl, 3, 58, HELP_PAPER, WIDTH_WHOLE),
    Row::NumberPart(47, 8, "Heigh^t:   .   \"", EditNumberControl, 2, 55, HELP_PAPER),
    Row::NumberPart(58, 8, "", EditNumberControl, 3, 58, HELP_PAPER, HEIGHT_WHOLE),
    Row::Radio(47, 11, "( ) ^Portrait    ", GROUP_ORIENTATION, HELP_PAPER),
    Row::Radio(47, 12, "( ) ^Landscape   ", GROUP_ORIENTATION, HELP_PAPER),
    Row::Radio(47, 13, "( ) Reverse Port", GROUP_ORIENTATION, HELP_PAPER),
    Row::Radio(47, 14, "( ) Reverse Land", GROUP_ORIENTATION, HELP_PAPER),
    Row::Button(10, 17, BUTTON_OK, HELP_PAPER),
    Row::Button(24, 17, BUTTON_CANCEL, HELP_PAPER),
    Row::Button(38, 17, BUTTON_DECIMALS, HELP_DECIMALS, ShowDecimalsHelp),
    Row::Button(52, 17, BUTTON_HELP, HELP_PAPER),
};
constexpr GroupBox BOXES[] = {CUSTOM_BOX, {45, 10, 64, 15, " Orientation "}};

const DialogSpec<PaperValues> PAPER_DIALOG = {.frame = {8, 5, 65, 20, "Paper"},
                                              .controls = Controls(ITEMS),
                                              .boxes = BOXES,
                                              .firstFocus = SIZES,
                                              .helpTopic = HELP_PAPER,
                                              .prepare = Prepare,
                                              .draw = Draw,
                                              .apply = Apply};

}  // namespace

ResultCode PaperDialog() {
    // Lives here until RunDialog returns, because Prepare hands its address to the controls.
    PaperValues values;
    return RunDialog(PAPER_DIALOG, values);
}
