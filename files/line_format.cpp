#include "files/line_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Characters as they go into the buffer; what does not fit is dropped, as
// vsnprintf drops it.
struct LineSink {
    char* next;
    char* end;  // where the terminating zero goes at the latest

    // Copies text up to its zero or, with `stop`, up to that character;
    // returns where the copy stopped in text.
    const char* PutUntil(const char* text, char stop) {
        while (*text != 0 && *text != stop) {
            if (next < end) *next++ = *text;
            ++text;
        }
        return text;
    }
    void Put(const char* text, std::size_t length) {
        std::size_t room = static_cast<std::size_t>(end - next);
        if (length > room) length = room;
        std::memcpy(next, text, length);
        next += length;
    }
    std::size_t Room() const { return static_cast<std::size_t>(end - next); }
};

// A number's text is made here before it goes to the sink: wide enough
// for every whole number and for the fixed-point numbers of the writers.
constexpr int NUMBER_TEXT_SIZE = 64;

template <typename Integer>
void PutInteger(LineSink& sink, Integer value) {
    if (sink.Room() >= NUMBER_TEXT_SIZE) {
        sink.next = std::to_chars(sink.next, sink.end, value).ptr;
        return;
    }
    char text[NUMBER_TEXT_SIZE];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    sink.Put(text, static_cast<std::size_t>(end - text));
}

// false when the number is left to vsnprintf.
bool PutNumber(LineSink& sink, double value, int decimals) {
    if (sink.Room() >= NUMBER_TEXT_SIZE) {
        char* end = PutFixed(sink.next, sink.next + NUMBER_TEXT_SIZE, value, decimals);
        if (end == nullptr) return false;
        sink.next = end;
        return true;
    }
    char text[NUMBER_TEXT_SIZE];
    char* end = PutFixed(text, text + sizeof text, value, decimals);
    if (end == nullptr) return false;
    sink.Put(text, static_cast<std::size_t>(end - text));
    return true;
}

// The digits of a precision; -1 when there are none or too many.
int ReadPrecision(const char*& p) {
    int precision = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        precision = precision * 10 + (*p++ - '0');
        if (++digits > 2) return -1;
    }
    return digits == 0 ? -1 : precision;
}

// One conversion, p just after its "%": consumes its argument and moves p
// past it. false for a conversion left to vsnprintf.
bool PutConversion(LineSink& sink, const char*& p, va_list& arguments) {
    switch (*p) {
    case '%': ++p; sink.Put("%", 1); return true;
    case 'd':
    case 'i': ++p; PutInteger(sink, va_arg(arguments, int)); return true;
    case 'u': ++p; PutInteger(sink, va_arg(arguments, unsigned)); return true;
    case 'c': {
        // A zero would end the text early: vsnprintf's to write.
        char ch = static_cast<char>(va_arg(arguments, int));
        if (ch == 0) return false;
        ++p;
        sink.Put(&ch, 1);
        return true;
    }
    case 's': {
        const char* text = va_arg(arguments, const char*);
        if (text == nullptr) return false;
        ++p;
        sink.PutUntil(text, 0);
        return true;
    }
    case 'l':
        if (p[1] == 'd' || p[1] == 'i') {
            p += 2;
            PutInteger(sink, va_arg(arguments, long));
            return true;
        }
        if (p[1] == 'u') {
            p += 2;
            PutInteger(sink, va_arg(arguments, unsigned long));
            return true;
        }
        return false;
    default: break;
    }
    int decimals = 6;
    if (*p == '.') {
        ++p;
        decimals = ReadPrecision(p);
        if (decimals < 0 || decimals > FIXED_DECIMALS_MAX) return false;
    }
    if (*p != 'f') return false;
    ++p;
    return PutNumber(sink, va_arg(arguments, double), decimals);
}

// Powers of ten (each a double exactly) and of five, up to the 17th.
constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
constexpr std::uint64_t POWERS_OF_FIVE[] = {1,
                                            5,
                                            25,
                                            125,
                                            625,
                                            3125,
                                            15625,
                                            78125,
                                            390625,
                                            1953125,
                                            9765625,
                                            48828125,
                                            244140625,
                                            1220703125,
                                            6103515625,
                                            30517578125,
                                            152587890625,
                                            762939453125};
