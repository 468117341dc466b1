// Colour separations: which inks a design uses, which pages (print) or
// which file (EPS) a job makes of them, and whether an element belongs on a
// separation.
#pragma once

#include <cstdint>

#include "files/configuration.h"
#include "model/mailpiece.h"
#include "output/job_kind.h"

// True when an element of the ink is written for the separation: ink 7
// goes on every separation, the composite takes every ink.
bool InSeparation(InkIndex ink, std::int16_t separation);

// The distinct inks 0-6 that the current design prints with, ascending,
// ended by LIST_END; returns their number.
int InksInUse(std::int16_t inks[SEPARATION_LIST_SIZE]);

// The separations of a job, ended by LIST_END. Print: every ink in use for
// SEPARATION_ALL, [55] for the composite, else the chosen inks as stored.
// EPS: the one ink in use when there is exactly one, else the EPS option.
void BuildSeparationList(JobKind kind, std::int16_t list[SEPARATION_LIST_SIZE]);

// The separation's name as the output shows it: the ink's name, or
// "COMPOSITE".
const char* SeparationName(std::int16_t separation);
