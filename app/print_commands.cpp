#include "app/print_commands.h"

#include "output/dialogs/print_now_dialog.h"
#include "output/dialogs/printer_setup_dialog.h"

ResultCode RunPrintNow(Control&) { return PrintNowDialog(); }
ResultCode RunPrintOptions(Control&) { return RC_OK; }
ResultCode RunPaperPosition(Control&) { return RC_OK; }
ResultCode RunPrinterSetup(Control&) { return PrinterSetupDialog(); }
ResultCode RunExportNow(Control&) { return RC_OK; }
ResultCode RunExportOptions(Control&) { return RC_OK; }
