// The character widths that size the mailing address, by printer type.
#pragma once

#include "model/mailpiece.h"

constexpr int PRINTER_PS1 = 0;
constexpr int PRINTER_PCL5 = 1;

// The printer type the layout measures with. Start-up and the printer setup
// set it from the printer type; the EPS export lays out with PRINTER_PS1.
extern int layoutPrinterType;

// PRINTER_PCL5 for "PCL5", PRINTER_PS1 otherwise.
int PrinterTypeCode(const char* printerType);
void SetLayoutPrinterType(const char* printerType);

// Width of one character in thousandths of an inch.
Inch1000 CharWidth(int printerType, FontIndex font, FontStyle style, int points);
