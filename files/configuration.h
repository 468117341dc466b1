// The configuration and defaults files: KVX.CFG read into and written from
// the configured settings records, KVX.DEF read into the defaults of every
// new design.
#pragma once

#include "files/settings_records.h"
#include "platform/result_code.h"

// Reads KVX.CFG into the configured records.
ResultCode ReadConfiguration();
// Reads KVX.DEF into DefaultSettings.
ResultCode ReadDefaults();
// Writes the configured records to KVX.CFG.
ResultCode WriteConfiguration();
