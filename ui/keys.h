// The keyboard and mouse: GetKey, with the idle work and F1's help, and the
// handlers the application installs for help and for termination signals.
#pragma once

#include "ui/key_codes.h"

// Waits for the next key or left click, doing the idle work (the clock of
// the preview's identification line) meanwhile. F1 shows help for the
// focused control here and is still returned. A click sets mouseControl and
// the mouse cell and gives KEY_CLICK.
KeyCode GetKey();

// Help is shown by the help subsystem, which installs itself here; until
// then F1 shows nothing.
using HelpPresenter = void (*)(int helpTopic);
void SetHelpPresenter(HelpPresenter presenter);
void ShowHelpTopic(int helpTopic);
// The same with the help window on the dialog background instead of its
// own (for dialogs whose Help button asks for it).
void ShowHelpTopicInDialogColours(int helpTopic);

// A closed terminal or a kill (SIGHUP, SIGTERM, SIGINT) ends the program
// from wherever it waits for a key: GetKey hands the signal to the handler
// the application installs, which does not return.
using TerminationHandler = void (*)(int signal);
void SetTerminationHandler(TerminationHandler handler);

// The events of a control that runs its own key loop (a list, a check
// grid): first the key the dialog handed over (-1 for none; KEY_CLICK with
// its cell), then GetKey's, each click with the mouse cell.
struct ControlInput {
    KeyCode key = -1;
    int column = 0, row = 0;
    bool handedOver = false;  // the current event is the one handed over
    bool pending = false;     // the handed-over event is still to come
};
ControlInput StartControlInput(KeyCode firstKey, int clickColumn, int clickRow);
// Moves on to the next event (the handed-over one, when there is one, is
// the first).
void NextControlInput(ControlInput& input);
