#include "model/mp_type.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/elements.h"
#include "model/geometry.h"
#include "model/size_lists.h"
#include "model/text_trim.h"
#include "messages/message_file.h"
#include "messages/message_report.h"
#include "messages/product.h"

namespace {

// The size pair of a form digit (1-4), or null.
bool SizePair(MPType type, Inch1000*& length, Inch1000*& height) {
    MailpieceSettings& settings = mailpiece.settings;
    if (!IsValidMPType(type)) return false;
    switch (type % 10) {
        case 1: length = &settings.envelopeLength; height = &settings.envelopeHeight; break;
        case 2: length = &settings.cardLength; height = &settings.cardHeight; break;
        case 3: length = &settings.form3Length; height = &settings.form3Height; break;
        default: length = &settings.form4Length; height = &settings.form4Height; break;
    }
    return true;
}

// Shows an internal error text; 501, or the message box's own failure.
ResultCode ShowFormattedInternalError() {
    ResultCode rc = ShowError();
    return rc == RC_OK ? RC_DATA_NOT_AS_EXPECTED : rc;
}

Inch1000 ClampedSize(long value) {
    if (value < 0) value = 0;
    if (value > MAX_DIMENSION) value = MAX_DIMENSION;
    return static_cast<Inch1000>(value);
}

// A typed size text as thousandths: not a number is 0.
Inch1000 SizeFromText(const char* text) { return ClampedSize(std::strtol(text, nullptr, 10)); }

void SetPostageText(const char* text) {
    std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-*s",
                  POSTAGE_TEXT_PADDED_LENGTH, text);
}

struct FormPair {
    const char* card;
    const char* envelope;
};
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
        SetPostageText("PLACE STAMP HERE");
        return;
    }
    if (oldKind != REPLY_COURTESY || newKind != REPLY_COURTESY) return;
    int oldForm = FormCode(oldType), newForm = FormCode(newType);
    if (oldForm == newForm) return;
    char current[POSTAGE_CHOICE_SIZE];
    std::snprintf(current, sizeof current, "%s", mailpiece.postageBlock.chosenText);
    TrimBlanks(current);
    for (const FormPair& pair : FORM_TEXTS) {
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
    InkIndex outlineInk, brmTextInk, permitInk, horizBarsInk, postagePaidInk, returnAddressInk;
};

TypeChangeMemory Remember() {
    const Mailpiece& mp = mailpiece;
    TypeChangeMemory memory{mp.layout.type, mp.settings.postnetPosition, {},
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
    mp.outline.ink = memory.outlineInk;
    mp.brmText.ink = memory.brmTextInk;
    mp.permit.ink = memory.permitInk;
    mp.horizBars.ink = memory.horizBarsInk;
    mp.postagePaid.ink = memory.postagePaidInk;
    mp.returnAddress.ink = memory.returnAddressInk;
}

}  // namespace

bool IsValidMPType(MPType type) {
    return (type >= 11 && type <= 14) || (type >= 21 && type <= 24) || type == 31 || type == 32;
}

int ReplyKind(MPType type) {
    if (!IsValidMPType(type)) return 0;
    return type >= 31 ? REPLY_COURTESY : REPLY_BUSINESS;
}

int FormCode(MPType type) {
    if (!IsValidMPType(type)) return 0;
    if (type % 10 == 1) return FORM_ENVELOPE;
    if (type % 10 == 2) return FORM_CARD;
    return 0;
}

bool HasPostnet(MPType type) { return IsValidMPType(type) && (type < 21 || type > 24); }

ResultCode GetMPHorzVert(Inch1000& horizontal, Inch1000& vertical) {
    Inch1000 *length = nullptr, *height = nullptr;
    if (!SizePair(mailpiece.layout.type, length, height)) {
        FormatMessage(
            "Invalid MPType in GetMPHorzVert(). Please note what you were doing, write down "
            "this message, and call Tech Support.");
        return ShowFormattedInternalError();
    }
    horizontal = *length;
    vertical = *height;
    return RC_OK;
}

ResultCode StoreMPDiemnsions(const char* selectedEntry, const CustomSizeTexts& custom) {
    Inch1000 *length = nullptr, *height = nullptr;
    if (!SizePair(mailpiece.layout.type, length, height)) {
        FormatMessage(
            "Invalid MPType in StoreMPDiemnsions(). Please note what you were doing, write down "
            "this message, and contact Halvern Software Inc. at %s.",
            SUPPORT_TELEPHONE);
        return ShowFormattedInternalError();
    }
    if (!IsCustomEntry(selectedEntry)) {
        int entryLength = 0, entryHeight = 0;
        EntryNumbers(selectedEntry, entryLength, entryHeight);
        *length = ClampedSize(entryLength);
        *height = ClampedSize(entryHeight);
        return RC_OK;
    }
    char lengthText[16], heightText[16];
    std::snprintf(lengthText, sizeof lengthText, "%s%s", custom.lengthWhole, custom.lengthDecimals);
    std::snprintf(heightText, sizeof heightText, "%s%s", custom.heightWhole, custom.heightDecimals);
    *length = SizeFromText(lengthText);
    *height = SizeFromText(heightText);
    return RC_OK;
}

MPType TypeFromChoices(int kindChoice, int formChoice) {
    bool card = formChoice == FORM_CARD;
    if (kindChoice == REPLY_COURTESY) return card ? MP_COURTESY_CARD : MP_COURTESY_ENVELOPE;
    MPType current = mailpiece.layout.type;
    if (current >= 21 && current <= 24) {
        return card ? MP_BUSINESS_CARD_NO_POSTNET : MP_BUSINESS_ENVELOPE_NO_POSTNET;
    }
    return card ? MP_BUSINESS_CARD : MP_BUSINESS_ENVELOPE;
}

ResultCode ApplyTypeChange(int kindChoice, int formChoice, const char* selectedEntry,
                           const CustomSizeTexts& custom) {
    Mailpiece& mp = mailpiece;
    TypeChangeMemory memory = Remember();
    mp.layout.type = TypeFromChoices(kindChoice, formChoice);
    bool courtesy = ReplyKind(mp.layout.type) == REPLY_COURTESY;
    if (!courtesy) mp.settings.postnetPosition = 1;
    AdjustPostageText(memory.type, mp.layout.type);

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
        Inch1000 *length = nullptr, *height = nullptr;
        if (SizePair(mp.layout.type, length, height)) {
            *length = oldLength;
            *height = oldHeight;
        }
        Restore(memory);
        return rc;
    }
    if (SizeList* list = SizeListForForm(FormCode(mp.layout.type))) {
        RewriteCustomEntry(*list, custom.lengthWhole, custom.lengthDecimals, custom.heightWhole,
                           custom.heightDecimals);
    }
    isClean = false;
    if (courtesy) ResetCourtesyFonts();
    return RC_OK;
}
