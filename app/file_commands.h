// The File menu's save command.
#pragma once

#include "platform/result_code.h"

// File > Save: a named design is written over its file without asking; an
// untitled one goes to Save as, which is not there yet (540, nothing
// written, so that a question answered Yes never ends the program unsaved).
ResultCode SaveCommand();
