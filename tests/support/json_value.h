// A small JSON reader for the tests that read back what the program prints
// for scripts.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct JsonValue {
    enum Kind { NUL, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT };
    Kind kind = NUL;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;                             // ARRAY
    std::vector<std::pair<std::string, JsonValue>> members;  // OBJECT, in order

    // The member of that name; a NUL value when there is none.
    const JsonValue& operator[](const std::string& name) const;
    bool Has(const std::string& name) const;
};

// Parses a whole document (white space around it allowed); false, with the
// place and reason in `error`, when the text is not exactly one JSON value.
bool ParseJson(const std::string& text, JsonValue& value, std::string& error);
