/*
 * Edits the six fixed-size address lines in place. Splitting and joining first build the combined
 * text in a std::string and test its length, so that a refusal returns before any line has been
 * touched.
 */
#include "layout/address_editing.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int LengthOf(const char* line) { return static_cast<int>(std::strlen(line)); }

void SetLine(char* line, const std::string& text) {
    std::snprintf(line, TEXT_LINE_SIZE, "%s", text.c_str());
}

void MoveDownFrom(AddressLines& lines, int index) {
    // Goes from the last line upwards, so that each line is copied before it is overwritten. The
    // last line's old text is lost, so the caller makes sure that it is empty.
    for (int i = ADDRESS_LINE_COUNT - 1; i > index; --i) std::memcpy(lines[i], lines[i - 1], TEXT_LINE_SIZE);
}

void MoveUpInto(AddressLines& lines, int index) {
    for (int i = index; i < ADDRESS_LINE_COUNT - 1; ++i) std::memcpy(lines[i], lines[i + 1], TEXT_LINE_SIZE);
    lines[ADDRESS_LINE_COUNT - 1][0] = '\0';
}

}  // namespace

bool SplitAddressLine(AddressLines& lines, int index, int cursor) {
    if (index < 0 || index >= ADDRESS_LINE_COUNT - 1) return false;
    const std::string line = lines[index];
    const std::string kept = line.substr(0, std::min<std::size_t>(cursor, line.size()));
    const std::string carried = line.substr(kept.size());
    const std::string joined = carried + lines[index + 1];
    if (LengthOf(joined.c_str()) <= ADDRESS_LINE_MAX) {
        SetLine(lines[index], kept);
        SetLine(lines[index + 1], joined);
        return true;
    }
    // With 30 characters carried in front of a next line of 20, the 50 do not fit in 40, so the
    // lines below must move down into an empty last line.
    if (lines[ADDRESS_LINE_COUNT - 1][0] != '\0') return false;
    MoveDownFrom(lines, index + 1);
    SetLine(lines[index], kept);
    SetLine(lines[index + 1], carried);
    return true;
}

bool JoinAddressLines(AddressLines& lines, int index) {
    if (index < 0 || index >= ADDRESS_LINE_COUNT - 1) return false;
    const std::string joined = std::string(lines[index]) + lines[index + 1];
    if (LengthOf(joined.c_str()) <= ADDRESS_LINE_MAX) {
        SetLine(lines[index], joined);
        MoveUpInto(lines, index + 1);
        return true;
    }
    // Lines of 30 and 25 characters join to 55: this line takes 40 and the next keeps 15. A line
    // already full can take nothing.
    const int room = ADDRESS_LINE_MAX - LengthOf(lines[index]);
    if (room <= 0) return false;
    SetLine(lines[index], joined.substr(0, ADDRESS_LINE_MAX));
    SetLine(lines[index + 1], joined.substr(ADDRESS_LINE_MAX));
    return true;
}

int ColumnOnLine(char* line, int column) {
    const int length = LengthOf(line);
    if (length >= column) return column;
    // From column 10, a line of 4 characters grows to 5 and the cursor goes to 5; a full line gets
    // no blank.
    if (length < ADDRESS_LINE_MAX) {
        line[length] = ' ';
        line[length + 1] = '\0';
        return length + 1;
    }
    return length;
}
