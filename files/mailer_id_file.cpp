/*
 * Carries the Mailer ID and serial number from one design to the next in a small text file of
 * three lines: a fixed header, the ID and the serial number. KeepMailerId writes the lines in the
 * order in which TakeLastMailerId reads them, so the two must change together. Reading gives the
 * pair or nothing, and reports no error.
 */
#include "files/mailer_id_file.h"

#include <cstdio>

#include "files/output_stream.h"
#include "files/text_file_reader.h"
#include "messages/message_buffer.h"
#include "model/imb_code.h"
#include "platform/file_io.h"

namespace {

constexpr const char* MAILER_ID_FILE = "KVX.MID";
constexpr const char* MAILER_ID_HEADER = "KESTROVA MAILER ID FILE";

}  // namespace

std::string MailerIdPath() { return UserSettingsDirectory() + MAILER_ID_FILE; }

void TakeLastMailerId(ImbFields& fields) {
    // Both are emptied first, so every early return below leaves the pair unknown and no older
    // value behind.
    fields.mailerId[0] = fields.serialNumber[0] = '\0';
    TextFileReader reader;
    if (LoadTextFile(MailerIdPath(), reader) != RC_OK) return;
    std::string header, mailerId, serial;
    const int longest = static_cast<int>(sizeof fields.mailerId) - 1;
    if (NextLine(reader, 64, header) != LineRead::GOOD || header != MAILER_ID_HEADER) return;
    if (NextLine(reader, longest, mailerId) != LineRead::GOOD) return;
    if (NextLine(reader, longest, serial) != LineRead::GOOD) return;
    // The other fields are the design's: only the pair is judged here.
    ImbFields kept;
    std::snprintf(kept.mailerId, sizeof kept.mailerId, "%s", mailerId.c_str());
    std::snprintf(kept.serialNumber, sizeof kept.serialNumber, "%s", serial.c_str());
    if (!ImbFieldsProblem(kept).empty()) return;
    // The caller's fields are filled only here, after both lines were read and judged together;
    // one good line beside a bad one changes nothing.
    std::snprintf(fields.mailerId, sizeof fields.mailerId, "%s", kept.mailerId);
    std::snprintf(fields.serialNumber, sizeof fields.serialNumber, "%s", kept.serialNumber);
}

ResultCode KeepMailerId(const ImbFields& fields) {
    Output output;
    output.name = MAILER_ID_FILE;
    const std::string path = MailerIdPath();
    if (MakeDirectories(DirectoryPart(path))) output.handle = OpenFile(path, OpenMode::WRITE_TEXT);
    if (output.handle == nullptr) {
        TakeCriticalErrorStatus();
        FormatMessage("Kestrova can't keep the Mailer ID for your next design because it can't open "
                      "%s for writing.",
                      path.c_str());
        return ShowErrorAndFail(RC_CANNOT_OPEN);
    }
    ResultCode rc = WriteFormatted(output, "%s\n%s\n%s\n", MAILER_ID_HEADER, fields.mailerId, fields.serialNumber);
    if (rc != RC_OK) {
        // Abandoning, not closing, is what keeps the old file when a write fails.
        AbandonOutput(output);
        return rc;
    }
    return CloseOutput(output);
}
