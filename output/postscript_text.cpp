/*
 * Turns lengths into points and makes texts fit for PostScript. The public escape functions share
 * one loop and differ in whether parentheses and backslashes get a backslash.
 */
#include "output/postscript_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

float ToPoints(int inch1000) {
    float inches = static_cast<float>(inch1000) / 1000.0f;
    return inches * 72.0f;
}

int RoundPointsHalfUp(float points) { return static_cast<int>(std::floor(points + 0.5f)); }

namespace {

void Escape(const char* text, char* out, std::size_t size, bool inString) {
    if (size == 0) return;
    std::size_t length = 0;
    // Bytes are read as unsigned, since a signed char of 0xE9 would reach %03o as a negative
    // number and not give \351.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        char piece[5];
        if (inString && (*p == '(' || *p == ')' || *p == '\\')) {
            piece[0] = '\\';
            piece[1] = static_cast<char>(*p);
            piece[2] = 0;
        } else if (*p < 32 || *p > 126) {
            std::snprintf(piece, sizeof piece, "\\%03o", *p);
        } else {
            piece[0] = static_cast<char>(*p);
            piece[1] = 0;
        }
        std::size_t pieceLength = std::strlen(piece);
        // The 1 keeps room for the terminator: with size 5 one \351 fits and the next piece is
        // dropped.
        if (length + pieceLength + 1 > size) break;
        std::memcpy(out + length, piece, pieceLength);
        length += pieceLength;
    }
    out[length] = 0;
}

}  // namespace

void EscapePostScriptString(const char* text, char* out, std::size_t size) { Escape(text, out, size, true); }

void EscapeCommentText(const char* text, char* out, std::size_t size) { Escape(text, out, size, false); }
