/*
 * Lets one process run the program's readers, output jobs and whole screen sessions again and
 * again on different inputs. The first use makes a private directory, fills it with the shipped
 * files, starts the program's state from them and keeps a copy. StartFuzzRun brings that copy
 * back, so it belongs before each run; PlaceInput then puts an input in a file's place. The checks
 * return an empty string when nothing is wrong and otherwise the text of the finding.
 */
#include "fuzz/fuzz_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/main_screen.h"
#include "app/startup.h"
#include "files/configuration.h"
#include "files/mailpiece_file.h"
#include "help/help_index_file.h"
#include "help/help_text_file.h"
#include "help/help_window.h"
#include "messages/message_file.h"
#include "messages/message_report.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "output/font_table.h"
#include "output/output_job.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "platform/signals.h"
#include "ui/toolkit.h"

namespace {

// The help index is not in this list because Prepare makes it from the help text.
constexpr const char* RUN_TIME_FILES[] = {"KVX.CFG",    "KVX.DEF",     "KVX.MSG", "KVX.PS",
                                          "KVXPS1.FTI", "KVXPCL5.FTI", "KVX.PRT", HELP_TEXT_FILE_NAME};

// Everything a reader or a job may change, as start-up left it.
struct ProgramState {
    std::int16_t configuredFlag = 0;
    PrinterSetup configuredSetup;
    PrintOptions configuredOptions;
    PaperPosition configuredPaper;
    EpsOptions configuredEps;
    MailpieceSettings defaults;
    std::int16_t flag = 0;
    PrinterSetup setup;
    PrintOptions options;
    PaperPosition paper;
    EpsOptions eps;
    FontList fonts;
    int layoutType = 0;
    Mailpiece piece;
};

// Everything kept between runs. An empty directory means Prepare has not run yet, and startState
// is good only after it has.
struct FuzzSetting {
    std::string directory;
    std::map<std::string, std::string> shippedFiles;
    std::string placedFile;  // the run-time file an input stands in for
    ProgramState startState;
    int messagesShown = 0;
};

// Made on first use, and so before Prepare registers RemoveDirectory with atexit. Exit work goes
// in reverse order, so RemoveDirectory still finds the directory name alive.
FuzzSetting& Setting() {
    static FuzzSetting setting;
    return setting;
}

// Stands in for the display of a message, so no run waits for a key; tests read the count through
// MessagesShown.
ResultCode CountMessage(const char*) {
    ++Setting().messagesShown;
    return RC_OK;
}

// A file that can't be opened gives an empty string, the same as an empty file. RunJob relies on
// this: a missing output fails the test of its ending.
std::string WholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void RemoveDirectory() {
    std::vector<DirectoryEntry> entries;
    const std::string& directory = Setting().directory;
    if (!ListDirectory(directory, entries)) return;
    for (const DirectoryEntry& entry : entries)
        if (!entry.isDirectory) std::remove((directory + entry.name).c_str());
    std::remove(directory.c_str());
}

// Memory, where the machine has a memory file system: the jobs write
// megabytes for some inputs, millions of times.
std::string MakeDirectory() {
    std::string base = IsDirectory("/dev/shm") ? "/dev/shm" : GetEnvironment("TMPDIR");
    if (base.empty()) base = "/tmp";
    // mkdtemp writes the chosen name over the six X's, so afterwards pattern is the real path.
    std::string pattern = base + "/kvx-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "kvx fuzz: cannot make a directory in %s\n", base.c_str());
        std::abort();
    }
    // The slash belongs to the name from here on: callers put a file name straight after it.
    return pattern + "/";
}

// Every record a run may change beside its copy in `state`: `copy` takes
// the copy and the record, to save one into the other or put it back.
template <typename State, typename Copy>
void EachRecord(State& state, Copy copy) {
    // Saving and putting back share this one list. A global that a run can change needs a field in
    // ProgramState and a line here, or its value leaks from one input into the next and a finding
    // may not repeat.
    copy(state.configuredFlag, configuredReservedConfigFlag);
    copy(state.configuredSetup, configuredPrinterSetup);
    copy(state.configuredOptions, configuredPrintOptions);
    copy(state.configuredPaper, configuredPaperPosition);
    copy(state.configuredEps, configuredEpsOptions);
    copy(state.defaults, DefaultSettings);
    copy(state.flag, reservedConfigFlag);
    copy(state.setup, printerSetup);
    copy(state.options, printOptions);
    copy(state.paper, paperPosition);
    copy(state.eps, epsOptions);
    copy(state.fonts, fontList);
    copy(state.layoutType, layoutPrinterType);
    copy(state.piece, mailpiece);
}

