/*
 * Keeps, draws and scrolls framed lists of texts, fills them from directories, drives or given
 * texts, and adapts them to dialog controls. The fill functions go through Refill, which resets
 * the scroll state but draws nothing, so the caller redraws afterwards. RunList takes events, lets
 * MoveBy or Click change top and selected, and calls DrawList when something moved; DrawList in
 * turn sets bottom and tells the owner through onChange. The control functions at the end find
 * their DialogList through the control's value pointer, which BindList sets.
 */
#include "ui/list_box.h"

#include <algorithm>
#include <cstring>

#include "messages/message_report.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "ui/allocation.h"
#include "ui/control.h"
#include "ui/control_availability.h"
#include "ui/push_button.h"
#include "ui/screen.h"

namespace {

constexpr MessageId MESSAGE_NO_MEMORY{1};
constexpr std::uint8_t MARK_UP = 30;
constexpr std::uint8_t MARK_DOWN = 31;
constexpr std::uint8_t MARK_SELECTED = 16;
constexpr std::uint8_t FRAME_VERTICAL = 179;

// A mark keeps the colours the dialog drew the frame in.
void PutFrameMark(int column, int row, std::uint8_t ch) {
    PutCellAt(column, row, ch, CellAt(column, row).attr);
}

// Columns x1 + 1 to x2 - 1 are written and the rest of the text is cut: with x1 = 10 and x2 = 20
// that is 11 to 19, nine characters. A "|" uses up no column. The row must be visible, as nothing
// is checked here.
void DrawItem(const ListBox& list, int index, std::uint8_t attr) {
    const int row = list.y1 + 1 + index - list.top;
    const int width = list.x2 - list.x1 - 1;
    int column = list.x1 + 1;
    for (char ch : list.items[index]) {
        if (column > list.x1 + width) break;
        if (ch == '|') continue;
        PutCellAt(column++, row, static_cast<std::uint8_t>(ch), attr);
    }
}

// Relies on the bottom that DrawList has just set. Where there is nothing more to scroll to, the
// plain frame line is written, which also wipes an earlier mark.
void DrawScrollMarks(const ListBox& list) {
    PutFrameMark(list.x2, list.y1 + 1, list.top > 0 ? MARK_UP : FRAME_VERTICAL);
    PutFrameMark(list.x2, list.y2 - 1, list.bottom < ListCount(list) - 1 ? MARK_DOWN : FRAME_VERTICAL);
}

// Goes over all the inside rows, so the mark of the previous selection is replaced by the frame
// line.
void DrawSelectionMark(const ListBox& list) {
    for (int row = list.y1 + 1; row < list.y2; ++row) {
        const bool selected = list.selected >= 0 && row == list.y1 + 1 + list.selected - list.top;
        PutFrameMark(list.x1, row, selected ? MARK_SELECTED : FRAME_VERTICAL);
    }
}

// The highest top that still fills the frame: 30 items in 10 rows give 20, and 5 items give 0.
int LastTop(const ListBox& list) { return std::max(0, ListCount(list) - VisibleRows(list)); }

// Keeps the selected item on a visible row after it moved.
void ScrollToSelected(ListBox& list) {
    // Scrolls no further than needed: with 10 rows and top 0, selecting item 10 makes top 1, so
    // the item lands on the last row.
    if (list.selected < list.top) list.top = list.selected;
    const int lastVisible = list.top + VisibleRows(list) - 1;
    if (list.selected > lastVisible) list.top = list.selected - VisibleRows(list) + 1;
}

// The list changed by a key or click: true when something moved.
bool MoveBy(ListBox& list, KeyCode key) {
    const int count = ListCount(list);
    const int rows = VisibleRows(list);
    switch (key) {
        case KEY_UP:
            if (list.selected <= 0) return false;
            --list.selected;
            break;
        case KEY_DOWN:
            if (list.selected >= count - 1) return false;
            ++list.selected;
            break;
        case KEY_HOME:
            // Home and End report a move even when the selection was there already, so the list is
            // redrawn and onChange called again.
            list.top = list.selected = 0;
            return true;
        case KEY_END:
            list.selected = count - 1;
            list.top = LastTop(list);
            return true;
        case KEY_PGUP:
            if (list.selected <= 0) return false;
            // A page is one row less than the frame, so one item stays in view: with 10 rows, top
            // 20 becomes 11, and the item now on top is selected.
            list.top = std::max(0, list.top - (rows - 1));
            list.selected = list.top;
            return true;
        case KEY_PGDN:
            // A list that fits its frame has no further page, and the selection stays where it is.
            if (count <= rows) return false;
            // Stops at the last full page: with 30 items, 10 rows and top 15, the sum is 24 but
            // LastTop is 20, so item 29 is selected.
            list.top = std::min(list.top + rows - 1, LastTop(list));
            list.selected = list.top + rows - 1;
            return true;
        default: return false;
    }
    ScrollToSelected(list);
    return true;
}

// Scrolls by one row and selects the item that came into view at the top, wherever the selection
// was before; ScrollDown does the same at the bottom.
bool ScrollUp(ListBox& list) {
    if (list.top <= 0) return false;
    list.selected = --list.top;
    return true;
}

bool ScrollDown(ListBox& list) {
    if (list.top + VisibleRows(list) >= ListCount(list)) return false;
    ++list.top;
    list.selected = list.top + VisibleRows(list) - 1;
    return true;
}

// IGNORED and MOVED keep RunList in its loop, and only MOVED redraws; CHOSEN and OUTSIDE end it.
enum class ClickResult { IGNORED, MOVED, CHOSEN, OUTSIDE };

ClickResult Click(ListBox& list, int column, int row, bool firstClick) {
    // The frame itself counts as inside, because its top and bottom rows scroll the list.
    if (column < list.x1 || column > list.x2 || row < list.y1 || row > list.y2) return ClickResult::OUTSIDE;
    const bool rightColumn = column == list.x2;
    if (row == list.y1 || (rightColumn && row == list.y1 + 1))
        return ScrollUp(list) ? ClickResult::MOVED : ClickResult::IGNORED;
    if (row == list.y2 || (rightColumn && row == list.y2 - 1))
        return ScrollDown(list) ? ClickResult::MOVED : ClickResult::IGNORED;
    // The border rows were dealt with above, so the row is an inside one: with y1 = 5, top = 3 and
    // row = 8 the index is 5. Rows below the last item give an index past the end and are ignored.
    const int index = list.top + row - list.y1 - 1;
    if (index >= ListCount(list)) return ClickResult::IGNORED;
    if (index != list.selected) {
        list.selected = index;
        return ClickResult::MOVED;
    }
    // The click that brought the focus here must not choose at once; a further click on the same
    // item does.
    return firstClick ? ClickResult::IGNORED : ClickResult::CHOSEN;
}

// Replaces a list's items with the texts that `make` pushes, or shows the
// lack of memory.
template <typename Make>
ResultCode Refill(ListBox& list, Make make) {
    list.items.clear();
    list.top = 0;
    list.bottom = -1;
    list.selected = -1;
    // The texts are made inside FillContainers so that running out of memory comes back as false.
    // Items pushed before the failure are dropped, which leaves an empty list with no selection.
    if (!FillContainers([&] { make(list.items); })) {
        list.items.clear();
        return ShowMessageAndFail(MESSAGE_NO_MEMORY, RC_OUT_OF_MEMORY);
    }
    if (!list.items.empty()) list.selected = 0;
    return RC_OK;
}

// This is also true of "..", so FillDirectoriesFrom has to test for the parent first.
bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// A file name cannot contain a slash, so this text cannot be mistaken for a real entry.
constexpr const char* PARENT_ITEM = "/..";

}  // namespace

