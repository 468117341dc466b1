// The failures that a print or export job leaves to whoever asked for it:
// the job shows every other failure where it happens, and these the print
// and export dialogs and the command line report alike.
#pragma once

#include "platform/result_code.h"

// Shows the text of such a failure and gives true: the prolog missing
// (RC_PROLOG_MISSING) or a port that does not take the job
// (RC_PORT_CANNOT_OPEN, RC_PORT_NOT_READY), naming `portName`. False, with
// nothing shown, for any other code.
bool ShowJobFailure(ResultCode code, const char* portName);
