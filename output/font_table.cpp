#include "output/font_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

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

struct FontTable {
    const char* name = "";
    FileHandle* file = nullptr;
    char line[TABLE_LINE_SIZE] = {};
};

// Reads the next line; the rest of an overlong line is passed over, so it
// never counts as a line of its own.
bool NextLine(FontTable& table) {
    if (!ReadLine(table.file, table.line, TABLE_LINE_SIZE)) return false;
    bool ended = std::strchr(table.line, '\n') != nullptr;
    char rest[TABLE_LINE_SIZE];
    while (!ended && ReadLine(table.file, rest, TABLE_LINE_SIZE)) {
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

ResultCode Corrupted(FontTable& table, ResultCode code) {
    CloseFile(table.file);
    return Report(TABLE_CORRUPTED, table.name, code);
}

// Opens the table and reads its head, leaving it at the first font entry.
// The first line gives the number of fonts to offer; the second is free text.
ResultCode OpenTable(FontTable& table, int printerKind, int& offered) {
    table.name = TableName(printerKind);
    table.file = table.name[0] == '\0'
                     ? nullptr
                     : OpenFile(std::string(ProgramDirectory) + table.name, OpenMode::READ);
    if (table.file == nullptr) return Report(TABLE_MISSING, table.name, RC_CANNOT_OPEN);
    if (!NextLine(table)) return Corrupted(table, RC_CANNOT_READ);
    if (!NumberField(table.line, 0, offered)) return Corrupted(table, RC_INVALID);
    if (!NextLine(table)) return Corrupted(table, RC_CANNOT_READ);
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
    FontTable table;
    int offered = 0;
    ResultCode rc = OpenTable(table, printerKind, offered);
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
    CloseFile(table.file);
    fontList = loaded;
    return RC_OK;
}

ResultCode ShowFontTableCorrupted(int printerKind, ResultCode code) {
    return Report(TABLE_CORRUPTED, TableName(printerKind), code);
}

ResultCode LookUpFontName(int jobKind, FontIndex font, FontStyle style, char* text) {
    FontTable table;
    int offered = 0;
    ResultCode rc = OpenTable(table, jobKind, offered);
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
    CloseFile(table.file);
    return RC_OK;
}