std::string SelectedText(const ListBox& list) {
    // Covers both no selection and an index left behind by a list that has become shorter.
    if (list.selected < 0 || list.selected >= ListCount(list)) return "";
    return list.items[list.selected];
}

ListColors DialogListColors() {
    return {SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK), SlotColor(SLOT_DIALOG_FOCUS_TEXT),
            SlotColor(SLOT_DIALOG_FOCUS_BACK)};
}

// Blanking comes first because DrawItem does not pad short texts, and bottom must be set before
// the scroll marks use it. An empty list gets bottom -1 and no items. The callback comes last,
// when the list is fully drawn.
void DrawList(ListBox& list, const ListChange& onChange, const ListColors& colors, int mode) {
    const std::uint8_t normal = CellAttribute(colors.text, colors.back);
    FillCells(list.x1 + 1, list.y1 + 1, list.x2 - 1, list.y2 - 1, ' ', normal);
    const int count = ListCount(list);
    list.bottom = std::min(count, list.top + VisibleRows(list)) - 1;
    for (int i = list.top; i <= list.bottom; ++i) {
        if (i != list.selected) {
            DrawItem(list, i, normal);
            continue;
        }
        const std::uint8_t attr = mode == LIST_FOCUSED ? CellAttribute(colors.selText, colors.selBack)
                                                       : CellAttribute(colors.selBack, colors.back);
        const int row = list.y1 + 1 + i - list.top;
        // The whole row takes the selection colour, so the bar reaches the frame even behind a
        // short text.
        FillCells(list.x1 + 1, row, list.x2 - 1, row, ' ', attr);
        DrawItem(list, i, attr);
    }
    DrawScrollMarks(list);
    if (IsMonochrome()) DrawSelectionMark(list);
    if (onChange.call != nullptr) onChange.call(list, onChange.context);
}

