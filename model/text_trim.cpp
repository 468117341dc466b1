#include "model/text_trim.h"

#include <cstring>

void TrimBlanks(char* text) {
    int start = 0;
    while (text[start] == ' ') ++start;
    int length = static_cast<int>(std::strlen(text + start));
    while (length > 0 && text[start + length - 1] == ' ') --length;
    std::memmove(text, text + start, length);
    text[length] = '\0';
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
