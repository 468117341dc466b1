// The Mailer ID and serial number a user last gave a code, kept in the
// user's settings folder for the next new design.
#include "files/mailer_id_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"

namespace {

// Points the settings folder at a scratch directory, so the user's own kept Mailer ID is neither
// read nor changed. The member order matters: configHome_ is built from the path of scratch_ and
// has to be destroyed before it.
class MailerIdFileTest : public ::testing::Test {
protected:
    ScratchDirectory scratch_;
    TemporaryConfigHome configHome_{scratch_.path()};

    // Starts from fresh fields, so whatever comes back is either a default or was read from the
    // kept file.
    static ImbFields Taken() {
        ImbFields fields;
        TakeLastMailerId(fields);
        return fields;
    }
};

TEST_F(MailerIdFileTest, WhatIsKeptStartsTheNextDesign) {
    EXPECT_STREQ(Taken().mailerId, "") << "none kept yet";
    ImbFields typed;
    std::snprintf(typed.mailerId, sizeof typed.mailerId, "912345678");
    std::snprintf(typed.serialNumber, sizeof typed.serialNumber, "000042");
    std::snprintf(typed.serviceType, sizeof typed.serviceType, "703");
    ASSERT_EQ(KeepMailerId(typed), RC_OK);
    EXPECT_EQ(MailerIdPath(), scratch_.path() + "kestrova/KVX.MID");
    const ImbFields next = Taken();
    EXPECT_STREQ(next.mailerId, "912345678");
    EXPECT_STREQ(next.serialNumber, "000042");
    EXPECT_STREQ(next.serviceType, "708") << "the design's own, not the one kept with the Mailer ID";
}

TEST_F(MailerIdFileTest, ADamagedFileOffersNothing) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"no header", "123456\n000000042\n"},
        {"a Mailer ID of 7 digits", "KESTROVA MAILER ID FILE\n1234567\n000000042\n"},
        {"a serial that does not match the Mailer ID", "KESTROVA MAILER ID FILE\n123456\n000042\n"},
        {"the serial missing", "KESTROVA MAILER ID FILE\n123456\n"},
    };
    for (const auto& c : cases) {
        // A successful keep creates the folder and file first; the damaged text then replaces a
        // file that exists at MailerIdPath.
        ASSERT_EQ(KeepMailerId(ImbFields{}), RC_OK);
        WriteWholeFile(MailerIdPath(), c.text);
        const ImbFields taken = Taken();
        EXPECT_STREQ(taken.mailerId, "") << c.what;
        EXPECT_STREQ(taken.serialNumber, "") << c.what;
    }
}

TEST_F(MailerIdFileTest, AFolderThatCannotBeMadeIsShown) {
    // Takes the place of the fixture's folder within this test. /dev/null is not a directory, so
    // nothing can be created below it, whatever rights the tests run with.
    TemporaryConfigHome nowhere("/dev/null/kestrova-tests");
    ShownErrors shown;
    EXPECT_EQ(KeepMailerId(ImbFields{}), RC_CANNOT_OPEN);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("can't keep the Mailer ID"), std::string::npos) << shown[0];
}

}  // namespace
