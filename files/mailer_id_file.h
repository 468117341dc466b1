// The Mailer ID and serial number this user last gave an Intelligent Mail
// barcode. They are the user's, like the printer setup, so they are kept
// beside the user's KVX.CFG in UserSettingsDirectory(), never among the
// design defaults of the program directory; every new design starts with
// them.
#pragma once

#include <string>

#include "model/mailpiece.h"
#include "platform/result_code.h"

std::string MailerIdPath();

// Puts the Mailer ID and serial number last used into `fields`. Until a
// valid pair has been kept (or when the file is damaged) none is known and
// both are left empty, for the required-information question to name.
void TakeLastMailerId(ImbFields& fields);

// Keeps the Mailer ID and serial number of `fields` for the next new
// design. A file that cannot be opened or written is shown and gives its
// code; the old file is then left as it was.
ResultCode KeepMailerId(const ImbFields& fields);
