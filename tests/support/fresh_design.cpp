#include "tests/support/fresh_design.h"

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
    s.envelopeLength = 9500;
    s.envelopeHeight = 4125;
    s.cardLength = 5500;
    s.cardHeight = 3500;
    isClean = true;
}
