/*
 * Exports the design to an EPS file and edits the options for it. ExportNow gives the Save As
 * browser a proposed name, a check to make beforehand and WriteEpsFile as its writer, which runs
 * the job and turns the result into a code the browser can act on. EpsOptionsDialog runs a dialog
 * described by tables: Prepare sets the grid and the rotation items from epsOptions, and Apply
 * writes them back once the choice is accepted.
 */
#include "output/dialogs/export_dialogs.h"

#include <string>

#include "files/settings_records.h"
#include "messages/message_report.h"
#include "output/dialogs/job_screen.h"
#include "output/dialogs/separation_grid.h"
#include "output/job_failure.h"
#include "output/output_job.h"
#include "platform/file_io.h"
#include "ui/dialog.h"
#include "ui/file_browser.h"
#include "ui/key_hints.h"
#include "ui/screen.h"

namespace {

constexpr int HELP_EPS_OPTIONS = 172;
constexpr MessageId MESSAGE_NO_EXPORT_SEPARATION{63};
constexpr int GROUP_ROTATION = 1;
constexpr std::uint8_t STAMP_MARK = 254;
// The colour slot of the mailpiece pictures' background.
constexpr int PICTURE_SLOT = 16;
constexpr std::uint8_t SHADOW_RIGHT = 222;
constexpr std::uint8_t SHADOW_LEFT = 221;

// Missing information that the user has accepted counts as a go-ahead. Any other answer stops the
// export.
ResultCode CheckBeforeExport() {
    const ResultCode answer = CheckRequiredInfo(JOB_EPS_FILE, DialogJobScreen());
    return answer == RC_GO_AHEAD || answer == RC_MISSING_ACCEPTED ? RC_OK : RC_USER_STOPPED;
}

// The order ties the tables together: ITEMS lists its rows in this sequence, and NONE + i is the
// item for ROTATIONS[i] and PICTURES[i]. The four rotations must therefore stay adjacent and in
// step with both arrays.
enum { GRID, NONE, DEGREES_90, DEGREES_180, DEGREES_270, OK, CANCEL, HELP, ITEM_COUNT };

constexpr int ROTATIONS[] = {0, 90, 180, 270};

// The picture above a rotation item: a block of cells with the stamp
// corner marked and a one-cell shadow.
struct RotationPicture {
    int x, y, width, height;
    int stampX, stampY;  // within the block
    int hitLeft, hitRight;  // the item's rectangle: picture and label
};
// The stamp starts in the upper right corner and goes round clockwise: lower right at 90, lower
// left at 180, upper left at 270. The quarter turns also swap the wide block for a narrow, taller
// one.
constexpr RotationPicture PICTURES[] = {
    {26, 12, 8, 2, 7, 0, 26, 34},
    {39, 11, 5, 3, 4, 2, 39, 44},
    {50, 12, 8, 2, 0, 1, 50, 58},
    {63, 11, 4, 3, 0, 0, 61, 67},
};

struct EpsOptionsValues {
    DialogGrid grid;
    SeparationEntries entries;
};

// The grid always has one checked entry.
void KeepOneChecked(CheckGrid& grid, void*) {
    // Without a current item there is no index to use, and the cast below would turn a negative
    // one into a huge subscript.
    if (grid.current == GRID_NO_ITEM) return;
    CheckGridItem& changed = grid.items[static_cast<std::size_t>(grid.current)];
    // Only an entry that has just been checked clears the others; a change to any other state
    // leaves them alone.
    if (changed.checked != 1) return;
    for (CheckGridItem& item : grid.items)
        if (&item != &changed) item.checked = 0;
    DrawCheckGrid(grid, DialogGridColors(), true);
}

bool IsCurrentSeparation(const std::string& text, int inksInUse) {
    // With fewer than two inks there is nothing to choose between, so whatever entry is listed
    // counts as current, whatever separation is stored.
    if (inksInUse < 2) return true;
    const std::int16_t separation = epsOptions.separation;
    // An index outside 0 to INK_COUNT - 1 stands for the composite. The test must come before the
    // lookup in inkNames, which it keeps within those bounds.
    if (separation < 0 || separation >= INK_COUNT) return text == ENTRY_COMPOSITE;
    return text == mailpiece.settings.inkNames[separation].data();
}

// A stored rotation other than the four counts as none.
int RotationItem() {
    for (int i = 0; i < 4; ++i)
        if (epsOptions.rotation == ROTATIONS[i]) return NONE + i;
    return NONE;
}

void Prepare(DialogRun& run, EpsOptionsValues& v) {
    BindGrid(run.control(GRID), v.grid);
    v.entries = BuildSeparationEntries(false);
    std::vector<int> checked;
    // The marks are built in the order of the texts, because SetGridItems receives the two lists
    // side by side.
    for (const std::string& text : v.entries.texts)
        checked.push_back(IsCurrentSeparation(text, v.entries.inksInUse) ? 1 : 0);
    AlreadyShown(SetGridItems(v.grid.grid, v.entries.texts, checked));
    v.grid.onChange = {KeepOneChecked, nullptr};
    const int selected = RotationItem();
    for (int i = 0; i < 4; ++i) {
        Control& item = run.control(NONE + i);
        item.state = NONE + i == selected;
        // A click on the picture selects its item as a click on the label does.
        SetHitRect(item, PICTURES[i].hitLeft, PICTURES[i].y, PICTURES[i].hitRight, 15);
    }
}

// Rows other than the grid can be used at any time; the grid only when its entries give a real
// choice.
bool Available(const EpsOptionsValues& v, int row) {
    return row != GRID || GridOffersChoice(v.entries);
}

// The shadow fills the column just right of the block: the first picture covers columns 26 to 33
// and its shadow stands in 34. Its top cell has a character of its own, so the loop starts one row
// down.
void DrawPicture(const RotationPicture& p) {
    const std::uint8_t block = CellAttribute(SlotColor(SLOT_DIALOG_TEXT), SlotColor(PICTURE_SLOT));
    const std::uint8_t shadow = CellAttribute(0, SlotColor(SLOT_DIALOG_BACK));
    FillCells(p.x, p.y, p.x + p.width - 1, p.y + p.height - 1, ' ', block);
    PutCellAt(p.x + p.stampX, p.y + p.stampY, STAMP_MARK, block);
    for (int row = p.y + 1; row < p.y + p.height; ++row) PutCellAt(p.x + p.width, row, SHADOW_LEFT, shadow);
    PutCellAt(p.x + p.width, p.y, SHADOW_RIGHT, shadow);
}

void Draw(DialogRun&, const EpsOptionsValues&) {
    for (const RotationPicture& p : PICTURES) DrawPicture(p);
}

ResultCode Apply(DialogRun& run, EpsOptionsValues& v) {
    const CheckGridItem* checked = nullptr;
    for (const CheckGridItem& item : v.grid.grid.items)
        if (item.checked == 1 && checked == nullptr) checked = &item;
    // The refusal comes before any write, so epsOptions keeps its old values while the dialog
    // reports the missing choice.
    if (checked == nullptr) return RefuseNothingChecked(run, GRID, MESSAGE_NO_EXPORT_SEPARATION);
    // The grid knows its entries by text only, so the chosen text is turned back into an index,
    // the reverse of IsCurrentSeparation.
    const std::int16_t separation =
        checked->text == ENTRY_COMPOSITE ? SEPARATION_COMPOSITE : InkNamed(checked->text);
    epsOptions.separation = separation;
    // If no rotation item is set, the stored rotation stays as it is.
    for (int i = 0; i < 4; ++i)
        if (run.control(NONE + i).state == 1) epsOptions.rotation = static_cast<std::int16_t>(ROTATIONS[i]);
    return RC_OK;
}

using Row = DialogRows<EpsOptionsValues>;
constexpr DialogItem<EpsOptionsValues> ITEMS[ITEM_COUNT] = {
    Row::Grid(24, 5, 69, 9, " Include which colo^r separations? ", HELP_EPS_OPTIONS),
    Row::Radio(26, 15, "( ) ^None", GROUP_ROTATION, HELP_EPS_OPTIONS),
    Row::Radio(39, 15, "( ) 90", GROUP_ROTATION, HELP_EPS_OPTIONS),
    Row::Radio(50, 15, "( ) 180", GROUP_ROTATION, HELP_EPS_OPTIONS),
    Row::Radio(61, 15, "( ) 270", GROUP_ROTATION, HELP_EPS_OPTIONS),
    Row::Button(26, 18, BUTTON_OK, HELP_EPS_OPTIONS),
    Row::Button(40, 18, BUTTON_CANCEL, HELP_EPS_OPTIONS),
    Row::Button(55, 18, BUTTON_HELP, HELP_EPS_OPTIONS),
};
constexpr GroupBox BOXES[] = {{24, 10, 69, 16, " Mailpiece rotation (degrees clockwise) "}};

const DialogSpec<EpsOptionsValues> EPS_OPTIONS_DIALOG = {.frame = {23, 4, 70, 21, "Export to EPS - Options"},
                                                          .controls = Controls(ITEMS),
                                                          .boxes = BOXES,
                                                          .helpTopic = HELP_EPS_OPTIONS,
                                                          .prepare = Prepare,
                                                          .available = Available,
                                                          .draw = Draw,
                                                          .apply = Apply};

}  // namespace

