// Blank trimming and word splitting of the fixed-size texts of the records.
#pragma once

// Removes leading and trailing blanks in place.
void TrimBlanks(char* text);

// Copies the word that starts at `text` after any blanks into `word` (cut to
// `size` - 1 characters; empty when no word is left) and returns the text
// just past it.
const char* NextWord(const char* text, char* word, int size);
