// Reading the settings and design files line by line. The file is taken in
// whole (up to a limit far above any good file) so that every line can be
// checked byte by byte: a line end of carriage return and line feed, a line
// longer than its reader allows, a control character or a zero byte inside
// a line are found here, never read past.
#pragma once

#include <string>

#include "platform/result_code.h"

// Far above the size of any good settings or design file; a file whose
// lines have not all been found within this many bytes has a line too long.
constexpr long TEXT_FILE_READ_LIMIT = 65536;

struct TextFileReader {
    std::string text;
    std::size_t position = 0;
};

enum class LineRead {
    GOOD,           // the line, its line end and trailing blanks and tabs cut
    MISSING,        // end of file (or a read error) before the line
    TOO_LONG,       // longer than the reader allows
    BAD_CHARACTER,  // a control character or a zero byte in the line
};

// Opens and reads the file; RC_CANNOT_OPEN when it cannot be opened. A read
// error part of the way counts as the end of the file, so the lines after it
// are missing.
ResultCode LoadTextFile(const std::string& path, TextFileReader& reader);
// The next line, cut of its line end and trailing blanks and tabs, when it
// has at most maxLength characters.
LineRead NextLine(TextFileReader& reader, int maxLength, std::string& line);
