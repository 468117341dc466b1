/*
 * Holds the settings as two sets of globals, configured and current, and copies the first over the
 * second. Whole records are assigned, so later changes to a current record do not reach its
 * configured one.
 */
#include "files/settings_records.h"

std::int16_t configuredReservedConfigFlag = 0;
PrinterSetup configuredPrinterSetup;
PrintOptions configuredPrintOptions;
PaperPosition configuredPaperPosition;
EpsOptions configuredEpsOptions;
MailpieceSettings DefaultSettings;

std::int16_t reservedConfigFlag = 0;
PrinterSetup printerSetup;
PrintOptions printOptions;
PaperPosition paperPosition;
EpsOptions epsOptions;

void ResetSeparationChoices() {
    printOptions.separations[0] = SEPARATION_ALL;
    // The end mark directly after the first entry makes this a list of one; entries behind it keep
    // their old values.
    printOptions.separations[1] = LIST_END;
    epsOptions.separation = SEPARATION_COMPOSITE;
}

void CopyConfiguredToCurrent() {
    mailpiece.settings = DefaultSettings;
    reservedConfigFlag = configuredReservedConfigFlag;
    printerSetup = configuredPrinterSetup;
    printOptions = configuredPrintOptions;
    paperPosition = configuredPaperPosition;
    epsOptions = configuredEpsOptions;
}
