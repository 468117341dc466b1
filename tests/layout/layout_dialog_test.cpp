// The OK step every layout dialog shares: a refusal anywhere leaves the
// whole design as it was, success takes the change and marks it unsaved.
#include "layout/layout_dialog.h"

#include <cstring>

#include "tests/model/model_fixture.h"

namespace {

// Runs the shared OK step on the global design with stub callbacks and looks at what is left. A
// test sets the TrialValues, RunLayoutOk passes them to the check, the writer and the refusal
// callback, and these leave their traces in wrote and refusedWith. SetUp lays out a valid design
// and copies it to before, which the refusal tests compare with the design afterwards.
struct TrialValues {
    ResultCode checkResult = RC_OK;
    Inch1000 length = 9500;
    const char* line1 = "ACME";
    bool wrote = false;
    ResultCode refusedWith{};
};

// A check that, like the address check, touches the design before it
// decides.
ResultCode TouchingCheck(DialogRun&, TrialValues& v) {
    // Both texts are non-empty after SetUp, so blanking them is a change that a refusal has to
    // undo.
    mailpiece.postnet.zipDigits[0] = '\0';
    mailpiece.address.streetNumber[0] = '\0';
    return v.checkResult;
}

ResultCode WriteSizeAndLine(DialogRun&, TrialValues& v) {
    v.wrote = true;
    mailpiece.settings.envelopeLength = v.length;
    std::snprintf(mailpiece.address.lines[0].text, TEXT_LINE_SIZE, "%s", v.line1);
    return RC_OK;
}

void Remember(DialogRun&, TrialValues& v, ResultCode code) { v.refusedWith = code; }

constexpr LayoutOk<TrialValues> TRIAL_OK = {TouchingCheck, WriteSizeAndLine, Remember};
// No check here, and the last member true tells the OK step that the writer does the layout
// itself.
constexpr LayoutOk<TrialValues> WRITER_LAYS_OUT = {nullptr, WriteSizeAndLine, Remember, true};

class LayoutOkTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        SetAddress({"ACME", "1 MAIN ST", "TOWN ST 12345-6789"});
        std::strcpy(mailpiece.postnet.zipDigits, "123456789");
        std::strcpy(mailpiece.address.streetNumber, "1");
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        // Copied after ComputeLayout, so the copy holds the computed placements as well as the
        // entered values.
        before = mailpiece;
    }
    // Compares raw bytes, so even characters left behind a string's terminator must match.
    bool DesignAsBefore() const { return std::memcmp(&mailpiece, &before, sizeof before) == 0; }

    DialogRun run;
    TrialValues values;
    Mailpiece before;
};

TEST_F(LayoutOkTest, RefusedCheckPutsBackWhatItTouched) {
    values.checkResult = RC_ZIP_REFUSED;
    EXPECT_EQ(RunLayoutOk(run, values, TRIAL_OK), RC_ZIP_REFUSED);
    EXPECT_FALSE(values.wrote);
    EXPECT_EQ(values.refusedWith, RC_ZIP_REFUSED);
    EXPECT_TRUE(DesignAsBefore());
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "123456789");
    EXPECT_TRUE(isClean);
}

TEST_F(LayoutOkTest, RefusedLayoutPutsBackTheValuesAndThePlacements) {
    // The check passes and both values are written; only the layout then refuses the length, so
    // the writer's changes must be undone too.
    values.length = MAX_DIMENSION;
    values.line1 = "A MUCH LONGER NAME";
    EXPECT_EQ(RunLayoutOk(run, values, TRIAL_OK), RC_TOO_LONG);
    EXPECT_TRUE(ShownOnly(21));
    EXPECT_EQ(values.refusedWith, RC_TOO_LONG);
    EXPECT_TRUE(DesignAsBefore());
    EXPECT_EQ(mailpiece.settings.envelopeLength, 9500);
    EXPECT_STREQ(mailpiece.address.lines[0].text, "ACME");
    EXPECT_TRUE(isClean);
}

TEST_F(LayoutOkTest, AcceptedChangeIsLaidOutAndUnsaved) {
    values.length = 10000;
    EXPECT_EQ(RunLayoutOk(run, values, TRIAL_OK), RC_OK);
    EXPECT_TRUE(Shown().empty());
    // Still the initial zero: Remember is not called on success.
    EXPECT_EQ(values.refusedWith, ResultCode{0});
    EXPECT_EQ(mailpiece.settings.envelopeLength, 10000);
    // SetUp laid the design out at 9500, so a width of 10000 shows that the layout ran again after
    // the write.
    EXPECT_EQ(mailpiece.layout.X1 - mailpiece.layout.X0, 10000);
    EXPECT_FALSE(isClean);
}

TEST_F(LayoutOkTest, AWriterThatLaysOutIsNotLaidOutAgain) {
    // The size would be refused by a layout; the writer answers for it.
    values.length = MAX_DIMENSION;
    EXPECT_EQ(RunLayoutOk(run, values, WRITER_LAYS_OUT), RC_OK);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(mailpiece.settings.envelopeLength, MAX_DIMENSION);
    EXPECT_FALSE(isClean);
}

}  // namespace
