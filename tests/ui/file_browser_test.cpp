// The Open and Save As browsers over a scratch directory tree, with
// readers and writers that record what they were asked to do.
#include "ui/file_browser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "messages/message_file.h"
#include "platform/file_io.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"
#include "tests/ui/toolkit_fixture.h"

namespace {

// Paths handed to the recording readers, in call order. A test that runs several browsers clears
// it in between when it needs to count one run alone.
std::vector<std::string> reads;
ResultCode readResult = RC_OK;

// The path is recorded before the result is decided, so a refused file still counts as one read.
// On failure the message is formatted here with the bare file name, and the browser is expected to
// put that text in front of the user.
ResultCode RecordRead(const std::string& path) {
    reads.push_back(path);
    if (readResult != RC_OK) FormatMessage("File %s is not a valid mailpiece file.", NamePart(path).c_str());
    return readResult;
}

// One call of the writer. The flag tells a first attempt, which must report an existing file, from
// the repeat after the user agreed to overwrite.
struct Write {
    std::string path;
    bool overwriteCheck;
};
std::vector<Write> writes;
std::vector<ResultCode> writeResults;  // one per call, RC_OK when used up

// The call is recorded first, so its own result sits at size - 1. With {RC_TARGET_EXISTS, RC_OK}
// the first call returns element 0, the second element 1, and a third finds size 3 greater than 2
// and gets RC_OK.
ResultCode RecordWrite(const std::string& path, bool overwriteCheck) {
    writes.push_back({path, overwriteCheck});
    if (writes.size() > writeResults.size()) return RC_OK;
    return writeResults[writes.size() - 1];
}

int checks = 0;
ResultCode checkResult = RC_OK;
// Stands in for the test made before an export. Counting the calls lets a test prove that it ran
// once and ran before the writer.
ResultCode RecordCheck() {
    ++checks;
    return checkResult;
}

// What F1 does inside a browser: a look at the screen, or a change to the
// disk under the running dialog.
std::function<void()> onHelp;

constexpr int DEL = KEY_DEL;

// Runs the browsers against a scratch directory. A browser does not return until it is closed, so
// a test queues its whole run of keys and clicks first, then calls the browser and looks at what
// was recorded. Anything that must be seen while the dialog is still up goes through onHelp and a
// queued F1.
class FileBrowserTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        reads.clear();
        writes.clear();
        writeResults.clear();
        readResult = RC_OK;
        checks = 0;
        checkResult = RC_OK;
        onHelp = nullptr;
        // The presenter looks up onHelp when F1 arrives, so a test can set or replace the hook at
        // any time after SetUp. The check is needed because calling an empty std::function throws.
        SetHelpPresenter([](int) {
            if (onHelp) onHelp();
        });
        // Taken before the move into the scratch tree, so TearDown can return to where the test
        // program was started.
        before_ = CurrentDirectory();
        // Expectations compare root_ as text with the current directory and with recorded paths,
        // so it has to be spelled in its resolved form. The trailing slash goes because the tests
        // append "/" and a name themselves.
        root_ = ResolvedPath(scratch_.path());
        if (root_.back() == '/') root_.pop_back();
        ChangeDirectory(root_);
        focusedControl = &nullControl;
    }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        onHelp = nullptr;
        // Some tests end inside a subdirectory. The process moves out here, before scratch_ is
        // destroyed along with the fixture.
        ChangeDirectory(before_);
        ToolkitTest::TearDown();
    }
    // The name is relative to root_ and may contain a directory, as in sub/inner.kvx. The tests
    // create that directory first with MakeDirectory.
    void Make(const std::string& name) { WriteWholeFile(root_ + "/" + name, "x\n"); }
    void MakeDirectory(const std::string& name) { mkdir((root_ + "/" + name).c_str(), 0755); }
    // Clears the field's first text (the cursor starts on its first character).
    void ClearField(int length) {
        // Each DEL removes the character under the cursor and the rest moves up to it. The tests
        // pass 5, the length of "*.KVX".
        for (int i = 0; i < length; ++i) console_->QueueKey(DEL);
    }
    void Type(const std::string& text) { console_->QueueKeys(text); }
    void Key(int key) { console_->QueueKey(key); }

    ScratchDirectory scratch_;
    std::string root_, before_;
    std::string chosen_;  // what a browser chose
};

