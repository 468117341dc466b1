// The configuration and defaults files: KVX.CFG read into and written from
// the configured settings records, KVX.DEF read into the defaults of every
// new design.
#pragma once

#include <string>

#include "files/settings_records.h"
#include "platform/result_code.h"

// The user's own copy of KVX.CFG, in UserSettingsDirectory(). An
// installed program cannot write its own directory; its printer setup is
// kept here, and read in place of the program's copy once it exists.
std::string UserConfigurationPath();

// Reads KVX.CFG (the user's copy when there is one) into the configured
// records.
ResultCode ReadConfiguration();
// Reads KVX.DEF (the user's copy when there is one) into DefaultSettings.
ResultCode ReadDefaults();
// Writes the configured records to KVX.CFG: to the user's copy when there
// is one, otherwise to the program directory's when it holds one, and to
// the user's copy when the program directory has none or cannot take it.
// When neither can be opened, cannotSaveText is shown (message 10 without
// it) and RC_CANNOT_OPEN returned; a failed write has been shown by the
// output and gives RC_WRITE_FAILED. Either way the old file is left as it
// was.
ResultCode WriteConfiguration(const char* cannotSaveText = nullptr);
