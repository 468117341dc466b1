// The "LAYOUT - Size & Type" dialog: the kind of reply mail, the physical
// form and the size of the mailpiece.
#pragma once

#include "platform/result_code.h"

// The layout menu's "^Size & Type". The code of the last step it ran:
// RC_OK, the code of the last refused OK, or the failure of its window or
// controls (shown). The caller re-links the layout menu for the type.
ResultCode SizeTypeDialog();
