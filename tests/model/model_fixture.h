// A fresh design and a record of every message the model shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/char_widths.h"
#include "model/elements.h"
#include "model/mailpiece.h"
#include "model/size_lists.h"
#include "model/zip_code.h"
#include "platform/program_directory.h"
#include "tests/support/fresh_design.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

// Runs each model test on a fresh design and keeps the error texts the model raises instead of
// showing them. SetUp makes Record the error presenter, so each text goes into the list behind
// Shown() and the caller gets RC_OK back. Record is static and has no test object to write to, so
// the list is a function-local static; it outlives the test, which is why SetUp empties it.
// TearDown takes out the presenter and the question hook again, so neither reaches into the next
// test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s/", KVX_DATA_DIR);
        screenReady = true;
        Shown().clear();
        SetErrorPresenter(Record);
        SetYesNoQuestion(nullptr);
        StartFreshDesign();
    }
    void TearDown() override {
        SetErrorPresenter(nullptr);
        SetYesNoQuestion(nullptr);
        screenReady = false;
    }

    static std::vector<std::string>& Shown() {
        static std::vector<std::string> shown;
        return shown;
    }
    static ResultCode Record(const char* text) {
        Shown().push_back(text);
        return RC_OK;
    }
    // The text of a numbered message as the message file holds it.
    static std::string MessageText(int number) {
        // LoadMessage leaves its text in the shared messageBuffer, so the previous content is
        // saved and written back; looking up an expected text then does not change what the code
        // under test left there.
        std::string saved = messageBuffer;
        EXPECT_EQ(LoadMessage(MessageId{number}), RC_OK);
        std::string text = messageBuffer;
        std::snprintf(messageBuffer, MESSAGE_BUFFER_SIZE, "%s", saved.c_str());
        return text;
    }
    bool ShownOnly(int number) { return Shown().size() == 1 && Shown()[0] == MessageText(number); }

    static void SetWorkingLines(const std::vector<std::string>& lines) {
        for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
            // The loop runs over all ADDRESS_LINE_COUNT lines and blanks those past the end of the
            // list, so no text of an earlier call stays behind; list entries beyond that count are
            // ignored.
            std::snprintf(addressWorkingLines[i], TEXT_LINE_SIZE, "%s",
                          i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
        }
    }
    // Runs the ZIP Code rules on the lines, then gives the design the lines
    // as typed, as the Mailing Address dialog does on OK.
    static ResultCode AnalyseAndSetAddress(int replyKind, bool showMessages,
                                           const std::vector<std::string>& lines) {
        SetWorkingLines(lines);
        int lineCount = 0;
        ResultCode rc = AnalyseAddress(replyKind, showMessages, addressWorkingLines, lineCount);
        SetAddress(lines);
        return rc;
    }
};

inline void ExpectRect(const Rect& r, int left, int bottom, int right, int top, const char* what) {
    EXPECT_EQ(r.left, left) << what << " left";
    EXPECT_EQ(r.bottom, bottom) << what << " bottom";
    EXPECT_EQ(r.right, right) << what << " right";
    EXPECT_EQ(r.top, top) << what << " top";
}

inline void ExpectLine(const MarkLine& l, int x1, int y1, int x2, int y2, int inner, int outer,
                       const char* what) {
    EXPECT_EQ(l.x1, x1) << what;
    EXPECT_EQ(l.y1, y1) << what;
    EXPECT_EQ(l.x2, x2) << what;
    EXPECT_EQ(l.y2, y2) << what;
    EXPECT_EQ(l.innerWeight, inner) << what;
    EXPECT_EQ(l.outerWeight, outer) << what;
}