constexpr std::uint64_t EXACT_INTEGER_LIMIT = std::uint64_t{1} << 53;
// The longest "%.17f" of a double, 1.8e308, and its zero.
constexpr int FIXED_TEXT_MAX = 309 + 1 + FIXED_DECIMALS_MAX + 2;

// Whether value x 10^decimals is a double exactly: value is an odd whole
// number times a power of two, and 10^decimals is 5^decimals times one, so
// the product is exact when the odd number times 5^decimals still fits in
// the 53 bits of a double.
bool ScalesExactly(double value, int decimals) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint64_t exponent = (bits >> 52) & 0x7FF;
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF || (exponent == 0 && fraction != 0)) return false;  // no number, or tiny
    if (exponent == 0) return true;                                           // a zero
    std::uint64_t odd = fraction | (std::uint64_t{1} << 52);
    odd >>= std::countr_zero(odd);
    std::uint64_t product = 0;
    return !__builtin_mul_overflow(odd, POWERS_OF_FIVE[decimals], &product) && product < EXACT_INTEGER_LIMIT;
}

// The quick way for the numbers of the writers, which are mostly floats
// that fit in a few digits: when value x 10^decimals is a double without
// any rounding, rounding it to a whole number with ties to even is
// printf's rounding, and its digits with the point put in are printf's
// text. nullptr when the product is not exact or too large, or when the
// text does not fit.
char* PutScaled(char* first, char* last, double value, int decimals) {
    if (!ScalesExactly(value, decimals)) return nullptr;
    double scaled = std::fabs(value * POWERS_OF_TEN[decimals]);
    if (!(scaled < static_cast<double>(EXACT_INTEGER_LIMIT))) return nullptr;
    auto whole = static_cast<std::uint64_t>(scaled);
    double rest = scaled - static_cast<double>(whole);  // exact below 2^53
    if (rest > 0.5 || (rest == 0.5 && whole % 2 == 1)) ++whole;
    // Written from the last digit back, with at least one digit before the point.
    char text[48];
    char* end = text + sizeof text;
    char* start = end;
    for (int i = 0; i < decimals; ++i, whole /= 10) *--start = static_cast<char>('0' + whole % 10);
    if (decimals > 0) *--start = '.';
    do {
        *--start = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (std::signbit(value)) *--start = '-';
    if (end - start > last - first) return nullptr;
    return std::copy(start, end, first);
}

std::size_t FormatByPrintf(char* buffer, std::size_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));

std::size_t FormatByPrintf(char* buffer, std::size_t size, const char* format, va_list arguments) {
    if (std::vsnprintf(buffer, size, format, arguments) < 0) buffer[0] = 0;
    return std::strlen(buffer);
}

}  // namespace

char* PutFixed(char* first, char* last, double value, int decimals) {
    if (decimals < 0 || decimals > FIXED_DECIMALS_MAX) return nullptr;
    char* end = PutScaled(first, last, value, decimals);
    if (end != nullptr) return end;
    // The few others are printf's own to format.
    char text[FIXED_TEXT_MAX];
    int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) return nullptr;
    return std::copy(text, text + length, first);
}

std::size_t FormatLine(char* buffer, std::size_t size, const char* format, va_list arguments) {
    if (size == 0) return 0;
    // The conversions are read from a copy: vsnprintf, where it is needed,
    // starts again from the first argument.
    va_list walk;
    va_copy(walk, arguments);
    LineSink sink{buffer, buffer + size - 1};
    const char* p = format;
    bool known = true;
    while (known && *p != 0) {
        p = sink.PutUntil(p, '%');
        if (*p == '%') known = PutConversion(sink, ++p, walk);
    }
    std::size_t length = 0;
    if (known) {
        *sink.next = 0;
        length = static_cast<std::size_t>(sink.next - buffer);
    } else {
        length = FormatByPrintf(buffer, size, format, arguments);
    }
    va_end(walk);
    return length;
}
