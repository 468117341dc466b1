// The fonts the current printer type offers, as the font table lists them.
// The output layer fills the list from the table; the record sits in the
// model so that the font chooser of the layout dialogs can show it.
#pragma once

#include "model/mailpiece.h"

constexpr int FONT_LIST_MAX = 7;
constexpr int FONT_DISPLAY_NAME_SIZE = 48;  // up to 47 characters and the zero

struct FontListEntry {
    FontIndex number = 0;
    char displayName[FONT_DISPLAY_NAME_SIZE] = {};
};

// The fonts the Assign Fonts dialog offers: the first `count` entries, in
// table order (the list position is the FontIndex).
struct FontList {
    int count = 0;
    FontListEntry entries[FONT_LIST_MAX];
};

extern FontList fontList;
