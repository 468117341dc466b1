/*
 * Edits the six address lines in the global addressWorkingLines, so that the design's own lines
 * stay untouched until OK. The six line controls share one EditField: EditAddressLine loads a line
 * into it, runs the editor, stores the text back and lets LineKey act on the key that ended the
 * editing. OK goes through RunLayoutOk to CheckLines, then to StoreLines, which hands over to
 * ApplyMailingAddress. The working lines must be filled before the dialog runs, since its first
 * drawing already reads them.
 */
#include "layout/mailing_address_dialog.h"

#include <cstdio>
#include <cstring>

#include "layout/address_editing.h"
#include "layout/address_targets.h"
#include "layout/delivery_address_breakdown.h"
#include "layout/element_choice.h"
#include "layout/layout_dialog.h"
#include "model/geometry.h"
#include "model/mp_type.h"
#include "model/text_trim.h"
#include "model/zip_code.h"
#include "preview/preview.h"
#include "ui/dialog.h"
#include "ui/edit_text.h"
#include "ui/key_hints.h"

namespace {

constexpr int HELP_TOPIC = 41;
constexpr int FIRST_ROW = 6;
constexpr int FIELD_COLUMN = 32;
constexpr int LAST_LINE = ADDRESS_LINE_COUNT - 1;

struct AddressValues {
    // One field serves the six lines: the focused line's text is in it.
    EditField field;
    // Where the cursor starts on the line that gets the focus next.
    int cursor = 0;
    // Lines rebuilt by the breakdown count as unchanged: the street number
    // it stored stays.
    bool rebuilt[ADDRESS_LINE_COUNT] = {};
    int lineCount = 0;
    bool lookChosen = false;  // a chooser's OK changed inks or fonts
};

using Row = DialogRows<AddressValues>;
// These values index the dialog's controls, so their order must be that of ITEMS.
enum { LINE1, LINE2, LINE3, LINE4, LINE5, LINE6, FONTS, COLORS, OK, CANCEL, HELP };

// Valid only once Prepare has pointed the line controls at the dialog's values.
AddressValues& ValuesOf(Control& line) { return *static_cast<AddressValues*>(line.value); }
int LineOf(const Control& line) { return line.y - FIRST_ROW; }

void DrawLine(int line) {
    char shown[ADDRESS_LINE_MAX + 1];
    // Padded and cut to exactly the field width, so that a shorter text wipes out what a longer
    // one left on the screen.
    std::snprintf(shown, sizeof shown, "%-*.*s", ADDRESS_LINE_MAX, ADDRESS_LINE_MAX,
                  addressWorkingLines[line]);
    WriteAt(FIELD_COLUMN, FIRST_ROW + line, shown, SlotColor(SLOT_FIELD_TEXT), SlotColor(SLOT_FIELD_BACK));
}

void DrawLines() {
    for (int line = 0; line < ADDRESS_LINE_COUNT; ++line) DrawLine(line);
}

// The cursor is left in the values because the shared field is filled afresh when EditAddressLine
// next runs.
void MoveToLine(AddressValues& v, int line, int cursor) {
    v.cursor = cursor;
    FocusControl(activeDialog->control(LINE1 + line));
}

// The keys the line editor hands back that act across the lines; the
// others go on to the standard run.
KeyCode LineKey(AddressValues& v, int line, KeyCode key) {
    const int column = v.field.cursorOffset;
    switch (key) {
        case KEY_UP:
        case KEY_DOWN: {
            const int to = (line + (key == KEY_UP ? LAST_LINE : 1)) % ADDRESS_LINE_COUNT;
            MoveToLine(v, to, ColumnOnLine(addressWorkingLines[to], column));
            DrawLine(to);
            return KEY_NONE;
        }
        case KEY_RETURN:
            if (line == LAST_LINE) {
                // There is no line below to split into, so Enter moves on to the buttons.
                FocusControl(activeDialog->control(FONTS));
            } else if (SplitAddressLine(addressWorkingLines, line, column)) {
                DrawLines();
                MoveToLine(v, line + 1, 0);
            } else {
                // Nothing was split: the cursor stays where it was instead of falling back to the
                // 0 set by EditAddressLine.
                v.cursor = column;
            }
            return KEY_NONE;
        case KEY_DEL:
            // A join can shift the lines below too, so all are redrawn. The cursor keeps its
            // column whether or not the lines were joined.
            if (JoinAddressLines(addressWorkingLines, line)) DrawLines();
            v.cursor = column;
            return KEY_NONE;
        case KEY_CTRL_END:
            MoveToLine(v, LAST_LINE, static_cast<int>(std::strlen(addressWorkingLines[LAST_LINE])));
            return KEY_NONE;
        case KEY_CTRL_HOME: MoveToLine(v, 0, 0); return KEY_NONE;
        default: return key;
    }
}

// The editor of every line: the line's working text in the shared field,
// edited, and back.
KeyCode EditAddressLine(Control& control, KeyCode firstKey) {
    ShowControlKeys("Up/Down:line  Enter:new line");
    AddressValues& v = ValuesOf(control);
    const int line = LineOf(control);
    EditField& field = v.field;
    field.y = field.cursorY = control.y;
    std::snprintf(field.text, sizeof field.text, "%s", addressWorkingLines[line]);
    // A longer line read from a file is edited as a full line, not cut.
    const int length = static_cast<int>(std::strlen(field.text));
    // The limit is set anew on each entry, because the field is shared and the line edited before
    // may have raised it.
    field.maxLength = length > ADDRESS_LINE_MAX ? length : ADDRESS_LINE_MAX;
    field.cursorOffset = v.cursor;
    field.cursorX = field.x + v.cursor;
    const KeyCode key = EditText(field, firstKey, mouseColumn, mouseRow);
    std::snprintf(addressWorkingLines[line], TEXT_LINE_SIZE, "%.*s", TEXT_LINE_SIZE - 1, field.text);
    DrawLine(line);
    // Reset before LineKey, which may set another start: after a key it does not handle, the next
    // line edited begins at column 0.
    v.cursor = 0;
    return LineKey(v, line, key);
}

ResultCode PressFonts(DialogRun& run, AddressValues& v) {
    bool applied = false;
    const ResultCode rc = ChooseFonts(run, {24, 6, ADDRESS_FONT_TARGETS}, applied);
    // Kept once true: cancelling a later chooser must not hide that an earlier one already changed
    // the design.
    v.lookChosen = v.lookChosen || applied;
    return rc;
}

ResultCode PressColors(DialogRun& run, AddressValues& v) {
    bool applied = false;
    const ResultCode rc = ChooseColors(run, {23, 6, ADDRESS_INK_TARGETS}, applied);
    v.lookChosen = v.lookChosen || applied;
    return rc;
}

// Tab and Shift+Tab treat the six lines as one stop; moving between them is left to LineKey.
constexpr DialogLinks LINE_LINKS = {.next = FONTS, .prev = HELP};

constexpr DialogItem<AddressValues> ITEMS[] = {
    WithLinks(Row::Field(24, 6, "Line 1:", EditAddressLine, ADDRESS_LINE_MAX, HELP_TOPIC), LINE_LINKS),
    WithLinks(Row::Field(24, 7, "Line 2:", EditAddressLine, ADDRESS_LINE_MAX, HELP_TOPIC), LINE_LINKS),
    WithLinks(Row::Field(24, 8, "Line 3:", EditAddressLine, ADDRESS_LINE_MAX, HELP_TOPIC), LINE_LINKS),
    WithLinks(Row::Field(24, 9, "Line 4:", EditAddressLine, ADDRESS_LINE_MAX, HELP_TOPIC), LINE_LINKS),
    WithLinks(Row::Field(24, 10, "Line 5:", EditAddressLine, ADDRESS_LINE_MAX, HELP_TOPIC), LINE_LINKS),
    WithLinks(Row::Field(24, 11, "Line 6:", EditAddressLine, ADDRESS_LINE_MAX, HELP_TOPIC), LINE_LINKS),
    WithLinks(Row::Button(33, 13, BUTTON_FONTS, HELP_TOPIC, PressFonts), {.prev = LINE1}),
    Row::Button(52, 13, BUTTON_COLORS, HELP_TOPIC, PressColors),
    Row::Button(24, 16, BUTTON_OK, HELP_TOPIC),
    Row::Button(43, 16, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(61, 16, BUTTON_HELP, HELP_TOPIC),
};

constexpr GroupBox BOXES[] = {{23, 5, 73, 12, " ^Text for mailing address "}};

void Prepare(DialogRun& run, AddressValues& v) {
    // EditAddressLine reaches the shared values through this pointer, so each line control needs
    // it before it is edited.
    for (int line = LINE1; line <= LINE6; ++line) run.control(line).value = &v;
    // The caption's T leads to Line 1.
    run.control(LINE1).hotKey = 'T';
}

void Draw(DialogRun&, const AddressValues&) { DrawLines(); }

// Step 1 and the address check: a refusal has shown its message.
ResultCode CheckLines(DialogRun& run, AddressValues& v) {
    bool changed = false;
    for (int line = 0; line < ADDRESS_LINE_COUNT; ++line) {
        // Trimmed in place before the comparison, so the comparison and the checks below work on
        // the same text that is stored.
        TrimBlanks(addressWorkingLines[line]);
        if (!v.rebuilt[line] && std::strcmp(addressWorkingLines[line], mailpiece.address.lines[line].text) != 0)
            changed = true;
    }
    // The stored street number belongs to the earlier text. It is cleared in the design before the
    // checks have passed, which is allowed because RunLayoutOk puts the whole design back on a
    // refusal.
    if (changed) mailpiece.address.streetNumber[0] = '\0';
    // Also sets v.lineCount, which StoreLines stores and AfterRefusal uses to find the ZIP Code's
    // line.
    ResultCode rc = CheckAddress(ReplyKind(mailpiece.layout.type), v.lineCount, true);
    if (rc != RC_MUST_BREAK_DOWN) return rc;
    rc = BreakDownDeliveryAddress();
    // Cancelling the breakdown is a refusal of this OK, not of the dialog: the address still needs
    // breaking down, and the dialog stays open.
    if (rc == RC_NESTED_CANCELLED) return RC_MUST_BREAK_DOWN;
    if (rc == RC_INVALID) return rc;  // too few lines to break down, shown
    if (rc != RC_OK) {
        // Any other failure ends the dialog as Cancel would, and MailingAddressDialog then reports
        // RC_OK.
        run.Finish(RC_USER_STOPPED);
        return rc;
    }
    const int rebuilt = mailpiece.address.deliveryLine;
    // The range test keeps a delivery line outside the six from indexing past the flags.
    if (rebuilt >= 0 && rebuilt < ADDRESS_LINE_COUNT) v.rebuilt[rebuilt] = true;
    return RC_OK;
}

ResultCode StoreLines(DialogRun&, AddressValues& v) { return ApplyMailingAddress(v.lineCount); }

// The check may have rewritten the lines (trimmed, the ZIP Code's hyphen,
// the rebuilt delivery line); a refused ZIP Code takes the focus to its line.
void AfterRefusal(DialogRun&, AddressValues& v, ResultCode rc) {
    DrawLines();
    // The ZIP Code is looked for on the last line counted: with a count of 4 the focus goes to
    // index 3. A count of 0 would give -1, hence the test.
    if (rc == RC_ZIP_REFUSED && v.lineCount > 0) MoveToLine(v, v.lineCount - 1, 0);
}

// The last value tells RunLayoutOk not to lay out again, as ApplyMailingAddress has already done
// so.
constexpr LayoutOk<AddressValues> ADDRESS_OK = {CheckLines, StoreLines, AfterRefusal, true};

ResultCode Apply(DialogRun& run, AddressValues& v) { return RunLayoutOk(run, v, ADDRESS_OK); }

void AfterClose(const AddressValues& v, ResultCode result) {
    // Inks and fonts go into the design at once and survive Cancel, so the preview is redrawn for
    // them too.
    if (result != RC_OK && !v.lookChosen) return;
    AlreadyShown(DrawAddressPreview());
    AlreadyShown(DrawPostnetPreview());
}

const DialogSpec<AddressValues> MAILING_ADDRESS_DIALOG = {
    .frame = {21, 4, 75, 19, "LAYOUT - Mailing Address"},
    .controls = Controls(ITEMS),
    .boxes = BOXES,
    .helpTopic = HELP_TOPIC,
    .closePauseMs = 200,
    .prepare = Prepare,
    .draw = Draw,
    .apply = Apply,
    .afterClose = AfterClose,
};

}  // namespace

// The lines are accepted before anything is written, so a refusal there leaves the design's lines
// alone. If the layout then fails, only the count and the six texts are put back here; the rest is
// up to the caller, as RunLayoutOk does with its copy.
ResultCode ApplyMailingAddress(int lineCount) {
    const ResultCode refused = AcceptAddressLines(addressWorkingLines);
    if (refused != RC_OK) return refused;
    AddressElement& address = mailpiece.address;
    const AddressElement before = address;
    address.lineCount = static_cast<std::int16_t>(lineCount);
    // Only the texts are copied, which leaves the other members of each line as they are. Each
    // working line must be TEXT_LINE_SIZE bytes long, because the whole size is copied and not
    // just the string.
    for (int line = 0; line < ADDRESS_LINE_COUNT; ++line)
        std::memcpy(address.lines[line].text, addressWorkingLines[line], TEXT_LINE_SIZE);
    const ResultCode rc = ComputeLayout(true);
    if (rc != RC_OK) {
        address.lineCount = before.lineCount;
        for (int line = 0; line < ADDRESS_LINE_COUNT; ++line)
            std::memcpy(address.lines[line].text, before.lines[line].text, TEXT_LINE_SIZE);
        return rc;
    }
    NoteUnsavedChanges();
    return RC_OK;
}

// Loads the working lines from the design on each opening, which drops edits left there by an
// earlier Cancel.
ResultCode MailingAddressDialog() {
    AddressValues values;
    CopyAddressLines(addressWorkingLines);
    SetUpEditField(values.field, FIELD_COLUMN, FIRST_ROW, ADDRESS_LINE_MAX, ADDRESS_LINE_MAX, "");
    values.field.refusedChars = ADDRESS_REFUSED_CHARS;
    // Lets Del at the end of a line leave the editor, so that LineKey can join the next line to
    // it.
    values.field.delAtEndExits = 1;
    const ResultCode rc = RunDialog(MAILING_ADDRESS_DIALOG, values);
    return rc == RC_USER_STOPPED ? RC_OK : rc;
}
