/*
 * Holds a help text in memory and walks it with one shared position. Loading resets the record,
 * finding a topic or setting an offset places the position, and each line read moves it on.
 */
#include "help/help_text_file.h"

#include <cctype>
#include <climits>

#include "platform/blank_trim.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"

std::string HelpFilePath(const char* name) { return RunTimeFilePath(name); }

// A read error part way also gives RC_CANNOT_OPEN, and the text read so far stays in the record.
ResultCode LoadHelpTextFile(const std::string& path, HelpTextFile& file) {
    file = HelpTextFile{};
    FileHandle* handle = OpenFile(path, OpenMode::READ);
    if (handle == nullptr) return RC_CANNOT_OPEN;
    char block[4096];
    long count = 0;
    while ((count = ReadBytes(handle, block, sizeof block)) > 0) file.text.append(block, count);
    CloseAfterReading(handle);
    TakeCriticalErrorStatus();
    return count < 0 ? RC_CANNOT_OPEN : RC_OK;
}

// On TOO_LONG the position does not move, so a second call gives the same answer and a loop must
// stop there. From position 0, "ab\r\n" gives "ab" and leaves the position at 4.
HelpLine ReadHelpLine(HelpTextFile& file, std::string& line) {
    line.clear();
    if (file.position >= file.text.size()) return HelpLine::END;
    std::size_t end = file.text.find('\n', file.position);
    const bool lastLine = end == std::string::npos;
    if (lastLine) end = file.text.size();
    std::size_t length = end - file.position;
    if (length > 0 && file.text[end - 1] == '\r') --length;
    if (length > static_cast<std::size_t>(HELP_LINE_LIMIT)) return HelpLine::TOO_LONG;
    line.assign(file.text, file.position, length);
    file.position = lastLine ? end : end + 1;
    return HelpLine::GOOD;
}

bool IsHelpHeader(const std::string& line) { return !line.empty() && line[0] == ':'; }

std::string TrimmedLine(const std::string& line) { return Trimmed(line, " \t"); }

// Text after the digits is ignored: ": -12 abc" gives -12. When false is returned, topic keeps its
// old value.
bool HeaderTopic(const std::string& line, int& topic) {
    if (!IsHelpHeader(line)) return false;
    std::size_t i = 1;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const bool negative = i < line.size() && line[i] == '-';
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
    if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    long value = 0;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
        // A number no topic can have stays beyond every topic.
        if (value < INT_MAX) value = value * 10 + (line[i] - '0');
    }
    if (value > INT_MAX) value = INT_MAX;
    topic = static_cast<int>(negative ? -value : value);
    return true;
}

// Searches from the start, so the first of two equal headers wins. On FOUND the position is just
// past the header, ready for the topic's next line. An overlong line ends the search even if the
// topic comes later.
TopicSearch FindHelpTopic(HelpTextFile& file, int topic) {
    file.position = 0;
    std::string line;
    for (;;) {
        const HelpLine read = ReadHelpLine(file, line);
        if (read == HelpLine::END) return TopicSearch::MISSING;
        if (read == HelpLine::TOO_LONG) return TopicSearch::UNREADABLE;
        int number = 0;
        if (HeaderTopic(line, number) && number == topic) return TopicSearch::FOUND;
    }
}

bool SetHelpPosition(HelpTextFile& file, long offset) {
    if (offset < 0 || static_cast<unsigned long>(offset) > file.text.size()) return false;
    // An offset equal to the text size is accepted, and the next read then gives END.
    file.position = static_cast<std::size_t>(offset);
    return true;
}
