/*
 * Edits the permit texts and the outline type on a working copy of the design's values and stores
 * them in the design only through the OK step. ReadBusinessReplyBlock fills the copy, Prepare ties
 * it to the controls, and Apply hands it to RunLayoutOk, which is given WriteBusinessReplyBlock.
 * The permit rows share one EditField, loaded on focus and copied back after each edit, so the
 * working texts and not the field hold what was typed. The outline choice stays in the radio rows
 * until Apply reads it. Fonts and colours bypass the copy, so the previews are redrawn after
 * Cancel too.
 */
#include "layout/business_reply_block_dialog.h"

#include <cstdio>
#include <utility>

#include "layout/element_choice.h"
#include "layout/layout_dialog.h"
#include "layout/radio_rows.h"
#include "layout/reply_block_targets.h"
#include "layout/horizontal_bars_dialog.h"
#include "model/text_trim.h"
#include "platform/console.h"
#include "preview/preview.h"
#include "ui/dialog.h"
#include "ui/key_hints.h"
#include "ui/push_button.h"
#include "ui/radio_and_check_box.h"
#include "ui/screen.h"

namespace {

// Where each permit field is edited and how much it holds.
struct PermitFieldRule {
    int x, y;
    int width;      // visible cells
    int maxLength;  // characters
    bool insert;    // whether Ins switches to overwrite and back
};
// Indexed by PermitField, so the rows keep the order number, city, state. The city holds up to 20
// characters but shows 15 cells of them.
constexpr PermitFieldRule PERMIT_FIELDS[PERMIT_FIELD_COUNT] = {
    {38, 7, 7, 7, true},
    {36, 8, 15, 20, true},
    {37, 9, 2, 2, false},
};

// Cuts the text to fit and ends it with a null: a size of 3 takes at most two characters. The two
// buffers must not overlap.
void CopyText(char* to, int size, const char* from) {
    std::snprintf(to, static_cast<std::size_t>(size), "%.*s", size - 1, from);
}

}  // namespace

void ReadBusinessReplyBlock(BusinessReplyBlockValues& values) {
    const PermitElement& permit = mailpiece.permit;
    CopyText(values.permitNumber, sizeof values.permitNumber, permit.permitNumber);
    CopyText(values.permitCity, sizeof values.permitCity, permit.permitCity);
    CopyText(values.permitState, sizeof values.permitState, permit.permitState);
    values.blockType = mailpiece.settings.BRMBlockType;
}

const char* PermitText(const BusinessReplyBlockValues& values, PermitField which) {
    switch (which) {
        case PERMIT_CITY_FIELD: return values.permitCity;
        case PERMIT_STATE_FIELD: return values.permitState;
        default: return values.permitNumber;
    }
}

// The cast only takes off the const that as_const put on; the values came in writable. Both
// overloads thus share one choice of field.
char* PermitText(BusinessReplyBlockValues& values, PermitField which) {
    return const_cast<char*>(PermitText(std::as_const(values), which));
}

// Must pair each field with the same buffer as PermitText does, because EditPermitField uses this
// size to bound its copy into that buffer.
int PermitTextSize(PermitField which) {
    switch (which) {
        case PERMIT_CITY_FIELD: return PERMIT_CITY_TEXT_SIZE;
        case PERMIT_STATE_FIELD: return PERMIT_STATE_TEXT_SIZE;
        default: return PERMIT_NUMBER_TEXT_SIZE;
    }
}

void SetUpPermitField(EditField& field, PermitField which, const char* text) {
    const PermitFieldRule& rule = PERMIT_FIELDS[which];
    SetUpEditField(field, rule.x, rule.y, rule.width, rule.maxLength, text);
    field.upperCase = 1;
    field.charClass = CHARS_ANY;
    field.insAllowed = rule.insert ? 1 : 0;
    field.cursorFollowsInsert = rule.insert ? 1 : 0;
    field.cursorType = CURSOR_UNDERLINE;
    field.cursorOffset = 0;
}

