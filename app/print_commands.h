// The Print and Export to EPS menu items' handlers: each closes the menus
// and opens its dialog from the menu bar, where the File title has the
// focus again once it closes.
#pragma once

#include "platform/result_code.h"
#include "ui/control.h"

ResultCode RunPrintNow(Control& item);
ResultCode RunPrintOptions(Control& item);
ResultCode RunPaperPosition(Control& item);
ResultCode RunPrinterSetup(Control& item);
ResultCode RunExportNow(Control& item);
ResultCode RunExportOptions(Control& item);
