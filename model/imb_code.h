// The Intelligent Mail barcode: its tracking fields and their rules, the
// routing code a design gives it, the 65 bar states and the dimensions it
// is printed at.
#pragma once

#include <string>

#include "model/mailpiece.h"
#include "platform/result_code.h"

constexpr int IMB_BAR_COUNT = 65;
constexpr int IMB_TRACKING_DIGITS = 20;

// Printed dimensions, well inside the tolerances: bars 0.020 in wide
// (0.015-0.025) at 22 to the inch (20-24), the full bar 0.145 in high
// (0.125-0.165) and the tracker 0.048 in (0.039-0.057) in its middle.
constexpr int IMB_BARS_PER_INCH = 22;
constexpr Inch1000 IMB_BAR_WIDTH = 20;
constexpr Inch1000 IMB_FULL_BAR = 145;
constexpr Inch1000 IMB_TRACKER = 48;

// The left edge of bar `bar` (0-64) from that of the first, to the nearest
// thousandth; the bars' positions are taken from the first, so rounding
// never adds up along the code.
constexpr Inch1000 ImbBarOffset(int bar) {
    return static_cast<Inch1000>((bar * 2000 + IMB_BARS_PER_INCH) / (2 * IMB_BARS_PER_INCH));
}
// From the left edge of the first bar to the right edge of the last.
constexpr Inch1000 IMB_WIDTH = ImbBarOffset(IMB_BAR_COUNT - 1) + IMB_BAR_WIDTH;

// The bottom and top of a bar in its state ('A' ascender, 'D' descender,
// 'F' full, 'T' tracker), above the bottom of a full bar.
void ImbBarExtent(char state, Inch1000& bottom, Inch1000& top);

// The 65 states as letters A, D, F and T, and a zero.
struct ImbStates {
    char letters[IMB_BAR_COUNT + 1] = {};
};

// Why a tracking code (20 digits, the second 0-4) and routing code (none,
// 5, 9 or 11 digits) cannot be encoded; empty when they can.
std::string ImbCodeProblem(const std::string& tracking, const std::string& routing);
// Encodes the codes; RC_INVALID with the reason in messageBuffer (not
// shown) when they cannot be.
ResultCode EncodeImb(const std::string& tracking, const std::string& routing, ImbStates& states);

// The service type identifiers of reply mail, by reply kind (REPLY_BUSINESS,
// REPLY_COURTESY): the one a new code gets first, then the others the
// Postal Service accepts for that kind; an empty text ends the list.
constexpr int REPLY_SERVICE_TYPES = 3;
const char* const* ReplyServiceTypes(int replyKind);
// The service type a new code of the kind gets: 708 or 703.
const char* DefaultServiceType(int replyKind);
// On a change of reply kind the service type follows it when it was the
// old kind's default; one the user typed stays.
void FollowReplyKind(ImbFields& fields, int oldKind, int newKind);

// Why a design's tracking fields are not valid, naming the field and its
// rule; empty when they are. With mailerIdMayWait a code whose Mailer ID
// and serial number are both still empty (a new design's, saved before
// the user typed them) is judged on its other fields.
std::string ImbFieldsProblem(const ImbFields& fields, bool mailerIdMayWait = false);
// The 20 digits of the tracking code: barcode identifier, service type,
// Mailer ID, serial number.
std::string ImbTrackingCode(const ImbFields& fields);
// The routing code of a design: its ZIP digits, but never the delivery
// point of a Business Reply piece, which carries its ZIP+4.
std::string ImbRoutingCode(const Mailpiece& mp);

// True when the design's type carries a bar code, the IMb is chosen and no
// Mailer ID has been given it yet.
bool ImbMailerIdMissing(const Mailpiece& mp);
// True when the design prints an Intelligent Mail barcode: its type has a
// bar code, the IMb is chosen, the address gave a ZIP Code and the code has
// a Mailer ID. Without one (a new design before the user has typed any)
// the piece prints without a code, as it prints without a missing address.
bool PrintsImb(const Mailpiece& mp);
// The bar states of the design's code; an invalid field is shown when
// showMessages is set (otherwise only put into messageBuffer) and gives
// RC_INVALID.
ResultCode DesignImbStates(const Mailpiece& mp, bool showMessages, ImbStates& states);
// The 65 bars of the design's code as printed, from the left of the first
// at the code's placed position: each placed from the first, in its
// state's extent. Fails as DesignImbStates does.
ResultCode DesignImbBars(const Mailpiece& mp, bool showMessages, Rect bars[IMB_BAR_COUNT]);
