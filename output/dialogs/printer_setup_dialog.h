// Print - Printer setup: the printer type and the port (one of the seven,
// or a CUPS print queue), kept in both copies of the settings and saved in
// KVX.CFG.
#pragma once

#include "platform/result_code.h"

// The handler of Print > Printer setup.
ResultCode PrinterSetupDialog();

// OK's work with the choice made: the new type's font list, both copies of
// the printer setup (and of the exposure and lateral reverse for "PCL5"),
// KVX.CFG, and on a change of type the design's fonts converted and the
// layout measured with the new type's widths. A failed load changes
// nothing; a failed save puts back everything it changed. RC_OK, or the
// failure's code (shown).
ResultCode ApplyPrinterSetup(const char* printerType, const char* portName);
