#include "model/mailpiece.h"

Mailpiece mailpiece;
bool isClean = true;
char mailpieceFileName[256] = "UNTITLED.KVX";
char paperFileName[256] = "UNTITLED.PPN";
