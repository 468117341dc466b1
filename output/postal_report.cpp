#include "output/postal_report.h"

#include <algorithm>
#include <cstdio>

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

// A JSON string: quotes, backslashes and control bytes escaped; other bytes
// as they are.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20 || ch == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
            out += escaped;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out + "\"";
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
    std::string out = HeadingLine(heading);
    out += Padded("RULE", RULE_COLUMN) + Padded("MEASURED", MEASURED_COLUMN) + Padded("ALLOWED", ALLOWED_COLUMN) +
           "RESULT   SOURCE\n";
    for (const RuleResult& r : results) {
        out += Padded(r.rule, RULE_COLUMN) + Padded(r.measured, MEASURED_COLUMN) + Padded(r.allowed, ALLOWED_COLUMN) +
               Padded(VerdictText(r.verdict), 9) + r.source + "\n";
    }
    return out + Counts(results) + "\n";
}

std::string PostalReportJson(const PostalReportHeading& heading, const std::vector<RuleResult>& results) {
    std::string out = "{\"design\":" + Quoted(heading.design) + ",\"title\":" + Quoted(heading.title) +
                      ",\"printer\":" + Quoted(heading.printer) +
                      ",\"passed\":" + (EveryRulePasses(results) ? "true" : "false") + ",\"rules\":[";
    for (std::size_t i = 0; i < results.size(); ++i) out += (i == 0 ? "\n" : ",\n") + JsonRule(results[i]);
    return out + "\n]}\n";
}
