// The POSTAGE WILL BE PAID BY ADDRESSEE dialog: the line's text is fixed;
// its font and its ink are chosen here.
#pragma once

#include "platform/result_code.h"

// The dialog, from the layout menu: RC_OK when it closes, or its set-up
// failure (RC_OUT_OF_MEMORY, shown).
ResultCode PostagePaidDialog();
