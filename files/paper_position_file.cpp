/*
 * Reads and writes the eleven-line paper/n-up file and keeps the current settings in step with it.
 * A reading collects its values in a PaperReading while the Read... steps take the lines in file
 * order, each going on where the last stopped; the globals change only after the last step
 * succeeds. Writing sends the globals out in that same order through an Output, so WriteLines and
 * the reading steps must be changed together. A full write then saves the mailpiece into the paper
 * file's directory.
 */
#include "files/paper_position_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "files/mailpiece_file.h"
#include "files/output_stream.h"
#include "files/text_file_reader.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

constexpr int PAPER_LINE_MAX = 118;
constexpr const char* CUSTOM_NAME = "Custom";

constexpr const char* TEXT_CANNOT_OPEN = "Kestrova can't open file %s";
constexpr const char* TEXT_CANNOT_READ = "Kestrova is unable to read file %s.";
constexpr const char* TEXT_CORRUPTED =
    "Kestrova can't open file %s because it is corrupted or because it is not a valid "
    "Paper/nUp file.";

// One reading: the file's lines and the values they give, taken over only
// when all eleven lines were good.
struct PaperReading {
    std::string name;
    TextFileReader file;
    PaperPosition position;
    std::string mailpieceName;
};

// Turns any refusal into one return statement: the text is formatted with the file's name and the
// code handed straight back. Nothing is shown here; that is left to the caller of
// ReadPaperPositionFile.
ResultCode Refuse(const PaperReading& reading, ResultCode code, const char* text) {
    FormatMessage(text, reading.name.c_str());
    return code;
}

// No line of the file is longer than PAPER_LINE_MAX, and a value may have
// to fit a shorter field.
ResultCode ReadLine(PaperReading& reading, int maxLength, std::string& line) {
    // A file that ends too soon gets its own code and text; a line too long or with a bad
    // character falls to the default case and counts as corrupted.
    switch (NextLine(reading.file, std::min(maxLength, PAPER_LINE_MAX), line)) {
        case LineRead::GOOD: return RC_OK;
        case LineRead::MISSING: return Refuse(reading, RC_CANNOT_READ, TEXT_CANNOT_READ);
        default: return Refuse(reading, RC_INVALID, TEXT_CORRUPTED);
    }
}

