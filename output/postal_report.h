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

std::string PostalReportText(const PostalReportHeading& heading, const std::vector<RuleResult>& results);
std::string PostalReportJson(const PostalReportHeading& heading, const std::vector<RuleResult>& results);
