// Setting a list's selection from a value of the design, as the layout
// dialogs and the choosers do: the selected item scrolled to the top row,
// or as near as the end of the list allows.
#pragma once

#include "ui/list_box.h"

// Selects item `index` (held within the list) of a list that has items.
void SelectListItem(ListBox& list, int index);
