/*
 * Turns the last lines of a mailing address into ZIP digits, adds the two delivery-point digits
 * for Courtesy Reply, and turns such digits into POSTNET bars. AnalyseAddress finds the last
 * non-empty line, takes its last word as the ZIP and stores the result in the shared mailpiece.
 * When the street line starts with two numeric words and no street number is stored, the check can
 * end with RC_MUST_BREAK_DOWN; ApplyBreakdown then finishes the job from the separately typed
 * number and name, relying on the delivery line and nine digits that the check left behind. A
 * refused ZIP puts the earlier values back.
 */
#include "model/zip_code.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "model/text_trim.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

AddressLines addressWorkingLines = {};

namespace {

YesNoQuestion yesNoQuestion = nullptr;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsPunctuation(char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; }

bool AllDigits(const char* text, int length) {
    // An empty text does not count as a number, so a line with a single numeric word is not taken
    // for one with two.
    if (length == 0) return false;
    for (int i = 0; i < length; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    return true;
}

bool HasDigit(const char* text) {
    for (; *text != '\0'; ++text) {
        if (IsDigit(*text)) return true;
    }
    return false;
}

bool IsBlankLine(const char* line) {
    for (; *line != '\0'; ++line) {
        if (*line != ' ') return false;
    }
    return true;
}

// Copies as much of `source` as fits, always ending with a zero.
void CopyCut(char* target, int size, const char* source) {
    int length = static_cast<int>(std::strlen(source));
    if (length >= size) length = size - 1;
    std::memcpy(target, source, length);
    target[length] = '\0';
}

void SetDigits(char digits[3], char first, char second) {
    digits[0] = first;
    digits[1] = second;
    digits[2] = '\0';
}

void SetNoDeliveryPoint(char digits[3]) { SetDigits(digits, '9', '9'); }

// One digit d gives "0d", two give themselves, none gives "99".
void SetCollected(char digits[3], const char* collected, int count) {
    if (count == 0) SetNoDeliveryPoint(digits);
    else if (count == 1) SetDigits(digits, '0', collected[0]);
    else SetDigits(digits, collected[0], collected[1]);
}

// The two rightmost digits of text[from..to] (inclusive), in their order.
int RightmostDigits(const char* text, int from, int to, char collected[2]) {
    int count = 0;
    char found[2];
    for (int i = to; i >= from && count < 2; --i) {
        // Digits are found from right to left and turned round below: "1234" yields '4' then '3'
        // and gives "34". Other characters are skipped, so "1A2" gives "12".
        if (IsDigit(text[i])) found[count++] = text[i];
    }
    for (int i = 0; i < count; ++i) collected[i] = found[count - 1 - i];
    return count;
}

// T ends with a letter: "99" when punctuation follows only letters at the
// end; otherwise the rightmost digits before the last character. False when
// no digit decides it.
bool DigitsBeforeTrailingLetter(const char* t, int length, char digits[3]) {
    // Walks left over the closing letters to see what precedes them: in "12-A" it is punctuation,
    // so the result is "99"; in "123A" it is a digit, so the loop stops and the digits before the
    // last character give "23".
    for (int i = length - 1; i >= 1; --i) {
        if (IsLetter(t[i])) continue;
        if (IsPunctuation(t[i])) {
            SetNoDeliveryPoint(digits);
            return true;
        }
        break;
    }
    char collected[2];
    int count = RightmostDigits(t, 0, length - 2, collected);
    if (count == 0) return false;
    SetCollected(digits, collected, count);
    return true;
}

// T of letters and digits whose last letter ends the scan from the right.
bool DigitsAfterLastLetter(const char* t, int length, char digits[3]) {
    // "N6W23001" has its last letter at index 2, so only "23001" is read and gives "01". A text
    // with no letter, with punctuation or with no digit after the last letter returns false, and
    // the caller goes on to the punctuation rule.
    int lastLetter = -1;
    for (int i = 0; i < length; ++i) {
        if (IsLetter(t[i])) lastLetter = i;
        else if (!IsDigit(t[i])) return false;
    }
    if (lastLetter < 0) return false;
    char collected[2];
    int count = RightmostDigits(t, lastLetter + 1, length - 1, collected);
    if (count == 0) return false;
    SetCollected(digits, collected, count);
    return true;
}

// T with punctuation: "99" for a fraction, else the digits after the first
// punctuation character.
void DigitsAfterPunctuation(const char* t, int length, char digits[3]) {
    if (std::strchr(t, '/') != nullptr) {
        SetNoDeliveryPoint(digits);
        return;
    }
    for (int i = 0; i < length; ++i) {
        if (IsPunctuation(t[i])) {
            char collected[2];
            // The digits are collected before SetCollected runs, since arguments are evaluated
            // first; "12-34" gives "34", "12-5" gives "05", and no digit after the mark gives
            // "99".
            SetCollected(digits, collected, RightmostDigits(t, i + 1, length - 1, collected));
            return;
        }
    }
    SetNoDeliveryPoint(digits);
}

bool StartsWithMilitaryPost(const char* city) {
    static const char* const prefixes[] = {"APO", "FPO", "A P O", "F P O", "A.P.O.", "F.P.O."};
    for (const char* prefix : prefixes) {
        if (std::strncmp(city, prefix, std::strlen(prefix)) == 0) return true;
    }
    return false;
}

bool StartsWithTwoNumericWords(const char* line) {
    char first[TEXT_LINE_SIZE], second[TEXT_LINE_SIZE];
    const char* rest = NextWord(line, first, sizeof first);
    NextWord(rest, second, sizeof second);
    return AllDigits(first, static_cast<int>(std::strlen(first))) &&
           AllDigits(second, static_cast<int>(std::strlen(second)));
}

// The word after "Box " or "BOX " at the start of the line or after a blank.
bool BoxNumber(const char* line, char* word, int size) {
    for (const char* at = line; *at != '\0'; ++at) {
        // The blank or line start in front keeps a longer word that merely ends in these letters
        // from matching; "PO Box 123" gives "123".
        bool wordStart = at == line || at[-1] == ' ';
        if (wordStart && (std::strncmp(at, "Box ", 4) == 0 || std::strncmp(at, "BOX ", 4) == 0)) {
            NextWord(at + 4, word, size);
            return true;
        }
    }
    return false;
}

ResultCode RefuseZip(bool showMessages, const char* zip) {
    if (!showMessages) return RC_ZIP_REFUSED;
    FormatMessage("%s is not a valid ZIP Code.", zip);
    return ShowErrorAndFail(RC_ZIP_REFUSED);
}

// Rewrites the nine-digit ZIP word at `start` of the line with its hyphen.
void HyphenateZip(char* line, int start, const char* digits) {
    // Ten characters and the ending zero must fit from start on; "IL 123456789" has start 3 and
    // becomes "IL 12345-6789".
    if (start + 10 >= TEXT_LINE_SIZE) return;  // no room: the line stays as typed
    std::snprintf(line + start, TEXT_LINE_SIZE - start, "%.5s-%.4s", digits, digits + 5);
}

struct ZipWord {
    char text[TEXT_LINE_SIZE];
    int length;
    int start;  // offset of the word in its line
};

ZipWord LastWord(const char* line) {
    ZipWord word{};
    int end = static_cast<int>(std::strlen(line));
    while (end > 0 && line[end - 1] == ' ') --end;
    int start = end;
    while (start > 0 && line[start - 1] != ' ') --start;
    word.start = start;
    word.length = end - start;
    std::memcpy(word.text, line + start, word.length);
    word.text[word.length] = '\0';
    return word;
}

ResultCode AskFiveDigitBusiness(bool showMessages, const char* zip) {
    if (!showMessages) return RC_OK;
    FormatMessage(
        "You typed a 5-digit ZIP Code (%s). To be distributed under BRMAS, a mailpiece must have "
        "a 9-digit ZIP Code. Do you want to use this 5-digit ZIP Code anyway? (Answer YES to use "
        "this 5-digit ZIP; answer NO for a chance to type a new ZIP.)",
        zip);
    // Only an answer of 1 accepts the short ZIP; with no question installed the answer is 0 and
    // the ZIP is refused.
    int answer = yesNoQuestion != nullptr ? yesNoQuestion(messageBuffer) : 0;
    return answer == 1 ? RC_OK : RC_ZIP_REFUSED;
}

ResultCode RefuseFiveDigitCourtesy(bool showMessages, const char* zip) {
    if (!showMessages) return RC_OK;
    FormatMessage(
        "You typed a 5-digit ZIP Code (%s), but a 9-digit ZIP Code is required for Courtesy "
        "Reply Mailpieces. Please type a 9-digit ZIP Code in the LAYOUT - Mailing Address box.",
        zip);
    return ShowErrorAndFail(RC_ZIP_REFUSED);
}

// The ZIP digits by the length of the ZIP word.
ResultCode ZipDigitsFromWord(int replyKind, bool showMessages, char* line, const ZipWord& zip,
                             char digits[ZIP_DIGITS_SIZE]) {
    const char* text = zip.text;
    if (zip.length == 5) {
        if (!AllDigits(text, 5)) return RefuseZip(showMessages, text);
        std::memcpy(digits, text, 6);
        if (replyKind == REPLY_COURTESY) return RefuseFiveDigitCourtesy(showMessages, text);
        return AskFiveDigitBusiness(showMessages, text);
    }
    if (zip.length == 9) {
        if (!AllDigits(text, 9)) return RefuseZip(showMessages, text);
        std::memcpy(digits, text, 10);
        HyphenateZip(line, zip.start, digits);
        return RC_OK;
    }
    // The length is tested first, so the later tests stay inside the word; 12345-6789 is stored as
    // 123456789.
    if (zip.length == 10 && AllDigits(text, 5) && text[5] == '-' && AllDigits(text + 6, 4)) {
        std::snprintf(digits, ZIP_DIGITS_SIZE, "%.5s%.4s", text, text + 6);
        return RC_OK;
    }
    return RefuseZip(showMessages, text);
}

bool AllZeros(const char* digits) {
    for (; *digits != '\0'; ++digits) {
        if (*digits != '0') return false;
    }
    return true;
}

int LastNonEmptyLine(const AddressLines& lines) {
    for (int i = ADDRESS_LINE_COUNT - 1; i >= 0; --i) {
        if (!IsBlankLine(lines[i])) return i;
    }
    return -1;
}

// Needs last to be the index of a line that is not blank, since the line's final character may be
// read straight away. The delivery line is written before the ZIP is judged, which is why
// AnalyseAddress remembers it first.
ResultCode RunZipRules(int replyKind, bool showMessages, AddressLines& lines, int last) {
    char* line = lines[last];
    int length = static_cast<int>(std::strlen(line));
    if (showMessages && !IsDigit(line[length - 1])) {
        FormatMessage(
            "You typed \"%s\" for the last line of the address. The last thing on the last line "
            "of the address must be the ZIP Code. Please try again.",
            line);
        return ShowErrorAndFail(RC_ZIP_REFUSED);
    }
    ZipWord zip = LastWord(line);
    bool zipAlone = std::strspn(line, " ") >= static_cast<std::size_t>(zip.start);
    int deliveryIndex = zipAlone ? last - 2 : last - 1;
    int cityIndex = zipAlone ? last - 1 : last;
    // An address too short to have the line above stays inside the six lines.
    mailpiece.address.deliveryLine = static_cast<std::int16_t>(deliveryIndex >= 0 ? deliveryIndex : -1);
    if (showMessages && zip.length >= 11) return RefuseZip(true, zip.text);

    char digits[ZIP_DIGITS_SIZE] = {};
    ResultCode rc = ZipDigitsFromWord(replyKind, showMessages, line, zip, digits);
    if (rc != RC_OK) return rc;
    if (AllZeros(digits)) return RefuseZip(showMessages, zip.text);
    std::memcpy(mailpiece.postnet.zipDigits, digits, ZIP_DIGITS_SIZE);
    // A quiet check lets a five-digit Courtesy Reply ZIP through, and without nine digits there is
    // nothing to append a delivery point to.
    if (replyKind != REPLY_COURTESY || std::strlen(digits) != 9) return RC_OK;

    char point[3];
    rc = DeliveryPointDigits(deliveryIndex >= 0 ? lines[deliveryIndex] : nullptr,
                             cityIndex >= 0 ? lines[cityIndex] : nullptr, point);
    // On RC_MUST_BREAK_DOWN the nine digits stay without a delivery point; ApplyBreakdown appends
    // it later. With the point, the text takes 12 characters including the ending zero.
    if (rc == RC_OK) std::strcat(mailpiece.postnet.zipDigits, point);
    return rc;
}

// The two characters of a typed street number that the delivery point takes.
void DigitsFromStreetNumber(const char* number, char digits[3]) {
    int length = static_cast<int>(std::strlen(number));
    // "7" gives "07", "123" gives "23" and "12 5" gives "05", as the blank cuts off what comes
    // before. An empty number leaves second at zero, fails the digit test and ends as "99".
    char first = '0', second = '\0';
    if (length == 1) second = number[0];
    else if (length >= 2 && number[length - 2] == ' ') second = number[length - 1];
    else if (length >= 2) first = number[length - 2], second = number[length - 1];
    if (IsDigit(first) && IsDigit(second)) {
        SetDigits(digits, first, second);
        return;
    }
    // Characters that are not digits cannot be bar-coded: the number is read
    // by the rules for a primary number instead ("99" when it has no digit).
    DigitsFromPrimaryNumber(number, digits);
}

}  // namespace

void CopyAddressLines(AddressLines& lines) {
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
        std::memcpy(lines[i], mailpiece.address.lines[i].text, TEXT_LINE_SIZE);
        lines[i][TEXT_LINE_SIZE - 1] = '\0';
    }
}

