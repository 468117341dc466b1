// The texts a postage block can carry: the Business Reply endorsement and
// its lines, and the eight Courtesy Reply texts a sender is asked to stamp
// by (the last two worded for the form).
#pragma once

#include "model/mailpiece.h"

constexpr const char* BUSINESS_POSTAGE_TEXT = "NO POSTAGE NECESSARY IF MAILED IN THE UNITED STATES";
// The endorsement as the block prints it, a line each.
constexpr int BUSINESS_POSTAGE_LINE_COUNT = 5;
constexpr const char* BUSINESS_POSTAGE_LINES[BUSINESS_POSTAGE_LINE_COUNT] = {
    "NO POSTAGE", "NECESSARY", "IF MAILED", "IN THE", "UNITED STATES"};

// The text a new Courtesy Reply block carries.
constexpr const char* COURTESY_POSTAGE_TEXT = "PLACE STAMP HERE";

constexpr int POSTAGE_ITEM_COUNT = 8;
struct PostageItem {
    const char* envelope;
    const char* card;
};
constexpr PostageItem POSTAGE_ITEMS[POSTAGE_ITEM_COUNT] = {
    {COURTESY_POSTAGE_TEXT, COURTESY_POSTAGE_TEXT},
    {"PLEASE PLACE STAMP HERE", "PLEASE PLACE STAMP HERE"},
    {"PLACE POSTAGE HERE", "PLACE POSTAGE HERE"},
    {"PLEASE PLACE POSTAGE HERE", "PLEASE PLACE POSTAGE HERE"},
    {"POST STAMP HERE", "POST STAMP HERE"},
    {"PLEASE POST STAMP HERE", "PLEASE POST STAMP HERE"},
    {"PLACE FIRST-CLASS POSTAGE HERE", "PLACE POSTCARD POSTAGE HERE"},
    {"PLEASE PLACE FIRST-CLASS POSTAGE HERE", "PLEASE PLACE POSTCARD POSTAGE HERE"},
};

// The text of item 0 to 7 for a form (FORM_ENVELOPE or FORM_CARD), without
// the blanks it is stored with.
const char* PostageItemText(int item, int formCode);

// The item of a stored postage-block text, compared without its blanks:
// items 6 and 7 take either form's wording. A text that is none of them
// gives item 0, so that one item is always chosen.
int PostageItemOf(const char* chosenText);
