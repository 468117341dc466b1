/*
 * Converts help text into a list of topics, the topics into an index of titles and text offsets,
 * and index files back into such entries. The parsing helpers share one HelpTextFile and hand over
 * to each other through its position, so they must run in file order. Making an index is strict
 * and stops at the first problem with a description, while ReadHelpIndex skips pairs it cannot
 * use.
 */
#include "help/help_index_file.h"

#include <cctype>
#include <cstdlib>

#include "help/help_text_file.h"

namespace {

// The lines of a topic up to the next header; false when the file ends first.
bool ReadTopicText(HelpTextFile& file, HelpTopic& topic, std::string& problem) {
    std::string line;
    for (;;) {
        const std::size_t start = file.position;
        const HelpLine read = ReadHelpLine(file, line);
        if (read == HelpLine::TOO_LONG) {
            problem = "a line of topic " + std::to_string(topic.number) + " is too long";
            return false;
        }
        // The last topic also needs a header line after it; running out of text is an error even
        // when all its lines were good.
        if (read == HelpLine::END) {
            problem = "topic " + std::to_string(topic.number) + " has no closing \":\" line";
            return false;
        }
        if (IsHelpHeader(line)) {
            // Steps back to the header so that ReadHelpTopics reads it again; otherwise the topic
            // it opens would be lost.
            file.position = start;
            return true;
        }
        topic.lines.push_back(line);
    }
}

// Takes the title line and, except for the product-line topic, one more line that is dropped. If
// the header ends at offset 10 and those two lines take 20 and 5 bytes with their line ends,
// textOffset is 35.
bool ReadTopicStart(HelpTextFile& file, HelpTopic& topic, std::string& problem) {
    std::string skipped;
    const bool product = topic.number == PRODUCT_LINE_TOPIC;
    if (ReadHelpLine(file, topic.titleLine) != HelpLine::GOOD || IsHelpHeader(topic.titleLine) ||
        (!product && ReadHelpLine(file, skipped) != HelpLine::GOOD)) {
        problem = "topic " + std::to_string(topic.number) + " has no title line and skipped line";
        return false;
    }
    topic.textOffset = static_cast<long>(file.position);
    return true;
}

bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    // Nine digits at most, so the value fits even a 32-bit long when atol converts it.
    return text.size() < 10;
}

}  // namespace

bool ReadHelpTopics(const std::string& helpText, std::vector<HelpTopic>& topics,
                    std::string& problem) {
    topics.clear();
    HelpTextFile file;
    file.text = helpText;
    std::string line;
    for (;;) {
        const HelpLine read = ReadHelpLine(file, line);
        if (read == HelpLine::END) return true;
        if (read == HelpLine::TOO_LONG) {
            problem = "a line before the first topic is too long";
            return false;
        }
        HelpTopic topic;
        if (!HeaderTopic(line, topic.number)) continue;
        // On failure, topics keeps those completed before the faulty one.
        if (!ReadTopicStart(file, topic, problem) || !ReadTopicText(file, topic, problem))
            return false;
        topics.push_back(topic);
    }
}

bool MakeHelpIndex(const std::string& helpText, std::vector<HelpIndexEntry>& entries,
                   std::string& problem) {
    entries.clear();
    std::vector<HelpTopic> topics;
    if (!ReadHelpTopics(helpText, topics, problem)) return false;
    for (const HelpTopic& topic : topics) {
        if (topic.number == PRODUCT_LINE_TOPIC) continue;
        const std::string title = TrimmedLine(topic.titleLine.substr(1));
        // Refusing long titles here means ReadHelpIndex never has to shorten one that this
        // function accepted.
        if (title.empty() || title.size() > static_cast<std::size_t>(HELP_INDEX_TITLE_LIMIT)) {
            problem = "the title of topic " + std::to_string(topic.number) +
                      " is empty or longer than " + std::to_string(HELP_INDEX_TITLE_LIMIT);
            return false;
        }
        entries.push_back({title, topic.textOffset});
    }
    return true;
}

std::string HelpIndexText(const std::vector<HelpIndexEntry>& entries) {
    std::string text;
    for (const HelpIndexEntry& entry : entries)
        text += entry.title + "\n" + std::to_string(entry.offset) + "\n";
    return text;
}

ResultCode ReadHelpIndex(const std::string& path, std::vector<HelpIndexEntry>& entries) {
    entries.clear();
    HelpTextFile file;
    const ResultCode rc = LoadHelpTextFile(path, file);
    if (rc != RC_OK) return rc;
    std::string title, offset;
    for (;;) {
        const HelpLine titleRead = ReadHelpLine(file, title);
        if (titleRead == HelpLine::END) return RC_OK;
        // A title that is too long skips the second read and passes its result on, so one test
        // below covers both lines.
        const HelpLine offsetRead =
            titleRead == HelpLine::GOOD ? ReadHelpLine(file, offset) : titleRead;
        if (offsetRead == HelpLine::TOO_LONG) return RC_CANNOT_READ;
        if (offsetRead == HelpLine::END) return RC_OK;
        title = TrimmedLine(title);
        offset = TrimmedLine(offset);
        // Both lines of a bad pair are already consumed, so the next read starts at a title again.
        if (title.empty() || !IsNumber(offset)) continue;
        if (title.size() > static_cast<std::size_t>(HELP_INDEX_TITLE_LIMIT))
            title.resize(HELP_INDEX_TITLE_LIMIT);
        entries.push_back({title, std::atol(offset.c_str())});
    }
}