AddressCheckMemory RememberAddressCheck() {
    AddressCheckMemory memory{};
    std::memcpy(memory.zipDigits, mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE);
    memory.deliveryLine = mailpiece.address.deliveryLine;
    std::memcpy(memory.streetNumber, mailpiece.address.streetNumber, STREET_NUMBER_SIZE);
    return memory;
}

void PutBackAddressCheck(const AddressCheckMemory& memory) {
    std::memcpy(mailpiece.postnet.zipDigits, memory.zipDigits, ZIP_DIGITS_SIZE);
    mailpiece.address.deliveryLine = memory.deliveryLine;
    std::memcpy(mailpiece.address.streetNumber, memory.streetNumber, STREET_NUMBER_SIZE);
}

void SetYesNoQuestion(YesNoQuestion question) { yesNoQuestion = question; }

ResultCode AcceptAddressLines(AddressLines& lines) {
    int nonEmpty = 0;
    for (char* line : lines) {
        TrimBlanks(line);
        if (line[0] != '\0') ++nonEmpty;
    }
    if (nonEmpty >= 3) return RC_OK;
    return ShowMessageAndFail(MessageId{79}, RC_INVALID);
}

ResultCode AnalyseAddress(int replyKind, bool showMessages, AddressLines& lines, int& lineCount) {
    // Taken before the ZIP digits are cleared on the next line; otherwise a refusal would put back
    // an empty ZIP.
    AddressCheckMemory memory = RememberAddressCheck();
    mailpiece.postnet.zipDigits[0] = '\0';
    int last = LastNonEmptyLine(lines);
    lineCount = last + 1;
    if (last < 0) {
        mailpiece.address.deliveryLine = -1;
        mailpiece.address.streetNumber[0] = '\0';
        return RC_OK;
    }
    ResultCode rc = RunZipRules(replyKind, showMessages, lines, last);
    // A refusal leaves the address that was in force.
    if (rc == RC_ZIP_REFUSED) PutBackAddressCheck(memory);
    // RC_MUST_BREAK_DOWN comes back with the new ZIP digits and delivery line kept, because
    // ApplyBreakdown works from them.
    return rc;
}

