// The help-text file KVXDEMO.HLP: topics under ":" header lines, each with
// a title line, a skipped line and its text up to the next line that starts
// with ":". The file is taken in whole, so that the help index's byte
// offsets are places in it and no line is ever read past its reader.
#pragma once

#include <cstddef>
#include <string>

#include "platform/result_code.h"

constexpr const char* HELP_TEXT_FILE_NAME = "KVXDEMO.HLP";
constexpr const char* HELP_INDEX_FILE_NAME = "KVXDEMO.HDX";

// A line is read 79 bytes at a time, its line end included; a longer line
// is refused whole rather than taken in pieces, so that no piece of it can
// pass for a header.
constexpr int HELP_LINE_BYTES = 79;
constexpr int HELP_LINE_LIMIT = HELP_LINE_BYTES - 1;  // characters before the line end
// The help window's text area.
constexpr int HELP_TEXT_LINES = 12;
constexpr int HELP_TEXT_COLUMNS = 53;
// The topic that holds the About box's product line.
constexpr int PRODUCT_LINE_TOPIC = 999;

struct HelpTextFile {
    std::string text;
    std::size_t position = 0;
};

enum class HelpLine { GOOD, END, TOO_LONG };

// Where a help file is read from (RunTimeFilePath).
std::string HelpFilePath(const char* name);

// Reads the whole file; RC_CANNOT_OPEN when it cannot be opened or read.
ResultCode LoadHelpTextFile(const std::string& path, HelpTextFile& file);
// The next line without its line end (a carriage return before the line
// feed is dropped too).
HelpLine ReadHelpLine(HelpTextFile& file, std::string& line);

bool IsHelpHeader(const std::string& line);
// The line without its leading and trailing blanks and tabs.
std::string TrimmedLine(const std::string& line);
// The number of a header line: the digits after the ":" (after blanks and
// a sign), anything after them ignored. False for a header without digits,
// such as the lone ":" after the last topic.
bool HeaderTopic(const std::string& line, int& topic);

enum class TopicSearch { FOUND, MISSING, UNREADABLE };
// Reads from the start to the header of the topic and stops after it.
TopicSearch FindHelpTopic(HelpTextFile& file, int topic);
// Places the file at a byte offset; false when it lies beyond the end.
bool SetHelpPosition(HelpTextFile& file, long offset);
