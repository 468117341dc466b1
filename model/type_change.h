// A change of type, form or size, and what it brings with it in the rest
// of the design.
#pragma once

#include "model/mp_type.h"
#include "platform/result_code.h"

// Accepts the Size & Type dialog: new type, POSTNET position, postage-block
// text, the Intelligent Mail service type of the reply kind, size, Courtesy
// Reply inks, the layout with messages, then the Custom entry, isClean and
// Courtesy Reply fonts. On failure the type, POSTNET position, postage text,
// service type, Business Reply inks and every size pair are back as they
// were, and the failure code is returned.
ResultCode ApplyTypeChange(int kindChoice, int formChoice, const char* selectedEntry,
                           const CustomSizeTexts& custom);