ProgramState CurrentState() {
    ProgramState state;
    // The const on the second parameter sets the direction: the record is read and the copy
    // written. PutBack swaps the two.
    EachRecord(state, [](auto& saved, const auto& record) { saved = record; });
    return state;
}

void PutBack(const ProgramState& state) {
    EachRecord(state, [](const auto& saved, auto& record) { record = saved; });
    // The file names and isClean have no place in ProgramState, so they go back to their untitled
    // values by hand.
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
    std::snprintf(paperFileName, sizeof paperFileName, "%s", UNTITLED_PAPER);
    isClean = true;
}

// The settings and the untitled design of a start-up, from the shipped files.
void StartLikeTheProgram() {
    // Without good settings every later result would be meaningless, so this stops the process
    // instead of returning a finding.
    if (ReadSettings() != RC_OK) {
        std::fprintf(stderr, "kvx fuzz: the shipped settings files do not read\n");
        std::abort();
    }
    SetElementIdsAndLabels();
    // Needs the printer type that ReadSettings has just read.
    UsePrinterType(printerSetup.printerType);
    isClean = true;
}

// The order matters: the files must be in the directory, and ProgramDirectory must point there,
// before StartLikeTheProgram reads the settings, and the state can be copied only after that.
void Prepare(FuzzSetting& setting) {
    setting.directory = MakeDirectory();
    std::atexit(RemoveDirectory);
    for (const char* name : RUN_TIME_FILES)
        setting.shippedFiles[name] = WholeFile(std::string(KVX_DATA_DIR) + "/" + name);
    // The help index is made from the help text, as the build makes it.
    std::vector<HelpIndexEntry> index;
    std::string problem;
    MakeHelpIndex(setting.shippedFiles[HELP_TEXT_FILE_NAME], index, problem);
    setting.shippedFiles[HELP_INDEX_FILE_NAME] = HelpIndexText(index);
    for (const auto& [name, text] : setting.shippedFiles) WriteFile(setting.directory + name, text);
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", setting.directory.c_str());
    // The date written into every output stays the same from run to run.
    setenv("SOURCE_DATE_EPOCH", "1798038425", 1);
    // Set before the start-up below, so a message raised there is counted rather than shown.
    SetErrorPresenter(CountMessage);
    screenReady = true;
    StartLikeTheProgram();
    setting.startState = CurrentState();
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap round for a text shorter than
    // its ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What each job is called in a finding, and the last bytes of it whole.
struct JobText {
    JobKind kind;
    const char* name;
    const char* ending;
};
constexpr JobText JOB_TEXTS[] = {
    {JOB_EPS_FILE, "EPS export", "%%EOF\n"},
    {JOB_PS_PRINT, "PostScript print", "%%EOF\ncurrentfile closefile\n"},
    {JOB_PCL_PRINT, "PCL 5 print", "\033E\n"},
};

const JobText& TextOf(JobKind kind) {
    // A kind without an entry is named and judged as an EPS export, so a new kind of job needs its
    // own line in JOB_TEXTS.
    for (const JobText& text : JOB_TEXTS)
        if (text.kind == kind) return text;
    return JOB_TEXTS[0];
}

// The reader cuts the blanks at the end of every line: a padded text and the
// same text trimmed (as the layout leaves it) are one value.
std::string WithoutTrailingBlanks(const std::string& text) {
    // Each line goes out with a line end, so a missing last one makes no difference either: "A
    // \nB" and "A\nB\n" both give "A\nB\n".
    std::string cut;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t keep = end;
        while (keep > start && (text[keep - 1] == ' ' || text[keep - 1] == '\t')) --keep;
        cut += text.substr(start, keep - start) + "\n";
        start = end + 1;
    }
    return cut;
}

bool HiddenFileLeft() {
    std::vector<DirectoryEntry> entries;
    ListDirectory(FuzzDirectory(), entries);
    // A name that begins with a dot counts as a temporary file; the entry for the parent directory
    // is let through.
    for (const DirectoryEntry& entry : entries)
        if (entry.name[0] == '.' && entry.name != "..") return true;
    return false;
}

