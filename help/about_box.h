// The About box: the program title and version, the rights notice and the
// product line kept in the help-text file.
#pragma once

#include <string>

#include "platform/result_code.h"

// The product line of the help-text file: the line after the product-line
// topic's header, trimmed, with 128 taken off each character. RC_CANNOT_OPEN
// when the file cannot be opened, RC_CANNOT_READ when the topic or its line
// is missing. Nothing is shown.
ResultCode ReadProductLine(std::string& line);

// Shows the About box until it is dismissed; RC_CANNOT_OPEN after message 80
// when the product line cannot be read (the box is not shown).
ResultCode AboutBox();
