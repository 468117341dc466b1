/*
 * Works out mailpiece size choices from a form code, a size list and four digit texts, without
 * drawing or reading input. A size travels two ways: entry numbers in thousandths are split into
 * texts, and texts are turned back into thousandths. The functions that pick a selection may also
 * rewrite the list's Custom entry, so a caller has to show the list after calling them. One limits
 * table serves both the range test and the range texts.
 */
#include "layout/size_choice.h"

#include "ui/inch_parts.h"
#include "ui/number_field.h"

namespace {

struct FormLimits {
    int form;
    int minLength, maxLength, minHeight, maxHeight;
    const char* lengthRange;
    const char* heightRange;
};

constexpr FormLimits LIMITS[] = {
    {FORM_CARD, 5000, 6000, 3500, 4250, "05.000-06.000\"", "03.500-04.250\""},
    {FORM_ENVELOPE, 5000, 11500, 3500, 6125, "05.000-11.500\"", "03.500-06.125\""},
};

const FormLimits* LimitsOf(int form) {
    for (const FormLimits& limits : LIMITS)
        if (limits.form == form) return &limits;
    // An unknown form therefore fits no size and has empty range texts.
    return nullptr;
}

}  // namespace

CustomTexts TextsOfCustomEntry(const SizeList& list) {
    CustomTexts texts;
    if (list.count == 0) return texts;
    int length = 0, height = 0;
    EntryNumbers(list.entries[CustomEntryIndex(list)], length, height);
    // An entry number of 5500 is split as 5.5.
    SplitNumber(length / 1000.0, texts.lengthWhole, texts.lengthDecimals);
    SplitNumber(height / 1000.0, texts.heightWhole, texts.heightDecimals);
    return texts;
}

void CustomSize(const CustomTexts& texts, int& length, int& height) {
    length = static_cast<int>(InchValue(texts.lengthWhole, texts.lengthDecimals));
    height = static_cast<int>(InchValue(texts.heightWhole, texts.heightDecimals));
}

int OpeningSelection(SizeList& list, int length, int height) {
    const int listed = FindSizeEntry(list, length, height);
    if (listed >= 0) return listed;
    SetCustomEntryValues(list, length, height);
    return CustomEntryIndex(list);
}

int SelectionAfterFormChange(bool customSelected, SizeList& newList, int newForm,
                             const CustomTexts& texts) {
    if (!customSelected) return 0;
    int length = 0, height = 0;
    CustomSize(texts, length, height);
    // A custom 9000 by 4000 passes for an envelope but not for a card, whose length ends at 6000.
    if (FitsForm(newForm, length, height)) {
        SetCustomEntryValues(newList, length, height);
        return CustomEntryIndex(newList);
    }
    SetCustomEntryValues(newList, 0, 0);
    return 0;
}

bool FitsForm(int form, int length, int height) {
    const FormLimits* limits = LimitsOf(form);
    return limits != nullptr && length >= limits->minLength && length <= limits->maxLength &&
           height >= limits->minHeight && height <= limits->maxHeight;
}

const char* LengthRangeText(int form) {
    const FormLimits* limits = LimitsOf(form);
    return limits != nullptr ? limits->lengthRange : "";
}

const char* HeightRangeText(int form) {
    const FormLimits* limits = LimitsOf(form);
    return limits != nullptr ? limits->heightRange : "";
}
