/*
 * Takes the global mailpiece from layout to a written PostScript, EPS or PCL 5 output.
 * RunOutputJob lays the design out, opens the port or file, lets the writer for the job's kind put
 * it, then closes or abandons the output. It does not ask about missing information:
 * CheckRequiredInfo does that, and a caller that wants the question calls it first. Questions and
 * notices reach the JobScreen callbacks through the shared messageBuffer, so each is formatted
 * just before its callback runs.
 */
#include "output/output_job.h"

#include <cstdio>
#include <cstring>

#include "files/file_name_check.h"
#include "files/output_stream.h"
#include "model/char_widths.h"
#include "model/font_numbers.h"
#include "model/geometry.h"
#include "model/imb_code.h"
#include "model/mp_type.h"
#include "output/block_placement.h"
#include "output/brm_block_fit.h"
#include "output/date_time_text.h"
#include "output/separation_list.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

constexpr MessageId MESSAGE_POSTNET_ABOVE_EMPTY_ADDRESS{69};
constexpr MessageId MESSAGE_POSTNET_BELOW_EMPTY_ADDRESS{70};
constexpr MessageId MESSAGE_INTERNAL_JOB_KIND{47};
constexpr const char* WAIT_TEXT = "Printing - please wait...";

bool IsPrintJob(JobKind kind) { return kind != JOB_EPS_FILE; }

bool IsPostScriptPrinter() { return std::strcmp(printerSetup.printerType, "PS1") == 0; }

// Each item brings its own leading space, so a bare comma separates them: " PERMIT CITY", then ",
// PERMIT STATE". The space left is size less the present length, so a list that grows too long is
// cut and still terminated.
void AppendMissing(char* text, std::size_t size, bool& first, const char* item) {
    std::size_t length = std::strlen(text);
    std::snprintf(text + length, size - length, "%s%s", first ? "" : ",", item);
    first = false;
}

// The question must already be in messageBuffer. A screen without the callback counts as a no, so
// nothing incomplete goes out unasked.
bool AskYesNo(const JobScreen& screen) {
    return screen.askYesNo != nullptr && screen.askYesNo(messageBuffer);
}

// The job is quiet about the design's own refusals (its size), but a text
// that no longer fits (the printer's widths are not the screen's) must not
// stop it unseen: the size is checked without messages, and the layout
// past it, whose only message of its own is that fit's, says which text.
ResultCode CheckSizeQuietly() {
    Inch1000 length = 0, height = 0;
    ResultCode measured = GetMPHorzVert(length, height);
    if (measured != RC_OK) return measured;
    return CheckSize(length, height, false);
}

// An EPS file is measured in the PostScript fonts whatever printer is
// configured: a design made for a PCL 5 printer has its address measured
// in the PostScript equivalents of its fonts, which the writer uses too;
// its own font numbers stay as they are.
ResultCode LayOutForJob(JobKind kind, bool sizeChecked) {
    if (sizeChecked) {
        ResultCode sized = CheckSizeQuietly();
        if (sized != RC_OK) return sized;
    }
    bool convert = kind == JOB_EPS_FILE && !IsPostScriptPrinter();
    if (!convert) return LayOutDesign(mailpiece, LayoutRules{layoutPrinterType, false, true});
    // The layout works on a copy, so a failure leaves the mailpiece with its old layout and its
    // own fonts.
    Mailpiece measured = mailpiece;
    for (TextLine& line : measured.address.lines) line.font = PostScriptFontNumber(line.font);
    ResultCode laidOut = LayOutDesign(measured, LayoutRules{PRINTER_PS1, false, true});
    if (laidOut != RC_OK) return laidOut;
    // The design's own font numbers go back in before the copy replaces the mailpiece; otherwise
    // the export would leave PostScript numbers in a PCL 5 design.
    for (int line = 0; line < ADDRESS_LINE_COUNT; ++line)
        measured.address.lines[line].font = mailpiece.address.lines[line].font;
    mailpiece = measured;
    return RC_OK;
}

// A Courtesy Reply piece has no business-reply block: nothing to measure,
// nothing to fit.
ResultCode MeasureBrmText(JobKind kind, Inch1000& width) {
    // The width then stays at the 0 both callers start with, and FitBlock does not use it, by the
    // same test.
    if (IsCourtesyReply()) return RC_OK;
    // An EPS file takes the PostScript width even when a PCL 5 printer is configured.
    return kind == JOB_PCL_PRINT ? BrmTextWidthPCL(width) : BrmTextWidthPS(width);
}

