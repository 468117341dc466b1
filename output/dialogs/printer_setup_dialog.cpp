#include "output/dialogs/printer_setup_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "files/settings_records.h"
#include "model/char_widths.h"
#include "model/font_numbers.h"
#include "model/geometry.h"
#include "files/file_name_check.h"
#include "output/font_table.h"
#include "platform/cups_queue.h"
#include "preview/preview.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

namespace {

constexpr int HELP_PRINTER_SETUP = 11;
constexpr const char* CANNOT_SAVE_TEXT =
    "Kestrova needs to save your printer-setup choices in a disk file but is unable to do so. "
    "Please make sure your disk isn't write-protected and then choose the OK button again.";

enum { PRINTERS, PORTS, OK, CANCEL, HELP, ITEM_COUNT };

// The printers list, in its order, and the type each stands for.
const std::vector<std::string> PRINTER_NAMES = {"HP PCL 5", "PostScript"};
constexpr const char* PRINTER_TYPES[] = {"PCL5", "PS1"};
const std::vector<std::string> PORT_NAMES = {"LPT1:", "LPT2:", "LPT3:", "LPT4:",
                                             "COM1:", "COM2:", "COM3:"};

struct PrinterSetupValues {
    DialogList printers, ports;
    // What each line of the ports list stands for: the seven ports, then
    // the print queues of the CUPS scheduler ("CUPS:office").
    std::vector<std::string> portValues;
    bool typeChanged = false;
};

// The ports, then the scheduler's queues with the default one marked.
void ListPorts(PrinterSetupValues& v, std::vector<std::string>& texts) {
    texts = PORT_NAMES;
    v.portValues = PORT_NAMES;
    for (const CupsQueue& queue : ListCupsQueues()) {
        texts.push_back(queue.name + (queue.isDefault ? " (default)" : ""));
        v.portValues.push_back(QUEUE_PREFIX + queue.name);
    }
}

// The entry naming the text, or the first when none does.
int IndexOf(const std::vector<std::string>& names, const char* text) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    return 0;
}

void Prepare(DialogRun& run, PrinterSetupValues& v) {
    BindList(run.control(PRINTERS), v.printers);
    BindList(run.control(PORTS), v.ports);
    std::vector<std::string> portTexts;
    ListPorts(v, portTexts);
    AlreadyShown(FillTexts(v.printers.box, PRINTER_NAMES));
    AlreadyShown(FillTexts(v.ports.box, portTexts));
    v.printers.box.selected = IsPclType(printerSetup.printerType) ? 0 : 1;
    v.ports.box.selected = IndexOf(v.portValues, printerSetup.portName);
}

ResultCode Apply(DialogRun& run, PrinterSetupValues& v) {
    const char* type = PRINTER_TYPES[v.printers.box.selected == 0 ? 0 : 1];
    const std::string port = v.portValues[static_cast<std::size_t>(v.ports.box.selected < 0 ? 0 : v.ports.box.selected)];
    v.typeChanged = std::strcmp(type, printerSetup.printerType) != 0;
    const ResultCode rc = ApplyPrinterSetup(type, port.c_str());
    if (rc != RC_OK) v.typeChanged = false;
    // The dialog closes after a failure too: the message has said what to do.
    run.Finish(rc);
    return rc;
}

// The design measured with the new type's widths shows at once.
void AfterClose(const PrinterSetupValues& v, ResultCode result) {
    if (result == RC_OK && v.typeChanged) AlreadyShown(DrawPreview());
}

using Row = DialogRows<PrinterSetupValues>;
constexpr DialogItem<PrinterSetupValues> ITEMS[ITEM_COUNT] = {
    Row::List(28, 7, 42, 10, "^Printers", HELP_PRINTER_SETUP),
    Row::List(45, 7, 66, 15, "Por^ts", HELP_PRINTER_SETUP),
    Row::Button(27, 16, BUTTON_OK, HELP_PRINTER_SETUP),
    Row::Button(41, 16, BUTTON_CANCEL, HELP_PRINTER_SETUP),
    Row::Button(56, 16, BUTTON_HELP, HELP_PRINTER_SETUP),
};

const DialogSpec<PrinterSetupValues> PRINTER_SETUP_DIALOG = {
    .frame = {25, 5, 69, 19, "Print - Printer setup"},
    .controls = Controls(ITEMS),
    .firstFocus = PRINTERS,
    .helpTopic = HELP_PRINTER_SETUP,
    .prepare = Prepare,
    .apply = Apply,
    .afterClose = AfterClose};

// Everything OK may change, to be put back when the save fails.
struct SetupCopies {
    PrinterSetup current, configured;
    PrintOptions currentOptions, configuredOptions;
};

SetupCopies TakeCopies() {
    return {printerSetup, configuredPrinterSetup, printOptions, configuredPrintOptions};
}

void PutBack(const SetupCopies& copies) {
    printerSetup = copies.current;
    configuredPrinterSetup = copies.configured;
    printOptions = copies.currentOptions;
    configuredPrintOptions = copies.configuredOptions;
}

void SetBoth(const char* printerType, const char* portName) {
    for (PrinterSetup* setup : {&printerSetup, &configuredPrinterSetup}) {
        std::snprintf(setup->printerType, sizeof setup->printerType, "%s", printerType);
        std::snprintf(setup->portName, sizeof setup->portName, "%s", portName);
    }
    // Exposure and lateral reverse are PostScript's own.
    if (IsPclType(printerType)) {
        for (PrintOptions* options : {&printOptions, &configuredPrintOptions}) {
            options->exposure = 'P';
            options->lateralReverse = 0;
        }
    }
}

}  // namespace

ResultCode ApplyPrinterSetup(const char* printerType, const char* portName) {
    const SetupCopies before = TakeCopies();
    const bool typeChanged = std::strcmp(printerType, printerSetup.printerType) != 0;
    // The new type's table first: a type whose fonts cannot be loaded is
    // not saved (the next start would stop at it). The loader has shown
    // why and left the font list as it was.
    if (typeChanged) {
        const ResultCode loaded = LoadFontList(FontTableKind(printerType));
        if (loaded != RC_OK) return loaded;
    }
    SetBoth(printerType, portName);
    const ResultCode saved = WriteConfiguration(CANNOT_SAVE_TEXT);
    if (saved != RC_OK) {
        PutBack(before);
        // The table of before was loaded once: the save's failure is the one to report.
        if (typeChanged) AlreadyShown(LoadFontList(FontTableKind(printerSetup.printerType)));
        return saved;
    }
    if (typeChanged) {
        ConvertDesignFonts(before.current.printerType, printerType);
        SetLayoutPrinterType(printerType);
        // Quietly: the preview's redraw lays the design out again and shows
        // a refusal once.
        static_cast<void>(ComputeLayout(false));
    }
    return RC_OK;
}

ResultCode PrinterSetupDialog() {
    PrinterSetupValues values;
    return RunDialog(PRINTER_SETUP_DIALOG, values);
}
