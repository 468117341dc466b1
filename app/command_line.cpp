#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/startup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "files/mailpiece_file.h"
#include "files/paper_position_file.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/imb_code.h"
#include "model/mailpiece.h"
#include "output/job_failure.h"
#include "output/output_job.h"
#include "output/paper_fit.h"
#include "output/postal_report.h"
#include "output/postal_rules.h"
#include "output/proof.h"
#include "platform/file_io.h"
#include "platform/output_width.h"
#include "platform/program_directory.h"
#include "platform/signals.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

constexpr const char* VERSION_LINE = "Kestrova Version 4.32";
constexpr const char* USAGE =
    "Usage:\n"
    "  kvx [DESIGN.KVX]      the design on the screen (a new one when none is named)\n"
    "  kvx export DESIGN.KVX OUT.EPS [--rotation 0|90|180|270]\n"
    "             [--separation composite|INK] [--anyway] [--overwrite]\n"
    "  kvx print DESIGN.KVX [--paper FILE.PPN] [--printer PS1|PCL5] [--copies N]\n"
    "            [--separations all|composite|INK,...] [--orientation P|L|R|C]\n"
    "            [--to FILE | --queue NAME] [--anyway] [--overwrite]\n"
    "  kvx check DESIGN.KVX [--printer PS1|PCL5] [--json] [--paper FILE.PPN] [--orientation P|L|R|C]\n"
    "            [--queue NAME]\n"
    "  kvx proof DESIGN.KVX OUT.pdf|OUT.png [--dpi N] [--separation composite|INK] [--overwrite]\n"
    "  kvx imb TRACKING [ROUTING]\n"
    "  kvx -h | --help | -V | --version\n"
    "\n"
    "INK is an ink's number (0-6) or its name. Settings not given come from KVX.CFG.\n"
    "SOURCE_DATE_EPOCH (seconds, UTC) fixes the date and time written into the output.\n"
    "--anyway prints or exports a mailpiece that lacks its address or permit data,\n"
    "or prints a block of mailpieces that runs off the paper;\n"
    "--overwrite replaces an existing output file.\n"
    "check reports the postal rules; proof needs Ghostscript.\n"
    "imb prints the 65 bars of an Intelligent Mail barcode (A ascender, D descender,\n"
    "F full, T tracker) for a 20-digit tracking code and a routing ZIP Code of\n"
    "5, 9 or 11 digits.\n"
    "\n"
    "Run-time files: KVX.CFG, KVX.DEF and KVX.PRT from $XDG_CONFIG_HOME/kestrova\n"
    "(~/.config/kestrova), else beside the program, else in its share/kestrova.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  check found a failing rule, or the job was refused\n"
    "  2  unknown command or option, or a missing or bad value\n"
    "  3  the design (or paper/position file) cannot be read\n"
    "  4  the output file cannot be written\n"
    "  5  the printer port cannot be opened or written\n"
    "  6  a run-time file is missing or damaged\n";
constexpr const char* TRY_HELP = "Try 'kvx --help'.";

enum Command {
    COMMAND_EXPORT,
    COMMAND_PRINT,
    COMMAND_CHECK,
    COMMAND_PROOF,
    COMMAND_IMB,
    COMMAND_HELP,
    COMMAND_VERSION
};

// The words of the command line: the one table that says both whether the
// arguments are a command and which.
struct CommandWord {
    const char* word;
    Command command;
};
constexpr CommandWord COMMAND_WORDS[] = {
    {"export", COMMAND_EXPORT}, {"print", COMMAND_PRINT}, {"check", COMMAND_CHECK},
    {"proof", COMMAND_PROOF},   {"imb", COMMAND_IMB},     {"--help", COMMAND_HELP},
    {"-h", COMMAND_HELP},       {"--version", COMMAND_VERSION}, {"-V", COMMAND_VERSION},
};

// Null when the word is no command.
const CommandWord* CommandNamed(const char* word) {
    for (const CommandWord& entry : COMMAND_WORDS)
        if (std::strcmp(word, entry.word) == 0) return &entry;
    return nullptr;
}

struct Request {
    Command command = COMMAND_PRINT;
    bool exportEps = false;
    const char* design = nullptr;
    const char* target = nullptr;  // EPS file, proof file, or --to of a print job
    const char* paperFile = nullptr;
    const char* printer = nullptr;
    const char* copies = nullptr;
    const char* rotation = nullptr;
    const char* separations = nullptr;
    const char* dpi = nullptr;
    const char* orientation = nullptr;
    const char* queue = nullptr;
    bool json = false;
    bool anyway = false;
    bool overwrite = false;
};

