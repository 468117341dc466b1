// A proof of the design before the print run: its EPS turned by Ghostscript
// into a PDF of exactly the layout area's size, or a PNG at a resolution.
// Ghostscript runs as a child process (-dSAFER, the EPS on its standard
// input); the proof is saved as every output is, so a failed proof leaves
// nothing half-written and an existing file as it was.
#pragma once

#include "platform/result_code.h"

enum ProofFormat { PROOF_PDF, PROOF_PNG };

constexpr int PROOF_DEFAULT_DPI = 300;
constexpr int PROOF_MIN_DPI = 36;
constexpr int PROOF_MAX_DPI = 1200;

// Ghostscript's program and the Debian package that brings it.
constexpr const char* GHOSTSCRIPT_PROGRAM = "gs";
constexpr const char* GHOSTSCRIPT_PACKAGE = "ghostscript";

struct ProofRequest {
    const char* target = "";  // the PDF or PNG file
    ProofFormat format = PROOF_PDF;
    int dpi = PROOF_DEFAULT_DPI;  // PNG only
    bool overwrite = false;       // replace an existing target
};

// Makes the proof of the current design, laid out as its EPS export, for the
// EPS separation in the EPS options (without their rotation). RC_OK; the
// codes of opening the target (RC_EMPTY_NAME, RC_CANNOT_CREATE,
// RC_PORT_NAME_AS_FILE, RC_TARGET_EXISTS, RC_PROGRAM_FILE, nothing shown);
// RC_PROOF_TOOL_MISSING without Ghostscript and RC_WRITE_FAILED when it fails
// (one message shown); or the layout's and the writer's codes.
ResultCode MakeProof(const ProofRequest& request);
