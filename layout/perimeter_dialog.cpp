#include "layout/perimeter_dialog.h"

#include "layout/design_change.h"

PerimeterChoices ReadPerimeterChoices() {
    const MailpieceSettings& s = mailpiece.settings;
    PerimeterChoices choices;
    choices.yes[PERIMETER_TRIM] = s.trimMarks == 1;
    choices.yes[PERIMETER_CORNER] = s.cornerMarks == 1;
    choices.yes[PERIMETER_REGISTRATION] = s.registrationMarks == 1;
    choices.yes[PERIMETER_ID_TEXT] = s.idText == 1;
    choices.yes[PERIMETER_BLEED] = s.bleed >= 1;
    return choices;
}

ResultCode ApplyPerimeterOptions(const PerimeterChoices& choices) {
    const Mailpiece before = mailpiece;
    MailpieceSettings& s = mailpiece.settings;
    s.trimMarks = choices.yes[PERIMETER_TRIM] ? 1 : 0;
    s.cornerMarks = choices.yes[PERIMETER_CORNER] ? 1 : 0;
    s.registrationMarks = choices.yes[PERIMETER_REGISTRATION] ? 1 : 0;
    s.idText = choices.yes[PERIMETER_ID_TEXT] ? 1 : 0;
    s.bleed = choices.yes[PERIMETER_BLEED] ? BLEED_QUARTER_INCH : 0;
    return LayOutChangedDesign(before);
}