KeyCode RunList(ListBox& list, const ListChange& onChange, const ListColors& colors,
                KeyCode firstKey, int clickColumn, int clickRow) {
    // Returned before any event is taken, so a caller that loops on RunList must treat this code
    // separately or it will never wait.
    if (list.items.empty()) return CodeNumber(RC_EMPTY_LIST);
    ControlInput input = StartControlInput(firstKey, clickColumn, clickRow);
    for (;;) {
        NextControlInput(input);
        const KeyCode key = input.key;
        bool moved = false;
        if (key == KEY_CLICK) {
            const ClickResult result = Click(list, input.column, input.row, input.handedOver);
            if (result == ClickResult::OUTSIDE) return KEY_CLICK;
            if (result == ClickResult::CHOSEN) return KEY_CHOOSE;
            moved = result == ClickResult::MOVED;
        } else if (key == KEY_UP || key == KEY_DOWN || key == KEY_HOME || key == KEY_END ||
                   key == KEY_PGUP || key == KEY_PGDN) {
            moved = MoveBy(list, key);
        } else {
            return key;
        }
        if (moved) DrawList(list, onChange, colors, LIST_FOCUSED);
    }
}

ResultCode FillFiles(ListBox& list, const std::string& pattern) {
    std::vector<DirectoryEntry> entries;
    // Only the directory part decides what is read; the name part alone is matched against the
    // entries.
    ListDirectory(ExpandHome(DirectoryPart(pattern)), entries);
    return FillFilesFrom(list, entries, NamePart(pattern));
}

ResultCode FillFilesFrom(ListBox& list, const std::vector<DirectoryEntry>& entries, const std::string& namePattern) {
    const ResultCode rc = Refill(list, [&](std::vector<std::string>& items) {
        for (const DirectoryEntry& entry : entries)
            if (!entry.isDirectory && !IsHidden(entry.name) && MatchesPattern(entry.name, namePattern))
                items.push_back(entry.name);
        // Byte order puts capitals before small letters: "Zeta" comes before "alpha".
        std::sort(items.begin(), items.end());
    });
    if (rc != RC_OK) return rc;
    // The list is left empty and usable in this case; the code only tells the caller that nothing
    // matched.
    return list.items.empty() ? RC_NO_FILE_MATCHED : RC_OK;
}

ResultCode FillDirectories(ListBox& list) {
    std::vector<DirectoryEntry> entries;
    ListDirectory("", entries);
    return FillDirectoriesFrom(list, entries);
}

ResultCode FillDirectoriesFrom(ListBox& list, const std::vector<DirectoryEntry>& entries) {
    const bool atRoot = CurrentDirectory() == "/";
    const ResultCode rc = Refill(list, [&](std::vector<std::string>& items) {
        bool parent = false;
        for (const DirectoryEntry& entry : entries) {
            if (!entry.isDirectory) continue;
            if (entry.name == "..") {
                parent = !atRoot;
            } else if (!IsHidden(entry.name)) {
                items.push_back(entry.name);
            }
        }
        std::sort(items.begin(), items.end());
        // Added after sorting, since a name such as "-old" would otherwise come before it.
        if (parent) items.insert(items.begin(), PARENT_ITEM);
    });
    if (rc != RC_OK) return rc;
    return list.items.empty() ? RC_NO_DIRECTORY_MATCHED : RC_OK;
}

