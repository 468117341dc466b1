// Setting up the toolkit with the screen: the screen and its colour scheme,
// the toolkit's state as at start, the fixed controls and the message box
// as the presenter of every error shown from then on.
#pragma once

#include "ui/screen.h"

void InitToolkit(ScreenStartInfo& startInfo);
