// The Print and Export to EPS menu items' handlers: each opens its dialog
// over the open menus, which get the focus back when it closes.
#pragma once

#include "platform/result_code.h"
#include "ui/control.h"

ResultCode RunPrintNow(Control& item);
ResultCode RunPrintOptions(Control& item);
ResultCode RunPaperPosition(Control& item);
ResultCode RunPrinterSetup(Control& item);
ResultCode RunExportNow(Control& item);
ResultCode RunExportOptions(Control& item);
