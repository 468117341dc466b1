// The contents of the zoom windows of the FIM, POSTNET and postage-block
// dialogs. The dialogs open the window (with the dialog background set to
// the paper colour) and call these to fill it.
#pragma once

#include "platform/result_code.h"

// The text kinds of the postage-block zoom: 0-7 the Courtesy Reply texts in
// the order of the Postage Block dialog, or the Business Reply text.
constexpr int POSTAGE_ZOOM_BUSINESS = 8;

// Window (5,5)-(53,18): the FIM letter and its bar pattern, or message 53
// when the FIM prints white.
ResultCode DrawFimZoom();
// Window (6,5)-(71,19): the ZIP Code and the bar code with its correction
// digit and labels, or message 52 when the POSTNET code prints white.
ResultCode DrawPostnetZoom();
// Window (18,5)-(55,18): the postage box and the words of the
// text, or message 54 when box and text both print white.
ResultCode DrawPostageZoom(int textKind);
