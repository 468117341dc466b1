// How long the PostScript writer takes for a large print job: a sheet of
// two Business Reply cards, one above the other, with every mark, one page
// for each of seven inks, written to /tmp/kvx_postscript_bench.ps.
//   build/bench/kvx_postscript_bench [JOBS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_design.h"
#include "files/configuration.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "output/output_job.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"

namespace {

// Builds the card in memory, with no design file, by filling the global mailpiece from a blank
// value. The defaults go in first so that the fields set after them stand, and the layout is
// computed last, from the finished content. False means the layout failed.
bool MakeDesign() {
    mailpiece = Mailpiece{};
    SetElementIdsAndLabels();
    SetDefaultInks();
    ResetMailpieceContent();
    mailpiece.layout.type = MP_BUSINESS_CARD;
    SetDefaultFonts("PS1");
    MailpieceSettings& s = mailpiece.settings;
    s.cardLength = 6000, s.cardHeight = 4250;
    s.trimMarks = s.cornerMarks = s.registrationMarks = s.idText = 1;
    s.returnAddressLines = 4;
    s.returnAddressLineWeight = 7;
    for (int ink = 0; ink < INK_COUNT; ++ink) std::snprintf(s.inkNames[ink].data(), INK_NAME_SIZE, "Ink %d", ink);
    std::strcpy(mailpiece.permit.permitNumber, "1234");
    std::strcpy(mailpiece.permit.permitCity, "ANYTOWN");
    std::strcpy(mailpiece.permit.permitState, "NY");
    const char* lines[] = {"ACME WIDGETS", "ATTN ORDERS", "123 MAIN ST", "ANYTOWN NY 12345-6789"};
    // Four lines are copied, and lineCount below must agree with them.
    for (int i = 0; i < 4; ++i) std::strcpy(mailpiece.address.lines[i].text, lines[i]);
    mailpiece.address.lineCount = 4;
    // The nine digits of the last address line's ZIP Code without its hyphen, set by hand here, so
    // the two must be changed together.
    std::strcpy(mailpiece.postnet.zipDigits, "123456789");
    UseSevenInks();
    return ComputeLayout(false) == RC_OK;
}

}  // namespace

int main(int argc, char** argv) {
    int jobs = argc > 1 ? std::atoi(argv[1]) : 50;
    // The "../" is joined without a separator, so this relies on the executable's directory ending
    // in a slash.
    std::string directory = ExecutableDirectory() + "../";
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", directory.c_str());
    if (!FileExists(directory + "KVX.PS")) {
        std::fprintf(stderr, "KVX.PS is not in %s\n", directory.c_str());
        return 1;
    }
    SetLayoutPrinterType("PS1");
    if (!MakeDesign()) return 1;
    std::strcpy(paperPosition.paperEntry, "Letter|           8500  11000");
    paperPosition.across = 1;
    paperPosition.down = 2;
    std::strcpy(paperPosition.horizontalSpacing, "00000");
    // Two cards 4250 high with 250 between them take 8750 of the sheet's 11000.
    std::strcpy(paperPosition.verticalSpacing, "00250");
    printOptions.separations[0] = SEPARATION_ALL;
    // LIST_END closes the list after its single entry.
    printOptions.separations[1] = LIST_END;
    std::string target = "/tmp/kvx_postscript_bench.ps";
    // The port is a plain file path, so the job's output can be measured afterwards.
    std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s", target.c_str());

    // The clock starts after the setup, so design and layout are not counted.
    auto start = std::chrono::steady_clock::now();
    for (int job = 0; job < jobs; ++job) {
        if (RunOutputJob(JOB_PS_PRINT, nullptr, 0, JobScreen{}) != RC_OK) return 1;
    }
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    // Read after the clock has stopped; the size stays 0 when the file cannot be opened.
    std::FILE* file = std::fopen(target.c_str(), "rb");
    long size = 0;
    if (file != nullptr) {
        std::fseek(file, 0, SEEK_END);
        size = std::ftell(file);
        std::fclose(file);
    }
    std::remove(target.c_str());
    // The time is a mean: 50 jobs in 400 ms give 8.00 ms per job.
    std::printf("%d jobs of %ld bytes: %.2f ms per job\n", jobs, size, elapsed.count() / jobs);
    return 0;
}
