// Writing a file that may already exist: the write is tried with the
// overwrite check, and a file already there is replaced only when the user
// says so.
#pragma once

#include <functional>

#include "platform/result_code.h"

// "There is already a file named %s on your disk. Do you want to
// overwrite it?" (No selected): true for Yes.
bool AskToOverwrite(const char* name);

// "The file %s has changed on your disk since Kestrova last read or saved
// it. Do you want to replace it?" (No selected): true for Yes.
bool AskToReplaceChangedFile(const char* name);

// Writes with the overwrite check (`write(true)`); when `name` is already on
// the disk (RC_TARGET_EXISTS) asks AskToOverwrite and on Yes writes again
// without it (`write(false)`). RC_TARGET_EXISTS is left when the user said
// No; otherwise the code of the last write.
ResultCode WriteAskingToOverwrite(const char* name, const std::function<ResultCode(bool overwriteCheck)>& write);
