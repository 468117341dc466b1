// Where the block of n-up mailpieces stands on the printed page.
#pragma once

#include <cstdint>
#include <string>

#include "files/configuration.h"
#include "model/mailpiece.h"

struct BlockPlacement {
    std::int32_t left = 0;  // block's left edge, page coordinates
    std::int32_t top = 0;   // block's top edge, from the bottom of the page
    std::int32_t pageWidth = 0;   // after orientation
    std::int32_t pageHeight = 0;
    std::int32_t width = 0;   // block
    std::int32_t height = 0;
};

// True for the orientations that turn the page a quarter (landscape 'L'
// and its reverse 'C'): the paper's width and height trade places.
bool TurnsPage(char orientation);

// The two numbers of a paper entry ("Letter|           8500  11000"), width
// first; 0 for a number that is missing.
void PaperEntrySize(const char* entry, Inch1000& width, Inch1000& height);

// The paper's name as one word, for a spooler: the entry's text before its
// numbers with each blank between words made a hyphen ("Envelope-#6-1/4").
std::string PaperName(const char* entry);

// Places the block of a PaperPosition (counts, spacing, offsets, centring,
// orientation; the current one unless told) of the current layout area on
// its paper. Nothing here checks that the block fits: a larger block is
// placed as computed (see output/paper_fit.h).
BlockPlacement ComputeBlockPlacement(const PaperPosition& paper = paperPosition);
