// A headless screen and a fresh, laid-out Business Reply envelope with a
// mailing address, for the layout dialogs' tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/mailpiece_file.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "model/zip_code.h"
#include "messages/message_file.h"
#include "tests/support/test_support.h"
#include "tests/ui/toolkit_fixture.h"

class LayoutTest : public ToolkitTest {
protected:
    void SetUp() override {
        SetUpScreen(true);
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