// Ink names and the words of the options match in either case.
bool SameWord(const char* a, const char* b) {
    // The casts keep characters above 127 from reaching tolower as negative values, for which its
    // behaviour is undefined.
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    // The loop ends at the shorter word, so this is true only when both end together: "all"
    // against "allx" compares the terminator with x and fails.
    return *a == *b;
}

// How many messages have gone to standard error.
int messagesShown = 0;

// A message about a file that could not be read or written ends with the
// system's reason.
ResultCode PrintToStandardError(const char* text) {
    std::string line = text;
    const std::string reason = TakeFileErrorReason();
    if (!reason.empty()) {
        if (!line.empty() && line.back() == '.') line.pop_back();
        line += ": " + reason;
    }
    std::fprintf(stderr, "kvx: %s\n", line.c_str());
    ++messagesShown;
    return RC_OK;
}

// A mistake in the arguments: what is wrong and where help is, one line each.
int Refuse(const char* format, const char* value) {
    std::fprintf(stderr, "kvx: ");
    std::fprintf(stderr, format, value);
    std::fprintf(stderr, "\n%s\n", TRY_HELP);
    return EXIT_STATUS_USAGE;
}

// The option's value, or null when the option takes one and none follows.
const char* TakeValue(int argc, char** argv, int& index) {
    // Stepping index onto the value makes the loop in ParseArguments skip it as an argument of its
    // own. When nothing follows, index stays on the option, so the refusal names that option.
    return index + 1 < argc ? argv[++index] : nullptr;
}

// The slot of an option that takes a value, for the command; null when the
// command has no such option.
const char** ValueSlot(const char* option, Request& request) {
    struct Slot {
        const char* option;
        const char* Request::*field;
        unsigned commands;  // bit per Command
    };
    constexpr unsigned EXPORT = 1u << COMMAND_EXPORT, PRINT = 1u << COMMAND_PRINT,
                       CHECK = 1u << COMMAND_CHECK, PROOF = 1u << COMMAND_PROOF;
    static const Slot slots[] = {
        {"--rotation", &Request::rotation, EXPORT},
        {"--separation", &Request::separations, EXPORT | PROOF},
        {"--paper", &Request::paperFile, PRINT | CHECK},
        {"--printer", &Request::printer, PRINT | CHECK},
        {"--copies", &Request::copies, PRINT},
        {"--separations", &Request::separations, PRINT},
        {"--to", &Request::target, PRINT},
        {"--orientation", &Request::orientation, PRINT | CHECK},
        {"--queue", &Request::queue, PRINT | CHECK},
        {"--dpi", &Request::dpi, PROOF},
    };
    for (const Slot& slot : slots)
        if (std::strcmp(option, slot.option) == 0 && (slot.commands & (1u << request.command)) != 0)
            return &(request.*slot.field);
    return nullptr;
}

// True for a flag of the command; false when the command has no such
// option.
bool TakeFlag(const char* option, Request& request) {
    bool writes = request.command != COMMAND_CHECK;
    if (writes && std::strcmp(option, "--overwrite") == 0) return request.overwrite = true;
    if ((request.command == COMMAND_EXPORT || request.command == COMMAND_PRINT) &&
        std::strcmp(option, "--anyway") == 0)
        return request.anyway = true;
    if (request.command == COMMAND_CHECK && std::strcmp(option, "--json") == 0) return request.json = true;
    return false;
}

// 0, or the exit status of a refusal.
int ParseOption(int argc, char** argv, int& index, Request& request) {
    const char* option = argv[index];
    if (TakeFlag(option, request)) return 0;
    const char** slot = ValueSlot(option, request);
    if (slot == nullptr) return Refuse("unknown option: %s", option);
    *slot = TakeValue(argc, argv, index);
    return *slot != nullptr ? 0 : Refuse("%s needs a value", option);
}

bool IsOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

// A name the system would refuse, or a --to longer than the printer setup
// keeps, is refused before anything is written under a cut name.
int RefuseTooLongName(const Request& request) {
    for (const char* name : {request.design, request.target, request.paperFile}) {
        if (name != nullptr && !FitsPathLimits(name)) return Refuse("%s: file name too long", name);
    }
    const bool printsTo = request.command == COMMAND_PRINT && request.target != nullptr;
    if (printsTo && std::strlen(request.target) >= sizeof printerSetup.portName)
        return Refuse("%s: file name too long", request.target);
    return 0;
}