std::string taken;
// Rows and columns are both inclusive, and each row ends in a newline: columns 35 to 45 give 11
// cells and then "\n". Earlier text is dropped, so taken holds the latest look at the screen.
void TakeRows(int first, int last, int from, int to) {
    taken.clear();
    for (int row = first; row <= last; ++row) taken += Cells(row, from, to) + "\n";
}

TEST_F(FileBrowserTest, OpenListsTheDirectoryWithTheFieldOnThePattern) {
    // Both spellings of the extension match *.KVX. note.txt fails the pattern, while .hidden.kvx
    // fits it and must be left out for its leading dot.
    for (const char* name : {"card.kvx", "B.KVX", "note.txt", ".hidden.kvx"}) Make(name);
    MakeDirectory("sub");
    MakeDirectory(".git");
    onHelp = [] { TakeRows(5, 12, 22, 73); };
    Key(KEY_F1);
    Key(KEY_ESC);
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_USER_STOPPED);
    EXPECT_NE(taken.find("File - Open"), std::string::npos) << taken;
    EXPECT_NE(taken.find("File name: *.KVX"), std::string::npos) << taken;
    EXPECT_NE(taken.find("Directory is " + root_), std::string::npos) << taken;
    EXPECT_NE(taken.find("│B.KVX         │   │/..           │   │ [/]  │"), std::string::npos) << taken;
    EXPECT_NE(taken.find("│card.kvx      │   │sub           │   │ [~]  │"), std::string::npos) << taken;
    // An empty taken would pass these two checks as well. The finds above are what prove that the
    // screen was really captured.
    EXPECT_EQ(taken.find("hidden"), std::string::npos);
    EXPECT_EQ(taken.find(".git"), std::string::npos);
    EXPECT_TRUE(reads.empty());
}

TEST_F(FileBrowserTest, ALongDirectoryIsShownByItsEnd) {
    const std::string deep = "a-directory-name-that-goes-on-and-on";
    MakeDirectory(deep);
    ChangeDirectory(deep);
    // Columns 37 to 72 are 36 cells: three dots, 31 characters of path and two blanks of padding.
    onHelp = [] { TakeRows(8, 8, 37, 72); };
    Key(KEY_F1);
    Key(KEY_ESC);
    static_cast<void>(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_));
    // The whole path is root_.size() + 1 + deep.size() long, so starting 31 before that end leaves
    // its last 31 characters. The directory name alone has 36, so the expected text is
    // "ectory-name-that-goes-on-and-on" wherever the scratch tree lies.
    const std::string shown = (root_ + "/" + deep).substr(root_.size() + deep.size() + 1 - 31);
    EXPECT_EQ(taken, "..." + shown + "  \n");
}

