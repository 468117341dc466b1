// The elements of the Business Reply block as the colour and font choosers
// reach them: the block's text, the permit lines and the outline (which
// has a colour but no font).
#pragma once

#include "layout/element_entries.h"

inline constexpr InkTarget REPLY_BLOCK_INK_TARGETS[] = {
    {ELEMENT_BRM_TEXT, &mailpiece.brmText.ink},
    {ELEMENT_PERMIT, &mailpiece.permit.ink},
    {ELEMENT_OUTLINE, &mailpiece.outline.ink},
};

inline constexpr FontTarget REPLY_BLOCK_FONT_TARGETS[] = {
    {ELEMENT_BRM_TEXT, &mailpiece.brmText.line, 1},
    {ELEMENT_PERMIT, &mailpiece.permit.line, 1},
};
