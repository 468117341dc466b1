/*
 * Edits the number-up counts, centring, offsets and spacings held in the shared paperPosition
 * record. Prepare copies the record into the number fields of a PositionValues, the user types
 * into those copies, and Apply checks both counts and all four lengths before it writes the first
 * value back, so a refused entry leaves the record as it was. The row enum, LENGTHS, the parts
 * array and ITEMS describe the same fields in the same order and have to change together.
 */
#include "output/dialogs/position_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/settings_records.h"
#include "messages/message_buffer.h"
#include "output/dialogs/optional_parts.h"
#include "ui/dialog.h"
#include "ui/inch_parts.h"

namespace {

constexpr int HELP_POSITION = 114;

// The order is part of the arithmetic: each length takes two neighbouring rows from LEFT_WHOLE on,
// whole part first. Length 2 (horizontal spacing) starts at LEFT_WHOLE + 2 * 2, which is
// HORIZONTAL_WHOLE.
enum {
    ACROSS, DOWN, CENTERED,
    LEFT_WHOLE, LEFT_DECIMALS, TOP_WHOLE, TOP_DECIMALS,
    HORIZONTAL_WHOLE, HORIZONTAL_DECIMALS, VERTICAL_WHOLE, VERTICAL_DECIMALS,
    OK, CANCEL, HELP, ITEM_COUNT
};

// The four lengths: the row of their integer part and their names.
struct Length {
    int whole;
    const char* name;
};
// The index here is also the length number RecordText takes, so both must list left, top,
// horizontal, vertical.
const Length LENGTHS[] = {
    {LEFT_WHOLE, "From left"},
    {TOP_WHOLE, "From top"},
    {HORIZONTAL_WHOLE, "Horiz spacing"},
    {VERTICAL_WHOLE, "Vert spacing"},
};

struct PositionValues {
    NumberField across, down;
    NumberField parts[8];  // whole and decimals of each length, in table order
};

// The result points into p itself, so Apply can write through it as well as read. The length must
// be 0 to 3.
char* RecordText(PaperPosition& p, int length) {
    char* texts[] = {p.fromLeft, p.fromTop, p.horizontalSpacing, p.verticalSpacing};
    return texts[length];
}

// Valid for LEFT_WHOLE to VERTICAL_DECIMALS only: HORIZONTAL_WHOLE, for example, gives parts[4].
NumberField& PartOf(PositionValues& v, int row) { return v.parts[row - LEFT_WHOLE]; }

void DrawParts(const PositionValues& v) {
    DrawNumberField(v.across);
    DrawNumberField(v.down);
    for (const NumberField& part : v.parts) DrawNumberField(part);
}

// While centred is ticked the offsets mean nothing: dimmed, without hot
// letters, out of reach.
void OfferOffsets(DialogRun& run, const PositionValues& v, bool offered) {
    // The range stops at TOP_DECIMALS, so the spacings stay within reach: they still count when
    // the block is centred.
    OfferParts(run, LEFT_WHOLE, TOP_DECIMALS, offered);
    // The labels hold the parts' cells: the parts go back over them.
    DrawParts(v);
}

// The controls get pointers into v, so v has to outlive the dialog run; PositionDialog keeps it on
// its stack until RunDialog returns.
void Prepare(DialogRun& run, PositionValues& v) {
    const PaperPosition& p = paperPosition;
    SetUpIntegerPart(v.across, 50, 7, "", 0);
    SetUpIntegerPart(v.down, 50, 8, "", 0);
    // These settings and the texts below replace what SetUpIntegerPart put in the fields, so they
    // have to come after it.
    v.across.padKind = v.down.padKind = PAD_NONE;
    v.across.autoAdvance = v.down.autoAdvance = 0;
    std::snprintf(v.across.text, sizeof v.across.text, "%d", p.across);
    std::snprintf(v.down.text, sizeof v.down.text, "%d", p.down);
    run.control(ACROSS).value = &v.across;
    run.control(DOWN).value = &v.down;
    // Screen columns of the whole and decimal parts. They repeat the columns in ITEMS, and the
    // decimal point of the label falls between them: a whole part at 28 to 30, the point at 31,
    // decimals from 32.
    const int columns[4][2] = {{28, 32}, {53, 57}, {28, 32}, {53, 57}};
    for (int length = 0; length < 4; ++length) {
        const int row = LEFT_WHOLE + 2 * length;
        // Lengths 0 and 1 are the offsets on screen row 12, lengths 2 and 3 the spacings on row
        // 13. An empty record text reads as 0.
        SetUpInchParts(PartOf(v, row), PartOf(v, row + 1), columns[length][0], columns[length][1],
                       length < 2 ? 12 : 13, 3, std::atoi(RecordText(paperPosition, length)));
        run.control(row).value = &PartOf(v, row);
        run.control(row + 1).value = &PartOf(v, row + 1);
    }
    run.control(CENTERED).state = p.centered != 0;
}

void Draw(DialogRun& run, const PositionValues& v) {
    if (run.control(CENTERED).state == 1) {
        // OfferOffsets draws the number fields itself, so only the other branch has to call
        // DrawParts.
        OfferOffsets(run, v, false);
    } else {
        DrawParts(v);
    }
}

ResultCode ToggleCentered(DialogRun& run, PositionValues& v) {
    // Expects the box to hold its new state already: ticked (1) withdraws the offsets, clear
    // offers them again.
    OfferOffsets(run, v, run.control(CENTERED).state != 1);
    return RC_OK;
}

// Builds one sentence from what was typed and the direction. An empty across field gives: You
// didn't type anything for "Number of mailpieces across." The focus moves to the field once the
// message has been shown.
ResultCode RefuseCount(DialogRun& run, int row, const NumberField& field, const char* what, ResultCode code) {
    const std::string typed = PartText(field);
    char said[64];
    if (typed.empty()) {
        std::snprintf(said, sizeof said, "You didn't type anything");
    } else {
        std::snprintf(said, sizeof said, "You typed \"%s\"", typed.c_str());
    }
    FormatMessage("%s for \"Number of mailpieces %s.\" \"Number of mailpieces %s\" must be at least 1. "
                  "Please type a valid number.",
                  said, what, what);
    const ResultCode shown = ShowErrorAndFail(code);
    FocusControl(run.control(row));
    return shown;
}

// A length the records cannot hold is refused at its field.
ResultCode RefuseTooLarge(DialogRun& run, int row, PositionValues& v, const char* name) {
    // The limit is held in thousandths of an inch; %03d keeps its leading zeros, so a limit of
    // 5050 would read 5.050.
    FormatMessage("%s.%s\" is too large for \"%s\". Please type %d.%03d\" or less.",
                  PartText(PartOf(v, row)).c_str(), PartText(PartOf(v, row + 1)).c_str(), name,
                  INCH_PARTS_MAX / 1000, INCH_PARTS_MAX % 1000);
    const ResultCode shown = ShowErrorAndFail(RC_INVALID);
    FocusControl(run.control(row));
    return shown;
}

ResultCode Apply(DialogRun& run, PositionValues& v) {
    // An empty field converts to 0 and is refused by the same test as a typed 0.
    const long across = std::strtol(v.across.text, nullptr, 10);
    if (across < 1) return RefuseCount(run, ACROSS, v.across, "across", RC_BAD_ACROSS);
    const long down = std::strtol(v.down.text, nullptr, 10);
    if (down < 1) return RefuseCount(run, DOWN, v.down, "down", RC_BAD_DOWN);
    for (int length = 0; length < 4; ++length) {
        const int row = LENGTHS[length].whole;
        // This loop only checks. Storing waits for the second loop, so a vertical spacing that is
        // too large cannot leave new offsets behind.
        if (InchValue(PartOf(v, row), PartOf(v, row + 1)) > INCH_PARTS_MAX)
            return RefuseTooLarge(run, row, v, LENGTHS[length].name);
    }
    PaperPosition& p = paperPosition;
    p.across = static_cast<std::int16_t>(across);
    p.down = static_cast<std::int16_t>(down);
    p.centered = run.control(CENTERED).state == 1 ? 1 : 0;
    // The offsets are stored even when centred is ticked, so they are there again when the box is
    // cleared later.
    for (int length = 0; length < 4; ++length) {
        const int row = LENGTHS[length].whole;
        std::snprintf(RecordText(p, length), SPACING_TEXT_SIZE, "%s",
                      InchText(PartOf(v, row), PartOf(v, row + 1)).c_str());
    }
    return RC_OK;
}

using Row = DialogRows<PositionValues>;
// One entry for each enum row, in enum order. The blanks in a label leave room for the two parts,
// so changing a label's length moves its decimal point away from the fields.
constexpr DialogItem<PositionValues> ITEMS[ITEM_COUNT] = {
    Row::NumberPart(20, 7, "Number of mailpieces ^across:", EditNumberControl, 2, 50, HELP_POSITION),
    Row::NumberPart(20, 8, "Number of mailpieces ^down:", EditNumberControl, 2, 50, HELP_POSITION),
    Row::CheckBox(13, 11, "[ ] Cente^red horizontally and vertically", HELP_POSITION, ToggleCentered),
    Row::NumberPart(13, 12, "From ^left:        .   \"", EditNumberControl, 3, 28, HELP_POSITION),
    Row::NumberPart(32, 12, "", EditNumberControl, 3, 32, HELP_POSITION, LEFT_WHOLE),
    Row::NumberPart(39, 12, "From ^top:        .   \"", EditNumberControl, 3, 53, HELP_POSITION),
    Row::NumberPart(57, 12, "", EditNumberControl, 3, 57, HELP_POSITION, TOP_WHOLE),
    Row::NumberPart(13, 13, "Hori^z spacing:    .   \"", EditNumberControl, 3, 28, HELP_POSITION),
    Row::NumberPart(32, 13, "", EditNumberControl, 3, 32, HELP_POSITION, HORIZONTAL_WHOLE),
    Row::NumberPart(39, 13, "^Vert spacing:    .   \"", EditNumberControl, 3, 53, HELP_POSITION),
    Row::NumberPart(57, 13, "", EditNumberControl, 3, 57, HELP_POSITION, VERTICAL_WHOLE),
    Row::Button(12, 17, BUTTON_OK, HELP_POSITION),
    Row::Button(31, 17, BUTTON_CANCEL, HELP_POSITION),
    Row::Button(50, 17, BUTTON_HELP, HELP_POSITION),
};
constexpr GroupBox BOXES[] = {{11, 6, 62, 9, " Number up "}, {11, 10, 62, 14, " Where to print "}};

const DialogSpec<PositionValues> POSITION_DIALOG = {.frame = {10, 5, 63, 20, "Position"},
                                                     .controls = Controls(ITEMS),
                                                     .boxes = BOXES,
                                                     .firstFocus = ACROSS,
                                                     .helpTopic = HELP_POSITION,
                                                     .prepare = Prepare,
                                                     .draw = Draw,
                                                     .apply = Apply};

}  // namespace

ResultCode PositionDialog() {
    PositionValues values;
    return RunDialog(POSITION_DIALOG, values);
}
