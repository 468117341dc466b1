// The settings that outlive a design: the configured copies as KVX.CFG and
// KVX.DEF hold them, and the current copies that dialogs and output jobs use.
#pragma once

#include <cstdint>

#include "model/mailpiece.h"

// Separation codes: an InkIndex 0-6, or one of these.
constexpr std::int16_t SEPARATION_ALL = 7;  // only as a print choice
constexpr std::int16_t SEPARATION_COMPOSITE = 55;
constexpr std::int16_t LIST_END = 99;
constexpr int SEPARATION_LIST_SIZE = 11;

struct PrinterSetup {
    char printerType[32] = "PS1";  // "PS1" or "PCL5"
    char portName[256] = "LPT1:";
};

struct PrintOptions {
    std::int16_t copies = 1;
    char exposure = 'P';              // 'P' positive, 'N' negative
    std::uint8_t lateralReverse = 0;  // 1 yes
    std::int16_t separations[SEPARATION_LIST_SIZE] = {SEPARATION_ALL, LIST_END};
};

constexpr int SPACING_TEXT_SIZE = 8;  // up to 7 characters and the zero
// The Position dialog takes two digits for each count: a file that holds
// more is damaged, and would make a print job of thousands of pieces a page.
constexpr int NUP_COUNT_MAX = 99;

struct PaperPosition {
    char paperEntry[48] = {};  // a SizeEntry of PaperSizes
    char orientation = 'P';    // 'P', 'L', 'R' reverse portrait, 'C' reverse landscape
    std::int16_t across = 1;
    std::int16_t down = 1;
    std::uint8_t centered = 1;
    char fromLeft[SPACING_TEXT_SIZE] = {};
    char fromTop[SPACING_TEXT_SIZE] = {};
    char horizontalSpacing[SPACING_TEXT_SIZE] = {};
    char verticalSpacing[SPACING_TEXT_SIZE] = {};
};

struct EpsOptions {
    std::int16_t rotation = 0;  // degrees
    std::int16_t separation = SEPARATION_COMPOSITE;
};

// The configured copies (as in KVX.CFG and KVX.DEF) ...
extern std::int16_t configuredReservedConfigFlag;
extern PrinterSetup configuredPrinterSetup;
extern PrintOptions configuredPrintOptions;
extern PaperPosition configuredPaperPosition;
extern EpsOptions configuredEpsOptions;
extern MailpieceSettings DefaultSettings;

// ... and the current copies that the dialogs change.
extern std::int16_t reservedConfigFlag;
extern PrinterSetup printerSetup;
extern PrintOptions printOptions;
extern PaperPosition paperPosition;
extern EpsOptions epsOptions;

// The print separation choice back to every colour and the EPS separation
// to the composite, for when the inks in use may have changed.
void ResetSeparationChoices();

// Copies every configured record into its current record, and
// DefaultSettings into the current mailpiece's settings.
void CopyConfiguredToCurrent();