std::string RunJob(JobKind kind) {
    const std::string target = FuzzDirectory() + (kind == JOB_EPS_FILE ? "OUT.EPS" : "OUT.PRN");
    // Removed first, so whatever is found after the job was written by this job and not by an
    // earlier run.
    std::remove(target.c_str());
    // A print job goes to the configured port, so the port is made to name the file. PutBack
    // undoes this at the next StartFuzzRun.
    if (kind != JOB_EPS_FILE) std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s", target.c_str());
    ResultCode rc = RunOutputJob(kind, target.c_str(), 0, JobScreen{});
    const std::string name = TextOf(kind).name;
    // Tested before the result code, so that it holds for failed jobs as well as good ones.
    if (HiddenFileLeft()) return name + ": a temporary file was left behind";
    // A job may fail on a strange input; that is a finding only if it leaves an output file
    // behind.
    if (rc != RC_OK) {
        if (FileExists(target))
            return name + " failed with " + std::to_string(CodeNumber(rc)) + " and left an output file";
        return "";
    }
    if (!EndsWith(WholeFile(target), TextOf(kind).ending)) return name + ": the output does not end as a whole job does";
    return "";
}

}  // namespace

const std::string& FuzzDirectory() {
    FuzzSetting& setting = Setting();
    // Prepare sets the directory as its first step, so a call made while it is still running does
    // not start it again.
    if (setting.directory.empty()) Prepare(setting);
    return setting.directory;
}

void StartFuzzRun() {
    FuzzSetting& setting = Setting();
    // Called for its effect: on the first run it makes the files and the start state that the
    // lines below put back.
    FuzzDirectory();
    if (!setting.placedFile.empty()) {
        // Only a shipped file has a text to go back to. An input placed under any other name stays
        // in the directory until something overwrites it.
        auto shipped = setting.shippedFiles.find(setting.placedFile);
        if (shipped != setting.shippedFiles.end()) WriteFile(setting.directory + shipped->first, shipped->second);
        setting.placedFile.clear();
    }
    PutBack(setting.startState);
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", setting.directory.c_str());
    SetErrorPresenter(CountMessage);
    screenReady = true;
    InjectWriteFailure(-1);
    TakeCriticalErrorStatus();
    messageBuffer[0] = '\0';
    setting.messagesShown = 0;
}

std::string PlaceInput(const char* fileName, const std::string& input) {
    FuzzSetting& setting = Setting();
    // One name is remembered, so a run should place at most one shipped file: after a second,
    // StartFuzzRun would restore only the later one.
    setting.placedFile = fileName;
    std::string path = FuzzDirectory() + fileName;
    WriteFile(path, input);
    return path;
}

void UsePrinterType(const char* printerType) {
    // Copied first because StartLikeTheProgram passes printerSetup.printerType itself, and
    // snprintf must not read from the buffer it is writing.
    std::string type = printerType;
    std::snprintf(printerSetup.printerType, sizeof printerSetup.printerType, "%s", type.c_str());
    SetLayoutPrinterType(type.c_str());
    // A table the input spoils has been shown: the run goes on to what it does next.
    AlreadyShown(LoadFontList(FontTableKind(type.c_str())));
    StartUntitledDesign(type.c_str());
}

void FillSampleContent() {
    // The parentheses and the backslash in the first line are characters that a PostScript string
    // must escape, so the jobs have to deal with them. The nine ZIP digits are those of 12345-6789
    // without the hyphen.
    Mailpiece& m = mailpiece;
    m.layout.type = MP_BUSINESS_ENVELOPE;
    const char* lines[] = {"ACME (WEST) \\ WIDGETS", "ATTN: ORDERS", "123 MAIN ST", "ANYTOWN NY 12345-6789"};
    for (int line = 0; line < 4; ++line) std::snprintf(m.address.lines[line].text, TEXT_LINE_SIZE, "%s", lines[line]);
    m.address.lineCount = 4;
    std::snprintf(m.postnet.zipDigits, ZIP_DIGITS_SIZE, "%s", "123456789");
    std::snprintf(m.permit.permitNumber, sizeof m.permit.permitNumber, "%s", "1234");
    std::snprintf(m.permit.permitCity, sizeof m.permit.permitCity, "%s", "ANYTOWN");
    std::snprintf(m.permit.permitState, sizeof m.permit.permitState, "%s", "NY");
}

// The export and the print job share one computed layout, and the print job is of the kind the
// current printer takes. The first problem ends the check.
std::string RunEveryJob() {
    if (ComputeLayout(true) != RC_OK) return "";  // refused with a message, as the screen would
    std::string problem = RunJob(JOB_EPS_FILE);
    if (!problem.empty()) return problem;
    return RunJob(PrinterJobKind());
}

