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

// Paper/Position redraws the whole design under it, and a pull-down
// standing there would be drawn over: it runs from the menu bar.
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

// The other dialogs give the focus back to their menu item, the menus
// still open, as every dialog run does.
ResultCode RunPrintNow(Control&) { return PrintNowDialog(); }
ResultCode RunPrintOptions(Control&) { return PrintOptionsDialog(); }
ResultCode RunPaperPosition(Control&) { return FromTheMenuBar(OpenPaperPosition); }
ResultCode RunPrinterSetup(Control&) { return PrinterSetupDialog(); }
ResultCode RunExportNow(Control&) { return ExportNow(); }
ResultCode RunExportOptions(Control&) { return EpsOptionsDialog(); }
