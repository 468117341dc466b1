// Trimming the blanks around a text: the typed fields, the records' texts
// and the lines of the program's text files.
#pragma once

#include <string>
#include <string_view>

// `text` without the leading and trailing characters that `blanks` holds
// (empty when nothing else is left).
std::string Trimmed(std::string_view text, std::string_view blanks = " ");
