// Cell writing shared by the preview, the side panel and the zoom views:
// attributes built from colour slots and inks, and short runs of text and
// repeated characters at fixed cells.
#pragma once

#include <cstdint>
#include <string>

#include "model/mailpiece.h"
#include "model/imb_code.h"
#include "messages/message_id.h"

#include "platform/result_code.h"

// The mailpiece area ("paper") and the surround around it.
constexpr int PAPER_LEFT = 19;
constexpr int PAPER_TOP = 5;
constexpr int PAPER_RIGHT = 76;
constexpr int PAPER_BOTTOM = 22;
constexpr int SURROUND_LEFT = 15;
constexpr int SURROUND_TOP = 3;
constexpr int SURROUND_RIGHT = 79;
constexpr int SURROUND_BOTTOM = 24;

// Code page 437 characters drawn by the preview.
constexpr std::uint8_t CH_BLANK = ' ';
constexpr std::uint8_t CH_SHADE = 176;
constexpr std::uint8_t CH_VERTICAL = 179;
constexpr std::uint8_t CH_TOP_RIGHT = 191;
constexpr std::uint8_t CH_BOTTOM_LEFT = 192;
constexpr std::uint8_t CH_HORIZONTAL = 196;
constexpr std::uint8_t CH_BOTTOM_RIGHT = 217;
constexpr std::uint8_t CH_TOP_LEFT = 218;
constexpr std::uint8_t CH_SMALL_SQUARE = 254;
constexpr std::uint8_t CH_LOWER_HALF = 220;
constexpr std::uint8_t CH_UPPER_HALF = 223;

std::uint8_t SlotAttr(int textSlot, int backSlot);
std::uint8_t PaperAttr();
std::uint8_t SurroundAttr();
// The screen colour of an ink; ink 7 (every separation) shows as ink 0.
std::uint8_t InkColor(InkIndex ink);
// An element in this ink on the paper.
std::uint8_t InkOnPaperAttr(InkIndex ink);
// A white element cannot be shown on a monochrome display: only its area
// is blanked.
bool InkHiddenOnScreen(InkIndex ink);

void PutTextAt(int column, int row, const std::string& text, std::uint8_t attr);
void PutRunAt(int column, int row, std::uint8_t ch, int count, std::uint8_t attr);
// A single-line box with its corners at the given cells.
void PutBoxAt(int left, int top, int right, int bottom, std::uint8_t attr);
void BlankPaper(int left, int top, int right, int bottom);
void BlankSurround(int left, int top, int right, int bottom);

// The bars of a FIM letter as cells: on the preview one cell per position of
// the nine-position pattern, in the zoom every space widened to one and a
// half or two cells. No letter shows message 33 and gives
// RC_DATA_NOT_AS_EXPECTED.
constexpr MessageId MESSAGE_NO_FIM_LETTER{33};
ResultCode FimPatternCells(char letter, bool wide, std::string& cells);

// A length in inches as "%.3f" with a leading "0" below ten inches.
std::string FormatInches(Inch1000 length);

// An Intelligent Mail barcode's states as one row of cells: a full bar,
// an ascender's upper half, a descender's lower half, a tracker's square.
std::string ImbStateCells(const ImbStates& states, int count);
