#include "ui/file_browser.h"

#include <cstdio>
#include <string>
#include <vector>

#include "messages/message_file.h"
#include "messages/message_report.h"
#include "platform/blank_trim.h"
#include "platform/file_io.h"
#include "ui/alert_box.h"
#include "ui/dialog.h"
#include "ui/edit_text.h"
#include "ui/list_box.h"
#include "ui/overwrite_question.h"
#include "ui/screen.h"

namespace {

constexpr MessageId MESSAGE_CANNOT_CHANGE_DIRECTORY{58};
constexpr MessageId MESSAGE_NO_PATTERN_MATCH{60};
constexpr MessageId MESSAGE_NO_NAME_MATCH{61};
constexpr MessageId MESSAGE_EMPTY_EPS_NAME{30};
constexpr MessageId MESSAGE_EMPTY_MAILPIECE_NAME{29};
constexpr MessageId MESSAGE_EMPTY_PAPER_NAME{64};
// Limits both typing and SetFieldText, and leaves room for the terminating zero in the field's 256
// bytes.
constexpr int NAME_MAX_LENGTH = 252;

struct BrowserKind {
    int kind;
    const char* title;
    const char* pattern;
    int helpTopic;
    MessageId emptyNameMessage;
};

constexpr BrowserKind OPEN_KINDS[] = {
    {BROWSE_MAILPIECE, "File - Open", "*.KVX", 81, MESSAGE_EMPTY_MAILPIECE_NAME},
    {BROWSE_PAPER_POSITION, "Paper/Position File - Open", "*.PPN", 116, MESSAGE_EMPTY_PAPER_NAME},
};
constexpr BrowserKind SAVE_KINDS[] = {
    {BROWSE_MAILPIECE, "File - Save as", "*.KVX", 151, MESSAGE_EMPTY_MAILPIECE_NAME},
    {BROWSE_PAPER_POSITION, "Paper/Position - File Save as", "*.PPN", 117, MESSAGE_EMPTY_PAPER_NAME},
    {BROWSE_EPS_EXPORT, "Export to EPS - Export now", "*.EPS", 171, MESSAGE_EMPTY_EPS_NAME},
};

// The result points into a constant table and stays valid. It is null for a kind the browser does
// not offer, such as BROWSE_EPS_EXPORT among OPEN_KINDS.
template <std::size_t N>
const BrowserKind* FindKind(const BrowserKind (&kinds)[N], int kind) {
    for (const BrowserKind& k : kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// Where each browser has its controls (NO_LINK where it has none).
struct BrowserRows {
    int name, files, directories, drives;
    int directoryX, directoryWidth;
};
// The first four numbers are positions in OPEN_ITEMS and SAVE_ITEMS, so moving a row there means
// changing them here. The directory starts one blank after its label: 24 + 12 + 1 = 37, and 28 +
// 12 + 1 = 41.
constexpr BrowserRows OPEN_ROWS = {0, 1, 2, 3, 37, 34};
constexpr BrowserRows SAVE_ROWS = {0, NO_LINK, 1, 2, 41, 26};

struct BrowserValues {
    const BrowserKind* kind = nullptr;
    const BrowserRows* rows = nullptr;
    EditField name;
    DialogList files, directories, drives;
    std::string pattern;  // of the Files list
    std::string initialText;
    std::string startDirectory;
    std::string proposedDirectory;  // where the browser starts, when not the current one
    BrowserReader read = nullptr;
    BrowserWriter write = nullptr;
    BrowserCheck check = nullptr;
    std::string chosenPath;
};

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

std::string FieldText(const BrowserValues& v) { return v.name.text; }

// Puts a proposal in the field: the text is cut to the field's limit, shown from its start, and
// replaced as a whole by the first character typed.
void SetFieldText(BrowserValues& v, const std::string& text) {
    std::snprintf(v.name.text, sizeof v.name.text, "%.*s", NAME_MAX_LENGTH, text.c_str());
    v.name.cursorOffset = 0;
    v.name.replaceProposed = 1;
    DrawEditField(v.name);
}

Control& NameControl(DialogRun& run, const BrowserValues& v) { return run.control(v.rows->name); }

void FocusName(DialogRun& run, const BrowserValues& v) {
    if (focusedControl != &NameControl(run, v)) FocusControl(NameControl(run, v));
}

void RefreshLists(DialogRun& run, BrowserValues& v) {
    // A missing Files list marks the Save As browser, here and in the other tests of this member.
    if (v.rows->files != NO_LINK) RefreshListControl(run.control(v.rows->files));
    RefreshListControl(run.control(v.rows->directories));
    RefreshListControl(run.control(v.rows->drives));
}

// Moving the Files selection puts the name in place of the field's name
// part; a typed directory part stays.
void CopyNameToField(DialogRun& run, BrowserValues& v, int row) {
    // With "sub/OLD.KVX" in the field, selecting NEW.KVX gives "sub/NEW.KVX".
    SetFieldText(v, DirectoryPart(FieldText(v)) + SelectedText(ListOf(run.control(row)).box));
}

// The lists from one listing of the current directory (the pattern has no
// directory part then). An empty Files or Directories list is no failure;
// only a lack of memory (RC_OUT_OF_MEMORY, shown) is.
ResultCode FillLists(BrowserValues& v, const std::vector<DirectoryEntry>& entries) {
    // Results other than a lack of memory are overwritten by the next step, so an empty list does
    // not keep the later ones from being filled.
    ResultCode rc = v.rows->files != NO_LINK ? FillFilesFrom(v.files.box, entries, v.pattern) : RC_OK;
    if (rc == RC_OUT_OF_MEMORY) return rc;
    rc = FillDirectoriesFrom(v.directories.box, entries);
    if (rc == RC_OUT_OF_MEMORY) return rc;
    return FillDrives(v.drives.box);
}

// The lists, the directory line and the field after a change of the
// current directory. The Open browser starts again from its pattern; the
// Save As browser keeps the name part the user typed.
ResultCode AfterDirectoryChange(DialogRun& run, BrowserValues& v, const std::vector<DirectoryEntry>& entries) {
    v.pattern = NamePart(v.pattern);
    const ResultCode filled = FillLists(v, entries);
    RefreshLists(run, v);
    // An unreadable directory leaves its line blank: nothing more to say.
    static_cast<void>(ShowDirectory(v.rows->directoryX, 8, v.rows->directoryWidth));
    SetFieldText(v, v.rows->files != NO_LINK ? v.pattern : NamePart(FieldText(v)));
    return filled;
}

// A directory that can be entered but not read would leave the user in
// it with no way up through the lists. Its listing fills them.
bool EnterReadableDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) {
    const std::string before = CurrentDirectory();
    if (!ChangeDirectory(directory)) return false;
    // The empty pattern lists the current directory, so the change has to come first and is taken
    // back when the listing fails.
    if (ListDirectory("", entries)) return true;
    ChangeDirectory(before);
    return false;
}

ResultCode EnterDirectory(DialogRun& run, BrowserValues& v) {
    const std::string directory = DirectoryOfItem(SelectedText(v.directories.box));
    std::vector<DirectoryEntry> entries;
    if (directory.empty() || !EnterReadableDirectory(directory, entries)) {
        const ResultCode shown = ShowMessageNumber(MESSAGE_CANNOT_CHANGE_DIRECTORY);
        run.Finish(RC_USER_STOPPED);
        return shown;
    }
    return AfterDirectoryChange(run, v, entries);
}

ResultCode EnterDrive(DialogRun& run, BrowserValues& v) {
    const std::string drive = DriveOfItem(SelectedText(v.drives.box));
    const std::string target = ExpandHome(drive);
    std::vector<DirectoryEntry> entries;
    if (!drive.empty() && EnterReadableDirectory(target, entries)) return AfterDirectoryChange(run, v, entries);
    FormatMessage("Kestrova can't change to Drive %c:. Please make sure that there is a disk in the disk "
                  "drive and that the disk-drive door (if any) is closed. Then try changing drives again.",
                  drive.empty() ? '?' : drive[0]);
    const ResultCode shown = ShowErrorAndFail(RC_DIRECTORY_UNREADABLE);
    // The drive of the directory that stayed current is selected again; a
    // lack of memory for that has been shown, and the drive is the failure.
    static_cast<void>(FillDrives(v.drives.box));
    RefreshListControl(run.control(v.rows->drives));
    return shown;
}

// Keeps a directory's name from being opened as a file; ApplyOpen then goes on to match it like
// other text.
bool IsPlainFile(const std::string& path) { return FileExists(path) && !IsDirectory(path); }

// The names in the text's directory that its name part matches.
std::vector<std::string> MatchingNames(const std::string& text) {
    ListBox matches;
    // A lack of memory has been shown and leaves no match.
    static_cast<void>(FillFiles(matches, text));
    return matches.items;
}

ResultCode ShowNotValid(const std::string& text) {
    FormatMessage("%s is not a valid file name or path name. Please type a different name", text.c_str());
    return ShowErrorAndFail(RC_INVALID);
}

ResultCode OpenChosen(DialogRun& run, BrowserValues& v, const std::string& path) {
    if (!FitsPathLimits(path)) return ShowNotValid(path);
    const ResultCode rc = v.read(path);
    if (rc != RC_OK) {
        const ResultCode shown = ShowErrorAndFail(rc);
        FocusName(run, v);
        // The read is the failure; a lack of memory for the list has been shown.
        static_cast<void>(FillFiles(v.files.box, v.pattern));
        RefreshListControl(run.control(v.rows->files));
        return shown;
    }
    v.chosenPath = path;
    run.Finish(RC_OK);
    return RC_OK;
}

// A click on the selected file, or Enter or Space on the list.
ResultCode OpenSelectedFile(DialogRun& run, BrowserValues& v) {
    return OpenChosen(run, v, FullPathOf(DirectoryPart(v.pattern) + SelectedText(v.files.box)));
}

// OK: an exact name opens at once; otherwise the pattern is matched. One
// match opens (unless a pattern or path was typed); none is told; more
// make the text the Files list's pattern.
ResultCode ApplyOpen(DialogRun& run, BrowserValues& v) {
    const std::string text = FieldText(v);
    if (text.empty()) return RefuseWithMessage(v.kind->emptyNameMessage, RC_EMPTY_NAME);
    if (!HasWildcard(text) && IsPlainFile(FullPathOf(text))) return OpenChosen(run, v, FullPathOf(text));
    const std::vector<std::string> matches = MatchingNames(text);
    if (matches.empty())
        return RefuseWithMessage(HasWildcard(text) ? MESSAGE_NO_PATTERN_MATCH : MESSAGE_NO_NAME_MATCH,
                                 RC_NO_FILE_MATCHED);
    const bool onField = focusedControl == &NameControl(run, v);
    const bool typedPattern = onField && text.find_first_of("*/") != std::string::npos;
    if (matches.size() == 1 && !typedPattern)
        return OpenChosen(run, v, FullPathOf(DirectoryPart(text) + matches[0]));
    v.pattern = text;
    const ResultCode filled = FillFiles(v.files.box, v.pattern);
    RefreshListControl(run.control(v.rows->files));
    return filled == RC_OK ? RC_STAY_IN_PROGRAM : filled;
}

// The name part's first four characters: the port it was taken for.
std::string PortPart(const std::string& text) { return NamePart(text).substr(0, 4); }

}  // namespace

void ShowSaveFailure(int kind, ResultCode rc, const std::string& text) {
    const char* name = text.c_str();
    switch (rc) {
        case RC_PROGRAM_FILE:
            FormatMessage("%s is the name of one of the Kestrova program files, so you can't use %s for a "
                          "filename. Please enter a different name for the file.",
                          name, name);
            break;
        case RC_PORT_NAME_AS_FILE:
            FormatMessage("You can't use %s for a filename because %s is the name of one of the ports on "
                          "your computer. Please enter a different name for the file.",
                          name, PortPart(text).c_str());
            break;
        case RC_CANNOT_OPEN:
        case RC_CANNOT_CREATE:
            FormatMessage(kind == BROWSE_EPS_EXPORT ? "Can't export to file %s." : "Can't save to file %s.",
                          name);
            break;
        case RC_EMPTY_NAME:
            // The failure explained is the caller's to pass up, whatever the showing gives.
            if (const BrowserKind* k = FindKind(SAVE_KINDS, kind))
                static_cast<void>(ShowMessageNumber(k->emptyNameMessage));
            return;
        default: return;  // the writer has shown it (RC_WRITE_FAILED, RC_DATA_NOT_AS_EXPECTED)
    }
    static_cast<void>(ShowError());
}

namespace {

ResultCode CheckTypedName(const BrowserValues& v, const std::string& text) {
    if (text.empty()) {
        return RefuseWithMessage(v.kind->emptyNameMessage, RC_EMPTY_NAME);
    }
    // "*" and "?" are legal in Linux names, but a name typed with them is
    // a pattern left in the field, not a name to write.
    if (!IsValidFileName(text) || HasWildcard(text) || !FitsPathLimits(FullPathOf(text)))
        return ShowNotValid(text);
    return RC_OK;
}

// Saves under the typed name. Success stores the path and returns RC_OK; a refused name, a failed
// write or a declined overwrite puts the focus back on the name.
ResultCode ApplySave(DialogRun& run, BrowserValues& v) {
    const std::string text = Trimmed(FieldText(v));
    // The export check comes before the name is looked at: if it fails, no name would help, and
    // the dialog ends with RC_NOT_WRITTEN.
    if (v.kind->kind == BROWSE_EPS_EXPORT && v.check != nullptr) {
        const ResultCode rc = v.check();
        if (rc != RC_OK) {
            run.Finish(RC_NOT_WRITTEN);
            return rc;
        }
    }
    ResultCode rc = CheckTypedName(v, text);
    if (rc == RC_OK) {
        // The full path is written and remembered, while the questions and messages show the
        // shorter text that was typed.
        const std::string path = FullPathOf(text);
        // The flag is handed through to the writer, which reports an existing target as
        // RC_TARGET_EXISTS.
        rc = WriteAskingToOverwrite(text.c_str(), [&](bool check) { return v.write(path, check); });
        if (rc == RC_OK) {
            v.chosenPath = path;
            return RC_OK;
        }
        // The overwrite question has already dealt with an existing target, so no failure is shown
        // for it.
        if (rc != RC_TARGET_EXISTS) ShowSaveFailure(v.kind->kind, rc, text);
    }
    FocusName(run, v);
    return rc;
}

// Connects the controls to the values. The lists already have their items at this point, because
// RunBrowser fills them before it starts the dialog.
void Prepare(DialogRun& run, BrowserValues& v) {
    Control& name = NameControl(run, v);
    name.value = &v.name;
    // Both fields end at the same column, 35 + 33 = 38 + 30 = 68.
    const int fieldX = v.rows->files != NO_LINK ? 35 : 38;
    const int fieldWidth = v.rows->files != NO_LINK ? 33 : 30;
    SetUpEditField(v.name, fieldX, 7, fieldWidth, NAME_MAX_LENGTH, v.initialText.c_str());
    // Must follow SetUpEditField, which clears it.
    v.name.replaceProposed = 1;
    // The rectangle runs from the label to column 68, the cell just past the text, where a click
    // scrolls a long name to the right.
    SetHitRect(name, name.x, 7, 68, 7);
    if (v.rows->files != NO_LINK) {
        BindList(run.control(v.rows->files), v.files);
    }
    BindList(run.control(v.rows->directories), v.directories);
    BindList(run.control(v.rows->drives), v.drives);
}

void Draw(DialogRun&, const BrowserValues& v) {
    static_cast<void>(ShowDirectory(v.rows->directoryX, 8, v.rows->directoryWidth));  // blank when unreadable
    DrawEditField(v.name);
}

// Left without a result: the directory of before is current again.
void AfterClose(const BrowserValues& v, ResultCode result) {
    // After success the directory the user browsed to stays current.
    if (result != RC_OK) ChangeDirectory(v.startDirectory);
}

using Row = DialogRows<BrowserValues>;

// The order of the rows is what OPEN_ROWS counts on. Only the Files list has a change handler, so
// moving through directories or drives leaves the typed name alone.
constexpr DialogItem<BrowserValues> OPEN_ITEMS[] = {
    Row::Field(24, 7, "File ^name:", EditTextControl, 33, 0),
    WithChange(Row::List(24, 10, 39, 17, "^Files", 0, OpenSelectedFile), CopyNameToField),
    Row::List(43, 10, 58, 17, "^Directories", 0, EnterDirectory),
    Row::List(62, 10, 69, 17, "Dri^ves", 0, EnterDrive),
    Row::Button(26, 18, BUTTON_OK, 0),
    Row::Button(44, 18, BUTTON_CANCEL, 0),
    Row::Button(60, 18, BUTTON_HELP, 0),
};

// Without a Files list the directories move up to position 1 and the drives to 2, as SAVE_ROWS
// says.
constexpr DialogItem<BrowserValues> SAVE_ITEMS[] = {
    Row::Field(28, 7, "File ^name:", EditTextControl, 30, 0),
    Row::List(34, 10, 49, 17, "^Directories", 0, EnterDirectory),
    Row::List(55, 10, 62, 17, "Dri^ves", 0, EnterDrive),
    Row::Button(28, 18, BUTTON_OK, 0),
    Row::Button(42, 18, BUTTON_CANCEL, 0),
    Row::Button(56, 18, BUTTON_HELP, 0),
};

constexpr FixedText OPEN_TEXTS[] = {{24, 8, "Directory is"}};
constexpr FixedText SAVE_TEXTS[] = {{28, 8, "Directory is"}};

// The title is empty because it depends on the kind; RunBrowser puts it in, together with the help
// topic.
const DialogSpec<BrowserValues> OPEN_BROWSER = {.frame = {22, 5, 73, 21, ""},
                                                .controls = Controls(OPEN_ITEMS),
                                                .texts = OPEN_TEXTS,
                                                .prepare = Prepare,
                                                .draw = Draw,
                                                .apply = ApplyOpen,
                                                .afterClose = AfterClose};

const DialogSpec<BrowserValues> SAVE_BROWSER = {.frame = {26, 5, 69, 21, ""},
                                                .controls = Controls(SAVE_ITEMS),
                                                .texts = SAVE_TEXTS,
                                                .prepare = Prepare,
                                                .draw = Draw,
                                                .apply = ApplySave,
                                                .afterClose = AfterClose};

// The lists are filled before the window opens: without the memory for
// them the dialog is not shown.
ResultCode RunBrowser(DialogSpec<BrowserValues> spec, BrowserValues& v) {
    spec.frame.title = v.kind->title;
    spec.helpTopic = v.kind->helpTopic;
    v.startDirectory = CurrentDirectory();
    // A directory that cannot be entered leaves the browser where it was.
    if (!v.proposedDirectory.empty()) (void)ChangeDirectory(v.proposedDirectory);
    v.pattern = v.kind->pattern;
    std::vector<DirectoryEntry> entries;
    ListDirectory("", entries);
    const ResultCode rc = FillLists(v, entries);
    if (rc != RC_OK) return rc;
    return RunDialog(spec, v);
}

}  // namespace

ResultCode ShowDirectory(int x, int y, int width) {
    // Clears the whole line first, so that a shorter path leaves nothing of a longer one behind.
    FillCells(x, y, x + width - 1, y, ' ', CellAttribute(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK)));
    std::string directory = CurrentDirectory();
    if (directory.empty()) return RC_DIRECTORY_UNREADABLE;
    // Keeps the end of a long path, which tells more than its start: 40 characters in a width of
    // 26 become "..." and the last 23.
    if (static_cast<int>(directory.size()) > width) directory = "..." + directory.substr(directory.size() - (width - 3));
    WriteAt(x, y, directory.c_str(), SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
    return RC_OK;
}

// Returns RC_INVALID without showing anything for an unknown kind or a missing reader; chosenPath
// changes only on RC_OK.
ResultCode OpenBrowser(int kind, BrowserReader read, std::string& chosenPath) {
    BrowserValues v;
    v.kind = FindKind(OPEN_KINDS, kind);
    if (v.kind == nullptr || read == nullptr) return RC_INVALID;
    v.rows = &OPEN_ROWS;
    v.read = read;
    v.initialText = v.kind->pattern;
    const ResultCode rc = RunBrowser(OPEN_BROWSER, v);
    if (rc == RC_OK) chosenPath = v.chosenPath;
    return rc;
}

ResultCode SaveAsBrowser(int kind, BrowserWriter write, std::string& chosenPath, const std::string& firstText,
                         BrowserCheck check) {
    BrowserValues v;
    v.kind = FindKind(SAVE_KINDS, kind);
    if (v.kind == nullptr || write == nullptr) return RC_NOT_WRITTEN;
    v.rows = &SAVE_ROWS;
    v.write = write;
    v.check = check;
    // The field shows the name alone: the directory line shows where it goes.
    v.initialText = firstText.empty() ? v.kind->pattern : NamePart(firstText);
    v.proposedDirectory = DirectoryPart(firstText);
    if (RunBrowser(SAVE_BROWSER, v) != RC_OK) return RC_NOT_WRITTEN;
    chosenPath = v.chosenPath;
    return RC_OK;
}

// Proposes an export name from the design's file name without its directory. Only the last
// extension is replaced: "/home/a.b.KVX" gives "a.b.EPS", and a name without a dot gets ".EPS"
// added.
std::string ExportNameFor(const std::string& designName) {
    if (designName.empty()) return "*.EPS";
    const std::string name = NamePart(designName);
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".EPS";
}

// Makes a typed name independent of later directory changes. In /home, "A.KVX" becomes
// "/home/A.KVX"; a name starting with "/" stays as it is, and parts such as ".." are not resolved.
std::string FullPathOf(const std::string& typed) {
    if (typed.rfind("~/", 0) == 0) return ExpandHome(typed);
    if (!typed.empty() && typed[0] == '/') return typed;
    std::string directory = CurrentDirectory();
    // The root directory already ends in a slash and gets no second one.
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory + typed;
}
