// The values of the main screen's side panel: the size of the mailpiece
// ("Len", "Ht"), the type label and the file-name field.
#pragma once

#include "platform/result_code.h"

// Rows 19 and 20; an invalid type leaves them blank with GetMPHorzVert's
// message shown and its code returned.
ResultCode DrawSizePanel();
// Rows 23 and 24: "Bus Reply" or "Cour Reply", "Envelope" or "Card".
ResultCode DrawTypeLabel();
// The current file's name in the side panel's field, marked while the
// design has unsaved changes; also hides the cursor.
void DrawFileNameField();
// The mark alone, after the design changed or was saved.
void DrawUnsavedMark();
// The file-name field and the identification texts, for a new file name.
ResultCode DrawIdFileLine();
