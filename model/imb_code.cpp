/*
 * Turns the digit fields of an Intelligent Mail barcode into one state letter per bar and then
 * into rectangles placed on the design. DesignImbBars asks DesignImbStates for the letters; that
 * checks the fields, joins them into a tracking code, adds a routing code and has EncodeImb run
 * both through libzint. The functions named Problem return a sentence, empty when the input is
 * acceptable, while the ResultCode functions leave that sentence in the message buffer through
 * Refuse.
 */
#include "model/imb_code.h"

#include <zint.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "messages/message_buffer.h"
#include "model/mp_type.h"
#include "platform/shared_library.h"

namespace {

// Empty text passes, so callers must check the length themselves where digits are required.
bool AllDigits(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool IsDigitsOfLength(const std::string& text, std::size_t length) {
    return text.size() == length && AllDigits(text);
}

// libzint is loaded when a code is first encoded: most designs print
// POSTNET, and a one-shot export should not pay for loading it.
struct Zint {
    decltype(&ZBarcode_Create) create = nullptr;
    decltype(&ZBarcode_Encode) encode = nullptr;
    decltype(&ZBarcode_Delete) destroy = nullptr;
};

template <typename Function>
bool Find(const char* name, Function& function, std::string& why) {
    function = reinterpret_cast<Function>(LibraryFunction(KVX_ZINT_LIBRARY, name, why));
    return function != nullptr;
}

bool LoadZint(Zint& zint, std::string& why) {
    return Find("ZBarcode_Create", zint.create, why) && Find("ZBarcode_Encode", zint.encode, why) &&
           Find("ZBarcode_Delete", zint.destroy, why);
}

// Four-state symbols come out of the encoder as three rows of modules, a
// bar in every other column: the top row holds the ascending part, the
// middle the tracker, the bottom the descending part.
bool ModuleSet(const zint_symbol& symbol, int row, int column) {
    // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return ((symbol.encoded_data[row][column / 8] >> (column % 8)) & 1) != 0;
}

// Bar 3 is read from column 6. The middle row is not consulted, because every state includes the
// tracker.
char StateOf(const zint_symbol& symbol, int bar) {
    const int column = 2 * bar;
    const bool up = ModuleSet(symbol, 0, column), down = ModuleSet(symbol, 2, column);
    if (up && down) return 'F';
    if (up) return 'A';
    return down ? 'D' : 'T';
}

ResultCode Refuse(const std::string& problem) {
    // The text goes in as an argument, not as the format, because it may hold a percent sign from
    // the library's own error text.
    FormatMessage("%s", problem.c_str());
    return RC_INVALID;
}

}  // namespace

// Heights are measured from the foot of a full bar, with the tracker centred. If a full bar were
// 150 and the tracker 50, T would span 50 to 100, D 0 to 100, A 50 to 150 and F 0 to 150.
void ImbBarExtent(char state, Inch1000& bottom, Inch1000& top) {
    const Inch1000 trackerBottom = (IMB_FULL_BAR - IMB_TRACKER) / 2;
    const Inch1000 trackerTop = static_cast<Inch1000>(trackerBottom + IMB_TRACKER);
    bottom = state == 'F' || state == 'D' ? 0 : trackerBottom;
    top = state == 'F' || state == 'A' ? IMB_FULL_BAR : trackerTop;
}

std::string ImbCodeProblem(const std::string& tracking, const std::string& routing) {
    if (!IsDigitsOfLength(tracking, IMB_TRACKING_DIGITS))
        return "The tracking code of an Intelligent Mail barcode must be 20 digits.";
    // Indexing is valid only because the length was checked first.
    if (tracking[1] > '4')
        return "The second digit of the barcode identifier must be 0 to 4.";
    const std::size_t length = routing.size();
    if (!AllDigits(routing) || (length != 0 && length != 5 && length != 9 && length != 11))
        return "The routing code of an Intelligent Mail barcode must be none, 5, 9 or 11 digits.";
    return "";
}

// On any refusal the caller's states are left untouched; they are written only after the symbol
// has passed its checks.
ResultCode EncodeImb(const std::string& tracking, const std::string& routing, ImbStates& states) {
    const std::string problem = ImbCodeProblem(tracking, routing);
    if (!problem.empty()) return Refuse(problem);
    Zint zint;
    std::string why;
    if (!LoadZint(zint, why))
        return Refuse("The Intelligent Mail barcode cannot be encoded without libzint: " + why);
    // This must follow LoadZint, since the deleter is copied from zint here. It frees the symbol
    // on every later return, and is not called for a null one.
    std::unique_ptr<zint_symbol, decltype(zint.destroy)> symbol(zint.create(), zint.destroy);
    if (!symbol) return Refuse("There is not enough memory to encode the Intelligent Mail barcode.");
    symbol->symbology = BARCODE_USPS_IMAIL;
    // The encoder takes both codes as one string, with a dash before the routing digits.
    const std::string data = routing.empty() ? tracking : tracking + "-" + routing;
    const int rc = zint.encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.c_str()),
                               static_cast<int>(data.size()));
    // Results below ZINT_ERROR are warnings and are accepted. The last bar has no gap after it, so
    // 65 bars take 129 columns; checking the shape keeps StateOf within the encoded modules.
    if (rc >= ZINT_ERROR || symbol->rows != 3 || symbol->width != 2 * IMB_BAR_COUNT - 1) {
        return Refuse(std::string("The Intelligent Mail barcode cannot be encoded: ") + symbol->errtxt);
    }
    for (int bar = 0; bar < IMB_BAR_COUNT; ++bar) states.letters[bar] = StateOf(*symbol, bar);
    states.letters[IMB_BAR_COUNT] = '\0';
    return RC_OK;
}

