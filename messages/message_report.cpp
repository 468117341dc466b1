#include "messages/message_report.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "messages/message_buffer.h"
#include "messages/message_file.h"

namespace {

// Shown when a run-time file problem cannot be reported by its own message
// because the message file itself fails before the screen is set up.
constexpr const char* RUNTIME_FILES_FAULT =
    "The Kestrova runtime data files are missing\nor corrupted. Refer to the Kestrova User's "
    "Guide and Reference\nManual to find out how to fix this problem.\n\n";

bool IsBreakCharacter(char ch) { return std::strchr(" !,-./:;?\\\n", ch) != nullptr; }

// The next word from `text`: up to and including the next break character.
// A line feed counts as a blank.
std::string NextWord(const char*& text) {
    std::string word;
    while (*text != '\0') {
        char ch = *text++;
        word += ch == '\n' ? ' ' : ch;
        if (IsBreakCharacter(ch)) break;
    }
    return word;
}

void WriteAt(int column, int row, const std::string& text) {
    GotoXY(column, row);
    PutString(text);
}

}  // namespace

ResultCode ShowMessageNumber(MessageId id) {
    ResultCode code = LoadMessage(id);
    if (code != RC_OK) {
        if (!screenReady) PrintPlainText(RUNTIME_FILES_FAULT);
        return code;
    }
    if (screenReady) return ShowError();
    // Before the screen is set up the grid gets the text where the start-up
    // messages stand, and the terminal, not yet taken over, gets it as text.
    auto attr = static_cast<std::uint8_t>(Screen().textColor | (Screen().backColor << 4));
    FillCells(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, ' ', attr);
    const ResultCode wrapped = WrapText(messageBuffer, 2, 2, 78, 8);
    PrintPlainText(messageBuffer);
    return wrapped;
}

ResultCode RefuseWithMessage(MessageId id, ResultCode code) {
    ResultCode shown = ShowMessageNumber(id);
    return shown == RC_OK ? code : shown;
}

ResultCode ShowMessageAndFail(MessageId id, ResultCode code) {
    static_cast<void>(ShowMessageNumber(id));
    return code;
}

ResultCode ShowInternalError(MessageId id) {
    return ShowMessageAndFail(id, RC_DATA_NOT_AS_EXPECTED);
}

ResultCode WrapText(const char* text, int x1, int y1, int x2, int y2) {
    const int width = x2 - x1 + 1;
    const int length = static_cast<int>(std::strlen(text));
    if (length <= width) {
        WriteAt(x1 + (width - length) / 2, y1 + 1, text);
        return RC_OK;
    }
    int column = x1;
    int row = y1;
    while (*text != '\0') {
        std::string word = NextWord(text);
        while (static_cast<int>(word.size()) > x2 - column + 1) {
            if (row == y2) {
                // The text runs out of rows: the last row ends with "...",
                // kept inside the rectangle.
                WriteAt(column + 3 > x2 + 1 ? x2 - 2 : column, row, "...");
                return RC_OK;
            }
            ++row;
            column = x1;
            std::size_t firstText = word.find_first_not_of(' ');
            word.erase(0, firstText == std::string::npos ? word.size() : firstText);
            if (static_cast<int>(word.size()) > width) {
                // A word wider than the rectangle fills the row and goes on
                // in the next.
                WriteAt(column, row, word.substr(0, width));
                word.erase(0, width);
                column = x2 + 1;
            }
        }
        WriteAt(column, row, word);
        column += static_cast<int>(word.size());
    }
    return RC_OK;
}
