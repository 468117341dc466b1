// The "LAYOUT - Mailing Address" dialog: the six lines of the mailing
// address, checked against the ZIP Code rules of the design's reply kind
// and stored with the POSTNET digits they give.
#pragma once

#include "platform/result_code.h"

// The layout menu's "^Mail Address". RC_OK when it closes, or the failure
// of its window or controls (shown).
ResultCode MailingAddressDialog();

// Stores the address working lines as the design's address of `lineCount`
// lines and lays the design out. Fewer than three lines: message 79 and
// RC_INVALID. A refused layout puts the old lines back and gives its code.
ResultCode ApplyMailingAddress(int lineCount);
