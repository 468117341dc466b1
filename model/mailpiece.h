// The records of the one current design. They are plain, global and live
// for the whole run: dialogs edit them in place, the geometry fills their
// placement fields, the preview and the printer writers read them, and the
// mailpiece file saves and restores them.
#pragma once

#include <string>
#include <vector>

#include <array>
#include <cstdint>

#include "platform/file_io.h"
#include "platform/result_code.h"

// A length in thousandths of an inch.
using Inch1000 = std::int16_t;

// Type code: tens digit the reply kind and POSTNET, units digit the form.
using MPType = std::int16_t;
constexpr MPType MP_BUSINESS_ENVELOPE = 11;
constexpr MPType MP_BUSINESS_CARD = 12;
constexpr MPType MP_BUSINESS_FORM3 = 13;
constexpr MPType MP_BUSINESS_FORM4 = 14;
constexpr MPType MP_BUSINESS_ENVELOPE_NO_POSTNET = 21;
constexpr MPType MP_BUSINESS_CARD_NO_POSTNET = 22;
constexpr MPType MP_BUSINESS_FORM3_NO_POSTNET = 23;
constexpr MPType MP_BUSINESS_FORM4_NO_POSTNET = 24;
constexpr MPType MP_COURTESY_ENVELOPE = 31;
constexpr MPType MP_COURTESY_CARD = 32;

constexpr int REPLY_BUSINESS = 70;
constexpr int REPLY_COURTESY = 71;
constexpr int FORM_ENVELOPE = 80;
constexpr int FORM_CARD = 81;

constexpr Inch1000 MAX_DIMENSION = 15000;

using ElementId = std::int16_t;
constexpr ElementId ELEMENT_ADDRESS_LINE1 = 101;
constexpr ElementId ELEMENT_ADDRESS_OTHER_LINES = 102;
constexpr ElementId ELEMENT_OUTLINE = 103;
constexpr ElementId ELEMENT_BRM_TEXT = 104;
constexpr ElementId ELEMENT_PERMIT = 105;
constexpr ElementId ELEMENT_FIM = 106;
constexpr ElementId ELEMENT_HORIZ_BARS = 107;
constexpr ElementId ELEMENT_POSTAGE_BOX = 108;
constexpr ElementId ELEMENT_POSTAGE_TEXT = 109;
constexpr ElementId ELEMENT_POSTNET = 110;
constexpr ElementId ELEMENT_POSTAGE_PAID = 111;
constexpr ElementId ELEMENT_RETURN_ADDRESS = 112;

using InkIndex = std::uint8_t;
constexpr InkIndex INK_WHITE = 6;
constexpr InkIndex INK_EVERY_SEPARATION = 7;
constexpr int INK_COUNT = 8;
constexpr int INK_NAME_SIZE = 16;  // up to 15 characters and the zero
using InkName = std::array<char, INK_NAME_SIZE>;

using FontIndex = std::uint8_t;
using FontStyle = std::uint8_t;
constexpr FontStyle STYLE_NORMAL = 0;
constexpr FontStyle STYLE_BOLD = 1;
constexpr FontStyle STYLE_ITALIC = 2;
constexpr FontStyle STYLE_BOLD_ITALIC = 3;

constexpr int LABEL_SIZE = 30;
using ElementLabel = std::array<char, LABEL_SIZE>;

constexpr int TEXT_LINE_SIZE = 48;  // up to 47 characters and the zero

struct TextLine {
    Inch1000 x = 0;  // text start
    Inch1000 y = 0;  // baseline
    FontIndex font = 0;
    std::uint8_t size = 0;  // points
    FontStyle style = STYLE_NORMAL;
    char text[TEXT_LINE_SIZE] = {};
};

struct Rect {
    Inch1000 left = 0;
    Inch1000 bottom = 0;
    Inch1000 right = 0;
    Inch1000 top = 0;
};

struct MarkLine {
    Inch1000 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Inch1000 innerWeight = 0;
    Inch1000 outerWeight = 0;
};

struct RegistrationTarget {
    Inch1000 centerX = 0, centerY = 0;
    Inch1000 radius = 0;
    Inch1000 innerWeight = 0;
    Inch1000 outerWeight = 0;
    MarkLine horizontalArm;
    MarkLine verticalArm;
};

