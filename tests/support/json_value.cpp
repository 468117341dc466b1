/*
 * Reads a JSON text by recursive descent into a tree of JsonValue. ParseJson clears the result and
 * hands it to a Parser, whose Value picks a reader by the first character and comes back to itself
 * through List for the contents of arrays and objects. The methods share one position, at_, which
 * only moves forward; a false return passes straight up, and Document turns the position reached
 * into the error text.
 */
#include "tests/support/json_value.h"

#include <cstdlib>

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    bool Document(JsonValue& value, std::string& error) {
        // Text left after the value fails the document: "1 2" stops at byte 2, short of its size
        // 3.
        bool ok = Value(value) && (Blanks(), at_ == text_.size());
        if (!ok) error = "not JSON at byte " + std::to_string(at_);
        return ok;
    }

private:
    void Blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r'))
            ++at_;
    }
    // Leaves a character that does not match unread, so the caller can try something else there.
    bool Take(char ch) {
        Blanks();
        if (at_ >= text_.size() || text_[at_] != ch) return false;
        ++at_;
        return true;
    }
    bool Word(const char* word) {
        std::string w = word;
        if (text_.compare(at_, w.size(), w) != 0) return false;
        at_ += w.size();
        return true;
    }
    // A character above 0x7F, raw in the document: only as valid UTF-8.
    bool Utf8Sequence(std::string& out) {
        const unsigned char lead = static_cast<unsigned char>(text_[at_ - 1]);
        // Length 0 rejects continuation bytes (0x80 to 0xBF) as leads, and 0xC0 and 0xC1, which
        // could only start overlong forms.
        const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || at_ - 1 + length > text_.size()) return false;
        // Keeps the lead's payload bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
        // gives 0xE9.
        long code = lead & (0x7F >> length);
        for (std::size_t i = 0; i + 1 < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(text_[at_ + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Indexed by length: the smallest code that needs that many bytes. A smaller one is
        // overlong and is refused, as are surrogates.
        const long least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        out.append(text_, at_ - 1, length);
        // String has already stepped past the lead byte.
        at_ += length - 1;
        return true;
    }
    static void AppendUtf8(std::string& out, long code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Three bytes are enough, because four hex digits reach 0xFFFF at most.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size() && text_[at_] != '"') {
            char ch = text_[at_++];
            if (static_cast<unsigned char>(ch) < 0x20) return false;
            if (static_cast<unsigned char>(ch) >= 0x80) {
                if (!Utf8Sequence(out)) return false;
                continue;
            }
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (at_ >= text_.size()) return false;
            char escape = text_[at_++];
            // The two strings run in parallel: the character after the backslash is looked up in
            // one and its meaning taken from the same place in the other.
            const std::string simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
            std::size_t which = simple.find(escape);
            if (which != std::string::npos) {
                out += meaning[which];
            } else if (escape == 'u' && at_ + 4 <= text_.size()) {
                long code = std::strtol(text_.substr(at_, 4).c_str(), nullptr, 16);
                at_ += 4;
                if (code >= 0xD800 && code <= 0xDFFF) return false;  // the program writes no pairs
                AppendUtf8(out, code);
            } else {
                return false;
            }
        }
        // Fails when the text ended before the closing quote.
        return Take('"');
    }
    bool Number(double& out) {
        const char* start = text_.c_str() + at_;
        char* end = nullptr;
        out = std::strtod(start, &end);
        if (end == start) return false;
        // strtod stops at the first character that is no part of the number; at_ moves there for
        // the caller to judge.
        at_ += static_cast<std::size_t>(end - start);
        return true;
    }
    template <typename Element>
    bool List(char close, Element element) {
        if (Take(close)) return true;
        // A comma must be followed by another element, so "[1,]" fails when Value meets the
        // bracket.
        do {
            if (!element()) return false;
        } while (Take(','));
        return Take(close);
    }
    bool Value(JsonValue& value) {
        Blanks();
        if (at_ >= text_.size()) return false;
        char ch = text_[at_];
        if (ch == '{') {
            ++at_;
            value.kind = JsonValue::OBJECT;
            return List('}', [&] {
                std::pair<std::string, JsonValue> member;
                if (!String(member.first) || !Take(':') || !Value(member.second)) return false;
                value.members.push_back(std::move(member));
                return true;
            });
        }
        if (ch == '[') {
            ++at_;
            value.kind = JsonValue::ARRAY;
            return List(']', [&] {
                // Parsed in place; nested elements go into the child's own list, so the reference
                // from back() stays valid.
                value.items.emplace_back();
                return Value(value.items.back());
            });
        }
        if (ch == '"') return value.kind = JsonValue::STRING, String(value.text);
        if (Word("true")) return value.kind = JsonValue::BOOLEAN, value.boolean = true;
        if (Word("false")) return value.kind = JsonValue::BOOLEAN, true;
        // The kind is still NUL here, since each value starts out fresh.
        if (Word("null")) return true;
        value.kind = JsonValue::NUMBER;
        return Number(value.number);
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& name) const {
    // Static, so the reference outlives the call and lookups of absent names can be chained.
    static const JsonValue none;
    for (const auto& member : members)
        if (member.first == name) return member.second;
    return none;
}

bool JsonValue::Has(const std::string& name) const {
    for (const auto& member : members)
        if (member.first == name) return true;
    return false;
}

bool ParseJson(const std::string& text, JsonValue& value, std::string& error) {
    // Needed because the parser appends to items and members; an earlier result would otherwise
    // stay in front.
    value = JsonValue{};
    return Parser(text).Document(value, error);
}
