/*
 * Runs one of two dialogs, chosen by the design's reply kind. Courtesy Reply gets eight radio
 * items, and on OK the selected one travels from ApplyCourtesy through ApplyPostageBlock to
 * WritePostageText, which stores its text and lays the design out. Business Reply shows a loaded
 * message and has only the buttons. Fonts, Colors and Zoom work the same in both and do not wait
 * for OK.
 */
#include "layout/postage_block_dialog.h"

#include <cstdio>

#include "layout/element_choice.h"
#include "layout/layout_dialog.h"
#include "layout/preview_under_dialog.h"
#include "layout/radio_rows.h"
#include "layout/zoom_windows.h"
#include "messages/message_report.h"
#include "model/elements.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "model/postage_texts.h"
#include "preview/preview.h"
#include "preview/zoom_views.h"

namespace {

// Fills the text with blanks up to POSTAGE_TEXT_PADDED_LENGTH; snprintf keeps the result within
// POSTAGE_CHOICE_SIZE, terminator included.
void StorePaddedText(const char* text) {
    std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-*s",
                  POSTAGE_TEXT_PADDED_LENGTH, text);
}

// The layout works on the text without its blanks (and keeps it so); the
// design keeps it in the padded form every other way of choosing it
// stores.
ResultCode WritePostageText(DialogRun&, PostageBlockValues& v) {
    // The form matters because the same item can be worded differently from one form to another.
    const char* text = PostageItemText(v.item, FormCode(mailpiece.layout.type));
    StorePaddedText(text);
    const ResultCode rc = ComputeLayout(true);
    // After a failure the padding is not restored here, as RunLayoutOk puts the whole design back.
    if (rc == RC_OK) StorePaddedText(text);
    return rc;
}

// With writeLaysOut false, RunLayoutOk would compute the layout once more after the write and
// strip the blanks just put back.
constexpr LayoutOk<PostageBlockValues> POSTAGE_OK = {.write = WritePostageText,
                                                     .writeLaysOut = true};

}  // namespace

ResultCode ApplyPostageBlock(DialogRun& run, PostageBlockValues& values) {
    return RunLayoutOk(run, values, POSTAGE_OK);
}

