/*
 * Runs the start-up steps in order, installing the error presenter after screen and controls.
 */
#include "ui/toolkit.h"

#include "messages/message_buffer.h"
#include "ui/alert_box.h"
#include "ui/control.h"

void InitToolkit(ScreenStartInfo& startInfo) {
    ResetToolkitState();
    InitScreen(startInfo);
    InitMessageBoxControls();
    SetErrorPresenter(PresentErrorBox);
}