ResultCode CheckAddress(int replyKind, int& lastLine, bool interactive) {
    return AnalyseAddress(replyKind, interactive, addressWorkingLines, lastLine);
}

// The tests run from the plainest form to the most mixed one, and the first that fits decides:
// "1234" gives "34", "123A" gives "23", "N6W23001" gives "01" and "12-34" gives "34".
void DigitsFromPrimaryNumber(const char* primary, char digits[3]) {
    int length = static_cast<int>(std::strlen(primary));
    // A number without any digit has no delivery point, as on every other path.
    if (length == 0 || !HasDigit(primary)) {
        SetNoDeliveryPoint(digits);
        return;
    }
    if (AllDigits(primary, length)) {
        char collected[2];
        SetCollected(digits, collected, RightmostDigits(primary, 0, length - 1, collected));
        return;
    }
    if (IsLetter(primary[length - 1]) && DigitsBeforeTrailingLetter(primary, length, digits)) {
        return;
    }
    if (DigitsAfterLastLetter(primary, length, digits)) return;
    DigitsAfterPunctuation(primary, length, digits);
}

ResultCode DeliveryPointDigits(const char* deliveryLine, const char* cityLine, char digits[3]) {
    const char* line = deliveryLine != nullptr ? deliveryLine : "";
    char* stored = mailpiece.address.streetNumber;
    bool twoNumericWords = StartsWithTwoNumericWords(line);
    // A stored number belongs to a line that needed a breakdown; it is dropped as soon as the line
    // no longer starts with two numeric words, so that it cannot answer for another line later.
    if (!twoNumericWords) stored[0] = '\0';
    // Tested before the two-word case, so a military address gets "99" without asking for a
    // breakdown.
    if (cityLine != nullptr && StartsWithMilitaryPost(cityLine)) {
        SetNoDeliveryPoint(digits);
        return RC_OK;
    }
    char primary[TEXT_LINE_SIZE];
    if (twoNumericWords) {
        // A line such as "12 34 ST" leaves open whether 34 belongs to the number or to the street
        // name, so the number typed in the breakdown decides.
        if (stored[0] == '\0') return RC_MUST_BREAK_DOWN;
        CopyCut(primary, sizeof primary, stored);
    } else if (BoxNumber(line, primary, sizeof primary)) {
        if (!HasDigit(primary)) {
            SetNoDeliveryPoint(digits);
            return RC_OK;
        }
    } else {
        NextWord(line, primary, sizeof primary);
        if (!HasDigit(primary)) {
            SetNoDeliveryPoint(digits);
            return RC_OK;
        }
    }
    DigitsFromPrimaryNumber(primary, digits);
    return RC_OK;
}

