/*
 * Holds the ink-to-colour table behind InkColor; FillInkPreviewColors works from its own constant
 * copy, so a second call does not start from already replaced entries.
 */
#include "preview/preview_colors.h"

#include "ui/screen.h"

std::uint8_t InkPreviewColor[PREVIEW_INK_COUNT] = {0, 1, 3, 2, 5, 4, 7};

void FillInkPreviewColors() {
    constexpr std::uint8_t colors[PREVIEW_INK_COUNT] = {0, 1, 3, 2, 5, 4, 7};
    const bool monochrome = IsMonochrome();
    for (int ink = 0; ink < PREVIEW_INK_COUNT; ++ink) {
        InkPreviewColor[ink] = colors[ink];
        if (monochrome)
            InkPreviewColor[ink] =
                colors[ink] == 7 ? SlotColor(SLOT_PIECE_BACK) : SlotColor(SLOT_PIECE_TEXT);
    }
}
