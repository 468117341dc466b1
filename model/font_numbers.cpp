#include "model/font_numbers.h"

#include <cstring>

bool IsPclType(const char* type) { return std::strcmp(type, "PCL5") == 0; }
bool IsPostScriptType(const char* type) { return std::strcmp(type, "PS1") == 0; }

// PCL 5 offers a sans serif (0, Univers) and a serif (1, CG Times); each
// PostScript font goes to the one of its kind, and back to Helvetica or
// Times.
FontIndex ConvertFontNumber(const char* fromType, const char* toType, FontIndex font) {
    if (IsPclType(fromType) && IsPostScriptType(toType)) return font == 1 ? 6 : 2;
    if (IsPostScriptType(fromType) && IsPclType(toType)) {
        return (font == 1 || font == 4 || font == 5 || font == 6) ? 1 : 0;
    }
    return font;
}

void ConvertDesignFonts(const char* fromType, const char* toType) {
    if (std::strcmp(fromType, toType) == 0) return;
    auto convert = [&](TextLine& line) { line.font = ConvertFontNumber(fromType, toType, line.font); };
    for (TextLine& line : mailpiece.address.lines) convert(line);
    convert(mailpiece.brmText.line);
    convert(mailpiece.permit.line);
    for (TextLine& line : mailpiece.postageBlock.lines) convert(line);
    convert(mailpiece.postagePaid.line);
}
