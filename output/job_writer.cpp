/*
 * Formats each piece into the job's output, and skips the work once a failure is kept.
 */
#include "output/job_writer.h"

#include <cstdarg>

#include "files/output_stream.h"

void JobWriter::Put(const char* format, ...) {
    if (!ok()) return;
    va_list arguments;
    va_start(arguments, format);
    Fail(WriteFormattedList(*job_.output, format, arguments));
    va_end(arguments);
}
