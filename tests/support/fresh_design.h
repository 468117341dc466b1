// The design every model and layout test starts from: the defaults of a
// new design for a PostScript printer, fresh size lists, a #10 envelope and
// a 5.5 by 3.5 inch card, nothing unsaved; and the address lines a test
// gives it.
#pragma once

#include <string>
#include <vector>

void StartFreshDesign();

// The design's six address lines: these, then empty ones.
void SetAddress(const std::vector<std::string>& lines);

// The design prints an Intelligent Mail barcode with these valid fields,
// barcode identifier 00.
void UseImb(const char* serviceType = "708", const char* mailerId = "123456", const char* serial = "000000042");
