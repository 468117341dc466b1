/*
 * Carries a new reply kind, form and size through the design as one step that either completes or
 * is undone. ApplyTypeChange remembers the state, sets the type, lets the postage text and
 * Intelligent Mail fields follow it, then stores the size and has the layout computed. The steps
 * work on the shared mailpiece, so their order matters: changes made before the layout can be put
 * back, and the others wait until it has succeeded.
 */
#include "model/type_change.h"

#include <cstdio>
#include <cstring>

#include "model/elements.h"
#include "model/geometry.h"
#include "model/imb_code.h"
#include "model/mp_type.h"
#include "model/postage_texts.h"
#include "model/size_lists.h"
#include "model/text_trim.h"

namespace {

void SetPostageText(const char* text) {
    std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-*s",
                  POSTAGE_TEXT_PADDED_LENGTH, text);
}

struct FormPair {
    const char* card;
    const char* envelope;
};
// The wordings a postcard and an envelope use for the same choice; a row is read in either
// direction, depending on the new form.
constexpr FormPair FORM_TEXTS[] = {
    {"PLACE POSTCARD POSTAGE HERE", "PLACE FIRST-CLASS POSTAGE HERE"},
    {"PLEASE PLACE POSTCARD POSTAGE HERE", "PLEASE PLACE FIRST-CLASS POSTAGE HERE"},
};

// On a type change the postage-block text follows the new kind and form.
void AdjustPostageText(MPType oldType, MPType newType) {
    int oldKind = ReplyKind(oldType), newKind = ReplyKind(newType);
    if (oldKind == REPLY_COURTESY && newKind == REPLY_BUSINESS) {
        std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%s",
                      BUSINESS_POSTAGE_TEXT);
        return;
    }
    if (oldKind == REPLY_BUSINESS && newKind == REPLY_COURTESY) {
        SetPostageText(COURTESY_POSTAGE_TEXT);
        return;
    }
    if (oldKind != REPLY_COURTESY || newKind != REPLY_COURTESY) return;
    int oldForm = FormCode(oldType), newForm = FormCode(newType);
    if (oldForm == newForm) return;
    char current[POSTAGE_CHOICE_SIZE];
    // The comparison uses a trimmed copy, so a text that matches no pair stays in the design
    // exactly as it was, padding included.
    std::snprintf(current, sizeof current, "%s", mailpiece.postageBlock.chosenText);
    TrimBlanks(current);
    for (const FormPair& pair : FORM_TEXTS) {
        // Going from card to envelope, "PLACE POSTCARD POSTAGE HERE" is looked up in the card
        // column and replaced by "PLACE FIRST-CLASS POSTAGE HERE".
        const char* from = newForm == FORM_ENVELOPE ? pair.card : pair.envelope;
        const char* to = newForm == FORM_ENVELOPE ? pair.envelope : pair.card;
        if (std::strcmp(current, from) == 0) {
            SetPostageText(to);
            return;
        }
    }
}

void ClearBusinessReplyInks() {
    Mailpiece& mp = mailpiece;
    mp.outline.ink = mp.brmText.ink = mp.permit.ink = mp.horizBars.ink = mp.postagePaid.ink = 0;
    // The return address keeps its ink while returnAddressLines is not 0.
    if (mp.settings.returnAddressLines == 0) mp.returnAddress.ink = 0;
}

void ResetCourtesyFonts() {
    Mailpiece& mp = mailpiece;
    FontIndex font = DefaultFont();
    mp.brmText.line.font = font;
    mp.brmText.line.style = STYLE_BOLD;
    mp.permit.line.font = mp.postagePaid.line.font = font;
    mp.permit.line.style = mp.postagePaid.line.style = STYLE_NORMAL;
}

// What a type change overwrites before the layout is computed. The
// Business Reply inks are part of it: a refused change must not leave the
// design with its outline, texts and bars moved to ink 0.
struct TypeChangeMemory {
    MPType type;
    std::int16_t postnetPosition;
    char postageText[POSTAGE_CHOICE_SIZE];
    ImbFields imb;
    InkIndex outlineInk, brmTextInk, permitInk, horizBarsInk, postagePaidInk, returnAddressInk;
};

TypeChangeMemory Remember() {
    const Mailpiece& mp = mailpiece;
    // These initialisers are matched by position, so they must keep the field order of
    // TypeChangeMemory; the empty braces hold the place of the postage text, an array that is
    // copied below.
    TypeChangeMemory memory{mp.layout.type, mp.settings.postnetPosition, {}, mp.postnet.imb,
                            mp.outline.ink, mp.brmText.ink, mp.permit.ink,
                            mp.horizBars.ink, mp.postagePaid.ink, mp.returnAddress.ink};
    std::memcpy(memory.postageText, mp.postageBlock.chosenText, POSTAGE_CHOICE_SIZE);
    return memory;
}

void Restore(const TypeChangeMemory& memory) {
    Mailpiece& mp = mailpiece;
    mp.layout.type = memory.type;
    mp.settings.postnetPosition = memory.postnetPosition;
    std::memcpy(mp.postageBlock.chosenText, memory.postageText, POSTAGE_CHOICE_SIZE);
    mp.postnet.imb = memory.imb;
    mp.outline.ink = memory.outlineInk;
    mp.brmText.ink = memory.brmTextInk;
    mp.permit.ink = memory.permitInk;
    mp.horizBars.ink = memory.horizBarsInk;
    mp.postagePaid.ink = memory.postagePaidInk;
    mp.returnAddress.ink = memory.returnAddressInk;
}

}  // namespace

ResultCode ApplyTypeChange(int kindChoice, int formChoice, const char* selectedEntry,
                           const CustomSizeTexts& custom) {
    Mailpiece& mp = mailpiece;
    TypeChangeMemory memory = Remember();
    mp.layout.type = TypeFromChoices(kindChoice, formChoice);
    bool courtesy = ReplyKind(mp.layout.type) == REPLY_COURTESY;
    if (!courtesy) mp.settings.postnetPosition = 1;
    AdjustPostageText(memory.type, mp.layout.type);
    FollowReplyKind(mp.postnet.imb, ReplyKind(memory.type), ReplyKind(mp.layout.type));

    // Read after the type is set and before the new size is stored, so these are the old numbers
    // of the pair that the store is about to overwrite.
    Inch1000 oldLength = 0, oldHeight = 0;
    ResultCode rc = GetMPHorzVert(oldLength, oldHeight);
    if (rc == RC_OK) rc = StoreMPDiemnsions(selectedEntry, custom);
    if (rc != RC_OK) {
        // Nothing of the change may stay behind when the size cannot be stored.
        Restore(memory);
        return rc;
    }
    if (courtesy) ClearBusinessReplyInks();

    rc = ComputeLayout(true);
    if (rc != RC_OK) {
        // The pair is looked up while the design still has the new type; after Restore, SizePair
        // would be asked about the old type and the old numbers could land in the wrong pair.
        Inch1000 *length = nullptr, *height = nullptr;
        if (SizePair(mp.layout.type, length, height)) {
            *length = oldLength;
            *height = oldHeight;
        }
        Restore(memory);
        return rc;
    }
    // No step from here on returns a failure, so the Custom entry, isClean and the fonts, which
    // Restore does not cover, are changed only now.
    if (SizeList* list = SizeListForForm(FormCode(mp.layout.type))) {
        RewriteCustomEntry(*list, custom.lengthWhole, custom.lengthDecimals, custom.heightWhole,
                           custom.heightDecimals);
    }
    isClean = false;
    if (courtesy) ResetCourtesyFonts();
    return RC_OK;
}