// Covers how typed text is resolved. An exact name beats its twin in other case, a single match in
// other case will do when there is no exact one, and a pattern relists on Enter in the field but
// opens its match from OK when there is just one.
TEST_F(FileBrowserTest, OkRelistsOpensOrRefusesByWhatWasTyped) {
    // CARD.KVX and card.kvx must exist side by side, so this needs a file system that tells upper
    // from lower case.
    for (const char* name : {"card.kvx", "other.kvx", "layout.PPN", "CARD.KVX"}) Make(name);
    struct Case {
        const char* name;
        const char* typed;
        // Chooses between pressing Enter on the OK button and pressing it in the field, which
        // differ for a pattern.
        bool tabToOk;
        std::string opened;      // "" for none
        std::string shown;       // the message, "" for none
        std::string firstFile;   // the Files list's first entry afterwards
    };
    const std::vector<Case> cases = {
        {"a pattern typed relists", "*.PPN", false, "", "", "layout.PPN"},
        {"an exact name opens", "CARD.KVX", false, "CARD.KVX", "", ""},
        {"the exact lower-case twin opens", "card.kvx", false, "card.kvx", "", ""},
        {"one case-insensitive match opens", "OTHER.KVX", false, "other.kvx", "", ""},
        {"no name matches", "none.kvx", false, "", "There is no file with that name. Please type a different name.",
         "CARD.KVX"},
        {"no pattern matches", "*.zz?", false, "", "No file matches that pattern. Please type a different name or pattern.",
         "CARD.KVX"},
        {"one pattern match from OK opens", "*.ppn", true, "layout.PPN", "", ""},
        {"one pattern match typed relists", "*.ppn", false, "", "", "layout.PPN"},
    };
    for (const Case& c : cases) {
        reads.clear();
        ShownErrors shown;
        ClearField(5);
        Type(c.typed);
        if (c.tabToOk) {
            // The four stops are Files, Directories, Drives and OK. Files counts because it still
            // lists the *.KVX files at this point; an empty list would be skipped.
            for (int i = 0; i < 4; ++i) Key(KEY_TAB);
        }
        Key(KEY_RETURN);
        onHelp = [] { TakeRows(11, 11, 25, 38); };
        // A case that opens a file ends the browser by itself, so these keys would be left in the
        // queue. They are needed only where the browser stays up.
        if (c.opened.empty()) {
            Key(KEY_F1);
            Key(KEY_ESC);
        }
        // Without this, a case whose F1 never arrived could pass on the row captured by an earlier
        // one.
        taken.clear();
        const ResultCode rc = OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_);
        if (c.opened.empty()) {
            EXPECT_EQ(rc, RC_USER_STOPPED) << c.name;
            EXPECT_TRUE(reads.empty()) << c.name;
            // The captured row is padded with blanks to 14 cells, so only its beginning is
            // compared. After a refusal the old list must still be there, with CARD.KVX on top.
            EXPECT_EQ(taken.substr(0, c.firstFile.size()), c.firstFile) << c.name << ": " << taken;
        } else {
            EXPECT_EQ(rc, RC_OK) << c.name;
            ASSERT_EQ(reads.size(), 1u) << c.name;
            EXPECT_EQ(reads[0], root_ + "/" + c.opened) << c.name;
            EXPECT_EQ(chosen_, root_ + "/" + c.opened) << c.name;
        }
        EXPECT_EQ(shown.Joined(), c.shown) << c.name;
        while (console_->PendingInput() > 0) GetKey();
    }
}

// Enter on an emptied field is refused in either browser and leaves it open, which is why each run
// needs its own Esc. The wording follows the kind of file being opened.
TEST_F(FileBrowserTest, AnEmptyFieldAsksForAName) {
    ShownErrors shown;
    ClearField(5);
    Key(KEY_RETURN);
    Key(KEY_ESC);
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_USER_STOPPED);
    ClearField(5);
    Key(KEY_RETURN);
    Key(KEY_ESC);
    EXPECT_EQ(OpenBrowser(BROWSE_PAPER_POSITION, RecordRead, chosen_), RC_USER_STOPPED);
    EXPECT_EQ(shown.Joined(),
              "Please type a name for the mailpiece file. | Please type a name for the Paper/Position file.");
}

TEST_F(FileBrowserTest, AnEmptyNameIsRefusedWithItsKindsMessage) {
    ShownErrors shown;
    // ShowSaveFailure is called directly, with no browser running, so the wording for each kind is
    // checked apart from any key handling.
    for (int kind : {BROWSE_MAILPIECE, BROWSE_PAPER_POSITION, BROWSE_EPS_EXPORT})
        ShowSaveFailure(kind, RC_EMPTY_NAME, "");
    EXPECT_EQ(shown.Joined(),
              "Please type a name for the mailpiece file. | Please type a name for the Paper/Position file. | "
              "Please type a name for the EPS file.");
}

TEST_F(FileBrowserTest, ClicksOnTheFilesListSelectThenOpen) {
    for (const char* name : {"a.kvx", "b.kvx", "c.kvx"}) Make(name);
    onHelp = [] { TakeRows(7, 7, 35, 45); };
    // The Files list starts on row 11, so row 12 is its second entry, b.kvx. F1 between the two
    // clicks captures the field, which must already show the selected name while nothing has been
    // read yet.
    Queue({Click(26, 12), {KEY_F1}, Click(26, 12)});
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_OK);
    EXPECT_EQ(taken, "b.kvx      \n");
    EXPECT_EQ(reads, std::vector<std::string>{root_ + "/b.kvx"});
    // The first click only selected: the file was read once, by the second.
}

