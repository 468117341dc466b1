#include "output/font_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/font_numbers.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

constexpr const char* POSTSCRIPT_TABLE = "KVXPS1.FTI";
constexpr const char* PCL5_TABLE = "KVXPCL5.FTI";
constexpr const char* TABLE_MISSING =
    "File %s is missing. Refer to the Kestrova User's Guide to find out how to fix this problem.";
constexpr const char* TABLE_CORRUPTED =
    "File %s is corrupted. Refer to the Kestrova User's Guide to find out how to fix this "
    "problem.";

constexpr int TABLE_LINE_SIZE = 256;  // lines of up to 254 characters and the line feed
constexpr int FIRST_STYLE_FIELD = 2;  // after the font number and the display name

// An EPS file is written in the PostScript fonts.
const char* TableName(int printerKind) {
    if (printerKind == FONT_TABLE_POSTSCRIPT || printerKind == FONT_TABLE_EPS) return POSTSCRIPT_TABLE;
    if (printerKind == FONT_TABLE_PCL5) return PCL5_TABLE;
    return "";
}

ResultCode Report(const char* format, const char* tableName, ResultCode code) {
    FormatMessage(format, tableName);
    ResultCode shown = ShowError();
    return shown == RC_OK ? code : shown;
}

// The lines of a table as read from the program directory. A table is read
// once for each load of the font list and kept: a print job looks a font
// up for every text element of every mailpiece. Only the lines a load or a
// lookup can reach are kept: the two head lines, the seven font lines the
// load reads, the first line of every further font number (a lookup stops
// at the first line of its number), and a line whose number cannot be read
// (both stop there).
struct KeptTable {
    std::string path;  // what was read; empty when nothing is kept
    std::vector<std::string> lines;
};

KeptTable keptTables[2];  // the PostScript table, the PCL 5 table

KeptTable& KeptTableOf(int printerKind) { return keptTables[printerKind == FONT_TABLE_PCL5 ? 1 : 0]; }

// A table being gone through, line by line, as a file would be.
struct FontTable {
    const char* name = "";
    const std::vector<std::string>* lines = nullptr;
    std::size_t next = 0;
    const char* line = "";
};

bool NextLine(FontTable& table) {
    if (table.next >= table.lines->size()) return false;
    table.line = (*table.lines)[table.next++].c_str();
    return true;
}

// Reads the next line of the file; the rest of an overlong line is passed
// over, so it never counts as a line of its own.
bool ReadTableLine(FileHandle* file, char line[TABLE_LINE_SIZE]) {
    if (!ReadLine(file, line, TABLE_LINE_SIZE)) return false;
    bool ended = std::strchr(line, '\n') != nullptr;
    char rest[TABLE_LINE_SIZE];
    while (!ended && ReadLine(file, rest, TABLE_LINE_SIZE)) {
        ended = std::strchr(rest, '\n') != nullptr;
    }
    return true;
}

bool EndsField(char ch) { return ch == '\0' || ch == '\n' || ch == '\r' || ch == '\xff'; }

// Field `index` (from 0) of a line: the text between a pair of double
// quotes; characters outside the quotes do not count. False when the line
// ends before the field's quotes.
bool FieldOf(const char* line, int index, std::string& field) {
    const char* p = line;
    for (int i = 0; i <= index; ++i) {
        while (*p != '"') {
            if (EndsField(*p)) return false;
            ++p;
        }
        const char* start = ++p;
        while (*p != '"') {
            if (EndsField(*p)) return false;
            ++p;
        }
        field.assign(start, p - start);
        ++p;
    }
    return true;
}

bool NumberField(const char* line, int index, int& number) {
    std::string field;
    if (!FieldOf(line, index, field)) return false;
    char* end = nullptr;
    long value = std::strtol(field.c_str(), &end, 10);
    if (end == field.c_str()) return false;
    number = static_cast<int>(value);
    return true;
}

ResultCode Corrupted(const FontTable& table, ResultCode code) {
    return Report(TABLE_CORRUPTED, table.name, code);
}

// Whether a font line is kept: the seven that the load reads always, a
// later one when a look-up can still reach it. `last` when no line after
// it can be reached.
bool KeepFontLine(const char* line, std::size_t fontLine, bool (&numberSeen)[256], bool& last) {
    int number = 0;
    if (!NumberField(line, 0, number)) {
        last = true;
        return true;
    }
    bool& seen = numberSeen[static_cast<FontIndex>(number)];
    bool keep = fontLine < FONT_LIST_MAX || !seen;
    seen = true;
    return keep;
}

