#include "layout/postage_block_dialog.h"

#include <cstdio>
#include <cstring>

#include "layout/design_change.h"
#include "model/elements.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "model/text_trim.h"

namespace {

struct PostageItem {
    const char* envelope;
    const char* card;
};
constexpr PostageItem POSTAGE_ITEMS[POSTAGE_ITEM_COUNT] = {
    {"PLACE STAMP HERE", "PLACE STAMP HERE"},
    {"PLEASE PLACE STAMP HERE", "PLEASE PLACE STAMP HERE"},
    {"PLACE POSTAGE HERE", "PLACE POSTAGE HERE"},
    {"PLEASE PLACE POSTAGE HERE", "PLEASE PLACE POSTAGE HERE"},
    {"POST STAMP HERE", "POST STAMP HERE"},
    {"PLEASE POST STAMP HERE", "PLEASE POST STAMP HERE"},
    {"PLACE FIRST-CLASS POSTAGE HERE", "PLACE POSTCARD POSTAGE HERE"},
    {"PLEASE PLACE FIRST-CLASS POSTAGE HERE", "PLEASE PLACE POSTCARD POSTAGE HERE"},
};

void StorePaddedText(const char* text) {
    std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-*s",
                  POSTAGE_TEXT_PADDED_LENGTH, text);
}

}  // namespace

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

ResultCode ApplyPostageBlock(int item) {
    const Mailpiece before = mailpiece;
    const char* text = PostageItemText(item, FormCode(mailpiece.layout.type));
    StorePaddedText(text);
    const ResultCode rc = LayOutChangedDesign(before);
    // The layout works on the text without its blanks; the design keeps it
    // in the padded form every other way of choosing it stores.
    if (rc == RC_OK) StorePaddedText(text);
    return rc;
}