// The settings of a design; DefaultSettings (read from KVX.DEF) has the same
// layout.
struct MailpieceSettings {
    Inch1000 envelopeLength = 0, envelopeHeight = 0;
    Inch1000 cardLength = 0, cardHeight = 0;
    Inch1000 form3Length = 0, form3Height = 0;
    Inch1000 form4Length = 0, form4Height = 0;
    std::uint8_t trimMarks = 0;
    std::uint8_t cornerMarks = 0;
    std::uint8_t registrationMarks = 0;
    std::uint8_t reservedMarks = 0;  // stored and saved, no effect on output
    std::uint8_t idText = 0;
    Inch1000 bleed = 0;                                // 0 or 250
    std::int16_t mailAddressPosition[2] = {21, 31};    // stored and saved only
    std::int16_t returnAddressLines = 0;               // 0, 3, 4
    Inch1000 returnAddressLineWeight = 7;              // 7, 10, 17
    std::int16_t fimPosition = 1;                      // 1-3
    std::int16_t postnetPosition = 1;                  // 1-3
    std::int16_t BRMBlockType = 1;                     // 1 Box, 2 Lines, 3 Long Lines
    Inch1000 horizBarThickness = 63;                   // 63, 125, 188
    InkName inkNames[INK_COUNT] = {};
};

// The business-reply block's outline, MailpieceSettings::BRMBlockType.
constexpr int BRM_BLOCK_BOX = 1;
constexpr int BRM_BLOCK_LINES = 2;
constexpr int BRM_BLOCK_LONG_LINES = 3;

// Where the POSTNET code stands, MailpieceSettings::postnetPosition. Above
// or below the address it moves with the address.
constexpr int POSTNET_LOWER_RIGHT = 1;
constexpr int POSTNET_ABOVE_ADDRESS = 2;
constexpr int POSTNET_BELOW_ADDRESS = 3;

constexpr int ADDRESS_LINE_COUNT = 6;
constexpr int STREET_NUMBER_SIZE = 16;

struct AddressElement {
    ElementId ids[2] = {ELEMENT_ADDRESS_LINE1, ELEMENT_ADDRESS_OTHER_LINES};
    ElementLabel labels[2] = {};
    Rect bounds;  // the placed address block
    TextLine lines[ADDRESS_LINE_COUNT];
    std::int16_t lineCount = 0;         // up to and including the last non-empty line
    std::int16_t deliveryLine = -1;     // index of the street-address line, -1 none
    char streetNumber[STREET_NUMBER_SIZE] = {};
    InkIndex line1Ink = 0;
    InkIndex otherLinesInk = 0;
};

// The address lines that are laid out and drawn: lineCount held within the
// six lines, so that no stored count can reach past them.
int AddressLinesInUse(const AddressElement& address);
// The eight ink names of a design's settings, as an ink list shows them.
std::vector<std::string> InkNameTexts(const MailpieceSettings& settings);

struct OutlineElement {
    ElementId id = ELEMENT_OUTLINE;
    ElementLabel label = {};
    Rect bounds;    // bounding rectangle, stroke included
    Rect outline;   // the box or the lines themselves
    Inch1000 weight = 0;
    InkIndex ink = 0;
};

struct BrmTextElement {
    ElementId id = ELEMENT_BRM_TEXT;
    ElementLabel label = {};
    Rect bounds;
    TextLine line;
    InkIndex ink = 0;
};

constexpr int PERMIT_NUMBER_SIZE = 16;
constexpr int PERMIT_CITY_SIZE = 40;
constexpr int PERMIT_STATE_SIZE = 3;

struct PermitElement {
    ElementId id = ELEMENT_PERMIT;
    ElementLabel label = {};
    char permitNumber[PERMIT_NUMBER_SIZE] = {};
    char permitCity[PERMIT_CITY_SIZE] = {};
    char permitState[PERMIT_STATE_SIZE] = {};
    TextLine line;
    Inch1000 availableWidth = 0;
    InkIndex ink = 0;
};

constexpr int FIM_MAX_BARS = 6;
constexpr Inch1000 FIM_BAR_WIDTH = 31;

struct FimElement {
    ElementId id = ELEMENT_FIM;
    ElementLabel label = {};
    Rect bounds;                        // left and right edge, bottom and top of the bars
    std::int16_t barCount = 0;
    Inch1000 barX[FIM_MAX_BARS] = {};   // left x of each bar
    char fimLetter = 0;                 // 0 none, or 'A', 'B', 'C'
    InkIndex ink = 0;
};

constexpr int HORIZ_BARS_MAX = 12;

struct HorizBarsElement {
    ElementId id = ELEMENT_HORIZ_BARS;
    ElementLabel label = {};
    Rect bounds;
    std::int16_t barCount = 0;
    Inch1000 barLength = 0;
    Inch1000 thickness = 0;
    Inch1000 gap = 0;
    Inch1000 barY[HORIZ_BARS_MAX] = {};  // bottom y of each bar
    InkIndex ink = 0;
};

