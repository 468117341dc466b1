// What one EPS export costs: each design is exported by its own process
// (`kvx export DESIGN.KVX OUT.EPS`) and timed from fork to exit, with its
// peak resident memory from wait4, beside zint drawing the POSTNET bar code
// of the same ZIP Code as EPS (`zint -b POSTNET --filetype=EPS -d ZIP -o
// OUT.EPS`) in the same run. The designs are written first by the
// program's own mailpiece writer into a scratch directory: Business Reply
// and Courtesy Reply envelopes and cards with 9- and 11-digit ZIP Codes.
//   build/bench/kvx_bench_export [--runs N] [--program PATH] [--zint PATH]
//                                [--designs DIR] [--scratch DIR] [--keep]
// --designs takes the *.KVX files of DIR instead; --scratch makes the
// scratch directory in DIR instead of /tmp (the file system the files are
// written to, and forced to, counts in the times); --keep leaves it. zint comes from the Debian package zint; without it only the
// program's numbers are given. The numbers are only reported.
#include <fcntl.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/bench_design.h"
#include "bench/bench_process.h"
#include "bench/bench_report.h"
#include "files/configuration.h"
#include "files/mailpiece_file.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "model/zip_code.h"
#include "platform/program_directory.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A whole mailpiece should cost little more than one bar code alone.
constexpr double TIME_TARGET_RATIO = 0.9;
constexpr long RSS_TARGET_KB = 8 * 1024;

struct Options {
    std::string program = KVX_PROGRAM;
    std::string zint = "/usr/bin/zint";
    std::string designs;
    std::string scratch = "/tmp";
    int runs = 21;
    bool keep = false;
};

struct BenchDesign {
    const char* file;
    MPType type;
    std::initializer_list<const char*> address;
};

const BenchDesign DESIGNS[] = {
    {"BRENV.KVX",
     MP_BUSINESS_ENVELOPE,
     {"ACME WIDGET COMPANY", "ATTN ORDER DEPT", "PO BOX 1234", "SPRINGFIELD IL 62704-1234"}},
    {"BRCARD.KVX",
     MP_BUSINESS_CARD,
     {"NORTHWIND TRADERS", "PO BOX 98765", "SEATTLE WA 98109-9876"}},
    {"CRENV.KVX", MP_COURTESY_ENVELOPE, {"JANE Q PUBLIC", "123 MAIN ST", "ANYTOWN NY 12345-6789"}},
    {"CRCARD.KVX", MP_COURTESY_CARD, {"CUSTOMER SERVICE", "4500 ELM AVE", "DENVER CO 80202-4512"}},
};

// A new design of the shipped defaults with the type and address, laid
// out and saved.
bool WriteDesign(const BenchDesign& design, const std::string& path) {
    return FillDesign(design.type, design.address) && SaveDesign(path);
}

// The ZIP digits a design file holds, as the program reads it.
std::string ZipDigitsOf(const std::string& path) {
    SetElementIdsAndLabels();
    ResetMailpieceContent();
    mailpiece.settings = DefaultSettings;
    if (OpenMailpiece(path) != RC_OK) {
        std::fprintf(stderr, "%s\n", messageBuffer);
        return "";
    }
    return mailpiece.postnet.zipDigits;
}

struct Summary {
    bool sound = true;
    double medianMs = 0;
    long maxRssKb = 0;
    std::vector<double> times;
};

void Add(Summary& summary, const Cost& cost) {
    summary.sound = summary.sound && cost.sound;
    summary.times.push_back(cost.ms);
    summary.maxRssKb = std::max(summary.maxRssKb, cost.maxRssKb);
}

void Finish(Summary& summary) { summary.medianMs = Median(summary.times); }

struct DesignResult {
    std::string name;
    std::string zip;
    Summary kvx;
    Summary zint;
    std::vector<double> ratios;  // kvx over zint, one per round
    long epsBytes = 0;
    long zintBytes = 0;
};

bool RunOrSay(const std::vector<std::string>& arguments, const std::string& what,
              const std::string& log, Cost& cost) {
    cost = RunProcess(arguments, log);
    return cost.sound || ReportFailedRun(what, log);
}

// One warm-up round, then `runs` rounds of one run each: the two runs of a
// round meet the same machine, so their ratio is kept round by round. The
// program that goes first changes every round.
DesignResult Measure(const Options& options, bool haveZint, const std::string& design,
                     const std::string& zip, const std::string& scratch) {
    DesignResult result;
    result.name = fs::path(design).filename().string();
    result.zip = zip;
    std::string eps = scratch + "/OUT.EPS";
    std::string zintEps = scratch + "/zint.eps";
    std::string log = scratch + "/run.log";
    std::vector<std::string> kvx = {options.program, "export", design, eps};
    std::vector<std::string> zint = {options.zint, "-b", "POSTNET", "--filetype=EPS",
                                     "-d",         zip,  "-o",      zintEps};
    for (int round = 0; round <= options.runs; ++round) {
        Cost kvxCost, zintCost;
        bool zintFirst = haveZint && round % 2 == 1;
        std::remove(eps.c_str());
        std::remove(zintEps.c_str());
        if (zintFirst && !RunOrSay(zint, "zint for " + zip, log, zintCost)) haveZint = false;
        if (!RunOrSay(kvx, "kvx export " + result.name, log, kvxCost)) {
            result.kvx.sound = false;
            return result;
        }
        if (haveZint && !zintFirst && !RunOrSay(zint, "zint for " + zip, log, zintCost)) haveZint = false;
        if (round == 0) continue;
        Add(result.kvx, kvxCost);
        if (!haveZint) continue;
        Add(result.zint, zintCost);
        result.ratios.push_back(kvxCost.ms / zintCost.ms);
    }
    // A zint run that failed leaves no ratio to trust.
    result.zint.sound = haveZint;
    if (!haveZint) result.ratios.clear();
    Finish(result.kvx);
    Finish(result.zint);
    result.epsBytes = FileSize(eps);
    result.zintBytes = haveZint ? FileSize(zintEps) : 0;
    return result;
}

