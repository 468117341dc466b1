// How a layout dialog's OK step writes its choices into the design: the
// caller remembers the design, writes what the user chose, and hands over
// here, where the layout decides whether the change stands.
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"

// Lays the changed design out with messages. Success marks the design as
// changed; a refusal (already shown) puts back every value of `before`, so
// the design is exactly as it was before the change.
ResultCode LayOutChangedDesign(const Mailpiece& before);
