// Dialogs: what a dialog declares (its window, a table of controls, its
// group boxes and fixed texts, and a few steps that work on its own typed
// values) and the standard run that every dialog goes through: open the
// window, create the controls, draw them, follow keys and clicks (focus
// links, hot letters, the default button, Esc), and on every way out free
// the controls and put the screen back. A dialog opened from a dialog runs
// on top of the outer one's run, which goes on as it was when it ends.
//
// A dialog is declared, not coded:
//
//   struct FimValues { int position; };
//   using Row = DialogRows<FimValues>;
//   enum { TOP, MIDDLE, BELOW, COLORS, OK, CANCEL, HELP };
//   constexpr DialogItem<FimValues> ITEMS[] = {
//       Row::Radio(26, 11, "( ) At ^top of mailpiece", 1, 41),
//       ...
//       Row::Button(10, 16, BUTTON_COLORS, 41, ChooseColors),
//       Row::Button(25, 16, BUTTON_OK, 41),
//   };
//   constexpr GroupBox BOXES[] = {{24, 10, 53, 14, " Position of FIM bar code "}};
//   const DialogSpec<FimValues> FIM_DIALOG = {
//       .frame = {20, 6, 60, 20, "FIM"}, .controls = Controls(ITEMS), .boxes = BOXES,
//       .firstFocusGroup = 1, .prepare = Prepare, .apply = Apply};
//   FimValues values{...};
//   RunDialog(FIM_DIALOG, values);
//
// The Tab, Shift+Tab, Up and Down links follow the table unless a row says
// otherwise (WithLinks): Tab goes to the next row and Shift+Tab to the one
// before, wrapping round; a radio group counts as one stop that Tab and
// Shift+Tab enter at its selected item, and Up and Down cycle through the
// group's items. A row the dialog's available step withdraws is passed
// over by every link, as it is by hot letters and clicks. Text fields use
// EditTextControl with an EditField bound as the control's value, number
// parts EditNumberControl with a NumberField.
#pragma once

#include <cstddef>
#include <span>

#include "platform/console.h"
#include "platform/result_code.h"
#include "ui/check_grid.h"
#include "ui/control.h"
#include "ui/list_box.h"
#include "ui/screen.h"

constexpr int NO_LINK = -1;
// A link that follows the order of the dialog's table.
constexpr int LINK_DERIVED = -2;

// The links of one row: LINK_DERIVED, NO_LINK or the index of a row.
struct DialogLinks {
    int next = LINK_DERIVED, prev = LINK_DERIVED;
    int up = LINK_DERIVED, down = LINK_DERIVED;
    int left = NO_LINK, right = NO_LINK;
};

// The texts of a frame and of a row are null where there are none: a
// default of "" would be an address the loader fixes up at every start, in
// every copy the dialogs make of these records.
struct DialogFrame {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const char* title = nullptr;
};

// A frame with a caption drawn behind the controls; the caption is drawn
// as it stands, from x1 + 1.
struct GroupBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const char* title = "";
};

// A text drawn in the dialog's colours; a "^" marks a letter drawn in the
// hot colour.
struct FixedText {
    int x = 0, y = 0;
    const char* text = "";
};

struct DialogRun;

template <typename Values>
using DialogStep = ResultCode (*)(DialogRun& run, Values& values);
// A step about one row of the table (a list whose selection changed).
template <typename Values>
using DialogRowStep = void (*)(DialogRun& run, Values& values, int row);

// What the run needs of one row of a table, whatever the dialog's values.
// For buttons x, y is the box and the label comes from the face; a field's
// x, y is its label, and the field itself starts one column after the
// label (at x when there is no label), or at fieldX on the same row for a
// number part shown inside its label ("^Width:   .   \"").
struct DialogRow {
    ControlKind kind = CONTROL_PLAIN;
    int x = 0, y = 0;
    const char* label = nullptr;
    ButtonFace face = BUTTON_NONE;
    int helpTopic = 0;
    int group = 0;  // radio items of one group share it
    DialogLinks links;
    FieldEditor onEdit = nullptr;  // fields
    int width = 0;                 // fields: visible cells
    int child = NO_LINK;           // a decimal part: its integer part
    int fieldX = 0;                // fields inside their label: the first column
    int x2 = 0, y2 = 0;            // lists, grids: the frame's far corner (x, y the near one)
    bool chooses = false;          // a list whose onPress Enter, Space and a choice run
    bool followsChange = false;    // a list with an onChange step
    bool followsLeave = false;     // a list with an onLeave step
};

// One row of a dialog's table: the row and, for a button other than OK,
// Cancel and Help, what pressing it does (for a check box, what follows
// its toggle).
template <typename Values>
struct DialogItem : DialogRow {
    DialogStep<Values> onPress = nullptr;
    // A list: after each change of its selection (and each drawing), and
    // when it loses the focus.
    DialogRowStep<Values> onChange = nullptr;
    DialogRowStep<Values> onLeave = nullptr;
};

// The row helpers a table is written with.
template <typename Values>
struct DialogRows {
    using Item = DialogItem<Values>;