TEST_F(FileBrowserTest, AFailedReadIsShownAndTheBrowserStaysOpen) {
    Make("bad.kvx");
    readResult = RC_INVALID;
    // A marker that must survive the failed read: the caller's string is set only when a file has
    // really been opened.
    chosen_ = "nothing yet";
    ShownErrors shown;
    // Looked at while the browser is open: its controls go when it closes.
    static bool focused = false;
    static ControlKind focusKind;
    onHelp = [] {
        // Guarded because the hook runs inside the dialog. focusKind means something only when
        // focused is true, hence the ASSERT before it is compared.
        focused = focusedControl != nullptr;
        if (focused) focusKind = focusedControl->kind;
    };
    Key(KEY_TAB);
    Key(KEY_RETURN);  // Enter on the Files list opens its selection
    Key(KEY_F1);
    Key(KEY_ESC);
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_USER_STOPPED);
    EXPECT_EQ(shown.Joined(), "File bad.kvx is not a valid mailpiece file.");
    EXPECT_EQ(reads.size(), 1u);
    ASSERT_TRUE(focused);
    // After the refusal the focus has moved from the Files list, where Enter was pressed, back to
    // the name field.
    EXPECT_EQ(focusKind, CONTROL_FIELD);
    EXPECT_EQ(chosen_, "nothing yet");
}

// A reader whose refusal names the whole path, as the design reader does.
ResultCode RefuseNamingThePath(const std::string& path) {
    reads.push_back(path);
    FormatMessage("File %s is not a valid mailpiece file.", path.c_str());
    return RC_INVALID;
}

// A design deeper than 255 bytes of path is opened like any other, and
// when it cannot be read the message keeps its reason in sight: the path
// gives up its middle.
TEST_F(FileBrowserTest, ALongPathOpensAndItsRefusalKeepsTheReason) {
    std::string deep = root_;
    for (int level = 0; level < 3; ++level) {
        // Each level adds a slash and 100 letters, so three levels add 303 characters to root_
        // while no single name comes near the usual limit of 255 bytes.
        deep += "/" + std::string(100, static_cast<char>('a' + level));
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    WriteWholeFile(deep + "/CARD.KVX", "x\n");
    ChangeDirectory(deep);
    const std::string path = deep + "/CARD.KVX";
    ASSERT_GT(path.size(), 300u);
    Key(KEY_TAB);
    Key(KEY_RETURN);
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_OK);
    EXPECT_EQ(reads, std::vector<std::string>{path});
    EXPECT_EQ(chosen_, path);

    reads.clear();
    ShownErrors shown;
    Key(KEY_TAB);
    Key(KEY_RETURN);
    Key(KEY_ESC);
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RefuseNamingThePath, chosen_), RC_USER_STOPPED);
    EXPECT_EQ(reads, std::vector<std::string>{path});
    const std::string message = shown.Joined();
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with "File " and the first 20 characters of the path.
    EXPECT_EQ(message.rfind("File " + root_.substr(0, 20), 0), 0u) << message;
    EXPECT_NE(message.find("..."), std::string::npos) << message;
    const std::string ending = "/CARD.KVX is not a valid mailpiece file.";
    // The end must be whole: the file's own name and the reason. Only what lies between the two
    // ends may be replaced by the dots.
    EXPECT_EQ(message.substr(message.size() - ending.size()), ending) << message;
}

TEST_F(FileBrowserTest, DirectoriesAreEnteredAndLeftAndCancelGoesBack) {
    MakeDirectory("sub");
    Make("sub/inner.kvx");
    Make("top.kvx");
    // Into sub: its file is listed and ".." is its only directory.
    onHelp = [] { TakeRows(11, 12, 25, 57); };
    // top.kvx fills the Files list, so the first Tab stops there and the second reaches
    // Directories. Down moves from "/.." to sub, Enter goes in, F1 captures both lists and Esc
    // cancels.
    Queue({{KEY_TAB}, {KEY_TAB}, {KEY_DOWN}, {KEY_RETURN}, {KEY_F1}, {KEY_ESC}});
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_USER_STOPPED);
    EXPECT_EQ(taken, "inner.kvx     │   │/..           \n"
                     "              │   │              \n");
    // Cancelling undoes the directory changes made inside the browser.
    EXPECT_EQ(CurrentDirectory(), root_);
    // Into sub and back up, then the one file opens from OK.
    Queue({{KEY_TAB}, {KEY_TAB}, {KEY_DOWN}, {KEY_RETURN}, {KEY_RETURN}, {KEY_TAB}, {KEY_TAB}, {KEY_RETURN}});
    // After entering sub the selection is on "/..", so the second Enter goes straight back up. Two
    // Tabs then pass Drives and reach OK, where *.KVX matches top.kvx alone and opens it.
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_OK);
    EXPECT_EQ(reads, std::vector<std::string>{root_ + "/top.kvx"});
    // Into sub and open there: the new directory stays current.
    reads.clear();
    // Space enters a directory just as Enter does. Shift-Tab then goes back to the Files list,
    // where Enter opens its first entry.
    Queue({{KEY_TAB}, {KEY_TAB}, {KEY_DOWN}, {KEY_SPACE}, {KEY_SHIFT_TAB}, {KEY_RETURN}});
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_OK);
    EXPECT_EQ(reads, std::vector<std::string>{root_ + "/sub/inner.kvx"});
    EXPECT_EQ(CurrentDirectory(), root_ + "/sub");
}

