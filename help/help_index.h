// The Help Index: the topic titles of the help index file in a list; Enter
// on one shows its topic under its own title, and the index stays open.
#pragma once

#include "platform/result_code.h"

constexpr int HELP_INDEX_TOPIC = 532;

// Runs the Help Index from the Help menu. RC_OK after OK, 540 after Esc;
// when the index file is missing (527), cannot be read (532) or holds no
// topic (532), message 71 is shown and the Help menu closes.
ResultCode HelpIndex();
