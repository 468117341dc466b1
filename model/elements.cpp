/*
 * Fills in what the shared mailpiece record holds before any layout: ids, list labels, inks, fonts
 * and the empty content of a new design. The functions write straight into that global record, may
 * be called separately, and compute no positions or point sizes. Labels come from one table
 * searched by id. Fonts come from the printer type's code: the caller's type when one is passed,
 * otherwise the type the layout currently measures with.
 */
#include "model/elements.h"

#include <cstdio>
#include <cstring>

#include "model/char_widths.h"
#include "model/postage_texts.h"

namespace {

struct LabelEntry {
    ElementId id;
    const char* label;
};

// Rows are found by searching for the id, so their order is free. An element without a row gets an
// empty label, not an error.
constexpr LabelEntry ELEMENT_LABELS[] = {
    {ELEMENT_ADDRESS_LINE1, "Line 1 of address"},
    {ELEMENT_ADDRESS_OTHER_LINES, "Other lines of address"},
    {ELEMENT_OUTLINE, "Outline (Box or Lines)"},
    {ELEMENT_BRM_TEXT, "BUSINESS REPLY MAIL text"},
    {ELEMENT_PERMIT, "Permit-information text"},
    {ELEMENT_FIM, "FIM bar code"},
    {ELEMENT_HORIZ_BARS, "Horizontal bars"},
    {ELEMENT_POSTAGE_BOX, "Postage-block box"},
    {ELEMENT_POSTAGE_TEXT, "Postage-block text"},
    {ELEMENT_POSTNET, "POSTNET bar code"},
    {ELEMENT_POSTAGE_PAID, "POSTAGE WILL BE PAID... text"},
    {ELEMENT_RETURN_ADDRESS, "Blank lines for ret address"},
};

// snprintf cuts a label that is too long for its array and still ends it with a zero.
void SetLabel(ElementLabel& label, ElementId id) {
    std::snprintf(label.data(), label.size(), "%s", ElementLabelText(id));
}

// Univers on PCL 5, Helvetica on PostScript.
FontIndex DefaultFontOf(int printerCode) { return printerCode == PRINTER_PCL5 ? 0 : 2; }

void SetFont(TextLine& line, FontIndex font, FontStyle style) {
    line.font = font;
    line.style = style;
}

}  // namespace

const char* ElementLabelText(ElementId id) {
    for (const LabelEntry& entry : ELEMENT_LABELS) {
        if (entry.id == id) return entry.label;
    }
    return "";
}

FontIndex DefaultFont(const char* printerType) {
    return DefaultFontOf(PrinterTypeCode(printerType));
}

FontIndex DefaultFont() { return DefaultFontOf(layoutPrinterType); }

void SetDefaultInks() {
    Mailpiece& mp = mailpiece;
    mp.address.line1Ink = mp.address.otherLinesInk = 0;
    mp.outline.ink = mp.brmText.ink = mp.permit.ink = mp.fim.ink = 0;
    mp.horizBars.ink = mp.postnet.ink = mp.postagePaid.ink = mp.returnAddress.ink = 0;
    mp.postageBlock.boxInk = mp.postageBlock.textInk = 0;
    mp.layout.trimMarkInk = mp.layout.cornerMarkInk = INK_EVERY_SEPARATION;
    mp.layout.registrationMarkInk = mp.layout.reservedMarkInk = INK_EVERY_SEPARATION;
}

void SetElementIdsAndLabels() {
    Mailpiece& mp = mailpiece;
    mp.address.ids[0] = ELEMENT_ADDRESS_LINE1;
    mp.address.ids[1] = ELEMENT_ADDRESS_OTHER_LINES;
    SetLabel(mp.address.labels[0], ELEMENT_ADDRESS_LINE1);
    SetLabel(mp.address.labels[1], ELEMENT_ADDRESS_OTHER_LINES);
    mp.postageBlock.ids[0] = ELEMENT_POSTAGE_BOX;
    mp.postageBlock.ids[1] = ELEMENT_POSTAGE_TEXT;
    SetLabel(mp.postageBlock.labels[0], ELEMENT_POSTAGE_BOX);
    SetLabel(mp.postageBlock.labels[1], ELEMENT_POSTAGE_TEXT);
    struct Single {
        ElementId& id;
        ElementLabel& label;
        ElementId value;
    };
    // The members are references, so the loop below writes straight into the mailpiece. The
    // address and the postage block are set apart from it because each holds two ids and two
    // labels.
    Single singles[] = {
        {mp.outline.id, mp.outline.label, ELEMENT_OUTLINE},
        {mp.brmText.id, mp.brmText.label, ELEMENT_BRM_TEXT},
        {mp.permit.id, mp.permit.label, ELEMENT_PERMIT},
        {mp.fim.id, mp.fim.label, ELEMENT_FIM},
        {mp.horizBars.id, mp.horizBars.label, ELEMENT_HORIZ_BARS},
        {mp.postnet.id, mp.postnet.label, ELEMENT_POSTNET},
        {mp.postagePaid.id, mp.postagePaid.label, ELEMENT_POSTAGE_PAID},
        {mp.returnAddress.id, mp.returnAddress.label, ELEMENT_RETURN_ADDRESS},
    };
    for (Single& single : singles) {
        single.id = single.value;
        SetLabel(single.label, single.value);
    }
}

// The stored index counts in the numbering of the given printer type. After a switch of type the
// number has to go through ConvertDesignFonts, or it would name a font of the wrong numbering.
void SetDefaultFonts(const char* printerType) {
    Mailpiece& mp = mailpiece;
    FontIndex font = DefaultFont(printerType);
    for (TextLine& line : mp.address.lines) SetFont(line, font, STYLE_NORMAL);
    for (TextLine& line : mp.postageBlock.lines) SetFont(line, font, STYLE_NORMAL);
    SetFont(mp.brmText.line, font, STYLE_BOLD);
    SetFont(mp.permit.line, font, STYLE_NORMAL);
    SetFont(mp.postagePaid.line, font, STYLE_NORMAL);
}

// Inks, fonts, settings and computed positions are left alone and keep the previous design's
// values unless they are set separately.
void ResetMailpieceContent() {
    Mailpiece& mp = mailpiece;
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", UNTITLED_MAILPIECE);
    mp.layout.type = MP_BUSINESS_ENVELOPE;
    mp.permit.permitNumber[0] = mp.permit.permitCity[0] = mp.permit.permitState[0] = '\0';
    for (TextLine& line : mp.address.lines) line.text[0] = '\0';
    mp.address.lineCount = 0;
    // -1 stands for no delivery line; 0 would name the first address line.
    mp.address.deliveryLine = -1;
    mp.address.streetNumber[0] = '\0';
    mp.postnet.zipDigits[0] = '\0';
    std::snprintf(mp.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%s", BUSINESS_POSTAGE_TEXT);
}
