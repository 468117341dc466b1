/*
 * Holds the one current design and its file names and unsaved-changes flag, with two helpers that
 * only read the records passed to them.
 */
#include "model/mailpiece.h"

Mailpiece mailpiece;
bool isClean = true;
char mailpieceFileName[FILE_PATH_SIZE] = "UNTITLED.KVX";
char paperFileName[FILE_PATH_SIZE] = "UNTITLED.PPN";
DesignFileStamp mailpieceFileStamp;

int AddressLinesInUse(const AddressElement& address) {
    // A stored count of -2 gives 0 and one of 9 gives 6.
    if (address.lineCount < 0) return 0;
    return address.lineCount > ADDRESS_LINE_COUNT ? ADDRESS_LINE_COUNT : address.lineCount;
}

std::vector<std::string> InkNameTexts(const MailpieceSettings& settings) {
    std::vector<std::string> texts;
    for (const InkName& name : settings.inkNames) texts.emplace_back(name.data());
    return texts;
}