ResultCode FitBlock(Inch1000 width) { return IsCourtesyReply() ? RC_OK : FitBusinessReplyBlock(width); }

// Builds the writer's context for an opened output.
void PrepareJob(OutputJob& job, JobKind kind, const char* fileName) {
    // WriteJob has set the output before this. The file name is read for an EPS file alone, and is
    // cut to the field if it is too long.
    job.kind = kind;
    BuildSeparationList(kind, job.separations);
    PaperEntrySize(paperPosition.paperEntry, job.paperWidth, job.paperHeight);
    if (IsPrintJob(kind)) {
        BlockPlacement block = ComputeBlockPlacement();
        job.blockLeft = block.left;
        job.blockTop = block.top;
    }
    DateTimeText(job.dateTime);
    job.title = MailpieceTitle(mailpiece.layout.type);
    if (kind == JOB_EPS_FILE) std::snprintf(job.exportFileName, sizeof job.exportFileName, "%s", FileNamePart(fileName).c_str());
}

ResultCode RunWriter(const OutputJob& job) {
    switch (job.kind) {
    case JOB_PS_PRINT:
    case JOB_EPS_FILE: return WritePostScriptJob(job);
    case JOB_PCL_PRINT: return WritePclJob(job);
    }
    // Reached only by a value outside the three kinds. The switch has no default, so a compiler
    // can point out a kind added later.
    return ShowInternalError(MESSAGE_INTERNAL_JOB_KIND);
}

}  // namespace

// The width is measured before the layout and held for the fit after it. The first failure ends
// the sequence; when the fit is what fails, the mailpiece already holds the new layout.
ResultCode LayOutAsJob(JobKind kind, bool sizeChecked) {
    Inch1000 width = 0;
    ResultCode measured = MeasureBrmText(kind, width);
    if (measured != RC_OK) return measured;
    ResultCode laidOut = LayOutForJob(kind, sizeChecked);
    if (laidOut != RC_OK) return laidOut;
    return FitBlock(width);
}

// Measures and fits as LayOutAsJob does but leaves out the layout, so the mailpiece must already
// be laid out for this kind.
ResultCode FitAsJob(JobKind kind) {
    Inch1000 width = 0;
    ResultCode measured = MeasureBrmText(kind, width);
    if (measured != RC_OK) return measured;
    return FitBlock(width);
}

// The output must be open, and it stays open: closing or abandoning it is the caller's work. The
// job points into output and its name, so neither may change while the writer runs.
ResultCode WriteJob(JobKind kind, const char* fileName, Output& output) {
    OutputJob job;
    job.output = &output;
    job.outputName = output.name.c_str();
    PrepareJob(job, kind, fileName);
    return RunWriter(job);
}

// The number is read in the numbering of the configured printer type, so a number that is already
// PostScript must not be passed again while another type is configured.
FontIndex PostScriptFontNumber(FontIndex font) {
    if (IsPostScriptPrinter()) return font;
    return ConvertFontNumber(printerSetup.printerType, "PS1", font);
}

bool IsCourtesyReply() { return ReplyKind(mailpiece.layout.type) == REPLY_COURTESY; }

// The titles are literals, so the pointer stays valid for as long as the program runs.
const char* MailpieceTitle(MPType type) {
    switch (type) {
    case MP_BUSINESS_ENVELOPE:
    case MP_BUSINESS_ENVELOPE_NO_POSTNET: return "Business Reply Envelope";
    case MP_BUSINESS_CARD:
    case MP_BUSINESS_CARD_NO_POSTNET: return "Business Reply Card";
    case MP_COURTESY_ENVELOPE: return "Courtesy Reply Envelope";
    case MP_COURTESY_CARD: return "Courtesy Reply Card";
    default: return "TBD";
    }
}

// True means that something is missing and the question stands ready in messageBuffer. The permit
// fields count for business reply only: a courtesy piece with no permit city is not asked about
// it.
bool RequiredInfoQuestion(JobKind kind) {
    const Mailpiece& m = mailpiece;
    bool business = !IsCourtesyReply();
    bool missingAddress = m.address.lineCount == 0;
    bool missingNumber = business && m.permit.permitNumber[0] == 0;
    bool missingCity = business && m.permit.permitCity[0] == 0;
    bool missingState = business && m.permit.permitState[0] == 0;
    bool missingMailerId = ImbMailerIdMissing(m);
    if (!missingAddress && !missingNumber && !missingCity && !missingState && !missingMailerId) return false;

    char text[MESSAGE_BUFFER_SIZE] =
        "Some of the required information hasn't been entered for this mailpiece. The following "
        "information is missing:";
    // The text ends in a colon, so the first item goes without a comma.
    bool first = true;
    if (missingAddress) AppendMissing(text, sizeof text, first, " MAILING ADDRESS");
    if (missingNumber) AppendMissing(text, sizeof text, first, " PERMIT NUMBER");
    if (missingCity) AppendMissing(text, sizeof text, first, " PERMIT CITY");
    if (missingState) AppendMissing(text, sizeof text, first, " PERMIT STATE");
    if (missingMailerId) AppendMissing(text, sizeof text, first, " MAILER ID");
    if (IsPrintJob(kind))
        FormatMessage("%s. Do you want to print the mailpiece anyway?", text);
    else
        FormatMessage("%s. Do you want to create the %s file anyway?", text, "EPS");
    return true;
}

