#include "help/help_index.h"

#include <string>
#include <vector>

#include "help/help_index_file.h"
#include "help/help_text_file.h"
#include "help/help_window.h"
#include "messages/message_report.h"
#include "ui/dialog.h"
#include "ui/list_box.h"
#include "ui/menu_surface.h"

namespace {

constexpr MessageId MESSAGE_HELP_INDEX{71};

struct HelpIndexValues {
    DialogList topics;
    std::vector<HelpIndexEntry> entries;
};

enum { TOPICS, OK, HELP };

void Prepare(DialogRun& run, HelpIndexValues& v) { BindList(run.control(TOPICS), v.topics); }

// The topic is read where the index points, and shown under the index's
// title for it.
ResultCode ShowChosenTopic(DialogRun&, HelpIndexValues& v) {
    const int chosen = v.topics.box.selected;
    if (chosen < 0 || chosen >= static_cast<int>(v.entries.size())) return RC_OK;
    HelpTextFile file;
    if (LoadHelpTextFile(HelpFilePath(HELP_TEXT_FILE_NAME), file) != RC_OK)
        return ReportHelpFileMissing();
    if (!SetHelpPosition(file, v.entries[chosen].offset)) return ReportHelpFileUnreadable();
    return ShowHelpText(v.entries[chosen].title.c_str(), file);
}

using Row = DialogRows<HelpIndexValues>;
constexpr DialogItem<HelpIndexValues> ITEMS[] = {
    Row::List(26, 6, 66, 14, "^Topics", HELP_INDEX_TOPIC, ShowChosenTopic),
    Row::Button(29, 15, BUTTON_OK, HELP_INDEX_TOPIC),
    Row::Button(52, 15, BUTTON_HELP, HELP_INDEX_TOPIC),
};

const DialogSpec<HelpIndexValues> HELP_INDEX_DIALOG = {
    .frame = {24, 5, 68, 18, "Help Index"},
    .controls = Controls(ITEMS),
    .firstFocus = TOPICS,
    .prepare = Prepare,
};

// An index that cannot be shown: its message, and back to the Help title
// on the menu bar.
void BackToHelpTitle() {
    if (uiMode == UI_HELP_MENU && menuSurface.closeMenu != nullptr) menuSurface.closeMenu(UI_HELP_MENU);
}

ResultCode RefuseIndex(ResultCode code) {
    const ResultCode rc = RefuseWithMessage(MESSAGE_HELP_INDEX, code);
    BackToHelpTitle();
    return rc;
}

// The Topics list holds the index's titles; without memory for them
// (RC_OUT_OF_MEMORY, shown) the index is not opened.
ResultCode FillTopics(HelpIndexValues& v) {
    std::vector<std::string> titles;
    for (const HelpIndexEntry& entry : v.entries) titles.push_back(entry.title);
    const ResultCode rc = FillTexts(v.topics.box, titles);
    if (rc != RC_OK) BackToHelpTitle();
    return rc;
}

}  // namespace

ResultCode HelpIndex() {
    HelpIndexValues values;
    const ResultCode rc = ReadHelpIndex(HelpFilePath(HELP_INDEX_FILE_NAME), values.entries);
    if (rc != RC_OK) return RefuseIndex(rc);
    if (values.entries.empty()) return RefuseIndex(RC_CANNOT_READ);
    const ResultCode filled = FillTopics(values);
    if (filled != RC_OK) return filled;
    SetCursor(CURSOR_HIDDEN);
    return RunDialog(HELP_INDEX_DIALOG, values);
}
