#include "layout/horizontal_bars_dialog.h"

#include "layout/design_change.h"

BarThicknessItem BarThicknessItemOf(Inch1000 thickness) {
    for (int item = 0; item < BAR_THICKNESS_COUNT; ++item)
        if (BAR_THICKNESSES[item] == thickness) return static_cast<BarThicknessItem>(item);
    return BAR_THIN;
}

bool BarThicknessChoosable() { return mailpiece.settings.BRMBlockType != BRM_BLOCK_LONG_LINES; }

ResultCode ApplyBarThickness(BarThicknessItem item) {
    const Mailpiece before = mailpiece;
    mailpiece.settings.horizBarThickness = BAR_THICKNESSES[item];
    return LayOutChangedDesign(before);
}