ResultCode WriteEpsFile(const std::string& path, bool overwriteCheck) {
    // A failure that ShowJobFailure has told is settled first; the switch sees only what it left
    // over.
    const ResultCode rc = RunDialogJob(JOB_EPS_FILE, path.c_str(), overwriteCheck ? 1 : 0);
    // What is shown here or by the job the browser says nothing more about.
    if (ShowJobFailure(rc, path.c_str())) return RC_DATA_NOT_AS_EXPECTED;
    switch (rc) {
        // The file itself is never opened for reading: RC_CANNOT_OPEN is a
        // font table that could not be, and the table has said so.
        case RC_CANNOT_OPEN:
        case RC_CANNOT_READ:
        case RC_INVALID:
        case RC_DOES_NOT_FIT: return RC_DATA_NOT_AS_EXPECTED;
        // Success and the remaining codes go to the browser unchanged.
        default: return rc;
    }
}

std::string ProposedExportName() {
    const std::string design = mailpieceFileName;
    if (design == UNTITLED_MAILPIECE) return ExportNameFor("");
    return DirectoryPart(design) + ExportNameFor(design);
}

ResultCode ExportNow() {
    std::string written;
    const ResultCode rc = SaveAsBrowser(BROWSE_EPS_EXPORT, WriteEpsFile, written,
                                        ProposedExportName(), CheckBeforeExport);
    // The notice depends on success, as only then does the path in written name a finished file.
    if (rc == RC_OK) ShowKeyHintNotice("Exported " + NamePart(written));
    return rc;
}

ResultCode EpsOptionsDialog() {
    // The shared description is constant, so the first focus is set in a copy. It goes to the grid
    // only if there are at least two entries; otherwise the dialog opens on the rotation group.
    DialogSpec<EpsOptionsValues> spec = EPS_OPTIONS_DIALOG;
    if (BuildSeparationEntries(false).texts.size() >= 2) {
        spec.firstFocus = GRID;
    } else {
        spec.firstFocusGroup = GROUP_ROTATION;
    }
    EpsOptionsValues values;
    return RunDialog(spec, values);
}
