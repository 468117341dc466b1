// The report of the postal-rule check: a table of one line per rule for
// people, or the same as one JSON document for scripts.
#pragma once

#include <string>
#include <vector>

#include "output/postal_rules.h"

// What the report says about the design it checked.
struct PostalReportHeading {
    std::string design;       // the design's file name
    const char* title = "";   // "Business Reply Envelope", ...
    const char* printer = ""; // "PS1" or "PCL5"
};

// "pass", "FAIL" or "warning".
const char* VerdictText(RuleVerdict verdict);

// One line per rule: the rule, what it measures, what is allowed, the
// result and the source (some 150 columns).
std::string PostalReportText(const PostalReportHeading& heading, const std::vector<RuleResult>& results);
// The same for a terminal narrower than that, of `columns` columns: the
// rule, what it measures and the result on one line, and the allowed range
// and the source on one line under it, both cut to fit.
std::string PostalReportCompactText(const PostalReportHeading& heading, const std::vector<RuleResult>& results,
                                    int columns);
std::string PostalReportJson(const PostalReportHeading& heading, const std::vector<RuleResult>& results);