// The lists of an entered directory are sorted and leave hidden names
// out, as on opening, in both browsers.
TEST_F(FileBrowserTest, AnEnteredDirectoryIsListedAsOnOpening) {
    MakeDirectory("sub");
    // top.kvx is there for the keys below: with no file in the starting directory the Files list
    // would be passed over, and two Tabs would overshoot Directories.
    for (const char* name : {"sub/b.kvx", "sub/A.KVX", "sub/.hidden.kvx", "sub/note.txt", "top.kvx"}) Make(name);
    for (const char* name : {"sub/zed", "sub/inner", "sub/.cache"}) MakeDirectory(name);
    onHelp = [] { TakeRows(11, 14, 25, 57); };
    Queue({{KEY_TAB}, {KEY_TAB}, {KEY_DOWN}, {KEY_RETURN}, {KEY_F1}, {KEY_ESC}});
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_USER_STOPPED);
    EXPECT_EQ(taken, "A.KVX         │   │/..           \n"
                     "b.kvx         │   │inner         \n"
                     "              │   │zed           \n"
                     "              │   │              \n");
    // Save As has no Files list, so one Tab reaches Directories, and the list stands at other
    // columns than in Open. The fourth row shows that nothing follows zed.
    onHelp = [] { TakeRows(11, 14, 35, 48); };
    Queue({{KEY_TAB}, {KEY_DOWN}, {KEY_RETURN}, {KEY_F1}, {KEY_ESC}});
    EXPECT_EQ(SaveAsBrowser(BROWSE_MAILPIECE, RecordWrite, chosen_), RC_NOT_WRITTEN);
    EXPECT_EQ(taken, "/..           \n"
                     "inner         \n"
                     "zed           \n"
                     "              \n");
    EXPECT_EQ(CurrentDirectory(), root_);
}

TEST_F(FileBrowserTest, ADirectoryThatCannotBeEnteredEndsTheBrowser) {
    MakeDirectory("gone");
    ShownErrors shown;
    const std::string gone = root_ + "/gone";
    // The directory is removed after it has been listed and selected, so the Enter that follows
    // tries to enter something that no longer exists.
    onHelp = [gone] { rmdir(gone.c_str()); };
    // No design here: the first Tab reaches the Directories list.
    Queue({{KEY_TAB}, {KEY_DOWN}, {KEY_F1}, {KEY_RETURN}});
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_USER_STOPPED);
    EXPECT_EQ(shown.Joined(), "Kestrova can't change to that directory.");
    EXPECT_EQ(CurrentDirectory(), root_);
    // No Esc was queued and no key is left over, so the browser closed by itself after the
    // message.
    EXPECT_EQ(console_->PendingInput(), 0u);
}

