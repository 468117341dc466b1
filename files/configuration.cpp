#include "files/configuration.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "files/output_stream.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

constexpr const char* CONFIGURATION_FILE = "KVX.CFG";
constexpr const char* DEFAULTS_FILE = "KVX.DEF";
constexpr const char* DEFAULTS_HEADER = "KESTROVA DEFAULTS FILE FOR VERSION";
constexpr const char* VERSION_TEXT = " Version 4.32";

constexpr int CONFIGURATION_LINES = 19;
constexpr int DEFAULTS_LINES = 31;

// Both files are read a line at a time: up to 78 characters, line feed
// included, and the terminating zero.
constexpr int SETTING_LINE_SIZE = 79;

// The messages of one settings file and the codes that go with them.
struct SettingsFile {
    const char* name;
    int lineCount;
    MessageId cannotOpenMessage;
    MessageId cannotReadMessage;
    MessageId corruptedMessage;
};

constexpr SettingsFile CONFIGURATION = {CONFIGURATION_FILE, CONFIGURATION_LINES, MessageId{6},
                                        MessageId{7}, MessageId{8}};
constexpr SettingsFile DEFAULTS = {DEFAULTS_FILE, DEFAULTS_LINES, MessageId{3}, MessageId{4},
                                   MessageId{5}};

enum class LineStatus { GOOD, TOO_LONG, UNREADABLE };

struct SettingLine {
    char text[SETTING_LINE_SIZE] = {};
};

// Reads one line. A line that does not fit the buffer is read to its end
// and reported as too long, so that it can never spill into the next value.
LineStatus ReadSettingLine(FileHandle* file, SettingLine& line) {
    if (!ReadLine(file, line.text, SETTING_LINE_SIZE)) return LineStatus::UNREADABLE;
    std::size_t length = std::strlen(line.text);
    if (length > 0 && line.text[length - 1] == '\n') return LineStatus::GOOD;
    char rest[SETTING_LINE_SIZE];
    bool tooLong = false;
    while (ReadLine(file, rest, SETTING_LINE_SIZE)) {
        tooLong = true;
        length = std::strlen(rest);
        if (length > 0 && rest[length - 1] == '\n') break;
    }
    return tooLong ? LineStatus::TOO_LONG : LineStatus::GOOD;
}

