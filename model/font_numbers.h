// The font numbers of the two printer types. An element's FontIndex counts
// in the numbering of the printer type configured when it was set; the
// mailpiece reader, the geometry, the writers and Printer setup map it to
// the other numbering. Kept in the model so that every layer above can map.
#pragma once

#include "model/mailpiece.h"

// The two printer types by name; anything else is neither.
bool IsPclType(const char* type);
bool IsPostScriptType(const char* type);

// Maps a font number between the numberings of two printer types ("PS1",
// "PCL5"): PCL 5 0 -> 2, 1 -> 6; PostScript 0, 2, 3 -> 0 and 1, 4, 5, 6 -> 1.
// Equal or unknown types keep the number.
FontIndex ConvertFontNumber(const char* fromType, const char* toType, FontIndex font);

// Maps the font of every text line of the current design (the address
// lines, the BRM text, the permit text, the postage-block lines and the
// POSTAGE WILL BE PAID line) from one printer type's numbering to the other's.
void ConvertDesignFonts(const char* fromType, const char* toType);
