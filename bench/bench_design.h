// What the process benchmarks share: the program's settings as it would
// read them, and designs written with its own mailpiece writer.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "files/configuration.h"
#include "files/mailpiece_file.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "model/zip_code.h"
#include "platform/program_directory.h"
#include "messages/message_report.h"

inline ResultCode PrintToStandardError(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    return RC_OK;
}

// The run-time files and settings of the program at `program`.
inline bool LoadProgramSettings(const std::string& program) {
    SetErrorPresenter(PrintToStandardError);
    screenReady = true;
    if (LocateProgramDirectory(program.c_str()) != RC_OK) return false;
    if (ReadConfiguration() != RC_OK || ReadDefaults() != RC_OK) return false;
    CopyConfiguredToCurrent();
    SetLayoutPrinterType(printerSetup.printerType);
    return true;
}

// Fills the current design with the shipped defaults, the type and the
// address; its ZIP Code is found by the address rules. Not yet laid out.
inline bool FillDesign(MPType type, std::initializer_list<const char*> address) {
    mailpiece = Mailpiece{};
    SetElementIdsAndLabels();
    SetDefaultInks();
    ResetMailpieceContent();
    mailpiece.settings = DefaultSettings;
    mailpiece.layout.type = type;
    SetDefaultFonts(printerSetup.printerType);
    bool courtesy = type >= MP_COURTESY_ENVELOPE;
    if (courtesy)
        std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-37s",
                      "PLACE STAMP HERE");
    std::strcpy(mailpiece.permit.permitNumber, "1234");
    std::strcpy(mailpiece.permit.permitCity, "ANYTOWN");
    std::strcpy(mailpiece.permit.permitState, "NY");
    for (auto& line : addressWorkingLines) line[0] = 0;
    int count = 0;
    for (const char* line : address)
        std::snprintf(addressWorkingLines[count++], TEXT_LINE_SIZE, "%s", line);
    int lineCount = 0;
    if (AnalyseAddress(courtesy ? REPLY_COURTESY : REPLY_BUSINESS, true, addressWorkingLines,
                       lineCount) != RC_OK)
        return false;
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i)
        std::snprintf(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, "%.*s", TEXT_LINE_SIZE - 1,
                      addressWorkingLines[i]);
    mailpiece.address.lineCount = static_cast<std::int16_t>(lineCount);
    return true;
}

// Gives the elements of the current design seven inks, 0 to 6 (6 is
// white): a print job of every separation has seven pages.
inline void UseSevenInks() {
    mailpiece.address.line1Ink = 1;
    mailpiece.address.otherLinesInk = 2;
    mailpiece.fim.ink = 3;
    mailpiece.horizBars.ink = 4;
    mailpiece.postageBlock.boxInk = 5;
    mailpiece.postnet.ink = INK_WHITE;
}

// Lays the current design out and saves it.
inline bool SaveDesign(const std::string& path) {
    return ComputeLayout(true) == RC_OK && SaveMailpiece(path, false) == RC_OK;
}
