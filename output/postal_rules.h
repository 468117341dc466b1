// The postal rules a design is checked against before it is printed. The
// rules are a table: what each one measures, the range it allows, the
// designs it applies to and where the rule stands. The check measures the
// design as the print job has laid it out, what the printer will print.
#pragma once

#include <string>
#include <vector>

#include "output/output_job.h"

enum RuleVerdict { RULE_PASS, RULE_FAIL, RULE_WARNING };

enum RuleUnit { UNIT_INCH, UNIT_RATIO, UNIT_PER_INCH, UNIT_DIGITS, UNIT_TEXT, UNIT_ELEMENTS, UNIT_POINTS };

// One rule measured on the design.
struct RuleResult {
    const char* id = "";      // "fim.bar_width": stable, for scripts
    const char* rule = "";    // "FIM bar width"
    RuleUnit unit = UNIT_TEXT;
    bool numeric = false;     // value, and low/high where hasLow/hasHigh
    double value = 0;
    bool hasLow = false, hasHigh = false;
    double low = 0, high = 0;
    std::string measured;     // "0.031 in", "5 digits (12345)", "none"
    std::string allowed;      // "0.023-0.039 in", "9 digits", "filled"
    RuleVerdict verdict = RULE_PASS;
    const char* source = "";  // "DMM 202.8"
};

// Measures the current design, laid out by LayOutAsJob for a job of `kind`
// (the printer type decides how some bars print), against every rule of
// the table that applies to it. The results come in the table's order.
std::vector<RuleResult> CheckPostalRules(JobKind kind);

// True when no rule failed (warnings do not fail).
bool EveryRulePasses(const std::vector<RuleResult>& results);
