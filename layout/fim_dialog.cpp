#include "layout/fim_dialog.h"

#include "layout/design_change.h"
#include "model/mailpiece.h"

ResultCode ApplyFimPosition(int position) {
    const Mailpiece before = mailpiece;
    mailpiece.settings.fimPosition = static_cast<std::int16_t>(position);
    return LayOutChangedDesign(before);
}
