#include "layout/business_reply_block_dialog.h"

#include <cstdio>

#include "layout/design_change.h"
#include "layout/horizontal_bars_dialog.h"
#include "model/text_trim.h"
#include "platform/console.h"

namespace {

// Where each permit field is edited and how much it holds.
struct PermitFieldRule {
    int x, y;
    int width;      // visible cells
    int maxLength;  // characters
    bool insert;    // whether Ins switches to overwrite and back
};
constexpr PermitFieldRule PERMIT_FIELDS[PERMIT_FIELD_COUNT] = {
    {38, 7, 7, 7, true},
    {36, 8, 15, 20, true},
    {37, 9, 2, 2, false},
};

void CopyText(char* to, int size, const char* from) {
    std::snprintf(to, static_cast<std::size_t>(size), "%.*s", size - 1, from);
}

}  // namespace

void ReadBusinessReplyBlock(BusinessReplyBlockValues& values) {
    const PermitElement& permit = mailpiece.permit;
    CopyText(values.permitNumber, sizeof values.permitNumber, permit.permitNumber);
    CopyText(values.permitCity, sizeof values.permitCity, permit.permitCity);
    CopyText(values.permitState, sizeof values.permitState, permit.permitState);
    values.blockType = mailpiece.settings.BRMBlockType;
}

char* PermitText(BusinessReplyBlockValues& values, PermitField which) {
    switch (which) {
        case PERMIT_CITY_FIELD: return values.permitCity;
        case PERMIT_STATE_FIELD: return values.permitState;
        default: return values.permitNumber;
    }
}

int PermitTextSize(PermitField which) {
    switch (which) {
        case PERMIT_CITY_FIELD: return PERMIT_CITY_TEXT_SIZE;
        case PERMIT_STATE_FIELD: return PERMIT_STATE_TEXT_SIZE;
        default: return PERMIT_NUMBER_TEXT_SIZE;
    }
}

void SetUpPermitField(EditField& field, PermitField which, const char* text) {
    const PermitFieldRule& rule = PERMIT_FIELDS[which];
    SetUpEditField(field, rule.x, rule.y, rule.width, rule.maxLength, text);
    field.upperCase = 1;
    field.charClass = CHARS_ANY;
    field.insAllowed = rule.insert ? 1 : 0;
    field.cursorFollowsInsert = rule.insert ? 1 : 0;
    field.cursorType = CURSOR_UNDERLINE;
    field.cursorOffset = 0;
}

ResultCode ApplyBusinessReplyBlock(BusinessReplyBlockValues& values) {
    TrimBlanks(values.permitNumber);
    TrimBlanks(values.permitCity);
    TrimBlanks(values.permitState);
    const Mailpiece before = mailpiece;
    PermitElement& permit = mailpiece.permit;
    CopyText(permit.permitNumber, sizeof permit.permitNumber, values.permitNumber);
    CopyText(permit.permitCity, sizeof permit.permitCity, values.permitCity);
    CopyText(permit.permitState, sizeof permit.permitState, values.permitState);
    mailpiece.settings.BRMBlockType = static_cast<std::int16_t>(values.blockType);
    // Long lines run through the bars' column: only thin bars leave room.
    if (values.blockType == BRM_BLOCK_LONG_LINES)
        mailpiece.settings.horizBarThickness = BAR_THICKNESSES[BAR_THIN];
    return LayOutChangedDesign(before);
}