// The first entry is the default that DefaultServiceType returns, so the order matters. Any kind
// other than REPLY_COURTESY gets the business list.
const char* const* ReplyServiceTypes(int replyKind) {
    // Business Reply: 708, or 502 with Origin Confirm. Courtesy Reply: 703,
    // or the First-Class 700 it shared before 703 was given to it.
    static const char* const business[REPLY_SERVICE_TYPES] = {"708", "502", ""};
    static const char* const courtesy[REPLY_SERVICE_TYPES] = {"703", "700", ""};
    return replyKind == REPLY_COURTESY ? courtesy : business;
}

const char* DefaultServiceType(int replyKind) { return ReplyServiceTypes(replyKind)[0]; }

// Only an untouched default follows the change: going from business to courtesy, 708 becomes 703,
// but 502 stays.
void FollowReplyKind(ImbFields& fields, int oldKind, int newKind) {
    if (oldKind == newKind || std::strcmp(fields.serviceType, DefaultServiceType(oldKind)) != 0) return;
    std::snprintf(fields.serviceType, sizeof fields.serviceType, "%s", DefaultServiceType(newKind));
}

std::string ImbFieldsProblem(const ImbFields& fields, bool mailerIdMayWait) {
    const std::string id = fields.barcodeId, service = fields.serviceType;
    std::string mailer = fields.mailerId, serial = fields.serialNumber;
    // Zeros of a valid length are checked in local copies, and the fields stay blank. A serial
    // number without a Mailer ID is still refused.
    if (mailerIdMayWait && mailer.empty() && serial.empty()) {
        mailer = "000000";
        serial = "000000000";
    }
    if (!IsDigitsOfLength(id, 2) || id[1] > '4')
        return "The barcode identifier must be 2 digits, the second 0 to 4 (00 for reply mail).";
    if (!IsDigitsOfLength(service, 3))
        return "The service type identifier must be 3 digits (708 for Business Reply, 703 for "
               "Courtesy Reply).";
    // Mailer ID and serial number share 15 digits, split 6 and 9 or 9 and 6; with the 2 and 3
    // before them they make the 20 of the tracking code.
    const bool longMailer = IsDigitsOfLength(mailer, 9) && mailer[0] == '9';
    if (!IsDigitsOfLength(mailer, 6) && !longMailer)
        return "The Mailer ID must be 6 digits, or 9 digits beginning with 9.";
    if (!IsDigitsOfLength(serial, longMailer ? 6 : 9))
        return longMailer ? "With a 9-digit Mailer ID the serial number must be 6 digits."
                          : "With a 6-digit Mailer ID the serial number must be 9 digits.";
    return "";
}

std::string ImbTrackingCode(const ImbFields& fields) {
    return std::string(fields.barcodeId) + fields.serviceType + fields.mailerId + fields.serialNumber;
}

std::string ImbRoutingCode(const Mailpiece& mp) {
    const std::string digits = mp.postnet.zipDigits;
    // Business Reply drops the last two of 11 digits: 12345678901 becomes 123456789. Shorter codes
    // pass unchanged.
    if (ReplyKind(mp.layout.type) == REPLY_BUSINESS && digits.size() > 9) return digits.substr(0, 9);
    return digits;
}

bool ImbMailerIdMissing(const Mailpiece& mp) {
    return mp.postnet.barCode == BAR_CODE_IMB && HasPostnet(mp.layout.type) && mp.postnet.imb.mailerId[0] == '\0';
}

// Tests only that the digits are present, not that they are valid, so DesignImbStates can still
// refuse a design that passes here.
bool PrintsImb(const Mailpiece& mp) {
    return mp.postnet.barCode == BAR_CODE_IMB && HasPostnet(mp.layout.type) &&
           mp.postnet.zipDigits[0] != '\0' && !ImbMailerIdMissing(mp);
}

ResultCode DesignImbStates(const Mailpiece& mp, bool showMessages, ImbStates& states) {
    // The fields are checked one by one before joining, because an 8-digit Mailer ID with a
    // 7-digit serial number would also add up to 20 digits and pass EncodeImb.
    const std::string problem = ImbFieldsProblem(mp.postnet.imb);
    ResultCode rc = problem.empty()
                        ? EncodeImb(ImbTrackingCode(mp.postnet.imb), ImbRoutingCode(mp), states)
                        : Refuse(problem);
    return rc != RC_OK && showMessages ? ShowErrorAndFail(rc) : rc;
}

// The bars are filled only on success. The position in postnet is the lower left corner from which
// bar offsets and heights are added.
ResultCode DesignImbBars(const Mailpiece& mp, bool showMessages, Rect bars[IMB_BAR_COUNT]) {
    ImbStates states;
    ResultCode rc = DesignImbStates(mp, showMessages, states);
    if (rc != RC_OK) return rc;
    for (int bar = 0; bar < IMB_BAR_COUNT; ++bar) {
        Inch1000 bottom = 0, top = 0;
        ImbBarExtent(states.letters[bar], bottom, top);
        const int x = mp.postnet.x + ImbBarOffset(bar);
        bars[bar] = Rect{static_cast<Inch1000>(x), static_cast<Inch1000>(mp.postnet.y + bottom),
                         static_cast<Inch1000>(x + IMB_BAR_WIDTH), static_cast<Inch1000>(mp.postnet.y + top)};
    }
    return RC_OK;
}