// Reads the arguments after the command; 0, or the exit status of a refusal.
int ParseArguments(int argc, char** argv, Request& request) {
    request.exportEps = request.command == COMMAND_EXPORT;
    bool namesTarget = request.exportEps || request.command == COMMAND_PROOF;
    int positional = 0;
    for (int index = 2; index < argc; ++index) {
        if (IsOption(argv[index])) {
            const int refused = ParseOption(argc, argv, index, request);
            if (refused != 0) return refused;
        } else if (positional == 0) {
            request.design = argv[index], ++positional;
        } else if (positional == 1 && namesTarget) {
            request.target = argv[index], ++positional;
        } else {
            return Refuse("unexpected argument: %s", argv[index]);
        }
    }
    if (request.design == nullptr) return Refuse("%s needs a design file", argv[1]);
    if (request.printer != nullptr && std::strcmp(request.printer, "PS1") != 0 &&
        std::strcmp(request.printer, "PCL5") != 0)
        return Refuse("the printer must be PS1 or PCL5, not %s", request.printer);
    if (request.exportEps && request.target == nullptr) return Refuse("%s needs an EPS file name", argv[1]);
    if (request.command == COMMAND_PROOF && request.target == nullptr)
        return Refuse("%s needs a PDF or PNG file name", argv[1]);
    return RefuseTooLongName(request);
}

// The inks a text names: an ink's number (0-6), or every ink of that name
// (two inks may share one). Returns how many.
int MatchInks(const char* text, std::int16_t inks[INK_EVERY_SEPARATION]) {
    // strtol leaves end at the first character it could not use, which tells a plain number from a
    // name that merely starts with digits.
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    // Only a text that is a number to its end is taken as one; "3x" goes on to the name
    // comparison.
    if (end != text && *end == 0) {
        // A number out of range matches nothing and is not tried as a name. An overflowing number
        // is refused here as well, because strtol then returns the largest or smallest long.
        if (number < 0 || number >= INK_EVERY_SEPARATION) return 0;
        inks[0] = static_cast<std::int16_t>(number);
        return 1;
    }
    int count = 0;
    // Each ink is stored at most once, so the matches cannot outgrow an array of
    // INK_EVERY_SEPARATION entries.
    for (std::int16_t ink = 0; ink < INK_EVERY_SEPARATION; ++ink)
        if (SameWord(mailpiece.settings.inkNames[ink].data(), text)) inks[count++] = ink;
    return count;
}

// Puts --rotation and --separation into epsOptions for an export or a proof. An option that was
// not given leaves its field as it was.
int ApplyEpsOptions(const Request& request) {
    if (request.rotation != nullptr) {
        int rotation = std::atoi(request.rotation);
        bool valid = rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270;
        // atoi stops at the first character that is no digit and would read "90x" as 90, so the
        // text must also consist of digits alone.
        if (!valid || std::strspn(request.rotation, "0123456789") != std::strlen(request.rotation))
            return Refuse("the rotation must be 0, 90, 180 or 270, not %s", request.rotation);
        epsOptions.rotation = static_cast<std::int16_t>(rotation);
    }
    if (request.separations != nullptr) {
        // The first entry starts as the composite, so it holds the right choice whether the word
        // "composite" was given or MatchInks overwrites it with an ink.
        std::int16_t inks[INK_EVERY_SEPARATION] = {SEPARATION_COMPOSITE};
        bool composite = SameWord(request.separations, "composite");
        if (!composite && MatchInks(request.separations, inks) == 0)
            return Refuse("no ink is named %s", request.separations);
        // An EPS file takes one separation: when two inks share the name, the one with the lower
        // number is used.
        epsOptions.separation = inks[0];
    }
    return 0;
}

