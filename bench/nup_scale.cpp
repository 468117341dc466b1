// How print jobs grow with the n-up block: a Business Reply envelope with
// every mark and seven inks, printed by `kvx print` as its own process in
// blocks of 1, 16, 64, 1024 and 9801 mailpieces (1 x 1 to 99 x 99), as one
// composite page and as seven separations, for a PostScript and a PCL 5
// printer. Each PostScript file is then interpreted by Ghostscript's
// nullpage device, so that the program's time stands beside the time a
// PostScript interpreter needs for the same file.
//   build/bench/kvx_bench_nup [--runs N] [--largest N] [--program PATH]
//                             [--gs PATH] [--keep]
// --largest leaves out the blocks of more mailpieces than N. The numbers
// are only reported.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_design.h"
#include "bench/bench_process.h"
#include "bench/bench_report.h"
#include "files/configuration.h"
#include "files/mailpiece_file.h"
#include "files/paper_position_file.h"
#include "model/mailpiece.h"

namespace {

// A job's writing should take a fraction of its interpretation.
constexpr double GS_TARGET_RATIO = 0.33;
constexpr long RSS_TARGET_KB = 4 * 1024;

struct Options {
    std::string program = KVX_PROGRAM;
    std::string gs = "/usr/bin/gs";
    int runs = 5;
    int largest = 9801;
    bool keep = false;
};

const int BLOCK_SIDES[] = {1, 4, 8, 32, 99};

// The envelope with all four kinds of perimeter marks, the ID text, return
// address lines and seven inks in use: one page each.
bool WriteNupDesign(const std::string& path) {
    if (!FillDesign(MP_BUSINESS_ENVELOPE,
                    {"ACME WIDGET COMPANY", "ATTN ORDER DEPT", "PO BOX 1234",
                     "SPRINGFIELD IL 62704-1234"}))
        return false;
    MailpieceSettings& s = mailpiece.settings;
    s.trimMarks = s.cornerMarks = s.registrationMarks = s.idText = 1;
    s.returnAddressLines = 4;
    for (int ink = 0; ink < INK_COUNT; ++ink)
        std::snprintf(s.inkNames[ink].data(), INK_NAME_SIZE, "Ink %d", ink);
    UseSevenInks();
    return SaveDesign(path);
}

// A paper/position file of side x side mailpieces on Letter paper, edge to
// edge; the design is saved beside it under its own name.
bool WritePaperFile(const std::string& path, const std::string& design, int side) {
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", design.c_str());
    paperPosition = PaperPosition{};
    std::strcpy(paperPosition.paperEntry, "Letter|           8500  11000");
    paperPosition.across = static_cast<std::int16_t>(side);
    paperPosition.down = static_cast<std::int16_t>(side);
    for (char* text : {paperPosition.fromLeft, paperPosition.fromTop, paperPosition.horizontalSpacing,
                       paperPosition.verticalSpacing})
        std::strcpy(text, "00000");
    return WritePaperPositionFile(path, false) == RC_OK;
}

struct Job {
    const char* printer;     // "PS1" or "PCL5"
    const char* separations; // "composite" or "all"
};

const Job JOBS[] = {{"PS1", "composite"}, {"PS1", "all"}, {"PCL5", "composite"}, {"PCL5", "all"}};

struct Row {
    int pieces = 0;
    int side = 0;
    Job job{};
    long bytes = 0;
    std::vector<double> kvxMs;
    long maxRssKb = 0;
    std::vector<double> gsMs;
    std::vector<double> ratios;
};

bool IsPostScript(const Job& job) { return std::strcmp(job.printer, "PS1") == 0; }

// One warm-up round and `runs` measured ones; in each, the file just
// written goes to Ghostscript when there is one.
bool Measure(const Options& options, bool haveGs, const std::string& scratch, Row& row) {
    std::string design = scratch + "/NUP.KVX";
    std::string paper = scratch + "/NUP" + std::to_string(row.side) + ".PPN";
    std::string out = scratch + (IsPostScript(row.job) ? "/NUP.PS" : "/NUP.PCL");
    std::string log = scratch + "/run.log";
    std::vector<std::string> kvx = {options.program, "print",     design,         "--paper", paper,
                                    "--printer",     row.job.printer, "--separations", row.job.separations,
                                    "--to",          out,       "--overwrite"};
    std::vector<std::string> gs = {options.gs,         "-q",     "-dSAFER", "-dNOPAUSE", "-dBATCH",
                                   "-sDEVICE=nullpage", out};
    bool interpret = haveGs && IsPostScript(row.job);
    for (int round = 0; round <= options.runs; ++round) {
        Cost written = RunProcess(kvx, log);
        if (!written.sound) return ReportFailedRun("kvx print", log);
        row.bytes = FileSize(out);
        Cost interpreted;
        if (interpret) {
            interpreted = RunProcess(gs, log);
            if (!interpreted.sound) return ReportFailedRun("gs", log);
        }
        if (round == 0) continue;
        row.kvxMs.push_back(written.ms);
        row.maxRssKb = std::max(row.maxRssKb, written.maxRssKb);
        if (!interpret) continue;
        row.gsMs.push_back(interpreted.ms);
        row.ratios.push_back(written.ms / interpreted.ms);
    }
    std::remove(out.c_str());
    return true;
}

void Report(const std::vector<Row>& rows, int runs) {
    std::printf("kvx print, one process per job, median of %d runs; gs: the nullpage device on the\n"
                "same file; kvx/gs the median of the runs' own ratios. Peak RSS the largest run.\n",
                runs);
    std::printf("%6s %7s %-5s %-9s %12s %10s %12s %8s %10s %8s\n", "pieces", "block", "type",
                "pages", "bytes", "kvx ms", "us/piece", "kvx MiB", "gs ms", "kvx/gs");
    bool gsMet = false, gsMeasured = false, rssMet = true, largestMeasured = false;
    for (const Row& row : rows) {
        double ms = Median(row.kvxMs);
        std::printf("%6d %3dx%-3d %-5s %-9s %12ld %10.2f %12.2f %8.2f", row.pieces, row.side, row.side,
                    row.job.printer, row.job.separations, row.bytes, ms, 1000.0 * ms / row.pieces,
                    row.maxRssKb / 1024.0);
        if (!row.ratios.empty())
            std::printf(" %10.2f %8.3f", Median(row.gsMs), Median(row.ratios));
        std::printf("\n");
        if (row.side == 99) {
            largestMeasured = true;
            rssMet = rssMet && row.maxRssKb < RSS_TARGET_KB;
            if (IsPostScript(row.job) && std::strcmp(row.job.separations, "all") == 0 &&
                !row.ratios.empty()) {
                gsMeasured = true;
                gsMet = Median(row.ratios) < GS_TARGET_RATIO;
            }
        }
    }
    if (gsMeasured)
        std::printf("Target: 99 x 99 in seven separations under %.2f of Ghostscript's time: %s\n",
                    GS_TARGET_RATIO, Verdict(gsMet));
    if (largestMeasured)
        std::printf("Target: peak RSS under %ld MiB at 99 x 99: %s\n", RSS_TARGET_KB / 1024,
                    Verdict(rssMet));
}

bool ParseOptions(int argc, char** argv, Options& options) {
    return ParseBenchOptions(argc, argv,
                             {{"--program", &options.program},
                              {"--gs", &options.gs},
                              {"--runs", &options.runs, 1},
                              {"--largest", &options.largest},
                              {"--keep", &options.keep}},
                             "[--runs N] [--largest N] [--program PATH] [--gs PATH] [--keep]");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (!LoadProgramSettings(options.program)) return 1;
    std::string scratch;
    if (!MakeScratchDirectory("/tmp", "kvx_bench_nup", scratch)) return 1;
    bool sound = WriteNupDesign(scratch + "/NUP.KVX");
    if (!sound) std::fprintf(stderr, "could not write the design\n");
    bool haveGs = access(options.gs.c_str(), X_OK) == 0;
    std::vector<Row> rows;
    for (int side : BLOCK_SIDES) {
        if (!sound || side * side > options.largest) break;
        std::string paper = scratch + "/NUP" + std::to_string(side) + ".PPN";
        sound = WritePaperFile(paper, scratch + "/NUP.KVX", side);
        if (!sound) std::fprintf(stderr, "could not write %s\n", paper.c_str());
        for (const Job& job : JOBS) {
            if (!sound) break;
            Row row;
            row.pieces = side * side;
            row.side = side;
            row.job = job;
            sound = Measure(options, haveGs, scratch, row);
            rows.push_back(row);
        }
    }
    if (sound) Report(rows, options.runs);
    if (!haveGs) std::printf("Ghostscript was not found at %s: no interpretation times\n", options.gs.c_str());
    LeaveScratchDirectory(scratch, options.keep, "The design and the paper files");
    return sound ? 0 : 1;
}
