#include "fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstring>

#include "files/configuration.h"
#include "files/mailpiece_file.h"
#include "files/paper_position_file.h"
#include "fuzz/fuzz_run.h"
#include "help/about_box.h"
#include "help/help_index.h"
#include "help/help_index_file.h"
#include "help/help_text_file.h"
#include "help/help_window.h"
#include "messages/message_file.h"
#include "model/mailpiece.h"
#include "output/font_table.h"
#include "platform/child_process.h"
#include "platform/file_io.h"
#include "platform/port_map.h"
#include "platform/program_directory.h"
#include "ui/keys.h"

namespace {

// A reader that refuses an input tells why: the text is in messageBuffer
// for its caller, or has been shown.
std::string RefusedWithReason(const char* reader) {
    if (messageBuffer[0] != '\0' || MessagesShown() > 0) return "";
    return std::string(reader) + " refused an input without a message";
}

// The sample design, on each printer type, through every job.
std::string PrintSample(const char* printerType) {
    UsePrinterType(printerType);
    FillSampleContent();
    return RunEveryJob();
}

std::string FuzzDesignFile(const std::string& input) {
    for (const char* type : FUZZ_PRINTER_TYPES) {
        StartFuzzRun();
        UsePrinterType(type);
        std::string path = PlaceInput("INPUT.KVX", input);
        if (OpenMailpiece(path) != RC_OK) return RefusedWithReason("the design reader");
        std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", path.c_str());
        std::string problem = RunEveryJob();
        if (problem.empty()) problem = SaveAndReopen();
        if (!problem.empty()) return problem;
    }
    return "";
}

std::string FuzzPaperFile(const std::string& input) {
    for (const char* type : FUZZ_PRINTER_TYPES) {
        StartFuzzRun();
        UsePrinterType(type);
        FillSampleContent();
        if (ReadPaperPositionFile(PlaceInput("INPUT.PPN", input)) != RC_OK)
            return RefusedWithReason("the paper/position reader");
        std::string problem = RunEveryJob();
        if (!problem.empty()) return problem;
    }
    return "";
}

// An accepted KVX.CFG is written back as the program writes it, and that
// file reads and writes again the same.
std::string RewriteConfiguration() {
    const std::string path = std::string(ProgramDirectory) + "KVX.CFG";
    if (WriteConfiguration() != RC_OK) return "an accepted configuration does not write";
    const std::string written = ReadFuzzFile(path);
    if (ReadConfiguration() != RC_OK) return "a written configuration does not read";
    if (WriteConfiguration() != RC_OK) return "a configuration read back does not write";
    if (ReadFuzzFile(path) != written) return "a configuration read back writes differently";
    return "";
}

std::string FuzzConfiguration(const std::string& input) {
    StartFuzzRun();
    PlaceInput("KVX.CFG", input);
    if (ReadConfiguration() != RC_OK) return RefusedWithReason("the configuration reader");
    CopyConfiguredToCurrent();
    std::string problem = PrintSample(printerSetup.printerType);
    if (problem.empty()) problem = RewriteConfiguration();
    return problem;
}

std::string FuzzDefaults(const std::string& input) {
    for (const char* type : FUZZ_PRINTER_TYPES) {
        StartFuzzRun();
        PlaceInput("KVX.DEF", input);
        if (ReadDefaults() != RC_OK) return RefusedWithReason("the defaults reader");
        std::string problem = PrintSample(type);
        if (problem.empty()) problem = SaveAndReopen();
        if (!problem.empty()) return problem;
    }
    return "";
}

// Every message the shipped file holds and the numbers around them, looked
// up in the input.
std::string FuzzMessages(const std::string& input) {
    StartFuzzRun();
    PlaceInput("KVX.MSG", input);
    for (int number = 0; number <= 82; ++number) {
        int shownBefore = MessagesShown();
        if (LoadMessage(MessageId{number}) != RC_OK && MessagesShown() == shownBefore)
            return "a message lookup failed without a message";
        if (std::strlen(messageBuffer) >= MESSAGE_BUFFER_SIZE) return "a message overran its buffer";
    }
    return PrintSample("PS1");
}

// The fonts of the table, each in turn on the address and the business-
// reply texts, through every job of the printer type.
std::string FuzzFontTable(const char* tableName, const char* printerType, const std::string& input) {
    StartFuzzRun();
    PlaceInput(tableName, input);
    if (LoadFontList(FontTableKind(printerType)) != RC_OK) return RefusedWithReason("the font table reader");
    int count = fontList.count;
    for (int entry = 0; entry < count; ++entry) {
        StartFuzzRun();
        PlaceInput(tableName, input);
        UsePrinterType(printerType);
        FillSampleContent();
        for (TextLine& line : mailpiece.address.lines) {
            line.font = static_cast<FontIndex>(entry);
            line.style = static_cast<FontStyle>(entry % 4);
        }
        mailpiece.permit.line.font = static_cast<FontIndex>(entry);
        std::string problem = RunEveryJob();
        if (!problem.empty()) return problem;
    }
    return "";
}

std::string FuzzPostScriptFonts(const std::string& input) { return FuzzFontTable("KVXPS1.FTI", "PS1", input); }

std::string FuzzPclFonts(const std::string& input) { return FuzzFontTable("KVXPCL5.FTI", "PCL5", input); }

// The prolog goes into every PostScript print and EPS file as it is.
std::string FuzzProlog(const std::string& input) {
    StartFuzzRun();
    PlaceInput("KVX.PS", input);
    return PrintSample("PS1");
}

// Parsing only: nothing the map names is opened or run.
std::string FuzzPortMap(const std::string& input) {
    for (const char* port : {"LPT1:", "LPT2:", "LPT3:", "LPT4:", "COM1:", "COM2:", "COM3:"}) {
        std::string destination = PortMapDestination(input, port);
        if (destination != TrimmedText(destination)) return "a destination kept blanks around it";
        if (!destination.empty() && destination[0] == '|') CommandWords(destination.substr(1));
        if (destination.find('\n') != std::string::npos) return "a destination ran over a line end";
    }
    return "";
}

// The topics a help text's headers name, each shown in the help window and
// closed again; the About box, whose product line is topic 999.
// The topics a help text's headers name (found line by line here, so that a
// line the reader refuses hides none of them), each shown in the help
// window and closed again; then the About box, whose product line is topic
// 999.
void ShowEveryTopic(const std::string& helpText, HeadlessConsole& console) {
    std::size_t start = 0;
    int shown = 0;
    while (start < helpText.size() && shown < 40) {
        std::size_t end = helpText.find('\n', start);
        if (end == std::string::npos) end = helpText.size();
        std::string line = helpText.substr(start, end - start);
        start = end + 1;
        int topic = 0;
        if (!IsHelpHeader(line) || !HeaderTopic(line, topic)) continue;
        console.QueueKey(KEY_PGDN);
        console.QueueKey(KEY_ESC);
        // Whatever the window gives, it has said it on the screen.
        AlreadyShown(ShowHelpFor(topic));
        ++shown;
    }
    console.QueueKey(KEY_ESC);
    AlreadyShown(AboutBox());
}

// The Help Index: the first topic shown from the list, then the list closed.
void RunHelpIndex(HeadlessConsole& console) {
    for (int key : {KEY_RETURN, KEY_ESC, KEY_DOWN, KEY_RETURN, KEY_ESC, KEY_ESC}) console.QueueKey(key);
    AlreadyShown(HelpIndex());
}

// An index made from an accepted help text reads back as it was made.
std::string IndexReadsBack(const std::string& helpText) {
    std::vector<HelpIndexEntry> made;
    std::string problem;
    if (!MakeHelpIndex(helpText, made, problem)) return "";
    PlaceInput(HELP_INDEX_FILE_NAME, HelpIndexText(made));
    std::vector<HelpIndexEntry> read;
    if (ReadHelpIndex(HelpFilePath(HELP_INDEX_FILE_NAME), read) != RC_OK) return "a made help index does not read";
    if (read.size() != made.size()) return "a made help index reads back with other topics";
    for (std::size_t i = 0; i < made.size(); ++i)
        if (read[i].title != made[i].title || read[i].offset != made[i].offset)
            return "a made help index reads back with other titles or offsets";
    return "";
}

std::string FuzzHelpText(const std::string& input) {
    StartFuzzRun();
    PlaceInput(HELP_TEXT_FILE_NAME, input);
    HeadlessConsole& console = StartHelpScreen();
    ShowEveryTopic(input, console);
    std::string problem = IndexReadsBack(input);
    if (problem.empty()) RunHelpIndex(console);
    return problem;
}

std::string FuzzHelpIndex(const std::string& input) {
    StartFuzzRun();
    PlaceInput(HELP_INDEX_FILE_NAME, input);
    HeadlessConsole& console = StartHelpScreen();
    RunHelpIndex(console);
    return "";
}

// The name of a save's hidden file: ".", the target's name, "." and six
// characters. The user may type a name that begins with a dot as well.
bool IsUnfinishedFileName(const std::string& name) {
    return name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.';
}

// A random key session over the whole screen: every design it saved opens
// again (an export or a paper/position file may carry the extension too:
// a design is what begins as one), and no save left a hidden file behind.
std::string FuzzScreenKeys(const std::string& input) {
    StartFuzzRun();
    const std::string home = RunScreenSession(input);
    std::vector<DirectoryEntry> entries;
    ListDirectory(home, entries);
    for (const DirectoryEntry& entry : entries) {
        if (entry.isDirectory) continue;
        if (IsUnfinishedFileName(entry.name)) return "a save left the hidden file " + entry.name;
        if (ReadFuzzFile(home + entry.name).rfind(MAILPIECE_FILE_HEADER, 0) != 0) continue;
        StartFuzzRun();
        messageBuffer[0] = '\0';
        if (OpenMailpiece(home + entry.name) != RC_OK)
            return "a design the screen saved does not open: " + std::string(messageBuffer);
    }
    StartFuzzRun();
    return "";
}

}  // namespace

const FuzzTarget FUZZ_TARGETS[] = {
    {"design_file", FuzzDesignFile},
    {"paper_file", FuzzPaperFile},
    {"configuration", FuzzConfiguration},
    {"defaults", FuzzDefaults},
    {"messages", FuzzMessages},
    {"postscript_fonts", FuzzPostScriptFonts},
    {"pcl_fonts", FuzzPclFonts},
    {"prolog", FuzzProlog},
    {"port_map", FuzzPortMap},
    {"help_text", FuzzHelpText},
    {"help_index", FuzzHelpIndex},
    {"screen_keys", FuzzScreenKeys},
    {nullptr, nullptr},
};

const FuzzTarget* FindFuzzTarget(const std::string& name) {
    for (const FuzzTarget* target = FUZZ_TARGETS; target->name != nullptr; ++target)
        if (name == target->name) return target;
    return nullptr;
}
