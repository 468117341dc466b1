/*
 * Runs every handler through one wrapper that clears the pull-downs, runs a command and returns
 * its result code unchanged; the control passed in is ignored.
 */
#include "app/print_commands.h"

#include "app/startup.h"
#include "files/settings_records.h"
#include "output/dialogs/export_dialogs.h"
#include "output/dialogs/paper_position_dialog.h"
#include "output/dialogs/print_now_dialog.h"
#include "output/dialogs/print_options_dialog.h"
#include "output/dialogs/printer_setup_dialog.h"
#include "ui/menu_surface.h"

namespace {

// The dialogs redraw the design under them: no pull-down may stand there.
ResultCode FromTheMenuBar(ResultCode (*command)()) {
    CloseOpenMenus();
    const ResultCode rc = command();
    // Reached after a failed command too, so the focus is back before the caller sees the code.
    BackToFileTitle();
    return rc;
}

// Reads the printer type when the hook is called, not when the hooks are built.
void StartUntitled() { StartUntitledDesign(printerSetup.printerType); }


// Supplies the hooks here because FromTheMenuBar takes only a function without parameters.
ResultCode OpenPaperPosition() {
    const PaperPositionHooks hooks{StartUntitled, RedrawDesignOnScreen};
    return PaperPositionDialog(hooks);
}

}  // namespace

ResultCode RunPrintNow(Control&) { return FromTheMenuBar(PrintNowDialog); }
ResultCode RunPrintOptions(Control&) { return FromTheMenuBar(PrintOptionsDialog); }
ResultCode RunPaperPosition(Control&) { return FromTheMenuBar(OpenPaperPosition); }
ResultCode RunPrinterSetup(Control&) { return FromTheMenuBar(PrinterSetupDialog); }
ResultCode RunExportNow(Control&) { return FromTheMenuBar(ExportNow); }
ResultCode RunExportOptions(Control&) { return FromTheMenuBar(EpsOptionsDialog); }