std::string SaveAndReopen() {
    const std::string first = FuzzDirectory() + "SAVED.KVX";
    const std::string second = FuzzDirectory() + "AGAIN.KVX";
    // A design that is refused here is no finding. Once it has been saved, though, it must open,
    // save again and give the same text.
    if (SaveMailpiece(first, false) != RC_OK) return "";
    // Emptied so that the text in the finding below can't be a message left from an earlier step.
    messageBuffer[0] = '\0';
    if (OpenMailpiece(first) != RC_OK) return std::string("a saved design does not open: ") + messageBuffer;
    if (SaveMailpiece(second, false) != RC_OK) return "a design read back from its file does not save";
    if (WithoutTrailingBlanks(WholeFile(first)) != WithoutTrailingBlanks(WholeFile(second)))
        return "a design read back from its file saves differently";
    return "";
}

HeadlessConsole& StartHelpScreen() {
    HeadlessConsole& console = UseHeadlessConsole(true);
    static ScreenStartInfo startInfo;
    InitToolkit(startInfo);
    InstallDesignHooks();
    InstallHelp();
    // Set after the install steps, so CountMessage is the presenter in force on return whatever
    // they did.
    SetErrorPresenter(CountMessage);
    screenReady = true;
    return console;
}

namespace {

// Each port leads to a file under ~, and RunScreenSession points HOME at the session's own
// directory.
constexpr const char* SESSION_PORTS =
    "LPT1:  ~/LPT1.PRN\nLPT2:  ~/LPT2.PRN\nLPT3:  ~/LPT3.PRN\nLPT4:  ~/LPT4.PRN\n"
    "COM1:  ~/COM1.PRN\nCOM2:  ~/COM2.PRN\nCOM3:  ~/COM3.PRN\n";

// Writes all the shipped files again, since a session may change more than the one file
// StartFuzzRun knows of. It also overwrites an input placed under a shipped name.
void WriteShippedFiles() {
    FuzzSetting& setting = Setting();
    for (const auto& [name, text] : setting.shippedFiles) WriteFile(setting.directory + name, text);
}

// An empty home for the session: what the last one saved goes first.
std::string FreshHome() {
    const std::string home = FuzzDirectory() + "home/";
    std::vector<DirectoryEntry> entries;
    ListDirectory(home, entries);
    for (const DirectoryEntry& entry : entries)
        if (!entry.isDirectory) std::remove((home + entry.name).c_str());
    MakeDirectories(home);
    return home;
}

// The environment a variable had, put back when the object goes.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        const char* before = std::getenv(name);
        // The old value is copied before setenv, which may make the pointer from getenv useless.
        // had_ tells a variable that was set but empty from one that was not set at all.
        if (before != nullptr) before_ = before, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (had_) setenv(name_, before_.c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps over a newer one.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::string before_;
    bool had_ = false;
};

}  // namespace

std::string RunScreenSession(const std::string& keys) {
    WriteShippedFiles();
    // After WriteShippedFiles, which would otherwise put the shipped KVX.PRT over it.
    WriteFile(FuzzDirectory() + "KVX.PRT", SESSION_PORTS);
    const std::string home = FreshHome();
    const std::string before = CurrentDirectory();
    ChangeDirectory(home);
    ConfineFilesTo(FuzzDirectory());
    {
        // These live until the end of the block, so the former environment is back before the
        // directory and the files are reset.
        ScopedVariable homeVariable("HOME", home);
        ScopedVariable settings("XDG_CONFIG_HOME", home + "settings");
        ScopedVariable headless("KVX_HEADLESS", "1");
        ScopedVariable answers("KVX_ANSWERS", "0");
        ScopedVariable script("KVX_KEYS", keys);
        InstallMainScreen(MainScreenParts());
        std::string program = FuzzDirectory() + "kvx";
        // The fuzzer's own handlers catch a crash and keep the input.
        const SignalHandlers fuzzerHandlers = CurrentSignalHandlers();
        RunProgram(program.c_str(), nullptr);
        RestoreSignalHandlers(fuzzerHandlers);
        InstallMainScreen(MainScreenHooks{});
    }
    ConfineFilesTo("");
    ChangeDirectory(before);
    WriteShippedFiles();
    // This also sets the message count to zero, so MessagesShown tells nothing about the session
    // afterwards. The home directory is left as it is, for the caller to look into with
    // ReadFuzzFile, until the next session clears its files.
    StartFuzzRun();
    return home;
}

std::string ReadFuzzFile(const std::string& path) { return WholeFile(path); }

// Counts from the last StartFuzzRun.
int MessagesShown() { return Setting().messagesShown; }
