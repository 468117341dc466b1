#include "layout/postnet_dialog.h"

#include <string>

#include "files/mailer_id_file.h"
#include "layout/element_choice.h"
#include "layout/imb_fields_dialog.h"
#include "layout/layout_dialog.h"
#include "layout/preview_under_dialog.h"
#include "layout/radio_rows.h"
#include "layout/zoom_windows.h"
#include "messages/message_file.h"
#include "messages/message_report.h"
#include "model/imb_code.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "preview/preview.h"
#include "ui/alert_box.h"
#include "ui/radio_and_check_box.h"

namespace {

constexpr MessageId MESSAGE_REMOVE_POSTNET{11};

// The Business Reply type of the same form: tens digit 1 with a POSTNET
// code, 2 without.
MPType BusinessTypeWith(MPType type, bool postnet) {
    return static_cast<MPType>((postnet ? 10 : 20) + type % 10);
}

bool IsBusinessReply() { return ReplyKind(mailpiece.layout.type) == REPLY_BUSINESS; }

// Business Reply answered No prints no code at all.
bool ImbChosen(const PostnetValues& v) { return v.barCode == BAR_CODE_IMB && (v.create || !IsBusinessReply()); }

// The Mailer ID and serial number accepted here start the user's next
// new design.
ResultCode WritePostnetChoice(DialogRun&, PostnetValues& v) {
    MPType& type = mailpiece.layout.type;
    int position = v.position;
    if (ReplyKind(type) == REPLY_BUSINESS) {
        type = BusinessTypeWith(type, v.create);
        position = POSTNET_LOWER_RIGHT;
    }
    mailpiece.settings.postnetPosition = static_cast<std::int16_t>(position);
    mailpiece.postnet.barCode = v.barCode;
    mailpiece.postnet.imb = v.imb;
    return ImbChosen(v) ? KeepMailerId(v.imb) : RC_OK;
}

// The fields dialog checks them; a design read from elsewhere is checked
// here. A code without a Mailer ID yet (a new design's, before this user
// ever typed one) opens the fields dialog for it; Cancel there keeps this
// dialog open.
ResultCode CheckImbFields(DialogRun&, PostnetValues& v) {
    if (!ImbChosen(v)) return RC_OK;
    if (v.imb.mailerId[0] == '\0') {
        const ResultCode rc = ImbFieldsDialog(v.imb);
        return rc == RC_NESTED_CANCELLED ? RC_USER_STOPPED : rc;
    }
    const std::string problem = ImbFieldsProblem(v.imb);
    if (problem.empty()) return RC_OK;
    FormatMessage("%s", problem.c_str());
    return ShowErrorAndFail(RC_INVALID);
}

constexpr LayoutOk<PostnetValues> POSTNET_OK = {.check = CheckImbFields, .write = WritePostnetChoice};

}  // namespace

ResultCode ApplyPostnetChoice(DialogRun& run, PostnetValues& values) {
    return RunLayoutOk(run, values, POSTNET_OK);
}

bool ConfirmPostnetRemoval() {
    if (LoadMessage(MESSAGE_REMOVE_POSTNET) != RC_OK) return true;
    return StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_NO) == ANSWER_YES;
}

