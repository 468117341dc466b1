#include "layout/postnet_dialog.h"

#include "layout/design_change.h"
#include "messages/message_file.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "ui/alert_box.h"

namespace {

constexpr int MESSAGE_REMOVE_POSTNET = 11;

// The Business Reply type of the same form: tens digit 1 with a POSTNET
// code, 2 without.
MPType BusinessTypeWith(MPType type, bool postnet) {
    return static_cast<MPType>((postnet ? 10 : 20) + type % 10);
}

}  // namespace

ResultCode ApplyPostnetChoice(bool create, int position) {
    const Mailpiece before = mailpiece;
    MPType& type = mailpiece.layout.type;
    if (ReplyKind(type) == REPLY_BUSINESS) {
        type = BusinessTypeWith(type, create);
        position = POSTNET_LOWER_RIGHT;
    }
    mailpiece.settings.postnetPosition = static_cast<std::int16_t>(position);
    return LayOutChangedDesign(before);
}

bool ConfirmPostnetRemoval() {
    if (LoadMessage(MESSAGE_REMOVE_POSTNET) != RC_OK) return true;
    return StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_NO) == ANSWER_YES;
}
