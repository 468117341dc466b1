/*
 * Offers five Yes/No questions as ten radio items and turns the answers into the design's
 * perimeter settings. PerimeterDialog reads the settings into a PerimeterChoices, Prepare sets the
 * radio items from it, and on OK Apply reads them back and has RunLayoutOk write them and lay the
 * design out. Until then the design is untouched, so Cancel has nothing to undo. Row numbers tie
 * it all together: they index the answers, the hot keys and, through YES_OF and NO_OF, the
 * controls.
 */
#include "layout/perimeter_dialog.h"

#include "layout/layout_dialog.h"
#include "layout/radio_rows.h"
#include "preview/perimeter.h"

PerimeterChoices ReadPerimeterChoices() {
    const MailpieceSettings& s = mailpiece.settings;
    PerimeterChoices choices;
    // Only exactly 1 counts as Yes; another value shows as No and becomes 0 on OK.
    choices.yes[PERIMETER_TRIM] = s.trimMarks == 1;
    choices.yes[PERIMETER_CORNER] = s.cornerMarks == 1;
    choices.yes[PERIMETER_REGISTRATION] = s.registrationMarks == 1;
    choices.yes[PERIMETER_ID_TEXT] = s.idText == 1;
    choices.yes[PERIMETER_BLEED] = s.bleed >= 1;
    return choices;
}

namespace {

ResultCode WritePerimeterOptions(DialogRun&, PerimeterChoices& choices) {
    MailpieceSettings& s = mailpiece.settings;
    s.trimMarks = choices.yes[PERIMETER_TRIM] ? 1 : 0;
    s.cornerMarks = choices.yes[PERIMETER_CORNER] ? 1 : 0;
    s.registrationMarks = choices.yes[PERIMETER_REGISTRATION] ? 1 : 0;
    s.idText = choices.yes[PERIMETER_ID_TEXT] ? 1 : 0;
    // The width is not kept: a design with a bleed of 125 opens as Yes, and OK makes it 250.
    s.bleed = choices.yes[PERIMETER_BLEED] ? BLEED_QUARTER_INCH : 0;
    return RC_OK;
}

// There is no check step, and writeLaysOut stays false, so RunLayoutOk computes the layout after
// the write.
constexpr LayoutOk<PerimeterChoices> PERIMETER_OK = {.write = WritePerimeterOptions};

}  // namespace

ResultCode ApplyPerimeterOptions(DialogRun& run, PerimeterChoices& choices) {
    return RunLayoutOk(run, choices, PERIMETER_OK);
}

