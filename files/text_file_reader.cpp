/*
 * Takes a whole file into memory and hands it out line by line: LoadTextFile fills the reader,
 * then each NextLine call moves its position past one line, even one it refuses.
 */
#include "files/text_file_reader.h"

#include "platform/file_io.h"

namespace {

void CutTrailingBlanks(std::string& line) {
    std::size_t end = line.find_last_not_of(" \t\r\n");
    line.erase(end == std::string::npos ? 0 : end + 1);
}

}  // namespace

ResultCode LoadTextFile(const std::string& path, TextFileReader& reader) {
    reader = TextFileReader{};
    FileHandle* file = OpenFile(path, OpenMode::READ);
    if (file == nullptr) return RC_CANNOT_OPEN;
    char chunk[4096];
    // The limit is tested before each chunk, so the text may pass it by less than one chunk.
    while (static_cast<long>(reader.text.size()) < TEXT_FILE_READ_LIMIT) {
        long count = ReadBytes(file, chunk, sizeof chunk);
        if (count <= 0) break;
        reader.text.append(chunk, static_cast<std::size_t>(count));
    }
    CloseAfterReading(file);
    TakeCriticalErrorStatus();
    return RC_OK;
}

LineRead NextLine(TextFileReader& reader, int maxLength, std::string& line) {
    line.clear();
    if (reader.position >= reader.text.size()) return LineRead::MISSING;
    std::size_t end = reader.text.find('\n', reader.position);
    if (end == std::string::npos) end = reader.text.size();
    line = reader.text.substr(reader.position, end - reader.position);
    // After a last line without a line end this is size + 1, which the test above takes as
    // MISSING.
    reader.position = end + 1;
    CutTrailingBlanks(line);
    if (static_cast<int>(line.size()) > maxLength) return LineRead::TOO_LONG;
    if (HasControlCharacter(line)) return LineRead::BAD_CHARACTER;
    return LineRead::GOOD;
}
