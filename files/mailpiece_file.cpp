/*
 * Saves the current design as a text file with one value per line, and reads such a file back. A
 * line's meaning comes from its place alone, so the writers must put out the lines in the order
 * the readers take them. Reading fills a copy of the design: the header's version picks one of two
 * layouts, and TakeOver replaces the global design once every line was accepted. Saving writes
 * from the global design and abandons the output at the first failure. Both remember the file's
 * stamp, which DesignFileChangedOnDisk later compares with the file on disk.
 */
#include "files/mailpiece_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "files/configuration.h"
#include "files/file_name_check.h"
#include "files/output_stream.h"
#include "files/text_file_reader.h"
#include "model/elements.h"
#include "model/imb_code.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "model/postage_texts.h"
#include "model/zip_code.h"
#include "model/font_numbers.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

namespace {

// The longest line accepted where a field sets no shorter limit of its own. The longest address
// line written, 47 characters, a bar and 15 more, makes 63 and fits.
constexpr int LINE_MAX = 119;
// Written in place of an empty text and turned back into an empty one on reading, so a text that
// is itself "(null)" comes back empty.
constexpr const char* NULL_TEXT = "(null)";
// Compared as text with the version that ReadHeader formats with two decimals, so these must keep
// two decimals as well.
constexpr const char* VERSION_421 = "4.21";
constexpr const char* VERSION_431 = "4.31";
constexpr const char* DEFAULT_PRINTER_TYPE = "PS1";
constexpr MessageId MESSAGE_INVALID_TYPE{45};
// After the 47 lines of a design, one with an Intelligent Mail barcode has
// this line and the code's four tracking fields.
constexpr const char* IMB_MARKER = "INTELLIGENT MAIL BARCODE";

// The reader's texts; %s is the file name.
constexpr const char* TEXT_NO_NAME =
    "Please supply the File name for the file that you want to open.";
constexpr const char* TEXT_CANNOT_OPEN = "Can't open file %s";
// Also what an empty file, without even a first line, is told.
constexpr const char* TEXT_TYPE =
    "File %s is not a valid mailpiece file - it contains an invalid mailpiece type.";
constexpr const char* TEXT_MARKS_UNREADABLE =
    "File %s is not a valid mailpiece file - it contains an invalid printer's-mark selection";
constexpr const char* TEXT_MARKS =
    "File %s is not a valid mailpiece file - it contains an invalid printer's-mark selection.";
constexpr const char* TEXT_BLEED =
    "File %s is not a valid mailpiece file - it contains an invalid bleed-area size.";
constexpr const char* TEXT_ADDRESS_POSITION =
    "File %s is not a valid mailpiece file - it contains an invalid mail-address pos.";
constexpr const char* TEXT_RETURN_UNREADABLE =
    "File %s is not a valid mailpiece file - it contains an invalid return-address information.";
constexpr const char* TEXT_RETURN =
    "File %s is not a valid mailpiece file - it contains invalid return-address information.";
constexpr const char* TEXT_FIM =
    "File %s is not a valid mailpiece file - it contains invalid FIM-Position information.";
constexpr const char* TEXT_POSTNET =
    "File %s is not a valid mailpiece file - it contains invalid POSTNET-Position information.";
constexpr const char* TEXT_BRM =
    "File %s is not a valid mailpiece file - it contains invalid BRMBlockType information.";
constexpr const char* TEXT_BARS =
    "File %s is not a valid mailpiece file - it contains invalid horiz.-bars-width information.";
constexpr const char* TEXT_INK_NAME =
    "File %s is not a valid mailpiece file - it contains invalid color-name information.";
constexpr const char* TEXT_PERMIT_NUMBER =
    "File %s is not a valid mailpiece file - the permit number is invalid.";
constexpr const char* TEXT_PERMIT_CITY =
    "File %s is not a valid mailpiece file - the permit city is invalid.";
constexpr const char* TEXT_PERMIT_STATE =
    "File %s is not a valid mailpiece file - the permit state is invalid.";
constexpr const char* TEXT_ADDRESS_LINE =
    "File %s is not a valid mailpiece file - one of the lines of text for the address is "
    "invalid.";
constexpr const char* TEXT_ADDRESS =
    "File %s is not a valid mailpiece file - the address information is invalid.";
constexpr const char* TEXT_POSTAGE =
    "File %s is not a valid mailpiece file - it contains invalid Postage-Block-text "
    "information.";
constexpr const char* TEXT_IMB =
    "File %s is not a valid mailpiece file - it contains invalid Intelligent Mail barcode "
    "information.";
constexpr const char* TEXT_ELEMENTS =
    "File %s is not a valid mailpiece file - it contains invalid color information or font "
    "information.";

// A line's two texts: for a line that cannot be read, and for a value that
// breaks its rule (most lines use one text for both).
struct LineTexts {
    // Used when the file ends before the line; the code is then RC_CANNOT_READ.
    const char* missing;
    // Used for a line that is there but too long, has a bad character or breaks the value's rule;
    // the code is then RC_INVALID.
    const char* invalid;
};

// The ink, font and style of one colour/font element, as its file line
// carries them. A text element's font and style go to all its lines.
struct ElementFields {
    ElementId id;
    InkIndex* ink;
    TextLine* lines;  // nullptr for an element without text
    int lineCount;
};

std::vector<ElementFields> ElementsOf(Mailpiece& piece) {
    return {
        {ELEMENT_ADDRESS_LINE1, &piece.address.line1Ink, &piece.address.lines[0], 1},
        {ELEMENT_ADDRESS_OTHER_LINES, &piece.address.otherLinesInk, &piece.address.lines[1],
         ADDRESS_LINE_COUNT - 1},
        {ELEMENT_OUTLINE, &piece.outline.ink, nullptr, 0},
        {ELEMENT_BRM_TEXT, &piece.brmText.ink, &piece.brmText.line, 1},
        {ELEMENT_PERMIT, &piece.permit.ink, &piece.permit.line, 1},
        {ELEMENT_FIM, &piece.fim.ink, nullptr, 0},
        {ELEMENT_HORIZ_BARS, &piece.horizBars.ink, nullptr, 0},
        {ELEMENT_POSTAGE_BOX, &piece.postageBlock.boxInk, nullptr, 0},
        {ELEMENT_POSTAGE_TEXT, &piece.postageBlock.textInk, piece.postageBlock.lines,
         POSTAGE_TEXT_LINES},
        {ELEMENT_POSTNET, &piece.postnet.ink, nullptr, 0},
        {ELEMENT_POSTAGE_PAID, &piece.postagePaid.ink, &piece.postagePaid.line, 1},
        {ELEMENT_RETURN_ADDRESS, &piece.returnAddress.ink, nullptr, 0},
    };
}

// The list holds the exact values a choice may have, not a range: with {0, 3, 4}, a 2 is refused.
bool IsOneOf(int value, std::initializer_list<int> allowed) {
    for (int candidate : allowed) {
        if (value == candidate) return true;
    }
    return false;
}

// The size pair of the form that the type's units digit names.
struct SizePair {
    Inch1000* length;
    Inch1000* height;
};

// Pointers are returned so that the reader can store through them and the writer can read through
// them. A type ending in 2, 3 or 4 has a pair of its own; any other units digit gets the
// envelope's.
SizePair SizePairOf(MailpieceSettings& settings, MPType type) {
    switch (type % 10) {
        case 2: return {&settings.cardLength, &settings.cardHeight};
        case 3: return {&settings.form3Length, &settings.form3Height};
        case 4: return {&settings.form4Length, &settings.form4Height};
        default: return {&settings.envelopeLength, &settings.envelopeHeight};
    }
}

// Copies a text into a fixed field, always ended by a zero.
void CopyToField(char* field, std::size_t fieldSize, const std::string& text) {
    std::snprintf(field, fieldSize, "%s", text.c_str());
}

// The field must already end in a zero. Blanks are added up to width or to the last place before
// the field's end, whichever comes first; a text already that long is left unchanged.
void PadWithBlanks(char* field, std::size_t fieldSize, std::size_t width) {
    std::size_t length = std::strlen(field);
    while (length < width && length + 1 < fieldSize) field[length++] = ' ';
    field[length] = '\0';
}

// Strict decimal integer within the 16-bit range.
bool ParseInt16(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // No digits at all leaves end at the start, and anything after the number leaves it at a
    // character other than zero: "12x" stops at the x and is refused.
    if (end == text.c_str() || *end != '\0') return false;
    // For a number too large for a long, strtol returns the limit of long, which is outside this
    // range too, so overflow needs no check of its own.
    if (parsed < -32768 || parsed > 32767) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Only blanks separate, and runs of them count as one: " 5  2 " gives "5" and "2". An empty or
// blank line gives no tokens.
std::vector<std::string> SplitOnBlanks(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t start = line.find_first_not_of(' ');
    while (start != std::string::npos) {
        std::size_t end = line.find(' ', start);
        tokens.push_back(line.substr(start, end == std::string::npos ? end : end - start));
        // When no blank follows the token, end is npos and becomes the new start, which ends the
        // loop; trailing blanks end it the same way.
        start = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return tokens;
}

bool IsDigits(const std::string& text) {
    // An empty text would pass the loop below unchecked, so it is refused here.
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// ---- Reading -------------------------------------------------------------

// One reading: the file's lines, and a copy of the design that takes the
// values as they are read. The current design is replaced only when the
// whole file was good.
struct MailpieceReading {
    std::string name;
    TextFileReader file;
    // Starts as a copy of the current design, so a field that the file does not carry keeps the
    // current design's value unless it is reset on the way.
    Mailpiece piece;
    // The version as "%.2f" text, such as "4.32"; it picks the layout and the completions made in
    // TakeOver.
    char version[16] = {};
    // The printer type whose font numbers the read design uses, the starting point for
    // ConvertDesignFonts.
    char printerType[8] = {};
};

// Puts the file's name into the text and hands the code back, so a failed check can refuse in a
// single return. The text is used as the format and must hold one %s, for the name.
ResultCode Refuse(const MailpieceReading& reading, ResultCode code, const char* text) {
    FormatMessage(text, reading.name.c_str());
    return code;
}

// The step through which nearly all lines pass. Each call uses up one line, so the order of calls
// is the file's layout, and a call left out shifts every value after it.
ResultCode ReadLine(MailpieceReading& reading, LineTexts texts, int maxLength,
                    std::string& line) {
    switch (NextLine(reading.file, maxLength, line)) {
        case LineRead::GOOD: return RC_OK;
        case LineRead::MISSING: return Refuse(reading, RC_CANNOT_READ, texts.missing);
        default: return Refuse(reading, RC_INVALID, texts.invalid);
    }
}

ResultCode ReadInteger(MailpieceReading& reading, LineTexts texts, int& value) {
    std::string line;
    ResultCode rc = ReadLine(reading, texts, LINE_MAX, line);
    if (rc != RC_OK) return rc;
    // The whole line has to be the number. After a refusal value is as the caller set it, because
    // ParseInt16 stores only a number it accepts.
    if (!ParseInt16(line, value)) return Refuse(reading, RC_INVALID, texts.invalid);
    return RC_OK;
}

ResultCode ReadChoice(MailpieceReading& reading, LineTexts texts,
                      std::initializer_list<int> allowed, std::int16_t& field) {
    int value = 0;
    ResultCode rc = ReadInteger(reading, texts, value);
    if (rc != RC_OK) return rc;
    if (!IsOneOf(value, allowed)) return Refuse(reading, RC_INVALID, texts.invalid);
    // Nothing is lost in the cast, as ParseInt16 has already kept the value within 16 bits. The
    // field is set only after the check, so a refused value does not reach the copy.
    field = static_cast<std::int16_t>(value);
    return RC_OK;
}

ResultCode ReadAnyInteger(MailpieceReading& reading, LineTexts texts, std::int16_t& field) {
    int value = 0;
    ResultCode rc = ReadInteger(reading, texts, value);
    if (rc == RC_OK) field = static_cast<std::int16_t>(value);
    return rc;
}

// A line that the layout reads and ignores still has to be there.
ResultCode SkipLine(MailpieceReading& reading, LineTexts texts) {
    std::string line;
    return ReadLine(reading, texts, LINE_MAX, line);
}

// A text of at most fieldSize - 1 characters; "(null)" stands for empty.
ResultCode ReadText(MailpieceReading& reading, LineTexts texts, char* field, int fieldSize) {
    std::string line;
    ResultCode rc = ReadLine(reading, texts, LINE_MAX, line);
    if (rc != RC_OK) return rc;
    // This has to come before the length check: the six characters of "(null)" are longer than the
    // permit state's field, and an empty state would otherwise be refused.
    if (line == NULL_TEXT) line.clear();
    if (static_cast<int>(line.size()) > fieldSize - 1) {
        return Refuse(reading, RC_INVALID, texts.invalid);
    }
    CopyToField(field, static_cast<std::size_t>(fieldSize), line);
    return RC_OK;
}

// Line 1. A file without the header is a 4.21 file, read from its start.
void ReadHeader(MailpieceReading& reading) {
    std::string line;
    LineRead result = NextLine(reading.file, LINE_MAX, line);
    std::size_t headerLength = std::strlen(MAILPIECE_FILE_HEADER);
    // A first line that is too long or has a bad character also takes this way; it is then read a
    // second time as the type and refused there.
    if (result != LineRead::GOOD || line.compare(0, headerLength, MAILPIECE_FILE_HEADER) != 0) {
        CopyToField(reading.version, sizeof reading.version, VERSION_421);
        reading.file.position = 0;
        return;
    }
    // The version is the number that starts at the first digit after the line's first character:
    // 4.3 becomes "4.30". A header without a digit gives "0.00", which is read in the newer
    // layout, as is every version but 4.21.
    std::size_t digit = line.find_first_of("0123456789", 1);
    double number = digit == std::string::npos ? 0.0 : std::atof(line.c_str() + digit);
    std::snprintf(reading.version, sizeof reading.version, "%.2f", number);
}

// Lines 2 to 4: the type, and the size of its form. Sizes of a 4.21 file are
// in three-hundredths of an inch.
ResultCode ReadTypeAndSize(MailpieceReading& reading, bool threeHundredths) {
    const LineTexts texts{TEXT_TYPE, TEXT_TYPE};
    int type = 0, length = 0, height = 0;
    ResultCode rc = ReadInteger(reading, texts, type);
    if (rc == RC_OK) rc = ReadInteger(reading, texts, length);
    if (rc != RC_OK) return rc;
    if (!IsValidMPType(static_cast<MPType>(type))) return Refuse(reading, RC_INVALID, TEXT_TYPE);
    rc = ReadInteger(reading, texts, height);
    if (rc != RC_OK) return rc;
    if (threeHundredths) {
        // Rounded down, as the old sizes were stored.
        auto convert = [](int value) {
            long scaled = static_cast<long>(value) * 1000;
            // A value of 1650 becomes 1650000 / 300 = 5500. Division cuts toward zero, so a
            // negative value is rounded away from zero by hand to go down as well: -1 gives
            // -((1000 + 299) / 300) = -4.
            return static_cast<int>(scaled >= 0 ? scaled / 300 : -((-scaled + 299) / 300));
        };
        length = convert(length);
        height = convert(height);
        // Conversion more than triples the value, so a number that passed ParseInt16 can leave the
        // 16-bit range here: 9830 gives 32766 and is kept, 9831 gives 32770 and is refused.
        if (length > 32767 || height > 32767 || length < -32768 || height < -32768) {
            return Refuse(reading, RC_INVALID, TEXT_TYPE);
        }
    }
    // The type goes in first because SizePairOf picks the pair by it. The pairs of the other forms
    // are not in the file and stay as they were copied from the current design.
    reading.piece.layout.type = static_cast<MPType>(type);
    SizePair pair = SizePairOf(reading.piece.settings, reading.piece.layout.type);
    *pair.length = static_cast<Inch1000>(length);
    *pair.height = static_cast<Inch1000>(height);
    return RC_OK;
}

ResultCode ReadFlag(MailpieceReading& reading, std::uint8_t& flag) {
    std::string line;
    ResultCode rc = ReadLine(reading, {TEXT_MARKS_UNREADABLE, TEXT_MARKS}, LINE_MAX, line);
    if (rc != RC_OK) return rc;
    // Only the first character counts, so "Yes" is read as "Y"; the test for an empty line must
    // come before it is looked at. Lower-case letters are refused.
    if (line.empty() || (line[0] != 'Y' && line[0] != 'N')) {
        return Refuse(reading, RC_INVALID, TEXT_MARKS);
    }
    flag = line[0] == 'Y' ? 1 : 0;
    return RC_OK;
}

// Lines 5 to 9: trim, corner, registration, reserved marks and ID text.
ResultCode ReadFlags(MailpieceReading& reading) {
    MailpieceSettings& s = reading.piece.settings;
    // The order of this list is the order of the lines, and must match the flags in WriteSettings.
    for (std::uint8_t* flag :
         {&s.trimMarks, &s.cornerMarks, &s.registrationMarks, &s.reservedMarks, &s.idText}) {
        ResultCode rc = ReadFlag(reading, *flag);
        if (rc != RC_OK) return rc;
    }
    return RC_OK;
}

// Lines 10 to 18 of a 4.31 or 4.32 file.
ResultCode ReadChoices(MailpieceReading& reading) {
    MailpieceSettings& s = reading.piece.settings;
    const LineTexts position{TEXT_ADDRESS_POSITION, TEXT_ADDRESS_POSITION};
    // The bleed and the two address positions may be any 16-bit number; the six lines after them
    // must each hold one of the listed values. The order must match WriteSettings.
    ResultCode rc = ReadAnyInteger(reading, {TEXT_BLEED, TEXT_BLEED}, s.bleed);
    if (rc == RC_OK) rc = ReadAnyInteger(reading, position, s.mailAddressPosition[0]);
    if (rc == RC_OK) rc = ReadAnyInteger(reading, position, s.mailAddressPosition[1]);
    if (rc == RC_OK) {
        rc = ReadChoice(reading, {TEXT_RETURN_UNREADABLE, TEXT_RETURN}, {0, 3, 4},
                        s.returnAddressLines);
    }
    if (rc == RC_OK) {
        rc = ReadChoice(reading, {TEXT_RETURN, TEXT_RETURN}, {7, 10, 17},
                        s.returnAddressLineWeight);
    }
    if (rc == RC_OK) rc = ReadChoice(reading, {TEXT_FIM, TEXT_FIM}, {1, 2, 3}, s.fimPosition);
    if (rc == RC_OK) {
        rc = ReadChoice(reading, {TEXT_POSTNET, TEXT_POSTNET}, {1, 2, 3}, s.postnetPosition);
    }
    if (rc == RC_OK) rc = ReadChoice(reading, {TEXT_BRM, TEXT_BRM}, {1, 2, 3}, s.BRMBlockType);
    if (rc == RC_OK) {
        rc = ReadChoice(reading, {TEXT_BARS, TEXT_BARS}, {63, 125, 188}, s.horizBarThickness);
    }
    return rc;
}

// Lines 19 to 24: ink names 0 to 5, as they stand.
ResultCode ReadInkNames(MailpieceReading& reading) {
    for (int ink = 0; ink < 6; ++ink) {
        std::string line;
        ResultCode rc =
            ReadLine(reading, {TEXT_INK_NAME, TEXT_INK_NAME}, INK_NAME_SIZE - 1, line);
        if (rc != RC_OK) return rc;
        InkName& field = reading.piece.settings.inkNames[ink];
        CopyToField(field.data(), field.size(), line);
    }
    return RC_OK;
}

ResultCode ReadPermit(MailpieceReading& reading) {
    PermitElement& permit = reading.piece.permit;
    ResultCode rc = ReadText(reading, {TEXT_PERMIT_NUMBER, TEXT_PERMIT_NUMBER},
                             permit.permitNumber, PERMIT_NUMBER_SIZE);
    if (rc == RC_OK) {
        // For all three permit lines a missing line is reported with the permit number's text;
        // only a line that is there but not valid names its own field.
        rc = ReadText(reading, {TEXT_PERMIT_NUMBER, TEXT_PERMIT_CITY}, permit.permitCity,
                      PERMIT_CITY_SIZE);
    }
    if (rc == RC_OK) {
        rc = ReadText(reading, {TEXT_PERMIT_NUMBER, TEXT_PERMIT_STATE}, permit.permitState,
                      PERMIT_STATE_SIZE);
    }
    return rc;
}

// Six address lines; the delivery-address line carries "|" and its street
// number.
ResultCode ReadAddress(MailpieceReading& reading) {
    AddressElement& address = reading.piece.address;
    const LineTexts texts{TEXT_ADDRESS_LINE, TEXT_ADDRESS_LINE};
    // The copy still holds the current design's delivery line and street number. Left in place,
    // the first bar in the file would be taken for a second one and refused.
    address.deliveryLine = -1;
    address.streetNumber[0] = '\0';
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
        std::string line;
        ResultCode rc = ReadLine(reading, texts, LINE_MAX, line);
        if (rc != RC_OK) return rc;
        std::size_t bar = line.find('|');
        if (bar != std::string::npos) {
            // Only one address line may carry a street number.
            if (address.deliveryLine >= 0) return Refuse(reading, RC_INVALID, TEXT_ADDRESS);
            std::string number = line.substr(bar + 1);
            if (number.size() > STREET_NUMBER_SIZE - 1) {
                return Refuse(reading, RC_INVALID, TEXT_ADDRESS_LINE);
            }
            CopyToField(address.streetNumber, STREET_NUMBER_SIZE, number);
            address.deliveryLine = static_cast<std::int16_t>(i);
            // The bar and the number are cut off before the length is checked, so the limit is for
            // the text alone: "MAIN ST|1200" leaves "MAIN ST" here and "1200" in the street
            // number.
            line.erase(bar);
        }
        if (line.size() > TEXT_LINE_SIZE - 1) {
            return Refuse(reading, RC_INVALID, TEXT_ADDRESS_LINE);
        }
        // The comparison comes after the cut, so "(null)|12" gives an empty line that still has
        // its street number.
        CopyToField(address.lines[i].text, TEXT_LINE_SIZE, line == NULL_TEXT ? "" : line);
    }
    return RC_OK;
}

ResultCode ReadPostageText(MailpieceReading& reading) {
    char* field = reading.piece.postageBlock.chosenText;
    std::string line;
    ResultCode rc =
        ReadLine(reading, {TEXT_POSTAGE, TEXT_POSTAGE}, POSTAGE_CHOICE_SIZE - 1, line);
    if (rc != RC_OK) return rc;
    CopyToField(field, POSTAGE_CHOICE_SIZE, line);
    // The stored texts are padded; the padding was cut with the line end.
    PadWithBlanks(field, POSTAGE_CHOICE_SIZE, POSTAGE_TEXT_PADDED_LENGTH);
    return RC_OK;
}

// One element line: the id of its place, then the ink and, for a text
// element, the font and style, each a single digit.
ResultCode ReadElementLine(MailpieceReading& reading, const ElementFields& element) {
    std::string line;
    ResultCode rc = ReadLine(reading, {TEXT_ELEMENTS, TEXT_ELEMENTS}, LINE_MAX, line);
    if (rc != RC_OK) return rc;
    std::vector<std::string> tokens = SplitOnBlanks(line);
    // An element with text has id, ink, font and style; one without has id and ink only. Both more
    // and fewer tokens are refused.
    std::size_t expected = element.lines != nullptr ? 4 : 2;
    // The token count is tested first, so tokens[0] exists when it is looked at. At most three
    // digits keeps atoi far from overflow, and IsDigits keeps out a sign. An id that belongs to
    // another place in the list is refused, so lines cannot be swapped.
    bool good = tokens.size() == expected && tokens[0].size() <= 3 && IsDigits(tokens[0]) &&
                std::atoi(tokens[0].c_str()) == element.id;
    for (std::size_t i = 1; good && i < tokens.size(); ++i) {
        good = tokens[i].size() == 1 && IsDigits(tokens[i]);
    }
    if (!good) return Refuse(reading, RC_INVALID, TEXT_ELEMENTS);
    // Each token is known to be a single digit by now, so its value is its distance from '0': '3'
    // gives 3.
    int ink = tokens[1][0] - '0';
    int font = expected == 4 ? tokens[2][0] - '0' : 0;
    int style = expected == 4 ? tokens[3][0] - '0' : 0;
    // The highest values are checked here before the casts, as a single digit can still be 9.
    if (ink >= INK_COUNT || font > 6 || style > STYLE_BOLD_ITALIC) {
        return Refuse(reading, RC_INVALID, TEXT_ELEMENTS);
    }
    *element.ink = static_cast<InkIndex>(ink);
    // For an element without text lineCount is 0, so the null lines pointer is not followed.
    for (int i = 0; i < element.lineCount; ++i) {
        element.lines[i].font = static_cast<FontIndex>(font);
        element.lines[i].style = static_cast<FontStyle>(style);
    }
    return RC_OK;
}

ResultCode ReadElements(MailpieceReading& reading) {
    for (const ElementFields& element : ElementsOf(reading.piece)) {
        ResultCode rc = ReadElementLine(reading, element);
        if (rc != RC_OK) return rc;
    }
    return RC_OK;
}

// Line 47: the printer type whose fonts the design uses; an empty token (or
// a file that ends before it) stands for "PS1".
ResultCode ReadPrinterType(MailpieceReading& reading) {
    std::string line;
    // NextLine is called directly because ReadLine would refuse a missing line, and here the end
    // of the file is allowed.
    LineRead result = NextLine(reading.file, LINE_MAX, line);
    if (result == LineRead::TOO_LONG || result == LineRead::BAD_CHARACTER) {
        return Refuse(reading, RC_INVALID, TEXT_ELEMENTS);
    }
    std::vector<std::string> tokens = SplitOnBlanks(line);
    // Only the first token counts; anything after it on the line is ignored. The type must then
    // match one of the two names exactly.
    std::string type = tokens.empty() ? DEFAULT_PRINTER_TYPE : tokens[0];
    if (type != "PS1" && type != "PCL5") return Refuse(reading, RC_INVALID, TEXT_ELEMENTS);
    CopyToField(reading.printerType, sizeof reading.printerType, type);
    return RC_OK;
}

// What follows line 47: nothing for a design with POSTNET (anything else
// there is left alone, as it always was), or the marker and the four
// fields of an Intelligent Mail barcode, which must all be good (the
// Mailer ID and serial number may both wait to be typed).
ResultCode ReadImb(MailpieceReading& reading) {
    std::string line;
    // Returning RC_OK here leaves the bar code as OpenMailpiece set it, POSTNET with empty
    // tracking fields.
    if (NextLine(reading.file, LINE_MAX, line) != LineRead::GOOD || line != IMB_MARKER) return RC_OK;
    ImbFields& imb = reading.piece.postnet.imb;
    const LineTexts texts{TEXT_IMB, TEXT_IMB};
    ResultCode rc = ReadText(reading, texts, imb.barcodeId, sizeof imb.barcodeId);
    if (rc == RC_OK) rc = ReadText(reading, texts, imb.serviceType, sizeof imb.serviceType);
    if (rc == RC_OK) rc = ReadText(reading, texts, imb.mailerId, sizeof imb.mailerId);
    if (rc == RC_OK) rc = ReadText(reading, texts, imb.serialNumber, sizeof imb.serialNumber);
    if (rc != RC_OK) return rc;
    if (!ImbFieldsProblem(imb, true).empty()) return Refuse(reading, RC_INVALID, TEXT_IMB);
    // Set last, after the four fields were read and judged together.
    reading.piece.postnet.barCode = BAR_CODE_IMB;
    return RC_OK;
}

// Each step continues at the line where the one before stopped, so the steps cannot change places.
// The first failure skips the rest, which keeps its message and code.
ResultCode ReadLayout432(MailpieceReading& reading) {
    ResultCode rc = ReadTypeAndSize(reading, false);
    if (rc == RC_OK) rc = ReadFlags(reading);
    if (rc == RC_OK) rc = ReadChoices(reading);
    if (rc == RC_OK) rc = ReadInkNames(reading);
    if (rc == RC_OK) rc = ReadPermit(reading);
    if (rc == RC_OK) rc = ReadAddress(reading);
    if (rc == RC_OK) rc = ReadPostageText(reading);
    if (rc == RC_OK) rc = ReadElements(reading);
    if (rc == RC_OK) rc = ReadPrinterType(reading);
    if (rc == RC_OK) rc = ReadImb(reading);
    return rc;
}

// The older layout has 28 lines after the header, if there is one, and ends with the address. It
// has no postage text, elements, printer type or Intelligent Mail fields; CompleteOldDesign fills
// in the postage text, inks and fonts.
ResultCode ReadLayout421(MailpieceReading& reading) {
    MailpieceSettings& s = reading.piece.settings;
    ResultCode rc = ReadTypeAndSize(reading, true);
    if (rc == RC_OK) rc = ReadFlags(reading);
    if (rc == RC_OK) rc = SkipLine(reading, {TEXT_BLEED, TEXT_BLEED});
    if (rc == RC_OK) rc = ReadChoice(reading, {TEXT_FIM, TEXT_FIM}, {1, 2, 3}, s.fimPosition);
    if (rc == RC_OK) rc = ReadChoice(reading, {TEXT_BRM, TEXT_BRM}, {1, 2, 3}, s.BRMBlockType);
    if (rc == RC_OK) {
        rc = ReadChoice(reading, {TEXT_RETURN_UNREADABLE, TEXT_RETURN}, {0, 3, 4},
                        s.returnAddressLines);
    }
    if (rc == RC_OK) rc = SkipLine(reading, {TEXT_RETURN, TEXT_RETURN});
    // Six lines stand where the newer layout has its ink names. They are passed over, and the
    // names come from the defaults.
    for (int i = 0; rc == RC_OK && i < 6; ++i) {
        rc = SkipLine(reading, {TEXT_INK_NAME, TEXT_INK_NAME});
    }
    if (rc == RC_OK) rc = ReadPermit(reading);
    if (rc == RC_OK) rc = ReadAddress(reading);
    // Must be the type that CompleteOldDesign sets the fonts for, since TakeOver converts from it.
    CopyToField(reading.printerType, sizeof reading.printerType, DEFAULT_PRINTER_TYPE);
    return rc;
}

// What a 4.21 file does not carry comes from the defaults; its fonts are
// those of a PostScript printer.
void CompleteOldDesign() {
    // This works on the global design, not on the copy, so it can run only after TakeOver has put
    // the copy in place.
    MailpieceSettings& s = mailpiece.settings;
    s.bleed = 0;
    s.returnAddressLineWeight = 10;
    s.mailAddressPosition[0] = DefaultSettings.mailAddressPosition[0];
    s.mailAddressPosition[1] = DefaultSettings.mailAddressPosition[1];
    s.postnetPosition = DefaultSettings.postnetPosition;
    s.horizBarThickness = DefaultSettings.horizBarThickness;
    for (int ink = 0; ink < INK_COUNT; ++ink) s.inkNames[ink] = DefaultSettings.inkNames[ink];
    SetDefaultInks();
    SetDefaultFonts(DEFAULT_PRINTER_TYPE);
    char* text = mailpiece.postageBlock.chosenText;
    // The type read from the file decides the text: a courtesy reply gets its own, padded like a
    // text that was read, and every other kind gets the business text without padding.
    if (ReplyKind(mailpiece.layout.type) == REPLY_COURTESY) {
        CopyToField(text, POSTAGE_CHOICE_SIZE, COURTESY_POSTAGE_TEXT);
        PadWithBlanks(text, POSTAGE_CHOICE_SIZE, POSTAGE_TEXT_PADDED_LENGTH);
    } else {
        CopyToField(text, POSTAGE_CHOICE_SIZE, BUSINESS_POSTAGE_TEXT);
    }
}

// The ZIP digits, the delivery-address line and the line count follow from
// the address, silently. A ZIP Code the rules refuse leaves the design
// without ZIP digits; the layout then reports what is missing.
void AnalyseReadAddress() {
    AddressElement& address = mailpiece.address;
    // Emptied before the analysis, so that the digits of the design read before cannot remain when
    // the ZIP Code is refused.
    mailpiece.postnet.zipDigits[0] = '\0';
    AddressLines lines;
    // The analysis works on a copy of the lines, which goes back into the design only when it
    // succeeds; a refused address keeps its text as read.
    CopyAddressLines(lines);
    int lineCount = 0;
    if (AnalyseAddress(ReplyKind(mailpiece.layout.type), false, lines, lineCount) == RC_OK) {
        for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
            std::memcpy(address.lines[i].text, lines[i], TEXT_LINE_SIZE);
            address.lines[i].text[TEXT_LINE_SIZE - 1] = '\0';
        }
    }
    std::int16_t count = 0;
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
        // The count reaches to the last line with text, and empty lines between are included: text
        // in the first, second and fourth lines gives 4, and no text at all gives 0.
        if (address.lines[i].text[0] != '\0') count = static_cast<std::int16_t>(i + 1);
    }
    address.lineCount = count;
}

// The whole file was good: it becomes the current design. Nothing after
// this point can fail.
void TakeOver(const MailpieceReading& reading) {
    mailpiece = reading.piece;
    if (std::strcmp(reading.version, VERSION_421) == 0) CompleteOldDesign();
    // A 4.31 file has its first ink named "Black", whatever its own line says.
    if (std::strcmp(reading.version, VERSION_431) == 0) {
        InkName& first = mailpiece.settings.inkNames[0];
        CopyToField(first.data(), first.size(), "Black");
    }
    // Comes after CompleteOldDesign, which sets an old design's fonts; they have to be in place
    // before they are converted to the printer now set up.
    ConvertDesignFonts(reading.printerType, printerSetup.printerType);
    AnalyseReadAddress();
    ResetSeparationChoices();
    isClean = true;
}

// ---- Writing -------------------------------------------------------------

const char* TextOrNull(const char* text) { return text[0] == '\0' ? NULL_TEXT : text; }

// A text field cut to its longest line, or "(null)" for an empty one.
std::string FieldOrNull(const char* text, std::size_t longest) {
    return text[0] == '\0' ? NULL_TEXT : std::string(text).substr(0, longest);
}

const char* Flag(std::uint8_t flag) { return flag != 0 ? "Y" : "N"; }

ResultCode WriteTypeAndSize(Output& output) {
    MPType type = mailpiece.layout.type;
    ResultCode rc = WriteFormatted(output, "%s %s\n", MAILPIECE_FILE_HEADER, FILE_VERSION_TEXT);
    if (rc == RC_OK) rc = WriteFormatted(output, "%d\n", type);
    if (rc != RC_OK) return rc;
    // The header and the type have already gone to the output here, but the refusal makes
    // SaveMailpiece abandon it, so the file from before is kept.
    if (!IsValidMPType(type)) {
        return RefuseWithMessage(MESSAGE_INVALID_TYPE, RC_DATA_NOT_AS_EXPECTED);
    }
    SizePair pair = SizePairOf(mailpiece.settings, type);
    // Only the pair of the type's own form is saved; the sizes of the other forms are not in the
    // file.
    return WriteFormatted(output, "%d\n%d\n", *pair.length, *pair.height);
}

ResultCode WriteSettings(Output& output) {
    const MailpieceSettings& s = mailpiece.settings;
    ResultCode rc = WriteFormatted(output, "%s\n%s\n%s\n%s\n%s\n", Flag(s.trimMarks), Flag(s.cornerMarks),
                         Flag(s.registrationMarks), Flag(s.reservedMarks), Flag(s.idText));
    if (rc == RC_OK) {
        rc = WriteFormatted(output, "%d\n%d\n%d\n%d\n%d\n", s.bleed, s.mailAddressPosition[0],
                  s.mailAddressPosition[1], s.returnAddressLines, s.returnAddressLineWeight);
    }
    if (rc == RC_OK) {
        rc = WriteFormatted(output, "%d\n%d\n%d\n%d\n", s.fimPosition, s.postnetPosition, s.BRMBlockType,
                  s.horizBarThickness);
    }
    for (int ink = 0; rc == RC_OK && ink < 6; ++ink) {
        // Cut to the longest name that ReadInkNames accepts, so the line can be read back.
        rc = WriteFormatted(output, "%.*s\n", INK_NAME_SIZE - 1, s.inkNames[ink].data());
    }
    return rc;
}

ResultCode WriteTexts(Output& output) {
    const PermitElement& permit = mailpiece.permit;
    // An empty field's "(null)" is written whole: cut to the state's two
    // characters it would come back as the text "(n".
    ResultCode rc = WriteFormatted(output, "%s\n%s\n%s\n", FieldOrNull(permit.permitNumber, 15).c_str(),
                                   FieldOrNull(permit.permitCity, 39).c_str(),
                                   FieldOrNull(permit.permitState, 2).c_str());
    const AddressElement& address = mailpiece.address;
    for (int i = 0; rc == RC_OK && i < ADDRESS_LINE_COUNT; ++i) {
        // The bar is written only together with a street number, on the delivery line: the text
        // "MAIN ST" with the number "1200" gives "MAIN ST|1200".
        bool carriesNumber = address.deliveryLine == i && address.streetNumber[0] != '\0';
        rc = WriteFormatted(output, "%.47s%s%.15s\n", TextOrNull(address.lines[i].text),
                  carriesNumber ? "|" : "", carriesNumber ? address.streetNumber : "");
    }
    if (rc == RC_OK) rc = WriteFormatted(output, "%.59s\n", mailpiece.postageBlock.chosenText);
    return rc;
}

ResultCode WriteElements(Output& output) {
    for (const ElementFields& element : ElementsOf(mailpiece)) {
        ResultCode rc =
            element.lines == nullptr
                ? WriteFormatted(output, "%d %d\n", element.id, *element.ink)
                : WriteFormatted(output, "%d %d %d %d\n", element.id, *element.ink,
                       element.lines[0].font, element.lines[0].style);
        if (rc != RC_OK) return rc;
    }
    // The fonts in memory are numbered for the printer now set up, so its type is saved with them;
    // opening the file under another printer type can then convert them.
    return WriteFormatted(output, "%.31s\n", printerSetup.printerType);
}

ResultCode WriteImb(Output& output) {
    const PostnetElement& code = mailpiece.postnet;
    if (code.barCode != BAR_CODE_IMB) return RC_OK;
    return WriteFormatted(output, "%s\n%.2s\n%.3s\n%.9s\n%.9s\n", IMB_MARKER, code.imb.barcodeId,
                          code.imb.serviceType, code.imb.mailerId, code.imb.serialNumber);
}

}  // namespace

