#include "layout/return_address_dialog.h"

#include "layout/design_change.h"
#include "model/mailpiece.h"

int ReturnLinesItemOf(int lines) {
    for (int item = 0; item < RETURN_LINE_CHOICE_COUNT; ++item)
        if (RETURN_LINE_CHOICES[item] == lines) return item;
    return 0;
}

ResultCode ApplyReturnAddressLines(int item) {
    if (item < 0 || item >= RETURN_LINE_CHOICE_COUNT) item = 0;
    const Mailpiece before = mailpiece;
    mailpiece.settings.returnAddressLines = static_cast<std::int16_t>(RETURN_LINE_CHOICES[item]);
    return LayOutChangedDesign(before);
}
