// The help index KVXDEMO.HDX: pairs of lines, a topic title and the byte
// offset in KVXDEMO.HLP of that topic's first text line, in the order of
// the Help Index list. The index is made from the help text by the build,
// never by hand, so that no offset points into another topic.
#pragma once

#include <string>
#include <vector>

#include "platform/result_code.h"

constexpr int HELP_INDEX_TITLE_LIMIT = 40;

// One topic of a help text as it stands in the file.
struct HelpTopic {
    int number = 0;
    std::string titleLine;  // its first character is not part of the title
    long textOffset = 0;    // of the first text line
    std::vector<std::string> lines;
};

// Every topic of a help text in file order; false with what is wrong when
// a line is too long for the reader, a topic lacks its title or skipped
// line, or the last topic has no closing ":" line. The product-line topic
// has its product line as titleLine and no text.
bool ReadHelpTopics(const std::string& helpText, std::vector<HelpTopic>& topics,
                    std::string& problem);

struct HelpIndexEntry {
    std::string title;
    long offset = 0;
};

// The index of a help text: every topic but the product line, titled by its
// title line without the first character, trimmed. False with the problem
// when the text is damaged or a title is longer than the index holds.
bool MakeHelpIndex(const std::string& helpText, std::vector<HelpIndexEntry>& entries,
                   std::string& problem);
std::string HelpIndexText(const std::vector<HelpIndexEntry>& entries);

// Reads an index file: RC_CANNOT_OPEN when it cannot be opened, RC_CANNOT_READ
// when a line is too long to be read. A pair whose offset is no number, or
// whose title is empty, is left out; an incomplete last pair is ignored.
ResultCode ReadHelpIndex(const std::string& path, std::vector<HelpIndexEntry>& entries);