TEST_F(FileBrowserTest, TheHomeDriveGoesHomeAndAnEmptyFilesListIsPassedOver) {
    MakeDirectory("home");
    Make("home/mine.kvx");
    // Has to stay in scope while the browser runs, since the "[~]" drive is looked up through it.
    TemporaryHome home(root_ + "/home");
    // Looked at while the browser is open: its controls go when it closes.
    static int focusLeftAfterTab = 0;
    onHelp = [] { focusLeftAfterTab = focusedControl != nullptr ? focusedControl->hitLeft : 0; };
    // No design here: Tab from the field goes straight to Directories, whose
    // Tab leads to Drives; Down and Enter go home, where OK opens the file.
    Queue({{KEY_TAB}, {KEY_F1}, {KEY_TAB}, {KEY_DOWN}, {KEY_RETURN}, {KEY_TAB}, {KEY_RETURN}});
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_OK);
    // The Files column fills 25 to 38 with its right border at 39, three blanks follow, and the
    // left border of Directories is at 43. The clickable area therefore includes that border.
    EXPECT_EQ(focusLeftAfterTab, 43);  // the Directories list
    EXPECT_EQ(reads, std::vector<std::string>{root_ + "/home/mine.kvx"});
}

// One answer of the writer and what should follow from it. shown is the error text expected, empty
// when none is to appear, and writes is how often the writer must have been called.
struct SaveCase {
    const char* name;
    std::vector<ResultCode> results;  // of the writer's calls
    std::vector<int> answers;         // keys after the first Enter
    ResultCode expected;
    int writes;
    std::string shown;
};

// Only RC_OK closes the browser with success. An existing file leads to a question, and after any
// other result here the browser stays up until Esc. RC_WRITE_FAILED adds no message of the
// browser's own.
TEST_F(FileBrowserTest, EveryResultOfTheWriterGetsItsAnswer) {
    const std::vector<SaveCase> cases = {
        {"written", {RC_OK}, {}, RC_OK, 1, ""},
        {"exists, Yes overwrites", {RC_TARGET_EXISTS, RC_OK}, {'Y', KEY_RETURN}, RC_OK, 2, ""},
        {"exists, No stays", {RC_TARGET_EXISTS}, {KEY_RETURN, KEY_ESC}, RC_NOT_WRITTEN, 1, ""},
        {"a program file", {RC_PROGRAM_FILE}, {KEY_ESC}, RC_NOT_WRITTEN, 1,
         "x.kvx is the name of one of the Kestrova program files, so you can't use x.kvx for a filename. "
         "Please enter a different name for the file."},
        {"a port", {RC_PORT_NAME_AS_FILE}, {KEY_ESC}, RC_NOT_WRITTEN, 1,
         "You can't use x.kvx for a filename because x.kv is the name of one of the ports on your computer. "
         "Please enter a different name for the file."},
        {"cannot open", {RC_CANNOT_OPEN}, {KEY_ESC}, RC_NOT_WRITTEN, 1, "Can't save to file x.kvx."},
        {"cannot create", {RC_CANNOT_CREATE}, {KEY_ESC}, RC_NOT_WRITTEN, 1, "Can't save to file x.kvx."},
        {"empty", {RC_EMPTY_NAME}, {KEY_ESC}, RC_NOT_WRITTEN, 1, "Please type a name for the mailpiece file."},
        {"write failed", {RC_WRITE_FAILED}, {KEY_ESC}, RC_NOT_WRITTEN, 1, ""},
    };
    for (const SaveCase& c : cases) {
        writes.clear();
        writeResults = c.results;
        // A failed save leaves the string alone, so it must be emptied here for the comparison
        // with "" below to hold after an earlier success.
        chosen_.clear();
        ShownErrors shown;
        ClearField(5);
        Type("x.kvx");
        Key(KEY_RETURN);
        // Enter alone answers the overwrite question with No, so agreeing takes Y first. The Esc
        // after a No is for the browser, which is still open.
        for (int key : c.answers) Key(key);
        EXPECT_EQ(SaveAsBrowser(BROWSE_MAILPIECE, RecordWrite, chosen_), c.expected) << c.name;
        // Stops the test here if the count is wrong, as the lines below index writes directly.
        ASSERT_EQ(static_cast<int>(writes.size()), c.writes) << c.name;
        EXPECT_EQ(writes[0].path, root_ + "/x.kvx") << c.name;
        EXPECT_TRUE(writes[0].overwriteCheck) << c.name;
        if (c.writes == 2) {
            // The user has already agreed, so the second call must not ask the writer to report
            // the existing file again.
            EXPECT_FALSE(writes[1].overwriteCheck) << c.name;
        }
        EXPECT_EQ(shown.Joined(), c.shown) << c.name;
        EXPECT_EQ(chosen_, c.expected == RC_OK ? root_ + "/x.kvx" : "") << c.name;
        EXPECT_EQ(console_->PendingInput(), 0u) << c.name;
        while (console_->PendingInput() > 0) GetKey();
    }
}

