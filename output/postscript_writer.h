// The PostScript and EPS writer: a print job of one page per separation,
// each carrying the n-up block, or an EPS file of one mailpiece for one
// separation. Every mark of the separation's print plan is written with
// the short operators of the KVX.PS procedure set, which is copied into the
// output.
#pragma once

#include <cstdint>

#include "model/mailpiece.h"
#include "platform/result_code.h"
#include "output/output_job.h"

constexpr const char* POSTSCRIPT_PROLOG_FILE = "KVX.PS";
// The FIM bars end this many points below their placed top.
constexpr float FIM_TOP_INSET_POINTS = 1.0f;

struct PlanMark;  // output/print_plan.h

// The top of a planned bar as this writer prints it, in thousandths of an
// inch.
double PostScriptBarTop(const PlanMark& mark, const Rect& bar);

constexpr const char* POSTSCRIPT_COPYRIGHT = "Copyright (c) Halvern Software Inc.";

// The permit text's point size, lowered from its stored size for a long
// permit number, city and state (n characters in all) by the BUSINESS
// REPLY MAIL text's size, and by one more point when the BRM text is in
// font 0 or 3 and the permit text is not.
int PermitTextSize(int permitSize, int permitFont, int brmSize, int brmFont, int n);

// The width in points of "BUSINESS REPLY MAIL" in a PostScript font (0-6)
// at 19 or 21 points; 0 for another size.
double BrmTextPoints(int font, int size, FontStyle style);