    static constexpr Item Of(ControlKind kind, int x, int y, const char* label, int helpTopic) {
        Item item;
        item.kind = kind;
        item.x = x;
        item.y = y;
        item.label = label;
        item.helpTopic = helpTopic;
        return item;
    }
    static constexpr Item Radio(int x, int y, const char* label, int group, int helpTopic) {
        Item item = Of(CONTROL_RADIO, x, y, label, helpTopic);
        item.group = group;
        return item;
    }
    // onToggled runs after each toggle, with the box's new state in place.
    static constexpr Item CheckBox(int x, int y, const char* label, int helpTopic,
                                   DialogStep<Values> onToggled = nullptr) {
        Item item = Of(CONTROL_CHECK_BOX, x, y, label, helpTopic);
        item.onPress = onToggled;
        return item;
    }
    // A field edited by editor, width cells wide.
    static constexpr Item Field(int x, int y, const char* label, FieldEditor editor, int width,
                                int helpTopic) {
        Item item = Of(CONTROL_FIELD, x, y, label, helpTopic);
        item.onEdit = editor;
        item.width = width;
        return item;
    }
    // A number part inside its label, from column fieldX; a decimal part
    // names its integer part.
    static constexpr Item NumberPart(int x, int y, const char* label, FieldEditor editor,
                                     int width, int fieldX, int helpTopic,
                                     int integerPart = NO_LINK) {
        Item item = Field(x, y, label, editor, width, helpTopic);
        item.fieldX = fieldX;
        item.child = integerPart;
        return item;
    }
    // A list box or check grid framed from (x1, y1) to (x2, y2), its
    // caption on the frame, run by its editor while it has the focus.
    static constexpr Item Framed(ControlKind kind, int x1, int y1, int x2, int y2, const char* caption,
                                 int helpTopic, FieldEditor editor) {
        Item item = Of(kind, x1, y1, caption, helpTopic);
        item.x2 = x2;
        item.y2 = y2;
        item.onEdit = editor;
        return item;
    }
    // A list box; with onChoose, Enter, Space and a click on the selected
    // item run it (otherwise Enter presses the default button).
    static constexpr Item List(int x1, int y1, int x2, int y2, const char* caption, int helpTopic,
                               DialogStep<Values> onChoose = nullptr) {
        Item item = Framed(CONTROL_LIST, x1, y1, x2, y2, caption, helpTopic, RunListControl);
        item.onPress = onChoose;
        item.chooses = onChoose != nullptr;
        return item;
    }
    static constexpr Item Grid(int x1, int y1, int x2, int y2, const char* caption, int helpTopic) {
        return Framed(CONTROL_GRID, x1, y1, x2, y2, caption, helpTopic, RunGridControl);
    }
    static constexpr Item Button(int x, int y, ButtonFace face, int helpTopic,
                                 DialogStep<Values> onPress = nullptr) {
        Item item = Of(CONTROL_BUTTON, x, y, "", helpTopic);
        item.face = face;
        item.onPress = onPress;
        return item;
    }
};

// A list row that follows its selection, and one that acts when it loses
// the focus.
template <typename Values>
constexpr DialogItem<Values> WithChange(DialogItem<Values> item, DialogRowStep<Values> step) {
    item.onChange = step;
    item.followsChange = step != nullptr;
    return item;
}
template <typename Values>
constexpr DialogItem<Values> WithLeave(DialogItem<Values> item, DialogRowStep<Values> step) {
    item.onLeave = step;
    item.followsLeave = step != nullptr;
    return item;
}

// A row whose links are not (all) those of the table order.
template <typename Values>
constexpr DialogItem<Values> WithLinks(DialogItem<Values> item, DialogLinks links) {
    item.links = links;
    return item;
}

template <typename Values>
struct DialogControls {
    const DialogItem<Values>* items = nullptr;
    int count = 0;
};

// A table's controls; a table with more rows than a dialog can hold does
// not compile.
template <typename Values, std::size_t N>
constexpr DialogControls<Values> Controls(const DialogItem<Values> (&items)[N]) {
    static_assert(N <= DIALOG_CONTROL_LIMIT, "a dialog holds at most 24 controls");
    return {items, static_cast<int>(N)};
}

template <typename Values>
struct DialogSpec {
    DialogFrame frame = {};
    DialogControls<Values> controls = {};
    std::span<const GroupBox> boxes = {};
    std::span<const FixedText> texts = {};
    // The first control to get the focus: the selected item of radio group
    // firstFocusGroup when that is not 0, otherwise row firstFocus.
    int firstFocus = 0;
    int firstFocusGroup = 0;
    // The help topic of every row that names none.
    int helpTopic = 0;
    int openPauseMs = 0;
    int closePauseMs = 200;
    // Sets the controls from the values (states, field bindings).
    void (*prepare)(DialogRun& run, Values& values) = nullptr;
    // Whether a row can be used now; asked again after every step. The run
    // greys a row that is not, and Tab, the arrows, hot letters and clicks
    // pass it over. Null: every row always can.
    bool (*available)(const Values& values, int row) = nullptr;
    // Draws what is not a control, a group box or a fixed text.
    void (*draw)(DialogRun& run, const Values& values) = nullptr;
    // OK: checks and applies; RC_OK closes, anything else (already shown)
    // keeps the dialog open.
    DialogStep<Values> apply = nullptr;
    // Keys the standard run does not act on.
    void (*onKey)(DialogRun& run, Values& values, KeyCode key) = nullptr;
    // A radio item is about to become its group's selection (it is getting
    // the focus): what depends on the choice, before the item is drawn.
    void (*onSelect)(DialogRun& run, Values& values, int row) = nullptr;
    // After the window has closed, with the dialog's result: the redraws.
    void (*afterClose)(const Values& values, ResultCode result) = nullptr;
};