// A paper whose name begins with "Custom" also becomes the Custom entry of
// the paper list.
bool IsCustomPaper(const char* entry) {
    // Only the beginning is compared, case included, so "Custom|" and "Custom 2|" both match and
    // "custom|" does not.
    return std::strncmp(entry, CUSTOM_NAME, std::strlen(CUSTOM_NAME)) == 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "Letter 8500  11000" back into the stored form "Letter| 8500  11000": the
// name is everything before the two trailing numbers.
bool ParsePaperEntry(const std::string& line, char* entry, std::size_t entrySize) {
    // Works backwards from the end, since a name may itself hold blanks and digits. In "Letter
    // 8500  11000" (18 characters) i stops at 13 before 11000, at 11 before the two blanks and at
    // 7 before 8500, so numbers is 7 and nameEnd 5.
    std::size_t end = line.size();
    std::size_t i = end;
    while (i > 0 && IsDigit(line[i - 1])) --i;
    if (i == end) return false;
    std::size_t blanks = i;
    while (i > 0 && line[i - 1] == ' ') --i;
    if (i == blanks) return false;
    std::size_t firstEnd = i;
    while (i > 0 && IsDigit(line[i - 1])) --i;
    if (i == firstEnd) return false;
    std::size_t numbers = i;
    // The first number must stand apart from the name: "A4 8500" is refused, because the 4 found
    // as first number follows an A and not a blank.
    if (numbers == 0 || line[numbers - 1] != ' ') return false;
    std::size_t nameEnd = line.find_last_not_of(' ', numbers - 1);
    if (nameEnd == std::string::npos) return false;
    std::string stored = line.substr(0, nameEnd + 1) + "| " + line.substr(numbers);
    // A name too long for the entry is refused rather than cut, as a cut would take digits off the
    // sizes at the end. With the 48 bytes of paperEntry, 47 characters fit.
    if (stored.size() > entrySize - 1) return false;
    std::snprintf(entry, entrySize, "%s", stored.c_str());
    return true;
}

// A count of mailpieces across or down: 1 to the two digits the Position
// dialog takes.
bool ParseCount(const std::string& line, std::int16_t& count) {
    char* end = nullptr;
    // An empty line leaves end at the start and "12x" leaves it at the x; both are refused. A
    // number too big for long comes back as the largest or smallest long and fails the range test,
    // so the cast below never cuts a value.
    long value = std::strtol(line.c_str(), &end, 10);
    if (end == line.c_str() || *end != '\0' || value < 1 || value > NUP_COUNT_MAX) return false;
    count = static_cast<std::int16_t>(value);
    return true;
}

ResultCode ReadHeaderAndName(PaperReading& reading) {
    std::string line;
    ResultCode rc = ReadLine(reading, PAPER_LINE_MAX, line);
    if (rc != RC_OK) return rc;
    // Only the beginning is compared; the version text that WriteLines puts after it is not
    // checked. A line shorter than the header compares unequal and is refused.
    if (line.compare(0, std::strlen(PAPER_FILE_HEADER), PAPER_FILE_HEADER) != 0) {
        return Refuse(reading, RC_INVALID, TEXT_CORRUPTED);
    }
    return ReadLine(reading, static_cast<int>(sizeof mailpieceFileName) - 1,
                    reading.mailpieceName);
}

ResultCode ReadPaperAndOrientation(PaperReading& reading) {
    PaperPosition& p = reading.position;
    std::string line;
    ResultCode rc = ReadLine(reading, PAPER_LINE_MAX, line);
    if (rc != RC_OK) return rc;
    // ReadPaperPositionFile copies a Custom paper on into the paper list, so it must also fit a
    // list entry; checking now keeps a bad file from changing anything.
    if (!ParsePaperEntry(line, p.paperEntry, sizeof p.paperEntry) ||
        (IsCustomPaper(p.paperEntry) && std::strlen(p.paperEntry) >= SIZE_ENTRY_SIZE)) {
        return Refuse(reading, RC_INVALID, TEXT_CORRUPTED);
    }
    rc = ReadLine(reading, PAPER_LINE_MAX, line);
    if (rc != RC_OK) return rc;
    // The test for an empty line has to come first: strchr also finds the zero that ends "PLRC",
    // so an empty line would pass as an orientation. Only the first character counts.
    if (line.empty() || std::strchr("PLRC", line[0]) == nullptr) {
        return Refuse(reading, RC_INVALID, TEXT_CORRUPTED);
    }
    p.orientation = line[0];
    return RC_OK;
}

ResultCode ReadCountsAndCentring(PaperReading& reading) {
    PaperPosition& p = reading.position;
    std::string line;
    // The two counts stand on lines of their own, across before down, as WriteLines puts them.
    for (std::int16_t* count : {&p.across, &p.down}) {
        ResultCode rc = ReadLine(reading, PAPER_LINE_MAX, line);
        if (rc != RC_OK) return rc;
        if (!ParseCount(line, *count)) return Refuse(reading, RC_INVALID, TEXT_CORRUPTED);
    }
    ResultCode rc = ReadLine(reading, PAPER_LINE_MAX, line);
    if (rc != RC_OK) return rc;
    if (line.empty() || (line[0] != 'Y' && line[0] != 'N')) {
        return Refuse(reading, RC_INVALID, TEXT_CORRUPTED);
    }
    p.centered = line[0] == 'Y' ? 1 : 0;
    return RC_OK;
}

ResultCode ReadSpacings(PaperReading& reading) {
    PaperPosition& p = reading.position;
    // Spacings stay text and are not checked as numbers here. The limit of 7 characters makes an
    // eighth refuse the file, so the copy below never cuts; a blank line gives an empty spacing.
    for (char* text : {p.fromLeft, p.fromTop, p.horizontalSpacing, p.verticalSpacing}) {
        std::string line;
        ResultCode rc = ReadLine(reading, SPACING_TEXT_SIZE - 1, line);
        if (rc != RC_OK) return rc;
        std::snprintf(text, SPACING_TEXT_SIZE, "%s", line.c_str());
    }
    return RC_OK;
}

// ---- Writing -------------------------------------------------------------

// "Letter|           8500  11000" is written "Letter 8500  11000".
std::string PaperEntryLine(const char* entry) {
    // The length is bounded by the field, so an entry without its ending zero is not read past.
    // Only the blanks right after the bar shrink to one; those between the two numbers stay, which
    // is the form ParsePaperEntry takes apart again.
    std::string text(entry, strnlen(entry, sizeof paperPosition.paperEntry));
    std::size_t bar = text.find('|');
    if (bar == std::string::npos) return text;
    std::size_t numbers = text.find_first_not_of(' ', bar + 1);
    return text.substr(0, bar) + " " + (numbers == std::string::npos ? "" : text.substr(numbers));
}

ResultCode WriteLines(Output& output) {
    const PaperPosition& p = paperPosition;
    ResultCode rc = WriteFormatted(output, "%s %s\n", PAPER_FILE_HEADER, FILE_VERSION_TEXT);
    if (rc == RC_OK) rc = WriteFormatted(output, "%.255s\n", mailpieceFileName);
    if (rc == RC_OK) rc = WriteFormatted(output, "%s\n", PaperEntryLine(p.paperEntry).c_str());
    if (rc == RC_OK) {
        rc = WriteFormatted(output, "%c\n%d\n%d\n%c\n", p.orientation, p.across, p.down,
                  p.centered != 0 ? 'Y' : 'N');
    }
    if (rc == RC_OK) {
        // The precision 7 is SPACING_TEXT_SIZE less the zero, so a full field can't run on into
        // the next one.
        rc = WriteFormatted(output, "%.7s\n%.7s\n%.7s\n%.7s\n", p.fromLeft, p.fromTop,
                  p.horizontalSpacing, p.verticalSpacing);
    }
    return rc;
}

// The mailpiece goes beside the paper/position file, under its own name.
// An untitled design stays untitled and is not written.
ResultCode SaveMailpieceBeside(const std::string& paperName) {
    const std::string newName = MailpieceNameBeside(paperName);
    if (newName.empty()) return RC_OK;
    // A name that would be cut in mailpieceFileName is refused before anything is saved. The
    // global name and isClean change only after the save succeeded.
    if (newName.size() >= sizeof mailpieceFileName) return RC_CANNOT_CREATE;
    ResultCode rc = SaveMailpiece(newName, false);
    if (rc != RC_OK) return rc;
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", newName.c_str());
    isClean = true;
    return RC_OK;
}

}  // namespace

