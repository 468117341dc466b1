// The print queues of the CUPS scheduler (the one CUPS_SERVER names, or
// the system's): listing them, submitting a finished job file to one, and
// the printable margins one reports. Only this pair talks to libcups.
#pragma once

#include <string>
#include <vector>

struct CupsQueue {
    std::string name;  // "office", or "office/duplex" for an instance
    bool isDefault = false;
};

// The destinations the scheduler and the user's lpoptions give, in their
// order; none when no scheduler answers.
std::vector<CupsQueue> ListCupsQueues();

// What the job is and how it is to be printed.
struct CupsJob {
    std::string queue;
    std::string file;      // the whole job, written and closed
    std::string title;
    const char* format = "application/postscript";  // or "application/vnd.hp-pcl"
    int paperWidth = 0;    // thousandths of an inch, portrait, width first
    int paperHeight = 0;
};

// The job's id, or 0 with CUPS's own words for the failure in `error`
// ("The printer or class does not exist."). The job asks for the paper by
// its media name and for no scaling: a mailpiece is printed at full size
// or not at all.
int SubmitCupsJob(const CupsJob& job, std::string& error);

// The PWG media name of a paper ("na_number-10_4.125x9.5in").
std::string CupsMediaName(int paperWidth, int paperHeight);

// The margins the queue cannot print on a paper, in thousandths of an inch
// of the sheet as it goes through the printer (portrait, width first).
struct CupsMargins {
    int bottom = 0, left = 0, right = 0, top = 0;
};

// The queue's margins for the paper, when it reports them; false when it
// does not or cannot be asked.
bool CupsQueueMargins(const std::string& queue, int paperWidth, int paperHeight, CupsMargins& margins);

// A new empty file of this process's own for a job on its way to a queue;
// empty when none can be made.
std::string NewCupsJobFile();
void RemoveCupsJobFile(const std::string& path);