// What the standard run needs of a declaration beside its rows.
struct DialogShape {
    DialogFrame frame = {};
    int rowCount = 0;
    std::span<const GroupBox> boxes = {};
    std::span<const FixedText> texts = {};
    int firstFocus = 0, firstFocusGroup = 0;
    int helpTopic = 0, openPauseMs = 0, closePauseMs = 200;
};

// A dialog as the standard run sees it, whatever its values: the rows of
// its table and its steps, each of which does nothing (or succeeds) where
// the declaration names none. DialogOf is the one implementation.
struct Dialog {
    virtual const DialogRow& Row(int row) const = 0;
    virtual bool Available(int row) const = 0;
    virtual void Prepare(DialogRun& run) = 0;
    virtual void Draw(DialogRun& run) = 0;
    virtual ResultCode Apply(DialogRun& run) = 0;
    // A row's own action: a button other than OK, Cancel and Help, a check
    // box after its toggle, a choosing list.
    virtual ResultCode Press(DialogRun& run, int row) = 0;
    virtual void ListChanged(DialogRun& run, int row, bool leaving) = 0;
    virtual void OnKey(DialogRun& run, KeyCode key) = 0;
    virtual void OnSelect(DialogRun& run, int row) = 0;
    virtual void AfterClose(DialogRun& run) = 0;

protected:
    ~Dialog() = default;
};

// Runs a dialog from open to close. RC_OK after OK, RC_USER_STOPPED after
// Cancel, Esc or the close box, or what a step passed to Finish;
// RC_OUT_OF_MEMORY when memory ran out (shown).
ResultCode RunDialogShape(const DialogShape& shape, Dialog& dialog);

template <typename Values>
class DialogOf final : public Dialog {
public:
    DialogOf(const DialogSpec<Values>& spec, Values& values) : spec_(spec), values_(values) {}

    const DialogRow& Row(int row) const override { return spec_.controls.items[row]; }
    bool Available(int row) const override {
        return spec_.available == nullptr || spec_.available(values_, row);
    }
    void Prepare(DialogRun& run) override {
        if (spec_.prepare != nullptr) spec_.prepare(run, values_);
    }
    void Draw(DialogRun& run) override {
        if (spec_.draw != nullptr) spec_.draw(run, values_);
    }
    ResultCode Apply(DialogRun& run) override {
        return spec_.apply != nullptr ? spec_.apply(run, values_) : RC_OK;
    }
    ResultCode Press(DialogRun& run, int row) override {
        const DialogStep<Values> step = spec_.controls.items[row].onPress;
        return step != nullptr ? step(run, values_) : RC_OK;
    }
    void ListChanged(DialogRun& run, int row, bool leaving) override {
        const DialogItem<Values>& item = spec_.controls.items[row];
        const DialogRowStep<Values> step = leaving ? item.onLeave : item.onChange;
        if (step != nullptr) step(run, values_, row);
    }
    void OnKey(DialogRun& run, KeyCode key) override {
        if (spec_.onKey != nullptr) spec_.onKey(run, values_, key);
    }
    void OnSelect(DialogRun& run, int row) override {
        if (spec_.onSelect != nullptr) spec_.onSelect(run, values_, row);
    }
    void AfterClose(DialogRun& run) override {
        if (spec_.afterClose != nullptr) spec_.afterClose(values_, run.result);
    }

private:
    const DialogSpec<Values>& spec_;
    Values& values_;
};

template <typename Values>
ResultCode RunDialog(const DialogSpec<Values>& spec, Values& values) {
    DialogOf<Values> dialog(spec, values);
    const DialogShape shape = {.frame = spec.frame,
                               .rowCount = spec.controls.count,
                               .boxes = spec.boxes,
                               .texts = spec.texts,
                               .firstFocus = spec.firstFocus,
                               .firstFocusGroup = spec.firstFocusGroup,
                               .helpTopic = spec.helpTopic,
                               .openPauseMs = spec.openPauseMs,
                               .closePauseMs = spec.closePauseMs};
    return RunDialogShape(shape, dialog);
}

// The first column of a field.
int FieldColumn(const DialogRow& row);

// Presses a control of the running dialog (a button, a check box) and
// returns what its action returned.
ResultCode PressControl(DialogRun& run, Control& control);

// Frees every control of the run and empties its list.
void FreeDialogControls(DialogRun& run);
