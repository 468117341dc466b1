// The formatting of the pieces every writer sends through the line buffer.
// A print job is mostly numbers: "%.4f" points in PostScript, "%.6f" pen
// widths and "%.1f" decipoints in PCL, whole numbers everywhere. They are
// formatted here exactly as printf formats them, without printf's cost per
// number; any conversion this formatter does not know goes to vsnprintf,
// and any number it cannot scale exactly to snprintf.
#pragma once

#include <cstdarg>
#include <cstddef>

// Writes value with `decimals` digits after the point (at most
// FIXED_DECIMALS_MAX) into [first, last), the same characters as printf's
// "%.<decimals>f": rounded exactly, a tie to the even digit, "-" kept on a
// negative zero. Returns the end of the text written, or nullptr when it
// does not fit (the range is then unspecified). No terminating zero.
constexpr int FIXED_DECIMALS_MAX = 17;
char* PutFixed(char* first, char* last, double value, int decimals);

// vsnprintf's result for the buffer: at most size - 1 characters and the
// terminating zero. Returns the length of the text stored, up to its first
// zero (a "%c" of zero ends it there).
std::size_t FormatLine(char* buffer, std::size_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