ResultCode SaveMailpiece(const std::string& name, bool overwriteCheck) {
    // Checked before anything is opened, so a refused name leaves no file behind and touches none.
    if (BeginsWithPortName(name)) return RC_PORT_NAME_AS_FILE;
    Output output;
    ResultCode rc = OpenOutput(name, overwriteCheck, output);
    if (rc != RC_OK) return rc;
    rc = WriteTypeAndSize(output);
    if (rc == RC_OK) rc = WriteSettings(output);
    if (rc == RC_OK) rc = WriteTexts(output);
    if (rc == RC_OK) rc = WriteElements(output);
    if (rc == RC_OK) rc = WriteImb(output);
    if (rc != RC_OK) {
        // The failure has been shown; what was there before stays.
        AbandonOutput(output);
        return rc;
    }
    // A failed close has shown "Kestrova can't write to" the name.
    rc = CloseOutput(output);
    // The stamp is taken after the close, when the file has its final state, so that the program's
    // own save is not later taken for a change by someone else. After a failure the old stamp
    // stays.
    if (rc == RC_OK) mailpieceFileStamp = DesignFileStamp{name, StampOf(name)};
    return rc;
}

bool DesignFileChangedOnDisk(const std::string& name) {
    // Only the design last opened or saved has a stamp to compare. The names are compared as text,
    // so another spelling of the same path counts as another file.
    if (mailpieceFileStamp.path != name) return false;
    const FileStamp now = StampOf(name);
    // A file that is no longer there does not count as changed.
    return now.exists && now != mailpieceFileStamp.stamp;
}