ResultCode FillDrives(ListBox& list) {
    const std::vector<std::string> drives = DriveList();
    const ResultCode rc = Refill(list, [&](std::vector<std::string>& items) {
        for (const std::string& drive : drives) items.push_back(" [" + drive + "] ");
    });
    if (rc != RC_OK) return rc;
    // The home directory is the drive of whatever lies under it.
    std::string home = HomeDirectory();
    // A trailing slash would spoil the comparison below. A home of "/" keeps its only character.
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    const std::string current = CurrentDirectory();
    // The slash added to the home path keeps "/home/u2" from counting as lying under "/home/u". A
    // home of "/" selects the "/" drive.
    const bool atHome = home != "/" && (current == home || current.rfind(home + "/", 0) == 0);
    for (int i = 0; i < ListCount(list); ++i)
        if (DriveOfItem(list.items[i]) == (atHome ? "~" : "/")) list.selected = i;
    return RC_OK;
}

ResultCode FillTexts(ListBox& list, const std::vector<std::string>& texts) {
    // Copied inside Refill, so a failed copy is reported like any other lack of memory.
    return Refill(list, [&](std::vector<std::string>& items) { items = texts; });
}

// Takes what stands between the brackets: in " [~] " they are at 1 and 3, which gives the one
// character at 2. Without both brackets the result is empty.
std::string DriveOfItem(const std::string& item) {
    const std::size_t open = item.find('[');
    const std::size_t close = item.find(']', open);
    if (open == std::string::npos || close == std::string::npos) return "";
    return item.substr(open + 1, close - open - 1);
}

std::string DirectoryOfItem(const std::string& item) { return item == PARENT_ITEM ? ".." : item; }

namespace {

ListColors ControlListColors(const Control& control) {
    return {control.textColor, control.backColor, control.focusTextColor, control.focusBackColor};
}

void DrawListLook(Control& control, int mode) {
    if (control.value == nullptr) return;
    // An empty ListChange is passed, so redrawing for a focus change does not report a changed
    // selection.
    DrawList(ListOf(control).box, {}, ControlListColors(control), mode);
}

}  // namespace

KeyCode RunListControl(Control& control, KeyCode firstKey) {
    DialogList& list = ListOf(control);
    // RunList would return at once for an empty list, so a key is read here instead and firstKey
    // is dropped.
    if (list.box.items.empty()) return GetKey();
    return RunList(list.box, list.onChange, ControlListColors(control), firstKey, mouseColumn, mouseRow);
}

ResultCode ListGetsFocus(Control& control) {
    MakeOkButtonDefault();
    SetCursor(CURSOR_HIDDEN);
    DrawListLook(control, LIST_FOCUSED);
    return RC_OK;
}

// onLeave runs on each loss of focus, whether or not the selection changed, and the result is
// RC_OK in either case.
ResultCode ListLosesFocus(Control& control) {
    DrawListLook(control, LIST_UNFOCUSED);
    if (control.value == nullptr) return RC_OK;
    DialogList& list = ListOf(control);
    if (list.onLeave.call != nullptr) list.onLeave.call(list.box, list.onLeave.context);
    return RC_OK;
}

void DrawListControl(Control& control) {
    if (control.value == nullptr) return;
    const ListBox& box = ListOf(control).box;
    DrawControlFrame(control, box.x1, box.y1, box.x2, box.y2);
    DrawListLook(control, focusedControl == &control ? LIST_FOCUSED : LIST_UNFOCUSED);
}

void RefreshListControl(Control& control) {
    if (control.value == nullptr) return;
    const ListBox& box = ListOf(control).box;
    // The frame comes from the box, which still has it after an empty list has lost its mouse
    // rectangle. The state is set before drawing, which depends on it.
    SetControlAvailable(control, !box.items.empty(), box.x1, box.y1, box.x2, box.y2);
    DrawListControl(control);
}

// Only the pointer is kept, so the DialogList must live as long as the control uses it. Bind
// before the first RefreshListControl, while the control still has its full rectangle.
void BindList(Control& control, DialogList& list) {
    control.value = &list;
    // The mouse rectangle is the frame until an empty list clears it.
    list.box.x1 = control.x;
    list.box.y1 = control.y;
    list.box.x2 = control.hitRight;
    list.box.y2 = control.hitBottom;
}
