/*
 * Converts lengths and prepares texts for the print stream. PutPointSize rewrites the size field
 * of an SD parameter list in place, while LeadTextFactor only reads the last four characters of
 * such a list.
 */
#include "output/hpgl_text.h"

#include <cstdio>
#include <cstring>

float ToDecipoints(int inch1000) {
    return static_cast<float>(inch1000) / 1000.0f * 720.0f;
}

float ToMillimetres(int inch1000) {
    return static_cast<float>(inch1000) / 1000.0f * 25.4f;
}

void CopyLabelText(const char* text, char* label, std::size_t size) {
    if (size == 0) return;
    std::size_t length = 0;
    // One byte is kept for the closing zero, so a 64-byte label takes at most 63 characters;
    // dropped characters use up no room.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
         *p != 0 && length + 1 < size; ++p) {
        if (*p < 32 || *p == 127) continue;
        label[length++] = *p == LABEL_TERMINATOR ? '-' : static_cast<char>(*p);
    }
    label[length] = 0;
}

bool PutPointSize(char* fontText, std::size_t size, double points) {
    char* field = std::strchr(fontText, '#');
    if (field == nullptr || std::strlen(field) < 4) return false;
    char number[16];
    std::snprintf(number, sizeof number, "%04.1f", points);
    std::size_t numberLength = std::strlen(number);
    std::size_t rest = std::strlen(field + 4);
    // Tested before the first move, so a size that does not fit leaves fontText as it was.
    if (static_cast<std::size_t>(field - fontText) + numberLength + rest + 1 > size) return false;
    // Sizes of 100 points or more take five characters: the rest moves up.
    std::memmove(field + numberLength, field + 4, rest + 1);
    std::memcpy(field, number, numberLength);
    return true;
}

double LeadTextFactor(const char* fontText) {
    std::size_t length = std::strlen(fontText);
    if (length < 4) return 0.0;
    const char* ending = fontText + length - 4;
    if (std::strcmp(ending, "4101") == 0) return 17.8888;
    if (std::strcmp(ending, "4148") == 0) return 18.2772;
    return 0.0;
}
