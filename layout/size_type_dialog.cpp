/*
 * Lets the user choose the kind, form and size of the mailpiece, with a box for typing a custom
 * size. SizeTypeValues holds the working state: Prepare ties the controls to it, a change of form
 * reloads its size list, and a change of selection dims or lights the custom box. OK passes
 * through RunLayoutOk with CheckChoices, ChangeType and AfterRefusal as its steps. A Courtesy
 * Reply address may first have to be broken down and confirmed, which takes one OK to confirm and
 * another to apply.
 */
#include "layout/size_type_dialog.h"

#include <cstdio>
#include <cstring>

#include "layout/delivery_address_breakdown.h"
#include "layout/layout_dialog.h"
#include "layout/list_selection.h"
#include "layout/size_choice.h"
#include "messages/message_report.h"
#include "model/mp_type.h"
#include "model/type_change.h"
#include "model/zip_code.h"
#include "preview/preview.h"
#include "ui/dialog.h"
#include "ui/list_box.h"
#include "ui/number_field.h"
#include "ui/keys.h"
#include "ui/radio_and_check_box.h"

namespace {

constexpr int HELP_TOPIC = 161;
constexpr int DECIMALS_HELP_TOPIC = 299;
constexpr int KIND_GROUP = 1, FORM_GROUP = 2;
constexpr int LENGTH_ROW = 10, HEIGHT_ROW = 12;
// These columns must match the blanks in the labels drawn from column 60: "Length:" ends at 66,
// the two-digit whole part stands at 68 and 69, the point at 70, the decimals at 71 to 73 and the
// inch mark at 74.
constexpr int WHOLE_COLUMN = 68, DECIMALS_COLUMN = 71;
constexpr MessageId MESSAGE_CHOOSE_FORM{83};

// A Courtesy Reply address confirmed through the breakdown, taken over by
// the next OK.
struct ConfirmedAddress {
    AddressElement address;
    char zipDigits[ZIP_DIGITS_SIZE] = {};
};

// Controls keep pointers to this object and to its number fields, so it must stay in place for as
// long as the dialog runs.
struct SizeTypeValues {
    int form = 0;  // whose list is shown; 0 for a label form, which has none
    int openingSelection = 0;
    DialogList sizes;
    NumberField lengthWhole, lengthDecimals, heightWhole, heightDecimals;
    bool confirmed = false;
    ConfirmedAddress confirmedAddress;
    ResultCode lastOk = RC_OK;  // what the last OK gave
};

using Row = DialogRows<SizeTypeValues>;
// Row numbers in ITEMS, so the two must be kept in the same order. Each decimals row must directly
// follow its whole part, since SetUpCustomFields reaches it as row + 1, and IsCustomField needs
// the four number rows to be contiguous.
enum {
    BUSINESS, COURTESY, CARD, ENVELOPE, SIZES,
    LENGTH_WHOLE, LENGTH_DECIMALS, HEIGHT_WHOLE, HEIGHT_DECIMALS,
    OK, CANCEL, DECIMALS, HELP
};

// False also when the form has no list or nothing is selected yet, so callers need not test for
// either first.
bool CustomSelected(const SizeTypeValues& v) {
    const SizeList* list = SizeListForForm(v.form);
    const int selected = v.sizes.box.selected;
    return list != nullptr && selected >= 0 && selected < list->count &&
           IsCustomEntry(list->entries[selected]);
}

CustomTexts TextsOf(const SizeTypeValues& v) {
    CustomTexts texts;
    std::snprintf(texts.lengthWhole, sizeof texts.lengthWhole, "%s", v.lengthWhole.text);
    std::snprintf(texts.lengthDecimals, sizeof texts.lengthDecimals, "%s", v.lengthDecimals.text);
    std::snprintf(texts.heightWhole, sizeof texts.heightWhole, "%s", v.heightWhole.text);
    std::snprintf(texts.heightDecimals, sizeof texts.heightDecimals, "%s", v.heightDecimals.text);
    return texts;
}

void SetCustomFields(SizeTypeValues& v, const CustomTexts& texts) {
    SetUpIntegerPart(v.lengthWhole, WHOLE_COLUMN, LENGTH_ROW, texts.lengthWhole, 0);
    SetUpDecimalPart(v.lengthDecimals, DECIMALS_COLUMN, LENGTH_ROW, texts.lengthDecimals);
    SetUpIntegerPart(v.heightWhole, WHOLE_COLUMN, HEIGHT_ROW, texts.heightWhole, 0);
    SetUpDecimalPart(v.heightDecimals, DECIMALS_COLUMN, HEIGHT_ROW, texts.heightDecimals);
}

// The list of the form with that selection; the custom fields show the
// form's Custom entry.
void LoadSizes(SizeTypeValues& v, int form, int selected) {
    v.form = form;
    v.sizes.box.items.clear();
    // Stays at -1 when the form has no list, and CheckChoices refuses an OK in that state.
    v.sizes.box.selected = -1;
    v.sizes.box.top = 0;
    const SizeList* list = SizeListForForm(form);
    if (list == nullptr) return;
    AlreadyShown(FillTexts(v.sizes.box, SizeListTexts(*list)));
    SelectListItem(v.sizes.box, selected);
    // Overwrites whatever was typed in the four fields, so a caller that still needs those texts
    // must copy them first.
    SetCustomFields(v, TextsOfCustomEntry(*list));
}

// ---- The Custom size box --------------------------------------------------

void DrawCustomRow(int row, const char* label, const char* range, int text, int back, int hot) {
    DrawHotLabel(label, 60, row, text, back, hot);
    WriteAt(61, row + 1, range, text, back);
    for (int column : {59, 75}) {
        const bool left = column == 59;
        PutCellAt(column, row, left ? 218 : 191, CellAttribute(text, back));
        PutCellAt(column, row + 1, left ? 192 : 217, CellAttribute(text, back));
    }
}

// The fields answer to the box's two labels, each whole part to its label's
// hot letter.
void SetUpCustomFields(DialogRun& run) {
    for (int row : {LENGTH_WHOLE, HEIGHT_WHOLE}) {
        Control& whole = run.control(row);
        // The whole part answers to clicks on its label and on the range text below, columns 59 to
        // 69 on both lines. The decimals take columns 70 to 75 on the upper line only.
        SetHitRect(whole, 59, whole.y, 69, whole.y + 1);
        SetHitRect(run.control(row + 1), 70, whole.y, 75, whole.y);
    }
    // Set by hand because the table gives the number rows empty labels, which carry no hot letter.
    // The letters must agree with the ones marked in LayOutCustomBox.
    run.control(LENGTH_WHOLE).hotKey = 'L';
    run.control(HEIGHT_WHOLE).hotKey = 'T';
}

bool IsCustomField(int row) { return row >= LENGTH_WHOLE && row <= HEIGHT_DECIMALS; }

// With Custom selected the box's fields can be reached and typed in,
// otherwise the box stands dimmed and they are passed over.
bool Available(const SizeTypeValues& v, int row) {
    return !IsCustomField(row) || CustomSelected(v);
}

// The box follows the selection.
void LayOutCustomBox(const SizeTypeValues& v) {
    const bool custom = CustomSelected(v);
    const int back = SlotColor(SLOT_DIALOG_BACK);
    const int text = custom ? SlotColor(SLOT_DIALOG_TEXT) : SlotColor(SLOT_DIALOG_DIM);
    // Without Custom the hot colour equals the dimmed text colour, and the labels below are passed
    // without their hot letter mark.
    const int hot = custom ? SlotColor(SLOT_DIALOG_HOT) : text;
    DrawGroupBox(58, 9, 76, 14, text, back, " Custom size ");
    DrawCustomRow(LENGTH_ROW, custom ? "^Length:   .   \"" : "Length:   .   \"",
                  LengthRangeText(v.form), text, back, hot);
    DrawCustomRow(HEIGHT_ROW, custom ? "Heigh^t:   .   \"" : "Height:   .   \"",
                  HeightRangeText(v.form), text, back, hot);
    // Drawn after the labels, whose blanks cover the same cells and would otherwise wipe out the
    // digits.
    for (const NumberField* part : {&v.lengthWhole, &v.lengthDecimals, &v.heightWhole, &v.heightDecimals})
        DrawNumberField(*part);
}

void SizeSelectionChanged(DialogRun&, SizeTypeValues& v, int) { LayOutCustomBox(v); }

// ---- The form ----------------------------------------------------------

void ChangeForm(DialogRun& run, SizeTypeValues& v, int form) {
    SizeList* list = SizeListForForm(form);
    if (list == nullptr) return;
    // Reads the old selection and the typed texts before LoadSizes replaces both. A custom 5.500
    // by 4.000 card fits the envelope limits and stays Custom; a custom 9.500 by 4.125 envelope is
    // longer than the 6.000 a card allows, so the first card size is selected instead.
    const int selected = SelectionAfterFormChange(CustomSelected(v), *list, form, TextsOf(v));
    LoadSizes(v, form, selected);
    RefreshListControl(run.control(SIZES));
    LayOutCustomBox(v);
}

// A form item that gets the focus is the selected form: the list follows.
ResultCode FormGetsFocus(Control& item) {
    const ResultCode rc = RadioGetsFocus(item);
    // The focus callback receives just the control, so the values come from the pointer Prepare
    // stored in it and the run from activeDialog.
    auto& v = *static_cast<SizeTypeValues*>(item.value);
    DialogRun& run = *activeDialog;
    const int form = &item == &run.control(CARD) ? FORM_CARD : FORM_ENVELOPE;
    // Returning to the form already shown must not reload the list, as that would lose the
    // selected size and the typed digits.
    if (form != v.form) ChangeForm(run, v, form);
    return rc;
}

// ---- The custom number fields --------------------------------------------

// Enter moves on from a number field instead of pressing OK: from the
// length row to the height, from the height row to OK.
KeyCode EditLengthPart(Control& control, KeyCode firstKey) {
    const KeyCode key = EditNumberControl(control, firstKey);
    if (key != KEY_RETURN) return key;
    FocusControl(activeDialog->control(HEIGHT_WHOLE));
    return KEY_NONE;
}

KeyCode EditHeightPart(Control& control, KeyCode firstKey) {
    const KeyCode key = EditNumberControl(control, firstKey);
    if (key != KEY_RETURN) return key;
    FocusControl(activeDialog->control(OK));
    return KEY_NONE;
}

ResultCode PressDecimals(DialogRun&, SizeTypeValues&) {
    ShowHelpTopic(DECIMALS_HELP_TOPIC);
    return RC_OK;
}

// Both parts of a row share these links, so Up or Down from the decimals lands on the other row's
// whole part. With two rows, both directions lead to the same place.
constexpr DialogLinks LENGTH_LINKS = {
    .next = OK, .prev = SIZES, .up = HEIGHT_WHOLE, .down = HEIGHT_WHOLE};
constexpr DialogLinks HEIGHT_LINKS = {
    .next = OK, .prev = SIZES, .up = LENGTH_WHOLE, .down = LENGTH_WHOLE};

constexpr DialogItem<SizeTypeValues> ITEMS[] = {
    Row::Radio(23, 6, "( ) Bu^siness Reply", KIND_GROUP, HELP_TOPIC),
    Row::Radio(23, 7, "( ) Courtes^y Reply", KIND_GROUP, HELP_TOPIC),
    Row::Radio(45, 6, "( ) Ca^rd    ", FORM_GROUP, HELP_TOPIC),
    Row::Radio(45, 7, "( ) ^Envelope", FORM_GROUP, HELP_TOPIC),
    // The Custom size box follows the selection and is laid out again when
    // the list loses the focus.
    WithLeave(WithChange(Row::List(21, 9, 56, 16, " Si^ze of mailpiece ", HELP_TOPIC),
                         SizeSelectionChanged),
              SizeSelectionChanged),
    // Tab from any part goes to OK, Shift+Tab to the list; Up and Down go
    // between the rows.
    WithLinks(Row::NumberPart(60, LENGTH_ROW, "", EditLengthPart, 2, WHOLE_COLUMN, HELP_TOPIC),
              LENGTH_LINKS),
    WithLinks(Row::NumberPart(60, LENGTH_ROW, "", EditLengthPart, 3, DECIMALS_COLUMN, HELP_TOPIC,
                              LENGTH_WHOLE),
              LENGTH_LINKS),
    WithLinks(Row::NumberPart(60, HEIGHT_ROW, "", EditHeightPart, 2, WHOLE_COLUMN, HELP_TOPIC),
              HEIGHT_LINKS),
    WithLinks(Row::NumberPart(60, HEIGHT_ROW, "", EditHeightPart, 3, DECIMALS_COLUMN, HELP_TOPIC,
                              HEIGHT_WHOLE),
              HEIGHT_LINKS),
    WithLinks(Row::Button(22, 17, BUTTON_OK, HELP_TOPIC), {.prev = LENGTH_WHOLE}),
    Row::Button(36, 17, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(50, 17, BUTTON_DECIMALS, DECIMALS_HELP_TOPIC, PressDecimals),
    Row::Button(64, 17, BUTTON_HELP, HELP_TOPIC),
};

constexpr GroupBox BOXES[] = {
    {21, 5, 42, 8, " Type of mailpiece "},
    {43, 5, 76, 8, " Physical form of mailpiece "},
};

void Prepare(DialogRun& run, SizeTypeValues& v) {
    const MPType type = mailpiece.layout.type;
    // A type of any kind other than Courtesy Reply opens with Business Reply selected.
    run.control(ReplyKind(type) == REPLY_COURTESY ? COURTESY : BUSINESS).state = 1;
    // A label form leaves Card and Envelope both unselected and the list empty until one of the
    // two takes the focus.
    if (v.form != 0) run.control(v.form == FORM_CARD ? CARD : ENVELOPE).state = 1;
    for (int row : {CARD, ENVELOPE}) {
        run.control(row).value = &v;
        run.control(row).onFocus = FormGetsFocus;
    }
    BindList(run.control(SIZES), v.sizes);
    if (v.form != 0) LoadSizes(v, v.form, v.openingSelection);
    run.control(LENGTH_WHOLE).value = &v.lengthWhole;
    run.control(LENGTH_DECIMALS).value = &v.lengthDecimals;
    run.control(HEIGHT_WHOLE).value = &v.heightWhole;
    run.control(HEIGHT_DECIMALS).value = &v.heightDecimals;
    SetUpCustomFields(run);
}

void Draw(DialogRun&, const SizeTypeValues& v) { LayOutCustomBox(v); }

// ---- OK --------------------------------------------------------------------

int KindChoice(const DialogRun& run) {
    return run.control(COURTESY).state == 1 ? REPLY_COURTESY : REPLY_BUSINESS;
}

// The address and its digits come from the same confirmation and are taken over together, so that
// the code matches the printed lines.
void TakeConfirmedAddress(const SizeTypeValues& v) {
    mailpiece.address = v.confirmedAddress.address;
    std::memcpy(mailpiece.postnet.zipDigits, v.confirmedAddress.zipDigits, ZIP_DIGITS_SIZE);
}

// The Courtesy Reply address check; after the breakdown the address it
// confirmed is kept for the next OK.
ResultCode CheckCourtesyAddress(DialogRun& run, SizeTypeValues& v) {
    CopyAddressLines(addressWorkingLines);
    mailpiece.address.streetNumber[0] = '\0';
    int lineCount = 0;
    ResultCode rc = CheckAddress(REPLY_COURTESY, lineCount, true);
    // Any other result, success or refusal, already settles this OK.
    if (rc != RC_MUST_BREAK_DOWN) return rc;
    rc = BreakDownDeliveryAddress();
    // Nothing has been marked as confirmed, so the next OK runs the address check again.
    if (rc == RC_NESTED_CANCELLED) return RC_MUST_BREAK_DOWN;
    if (rc == RC_INVALID) return rc;  // too few lines to break down, shown
    if (rc != RC_OK) {
        // The breakdown could not be shown (its failure is): nothing is
        // changed, as after Cancel.
        run.Finish(RC_USER_STOPPED);
        // Apply keeps this code in lastOk, and SizeTypeDialog returns it in place of
        // RC_USER_STOPPED.
        return rc;
    }
    // The confirmed lines must be back in the mailpiece before the address is copied into the
    // values below, or the copy would hold the old lines.
    for (int line = 0; line < ADDRESS_LINE_COUNT; ++line)
        std::memcpy(mailpiece.address.lines[line].text, addressWorkingLines[line], TEXT_LINE_SIZE);
    v.confirmedAddress.address = mailpiece.address;
    std::memcpy(v.confirmedAddress.zipDigits, mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE);
    v.confirmed = true;
    // Still a refusal although the breakdown succeeded: the dialog stays open, and the next OK
    // finds `confirmed` set and takes the address from the values.
    return RC_MUST_BREAK_DOWN;
}

// What the POSTNET code becomes for the chosen kind.
ResultCode CheckChoices(DialogRun& run, SizeTypeValues& v) {
    // ChangeType relies on this test: it uses the form's list and the selected index without
    // checking them again.
    if (v.form == 0 || v.sizes.box.selected < 0) {
        const ResultCode rc = RefuseWithMessage(MESSAGE_CHOOSE_FORM, RC_INVALID);
        FocusControl(run.control(CARD));
        return rc;
    }
    char* digits = mailpiece.postnet.zipDigits;
    // Without address lines there is nothing to check or encode, so the digits are emptied for
    // either kind and the OK goes on.
    if (mailpiece.address.lineCount == 0) {
        digits[0] = '\0';
        return RC_OK;
    }
    if (KindChoice(run) == REPLY_BUSINESS) {
        // Only an 11-digit string is shortened, to its first nine: "12345678901" becomes
        // "123456789". Other lengths stay as they are.
        if (std::strlen(digits) == 11) digits[9] = '\0';
        return RC_OK;
    }
    // The flag is not cleared here, so if the size is refused afterwards, a further OK uses the
    // same address without another breakdown.
    if (v.confirmed) {
        TakeConfirmedAddress(v);
        return RC_OK;
    }
    return CheckCourtesyAddress(run, v);
}

ResultCode ChangeType(DialogRun& run, SizeTypeValues& v) {
    const SizeList* list = SizeListForForm(v.form);
    const CustomTexts texts = TextsOf(v);
    const CustomSizeTexts custom = {texts.lengthWhole, texts.lengthDecimals, texts.heightWhole,
                                    texts.heightDecimals};
    return ApplyTypeChange(KindChoice(run), v.form, list->entries[v.sizes.box.selected], custom);
}

void AfterRefusal(DialogRun& run, SizeTypeValues& v, ResultCode rc) {
    for (int row : {BUSINESS, COURTESY, CARD, ENVELOPE}) DrawRadioItem(run.control(row));
    // With a listed size the custom fields are not available, so the focus must not be sent to
    // them.
    if (!CustomSelected(v)) return;
    // A bad ratio involves both measures; the focus goes to the length.
    if (rc == RC_TOO_LONG || rc == RC_TOO_SHORT || rc == RC_BAD_RATIO) FocusControl(run.control(LENGTH_WHOLE));
    if (rc == RC_TOO_HIGH || rc == RC_TOO_LOW) FocusControl(run.control(HEIGHT_WHOLE));
}

constexpr LayoutOk<SizeTypeValues> SIZE_TYPE_OK = {CheckChoices, ChangeType, AfterRefusal, true};

ResultCode Apply(DialogRun& run, SizeTypeValues& v) {
    v.lastOk = RunLayoutOk(run, v, SIZE_TYPE_OK);
    return v.lastOk;
}

// After OK or Cancel: the whole preview with the side panel's size and
// type read-outs and the identification line.
void AfterClose(const SizeTypeValues&, ResultCode) { AlreadyShown(DrawPaperArea()); }

const DialogSpec<SizeTypeValues> SIZE_TYPE_DIALOG = {
    .frame = {20, 4, 77, 20, "LAYOUT - Size & Type"},
    .controls = Controls(ITEMS),
    .boxes = BOXES,
    .firstFocusGroup = KIND_GROUP,
    .helpTopic = HELP_TOPIC,
    .openPauseMs = 100,
    .closePauseMs = 200,
    .prepare = Prepare,
    .available = Available,
    .draw = Draw,
    .apply = Apply,
    .afterClose = AfterClose,
};

}  // namespace

ResultCode SizeTypeDialog() {
    Inch1000 length = 0, height = 0;
    // The size is needed to select the opening entry, so a failure here ends the call before any
    // window opens.
    ResultCode rc = GetMPHorzVert(length, height);
    if (rc != RC_OK) return rc;
    SizeTypeValues values;
    values.form = FormCode(mailpiece.layout.type);
    // LayOutCustomBox draws the four fields even for a label form, for which LoadSizes never runs,
    // so they are given zeros here first.
    SetCustomFields(values, CustomTexts{});
    if (SizeList* list = SizeListForForm(values.form)) {
        // May rewrite the Custom entry with the design's size. Prepare loads the list later, so
        // the custom fields then show that size.
        values.openingSelection = OpeningSelection(*list, length, height);
    }
    rc = RunDialog(SIZE_TYPE_DIALOG, values);
    // A dialog that ends with RC_USER_STOPPED reports what its last OK gave: RC_OK if OK was never
    // pressed, otherwise the code of that refusal or failure.
    return rc == RC_USER_STOPPED ? values.lastOk : rc;
}