// Fills printOptions.separations with the chosen inks in the order given, closed by LIST_END. A
// refusal can leave the list half written, but RunCommandLine then returns before a job reads it.
int ApplySeparationChoice(const char* text) {
    std::int16_t* list = printOptions.separations;
    if (SameWord(text, "all") || SameWord(text, "composite")) {
        // These two choices are a single special entry instead of a list of inks.
        list[0] = SameWord(text, "all") ? SEPARATION_ALL : SEPARATION_COMPOSITE;
        list[1] = LIST_END;
        return 0;
    }
    // No ink at all would make a job of no pages.
    if (*text == 0) return Refuse("--separations needs %s", "all, composite or inks");
    std::string rest = text;
    int count = 0;
    // Takes one name off the front each time. "1,black" gives "1" and leaves "black"; then no
    // comma is found, substr takes the whole rest, and the emptied text ends the loop.
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string name = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        std::int16_t inks[INK_EVERY_SEPARATION];
        int matched = MatchInks(name.c_str(), inks);
        if (matched == 0) return Refuse("no ink is named %s", name.c_str());
        // One entry is kept back for LIST_END. The test comes before the copy and counts all
        // matches of the name, since one name can add several inks.
        if (count + matched > SEPARATION_LIST_SIZE - 1) return Refuse("too many separations: %s", text);
        for (int i = 0; i < matched; ++i) list[count++] = inks[i];
    }
    list[count] = LIST_END;
    return 0;
}

int ApplyPrintOptions(const Request& request) {
    if (request.copies != nullptr) {
        char* end = nullptr;
        long copies = std::strtol(request.copies, &end, 10);
        if (end == request.copies || *end != 0 || copies < 1 || copies > 999)
            return Refuse("the number of copies must be 1 to 999, not %s", request.copies);
        printOptions.copies = static_cast<std::int16_t>(copies);
    }
    if (request.target != nullptr)
        std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s", request.target);
    if (request.queue != nullptr)
        std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s%s", QUEUE_PREFIX, request.queue);
    if (request.orientation != nullptr) {
        const char* letter = request.orientation;
        const char orientation = static_cast<char>(std::toupper(static_cast<unsigned char>(*letter)));
        if (std::strlen(letter) != 1 || std::strchr("PLRC", orientation) == nullptr)
            return Refuse("the orientation must be P, L, R or C, not %s", letter);
        paperPosition.orientation = orientation;
    }
    if (request.separations != nullptr) return ApplySeparationChoice(request.separations);
    return 0;
}

// Must run before the design is opened, because OpenDesign starts the design with the printer type
// found in printerSetup.
void ApplyPrinterType(const Request& request) {
    if (request.printer != nullptr)
        std::snprintf(printerSetup.printerType, sizeof printerSetup.printerType, "%s", request.printer);
}

// A new design of the defaults, then the file read into it: the design's
// fonts come in the numbering of the printer type in use. The check lays
// out a design of any size: it reports a size the postal rules refuse as
// one of them.
ResultCode OpenDesign(const char* name, bool sizeChecked) {
    SetElementIdsAndLabels();
    StartUntitledDesign(printerSetup.printerType);
    ResultCode code = OpenMailpiece(name);
    if (code != RC_OK) return ShowErrorAndFail(code);
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", name);
    // Laid out as the preview lays out an opened design.
    return LayOutDesign(mailpiece, LayoutRules{layoutPrinterType, sizeChecked, true});
}

// The design and its paper/position file, as the screen would have them.
ResultCode LoadDesign(const Request& request) {
    ResultCode code = RC_OK;
    if (request.paperFile != nullptr) {
        code = ReadPaperPositionFile(request.paperFile);
        if (code != RC_OK) return ShowErrorAndFail(code);
    }
    return OpenDesign(request.design, request.command != COMMAND_CHECK);
}

// Missing address or permit data stops the job unless --anyway: the first
// question's text says what is missing.
ResultCode CheckRequired(JobKind kind, bool anyway) {
    JobScreen screen;
    if (anyway) screen.askYesNo = [](const char*) { return true; };
    ResultCode answer = CheckRequiredInfo(kind, screen);
    if (answer == RC_GO_AHEAD || answer == RC_MISSING_ACCEPTED) return RC_OK;
    if (answer != RC_DECLINED) return answer;
    RequiredInfoQuestion(kind);
    std::fprintf(stderr, "kvx: %s\nkvx: not done; --anyway goes ahead.\n", messageBuffer);
    return RC_USER_STOPPED;
}

// The texts the dialogs show for the codes the job leaves to its caller,
// and for the output names the file browser would refuse. A code the job
// has already explained (RC_CANNOT_OPEN also means a missing font table)
// gets nothing more.
void ReportJobFailure(ResultCode code, const char* name, int shownBefore) {
    if (messagesShown != shownBefore || ShowJobFailure(code, name)) return;
    switch (code) {
    case RC_PORT_NAME_AS_FILE:
        FormatMessage("You can't use %s for a filename because %s is the name of one of the ports on "
                      "your computer. Please enter a different name for the file.",
                      name, name);
        break;
    case RC_TARGET_EXISTS:
        FormatMessage("There is already a file named %s on your disk; --overwrite replaces it.", name);
        break;
    case RC_PROGRAM_FILE:
        FormatMessage("%s is the name of one of the Kestrova program files, so you can't use %s for a "
                      "filename. Please enter a different name for the file.",
                      name, name);
        break;
    case RC_EMPTY_NAME:
    case RC_CANNOT_OPEN:
    case RC_CANNOT_CREATE: FormatMessage("Can't export to file %s.", name); break;
    default: return;  // shown where it happened
    }
    // Standard error takes every text.
    static_cast<void>(ShowError());
}

