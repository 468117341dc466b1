#include "app/print_commands.h"

#include "output/dialogs/export_dialogs.h"
#include "output/dialogs/print_now_dialog.h"
#include "output/dialogs/print_options_dialog.h"
#include "output/dialogs/printer_setup_dialog.h"

ResultCode RunPrintNow(Control&) { return PrintNowDialog(); }
ResultCode RunPrintOptions(Control&) { return PrintOptionsDialog(); }
ResultCode RunPaperPosition(Control&) { return RC_OK; }
ResultCode RunPrinterSetup(Control&) { return PrinterSetupDialog(); }
ResultCode RunExportNow(Control&) { return ExportNow(); }
ResultCode RunExportOptions(Control&) { return EpsOptionsDialog(); }
