// Code page 437, the character set of the PC text screen, as Unicode.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character a code page 437 byte shows on the PC screen (the
// graphic forms of the control range: arrows, suits, the middle dot...).
// Byte 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t ch);
// A Unicode character as UTF-8.
std::string Utf8Encode(char32_t codePoint);
