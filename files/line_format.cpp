#include "files/line_format.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// Characters as they go into the buffer; what does not fit is dropped, as
// vsnprintf drops it.
struct LineSink {
    char* next;
    char* end;  // where the terminating zero goes at the latest

    void Put(const char* text, std::size_t length) {
        std::size_t room = static_cast<std::size_t>(end - next);
        if (length > room) length = room;
        std::memcpy(next, text, length);
        next += length;
    }
};

// A number's text is made here before it goes to the sink: wide enough
// for every whole number and for the fixed-point numbers of the writers.
constexpr int NUMBER_TEXT_SIZE = 64;

template <typename Integer>
void PutInteger(LineSink& sink, Integer value) {
    char text[NUMBER_TEXT_SIZE];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    sink.Put(text, static_cast<std::size_t>(end - text));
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
        ++p;
        char ch = static_cast<char>(va_arg(arguments, int));
        sink.Put(&ch, 1);
        return true;
    }
    case 's': {
        const char* text = va_arg(arguments, const char*);
        if (text == nullptr) return false;
        ++p;
        sink.Put(text, std::strlen(text));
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
    char text[NUMBER_TEXT_SIZE];
    char* end = PutFixed(text, text + sizeof text, va_arg(arguments, double), decimals);
    if (end == nullptr) return false;
    sink.Put(text, static_cast<std::size_t>(end - text));
    return true;
}

std::size_t FormatByPrintf(char* buffer, std::size_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));

std::size_t FormatByPrintf(char* buffer, std::size_t size, const char* format, va_list arguments) {
    int length = std::vsnprintf(buffer, size, format, arguments);
    if (length < 0) {
        buffer[0] = 0;
        return 0;
    }
    return static_cast<std::size_t>(length) < size ? static_cast<std::size_t>(length) : size - 1;
}

}  // namespace

char* PutFixed(char* first, char* last, double value, int decimals) {
    if (decimals < 0 || decimals > FIXED_DECIMALS_MAX) return nullptr;
    std::to_chars_result result = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc{} ? result.ptr : nullptr;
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
        const char* percent = std::strchr(p, '%');
        std::size_t literal = percent == nullptr ? std::strlen(p) : static_cast<std::size_t>(percent - p);
        sink.Put(p, literal);
        p += literal;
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
