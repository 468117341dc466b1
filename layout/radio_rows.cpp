/*
 * Treats a radio group as consecutive controls in which state 1 marks the selected row and 0 the
 * others.
 */
#include "layout/radio_rows.h"

int SelectedRadioRow(DialogRun& run, int first, int count) {
    for (int i = 0; i < count; ++i)
        if (run.control(first + i).state == 1) return i;
    return 0;
}

void SelectRadioRow(DialogRun& run, int first, int count, int selected) {
    if (selected < 0 || selected >= count) selected = 0;
    for (int i = 0; i < count; ++i) run.control(first + i).state = i == selected ? 1 : 0;
}

void GiveHotKeyToRow(DialogRun& run, int first, int count, int selected, int hotKey) {
    // The other rows get 0, which removes a letter given earlier.
    for (int i = 0; i < count; ++i) run.control(first + i).hotKey = i == selected ? hotKey : 0;
}
