// The hidden temporary files that saves and exports are written to until
// they replace their targets: a termination signal that ends a one-shot job
// at once takes them away with it, so that none is left beside its target.
#pragma once

#include <string>

// Remembers a temporary file from its creation until it was renamed into
// place or removed. A few are remembered at a time, far more than any job
// keeps open.
void RememberUnfinishedFile(const std::string& path);
void ForgetUnfinishedFile(const std::string& path);

// Removes every remembered file. Safe inside a signal handler.
void RemoveUnfinishedFiles();