ResultCode ApplyBreakdown(AddressLines& lines, const char* streetNumber, const char* streetName) {
    constexpr int DELIVERY_LINE_MAX = 40;
    char number[TEXT_LINE_SIZE], name[TEXT_LINE_SIZE];
    CopyCut(number, sizeof number, streetNumber);
    CopyCut(name, sizeof name, streetName);
    TrimBlanks(number);
    TrimBlanks(name);

    AddressElement& address = mailpiece.address;
    if (address.deliveryLine >= 0 && address.deliveryLine < ADDRESS_LINE_COUNT) {
        char rebuilt[2 * TEXT_LINE_SIZE];
        std::snprintf(rebuilt, sizeof rebuilt, "%.40s %s", number, name);
        rebuilt[DELIVERY_LINE_MAX] = '\0';
        CopyCut(lines[address.deliveryLine], TEXT_LINE_SIZE, rebuilt);
    }
    address.streetNumber[0] = '\0';
    const char* line = address.deliveryLine >= 0 ? lines[address.deliveryLine] : "";
    // Kept only when the new line would raise the same question again: "12" and "34 ST" store
    // "12", while "12" and "MAIN ST" store nothing.
    if (StartsWithTwoNumericWords(line)) {
        CopyCut(address.streetNumber, STREET_NUMBER_SIZE, number);
    }

    char* zip = mailpiece.postnet.zipDigits;
    if (std::strlen(zip) >= 9) {
        char point[3];
        DigitsFromStreetNumber(number, point);
        // Drops a delivery point left by an earlier check, so the result has 11 digits and not 13;
        // a five-digit ZIP is left alone.
        zip[9] = '\0';
        std::strcat(zip, point);
    }
    return RC_OK;
}