namespace {

using Values = PostageBlockValues;
using Row = DialogRows<Values>;

constexpr MessageId MESSAGE_BUSINESS_POSTAGE{55};
constexpr int TEXT_GROUP = 1;
constexpr int BUSINESS_HELP = 121, COURTESY_HELP = 122;
constexpr int ITEM_LABEL_COLUMN = 23, ITEM_FIRST_ROW = 6, ITEM_LAST_COLUMN = 63;
constexpr int TEXT_HOT_KEY = 'T';

constexpr InkTarget POSTAGE_INKS[] = {
    {ELEMENT_POSTAGE_TEXT, &mailpiece.postageBlock.textInk},
    {ELEMENT_POSTAGE_BOX, &mailpiece.postageBlock.boxInk},
};
// The eight text lines share one font and style.
constexpr FontTarget POSTAGE_FONTS[] = {
    {ELEMENT_POSTAGE_TEXT, &mailpiece.postageBlock.lines[0], POSTAGE_TEXT_LINES},
};

bool IsBusinessReply() { return ReplyKind(mailpiece.layout.type) == REPLY_BUSINESS; }

ResultCode PressFonts(DialogRun& run, Values&) {
    bool applied = false;
    return ChooseFonts(run, {28, 6, POSTAGE_FONTS}, applied);
}

ResultCode PressColors(DialogRun& run, Values&) {
    // The redraw belongs to the choice itself, so it does not depend on AfterClose, which does
    // nothing after Cancel.
    return ChooseColorsAndRedraw(run, {23, 6, POSTAGE_INKS}, DrawPostageBlockPreview);
}

int SelectedItem(DialogRun& run) {
    // The Business Reply dialog has no radio items; its first controls are buttons, so there is no
    // selection to read.
    if (IsBusinessReply()) return POSTAGE_ZOOM_BUSINESS;
    return SelectedRadioRow(run, 0, POSTAGE_ITEM_COUNT);
}

ResultCode PressZoom(DialogRun& run, Values&) {
    // Zooms the item selected on the screen, which may not be in the design yet.
    return ZoomFromDialog(run, PostageBlockZoom(SelectedItem(run)));
}

// Fonts..., Colors..., Zoom..., OK, Cancel and Help, the same for both
// kinds but for their help topic.
constexpr DialogItem<Values> PostageButton(int index, int topic) {
    // FACES and PRESSES run in parallel by index. OK, Cancel and Help have no press step of their
    // own.
    constexpr ButtonFace FACES[] = {BUTTON_FONTS, BUTTON_COLORS, BUTTON_ZOOM,
                                    BUTTON_OK,    BUTTON_CANCEL, BUTTON_HELP};
    constexpr DialogStep<Values> PRESSES[] = {PressFonts, PressColors, PressZoom,
                                              nullptr,    nullptr,     nullptr};
    // Two rows of three buttons: index 2 lands at column 23 + 15 * 2 = 53 on row 15, index 4 at 23
    // + 15 * 1 = 38 on row 18.
    return Row::Button(23 + 15 * (index % 3), index < 3 ? 15 : 18, FACES[index], topic,
                       PRESSES[index]);
}

// The label is empty here because its wording depends on the design's form; PrepareCourtesy fills
// it in.
constexpr DialogItem<Values> ITEM(int row) {
    return Row::Radio(ITEM_LABEL_COLUMN, ITEM_FIRST_ROW + row, "", TEXT_GROUP, COURTESY_HELP);
}

// The radio items must come first: the code takes text item i to be control i, counting from 0.
constexpr DialogItem<Values> COURTESY_ITEMS[] = {
    ITEM(0), ITEM(1), ITEM(2), ITEM(3), ITEM(4), ITEM(5), ITEM(6), ITEM(7),
    PostageButton(0, COURTESY_HELP), PostageButton(1, COURTESY_HELP),
    PostageButton(2, COURTESY_HELP), PostageButton(3, COURTESY_HELP),
    PostageButton(4, COURTESY_HELP), PostageButton(5, COURTESY_HELP),
};
constexpr DialogItem<Values> BUSINESS_ITEMS[] = {
    PostageButton(0, BUSINESS_HELP), PostageButton(1, BUSINESS_HELP),
    PostageButton(2, BUSINESS_HELP), PostageButton(3, BUSINESS_HELP),
    PostageButton(4, BUSINESS_HELP), PostageButton(5, BUSINESS_HELP),
};

constexpr GroupBox COURTESY_BOXES[] = {{22, 5, 65, 14, "^Text in Postage Block"}};

// Only the selected item answers to T, so T comes back to the choice.
void TextItemSelected(DialogRun& run, Values&, int row) {
    GiveHotKeyToRow(run, 0, POSTAGE_ITEM_COUNT, row, TEXT_HOT_KEY);
}

void PrepareCourtesy(DialogRun& run, Values& v) {
    const int form = FormCode(mailpiece.layout.type);
    for (int i = 0; i < POSTAGE_ITEM_COUNT; ++i) {
        Control& c = run.control(i);
        char label[CONTROL_LABEL_SIZE];
        // Padding gives all the labels the same width, and the click area below runs from column
        // 23 to 63 however short the text is.
        std::snprintf(label, sizeof label, "( ) %-*s", POSTAGE_TEXT_PADDED_LENGTH,
                      PostageItemText(i, form));
        SetLabel(c, label);
        SetHitRect(c, ITEM_LABEL_COLUMN, c.y, ITEM_LAST_COLUMN, c.y);
    }
    // Gives T to the item the dialog opens on; later selections move it through onSelect.
    TextItemSelected(run, v, v.item);
    SelectRadioRow(run, 0, POSTAGE_ITEM_COUNT, v.item);
}

// The text is cut short with "..." when it does not fit: nothing fails.
void DrawBusiness(DialogRun&, const Values& v) {
    static_cast<void>(WrapText(v.businessText, 23, 6, 64, 14));
}

ResultCode ApplyCourtesy(DialogRun& run, Values& v) {
    // Selecting an item only moves the hot key, so v.item still holds the opening choice until it
    // is read here.
    v.item = SelectedRadioRow(run, 0, POSTAGE_ITEM_COUNT);
    return ApplyPostageBlock(run, v);
}

void AfterClose(const Values&, ResultCode result) {
    if (result == RC_OK) AlreadyShown(DrawPostageBlockPreview());
}

// Business Reply: its text is fixed, so OK stores nothing.
const DialogSpec<Values> BUSINESS_DIALOG = {
    .frame = {21, 4, 66, 21, "LAYOUT - Postage Block (Bus Reply)"},
    .controls = Controls(BUSINESS_ITEMS),
    .firstFocus = 0,
    .helpTopic = BUSINESS_HELP,
    .closePauseMs = 200,
    .draw = DrawBusiness,
    .afterClose = AfterClose,
};

// Focus starts in the group of texts, whereas the Business Reply dialog starts on its first
// button.
const DialogSpec<Values> COURTESY_DIALOG = {
    .frame = {21, 4, 66, 21, "LAYOUT - Postage Block (Cour Reply)"},
    .controls = Controls(COURTESY_ITEMS),
    .boxes = COURTESY_BOXES,
    .firstFocusGroup = TEXT_GROUP,
    .helpTopic = COURTESY_HELP,
    .closePauseMs = 200,
    .prepare = PrepareCourtesy,
    .apply = ApplyCourtesy,
    .onSelect = TextItemSelected,
    .afterClose = AfterClose,
};

}  // namespace

ResultCode PostageBlockDialog() {
    Values values;
    if (!IsBusinessReply()) {
        // Works back from the stored text to its item, so that the dialog opens on the design's
        // present choice.
        values.item = PostageItemOf(mailpiece.postageBlock.chosenText);
        return RunLayoutDialog(COURTESY_DIALOG, values);
    }
    // Loaded before the dialog opens, so a failure returns its code and no dialog appears.
    const ResultCode rc = LoadMessage(MESSAGE_BUSINESS_POSTAGE);
    if (rc != RC_OK) return rc;
    // Copied because messageBuffer is shared and may be overwritten by another message while the
    // dialog still has to draw this text.
    std::snprintf(values.businessText, sizeof values.businessText, "%s", messageBuffer);
    return RunLayoutDialog(BUSINESS_DIALOG, values);
}