// RC_GO_AHEAD means nothing was missing, RC_MISSING_ACCEPTED that the user said yes twice, and
// RC_DECLINED a no to either question.
ResultCode CheckRequiredInfo(JobKind kind, const JobScreen& screen) {
    int position = mailpiece.settings.postnetPosition;
    bool withAddress = position == POSTNET_ABOVE_ADDRESS || position == POSTNET_BELOW_ADDRESS;
    // A courtesy piece whose POSTNET position depends on an empty address is refused outright; a
    // business piece in the same state only gets the question below.
    if (IsCourtesyReply() && withAddress && mailpiece.address.lineCount == 0) {
        const bool above = position == POSTNET_ABOVE_ADDRESS;
        const MessageId message =
            above ? MESSAGE_POSTNET_ABOVE_EMPTY_ADDRESS : MESSAGE_POSTNET_BELOW_EMPTY_ADDRESS;
        return ShowMessageAndFail(message, RC_POSTNET_WITHOUT_ADDRESS);
    }
    if (!RequiredInfoQuestion(kind)) return RC_GO_AHEAD;
    if (!AskYesNo(screen)) return RC_DECLINED;
    if (IsPrintJob(kind))
        FormatMessage("Are you sure you want to print this mailpiece even though it doesn't meet "
                      "U.S. Postal Service requirements?");
    else
        FormatMessage("Are you sure you want to export this mailpiece to an %s file even though it "
                      "doesn't meet U.S. Postal Service requirements?",
                      "EPS");
    return AskYesNo(screen) ? RC_MISSING_ACCEPTED : RC_DECLINED;
}

ResultCode RunOutputJob(JobKind kind, const char* fileName, int overwriteCheck,
                        const JobScreen& screen) {
    // The layout comes before the output is opened, so a design that does not fit leaves the file
    // or port untouched.
    ResultCode fitted = LayOutAsJob(kind);
    if (fitted != RC_OK) return fitted;

    const char* outputName = IsPrintJob(kind) ? printerSetup.portName : fileName;
    // Refused before opening, or the export could go to a port. Nothing is shown here; the caller
    // gets the code.
    if (kind == JOB_EPS_FILE && BeginsWithPortName(fileName)) return RC_PORT_NAME_AS_FILE;
    Output output;
    ResultCode opened = OpenOutput(outputName, overwriteCheck != 0, output, true);
    if (opened != RC_OK) return opened;

    bool waitWindow = IsPrintJob(kind) && screen.openWaitWindow != nullptr;
    if (waitWindow) {
        FormatMessage("%s", WAIT_TEXT);
        screen.openWaitWindow(messageBuffer);
    }
    ResultCode written = WriteJob(kind, fileName, output);
    // Closed before the result is looked at, so the wait window goes away after a failure too.
    if (waitWindow && screen.closeWaitWindow != nullptr) screen.closeWaitWindow(written == RC_OK);

    if (written != RC_OK) {
        // A file keeps what it held before; a port has had what was sent.
        AbandonOutput(output);
        return written;
    }
    // A failed close has been shown ("Kestrova can't write to ..."), and a
    // queue's refusal in CUPS's words.
    const ResultCode closed = CloseOutput(output);
    // Waits for a good close, so a job that the queue refused is not reported as sent.
    if (closed == RC_OK && output.jobId > 0 && screen.reportSent != nullptr) {
        FormatMessage("Sent to %s, job %d", output.name.c_str(), output.jobId);
        screen.reportSent(messageBuffer);
    }
    return closed;
}

// Any type that is not PCL counts as PostScript here, whereas FontTableKind gives 0 for an unknown
// type.
JobKind PrinterJobKind() { return IsPclType(printerSetup.printerType) ? JOB_PCL_PRINT : JOB_PS_PRINT; }
