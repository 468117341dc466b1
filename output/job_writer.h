// The output of one print or export job as a writer puts it: every piece
// goes through the output's line buffer, and after the first failure
// nothing more is written and that failure's code is kept, so a writer
// puts its pieces one after another and asks for the status once.
#pragma once

#include "output/output_job.h"
#include "platform/result_code.h"

class JobWriter {
public:
    explicit JobWriter(const OutputJob& job) : job_(job) {}
    void Put(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Fail(ResultCode code) {
        if (status_ == RC_OK) status_ = code;
    }
    bool ok() const { return status_ == RC_OK; }
    ResultCode status() const { return status_; }
    const OutputJob& job() const { return job_; }

private:
    const OutputJob& job_;
    ResultCode status_ = RC_OK;
};