ResultCode OpenMailpiece(const std::string& name) {
    if (name.empty()) {
        // This text has no place for a name, so it goes in as an argument and not through Refuse.
        FormatMessage("%s", TEXT_NO_NAME);
        return RC_CANNOT_OPEN;
    }
    MailpieceReading reading;
    reading.name = name;
    // From here to TakeOver only the copy is changed, so each return with a failure leaves the
    // current design and its stamp as they were.
    reading.piece = mailpiece;
    // A file without an Intelligent Mail barcode is a design with POSTNET.
    reading.piece.postnet.barCode = BAR_CODE_POSTNET;
    // The copy still has the current design's tracking fields, which must not pass into a file
    // that has none.
    reading.piece.postnet.imb = ImbFields{};
    if (LoadTextFile(name, reading.file) != RC_OK) {
        return Refuse(reading, RC_CANNOT_OPEN, TEXT_CANNOT_OPEN);
    }
    if (reading.file.text.empty()) return Refuse(reading, RC_CANNOT_READ, TEXT_TYPE);
    ReadHeader(reading);
    // Only "4.21", from the header or from its absence, picks the old layout.
    bool oldLayout = std::strcmp(reading.version, VERSION_421) == 0;
    ResultCode rc = oldLayout ? ReadLayout421(reading) : ReadLayout432(reading);
    if (rc != RC_OK) return rc;
    TakeOver(reading);
    mailpieceFileStamp = DesignFileStamp{name, StampOf(name)};
    return RC_OK;
}
