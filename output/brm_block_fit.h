// Fitting the business-reply block to the real width of its text in the
// printer's fonts, before a job writes it.
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"

// Clearance between the block and the trim edge or the horizontal bars.
constexpr Inch1000 BRM_BLOCK_CLEARANCE = 100;
// The smallest margin between the outline and its text.
constexpr Inch1000 BRM_MIN_MARGIN = 36;

// Re-places the BUSINESS REPLY MAIL text and its outline in the band between
// the trim rectangle's left edge and the horizontal bars, for a text
// textWidth wide; then the permit text and the POSTAGE WILL BE PAID line take
// the text's x, and the address (with a POSTNET code above or below it) moves
// to start at the larger of that x and its area's left limit. A block that
// cannot be fitted shows message 81 and gives RC_DOES_NOT_FIT. Only for
// Business Reply designs: a Courtesy Reply piece has no block.
ResultCode FitBusinessReplyBlock(Inch1000 textWidth);