// A block that runs off the paper is not printed unless --anyway: the
// refusal says what would hold it, and the option that turns the page.
ResultCode CheckFit(bool anyway) {
    char turned = 0;
    if (anyway || !FormatPaperRefusal(turned)) return RC_OK;
    char turning[48] = "";
    if (turned != 0) std::snprintf(turning, sizeof turning, "--orientation %c prints it turned; ", turned);
    std::fprintf(stderr, "kvx: %s\nkvx: not printed; %s--anyway prints it as it is.\n", messageBuffer, turning);
    return RC_DOES_NOT_FIT;
}

// A FIM the print queue's margin would cut is printed all the same, but
// not without saying so.
void WarnOfFimMargin() {
    if (FormatFimMarginWarning()) std::fprintf(stderr, "kvx: warning: %s\n", messageBuffer);
}

int RunJob(const Request& request) {
    JobKind kind = request.exportEps ? JOB_EPS_FILE : PrinterJobKind();
    const char* name = request.exportEps ? request.target : printerSetup.portName;
    const FailedStep step = IsPortName(name) || IsQueueName(name) ? FailedStep::PRINTING : FailedStep::RUNNING_JOB;
    ResultCode code = request.exportEps ? RC_OK : CheckFit(request.anyway);
    if (code != RC_OK) return ExitStatus(code, FailedStep::RUNNING_JOB);
    if (!request.exportEps) WarnOfFimMargin();
    code = CheckRequired(kind, request.anyway);
    if (code != RC_OK) return ExitStatus(code, step);
    int shownBefore = messagesShown;
    JobScreen screen;
    screen.reportSent = [](const char* text) { std::printf("%s\n", text); };
    code = RunOutputJob(kind, request.exportEps ? request.target : nullptr, request.overwrite ? 0 : 1, screen);
    if (code != RC_OK) ReportJobFailure(code, name, shownBefore);
    return ExitStatus(code, step);
}

std::size_t WidestLine(const std::string& text) {
    std::size_t widest = 0, start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        widest = std::max(widest, end - start);
        start = end + 1;
    }
    return widest;
}

// The design laid out as the configured printer's job lays it out, every
// rule that applies to it on standard output; 1 when one fails. The opened
// design is laid out in the printer's fonts already.
int RunCheck(const Request& request) {
    JobKind kind = PrinterJobKind();
    ResultCode code = FitAsJob(kind);
    if (code != RC_OK) return ExitStatus(code, FailedStep::RUNNING_JOB);
    std::vector<RuleResult> results = CheckPostalRules(kind);
    PostalReportHeading heading{request.design, MailpieceTitle(mailpiece.layout.type), printerSetup.printerType};
    std::string report = request.json ? PostalReportJson(heading, results) : PostalReportText(heading, results);
    // A table wider than the terminal would wrap: it goes on two lines a rule.
    const int columns = StandardOutputColumns();
    if (!request.json && columns > 0 && WidestLine(report) > static_cast<std::size_t>(columns))
        report = PostalReportCompactText(heading, results, columns);
    std::fputs(report.c_str(), stdout);
    return EveryRulePasses(results) ? EXIT_STATUS_OK : EXIT_STATUS_REFUSED;
}

// Compares the tail in either case, so "OUT.PDF" ends with ".pdf". The length is tested first,
// because a name shorter than the ending would put the pointer before the start of the text.
bool EndsWith(const char* text, const char* ending) {
    std::size_t length = std::strlen(text), size = std::strlen(ending);
    return length >= size && SameWord(text + length - size, ending);
}

