// The fixed identity of the twelve colour/font elements and the defaults
// every new design starts from.
#pragma once

#include "model/mailpiece.h"

// The default font of a text element for a printer type ("PS1" gives 2,
// "PCL5" gives 0).
FontIndex DefaultFont(const char* printerType);
// The default font for the printer type the layout currently measures with.
FontIndex DefaultFont();

// Every element ink 0 and every perimeter-mark ink 7.
void SetDefaultInks();
// Every element's ElementId and list label.
void SetElementIdsAndLabels();
// Every text element gets the printer type's default font, style Normal,
// except the BUSINESS REPLY MAIL text, which is Bold.
void SetDefaultFonts(const char* printerType);
// The content of a new design: the untitled name, type 11, empty permit
// data and address, no delivery line or street number, no ZIP digits and
// the Business Reply postage-block text.
void ResetMailpieceContent();

// The list label of an element, "" for an unknown id.
const char* ElementLabelText(ElementId id);

constexpr int POSTAGE_TEXT_PADDED_LENGTH = 37;
