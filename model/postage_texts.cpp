#include "model/postage_texts.h"

#include <cstdio>
#include <cstring>

#include "model/text_trim.h"

const char* PostageItemText(int item, int formCode) {
    if (item < 0 || item >= POSTAGE_ITEM_COUNT) item = 0;
    return formCode == FORM_CARD ? POSTAGE_ITEMS[item].card : POSTAGE_ITEMS[item].envelope;
}

int PostageItemOf(const char* chosenText) {
    // The layout keeps the text without its blanks, a file or an older
    // version with them: both name the same item.
    char text[POSTAGE_CHOICE_SIZE];
    std::snprintf(text, sizeof text, "%s", chosenText);
    TrimBlanks(text);
    for (int item = 0; item < POSTAGE_ITEM_COUNT; ++item) {
        if (std::strcmp(text, POSTAGE_ITEMS[item].envelope) == 0 ||
            std::strcmp(text, POSTAGE_ITEMS[item].card) == 0)
            return item;
    }
    return 0;
}
