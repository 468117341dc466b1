// The print and export job as the dialogs run it: questions in the
// standard message box, the wait window over the dialog, and the texts
// for the job's results that the job leaves to the dialog.
#pragma once

#include "output/output_job.h"
#include "platform/result_code.h"

// Yes/No questions with No selected, and the "please wait" window.
JobScreen DialogJobScreen();

// Runs the job and makes sure that a failure is shown: a block that does
// not fit is told even when the job's own layout found it quietly.
ResultCode RunDialogJob(JobKind kind, const char* fileName, int overwriteCheck);