// Blank names, patterns and a name ending in a slash are refused with the browser left open, and
// the writer is not called.
TEST_F(FileBrowserTest, TypedNamesAreCheckedBeforeAnythingIsWritten) {
    struct Case {
        const char* typed;
        std::string shown;
    } cases[] = {
        {"", "Please type a name for the mailpiece file."},
        {"   ", "Please type a name for the mailpiece file."},
        {"*.KVX", "*.KVX is not a valid file name or path name. Please type a different name"},
        {"card?.kvx", "card?.kvx is not a valid file name or path name. Please type a different name"},
        {"sub/", "sub/ is not a valid file name or path name. Please type a different name"},
    };
    for (const Case& c : cases) {
        ShownErrors shown;
        ClearField(5);
        Type(c.typed);
        Key(KEY_RETURN);
        Key(KEY_ESC);
        EXPECT_EQ(SaveAsBrowser(BROWSE_MAILPIECE, RecordWrite, chosen_), RC_NOT_WRITTEN) << c.typed;
        EXPECT_EQ(shown.Joined(), c.shown) << c.typed;
    }
    // Nothing clears writes inside the loop, so one check at the end covers all five cases.
    EXPECT_TRUE(writes.empty());
}

TEST_F(FileBrowserTest, NamesKeepTheirCaseAndHomeAndPathsAreHonoured) {
    MakeDirectory("home");
    TemporaryHome home(root_ + "/home");
    // Outer blanks are dropped but the inner one and the capitals stay, "~" becomes the temporary
    // home, and an absolute path is used as it is. RecordWrite only records, so no file appears in
    // /tmp.
    for (const char* typed : {"  My Card.KVX ", "~/in-home.kvx", "/tmp/abs.kvx"}) {
        ClearField(5);
        Type(typed);
        Key(KEY_RETURN);
        EXPECT_EQ(SaveAsBrowser(BROWSE_MAILPIECE, RecordWrite, chosen_), RC_OK) << typed;
    }
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].path, root_ + "/My Card.KVX");
    EXPECT_EQ(writes[1].path, root_ + "/home/in-home.kvx");
    EXPECT_EQ(writes[2].path, "/tmp/abs.kvx");
}

TEST_F(FileBrowserTest, ADirectoryChangeKeepsTheTypedName) {
    MakeDirectory("sub");
    // Type a name, go into sub, come back to the field and save there.
    ClearField(5);
    Type("mine.kvx");
    // Tab and Down reach sub, Enter goes in, and Shift-Tab returns to the field. The typed name is
    // joined to the directory current at the time of saving, so it lands in sub.
    Queue({{KEY_TAB}, {KEY_DOWN}, {KEY_RETURN}, {KEY_SHIFT_TAB}, {KEY_RETURN}});
    EXPECT_EQ(SaveAsBrowser(BROWSE_MAILPIECE, RecordWrite, chosen_), RC_OK);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, root_ + "/sub/mine.kvx");
    EXPECT_EQ(CurrentDirectory(), root_ + "/sub");
}

TEST_F(FileBrowserTest, ANameTypedStraightAwayTakesThePatternsPlace) {
    // As a user types: no clearing first, the pattern simply gives way.
    Type("reply.kvx");
    Key(KEY_RETURN);
    EXPECT_EQ(SaveAsBrowser(BROWSE_MAILPIECE, RecordWrite, chosen_), RC_OK);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, root_ + "/reply.kvx");
    Make("CARD.KVX");
    // This time the name replaces the pattern in the Open browser, where the exact match is then
    // opened.
    Type("CARD.KVX");
    Key(KEY_RETURN);
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_OK);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0], root_ + "/CARD.KVX");
    // A first key the field refuses (a byte beyond ASCII) leaves the
    // pattern to give way to the name typed after it.
    Key(0xE9);
    Type("X.KVX");
    Key(KEY_RETURN);
    EXPECT_EQ(SaveAsBrowser(BROWSE_MAILPIECE, RecordWrite, chosen_), RC_OK);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].path, root_ + "/X.KVX");
}

