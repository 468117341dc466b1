#include "messages/message_file.h"

#include <cstring>
#include <string>

#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "messages/message_buffer.h"

namespace {

constexpr const char* MESSAGE_FILE_NAME = "KVX.MSG";
constexpr const char* MESSAGE_FILE_FAULT =
    "The Kestrova message file, %s, is missing or corrupted. Refer to the Kestrova User's "
    "Guide and Reference Manual to find out how to fix this problem.";

// Lines are read 79 bytes at a time: a text line of 78 characters and its
// line feed. A longer line arrives in pieces.
constexpr int PIECE_SIZE = 80;

struct MessageReader {
    FileHandle* file = nullptr;
    char piece[PIECE_SIZE] = {};
    bool startsLine = true;  // the piece in hand begins a line of the file
    bool endsLine = true;    // the piece in hand ended with its line feed
};

// Reads the next piece; false at the end of the file.
bool ReadPiece(MessageReader& reader) {
    reader.startsLine = reader.endsLine;
    if (!ReadLine(reader.file, reader.piece, PIECE_SIZE)) return false;
    std::size_t length = std::strlen(reader.piece);
    reader.endsLine = length > 0 && reader.piece[length - 1] == '\n';
    return true;
}

// A header is ":" at the start of a line, then the number in decimal with
// leading blanks allowed; whatever follows the digits does not count.
bool IsHeader(const MessageReader& reader) {
    return reader.startsLine && reader.piece[0] == ':';
}

int HeaderNumber(const char* piece) {
    const char* p = piece + 1;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p < '0' || *p > '9') return -1;
    int number = 0;
    while (*p >= '0' && *p <= '9' && number < 100000) number = number * 10 + (*p++ - '0');
    return number;
}

// Appends to messageBuffer as far as it has room.
void AppendToMessage(const char* text, std::size_t length) {
    std::size_t used = std::strlen(messageBuffer);
    std::size_t room = MESSAGE_BUFFER_SIZE - 1 - used;
    if (length > room) length = room;
    std::memcpy(messageBuffer + used, text, length);
    messageBuffer[used + length] = '\0';
}

// A line feed ends a text line and joins it to the next with one blank; the
// pieces of an overlong line join without one, so no character is lost.
void AppendPiece(const MessageReader& reader) {
    std::size_t length = std::strlen(reader.piece);
    if (reader.endsLine) --length;
    AppendToMessage(reader.piece, length);
    if (reader.endsLine) AppendToMessage(" ", 1);
}

void CutTrailingWhitespace(char* text) {
    std::size_t length = std::strlen(text);
    while (length > 0 && std::strchr("\n\r\t ", text[length - 1]) != nullptr) --length;
    text[length] = '\0';
}

ResultCode ShowMessageFileFault(ResultCode code) {
    FormatMessage(MESSAGE_FILE_FAULT, MESSAGE_FILE_NAME);
    return ShowErrorAndFail(code);
}

bool FindRecord(MessageReader& reader, int number) {
    while (ReadPiece(reader)) {
        if (IsHeader(reader) && HeaderNumber(reader.piece) == number) return true;
    }
    return false;
}

void CollectRecordText(MessageReader& reader) {
    messageBuffer[0] = '\0';
    while (ReadPiece(reader) && !IsHeader(reader)) AppendPiece(reader);
    CutTrailingWhitespace(messageBuffer);
}

}  // namespace

ResultCode LoadMessage(MessageId id) {
    MessageReader reader;
    reader.file = OpenFile(RunTimeFilePath(MESSAGE_FILE_NAME), OpenMode::READ);
    if (reader.file == nullptr) return ShowMessageFileFault(RC_CANNOT_OPEN);
    if (!FindRecord(reader, MessageNumber(id))) {
        CloseAfterReading(reader.file);
        return ShowMessageFileFault(RC_DATA_NOT_AS_EXPECTED);
    }
    CollectRecordText(reader);
    CloseAfterReading(reader.file);
    return RC_OK;
}
