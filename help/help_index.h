// The Help Index: the topic titles of the help index file in a list; Enter
// on one shows its topic under its own title, and the index stays open.
#pragma once

#include "platform/result_code.h"

constexpr int HELP_INDEX_TOPIC = 532;

// Runs the Help Index from the Help menu. RC_OK after OK, RC_USER_STOPPED
// after Esc; when the index file is missing (RC_CANNOT_OPEN), cannot be read
// (RC_CANNOT_READ) or holds no topic (RC_CANNOT_READ), message 71 is shown
// and the Help menu closes.
ResultCode HelpIndex();
