// What a print or export job writes, and where.
#pragma once

enum JobKind : int {
    JOB_PS_PRINT = 1,   // PostScript printer on the configured port
    JOB_EPS_FILE = 2,   // one mailpiece into an EPS file
    JOB_PCL_PRINT = 3,  // PCL 5 printer on the configured port
};
