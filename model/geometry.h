// Placement of every element of the design from its type, size and
// settings. The results are the placement fields of the records.
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"

// Rounds to the nearest integer, halves up.
Inch1000 RoundHalfUp(double value);

// How a design is laid out: whose character widths size the address
// (PRINTER_PS1 or PRINTER_PCL5), whether the mailable-size check comes
// first, and whether a size or fit problem is shown.
struct LayoutRules {
    int printerType = 0;
    bool sizeChecked = true;
    bool showMessages = true;
};

// Lays a design out, stopping at the first failing step; the design
// changes only when every step succeeds. Internal errors are always shown
// and give RC_DATA_NOT_AS_EXPECTED.
ResultCode LayOutDesign(Mailpiece& mp, const LayoutRules& rules);

// LayOutDesign of the current design in the widths of layoutPrinterType,
// the size checked. With messages a size or fit problem is shown; without,
// only returned.
ResultCode ComputeLayout(bool showMessages);

// ComputeLayout without the mailable-size check: a design of a size the
// check refuses is placed all the same, so that a report on the postal
// rules can measure it and name the size as what fails.
ResultCode ComputeLayoutOfAnySize(bool showMessages);

// The mailable-size check of the current form (types 11, 12, 21, 22, 31,
// 32; the label forms pass): RC_TOO_LONG, RC_TOO_SHORT, RC_TOO_HIGH,
// RC_TOO_LOW or RC_BAD_RATIO. The ratio refusal text is always formatted
// into messageBuffer.
ResultCode CheckSize(Inch1000 length, Inch1000 height, bool showMessages);

// The em height of a point size, round(p * 1000 / 72).
Inch1000 EmHeight(int points);

// True for a size the layout gives the BUSINESS REPLY MAIL text: 10 or 14
// points on the labels, 19 or 21 on envelopes and cards. The printers'
// width measurements know these sizes.
bool IsLegendSize(int points);