// Reads the table at path into kept; false when it cannot be opened. A
// table that could not be read to its end is kept as far as it was read
// but not marked as read, so that the next look-up tries again.
bool ReadTable(const std::string& path, KeptTable& kept) {
    kept = KeptTable{};
    TakeCriticalErrorStatus();
    FileHandle* file = OpenFile(path, OpenMode::READ);
    if (file == nullptr) return false;
    bool numberSeen[256] = {};
    bool last = false;
    char line[TABLE_LINE_SIZE];
    while (!last && ReadTableLine(file, line)) {
        std::size_t index = kept.lines.size();
        if (index < 2 || KeepFontLine(line, index - 2, numberSeen, last)) kept.lines.emplace_back(line);
    }
    CloseAfterReading(file);
    if (TakeCriticalErrorStatus() == FILE_STATUS_OK) kept.path = path;
    return true;
}

// Goes through the head of a kept table, leaving it at the first font
// entry. The first line gives the number of fonts to offer; the second is
// free text.
ResultCode OpenTable(FontTable& table, const KeptTable& kept, int& offered) {
    table.lines = &kept.lines;
    if (!NextLine(table)) return Corrupted(table, RC_CANNOT_READ);
    if (!NumberField(table.line, 0, offered)) return Corrupted(table, RC_INVALID);
    if (!NextLine(table)) return Corrupted(table, RC_CANNOT_READ);
    return RC_OK;
}

// The table of the printer kind as kept, read now when it is not kept yet
// (or was kept from another directory).
ResultCode KeptTableFor(int printerKind, FontTable& table, const KeptTable*& kept) {
    table.name = TableName(printerKind);
    if (table.name[0] == '\0') return Report(TABLE_MISSING, table.name, RC_CANNOT_OPEN);
    std::string path = RunTimeFilePath(table.name);
    KeptTable& slot = KeptTableOf(printerKind);
    if (slot.path != path && !ReadTable(path, slot)) return Report(TABLE_MISSING, table.name, RC_CANNOT_OPEN);
    kept = &slot;
    return RC_OK;
}

ResultCode ReadFontEntry(FontTable& table, FontListEntry& entry) {
    if (!NextLine(table)) return Corrupted(table, RC_CANNOT_READ);
    int number = 0;
    std::string name;
    if (!NumberField(table.line, 0, number) || !FieldOf(table.line, 1, name)) {
        return Corrupted(table, RC_INVALID);
    }
    entry.number = static_cast<FontIndex>(number);
    name.resize(std::min<std::size_t>(name.size(), FONT_DISPLAY_NAME_SIZE - 1));
    std::memcpy(entry.displayName, name.c_str(), name.size() + 1);
    return RC_OK;
}

}  // namespace

int FontTableKind(const char* printerType) {
    if (IsPostScriptType(printerType)) return FONT_TABLE_POSTSCRIPT;
    if (IsPclType(printerType)) return FONT_TABLE_PCL5;
    return 0;
}

ResultCode LoadFontList(int printerKind) {
    // A load reads the tables afresh: one that changed on disk counts from now.
    for (KeptTable& kept : keptTables) kept = KeptTable{};
    FontTable table;
    const KeptTable* kept = nullptr;
    ResultCode rc = KeptTableFor(printerKind, table, kept);
    if (rc != RC_OK) return rc;
    int offered = 0;
    rc = OpenTable(table, *kept, offered);
    if (rc != RC_OK) return rc;
    // The dialog lists `offered` entries: more than the table holds would
    // list entries that were never read.
    if (offered < 1 || offered > FONT_LIST_MAX) return Corrupted(table, RC_INVALID);
    // Filled aside: a table that fails part of the way leaves the list as
    // the last good table made it.
    FontList loaded;
    loaded.count = offered;
    for (FontListEntry& entry : loaded.entries) {
        rc = ReadFontEntry(table, entry);
        if (rc != RC_OK) return rc;
    }
    fontList = loaded;
    return RC_OK;
}

ResultCode ShowFontTableCorrupted(int printerKind, ResultCode code) {
    return Report(TABLE_CORRUPTED, TableName(printerKind), code);
}

ResultCode LookUpFontName(int jobKind, FontIndex font, FontStyle style, char* text) {
    FontTable table;
    const KeptTable* kept = nullptr;
    ResultCode rc = KeptTableFor(jobKind, table, kept);
    if (rc != RC_OK) return rc;
    int offered = 0;
    rc = OpenTable(table, *kept, offered);
    if (rc != RC_OK) return rc;
    while (true) {
        if (!NextLine(table)) return Corrupted(table, RC_CANNOT_READ);
        int number = 0;
        if (!NumberField(table.line, 0, number)) return Corrupted(table, RC_INVALID);
        if (static_cast<FontIndex>(number) == font) break;
    }
    std::string fontText;
    if (style > STYLE_BOLD_ITALIC || !FieldOf(table.line, FIRST_STYLE_FIELD + style, fontText) ||
        fontText.size() >= static_cast<std::size_t>(FONT_NAME_SIZE)) {
        return Corrupted(table, RC_INVALID);
    }
    std::memcpy(text, fontText.c_str(), fontText.size() + 1);
    return RC_OK;
}
