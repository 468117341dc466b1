#include "messages/message_buffer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

char messageBuffer[MESSAGE_BUFFER_SIZE] = {};
bool screenReady = false;

namespace {

ErrorPresenter errorPresenter = nullptr;

// Plain text goes out as wide as the text rectangle of the start-up
// messages, columns 2 to 78.
constexpr std::size_t PLAIN_TEXT_WIDTH = 77;

// Writes one paragraph word-wrapped at blanks; a word wider than a line is
// cut at the line's end.
void PrintParagraph(const std::string& paragraph) {
    std::string line;
    std::size_t start = 0;
    while (start < paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > PLAIN_TEXT_WIDTH) {
            std::printf("%s\n", line.c_str());
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        while (line.size() > PLAIN_TEXT_WIDTH) {
            std::printf("%s\n", line.substr(0, PLAIN_TEXT_WIDTH).c_str());
            line.erase(0, PLAIN_TEXT_WIDTH);
        }
    }
    std::printf("%s\n", line.c_str());
}

// The text on standard output, each of its own lines wrapped; line breaks
// at its end are kept as they stand.
}  // namespace

void PrintPlainText(const char* text) {
    std::string rest = text;
    std::size_t trailing = 0;
    while (!rest.empty() && rest.back() == '\n') {
        rest.pop_back();
        ++trailing;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t end = rest.find('\n', start);
        PrintParagraph(rest.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (std::size_t i = 1; i < trailing; ++i) std::printf("\n");
    std::fflush(stdout);
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter) {
    ErrorPresenter replaced = errorPresenter;
    errorPresenter = presenter;
    return replaced;
}

ResultCode ShowError() {
    if (screenReady && errorPresenter != nullptr) return errorPresenter(messageBuffer);
    PrintPlainText(messageBuffer);
    return RC_OK;
}

ResultCode ShowErrorAndFail(ResultCode code) {
    static_cast<void>(ShowError());
    return code;
}

// A text longer than the buffer loses its middle, not its end: a long path
// in a message then leaves the reason after it in sight.
constexpr std::size_t MESSAGE_KEPT_HEAD = 64;
constexpr const char* MESSAGE_CUT_MARK = "...";

void FormatMessage(const char* format, ...) {
    // Formatted aside first: callers may pass messageBuffer itself as an argument.
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string formatted(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    std::vsnprintf(formatted.data(), formatted.size(), format, again);
    va_end(again);
    formatted.pop_back();
    constexpr std::size_t room = MESSAGE_BUFFER_SIZE - 1;
    if (formatted.size() > room) {
        const std::size_t tail = room - MESSAGE_KEPT_HEAD - std::strlen(MESSAGE_CUT_MARK);
        formatted = formatted.substr(0, MESSAGE_KEPT_HEAD) + MESSAGE_CUT_MARK +
                    formatted.substr(formatted.size() - tail);
    }
    std::memcpy(messageBuffer, formatted.c_str(), formatted.size() + 1);
}