int RunProof(const Request& request) {
    ProofRequest proof;
    proof.target = request.target;
    proof.overwrite = request.overwrite;
    if (EndsWith(request.target, ".pdf")) proof.format = PROOF_PDF;
    else if (EndsWith(request.target, ".png")) proof.format = PROOF_PNG;
    else return Refuse("the proof must be a .pdf or .png file, not %s", request.target);
    if (request.dpi != nullptr) {
        char* end = nullptr;
        long dpi = std::strtol(request.dpi, &end, 10);
        if (end == request.dpi || *end != 0 || dpi < PROOF_MIN_DPI || dpi > PROOF_MAX_DPI)
            return Refuse("the resolution must be 36 to 1200 dots per inch, not %s", request.dpi);
        proof.dpi = static_cast<int>(dpi);
    }
    int shownBefore = messagesShown;
    ResultCode code = MakeProof(proof);
    if (code == RC_PROOF_TOOL_MISSING) return EXIT_STATUS_REFUSED;
    if (code != RC_OK) ReportJobFailure(code, request.target, shownBefore);
    return ExitStatus(code, FailedStep::RUNNING_JOB);
}

int RunRequest(const Request& request) {
    switch (request.command) {
    case COMMAND_CHECK: return RunCheck(request);
    case COMMAND_PROOF: return RunProof(request);
    // Export and print share RunJob, which tells them apart by exportEps.
    default: return RunJob(request);
    }
}

// kvx imb TRACKING [ROUTING]: the bar states, or why there are none.
int PrintImbStates(int argc, char** argv) {
    if (argc > 4) return Refuse("imb takes a tracking code and a routing code, not %s", argv[4]);
    if (argc < 3) return Refuse("imb needs a tracking code%s", "");
    ImbStates states;
    if (EncodeImb(argv[2], argc == 4 ? argv[3] : "", states) != RC_OK) {
        std::fprintf(stderr, "kvx: %s\n", messageBuffer);
        return EXIT_STATUS_REFUSED;
    }
    std::printf("%s\n", states.letters);
    return EXIT_STATUS_OK;
}

// A word that is no command names a design when it reads like a file name.
bool NamesDesign(const char* word) {
    return !IsOption(word) && (EndsWith(word, ".kvx") || std::strchr(word, '/') != nullptr || FileExists(word));
}

// The settings as the screen would have them, with the printer type asked for.
ResultCode LoadSettings(const char* argument0, const Request& request) {
    ResultCode code = LocateProgramDirectory(RunningProgramPath(argument0).c_str());
    if (code == RC_OK) code = ReadSettings();
    if (code != RC_OK) return code;
    ApplyPrinterType(request);
    SetLayoutPrinterType(printerSetup.printerType);
    return RC_OK;
}

int RunDesignCommand(int argc, char** argv, Command command) {
    Request request;
    request.command = command;
    int refused = ParseArguments(argc, argv, request);
    if (refused != 0) return refused;
    // A job cut short by a signal leaves no hidden half-written file behind.
    InstallJobSignalHandlers();
    // No screen: every message is plain text on standard error.
    SetErrorPresenter(PrintToStandardError);
    screenReady = true;
    ResultCode code = LoadSettings(argv[0], request);
    if (code != RC_OK) return ExitStatus(code, FailedStep::START_UP);
    code = LoadDesign(request);
    if (code != RC_OK) return ExitStatus(code, FailedStep::OPENING_DESIGN);
    bool epsOptionsApply = request.exportEps || request.command == COMMAND_PROOF;
    refused = epsOptionsApply ? ApplyEpsOptions(request) : ApplyPrintOptions(request);
    if (refused != 0) return refused;
    return RunRequest(request);
}

}  // namespace

const char* DesignOnCommandLine(int argc, char** argv) {
    if (argc != 2 || CommandNamed(argv[1]) != nullptr || !NamesDesign(argv[1])) return nullptr;
    return argv[1];
}

bool IsCommandLine(int argc, char** argv) { return argc >= 2 && DesignOnCommandLine(argc, argv) == nullptr; }

int RunCommandLine(int argc, char** argv) {
    const CommandWord* command = CommandNamed(argv[1]);
    if (command == nullptr) {
        if (IsOption(argv[1])) return Refuse("unknown option: %s", argv[1]);
        if (NamesDesign(argv[1])) return Refuse("one design at a time: %s", argv[2]);
        return Refuse("unknown command: %s", argv[1]);
    }
    switch (command->command) {
    case COMMAND_HELP: std::printf("%s", USAGE); return EXIT_STATUS_OK;
    case COMMAND_VERSION: std::printf("%s\n", VERSION_LINE); return EXIT_STATUS_OK;
    case COMMAND_IMB: return PrintImbStates(argc, argv);
    default: return RunDesignCommand(argc, argv, command->command);
    }
}
