/*
 * Sends lines of output to a port, a print queue or a disk file through one Output record.
 * OpenOutput picks the kind of target from the name, the write functions pass text through the
 * shared lineBuffer to WritePiece, and CloseOutput finishes the work. For a queue, the writes go
 * to a job file that is submitted only after it has closed without error. A failed write sets
 * output.failed, which makes later writes return at once and CloseOutput abandon the handle.
 */
#include "files/output_stream.h"

#include <cstring>

#include "files/settings_records.h"
#include "files/file_name_check.h"
#include "files/line_format.h"
#include "model/size_lists.h"
#include "platform/cups_queue.h"
#include "platform/program_directory.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

// One buffer serves every Output, so text placed here must be written before the next formatted
// write replaces it.
char lineBuffer[LINE_BUFFER_SIZE];

namespace {

// A port's command that failed says why in its own words.
ResultCode ReportWriteFailure(Output& output) {
    output.failed = true;
    const std::string said = PortCommandSaid(output.handle);
    // A name ending in a colon gets only a space before the reason: "LPT1:" gives "LPT1: reason",
    // while "out" gives "out: reason". back() needs a name that is not empty.
    if (said.empty()) FormatMessage("Kestrova can't write to %s", output.name.c_str());
    else FormatMessage("Kestrova can't write to %s%s%s", output.name.c_str(),
                       output.name.back() == ':' ? " " : ": ", said.c_str());
    return ShowErrorAndFail(RC_WRITE_FAILED);
}

// Writes the first `length` bytes of lineBuffer.
ResultCode WritePiece(Output& output, std::size_t length) {
    // Stopping here means a failure is shown once, not again for each remaining line.
    if (output.failed) return RC_WRITE_FAILED;
    // The status taken after the write must be this write's alone.
    TakeCriticalErrorStatus();
    int written = WriteBytes(output.handle, lineBuffer, length);
    int status = TakeCriticalErrorStatus();
    if (written < 0 || status != FILE_STATUS_OK) return ReportWriteFailure(output);
    return RC_OK;
}

// The queue's job goes in a file of its own until it is whole.
ResultCode OpenQueueJob(Output& output) {
    output.queueFile = NewCupsJobFile();
    if (output.queueFile.empty()) return RC_PORT_CANNOT_OPEN;
    output.handle = OpenFile(output.queueFile, OpenMode::WRITE_DERIVED);
    if (output.handle != nullptr) return RC_OK;
    RemoveCupsJobFile(output.queueFile);
    output.queueFile.clear();
    return RC_PORT_CANNOT_OPEN;
}

// Hands the whole job to its queue as the printer type's document, on the
// chosen paper.
ResultCode SubmitQueueJob(Output& output) {
    CupsJob job;
    job.queue = QueueOfName(output.name);
    job.file = output.queueFile;
    job.title = NamePart(mailpieceFileName);
    // Only the first two characters count: "PC" selects PCL, and any other type is sent as
    // PostScript.
    job.format = std::strncmp(printerSetup.printerType, "PC", 2) == 0 ? "application/vnd.hp-pcl"
                                                                       : "application/postscript";
    EntryNumbers(paperPosition.paperEntry, job.paperWidth, job.paperHeight);
    std::string error;
    output.jobId = SubmitCupsJob(job, error);
    // The job file goes whether or not the queue took the job; jobId and error already hold the
    // outcome.
    RemoveCupsJobFile(output.queueFile);
    output.queueFile.clear();
    if (output.jobId > 0) return RC_OK;
    output.failed = true;
    FormatMessage("Kestrova can't print on %s: %s", output.name.c_str(), error.c_str());
    return ShowErrorAndFail(RC_WRITE_FAILED);
}

// Tests by opening, so a file that exists but can't be read gives false and the later open for
// writing decides.
bool FileCanBeRead(const std::string& name) {
    FileHandle* existing = OpenFile(name, OpenMode::READ);
    if (existing == nullptr) return false;
    CloseAfterReading(existing);
    return true;
}

}  // namespace

ResultCode OpenOutput(const std::string& name, bool overwriteCheck, Output& output, bool derived) {
    // Clears what an earlier use left, including the failed flag; a handle still open here would
    // be lost.
    output = Output{};
    if (name.empty()) return RC_EMPTY_NAME;
    if (IsProgramFileName(name) == RC_PROGRAM_FILE) return RC_PROGRAM_FILE;
    if (IsPortName(name)) {
        bool crlf = std::strncmp(printerSetup.printerType, "PS", 2) == 0;
        TakeCriticalErrorStatus();
        output.handle = OpenPort(name, crlf);
        TakeCriticalErrorStatus();
        if (output.handle == nullptr) return RC_PORT_CANNOT_OPEN;
    } else if (IsQueueName(name)) {
        const ResultCode opened = OpenQueueJob(output);
        if (opened != RC_OK) return opened;
    } else {
        // A named pipe, a device or a socket would hold the program until
        // something reads it, or swallow the output; only the ports' own
        // devices are written.
        if (FileExists(name) && !IsRegularFile(name)) return RC_CANNOT_CREATE;
        if (overwriteCheck && FileCanBeRead(name)) return RC_TARGET_EXISTS;
        output.handle = OpenFile(name, derived ? OpenMode::WRITE_DERIVED : OpenMode::WRITE_TEXT);
        if (output.handle == nullptr) return RC_CANNOT_CREATE;
    }
    // Set only once the target is open, so after a failed open the name stays empty.
    output.name = name;
    return RC_OK;
}

ResultCode WriteLine(Output& output) { return WritePiece(output, std::strlen(lineBuffer)); }

ResultCode CloseOutput(Output& output) {
    // A repeated close lands here and submits nothing twice.
    if (output.handle == nullptr) return output.failed ? RC_WRITE_FAILED : RC_OK;
    FileHandle* handle = output.handle;
    output.handle = nullptr;
    if (output.failed) {
        AbandonFile(handle);
        TakeCriticalErrorStatus();
        return RC_WRITE_FAILED;
    }
    TakeCriticalErrorStatus();
    // Buffered text may reach the target only now, so the close can fail after every write
    // succeeded.
    ResultCode closed = CloseFile(handle);
    int status = TakeCriticalErrorStatus();
    if (closed != RC_OK || status != FILE_STATUS_OK) {
        RemoveCupsJobFile(output.queueFile);
        return ReportWriteFailure(output);
    }
    if (!output.queueFile.empty()) return SubmitQueueJob(output);
    return RC_OK;
}

void AbandonOutput(Output& output) {
    AbandonFile(output.handle);
    output.handle = nullptr;
    RemoveCupsJobFile(output.queueFile);
    TakeCriticalErrorStatus();
}

ResultCode WriteFormattedList(Output& output, const char* format, va_list arguments) {
    // Formatting comes before the check of output.failed, so lineBuffer changes even when nothing
    // is written.
    return WritePiece(output, FormatLine(lineBuffer, LINE_BUFFER_SIZE, format, arguments));
}

ResultCode WriteFormatted(Output& output, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const ResultCode rc = WriteFormattedList(output, format, arguments);
    va_end(arguments);
    return rc;
}