namespace {

using Row = DialogRows<PerimeterChoices>;
constexpr int HELP_TOPIC = 91;
constexpr int FIRST_ROW = 7;
constexpr int YES_COLUMN = 54, NO_COLUMN = 64;
// Rows 0 to 9 are the Yes and No items, two to a question; then the buttons.
constexpr int YES_OF(int row) { return 2 * row; }
// Row 3, for example, has Yes at item 6 and No at item 7.
constexpr int NO_OF(int row) { return 2 * row + 1; }
// The buttons follow the ten answers, so OK is 10, CANCEL 11 and HELP 12; ITEMS must keep that
// order.
enum { OK = 2 * PERIMETER_ROW_COUNT, CANCEL, HELP };

// The hot letter of each question, which its current answer carries.
constexpr int ROW_HOT_KEYS[PERIMETER_ROW_COUNT] = {'T', 'N', 'R', 'I', 'B'};

// Each row is a group of its own: Left and Right toggle its answer, Up and
// Down go to the row above or below (wrapping), Tab to OK, Shift+Tab to
// Help.
constexpr DialogItem<PerimeterChoices> Answer(int row, bool yes) {
    // Adding the count less one steps back without going negative: above row 0 is (0 + 5 - 1) % 5
    // = 4, and below row 4 is (4 + 1) % 5 = 0.
    const int above = (row + PERIMETER_ROW_COUNT - 1) % PERIMETER_ROW_COUNT;
    const int below = (row + 1) % PERIMETER_ROW_COUNT;
    const int other = yes ? NO_OF(row) : YES_OF(row);
    return WithLinks(Row::Radio(yes ? YES_COLUMN : NO_COLUMN, FIRST_ROW + row,
                                yes ? "( ) Yes" : "( ) No", row + 1, HELP_TOPIC),
                     DialogLinks{.next = OK,
                                 .prev = HELP,
                                 .up = YES_OF(above),
                                 .down = YES_OF(below),
                                 .left = other,
                                 .right = other});
}

constexpr DialogItem<PerimeterChoices> ITEMS[] = {
    Answer(0, true), Answer(0, false), Answer(1, true), Answer(1, false),
    Answer(2, true), Answer(2, false), Answer(3, true), Answer(3, false),
    Answer(4, true), Answer(4, false),
    // OK's Shift+Tab goes back to the trim row's answer.
    WithLinks(Row::Button(24, 14, BUTTON_OK, HELP_TOPIC), DialogLinks{.prev = YES_OF(0)}),
    Row::Button(41, 14, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(58, 14, BUTTON_HELP, HELP_TOPIC),
};

constexpr FixedText QUESTIONS[] = {
    {24, 7, "Create ^trim marks?"},
    {24, 8, "Create cor^ner marks?"},
    {24, 9, "Create ^registration marks?"},
    {24, 10, "Create ^ID text?"},
    {24, 11, "Create 1/4-inch ^bleed area?"},
};

// Undoes the row + 1 that Answer gives as the group: group 3 is row 2.
int RowOfAnswer(const Control& item) { return item.group - 1; }

// The row's hot letter goes with its answer.
void GiveRowHotKey(DialogRun& run, int row, bool yes) {
    // Offset 0 in the pair is Yes and 1 is No, the order in which ITEMS lists them.
    GiveHotKeyToRow(run, YES_OF(row), 2, yes ? 0 : 1, ROW_HOT_KEYS[row]);
}

// Runs on each new selection, so that the hot letter follows the answer.
void AnswerSelected(DialogRun& run, PerimeterChoices&, int item) {
    const int row = RowOfAnswer(run.control(item));
    GiveRowHotKey(run, row, item == YES_OF(row));
}

void Prepare(DialogRun& run, PerimeterChoices& choices) {
    for (int row = 0; row < PERIMETER_ROW_COUNT; ++row) {
        Control& yes = run.control(YES_OF(row));
        Control& no = run.control(NO_OF(row));
        yes.state = choices.yes[row] ? 1 : 0;
        // Exactly one of the pair is on, which lets Apply read the Yes item alone.
        no.state = 1 - yes.state;
        // The click areas match the labels: "( ) Yes" is 7 wide, columns 54 to 60, and "( ) No" is
        // 6 wide, columns 64 to 69.
        SetHitRect(yes, YES_COLUMN, yes.y, 60, yes.y);
        SetHitRect(no, NO_COLUMN, no.y, 69, no.y);
        // The hot letter must start on the answer the dialog opens with, before any selection is
        // made.
        GiveRowHotKey(run, row, choices.yes[row]);
    }
}

ResultCode Apply(DialogRun& run, PerimeterChoices& choices) {
    for (int row = 0; row < PERIMETER_ROW_COUNT; ++row)
        choices.yes[row] = run.control(YES_OF(row)).state == 1;
    return ApplyPerimeterOptions(run, choices);
}

void AfterClose(const PerimeterChoices&, ResultCode result) {
    // Nothing here changes the design before OK, so a cancelled dialog needs no redraw.
    if (result == RC_OK) AlreadyShown(DrawPerimeterMarks());
}

const DialogSpec<PerimeterChoices> PERIMETER_DIALOG = {
    .frame = {22, 5, 71, 17, "LAYOUT - Perimeter Options"},
    .controls = Controls(ITEMS),
    .texts = QUESTIONS,
    .firstFocusGroup = 1,
    .helpTopic = HELP_TOPIC,
    .openPauseMs = 100,
    .closePauseMs = 200,
    .prepare = Prepare,
    .apply = Apply,
    .onSelect = AnswerSelected,
    .afterClose = AfterClose,
};

}  // namespace

ResultCode PerimeterDialog() {
    PerimeterChoices choices = ReadPerimeterChoices();
    return RunLayoutDialog(PERIMETER_DIALOG, choices);
}
