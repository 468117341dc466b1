// The "Delivery-Address Breakdown " dialog: when the street number of a
// Courtesy Reply address cannot be told from its delivery-address line, the
// user types the street number and the rest of the line apart. Opened from
// the OK step of the Mailing Address and the Size & Type dialogs.
#pragma once

#include "platform/result_code.h"

// The delivery-point digits of a typed street number are its last two
// characters ("0" and the last when there is one, or a blank before it):
// true when those are digits.
bool StreetNumberGivesDeliveryPoint(const char* streetNumber);

// Runs the dialog over the address working lines. RC_OK after OK (the
// delivery-address line rebuilt, the delivery point appended to the ZIP
// digits), 27 after Cancel, Esc or the close box, or the failure of its
// window or controls.
ResultCode DeliveryAddressBreakdown();

// The breakdown of an address that can have a delivery-address line: one
// of fewer than three lines is refused with message 79 (RC_INVALID) before the
// breakdown opens.
ResultCode BreakDownDeliveryAddress();