TEST_F(FileBrowserTest, CancelPutsTheDirectoryBack) {
    MakeDirectory("sub");
    Queue({{KEY_TAB}, {KEY_DOWN}, {KEY_RETURN}, {KEY_ESC}});
    EXPECT_EQ(SaveAsBrowser(BROWSE_MAILPIECE, RecordWrite, chosen_), RC_NOT_WRITTEN);
    EXPECT_EQ(CurrentDirectory(), root_);
    EXPECT_TRUE(writes.empty());
}

TEST_F(FileBrowserTest, TheExportChecksFirstAndStartsFromTheDesignsName) {
    const std::string design = root_ + "/card.kvx";
    static std::string field;
    onHelp = [] { field = Cells(7, 38, 50); };
    // A check that does not return RC_OK ends the export at once: the writer is never called and
    // the browser closes without needing an Esc.
    checkResult = RC_USER_STOPPED;
    Queue({{KEY_F1}, {KEY_RETURN}});
    EXPECT_EQ(SaveAsBrowser(BROWSE_EPS_EXPORT, RecordWrite, chosen_, ExportNameFor(design), RecordCheck), RC_NOT_WRITTEN);
    EXPECT_EQ(field, "card.EPS     ");
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(console_->PendingInput(), 0u);

    checkResult = RC_OK;
    // The first half wrote nothing, so the next call is still number one and gets this result.
    writeResults = {RC_CANNOT_CREATE};
    ShownErrors shown;
    Queue({{KEY_RETURN}, {KEY_ESC}});
    EXPECT_EQ(SaveAsBrowser(BROWSE_EPS_EXPORT, RecordWrite, chosen_, ExportNameFor(design), RecordCheck), RC_NOT_WRITTEN);
    // An export has its own wording, and the message gives the file name without its directory.
    EXPECT_EQ(shown.Joined(), "Can't export to file card.EPS.");
    EXPECT_EQ(chosen_, "");
}

// A proposed name with a directory: the field shows the name alone, the
// browser lists that directory and the file is written there.
TEST_F(FileBrowserTest, AProposedPathStartsTheBrowserInItsDirectory) {
    MakeDirectory("work");
    static std::string field, directoryLine;
    onHelp = [] {
        field = Cells(7, 38, 50);
        directoryLine = Cells(8, 28, 68);
    };
    checkResult = RC_OK;
    Queue({{KEY_F1}, {KEY_RETURN}});
    EXPECT_EQ(SaveAsBrowser(BROWSE_EPS_EXPORT, RecordWrite, chosen_, root_ + "/work/ACME.EPS", RecordCheck), RC_OK);
    EXPECT_EQ(field, "ACME.EPS     ");
    // Only the tail is looked for, since a long directory is shown with its beginning cut off.
    EXPECT_NE(directoryLine.find("/work"), std::string::npos) << directoryLine;
    EXPECT_EQ(chosen_, root_ + "/work/ACME.EPS");
}

TEST_F(FileBrowserTest, WithoutMemoryForItsListsTheBrowserIsNotShown) {
    Make("card.kvx");
    ShownErrors shown;
    // Fills the screen with something recognisable, so that any drawing or incomplete restoring
    // shows up when the cells are compared.
    PaintPattern();
    const std::vector<Cell> before = AllCells();
    FailAllocationsForTesting(0, 1);
    Key(KEY_RETURN);
    EXPECT_EQ(OpenBrowser(BROWSE_MAILPIECE, RecordRead, chosen_), RC_OUT_OF_MEMORY);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(SameCells(before, AllCells())) << FirstDifference(before, AllCells());
    // The Enter is still waiting, so the browser gave up before it read any input.
    EXPECT_EQ(console_->PendingInput(), 1u);
    EXPECT_TRUE(reads.empty());
}

// The directory is dropped and the last extension replaced, or .EPS added where there is none.
// With no design name the result is a pattern, so the export browser starts as the others do.
TEST(ExportName, ReplacesTheExtension) {
    EXPECT_EQ(ExportNameFor(""), "*.EPS");
    EXPECT_EQ(ExportNameFor("/home/u/card.kvx"), "card.EPS");
    EXPECT_EQ(ExportNameFor("/home/u/plain"), "plain.EPS");
    EXPECT_EQ(ExportNameFor("/home/u/UNTITLED.KVX"), "UNTITLED.EPS");
}

}  // namespace
