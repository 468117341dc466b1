/*
 * Works out what a two-digit type code means, and builds a new code from dialog choices. The units
 * digit picks one of four size pairs in the settings. Reading a size and storing one both go
 * through the same selection, so they agree on which pair belongs to a type. The type is checked
 * before a pair is touched, and an invalid one ends in a shown message with nothing stored.
 */
#include "model/mp_type.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/elements.h"
#include "model/size_lists.h"
#include "model/text_trim.h"
#include "messages/message_file.h"
#include "messages/message_report.h"
#include "messages/product.h"

namespace {

// Shows an internal error text; RC_DATA_NOT_AS_EXPECTED, or the message box's
// own failure.
ResultCode ShowFormattedInternalError() {
    // The text must already be set by FormatMessage, as both callers do just before.
    ResultCode rc = ShowError();
    return rc == RC_OK ? RC_DATA_NOT_AS_EXPECTED : rc;
}

// Takes a long so that the limits apply before the value is narrowed to 16 bits: 70000 becomes
// 15000, where a plain cast would wrap it to 4464.
Inch1000 ClampedSize(long value) {
    if (value < 0) value = 0;
    if (value > MAX_DIMENSION) value = MAX_DIMENSION;
    return static_cast<Inch1000>(value);
}

// A typed size text as thousandths: not a number is 0.
Inch1000 SizeFromText(const char* text) { return ClampedSize(std::strtol(text, nullptr, 10)); }

// The size pair of the settings, mutable or not as the settings are.
template <typename Settings, typename Length>
bool SizePairIn(Settings& settings, MPType type, Length*& length, Length*& height) {
    // The switch looks at the units digit alone, so without this test a code such as 19 would fall
    // to the default and pass as form 4.
    if (!IsValidMPType(type)) return false;
    switch (type % 10) {
        case 1: length = &settings.envelopeLength; height = &settings.envelopeHeight; break;
        case 2: length = &settings.cardLength; height = &settings.cardHeight; break;
        case 3: length = &settings.form3Length; height = &settings.form3Height; break;
        default: length = &settings.form4Length; height = &settings.form4Height; break;
    }
    return true;
}

}  // namespace

bool SizePair(MPType type, Inch1000*& length, Inch1000*& height) {
    return SizePairIn(mailpiece.settings, type, length, height);
}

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
    // The label forms (units digit 3 or 4) end here too, so 0 does not prove that a type is
    // invalid.
    return 0;
}

bool HasPostnet(MPType type) { return IsValidMPType(type) && (type < 21 || type > 24); }

ResultCode MailpieceSize(const Mailpiece& mp, Inch1000& horizontal, Inch1000& vertical) {
    const Inch1000 *length = nullptr, *height = nullptr;
    if (!SizePairIn(mp.settings, mp.layout.type, length, height)) {
        FormatMessage(
            "Invalid MPType in GetMPHorzVert(). Please note what you were doing, write down "
            "this message, and call Tech Support.");
        return ShowFormattedInternalError();
    }
    horizontal = *length;
    vertical = *height;
    return RC_OK;
}

ResultCode GetMPHorzVert(Inch1000& horizontal, Inch1000& vertical) {
    return MailpieceSize(mailpiece, horizontal, vertical);
}

ResultCode StoreMPDiemnsions(const char* selectedEntry, const CustomSizeTexts& custom) {
    Inch1000 *length = nullptr, *height = nullptr;
    // The pair follows the type held in the layout at this moment, so a new type has to be set
    // before its size is stored: with 32 the card's pair is written, with 31 the envelope's.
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
    // The two parts are joined without a point, so "9" and "500" read as 9500 thousandths. The
    // decimals must therefore have three digits.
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
    // Needs the layout's old type, so call this before replacing it: 22 with an envelope chosen
    // gives 21. A courtesy type lies outside this range, so changing from 31 to business reply
    // gives 11 or 12, with POSTNET.
    if (current >= 21 && current <= 24) {
        return card ? MP_BUSINESS_CARD_NO_POSTNET : MP_BUSINESS_ENVELOPE_NO_POSTNET;
    }
    return card ? MP_BUSINESS_CARD : MP_BUSINESS_ENVELOPE;
}
