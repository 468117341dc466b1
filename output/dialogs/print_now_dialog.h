// Print - Print now: the number of copies, the required-information
// question, and the print job on the configured port.
#pragma once

#include "platform/result_code.h"

// The handler of Print > Print now. RC_OK after printing; RC_USER_STOPPED after
// Cancel or a question answered No; another code when the job failed and
// the dialog closed (message 31 shown).
ResultCode PrintNowDialog();
