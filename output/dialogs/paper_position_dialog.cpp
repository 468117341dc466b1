#include "output/dialogs/paper_position_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/mailpiece_file.h"
#include "files/paper_position_file.h"
#include "files/settings_records.h"
#include "messages/message_buffer.h"
#include "messages/message_file.h"
#include "messages/message_report.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "output/dialogs/paper_dialog.h"
#include "output/dialogs/position_dialog.h"
#include "preview/side_panel.h"
#include "ui/alert_box.h"
#include "ui/dialog.h"
#include "ui/file_browser.h"
#include "ui/overwrite_question.h"
#include "ui/screen.h"

namespace {

constexpr int HELP_PAPER_POSITION = 112;
constexpr MessageId MESSAGE_SAVE_BEFORE_OPENING{66};
constexpr MessageId MESSAGE_SAVE_DESIGN_FIRST{68};
constexpr MessageId MESSAGE_SETTINGS_RESET{73};
constexpr int NAME_X = 53, NAME_Y = 6, NAME_WIDTH = 24;

enum { NEW, OPEN, SAVE, SAVE_AS, PAPER, POSITION, OK, CANCEL, HELP, ITEM_COUNT };

struct PaperPositionValues {
    const PaperPositionHooks* hooks = nullptr;
    // A design was opened: the main screen shows it once the window is gone.
    bool designOpened = false;
};

void SetName(char* name, std::size_t size, const std::string& text) { std::snprintf(name, size, "%s", text.c_str()); }

bool IsUntitledDesign() { return std::strcmp(mailpieceFileName, UNTITLED_MAILPIECE) == 0; }

void DrawFileName() {
    std::string name = paperFileName;
    if (static_cast<int>(name.size()) > NAME_WIDTH) name = "..." + name.substr(name.size() - (NAME_WIDTH - 3));
    name.resize(NAME_WIDTH, ' ');
    WriteAt(NAME_X, NAME_Y, name.c_str(), SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
}

// After every button: the name here and in the main screen's side panel
// (the preview under the window waits for the window to close).
ResultCode Redrawn(ResultCode rc) {
    DrawFileName();
    DrawFileNameField();
    return rc;
}

// The mailpiece's File - Save as: RC_OK when it was written.
ResultCode SaveDesignAs() {
    std::string path;
    const ResultCode rc = SaveAsBrowser(BROWSE_MAILPIECE, SaveMailpiece, path);
    if (rc != RC_OK) return rc;
    SetName(mailpieceFileName, sizeof mailpieceFileName, path);
    isClean = true;
    return RC_OK;
}

// A file names its mailpiece: a design never saved cannot be named.
ResultCode SaveUntitledDesignFirst() {
    if (!IsUntitledDesign() || isClean) return RC_OK;
    // The Save As browser opens whether or not the notice could be read.
    AlreadyShown(ShowMessageNumber(MESSAGE_SAVE_DESIGN_FIRST));
    return SaveDesignAs();

}

ResultCode PressNew(DialogRun&, PaperPositionValues&) {
    paperPosition = configuredPaperPosition;
    SetName(PaperSizes.entries[CustomEntryIndex(PaperSizes)], sizeof(SizeEntry), CUSTOM_SIZE_ENTRY);
    SetName(paperFileName, sizeof paperFileName, UNTITLED_PAPER);
    return Redrawn(ShowMessageNumber(MESSAGE_SETTINGS_RESET));
}

// What an open that fails puts back.
struct OpenedBefore {
    PaperPosition position;
    std::string mailpiece, paper, custom;
};

OpenedBefore Remember() {
    return {paperPosition, mailpieceFileName, paperFileName, PaperSizes.entries[CustomEntryIndex(PaperSizes)]};
}

void PutBack(const OpenedBefore& before) {
    paperPosition = before.position;
    SetName(mailpieceFileName, sizeof mailpieceFileName, before.mailpiece);
    SetName(paperFileName, sizeof paperFileName, before.paper);
    SetName(PaperSizes.entries[CustomEntryIndex(PaperSizes)], sizeof(SizeEntry), before.custom);
}

// The mailpiece the opened file names. A file that cannot be read keeps
// the design as it was, and the paper file opened with it is given up:
// its settings belong to a design that is not there.
ResultCode OpenNamedDesign(const PaperPositionValues& v, const OpenedBefore& before) {
    const std::string name = mailpieceFileName;
    if (name == UNTITLED_MAILPIECE) {
        if (v.hooks->startUntitledDesign != nullptr) v.hooks->startUntitledDesign();
        isClean = true;
        return RC_OK;
    }
    const ResultCode rc = OpenMailpiece(name);
    if (rc == RC_OK) return RC_OK;
    if (rc == RC_CANNOT_OPEN) {
        FormatMessage("Kestrova is unable to open file %s, which is the mailpiece file associated with the "
                      "Paper/nUp file that you are attempting to open.",
                      name.c_str());
    }
    const ResultCode shown = ShowErrorAndFail(rc);
    PutBack(before);
    return shown;
}

ResultCode PressOpen(DialogRun&, PaperPositionValues& v) {
    if (!isClean) {
        ResultCode rc = LoadMessage(MESSAGE_SAVE_BEFORE_OPENING);
        if (rc != RC_OK) return rc;
        if (StandardMessageBox(messageBuffer, MESSAGE_BOX_YES_NO, SELECT_YES) == ANSWER_YES) {
            rc = SaveDesignAs();
            if (rc != RC_OK) return Redrawn(rc);
        }
    }
    const OpenedBefore before = Remember();
    std::string path;
    ResultCode rc = OpenBrowser(BROWSE_PAPER_POSITION, ReadPaperPositionFile, path);
    if (rc != RC_OK) {
        PutBack(before);
        return Redrawn(rc);
    }
    SetName(paperFileName, sizeof paperFileName, path);
    rc = OpenNamedDesign(v, before);
    if (rc == RC_OK) v.designOpened = true;
    return Redrawn(rc);
}

ResultCode PressSaveAs(DialogRun&, PaperPositionValues&) {
    ResultCode rc = SaveUntitledDesignFirst();
    if (rc == RC_OK) {
        std::string path;
        rc = SaveAsBrowser(BROWSE_PAPER_POSITION, WritePaperAndDesign, path);
    }
    return Redrawn(rc);
}

ResultCode PressSave(DialogRun& run, PaperPositionValues& v) {
    if (std::strcmp(paperFileName, UNTITLED_PAPER) == 0) return PressSaveAs(run, v);
    ResultCode rc = SaveUntitledDesignFirst();
    if (rc == RC_OK) {
        rc = WritePaperAndDesign(paperFileName, false);
        if (rc != RC_OK) ShowSaveFailure(BROWSE_PAPER_POSITION, rc, paperFileName);
    }
    return Redrawn(rc);
}

ResultCode PressPaper(DialogRun&, PaperPositionValues&) { return PaperDialog(); }
ResultCode PressPosition(DialogRun&, PaperPositionValues&) { return PositionDialog(); }

void Draw(DialogRun&, const PaperPositionValues&) { DrawFileName(); }

void AfterClose(const PaperPositionValues& v, ResultCode) {
    if (v.designOpened && v.hooks->redrawDesign != nullptr) v.hooks->redrawDesign();
    AlreadyShown(DrawIdFileLine());
}

// The mailpiece saved beside the new file: asked before another file of
// its name is replaced (its own file is simply saved again).
ResultCode SaveDesignBeside(const std::string& paperPath) {
    const std::string name = MailpieceNameBeside(paperPath);
    if (name.empty()) return RC_OK;
    if (name.size() >= sizeof mailpieceFileName) {
        ShowSaveFailure(BROWSE_MAILPIECE, RC_CANNOT_CREATE, name);
        return RC_CANNOT_CREATE;
    }
    const bool anotherFile = name != mailpieceFileName;
    const ResultCode rc = WriteAskingToOverwrite(
        name.c_str(), [&](bool check) { return SaveMailpiece(name, check && anotherFile); });
    if (rc == RC_TARGET_EXISTS) return rc;
    if (rc != RC_OK) {
        ShowSaveFailure(BROWSE_MAILPIECE, rc, name);
        return rc;
    }
    SetName(mailpieceFileName, sizeof mailpieceFileName, name);
    isClean = true;
    return RC_OK;
}

using Row = DialogRows<PaperPositionValues>;
constexpr DialogItem<PaperPositionValues> ITEMS[ITEM_COUNT] = {
    Row::Button(22, 8, BUTTON_NEW, HELP_PAPER_POSITION, PressNew),
    Row::Button(36, 8, BUTTON_OPEN, HELP_PAPER_POSITION, PressOpen),
    Row::Button(50, 8, BUTTON_SAVE, HELP_PAPER_POSITION, PressSave),
    Row::Button(64, 8, BUTTON_SAVE_AS, HELP_PAPER_POSITION, PressSaveAs),
    Row::Button(33, 12, BUTTON_PAPER, HELP_PAPER_POSITION, PressPaper),
    Row::Button(52, 12, BUTTON_POSITION, HELP_PAPER_POSITION, PressPosition),
    Row::Button(25, 16, BUTTON_OK, HELP_PAPER_POSITION),
    Row::Button(43, 16, BUTTON_CANCEL, HELP_PAPER_POSITION),
    Row::Button(61, 16, BUTTON_HELP, HELP_PAPER_POSITION),
};
constexpr FixedText TEXTS[] = {{27, 6, "Paper/Position file name:"}};

const DialogSpec<PaperPositionValues> PAPER_POSITION_DIALOG = {
    .frame = {20, 4, 77, 19, "Print - Paper/Position"},
    .controls = Controls(ITEMS),
    .texts = TEXTS,
    .firstFocus = PAPER,
    .helpTopic = HELP_PAPER_POSITION,
    .draw = Draw,
    .afterClose = AfterClose};

}  // namespace

ResultCode WritePaperAndDesign(const std::string& path, bool overwriteCheck) {
    const ResultCode rc = WritePaperPositionLines(path, overwriteCheck);
    if (rc != RC_OK) return rc;
    // The paper file is written: a mailpiece that could not be saved beside
    // it has been shown and does not undo it.
    AlreadyShown(SaveDesignBeside(path));
    return RC_OK;
}

ResultCode PaperPositionDialog(const PaperPositionHooks& hooks) {
    PaperPositionValues values;
    values.hooks = &hooks;
    const ResultCode rc = RunDialog(PAPER_POSITION_DIALOG, values);
    // OK, Cancel and the close box alike: what the buttons stored stays.
    return rc == RC_USER_STOPPED ? RC_OK : rc;
}
