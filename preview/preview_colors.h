// The preview colour map: the screen colour that stands for each element
// ink on the preview's paper. Filled once at start-up, after the colour
// scheme, and read by every preview and zoom drawing.
#pragma once

#include <cstdint>

#include "model/mailpiece.h"

constexpr int PREVIEW_INK_COUNT = 7;  // inks 0-6; ink 6 prints white
extern std::uint8_t InkPreviewColor[PREVIEW_INK_COUNT];

// Ink 0 black, 1 blue, 2 cyan, 3 green, 4 magenta, 5 red, 6 light grey (the
// paper's own colour). On a monochrome display the light grey entry becomes
// the paper colour slot and every other entry the paper text slot.
void FillInkPreviewColors();