bool IsBlankOrLineEnd(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

std::string CutTrailing(const char* text) {
    std::string value = text;
    while (!value.empty() && IsBlankOrLineEnd(value.back())) value.pop_back();
    return value;
}

std::string CutBoth(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    return CutTrailing(text);
}

bool BeginsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A decimal integer as the line begins (leading blanks allowed, anything
// after the digits ignored); false without digits or beyond 16 bits.
bool ParseInteger(const char* text, std::int16_t& value) {
    while (*text == ' ' || *text == '\t') ++text;
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    if (end == text || number < INT16_MIN || number > INT16_MAX) return false;
    value = static_cast<std::int16_t>(number);
    return true;
}

bool ParseAtLeastOne(const char* text, std::int16_t& value) {
    return ParseInteger(text, value) && value >= 1;
}

bool ParseCount(const char* text, std::int16_t& count) {
    return ParseAtLeastOne(text, count) && count <= NUP_COUNT_MAX;
}

bool ParseOneOf(const char* text, std::int16_t& value, std::initializer_list<int> allowed) {
    if (!ParseInteger(text, value)) return false;
    for (int candidate : allowed) {
        if (value == candidate) return true;
    }
    return false;
}

bool ParseYesNo(const char* text, std::uint8_t& flag) {
    if (text[0] != 'Y' && text[0] != 'N') return false;
    flag = text[0] == 'Y' ? 1 : 0;
    return true;
}

bool ParseCharacter(const char* text, char& value, const char* allowed) {
    if (text[0] == '\0' || text[0] == '\n' || std::strchr(allowed, text[0]) == nullptr) return false;
    value = text[0];
    return true;
}

// A text value that must fit its field with its terminating zero. A control
// character inside it (a carriage return in mid-line) marks a damaged file:
// taken in, it would go on into every design saved, whose reader refuses it.
bool StoreText(const std::string& value, char* field, std::size_t fieldSize) {
    if (value.size() >= fieldSize || HasControlCharacter(value)) return false;
    std::memcpy(field, value.c_str(), value.size() + 1);
    return true;
}

// The separation codes a print job or an export can be given; others
// would name an ink that does not exist.
bool IsSeparationCode(std::int16_t code, bool allowAll) {
    return (code >= 0 && code <= INK_WHITE) || code == SEPARATION_COMPOSITE ||
           (allowAll && code == SEPARATION_ALL);
}

bool ParsePrinterType(const char* text, PrinterSetup& setup) {
    if (BeginsWith(text, "PCL5")) return StoreText("PCL5", setup.printerType, sizeof setup.printerType);
    if (BeginsWith(text, "PS1")) return StoreText("PS1", setup.printerType, sizeof setup.printerType);
    return false;
}

bool ParseSeparationChoice(const char* text, PrintOptions& options) {
    std::int16_t code = 0;
    if (!ParseInteger(text, code) || !IsSeparationCode(code, true)) return false;
    options.separations[0] = code;
    options.separations[1] = LIST_END;
    return true;
}

// Takes line `number` (2 to 19) of KVX.CFG into the configured records.
bool TakeConfigurationLine(int number, const char* text) {
    PrintOptions& print = configuredPrintOptions;
    PaperPosition& paper = configuredPaperPosition;
    std::int16_t value = 0;
    switch (number) {
        case 2:
            return ParseOneOf(text, configuredReservedConfigFlag, {0, 1});
        case 3:
            return ParsePrinterType(text, configuredPrinterSetup);
        case 4:
            return StoreText(CutTrailing(text), configuredPrinterSetup.portName,
                             sizeof configuredPrinterSetup.portName);
        case 5:
            return ParseAtLeastOne(text, print.copies);
        case 6:
            return ParseCharacter(text, print.exposure, "PN");
        case 7:
            return ParseYesNo(text, print.lateralReverse);
        case 8:
            return ParseSeparationChoice(text, print);
        case 9:
            return StoreText(CutBoth(text), paper.paperEntry, sizeof paper.paperEntry);
        case 10:
            return ParseCharacter(text, paper.orientation, "PLRC");
        case 11:
            return ParseCount(text, paper.across);
        case 12:
            return ParseCount(text, paper.down);
        case 13:
            return ParseYesNo(text, paper.centered);
        case 14:
            return StoreText(CutBoth(text), paper.fromLeft, sizeof paper.fromLeft);
        case 15:
            return StoreText(CutBoth(text), paper.fromTop, sizeof paper.fromTop);
        case 16:
            return StoreText(CutBoth(text), paper.horizontalSpacing, sizeof paper.horizontalSpacing);
        case 17:
            return StoreText(CutBoth(text), paper.verticalSpacing, sizeof paper.verticalSpacing);
        case 18:
            return ParseInteger(text, configuredEpsOptions.rotation);
        case 19:
            if (!ParseInteger(text, value) || !IsSeparationCode(value, false)) return false;
            configuredEpsOptions.separation = value;
            return true;
        default:
            return false;
    }
}

// The bleed is at least 1, or a line beginning with the digit 0.
bool ParseBleed(const char* text, Inch1000& bleed) {
    std::int16_t value = 0;
    if (!ParseInteger(text, value)) return false;
    if (value < 1 && text[0] != '0') return false;
    if (value < 0) return false;
    bleed = value;
    return true;
}

bool ParseInkName(const char* text, InkName& name) {
    std::string value = BeginsWith(text, "(null)") ? std::string() : CutTrailing(text);
    return StoreText(value, name.data(), name.size());
}

// Takes line `number` (2 to 31) of KVX.DEF into DefaultSettings.
bool TakeDefaultsLine(int number, const char* text) {
    MailpieceSettings& s = DefaultSettings;
    Inch1000* sizes[] = {&s.envelopeLength, &s.envelopeHeight, &s.cardLength, &s.cardHeight,
                         &s.form3Length,    &s.form3Height,    &s.form4Length, &s.form4Height};
    std::uint8_t* flags[] = {&s.trimMarks, &s.cornerMarks, &s.registrationMarks, &s.reservedMarks,
                             &s.idText};
    if (number >= 2 && number <= 9) {
        return ParseAtLeastOne(text, *sizes[number - 2]) && *sizes[number - 2] <= MAX_DIMENSION;
    }
    if (number >= 10 && number <= 14) return ParseYesNo(text, *flags[number - 10]);
    if (number >= 24 && number <= 31) return ParseInkName(text, s.inkNames[number - 24]);
    switch (number) {
        case 15:
            return ParseBleed(text, s.bleed);
        case 16:
            return ParseOneOf(text, s.mailAddressPosition[0], {21, 22, 23});
        case 17:
            return ParseOneOf(text, s.mailAddressPosition[1], {31, 32, 33});
        case 18:
            return ParseOneOf(text, s.returnAddressLines, {0, 3, 4});
        case 19:
            return ParseOneOf(text, s.returnAddressLineWeight, {7, 10, 17});
        case 20:
            return ParseOneOf(text, s.fimPosition, {1, 2, 3});
        case 21:
            return ParseOneOf(text, s.postnetPosition, {1, 2, 3});
        case 22:
            return ParseOneOf(text, s.BRMBlockType, {1, 2, 3});
        case 23:
            return ParseOneOf(text, s.horizBarThickness, {63, 125, 188});
        default:
            return false;
    }
}

using LineTaker = bool (*)(int number, const char* text);

// Reads a settings file line by line; the first line is the header, which
// must begin with `header`.
ResultCode ReadSettingsFile(const SettingsFile& kind, const char* header, LineTaker take) {
    FileHandle* file = OpenFile(RunTimeFilePath(kind.name), OpenMode::READ);
    if (file == nullptr) return RefuseWithMessage(kind.cannotOpenMessage, RC_CANNOT_OPEN);
    for (int number = 1; number <= kind.lineCount; ++number) {
        SettingLine line;
        LineStatus status = ReadSettingLine(file, line);
        if (status == LineStatus::UNREADABLE) {
            CloseAfterReading(file);
            TakeCriticalErrorStatus();
            return RefuseWithMessage(kind.cannotReadMessage, RC_CANNOT_READ);
        }
        bool good = status == LineStatus::GOOD &&
                    (number == 1 ? BeginsWith(line.text, header) : take(number, line.text));
        if (!good) {
            CloseAfterReading(file);
            return RefuseWithMessage(kind.corruptedMessage, RC_INVALID);
        }
    }
    CloseAfterReading(file);
    return RC_OK;
}

char YesNo(std::uint8_t flag) { return flag ? 'Y' : 'N'; }

// Every line goes out unless one fails; a failed write has been shown and
// leaves the output marked failed, so that closing it keeps the old file.
void SendConfiguration(Output& file) {
    const PrintOptions& print = configuredPrintOptions;
    const PaperPosition& paper = configuredPaperPosition;
    ResultCode rc = WriteFormatted(file, "%s %s\n", CONFIGURATION_FILE_HEADER, VERSION_TEXT);
    if (rc == RC_OK) {
        rc = WriteFormatted(file, "%d\n%s\n", configuredReservedConfigFlag, configuredPrinterSetup.printerType);
    }
    if (rc == RC_OK) rc = WriteFormatted(file, "%s\n", configuredPrinterSetup.portName);
    if (rc == RC_OK) {
        rc = WriteFormatted(file, "%d\n%c\n%c\n%d\n", print.copies, print.exposure, YesNo(print.lateralReverse),
                            print.separations[0]);
    }
    if (rc == RC_OK) rc = WriteFormatted(file, "%s\n", paper.paperEntry);
    if (rc == RC_OK) {
        rc = WriteFormatted(file, "%c\n%d\n%d\n%c\n", paper.orientation, paper.across, paper.down,
                            YesNo(paper.centered));
    }
    if (rc == RC_OK) {
        rc = WriteFormatted(file, "%s\n%s\n%s\n%s\n", paper.fromLeft, paper.fromTop, paper.horizontalSpacing,
                            paper.verticalSpacing);
    }
    if (rc == RC_OK) {
        // A failure stays marked on the output, for the close to report.
        static_cast<void>(WriteFormatted(file, "%d\n%d\n", configuredEpsOptions.rotation,
                                         configuredEpsOptions.separation));
    }
}

}  // namespace

std::string UserConfigurationPath() { return UserSettingsDirectory() + CONFIGURATION_FILE; }

ResultCode ReadConfiguration() {
    return ReadSettingsFile(CONFIGURATION, "KESTROVA CONFIG FILE", TakeConfigurationLine);
}

ResultCode ReadDefaults() { return ReadSettingsFile(DEFAULTS, DEFAULTS_HEADER, TakeDefaultsLine); }

// The file is written beside the old one and takes its place only when
// every line and the close succeeded, so a failed save keeps the old file.
// It is opened directly: as one of the program's own files, OpenOutput
// would refuse it. The program directory's copy is rewritten only where
// there is one: an installed program's settings are the user's.
ResultCode WriteConfiguration(const char* cannotSaveText) {
    Output output;
    output.name = CONFIGURATION_FILE;
    const std::string user = UserConfigurationPath();
    const std::string beside = std::string(ProgramDirectory) + CONFIGURATION_FILE;
    if (!FileExists(user) && FileExists(beside)) output.handle = OpenFile(beside, OpenMode::WRITE_TEXT);
    if (output.handle == nullptr && MakeDirectories(DirectoryPart(user))) {
        output.handle = OpenFile(user, OpenMode::WRITE_TEXT);
    }
    if (output.handle == nullptr) {
        TakeCriticalErrorStatus();
        if (cannotSaveText == nullptr) return RefuseWithMessage(MessageId{10}, RC_CANNOT_OPEN);
        FormatMessage("%s", cannotSaveText);
        return ShowErrorAndFail(RC_CANNOT_OPEN);
    }
    SendConfiguration(output);
    return CloseOutput(output);
}
