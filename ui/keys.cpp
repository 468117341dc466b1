/*
 * Waits for input and, between waits of at most 200 ms, passes on termination signals and keeps
 * the identification line's clock current. GetKey returns only a code; a click's cell and control
 * stay in shared variables until the next click. Controls with their own key loop use
 * StartControlInput and NextControlInput, which play back one event already read before asking
 * GetKey for more. Help and signals go to installed handlers.
 */
#include "ui/keys.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/signals.h"
#include "ui/control.h"
#include "ui/id_clock.h"
#include "ui/key_hints.h"
#include "ui/screen.h"

namespace {
HelpPresenter helpPresenter = nullptr;
TerminationHandler terminationHandler = nullptr;
constexpr int IDLE_WAIT_MS = 200;
constexpr int CLICK_PAUSE_MS = 100;

void HandleTerminationSignal() {
    int signal = PendingTerminationSignal();
    if (signal == 0) return;
    // Cleared before the handler runs, so a handler that itself waits for a key does not meet the
    // same signal again.
    ClearPendingTerminationSignal();
    if (terminationHandler != nullptr) terminationHandler(signal);
}

// Runs every time the wait for a key times out: the screen is sent again
// only when the clock changed it.
void IdleWork() {
    if (!CurrentIdLine().shown) return;
    if (RefreshIdTextClock(false)) PresentScreen();
}
}  // namespace

void SetHelpPresenter(HelpPresenter presenter) { helpPresenter = presenter; }

void SetTerminationHandler(TerminationHandler handler) { terminationHandler = handler; }

void ShowHelpTopic(int helpTopic) {
    if (helpPresenter != nullptr) helpPresenter(helpTopic);
}

void ShowHelpTopicInDialogColours(int helpTopic) {
    const std::uint8_t helpBack = ColorScheme[SLOT_HELP_BACK];
    // The slot is shared by the whole colour scheme, so the old colour goes back as soon as the
    // presenter returns.
    ColorScheme[SLOT_HELP_BACK] = ColorScheme[SLOT_DIALOG_BACK];
    ShowHelpTopic(helpTopic);
    ColorScheme[SLOT_HELP_BACK] = helpBack;
}

KeyCode GetKey() {
    Console& console = ActiveConsole();
    PresentScreen();
    for (;;) {
        InputEvent event;
        HandleTerminationSignal();
        IdleWork();
        if (!console.WaitInput(event, IDLE_WAIT_MS)) continue;
        EndKeyHintNotice();
        if (event.kind == InputEvent::KEY) {
            if (event.key == KEY_F1 && uiMode != UI_HELP_WINDOW)
                ShowHelpTopic(focusedControl != nullptr ? focusedControl->helpTopic : 0);
            return event.key;
        }
        if (event.kind == InputEvent::CLICK) {
            mouseColumn = event.column;
            mouseRow = event.row;
            mouseControl = HitTest(mouseColumn, mouseRow);
            Pause(CLICK_PAUSE_MS);
            return KEY_CLICK;
        }
    }
}

ControlInput StartControlInput(KeyCode firstKey, int clickColumn, int clickRow) {
    ControlInput input;
    input.key = firstKey;
    input.column = clickColumn;
    input.row = clickRow;
    input.pending = firstKey != -1;
    return input;
}

void NextControlInput(ControlInput& input) {
    // True only for the event given to StartControlInput: the first call keeps its key and cell,
    // the second reads GetKey and clears the flag.
    input.handedOver = input.pending;
    if (input.pending) {
        input.pending = false;
        return;
    }
    input.key = GetKey();
    input.column = mouseColumn;
    input.row = mouseRow;
}