namespace {

// The trimming is done in the working values themselves, so they match what is stored afterwards.
ResultCode WriteBusinessReplyBlock(DialogRun&, BusinessReplyBlockValues& values) {
    TrimBlanks(values.permitNumber);
    TrimBlanks(values.permitCity);
    TrimBlanks(values.permitState);
    PermitElement& permit = mailpiece.permit;
    CopyText(permit.permitNumber, sizeof permit.permitNumber, values.permitNumber);
    CopyText(permit.permitCity, sizeof permit.permitCity, values.permitCity);
    CopyText(permit.permitState, sizeof permit.permitState, values.permitState);
    mailpiece.settings.BRMBlockType = static_cast<std::int16_t>(values.blockType);
    // Long lines go with thin bars.
    if (values.blockType == BRM_BLOCK_LONG_LINES)
        mailpiece.settings.horizBarThickness = BAR_THICKNESSES[BAR_THIN];
    return RC_OK;
}

constexpr LayoutOk<BusinessReplyBlockValues> BUSINESS_REPLY_BLOCK_OK = {
    .write = WriteBusinessReplyBlock};

}  // namespace

ResultCode ApplyBusinessReplyBlock(DialogRun& run, BusinessReplyBlockValues& values) {
    return RunLayoutOk(run, values, BUSINESS_REPLY_BLOCK_OK);
}

// ---- The dialog ---------------------------------------------------------

