/*
 * Puts the global design into a known state, so that a test does not inherit settings from the one
 * before. StartFreshDesign must run first, since it replaces the whole mailpiece; SetAddress and
 * UseImb then change parts of it in place.
 */
#include "tests/support/fresh_design.h"

#include <cstdint>
#include <cstdio>

#include "model/char_widths.h"
#include "model/elements.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"

void StartFreshDesign() {
    mailpiece = Mailpiece{};
    SetLayoutPrinterType("PS1");
    SetElementIdsAndLabels();
    SetDefaultInks();
    SetDefaultFonts("PS1");
    ResetMailpieceContent();
    BuildSizeLists();
    MailpieceSettings& s = mailpiece.settings;
    // Sizes are in thousandths of an inch: 5500 by 3500 is the 5.5 by 3.5 inch card.
    s.envelopeLength = 9500;
    s.envelopeHeight = 4125;
    s.cardLength = 5500;
    s.cardHeight = 3500;
    // Set last, so that it holds whatever the calls above did to it.
    isClean = true;
}

void SetAddress(const std::vector<std::string>& lines) {
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i)
        std::snprintf(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, "%s",
                      i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
    mailpiece.address.lineCount = static_cast<std::int16_t>(lines.size());
}

void UseImb(const char* serviceType, const char* mailerId, const char* serial) {
    PostnetElement& code = mailpiece.postnet;
    code.barCode = BAR_CODE_IMB;
    std::snprintf(code.imb.barcodeId, sizeof code.imb.barcodeId, "00");
    std::snprintf(code.imb.serviceType, sizeof code.imb.serviceType, "%s", serviceType);
    std::snprintf(code.imb.mailerId, sizeof code.imb.mailerId, "%s", mailerId);
    std::snprintf(code.imb.serialNumber, sizeof code.imb.serialNumber, "%s", serial);
}
