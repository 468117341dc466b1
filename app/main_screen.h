// The main screen: title row, menu bar, layout panel, size/type panel,
// separators and key-hint line, and the command loop that drives it.
#pragma once

#include "app/startup.h"
#include "messages/product.h"
#include "platform/result_code.h"

// Draws every area in its order, hides the cursor, gives the focus to no
// control and starts the untitled design (NewMailpiece, whose result it
// returns).
ResultCode DrawMainScreen();
// GetKey and DispatchSurfaceKey until a command ends the program.
ResultCode CommandLoop();
// The main screen's part of the program's run, for InstallMainScreen.
MainScreenHooks MainScreenParts();
