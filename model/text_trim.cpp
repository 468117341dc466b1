/*
 * Trims blanks and splits off words; a word too long for its buffer is cut, but NextWord still
 * returns the position after the whole word.
 */
#include "model/text_trim.h"

#include <cstring>
#include <string>

#include "platform/blank_trim.h"

void TrimBlanks(char* text) {
    const std::string kept = Trimmed(text);
    std::memcpy(text, kept.c_str(), kept.size() + 1);
}

const char* NextWord(const char* text, char* word, int size) {
    while (*text == ' ') ++text;
    int length = 0;
    while (text[length] != '\0' && text[length] != ' ') ++length;
    int kept = length < size ? length : size - 1;
    std::memcpy(word, text, kept);
    word[kept] = '\0';
    return text + length;
}
