// The tracking fields of an Intelligent Mail barcode, edited in a dialog
// opened from the POSTNET dialog.
#pragma once

#include "model/mailpiece.h"
#include "platform/result_code.h"

// Edits the four fields; RC_OK with them in `fields` after OK (each field
// checked against its rule, a refusal naming the field and keeping the
// dialog open on it), RC_NESTED_CANCELLED with `fields` as they were.
ResultCode ImbFieldsDialog(ImbFields& fields);
