// The rules of the Size & Type dialog's choices that need no screen: which
// size entry is selected on opening and after a change of form, the Custom
// entry it rewrites, the custom texts it shows, and each form's limits.
#pragma once

#include "model/mailpiece.h"
#include "model/size_lists.h"

// The four custom texts: integer part (2 characters) and decimals (3) of
// the length, then of the height.
struct CustomTexts {
    char lengthWhole[16] = "00", lengthDecimals[16] = "000";
    char heightWhole[16] = "00", heightDecimals[16] = "000";
};

// The texts of the list's Custom entry (each number / 1000, split).
CustomTexts TextsOfCustomEntry(const SizeList& list);
// The length and height the texts stand for, in thousandths.
void CustomSize(const CustomTexts& texts, int& length, int& height);

// The selection for a design of this size: the first listed entry of that
// size, else the Custom entry, rewritten with the size.
int OpeningSelection(SizeList& list, int length, int height);

// The selection in the new form's list after a change of form. A listed
// entry gives the first entry. Custom stays Custom when the custom size
// fits the new form's limits (the new Custom entry takes it); otherwise
// that entry is emptied and the first entry is selected.
int SelectionAfterFormChange(bool customSelected, SizeList& newList, int newForm,
                             const CustomTexts& texts);

// The form's limits, bounds included: card 5000-6000 by 3500-4250,
// envelope 5000-11500 by 3500-6125.
bool FitsForm(int form, int length, int height);

// The limits as the dialog shows them under the custom fields.
const char* LengthRangeText(int form);
const char* HeightRangeText(int form);
