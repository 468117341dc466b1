// The print and export job: the required-information check, and the one job
// that fits the business-reply block, opens the port or file, places the
// n-up block, lists the separations and hands everything to the PostScript
// or the PCL 5 writer.
#pragma once

#include <cstdint>

#include "files/configuration.h"
#include "model/mailpiece.h"
#include "output/date_time_text.h"
#include "output/job_kind.h"
#include "platform/result_code.h"

struct Output;  // files/output_stream.h

constexpr int JOB_FILE_NAME_SIZE = 256;

// Everything a writer needs besides the design and the current settings
// records (PaperPosition, PrintOptions, EpsOptions, PrinterSetup), which it
// reads itself. Both writers take the same context.
struct OutputJob {
    JobKind kind = JOB_PS_PRINT;
    Output* output = nullptr;    // open; the writer neither opens nor closes it
    const char* outputName = "";  // the port or the file, as opened
    // Separation codes (ink 0-6 or SEPARATION_COMPOSITE), one page each,
    // ended by LIST_END; an EPS job has exactly one.
    std::int16_t separations[SEPARATION_LIST_SIZE] = {LIST_END};
    // The paper entry's two numbers, width first.
    Inch1000 paperWidth = 0;
    Inch1000 paperHeight = 0;
    // Page coordinates of the n-up block's left and top edges (from the
    // bottom of the page). 32 bits: a block larger than the page is placed
    // as computed, partly outside.
    std::int32_t blockLeft = 0;
    std::int32_t blockTop = 0;
    char dateTime[DATE_TIME_TEXT_SIZE] = {};
    const char* title = "";                        // mailpiece title
    char exportFileName[JOB_FILE_NAME_SIZE] = {};  // EPS only, without directory
};

// What the job needs from the screen, when there is one: the yes/no
// question box (No selected) and the "please wait" window of print jobs.
// A null member means there is no screen: a question is answered No, and
// no wait window is shown.
struct JobScreen {
    // Asks messageBuffer's text; true for Yes.
    bool (*askYesNo)(const char* question) = nullptr;
    // Opens the wait window showing the text (dialog context saved).
    void (*openWaitWindow)(const char* text) = nullptr;
    // Closes it again (dialog context restored); after a successful job it
    // first keeps the window shown for two seconds.
    void (*closeWaitWindow)(bool succeeded) = nullptr;
    // Tells where a job that a print queue took went, and its id:
    // "Sent to CUPS:office, job 12".
    void (*reportSent)(const char* text) = nullptr;
};

// A font number of the design in the PostScript numbering: a design made
// for a PCL 5 printer has its fonts converted, as its EPS file and the
// measuring of its business-reply block need them.
FontIndex PostScriptFontNumber(FontIndex font);

// "Business Reply Envelope", "Courtesy Reply Card", ... or "TBD" (label forms).
const char* MailpieceTitle(MPType type);

// True when the current design is a Courtesy Reply piece, which has no
// business-reply block (outline, BRM text, permit, postage-paid line) and
// no horizontal bars.
bool IsCourtesyReply();

// The print job of the configured printer type: PCL 5 or PostScript.
JobKind PrinterJobKind();

// Asks before a mailpiece without its address or permit data goes out:
// RC_GO_AHEAD, RC_MISSING_ACCEPTED (the user said Yes twice), RC_DECLINED, or
// RC_POSTNET_WITHOUT_ADDRESS (a Courtesy Reply POSTNET code with no address,
// message shown).
ResultCode CheckRequiredInfo(JobKind kind, const JobScreen& screen);
// Builds the first question into messageBuffer; false when nothing is
// missing.
bool RequiredInfoQuestion(JobKind kind);

// Lays the design out as a job of the kind does before it writes: the
// layout quiet about the design's size but saying which text does not fit,
// in the fonts the job measures with, and the business-reply block fitted
// to the printer's fonts. With sizeChecked false the mailable-size check
// is left out, for a report that measures the size itself.
ResultCode LayOutAsJob(JobKind kind, bool sizeChecked = true);

// LayOutAsJob for a design already laid out in the fonts the job measures
// with (a print job's are the printer's, which an opened design is laid
// out in): only the business-reply block is fitted.
ResultCode FitAsJob(JobKind kind);

// Writes a job of the design as laid out by LayOutAsJob into an output that
// is open (output.name is the name its write failures show); fileName is
// the EPS file's name (JOB_EPS_FILE only). The output stays open.
ResultCode WriteJob(JobKind kind, const char* fileName, Output& output);

// Runs one print or export job. fileName is the EPS file (JOB_EPS_FILE only);
// overwriteCheck 1 refuses to replace an existing file (RC_TARGET_EXISTS).
ResultCode RunOutputJob(JobKind kind, const char* fileName, int overwriteCheck,
                        const JobScreen& screen);

// The writers. Each writes the whole job into job.output, every mailpiece
// from the print plan of its page's separation, and returns RC_OK or the
// first failure's code.
ResultCode WritePostScriptJob(const OutputJob& job);
ResultCode WritePclJob(const OutputJob& job);

// The width of the BUSINESS REPLY MAIL text in the printer's fonts,
// PostScript or PCL 5.
ResultCode BrmTextWidthPS(Inch1000& width);
ResultCode BrmTextWidthPCL(Inch1000& width);