namespace {

using Values = BusinessReplyBlockValues;
using Row = DialogRows<Values>;

// Row numbers in ITEMS, so both keep the same order. NUMBER to STATE also equal the PermitField
// values 0 to 2, which FieldOf and Draw cast between, and BOX to LONG_LINES must stay consecutive
// in the order of the block types.
enum {
    NUMBER, CITY, STATE,
    BOX, LINES, LONG_LINES,
    FONTS, COLORS, OK, CANCEL, HELP,
};
constexpr int OUTLINE_GROUP = 1;
constexpr int OUTLINE_COUNT = 3;
constexpr int HELP_TOPIC = 51;

// The permit fields cycle among themselves with Up and Down; Tab leaves
// them for the outline, Shift+Tab for Help.
constexpr DialogLinks FieldLinks(int up, int down) {
    return DialogLinks{.next = BOX, .prev = HELP, .up = up, .down = down};
}
// Shift+Tab from an outline item goes back to the permit number.
constexpr DialogLinks OUTLINE_LINKS = {.prev = NUMBER};

// Declared ahead because the ITEMS table names these handlers before their definitions, which in
// turn need the dialog's rows.
KeyCode EditPermitField(Control& control, KeyCode firstKey);
ResultCode PressFonts(DialogRun& run, Values& v);
ResultCode PressColors(DialogRun& run, Values& v);

constexpr DialogItem<Values> ITEMS[] = {
    WithLinks(Row::Field(23, 7, "Permit ^Number:", EditPermitField, 7, HELP_TOPIC),
              FieldLinks(STATE, CITY)),
    WithLinks(Row::Field(23, 8, "Permit Cit^y:", EditPermitField, 15, HELP_TOPIC),
              FieldLinks(NUMBER, STATE)),
    WithLinks(Row::Field(23, 9, "Permit ^State:", EditPermitField, 2, HELP_TOPIC),
              FieldLinks(CITY, NUMBER)),
    WithLinks(Row::Radio(54, 8, "( )   ^Box ", OUTLINE_GROUP, HELP_TOPIC), OUTLINE_LINKS),
    WithLinks(Row::Radio(54, 11, "( )  ^Lines ", OUTLINE_GROUP, HELP_TOPIC), OUTLINE_LINKS),
    WithLinks(Row::Radio(54, 14, "( )  Lon^g Lines   ", OUTLINE_GROUP, HELP_TOPIC),
              OUTLINE_LINKS),
    Row::Button(23, 12, BUTTON_FONTS, HELP_TOPIC, PressFonts),
    Row::Button(38, 12, BUTTON_COLORS, HELP_TOPIC, PressColors),
    Row::Button(24, 17, BUTTON_OK, HELP_TOPIC),
    Row::Button(43, 17, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(63, 17, BUTTON_HELP, HELP_TOPIC),
};
constexpr GroupBox BOXES[] = {
    {22, 6, 52, 10, "Permit information"},
    {53, 6, 75, 16, "Type of outline"},
};

// Holds only for the permit rows, whose value pointer Prepare sets to the working values.
Values& ValuesOf(Control& control) { return *static_cast<Values*>(control.value); }

PermitField FieldOf(const Control& control) {
    const int row = activeDialog->row(control);
    return row >= NUMBER && row <= STATE ? static_cast<PermitField>(row) : PERMIT_NUMBER_FIELD;
}

// The shared field takes each permit field over as it gets the focus.
ResultCode PermitFieldGetsFocus(Control& control) {
    MakeOkButtonDefault();
    Values& v = ValuesOf(control);
    const PermitField which = FieldOf(control);
    // Reloads the shared field from this row's own text; without it the field would still hold the
    // text of the row edited before.
    SetUpPermitField(v.field, which, PermitText(v, which));
    return RC_OK;
}

// Enter goes on to the next permit field and from the state to the
// outline; Ctrl+Home and Ctrl+End jump to the number and the city.
Control* FieldKeyTarget(PermitField which, KeyCode key) {
    // Null means the key is not a jump between fields, and the caller passes it on.
    switch (key) {
        case KEY_RETURN:
            if (which == PERMIT_STATE_FIELD) return SelectedRadioItem(OUTLINE_GROUP);
            // Row and field numbers agree, so from the city (1) this gives row 2, the state.
            return &activeDialog->control(which + 1);
        case KEY_CTRL_HOME: return &activeDialog->control(NUMBER);
        case KEY_CTRL_END: return &activeDialog->control(CITY);
        default: return nullptr;
    }
}

KeyCode EditPermitField(Control& control, KeyCode firstKey) {
    ShowControlKeys("Up/Down:field  Enter:next");
    Values& v = ValuesOf(control);
    const PermitField which = FieldOf(control);
    const KeyCode key = EditText(v.field, firstKey, mouseColumn, mouseRow);
    // Copied back before the key is looked at, so the typed text survives whichever key ended the
    // edit, and before the focus moves and the shared field is loaded for another row.
    CopyText(PermitText(v, which), PermitTextSize(which), v.field.text);
    Control* target = FieldKeyTarget(which, key);
    if (target == nullptr) return key;
    FocusControl(*target);
    // The focus has already been moved here, so no key is left to act on.
    return KEY_NONE;
}

// The block is redrawn on closing, after OK and Cancel alike.
ResultCode PressFonts(DialogRun& run, Values&) {
    bool applied = false;
    return ChooseFonts(run, {22, 7, REPLY_BLOCK_FONT_TARGETS}, applied);
}

ResultCode PressColors(DialogRun& run, Values&) {
    bool applied = false;
    return ChooseColors(run, {22, 7, REPLY_BLOCK_INK_TARGETS}, applied);
}

// ---- The outline pictures ----------------------------------------------

constexpr std::uint8_t RULE = 196, ARROW = 16;

// The last column is included: length 5 from column 59 fills 59 to 63, just between the box
// corners at 58 and 64.
void Rule(int column, int row, int length, std::uint8_t attr) {
    FillCells(column, row, column + length - 1, row, RULE, attr);
}

// Each picture is drawn round its item's label, which stands inside it.
void DrawPicture(int item, std::uint8_t attr) {
    switch (item) {
        case 0:
            PutCellAt(58, 7, 218, attr);
            Rule(59, 7, 5, attr);
            PutCellAt(64, 7, 191, attr);
            // The left side stands on a blank inside the label, which starts at column 54, so the
            // picture has to be drawn after the label.
            PutCellAt(58, 8, 179, attr);
            PutCellAt(64, 8, 179, attr);
            PutCellAt(58, 9, 192, attr);
            Rule(59, 9, 5, attr);
            PutCellAt(64, 9, 217, attr);
            break;
        case 1:
            Rule(58, 10, 7, attr);
            Rule(58, 12, 7, attr);
            break;
        default:
            Rule(58, 13, 16, attr);
            Rule(58, 15, 16, attr);
            // The label starts at column 54 and takes 18 cells, up to column 71; the short rule
            // and the arrow follow it directly.
            PutCellAt(72, 14, RULE, attr);
            PutCellAt(73, 14, ARROW, attr);
            break;
    }
}

// A picture takes the look of its item: focused or normal.
std::uint8_t PictureAttr(const Control& item, bool focused) {
    if (!focused) return CellAttribute(item.textColor, item.backColor);
    if (IsMonochrome())
        return CellAttribute(SlotColor(SLOT_DIALOG_FOCUS_TEXT), SlotColor(SLOT_DIALOG_FOCUS_BACK));
    // The focus background colour becomes the line colour here, so the picture's lines change
    // while the background stays as it was.
    return CellAttribute(item.focusBackColor, item.backColor);
}

void DrawPictures() {
    for (int item = 0; item < OUTLINE_COUNT; ++item) {
        const Control& c = activeDialog->control(BOX + item);
        DrawPicture(item, PictureAttr(c, focusedControl == &c));
    }
}

// The run draws the item's label in its new look over the picture's row;
// the pictures follow.
ResultCode OutlineGetsFocus(Control& item) {
    const ResultCode rc = RadioGetsFocus(item);
    DrawPictures();
    // One column right of the item's start, between the parentheses of "( )".
    GotoXY(item.x + 1, item.y);
    return rc;
}

ResultCode OutlineLosesFocus(Control& item) {
    const ResultCode rc = RadioLosesFocus(item);
    const int index = activeDialog->row(item) - BOX;
    // Drawn as not focused outright, without asking focusedControl as DrawPictures does.
    if (index >= 0 && index < OUTLINE_COUNT) DrawPicture(index, PictureAttr(item, false));
    return rc;
}

// Each item's mouse rectangle covers its label and its picture.
constexpr int OUTLINE_HIT[OUTLINE_COUNT][4] = {{54, 7, 64, 9}, {54, 10, 64, 12}, {54, 13, 73, 15}};

void Prepare(DialogRun& run, Values& v) {
    for (int i = NUMBER; i <= STATE; ++i) {
        run.control(i).value = &v;
        run.control(i).onFocus = PermitFieldGetsFocus;
    }
    // Turns the block type into a row offset from BOX, 0 to 2; Apply does the reverse.
    SelectRadioRow(run, BOX, OUTLINE_COUNT, v.blockType - BRM_BLOCK_BOX);
    for (int item = 0; item < OUTLINE_COUNT; ++item) {
        Control& c = run.control(BOX + item);
        // These replace the row's own focus handlers, so each calls the plain radio handler first
        // and then draws the pictures.
        c.onFocus = OutlineGetsFocus;
        c.onBlur = OutlineLosesFocus;
        SetHitRect(c, OUTLINE_HIT[item][0], OUTLINE_HIT[item][1], OUTLINE_HIT[item][2],
                   OUTLINE_HIT[item][3]);
    }
}

void Draw(DialogRun&, const Values& v) {
    for (int i = NUMBER; i <= STATE; ++i) {
        const PermitField which = static_cast<PermitField>(i);
        // A field of its own for each text, so drawing all three leaves the shared editor alone.
        EditField shown;
        SetUpPermitField(shown, which, PermitText(v, which));
        DrawEditField(shown);
    }
    DrawPictures();
}

ResultCode Apply(DialogRun& run, Values& v) {
    v.blockType = BRM_BLOCK_BOX + SelectedRadioRow(run, BOX, OUTLINE_COUNT);
    return ApplyBusinessReplyBlock(run, v);
}

// OK and Cancel alike: the colours chosen on the way are the design's.
void AfterClose(const Values&, ResultCode) {
    // The bars are redrawn as well, since Long Lines changes their thickness.
    AlreadyShown(DrawReplyBlockPreview());
    AlreadyShown(DrawBarsPreview());
}

const DialogSpec<Values> BUSINESS_REPLY_BLOCK_DIALOG = {
    .frame = {21, 5, 76, 20, "LAYOUT - Business Reply Block"},
    .controls = Controls(ITEMS),
    .boxes = BOXES,
    .firstFocus = NUMBER,
    .helpTopic = HELP_TOPIC,
    .closePauseMs = 200,
    .prepare = Prepare,
    .draw = Draw,
    .apply = Apply,
    .afterClose = AfterClose,
};

}  // namespace

ResultCode BusinessReplyBlockDialog() {
    // Must outlive the dialog run, because Prepare stores its address in the permit controls.
    Values values;
    ReadBusinessReplyBlock(values);
    return RunLayoutDialog(BUSINESS_REPLY_BLOCK_DIALOG, values);
}