constexpr int POSTAGE_TEXT_LINES = 8;
constexpr int POSTAGE_CHOICE_SIZE = 60;

struct PostageBlockElement {
    ElementId ids[2] = {ELEMENT_POSTAGE_BOX, ELEMENT_POSTAGE_TEXT};
    ElementLabel labels[2] = {};
    Rect box;         // the box's centre line
    Rect outer;       // the box grown by half its line weight
    Inch1000 lineWeight = 0;
    TextLine lines[POSTAGE_TEXT_LINES];
    std::int16_t lineCount = 0;
    Inch1000 leading = 0;
    char chosenText[POSTAGE_CHOICE_SIZE] = {};
    InkIndex boxInk = 0;
    InkIndex textInk = 0;
};

constexpr int ZIP_DIGITS_SIZE = 12;

// Which bar code a design prints where its POSTNET code stands.
constexpr std::int16_t BAR_CODE_POSTNET = 0;
constexpr std::int16_t BAR_CODE_IMB = 1;

// The tracking fields of an Intelligent Mail barcode; with the routing
// code (the design's ZIP Code) they make the code.
struct ImbFields {
    char barcodeId[3] = "00";     // 2 digits, the second 0-4
    char serviceType[4] = "708";  // 3 digits
    char mailerId[10] = {};       // 6 digits, or 9 beginning with 9
    char serialNumber[10] = {};   // 9 digits, or 6 with a 9-digit Mailer ID
};

struct PostnetElement {
    ElementId id = ELEMENT_POSTNET;
    ElementLabel label = {};
    Rect bounds;
    Inch1000 x = 0;  // left of the first bar
    Inch1000 y = 0;  // bottom of the bars
    char zipDigits[ZIP_DIGITS_SIZE] = {};  // empty, 5, 9 or 11 digits
    InkIndex ink = 0;
    std::int16_t barCode = BAR_CODE_POSTNET;
    ImbFields imb;
};

struct PostagePaidElement {
    ElementId id = ELEMENT_POSTAGE_PAID;
    ElementLabel label = {};
    Rect bounds;
    TextLine line;
    InkIndex ink = 0;
};

constexpr int RETURN_ADDRESS_MAX_LINES = 4;

struct ReturnAddressElement {
    ElementId id = ELEMENT_RETURN_ADDRESS;
    ElementLabel label = {};
    Rect bounds;
    Inch1000 x = 0;
    Inch1000 length = 0;
    Inch1000 spacing = 0;
    Inch1000 lineY[RETURN_ADDRESS_MAX_LINES] = {};
    InkIndex ink = 0;
};

struct MailpieceLayout {
    MPType type = MP_BUSINESS_ENVELOPE;
    Inch1000 X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // trim rectangle
    Inch1000 markMargin = 0;                  // M
    Inch1000 sheetOriginX = 0, sheetOriginY = 0;
    Inch1000 sheetWidth = 0, sheetHeight = 0;  // W, H
    MarkLine trimMarks[8];
    InkIndex trimMarkInk = INK_EVERY_SEPARATION;
    MarkLine cornerMarks[8];
    InkIndex cornerMarkInk = INK_EVERY_SEPARATION;
    RegistrationTarget registrationMarks[4];
    InkIndex registrationMarkInk = INK_EVERY_SEPARATION;
    InkIndex reservedMarkInk = INK_EVERY_SEPARATION;
};

// The one current design.
struct Mailpiece {
    MailpieceLayout layout;
    MailpieceSettings settings;
    AddressElement address;
    OutlineElement outline;
    BrmTextElement brmText;
    PermitElement permit;
    FimElement fim;
    HorizBarsElement horizBars;
    PostageBlockElement postageBlock;
    PostnetElement postnet;
    PostagePaidElement postagePaid;
    ReturnAddressElement returnAddress;
};

extern Mailpiece mailpiece;

// The design's file names and whether it has unsaved changes.
constexpr const char* UNTITLED_MAILPIECE = "UNTITLED.KVX";
constexpr const char* UNTITLED_PAPER = "UNTITLED.PPN";
extern bool isClean;
extern char mailpieceFileName[FILE_PATH_SIZE];
// The design's file as it was when it was last read or written: a save
// over a file that changed since then would drop another's changes.
struct DesignFileStamp {
    std::string path;
    FileStamp stamp;
};
extern DesignFileStamp mailpieceFileStamp;
extern char paperFileName[FILE_PATH_SIZE];
