// A headless screen and a fresh, laid-out Business Reply envelope with a
// mailing address, for the layout dialogs' tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/menus.h"
#include "files/mailpiece_file.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "model/zip_code.h"
#include "messages/message_file.h"
#include "preview/preview.h"
#include "tests/support/screen_cells.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"
#include "tests/support/test_support.h"
#include "tests/ui/toolkit_fixture.h"

class LayoutTest : public ToolkitTest {
protected:
    void SetUp() override {
        SetUpScreen(true);
        MakeBusinessEnvelope();
    }

    static void MakeBusinessEnvelope() {
        SetLayoutPrinterType("PS1");
        SetElementIdsAndLabels();
        SetDefaultInks();
        SetDefaultFonts("PS1");
        ResetMailpieceContent();
        BuildSizeLists();
        MailpieceSettings& s = mailpiece.settings;
        s.envelopeLength = 9500;
        s.envelopeHeight = 4125;
        s.cardLength = 5500;
        s.cardHeight = 3500;
        SetAddress(REPLY_BUSINESS, {"ACME SUPPLY CO", "PO BOX 4411", "SPRINGFIELD IL 62708-4411"});
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        isClean = true;
    }

    // Gives the design these address lines and the ZIP digits the rules
    // find in them.
    static void SetAddress(int replyKind, const std::vector<std::string>& lines) {
        for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
            std::snprintf(addressWorkingLines[i], TEXT_LINE_SIZE, "%s",
                          i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
            std::snprintf(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, "%.47s",
                          addressWorkingLines[i]);
        }
        int lineCount = 0;
        AnalyseAddress(replyKind, false, addressWorkingLines, lineCount);
        mailpiece.address.lineCount = static_cast<std::int16_t>(lines.size());
    }

    // Makes the design a Courtesy Reply piece of a form, with an address
    // of a nine-digit ZIP Code and its delivery point.
    static void MakeCourtesyReply(MPType type) {
        mailpiece.layout.type = type;
        mailpiece.settings.postnetPosition = POSTNET_LOWER_RIGHT;
        SetAddress(REPLY_COURTESY, {"ACME SUPPLY CO", "PO BOX 4411", "SPRINGFIELD IL 62708-4411"});
        std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-37s",
                      "PLACE STAMP HERE");
        ASSERT_EQ(ComputeLayout(false), RC_OK);
    }

    // A design the layout refuses whatever a dialog changes: longer than an
    // envelope may be.
    static void MakeTooLong() { mailpiece.settings.envelopeLength = 12000; }

    // The design as it would be saved.
    std::string DesignText() {
        const std::string path = scratch_.File("design.kvx");
        EXPECT_EQ(SaveMailpiece(path, false), RC_OK);
        return ReadWholeFile(path);
    }

    // The text of a numbered message as the message file holds it.
    static std::string MessageText(int number) {
        EXPECT_EQ(LoadMessage(number), RC_OK);
        return messageBuffer;
    }

    ScratchDirectory scratch_;
};

// The rows of the running dialog that had the focus at each F1.
inline std::vector<int>& FocusTrail() {
    static std::vector<int> trail;
    return trail;
}

// The main screen with the design's preview, and the layout menu to open
// the dialogs from, as a user does.
class LayoutDialogTest : public LayoutTest {
protected:
    void SetUp() override {
        SetUpScreen(true);
        InstallMainScreen(MainScreenHooks{});
        BuildMenus();
        isClean = true;  // a new design asks nothing
        DrawMainScreen();
        MakeBusinessEnvelope();
        ShowDesign();
        FocusTrail().clear();
        SetHelpPresenter([](int) {
            int row = -1;
            for (int i = 0; dialogControls[i] != nullptr; ++i)
                if (dialogControls[i] == focusedControl) row = i;
            FocusTrail().push_back(row);
        });
    }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        LayoutTest::TearDown();
    }

    // The main screen as it shows the current design, the File title
    // focused.
    static void ShowDesign() {
        UpdateLayoutMenu(true);
        ASSERT_EQ(DrawPreview(), RC_OK);
        FocusControl(FileTitle());
        SetUiMode(UI_MENU_BAR);
    }

    // Opens a layout item's dialog as a user does (F10, the item's hot
    // letter, Enter) and gives it the inputs, which must close it.
    void OpenWith(int item, const std::vector<Input>& inputs) {
        const int letter = LayoutItem(item).hotKey;
        if (uiMode != UI_LAYOUT_MENU) DispatchSurfaceKey(Press(KEY_F10));
        DispatchSurfaceKey(Press(letter));
        ASSERT_EQ(focusedControl, &LayoutItem(item));
        const KeyCode enter = Press(KEY_RETURN);
        Queue(inputs);
        DispatchSurfaceKey(enter);
        EXPECT_EQ(dialogControls[0], nullptr) << "the dialog closed";
        EXPECT_EQ(focusedControl, &LayoutItem(item)) << "the item has the focus again";
        EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
    }
    void OpenWithKeys(int item, const std::vector<int>& keys) {
        OpenWith(item, std::vector<Input>(keys.begin(), keys.end()));
    }
    KeyCode Press(int key) {
        console_->QueueKey(key);
        return GetKey();
    }

    // The screen after a dialog's redraws matches a full redraw of the
    // design: nothing of the dialog is left, and what changed is shown.
    void ExpectScreenShowsDesign() {
        const std::vector<Cell> after = AllCells();
        ASSERT_EQ(DrawPreview(), RC_OK);
        DrawFocusedItem(*focusedControl);
        EXPECT_EQ(FirstDifference(after, AllCells()), "");
    }
};
