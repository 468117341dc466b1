#include "output/postal_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/code_page_437.h"

namespace {

constexpr int RULE_COLUMN = 48;
constexpr int MEASURED_COLUMN = 22;
constexpr int ALLOWED_COLUMN = 26;

// The text in a column of the width: a longer one is cut, ending in "...".
std::string Padded(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text.substr(0, width - 4) + "... ";
    return text + std::string(width - text.size(), ' ');
}

std::string Counts(const std::vector<RuleResult>& results) {
    int counts[3] = {0, 0, 0};
    for (const RuleResult& result : results) ++counts[result.verdict];
    char text[96];
    std::snprintf(text, sizeof text, "%zu rules: %d pass, %d fail, %d warning%s", results.size(),
                  counts[RULE_PASS], counts[RULE_FAIL], counts[RULE_WARNING], counts[RULE_WARNING] == 1 ? "" : "s");
    return text;
}

// A design's texts are Latin-1, as the PostScript writer reads them; a
// file name is UTF-8 where it is valid UTF-8, and Latin-1 byte by byte
// where it is not.
enum class TextBytes { LATIN1, FILE_NAME };

// One character of a text: its code point and the bytes that carry it.
struct TextCharacter {
    char32_t code;
    std::size_t length;
};

// The length of the valid UTF-8 sequence at `at` (its code point in `code`),
// 0 when none begins there.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5 || length == 0 || at + length > text.size()) return 0;
    code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

TextCharacter CharacterAt(const std::string& text, std::size_t at, TextBytes bytes) {
    char32_t code = 0;
    const unsigned char ch = static_cast<unsigned char>(text[at]);
    if (ch >= 0x80 && bytes == TextBytes::FILE_NAME) {
        const std::size_t length = Utf8SequenceAt(text, at, code);
        if (length != 0) return TextCharacter{code, length};
    }
    return TextCharacter{ch, 1};
}

// C0 and C1 controls and DEL: what would act on a terminal.
bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// A JSON string in UTF-8: quotes, backslashes and controls escaped.
std::string Quoted(const std::string& text, TextBytes bytes = TextBytes::LATIN1) {
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const TextCharacter character = CharacterAt(text, at, bytes);
        at += character.length;
        if (character.code == '"' || character.code == '\\') {
            out += '\\';
            out += static_cast<char>(character.code);
        } else if (IsControl(character.code)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character.code));
            out += escaped;
        } else {
            out += Utf8Encode(character.code);
        }
    }
    return out + "\"";
}

// A text for the terminal: its bytes as they are, but a control's as
// "\x1b", so that no sequence in a name or text acts on the terminal.
std::string Visible(const std::string& text, TextBytes bytes = TextBytes::LATIN1) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const TextCharacter character = CharacterAt(text, at, bytes);
        for (std::size_t i = at; i < at + character.length; ++i) {
            if (!IsControl(character.code)) {
                out += text[i];
                continue;
            }
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
            out += escaped;
        }
        at += character.length;
    }
    return out;
}

std::string JsonNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

const char* UnitName(RuleUnit unit) {
    switch (unit) {
    case UNIT_INCH: return "in";
    case UNIT_RATIO: return "ratio";
    case UNIT_PER_INCH: return "bars/in";
    case UNIT_DIGITS: return "digits";
    case UNIT_ELEMENTS: return "elements";
    case UNIT_POINTS: return "pt";
    default: return "text";
    }
}

std::string JsonRule(const RuleResult& r) {
    std::string out = "{\"id\":" + Quoted(r.id) + ",\"rule\":" + Quoted(r.rule) +
                      ",\"measured\":" + Quoted(r.measured) + ",\"allowed\":" + Quoted(r.allowed) +
                      ",\"unit\":" + Quoted(UnitName(r.unit));
    if (r.numeric) out += ",\"value\":" + JsonNumber(r.value);
    if (r.hasLow) out += ",\"low\":" + JsonNumber(r.low);
    if (r.hasHigh) out += ",\"high\":" + JsonNumber(r.high);
    return out + ",\"result\":" + Quoted(VerdictText(r.verdict)) + ",\"source\":" + Quoted(r.source) + "}";
}

}  // namespace

const char* VerdictText(RuleVerdict verdict) {
    switch (verdict) {
    case RULE_PASS: return "pass";
    case RULE_FAIL: return "FAIL";
    default: return "warning";
    }
}

namespace {

std::string HeadingLine(const PostalReportHeading& heading) {
    return "Postal rules for " + heading.design + " (" + heading.title + ", printer " + heading.printer + ")\n";
}

// A line of at most `columns` characters; a longer one is cut, ending in "...".
std::string Fitted(const std::string& text, int columns) {
    const std::size_t width = static_cast<std::size_t>(columns > 4 ? columns : 4);
    return (text.size() <= width ? text : text.substr(0, width - 3) + "...") + "\n";
}

}  // namespace

std::string PostalReportCompactText(const PostalReportHeading& heading, const std::vector<RuleResult>& results,
                                    int columns) {
    // The verdict ends the line; the measure has at least 20 columns of
    // the rest and whatever the rule does not need.
    const int verdict = 7;
    const int rule = std::clamp(columns - 1 - verdict - 20, 12, RULE_COLUMN);
    const int measured = std::max(columns - 1 - verdict - rule, 8);
    std::string out = HeadingLine(heading);
    out += Fitted(Padded("RULE", rule) + Padded("MEASURED", measured) + "RESULT", columns);
    out += Fitted("    ALLOWED; SOURCE", columns);
    for (const RuleResult& r : results) {
        out += Fitted(Padded(r.rule, rule) + Padded(r.measured, measured) + VerdictText(r.verdict), columns);
        out += Fitted("    " + r.allowed + "; " + r.source, columns);
    }
    return out + Counts(results) + "\n";
}

std::string PostalReportText(const PostalReportHeading& heading, const std::vector<RuleResult>& results) {
    std::string out = "Postal rules for " + Visible(heading.design, TextBytes::FILE_NAME) + " (" +
                      heading.title + ", printer " + heading.printer + ")\n";
    out += Padded("RULE", RULE_COLUMN) + Padded("MEASURED", MEASURED_COLUMN) + Padded("ALLOWED", ALLOWED_COLUMN) +
           "RESULT   SOURCE\n";
    for (const RuleResult& r : results) {
        out += Padded(Visible(r.rule), RULE_COLUMN) + Padded(Visible(r.measured), MEASURED_COLUMN) +
               Padded(Visible(r.allowed), ALLOWED_COLUMN) + Padded(VerdictText(r.verdict), 9) +
               Visible(r.source) + "\n";
    }
    return out + Counts(results) + "\n";
}

std::string PostalReportJson(const PostalReportHeading& heading, const std::vector<RuleResult>& results) {
    std::string out = "{\"design\":" + Quoted(heading.design, TextBytes::FILE_NAME) +
                      ",\"title\":" + Quoted(heading.title) +
                      ",\"printer\":" + Quoted(heading.printer) +
                      ",\"passed\":" + (EveryRulePasses(results) ? "true" : "false") + ",\"rules\":[";
    for (std::size_t i = 0; i < results.size(); ++i) out += (i == 0 ? "\n" : ",\n") + JsonRule(results[i]);
    return out + "\n]}\n";
}
