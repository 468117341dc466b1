// Blank trimming of the fixed-size texts of the records.
#pragma once

// Removes leading and trailing blanks in place.
void TrimBlanks(char* text);
