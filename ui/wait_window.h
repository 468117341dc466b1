// The window a print job shows while it sends its pages to the printer:
// "Printing - please wait..." blinking inside a solid block frame, over the
// print dialog. The two operations fit the job's JobScreen hooks.
#pragma once

constexpr int WAIT_WINDOW_X1 = 30, WAIT_WINDOW_Y1 = 9;
constexpr int WAIT_WINDOW_X2 = 63, WAIT_WINDOW_Y2 = 15;
constexpr int WAIT_WINDOW_TEXT_ROW = 12;
// How long the window stays after a job that succeeded.
constexpr int WAIT_WINDOW_LINGER_MS = 2000;

// Saves the dialog context and the screen under the window, opens it and
// shows the text blinking, centred on its middle row. One at a time.
void OpenWaitWindow(const char* text);
// After a job that succeeded, keeps the window shown for two seconds; then
// puts back the screen and the dialog context. Nothing when none is open.
void CloseWaitWindow(bool succeeded);
