// The small conversions of the PostScript writer: thousandths of an inch to
// points, and texts made safe for PostScript strings.
#pragma once

#include <cstddef>

// A length in thousandths of an inch as points, in single precision at
// every step (v / 1000 x 72), as the "%.4f" numbers of the output show it.
float ToPoints(int inch1000);

// A number of points rounded to a whole point, halves up.
int RoundPointsHalfUp(float points);

// Copies text into out (size bytes, always terminated) so that it can stand
// between "(" and ")" in a PostScript string: "(", ")" and "\" get a
// backslash, and every byte outside printable ASCII becomes "\ddd" (octal).
// Typed texts (address lines, permit data, ink and file names) could
// otherwise end the string early and run the rest as PostScript. A text
// that does not fit is cut before a whole character.
void EscapePostScriptString(const char* text, char* out, std::size_t size);

// Copies text into out (size bytes, always terminated) for a comment line:
// as it is, but every byte outside printable ASCII becomes "\ddd" (octal),
// so that a control byte cannot end the comment and start a line of its
// own. A text that does not fit is cut before a whole character.
void EscapeCommentText(const char* text, char* out, std::size_t size);
