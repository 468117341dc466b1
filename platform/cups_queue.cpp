/*
 * Turns the program's paper sizes and queue names into what CUPS expects, and hands finished job
 * files to the scheduler. Sizes come in as thousandths of an inch and are converted to hundredths
 * of a millimetre for media lookups, and margins are converted back. A queue name may carry an
 * instance after a slash, which is split off before CUPS is asked. A job's file is made by
 * NewCupsJobFile, filled by the caller, submitted by name and then removed with RemoveCupsJobFile.
 */
#include "platform/cups_queue.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// Hundredths of a millimetre, as PWG media sizes are given.
int Hundredths(int inch1000) { return static_cast<int>(std::lround(inch1000 * 2.54)); }
// Rounds instead of cutting off, so that sizes survive the way there and back: 8500 becomes 21590
// and then 8500 again.
int Inch1000(int hundredths) { return static_cast<int>(std::lround(hundredths / 2.54)); }

// Builds the same "name/instance" form that FindDestination and SubmitCupsJob take apart.
std::string DestinationName(const cups_dest_t& dest) {
    std::string name = dest.name;
    if (dest.instance != nullptr) name += std::string("/") + dest.instance;
    return name;
}

// The destination of a queue name, "name" or "name/instance"; null when
// there is none.
cups_dest_t* FindDestination(const std::string& queue, int count, cups_dest_t* dests) {
    const std::size_t slash = queue.find('/');
    const std::string name = queue.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : queue.substr(slash + 1);
    // The result points into `dests`, so it must not be used after cupsFreeDests. A null instance
    // asks for the plain queue, also when nothing follows the slash.
    return cupsGetDest(name.c_str(), instance.empty() ? nullptr : instance.c_str(), count, dests);
}

// Connects only to see whether anyone answers and closes at once. It can hold the caller for up to
// 30 seconds.
bool SchedulerAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (http == nullptr) return false;
    httpClose(http);
    return true;
}

// CUPS's words for the last failure. A queue that cannot be found comes
// without words of its own; it is said as lp and lpstat say it.
std::string LastCupsError() {
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND)
        return SchedulerAnswers() ? "The printer or class does not exist." : "Scheduler is not running.";
    const char* text = cupsLastErrorString();
    // A std::string must not be made from a null pointer.
    return text != nullptr ? text : "";
}

}  // namespace

std::vector<CupsQueue> ListCupsQueues() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<CupsQueue> queues;
    for (int i = 0; i < count; ++i) queues.push_back({DestinationName(dests[i]), dests[i].is_default != 0});
    cupsFreeDests(count, dests);
    return queues;
}

std::string CupsMediaName(int paperWidth, int paperHeight) {
    // Letter paper, 8500 by 11000, is looked up as 21590 by 27940 and gives "na_letter_8.5x11in".
    // The name built below serves only when the lookup yields none; %g drops trailing zeros, so
    // 7250 is written as 7.25.
    pwg_media_t* media = pwgMediaForSize(Hundredths(paperWidth), Hundredths(paperHeight));
    if (media != nullptr && media->pwg != nullptr) return media->pwg;
    char name[64];
    std::snprintf(name, sizeof name, "custom_%gx%gin", paperWidth / 1000.0, paperHeight / 1000.0);
    return name;
}

int SubmitCupsJob(const CupsJob& job, std::string& error) {
    const std::size_t slash = job.queue.find('/');
    const std::string name = job.queue.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : job.queue.substr(slash + 1);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (dest == nullptr) {
        error = LastCupsError();
        return 0;
    }
    cups_option_t* options = nullptr;
    // cupsAddOption may move the array and returns the new number of options, so `options` and
    // `count` must be carried together from call to call.
    int count = 0;
    count = cupsAddOption("document-format", job.format, count, &options);
    count = cupsAddOption("media", CupsMediaName(job.paperWidth, job.paperHeight).c_str(), count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    count = cupsAddOption("fit-to-page", "false", count, &options);
    // The user's own options for the queue (lpoptions) come with it, but
    // never a scaling of the page.
    for (int i = 0; i < dest->num_options; ++i)
        if (cupsGetOption(dest->options[i].name, count, options) == nullptr)
            count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
    // Only now, as the loop above still reads the destination's options; cupsAddOption has made
    // copies of them.
    cupsFreeDests(1, dest);
    // The instance is left out: it is only a named set of the user's options, and those were
    // merged above.
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.c_str(), job.file.c_str(), job.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (id == 0) error = LastCupsError();
    return id;
}

// `margins` is written only on success, so the caller's values stay when the answer is false.
bool CupsQueueMargins(const std::string& queue, int paperWidth, int paperHeight, CupsMargins& margins) {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    bool known = false;
    if (cups_dest_t* dest = FindDestination(queue, count, dests)) {
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            cups_size_t size;
            if (cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, Hundredths(paperWidth), Hundredths(paperHeight),
                                       CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
                // In the order in which CupsMargins declares its fields. A margin of 635
                // hundredths of a millimetre becomes 250 thousandths of an inch.
                margins = {Inch1000(size.bottom), Inch1000(size.left), Inch1000(size.right), Inch1000(size.top)};
                known = true;
            }
            cupsFreeDestInfo(info);
        }
    }
    // Comes last, since `dest` points into this list.
    cupsFreeDests(count, dests);
    return known;
}

std::string NewCupsJobFile() {
    const char* directory = std::getenv("TMPDIR");
    std::string path = std::string(directory != nullptr && *directory != 0 ? directory : "/tmp") + "/kvx-job-XXXXXX";
    // mkstemp replaces the X's in the path itself and creates the file, readable by its owner
    // only, so no other program can claim the name first. The descriptor is not needed, as the job
    // is written by name.
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0) return "";
    close(descriptor);
    return path;
}

void RemoveCupsJobFile(const std::string& path) {
    // An empty path, as NewCupsJobFile returns on failure, is passed over.
    if (!path.empty()) unlink(path.c_str());
}
