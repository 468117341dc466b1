// The failures a job leaves to its caller: the same words for the dialogs
// and the command line, and nothing for a failure the job has shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "output/job_failure.h"
#include "platform/file_io.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"

namespace {

constexpr const char* PROLOG_MISSING_TEXT =
    "Kestrova can't open the PostScript prolog file, KVX.PS. The file must be in the same directory "
    "as the Kestrova program. Reinstall Kestrova to put the file back.";

std::string PortText(const std::string& port) {
    return "Printer port " + port +
           " is not responding. Make sure that the printer is turned on, on line, and loaded with "
           "paper; and make sure that the cable connections are tight.";
}

struct FailureCase {
    ResultCode code;
    const char* port;
    std::string shown;  // empty: left alone
};

TEST(JobFailure, ThePrologAndAPortAreToldEverythingElseIsLeftAlone) {
    ScratchDirectory directory;
    const std::string before = ProgramDirectory;
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", directory.path().c_str());
    CopyRuntimeFile("KVX.MSG", directory.path());
    const FailureCase cases[] = {
        {RC_PROLOG_MISSING, "LPT1:", PROLOG_MISSING_TEXT},
        {RC_PORT_CANNOT_OPEN, "LPT2:", PortText("LPT2:")},
        {RC_PORT_NOT_READY, "COM1:", PortText("COM1:")},
        // Shown where they happened, or not failures at all.
        {RC_WRITE_FAILED, "LPT1:", ""},
        {RC_DOES_NOT_FIT, "LPT1:", ""},
        {RC_CANNOT_OPEN, "LPT1:", ""},
        {RC_USER_STOPPED, "LPT1:", ""},
        {RC_OK, "LPT1:", ""},
    };
    for (const FailureCase& c : cases) {
        ShownErrors shown;
        EXPECT_EQ(ShowJobFailure(c.code, c.port), !c.shown.empty()) << c.code;
        EXPECT_EQ(shown.Joined(), c.shown) << c.code;
    }
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", before.c_str());
}

}  // namespace
