// The separation choices of the print and export options: one grid entry
// per ink name in use, in ascending ink order, and the entries that stand
// for every ink at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "messages/message_id.h"
#include "platform/result_code.h"
#include "ui/check_grid.h"
#include "ui/control.h"

constexpr const char* ENTRY_ALL_COLORS = "ALL COLORS";
constexpr const char* ENTRY_COMPOSITE = "COMPOSITE";

struct SeparationEntries {
    std::vector<std::string> texts;
    int inksInUse = 0;  // distinct inks 0-6, whatever their names
};

// The names of the inks in use, each name once, then (with two or more
// inks in use) ALL COLORS when withAllColors, and COMPOSITE.
SeparationEntries BuildSeparationEntries(bool withAllColors);

// Adds to list (ended by LIST_END, at most count entries before it) every
// ink in use whose name is `name` and that the list does not hold yet.
void AddInksNamed(const std::string& name, std::int16_t* list, int& count);

struct DialogRun;

// Nothing checked: the message, and the focus on the grid when it can
// have it; the refusal's code.
ResultCode RefuseNothingChecked(DialogRun& run, int gridRow, MessageId message);

// The first ink in use of that name (as the grid shows it), or
// SEPARATION_COMPOSITE when none has it.
std::int16_t InkNamed(const std::string& name);

// A grid of fewer than two entries offers no choice: the dialogs declare
// it unavailable, without a hot letter and passed over by Tab.
inline bool GridOffersChoice(const SeparationEntries& entries) { return entries.texts.size() >= 2; }
