#include "output/proof.h"

#include <cstdio>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "files/output_stream.h"
#include "messages/message_file.h"
#include "messages/message_report.h"
#include "model/mailpiece.h"
#include "output/output_job.h"
#include "platform/file_io.h"

namespace {

constexpr const char* PRINT_AT_ACTUAL_SIZE =
    "[ {Catalog} << /ViewerPreferences << /PrintScaling /None >> >> /PUT pdfmark";

std::string Points(int inch1000) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", inch1000 * 72.0 / 1000.0);
    return text;
}

// Dots across a length at a resolution, rounded half up.
int Dots(int inch1000, int dpi) { return static_cast<int>((static_cast<long>(inch1000) * dpi + 500) / 1000); }

// Ghostscript reads the EPS on its standard input and writes the proof on
// its standard output; PostScript's own output goes to standard error so
// that nothing else lands in the proof.
std::vector<std::string> GhostscriptWords(const ProofRequest& request) {
    const MailpieceLayout& layout = mailpiece.layout;
    std::vector<std::string> words = {GHOSTSCRIPT_PROGRAM, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                      "-sstdout=%stderr"};
    if (request.format == PROOF_PDF) {
        words.insert(words.end(), {"-sDEVICE=pdfwrite", "-dAutoRotatePages=/None",
                                   "-dDEVICEWIDTHPOINTS=" + Points(layout.sheetWidth),
                                   "-dDEVICEHEIGHTPOINTS=" + Points(layout.sheetHeight), "-dFIXEDMEDIA",
                                   "-sOutputFile=-", "-c", PRINT_AT_ACTUAL_SIZE, "-f", "-"});
    } else {
        words.insert(words.end(),
                     {"-sDEVICE=pnggray", "-dTextAlphaBits=4", "-r" + std::to_string(request.dpi),
                      "-g" + std::to_string(Dots(layout.sheetWidth, request.dpi)) + "x" +
                          std::to_string(Dots(layout.sheetHeight, request.dpi)),
                      "-sOutputFile=-", "-"});
    }
    return words;
}

ResultCode GhostscriptMissing() {
    FormatMessage("Kestrova needs Ghostscript (%s) to make a proof. Install the Debian package %s "
                  "(apt-get install %s) and try again.",
                  GHOSTSCRIPT_PROGRAM, GHOSTSCRIPT_PACKAGE, GHOSTSCRIPT_PACKAGE);
    return ShowErrorAndFail(RC_PROOF_TOOL_MISSING);
}

// The EPS of the design as the export writes it, but never turned: the
// proof shows the piece as it lies.
ResultCode WriteEps(Output& eps, const char* target) {
    std::int16_t rotation = epsOptions.rotation;
    epsOptions.rotation = 0;
    ResultCode written = WriteJob(JOB_EPS_FILE, target, eps);
    epsOptions.rotation = rotation;
    return written;
}

// Runs Ghostscript into the opened proof file; the file is not closed.
ResultCode RunGhostscript(const ProofRequest& request, Output& proof) {
    Output eps;
    eps.name = "Ghostscript";
    eps.handle = OpenFilterCommand(GhostscriptWords(request), proof.handle);
    TakeCriticalErrorStatus();
    if (eps.handle == nullptr) {
        FormatMessage("Kestrova could not start Ghostscript (%s) to make the proof %s.", GHOSTSCRIPT_PROGRAM,
                      request.target);
        return ShowErrorAndFail(RC_PROOF_TOOL_MISSING);
    }
    ResultCode written = WriteEps(eps, request.target);
    if (written != RC_OK) {
        // The failed write was shown; Ghostscript ends at the end of its input.
        AbandonOutput(eps);
        return written;
    }
    ResultCode closed = CloseFile(eps.handle);
    eps.handle = nullptr;
    if (TakeCriticalErrorStatus() == FILE_STATUS_OK && closed == RC_OK) return RC_OK;
    FormatMessage("Ghostscript could not make the proof %s.", request.target);
    return ShowErrorAndFail(RC_WRITE_FAILED);
}

}  // namespace

ResultCode MakeProof(const ProofRequest& request) {
    ResultCode rc = LayOutAsJob(JOB_EPS_FILE);
    if (rc != RC_OK) return rc;
    if (FindOnPath(GHOSTSCRIPT_PROGRAM).empty()) return GhostscriptMissing();
    if (BeginsWithPortName(request.target)) return RC_PORT_NAME_AS_FILE;
    Output proof;
    rc = OpenOutput(request.target, !request.overwrite, proof, true);
    if (rc != RC_OK) return rc;
    rc = RunGhostscript(request, proof);
    if (rc != RC_OK) {
        AbandonOutput(proof);
        return rc;
    }
    return CloseOutput(proof);
}