std::string FormatZip(const char* zipDigits) {
    std::string digits(zipDigits);
    std::string shown = digits.substr(0, 5);
    // Parts are added by length, so an empty text gives an empty result, and the last two digits
    // appear only at exactly 11.
    if (digits.size() > 5) shown += "-" + digits.substr(5, 4);
    if (digits.size() == 11) shown += " " + digits.substr(9, 2);
    return shown;
}

char FimLetter(MPType type) {
    if (type >= 11 && type <= 14) return 'C';
    if (type >= 21 && type <= 24) return 'B';
    if (type == 31 || type == 32) return 'A';
    return 0;
}

ResultCode FimLetterChecked(MPType type, char& letter) {
    letter = FimLetter(type);
    if (letter != 0) return RC_OK;
    return ShowInternalError(MessageId{39});
}

int PostnetCheckDigit(const char* zipDigits) {
    int sum = 0;
    for (const char* at = zipDigits; *at != '\0'; ++at) sum += *at - '0';
    // For 12345 the sum is 15 and the check digit 5; the outer remainder turns 10 into 0 when the
    // sum is already a multiple of 10. The text must hold only digits.
    return (10 - sum % 10) % 10;
}

ResultCode PostnetBars(const char* zipDigits, PostnetBarList& bars) {
    // Full (1) and half (0) bars of each digit, weights 7 4 2 1 0.
    static const char* const CODES[10] = {"11000", "00011", "00101", "00110", "01001",
                                          "01010", "01100", "10001", "10010", "10100"};
    // Cleared before the checks, so a refused ZIP leaves an empty list instead of old bars.
    bars = PostnetBarList{};
    int length = static_cast<int>(std::strlen(zipDigits));
    bool validLength = length == 5 || length == 9 || length == 11;
    if (!validLength || !AllDigits(zipDigits, length) || AllZeros(zipDigits)) {
        return ShowInternalError(MessageId{35})
;
    }
    // A digit takes five bars, two of them full. 0 is the exception to the weights: its code adds
    // up to 7 + 4 = 11.
    auto addDigit = [&bars](int digit) {
        for (int i = 0; i < 5; ++i) bars.full[bars.count++] = CODES[digit][i] == '1';
    };
    bars.full[bars.count++] = true;
    for (int i = 0; i < length; ++i) addDigit(zipDigits[i] - '0');
    // With 11 digits the total is 2 frame bars + 12 x 5 = 62, exactly POSTNET_MAX_BARS; 5 digits
    // give 32 and 9 give 52.
    addDigit(PostnetCheckDigit(zipDigits));
    bars.full[bars.count++] = true;
    return RC_OK;
}
