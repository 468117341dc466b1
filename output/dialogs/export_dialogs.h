// Export to EPS: Export now (the Save As browser of the export kind and
// the EPS job) and Options (the separation the file is made for and the
// mailpiece's rotation).
#pragma once

#include <string>

#include "platform/result_code.h"

// The handler of Export to EPS > Export now: RC_OK when the file was
// written, the browser's RC_NOT_WRITTEN otherwise.
ResultCode ExportNow();

// The name Export now proposes: the design's file with its extension
// replaced by "EPS" (".EPS" appended when it has none), in the design's
// directory; "*.EPS" for an untitled design.
std::string ProposedExportName();

// The Save As browser's writer for the export: the EPS job into `path`. A
// failure the job has shown comes back as RC_DATA_NOT_AS_EXPECTED so that the
// browser adds nothing; the prolog's absence is told here (message 48).
ResultCode WriteEpsFile(const std::string& path, bool overwriteCheck);

// The handler of Export to EPS > Options.
ResultCode EpsOptionsDialog();