// What starting the process alone costs, with nothing to do but print its
// version: the floor under each program's numbers.
Summary ProcessFloor(const std::string& program, int runs, const std::string& scratch) {
    Summary floor;
    std::vector<std::string> arguments = {program, "--version"};
    for (int round = 0; round <= runs; ++round) {
        Cost cost = RunProcess(arguments, scratch + "/run.log");
        if (round > 0) Add(floor, cost);
    }
    Finish(floor);
    return floor;
}

void ReportFloors(const Options& options, bool haveZint, const std::string& scratch) {
    Summary kvx = ProcessFloor(options.program, options.runs, scratch);
    std::printf("Process floor (--version): kvx %.2f ms, %.2f MiB", kvx.medianMs,
                kvx.maxRssKb / 1024.0);
    if (haveZint) {
        Summary zint = ProcessFloor(options.zint, options.runs, scratch);
        std::printf("; zint %.2f ms, %.2f MiB", zint.medianMs, zint.maxRssKb / 1024.0);
    }
    std::printf("\n");
}

void Report(const std::vector<DesignResult>& results, bool haveZint, int runs) {
    std::printf(
        "%d rounds per design, one process each; times are medians, peak RSS the largest.\n"
        "kvx/zint is the median of the rounds' own ratios, with their middle half beside it.\n",
        runs);
    std::printf("%-12s %-12s %9s %9s %8s %9s %9s %8s %9s %13s\n", "design", "ZIP digits", "kvx ms",
                "kvx MiB", "EPS B", "zint ms", "zint MiB", "EPS B", "kvx/zint", "middle half");
    bool timeMet = true;
    bool memoryMet = true;
    for (const DesignResult& r : results) {
        bool paired = haveZint && !r.ratios.empty();
        double ratio = paired ? Median(r.ratios) : 0;
        std::printf("%-12s %-12s %9.2f %9.2f %8ld", r.name.c_str(), r.zip.c_str(), r.kvx.medianMs,
                    r.kvx.maxRssKb / 1024.0, r.epsBytes);
        if (paired)
            std::printf(" %9.2f %9.2f %8ld %8.2fx %6.2f-%.2fx", r.zint.medianMs,
                        r.zint.maxRssKb / 1024.0, r.zintBytes, ratio, Quantile(r.ratios, 0.25),
                        Quantile(r.ratios, 0.75));
        std::printf("\n");
        timeMet = timeMet && paired && ratio <= TIME_TARGET_RATIO;
        memoryMet = memoryMet && r.kvx.maxRssKb < RSS_TARGET_KB;
    }
    if (haveZint)
        std::printf("Target: a mailpiece in no more than %.1fx zint's time for its bar code: %s\n",
                    TIME_TARGET_RATIO, Verdict(timeMet));
    else
        std::printf(
            "zint was not found: apt-get install zint, then run again for the comparison\n");
    std::printf("Target: peak RSS under %ld MiB: %s\n", RSS_TARGET_KB / 1024, Verdict(memoryMet));
}

bool ParseOptions(int argc, char** argv, Options& options) {
    return ParseBenchOptions(
        argc, argv,
        {{"--program", &options.program},
         {"--zint", &options.zint},
         {"--designs", &options.designs},
         {"--scratch", &options.scratch},
         {"--runs", &options.runs, 1},
         {"--keep", &options.keep}},
        "[--runs N] [--program PATH] [--zint PATH] [--designs DIR] [--scratch DIR]\n"
        "          [--keep]");
}

// The design files to export: those of --designs, or new ones written into
// the scratch directory.
bool CollectDesigns(const Options& options, const std::string& scratch,
                    std::vector<std::string>& designs) {
    if (options.designs.empty()) {
        for (const BenchDesign& design : DESIGNS) {
            std::string path = scratch + "/" + design.file;
            if (!WriteDesign(design, path)) {
                std::fprintf(stderr, "could not write the design %s\n", design.file);
                return false;
            }
            designs.push_back(path);
        }
        return true;
    }
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(options.designs, error)) {
        std::string extension = entry.path().extension().string();
        if (strcasecmp(extension.c_str(), ".kvx") == 0)
            designs.push_back(fs::absolute(entry.path()).string());
    }
    std::sort(designs.begin(), designs.end());
    if (designs.empty()) std::fprintf(stderr, "no *.KVX files in %s\n", options.designs.c_str());
    return !designs.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (!LoadProgramSettings(options.program)) return 1;
    std::string scratch;
    if (!MakeScratchDirectory(options.scratch, "kvx_bench_export", scratch)) return 1;
    std::vector<std::string> designs;
    bool sound = CollectDesigns(options, scratch, designs);
    bool haveZint = access(options.zint.c_str(), X_OK) == 0;
    std::vector<DesignResult> results;
    for (const std::string& design : designs) {
        if (!sound) break;
        std::string zip = ZipDigitsOf(design);
        if (zip.empty()) {
            std::fprintf(stderr, "%s holds no ZIP Code for a bar code\n", design.c_str());
            sound = false;
            break;
        }
        results.push_back(Measure(options, haveZint, design, zip, scratch));
        sound = results.back().kvx.sound;
    }
    if (sound) {
        Report(results, haveZint, options.runs);
        ReportFloors(options, haveZint, scratch);
    }
    LeaveScratchDirectory(scratch, options.keep, "The designs and the last outputs");
    return sound ? 0 : 1;
}