namespace {

using Values = PostnetValues;
using Row = DialogRows<Values>;
enum { YES, NO, LOWER_RIGHT, ABOVE_ADDRESS, BELOW_ADDRESS, COLORS, ZOOM, OK, CANCEL, HELP, IMB };
constexpr int CREATE_GROUP = 1;
constexpr int POSITION_GROUP = 2;
constexpr int POSITION_COUNT = 3;
constexpr int HELP_TOPIC = 101;
constexpr int IMB_HELP_TOPIC = 103;

constexpr InkTarget POSTNET_INKS[] = {{ELEMENT_POSTNET, &mailpiece.postnet.ink}};

// The code is redrawn at once only in the lower-right corner; above or
// below the address it shows its ink when the dialog has closed.
ResultCode RedrawCornerCode() {
    if (mailpiece.settings.postnetPosition != POSTNET_LOWER_RIGHT) return RC_OK;
    return DrawPostnetPreview();
}

ResultCode PressColors(DialogRun& run, Values&) {
    return ChooseColorsAndRedraw(run, {24, 6, POSTNET_INKS}, RedrawCornerCode);
}

// The zoom shows the code as the dialog has chosen it so far.
ResultCode PressZoom(DialogRun& run, Values& v) {
    PostnetElement& code = mailpiece.postnet;
    const PostnetElement before = code;
    code.barCode = v.barCode;
    code.imb = v.imb;
    const ResultCode rc = PostnetZoom();
    code = before;
    return ZoomFromDialog(run, rc);
}

// Ticking the box asks for the tracking fields; without them (Cancel) the
// box is cleared again. Clearing it goes back to POSTNET.
ResultCode ToggleImb(DialogRun& run, Values& v) {
    Control& box = run.control(IMB);
    if (box.state == 0) {
        v.barCode = BAR_CODE_POSTNET;
        return RC_OK;
    }
    const ResultCode rc = ImbFieldsDialog(v.imb);
    if (rc == RC_OK) {
        v.barCode = BAR_CODE_IMB;
        return RC_OK;
    }
    ToggleCheckBox(box, box.state);
    return rc == RC_NESTED_CANCELLED ? RC_OK : rc;
}

// Yes and No: Left and Right toggle between them; Shift+Tab goes to Help.
constexpr DialogLinks YES_LINKS = {.prev = HELP, .left = NO, .right = NO};
constexpr DialogLinks NO_LINKS = {.prev = HELP, .left = YES, .right = YES};

constexpr DialogItem<Values> ITEMS[] = {
    WithLinks(Row::Radio(24, 7, "( ) ^Yes", CREATE_GROUP, HELP_TOPIC), YES_LINKS),
    WithLinks(Row::Radio(36, 7, "( ) ^No", CREATE_GROUP, HELP_TOPIC), NO_LINKS),
    Row::Radio(24, 10, "( ) ^Lower-right corner of mailpiece", POSITION_GROUP, HELP_TOPIC),
    Row::Radio(24, 11, "( ) ^Above mailing address          ", POSITION_GROUP, HELP_TOPIC),
    Row::Radio(24, 12, "( ) ^Below mailing address          ", POSITION_GROUP, HELP_TOPIC),
    Row::Button(64, 6, BUTTON_COLORS, HELP_TOPIC, PressColors),
    WithLinks(Row::Button(64, 10, BUTTON_ZOOM, HELP_TOPIC, PressZoom), {.next = IMB}),
    WithLinks(Row::Button(23, 15, BUTTON_OK, HELP_TOPIC), {.prev = IMB}),
    Row::Button(43, 15, BUTTON_CANCEL, HELP_TOPIC),
    WithLinks(Row::Button(64, 15, BUTTON_HELP, HELP_TOPIC), {.next = YES}),
    // Between Zoom... and OK in the Tab order.
    WithLinks(Row::CheckBox(24, 14, "[ ] ^Intelligent Mail barcode instead...", IMB_HELP_TOPIC,
                            ToggleImb),
              {.next = OK, .prev = ZOOM}),
};
constexpr GroupBox BOXES[] = {
    {22, 6, 60, 8, "Create POSTNET bar code?"},
    {22, 9, 60, 13, "Position of POSTNET bar code"},
};

bool IsPositionRow(int row) { return row >= LOWER_RIGHT && row <= BELOW_ADDRESS; }

// Business Reply chooses Yes or No, its code always in the lower-right
// corner; without a code there is no colour to choose, nothing to zoom and
// no barcode to change. Courtesy Reply always carries a code: only its
// place is chosen.
bool Available(const Values& v, int row) {
    if (!IsBusinessReply()) return row != YES && row != NO;
    if (IsPositionRow(row)) return false;
    if (row == COLORS || row == ZOOM || row == IMB) return v.create;
    return true;
}

// Business Reply: the lower-right corner shows as the place of a code.
void ShowCodePlace(DialogRun& run, bool create) {
    run.control(LOWER_RIGHT).state = create ? 1 : 0;
    run.control(ABOVE_ADDRESS).state = run.control(BELOW_ADDRESS).state = 0;
}

// Colors... and Zoom... are drawn in their new look with the other buttons
// as the item takes the focus.
void CreateSelected(DialogRun& run, Values& v, int row) {
    if (row != YES && row != NO) return;
    v.create = row == YES;
    ShowCodePlace(run, v.create);
    for (int i = LOWER_RIGHT; i <= BELOW_ADDRESS; ++i) DrawRadioItem(run.control(i));
}

void Prepare(DialogRun& run, Values& v) {
    run.control(IMB).state = v.barCode == BAR_CODE_IMB ? 1 : 0;
    if (IsBusinessReply()) {
        SelectRadioRow(run, YES, 2, v.create ? 0 : 1);
        ShowCodePlace(run, v.create);
    } else {
        SelectRadioRow(run, YES, 2, 0);
        SelectRadioRow(run, LOWER_RIGHT, POSITION_COUNT, v.position - POSTNET_LOWER_RIGHT);
    }
}

ResultCode Apply(DialogRun& run, Values& v) {
    v.create = run.control(YES).state == 1;
    v.position = POSTNET_LOWER_RIGHT + SelectedRadioRow(run, LOWER_RIGHT, POSITION_COUNT);
    if (IsBusinessReply() && !v.create && !ConfirmPostnetRemoval()) {
        FocusControl(run.control(NO));
        return RC_USER_STOPPED;
    }
    return ApplyPostnetChoice(run, v);
}

// The FIM letter tells whether a POSTNET code is printed.
void AfterClose(const Values&, ResultCode result) {
    if (result != RC_OK) return;
    AlreadyShown(DrawPostnetPreview());
    AlreadyShown(DrawFimPreview());
}

DialogSpec<Values> PostnetDialogFor(bool business) {
    return {
        .frame = {21, 4, 77, 18, "LAYOUT - POSTNET Bar Code"},
        .controls = Controls(ITEMS),
        .boxes = BOXES,
        .firstFocusGroup = business ? CREATE_GROUP : POSITION_GROUP,
        .helpTopic = HELP_TOPIC,
        .closePauseMs = 200,
        .prepare = Prepare,
        .available = Available,
        .apply = Apply,
        .onSelect = CreateSelected,
        .afterClose = AfterClose,
    };
}

}  // namespace

ResultCode PostnetDialog() {
    Values values{HasPostnet(mailpiece.layout.type), mailpiece.settings.postnetPosition,
                  mailpiece.postnet.barCode, mailpiece.postnet.imb};
    const DialogSpec<Values> spec = PostnetDialogFor(IsBusinessReply());
    return RunLayoutDialog(spec, values);
}
