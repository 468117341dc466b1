/*
 * Lets the user edit the four digit fields behind the Intelligent Mail tracking code. The FIELDS
 * table ties each edit field to its place on the screen and its text in ImbFields, so Prepare,
 * Draw and Accept can loop over it. Accept gathers the typed texts into a fresh ImbFields and has
 * ImbFieldsProblem judge them as a set. The caller's fields are replaced after a successful OK and
 * are otherwise left alone.
 */
#include "layout/imb_fields_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "layout/layout_dialog.h"
#include "messages/message_buffer.h"
#include "model/imb_code.h"
#include "model/text_trim.h"
#include "ui/dialog.h"
#include "ui/edit_text.h"

namespace {

constexpr int HELP_TOPIC = 103;
constexpr int LABEL_COLUMN = 21;
constexpr int FIELD_COLUMN = 49;

struct ImbFieldValues {
    EditField barcodeId, serviceType, mailerId, serialNumber;
    // Holds the starting texts while Prepare fills the fields, and the checked result once Accept
    // succeeds.
    ImbFields accepted;
};

using Row = DialogRows<ImbFieldValues>;
enum { BARCODE_ID, SERVICE_TYPE, MAILER_ID, SERIAL_NUMBER, OK, CANCEL, HELP };

struct FieldPlace {
    int row;
    int width;
    EditField ImbFieldValues::*field;
    // Returns the address of the text inside whichever ImbFields it is given, so one table entry
    // serves both for reading the accepted values and for writing the typed ones.
    char* (*text)(ImbFields&);
    std::size_t size;
};

// Must keep the order of the enum above: Prepare uses the same index for the table entry and for
// the control.
const FieldPlace FIELDS[] = {
    {10, 2, &ImbFieldValues::barcodeId, [](ImbFields& f) { return f.barcodeId; }, sizeof ImbFields::barcodeId},
    {11, 3, &ImbFieldValues::serviceType, [](ImbFields& f) { return f.serviceType; },
     sizeof ImbFields::serviceType},
    {12, 9, &ImbFieldValues::mailerId, [](ImbFields& f) { return f.mailerId; }, sizeof ImbFields::mailerId},
    {13, 9, &ImbFieldValues::serialNumber, [](ImbFields& f) { return f.serialNumber; },
     sizeof ImbFields::serialNumber},
};

// Up and Down move between the four fields, wrapping.
constexpr DialogItem<ImbFieldValues> ITEMS[] = {
    WithLinks(Row::Field(LABEL_COLUMN, 10, "^Barcode identifier (00):", EditTextControl, 2, HELP_TOPIC),
              {.up = SERIAL_NUMBER, .down = SERVICE_TYPE}),
    WithLinks(Row::Field(LABEL_COLUMN, 11, "^Service type (708, 703):", EditTextControl, 3, HELP_TOPIC),
              {.up = BARCODE_ID, .down = MAILER_ID}),
    WithLinks(Row::Field(LABEL_COLUMN, 12, "^Mailer ID (6 or 9 digits):", EditTextControl, 9, HELP_TOPIC),
              {.up = SERVICE_TYPE, .down = SERIAL_NUMBER}),
    WithLinks(Row::Field(LABEL_COLUMN, 13, "Serial ^number:", EditTextControl, 9, HELP_TOPIC),
              {.up = MAILER_ID, .down = BARCODE_ID}),
    Row::Button(22, 15, BUTTON_OK, HELP_TOPIC),
    Row::Button(38, 15, BUTTON_CANCEL, HELP_TOPIC),
    Row::Button(54, 15, BUTTON_HELP, HELP_TOPIC),
};

constexpr FixedText TEXTS[] = {
    {LABEL_COLUMN, 7, "The routing code is the ZIP Code of the mailing"},
    {LABEL_COLUMN, 8, "address; these fields make the tracking code."},
};

void Prepare(DialogRun& run, ImbFieldValues& v) {
    for (int i = 0; i < 4; ++i) {
        const FieldPlace& place = FIELDS[i];
        EditField& field = v.*place.field;
        SetUpEditField(field, FIELD_COLUMN, place.row, place.width, place.width, place.text(v.accepted));
        field.charClass = CHARS_DIGITS;
        run.control(i).value = &field;
        // Every field starts at the same column, whatever its label's length.
        SetHitRect(run.control(i), LABEL_COLUMN, place.row, FIELD_COLUMN + place.width, place.row);
    }
}

void Draw(DialogRun&, const ImbFieldValues& v) {
    for (const FieldPlace& place : FIELDS) DrawEditField(v.*place.field);
}

// The field a problem names, for the focus after a refusal.
int FieldNamedIn(const std::string& problem) {
    // The focus depends on the wording of ImbFieldsProblem. A text that matches none of these
    // phrases, including one that mentions the Mailer ID without "must", leads to the serial
    // number.
    if (problem.find("barcode identifier") != std::string::npos) return BARCODE_ID;
    if (problem.find("service type") != std::string::npos) return SERVICE_TYPE;
    if (problem.find("Mailer ID must") != std::string::npos) return MAILER_ID;
    return SERIAL_NUMBER;
}

ResultCode Accept(DialogRun& run, ImbFieldValues& v) {
    // The typed values stay apart from v.accepted until the whole set has passed, so a refusal
    // never leaves a mixture of old and new fields.
    ImbFields typed;
    for (const FieldPlace& place : FIELDS) {
        char* text = place.text(typed);
        std::snprintf(text, place.size, "%s", (v.*place.field).text);
        TrimBlanks(text);
    }
    const std::string problem = ImbFieldsProblem(typed);
    if (!problem.empty()) {
        // The problem goes in as an argument, not as the format, so a percent sign in it would be
        // printed as it stands.
        FormatMessage("%s", problem.c_str());
        const ResultCode shown = ShowErrorAndFail(RC_INVALID);
        FocusControl(run.control(FieldNamedIn(problem)));
        return shown;
    }
    v.accepted = typed;
    return RC_OK;
}

const DialogSpec<ImbFieldValues> IMB_FIELDS_DIALOG = {
    .frame = {18, 5, 72, 18, "Intelligent Mail Barcode"},
    .controls = Controls(ITEMS),
    .texts = TEXTS,
    .helpTopic = HELP_TOPIC,
    .prepare = Prepare,
    .draw = Draw,
    .apply = Accept,
};

}  // namespace

ResultCode ImbFieldsDialog(ImbFields& fields) {
    ImbFieldValues values;
    // The dialog edits a copy, which is what lets Cancel or a failure leave the caller's fields as
    // they were.
    values.accepted = fields;
    const ResultCode rc = NestedResult(RunDialog(IMB_FIELDS_DIALOG, values));
    if (rc == RC_OK) fields = values.accepted;
    return rc;
}
