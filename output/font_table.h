// The font tables KVXPS1.FTI (PostScript printers) and KVXPCL5.FTI (PCL 5
// printers): the fonts a text element may use on each printer type, the
// names the Assign Fonts dialog shows, and the text each printer needs for
// a font in a style.
#pragma once

#include <cstdint>

#include "model/font_list.h"
#include "model/font_numbers.h"
#include "model/mailpiece.h"
#include "platform/result_code.h"

// Printer kinds as the print jobs number them: 1 and 2 are PostScript (a
// print job and an EPS file), 3 is PCL 5.
constexpr int FONT_TABLE_POSTSCRIPT = 1;
constexpr int FONT_TABLE_EPS = 2;
constexpr int FONT_TABLE_PCL5 = 3;

// The size of the buffer LookUpFontName fills: up to 47 characters and the zero.
constexpr int FONT_NAME_SIZE = 48;

// The printer kind of a printer type: "PS1" gives 1, "PCL5" gives 3, any
// other type 0 (which has no table).
int FontTableKind(const char* printerType);

// Fills fontList from the table of the printer kind. RC_CANNOT_OPEN when the
// table is missing, RC_CANNOT_READ when it ends early, RC_INVALID when a
// field cannot be read; each failure has been shown and leaves fontList as it
// was. The tables are read afresh: the one loaded is kept for the look-ups,
// the other is read at its first look-up and kept as well, until the next
// load.
ResultCode LoadFontList(int printerKind);

// Copies the font text of a font in a style from the table of the job's
// printer kind into `text` (FONT_NAME_SIZE characters): a PostScript font
// name, or the parameter list of an HP-GL/2 SD instruction. The table is
// the one kept since the last load (a missing table is looked for again
// at every call). Failures as for LoadFontList, for a damaged table at
// every call that reaches the damage.
ResultCode LookUpFontName(int jobKind, FontIndex font, FontStyle style, char* text);

// Shows that the table of the printer kind is corrupted and returns code
// (or the message box's own failure), for a caller that finds a font text
// it cannot use.
ResultCode ShowFontTableCorrupted(int printerKind, ResultCode code);

// ConvertFontNumber, the mapping of font numbers between the two printer
// types, lives in the model (model/font_numbers.h) so that the geometry and
// the mailpiece reader can use it as well.