ResultCode ReadPaperPositionFile(const std::string& name) {
    PaperReading reading;
    reading.name = name;
    reading.position = paperPosition;
    // From here to the last check only `reading` is filled, so every early return leaves the
    // current settings as they were. paperFileName is not set by a reading at all.
    if (LoadTextFile(name, reading.file) != RC_OK) {
        return Refuse(reading, RC_CANNOT_OPEN, TEXT_CANNOT_OPEN);
    }
    ResultCode rc = ReadHeaderAndName(reading);
    if (rc == RC_OK) rc = ReadPaperAndOrientation(reading);
    if (rc == RC_OK) rc = ReadCountsAndCentring(reading);
    if (rc == RC_OK) rc = ReadSpacings(reading);
    if (rc != RC_OK) return rc;
    paperPosition = reading.position;
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s",
                  reading.mailpieceName.c_str());
    if (IsCustomPaper(paperPosition.paperEntry)) {
        // Done after the values are taken over, so a refused file leaves the paper list alone too.
        SizeEntry& custom = PaperSizes.entries[CustomEntryIndex(PaperSizes)];
        std::snprintf(custom, sizeof custom, "%s", paperPosition.paperEntry);
    }
    return RC_OK;
}

std::string MailpieceNameBeside(const std::string& paperName) {
    std::string ownName = FileNamePart(mailpieceFileName);
    // The empty answer is what makes SaveMailpieceBeside skip the save and still report RC_OK.
    if (ownName.empty() || ownName == UNTITLED_MAILPIECE) return "";
    return DirectoryPart(paperName) + ownName;
}

ResultCode WritePaperPositionFile(const std::string& name, bool overwriteCheck) {
    // The paper file comes first. If the mailpiece then fails to save, its code is returned, but
    // the paper file is already replaced and paperFileName already changed.
    const ResultCode rc = WritePaperPositionLines(name, overwriteCheck);
    return rc == RC_OK ? SaveMailpieceBeside(name) : rc;
}

ResultCode WritePaperPositionLines(const std::string& name, bool overwriteCheck) {
    // Checked before OpenOutput, which takes a port's name as well as a file's and would send the
    // settings to the port.
    if (BeginsWithPortName(name)) return RC_PORT_NAME_AS_FILE;
    if (name.size() >= sizeof paperFileName) return RC_CANNOT_CREATE;
    Output output;
    ResultCode rc = OpenOutput(name, overwriteCheck, output);
    if (rc != RC_OK) return rc;
    rc = WriteLines(output);
    if (rc != RC_OK) {
        AbandonOutput(output);  // the failed write has been shown
        return rc;
    }
    rc = CloseOutput(output);  // a failure has been shown
    if (rc != RC_OK) return rc;
    // Last, so that a failed write or close leaves the former name in place.
    std::snprintf(paperFileName, sizeof paperFileName, "%s", name.c_str());
    return RC_OK;
}
