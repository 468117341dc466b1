// kvx check and kvx proof: the postal rules reported from the design as the
// print job lays it out, and proofs that Ghostscript makes of its EPS.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/app/command_line_fixture.h"
#include "tests/support/fresh_design.h"
#include "tests/output/grey_page.h"
#include "tests/support/json_value.h"

namespace {

// Runs the kvx program on a design in a scratch directory and checks what it prints, its exit
// status and the files it makes. The design is the shared mailpiece: a test changes it in memory,
// Save writes it to the path in design, and Kvx runs a command that leaves the output in printed
// and the messages in said. A change that is not saved before Kvx never reaches the program, and
// the next Kvx replaces both texts. Reports are read back from JSON, proofs as raw PDF and PNG
// bytes, and shell scripts take Ghostscript's place where it must fail or be signalled. The last
// test rasterises the exported EPS and measures its bars in dots against the report.
class PostalCheckTest : public CommandLineTest {
protected:
    // The design as today's rules want it: an Intelligent Mail barcode.
    void SetUp() override {
        CommandLineTest::SetUp();
        // UseImb works on the mailpiece the base class has just set up, and Save has to come last
        // so that the file holds the barcode too.
        UseImb();
        Save();
    }

    // kvx check --json, parsed; the rules by id.
    std::map<std::string, JsonValue> CheckJson(int& status, JsonValue& document,
                                               const std::string& options = "") {
        // The exit status goes back through the reference instead of being asserted here, because
        // several callers expect a failing check.
        status = Kvx("check " + design + " --json " + options);
        std::string error;
        // A parse failure is recorded without ending the test, so the caller goes on with whatever
        // document holds and its own checks then fail as well.
        EXPECT_TRUE(ParseJson(printed, document, error)) << error << "\n" << printed;
        std::map<std::string, JsonValue> rules;
        // Should two rules share an id, the later one stays in the map. Looking up an id that is
        // not there with [] adds an empty rule, so a misspelt id shows up as empty text and not as
        // a crash.
        for (const JsonValue& rule : document["rules"].items) rules[rule["id"].text] = rule;
        return rules;
    }

    // The files of the scratch directory whose names begin with a dot:
    // what an unfinished save would leave behind.
    int HiddenFiles() {
        std::vector<DirectoryEntry> entries;
        ListDirectory(directory.path(), entries);
        // The length test keeps "." and ".." out of the count, so a clean directory gives 0.
        int count = 0;
        for (const DirectoryEntry& entry : entries)
            if (entry.name.size() > 2 && entry.name[0] == '.') ++count;
        return count;
    }
};

TEST_F(PostalCheckTest, TheReportListsEveryRuleAndItsJsonReadsBack) {
    int status = 0;
    JsonValue document;
    std::map<std::string, JsonValue> rules = CheckJson(status, document);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said, "");
    EXPECT_TRUE(document["passed"].boolean);
    EXPECT_EQ(document["printer"].text, "PS1");
    EXPECT_EQ(document["title"].text, "Business Reply Envelope");
    // A lower bound, so that a new rule can be added without touching this test.
    ASSERT_GE(document["rules"].items.size(), 25u);
    for (const JsonValue& rule : document["rules"].items) {
        EXPECT_FALSE(rule["rule"].text.empty());
        EXPECT_FALSE(rule["measured"].text.empty()) << rule["id"].text;
        EXPECT_FALSE(rule["allowed"].text.empty()) << rule["id"].text;
        EXPECT_FALSE(rule["source"].text.empty()) << rule["id"].text;
        EXPECT_TRUE(rule["result"].text == "pass" || rule["result"].text == "warning") << rule["id"].text;
    }
    // The numbers scripts compare: value and limits, in inches.
    const JsonValue& width = rules["fim.bar_width"];
    // 1/32 in is 0.03125, and 0.008 either way gives 0.02325 and 0.03925. The text report below
    // shows the same limits rounded to 0.023-0.039.
    EXPECT_DOUBLE_EQ(width["value"].number, 0.031);
    EXPECT_NEAR(width["low"].number, 0.02325, 1e-9);
    EXPECT_NEAR(width["high"].number, 0.03925, 1e-9);
    EXPECT_EQ(rules["imb.routing"]["measured"].text, "12345-6789");
    EXPECT_EQ(rules["imb.left"]["value"].number, 3.875);
    EXPECT_EQ(rules["barcode.kind"]["result"].text, "pass");
    EXPECT_NE(rules["barcode.kind"]["allowed"].text.find("Intelligent Mail barcode"), std::string::npos);
    // The light backdrop behind the FIM and the code prints in their zones.
    for (const char* zone : {"fim.clear_zone", "imb.quiet_zone", "barcode.clear_zone"}) {
        EXPECT_EQ(rules[zone]["result"].text, "warning") << zone;
        EXPECT_EQ(rules[zone]["measured"].text, "light backdrop") << zone;
    }

    // The text report: a heading, the column titles, a line a rule, a count.
    ASSERT_EQ(Kvx("check " + design), 0) << said;
    std::size_t lines = static_cast<std::size_t>(std::count(printed.begin(), printed.end(), '\n'));
    // The three lines beyond the rules are the heading, the column titles and the closing count.
    EXPECT_EQ(lines, document["rules"].items.size() + 3) << printed;
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with test.
    EXPECT_EQ(printed.rfind("Postal rules for " + design + " (Business Reply Envelope, printer PS1)\n", 0), 0u)
        << printed;
    EXPECT_NE(printed.find("FIM bar width (1/32 in +/- 0.008)               0.031 in              0.023-0.039 in"),
              std::string::npos)
        << printed;
    // The newline before and the two spaces after tie the match to a rule's whole name at the
    // start of its line, so a name that is part of a longer one does not count.
    for (const JsonValue& rule : document["rules"].items)
        EXPECT_NE(printed.find("\n" + rule["rule"].text + "  "), std::string::npos) << rule["rule"].text;
    // lines - 6 takes away the three lines that are not rules and the three zone warnings: 25
    // rules would make 28 lines and 22 passes.
    EXPECT_NE(printed.find(" rules: " + std::to_string(lines - 6) + " pass, 0 fail, 3 warnings\n"),
              std::string::npos)
        << printed;
}

TEST_F(PostalCheckTest, TheOptionsBelongToTheirCommand) {
    EXPECT_EQ(Kvx("--help"), 0);
    EXPECT_NE(printed.find("kvx check DESIGN.KVX [--printer PS1|PCL5] [--json]"), std::string::npos) << printed;
    EXPECT_NE(printed.find("kvx proof DESIGN.KVX OUT.pdf|OUT.png [--dpi N]"), std::string::npos) << printed;
    // Each of these has an option that belongs to another command, one file too many or one too
    // few. Status 2 is the answer to a wrong command line, and nothing may reach the output, where
    // a script could take it for a report.
    for (const char* refused : {"check CARD.KVX --overwrite", "check CARD.KVX --dpi 300", "check CARD.KVX OUT.pdf",
                                "proof CARD.KVX", "proof CARD.KVX OUT.pdf --json", "proof CARD.KVX OUT.pdf --anyway",
                                "export CARD.KVX OUT.EPS --dpi 300"}) {
        EXPECT_EQ(Kvx(refused), 2) << refused;
        EXPECT_EQ(printed, "") << refused;
    }
}

TEST_F(PostalCheckTest, AFailingRuleIsReportedWithExitStatusOne) {
    // A card too long to be laid out by the other commands is still checked.
    mailpiece.layout.type = MP_BUSINESS_CARD;
    // Sizes are in thousandths of an inch, so 6100 is the "6.100 in" expected below.
    mailpiece.settings.cardLength = 6100;
    mailpiece.settings.cardHeight = 4000;
    mailpiece.permit.permitNumber[0] = 0;
    Save();
    int status = 0;
    JsonValue document;
    std::map<std::string, JsonValue> rules = CheckJson(status, document);
    EXPECT_EQ(status, 1) << said;
    EXPECT_FALSE(document["passed"].boolean);
    EXPECT_EQ(rules["piece.length"]["result"].text, "FAIL");
    EXPECT_EQ(rules["piece.length"]["measured"].text, "6.100 in");
    EXPECT_EQ(rules["brm.permit_number"]["result"].text, "FAIL");
    EXPECT_EQ(rules["brm.permit_number"]["measured"].text, "empty");
    int failing = 0;
    // The comparison adds 1 for a failing rule and 0 otherwise. Exactly two failures shows that
    // the two faults do not make unrelated rules fail.
    for (const JsonValue& rule : document["rules"].items) failing += rule["result"].text == "FAIL";
    EXPECT_EQ(failing, 2);
    EXPECT_EQ(Kvx("check " + design), 1);
    EXPECT_NE(printed.find("Card length"), std::string::npos);
    EXPECT_NE(printed.find("FAIL"), std::string::npos);
    // The export refuses the size, as the screen does.
    EXPECT_EQ(Kvx("export " + design + " " + directory.File("OUT.EPS") + " --anyway"), EXIT_STATUS_REFUSED);
}

// A design changed from the passing one, and what today's rules say of
// it: the rule, its verdict and what its measure reads.
struct Verdict {
    const char* what;
    // A plain function pointer, which lambdas without captures convert to. It can do its work
    // because mailpiece is global.
    void (*change)();
    const char* rule;
    // Just the named rule is compared, so a change may upset others too: leaving out the bar code
    // fails both barcode.kind and fim.letter, and has a case for each.
    const char* result;
    const char* measured;
    int status;            // of kvx check
};

void AddressLines(std::initializer_list<const char*> lines) {
    AddressElement& address = mailpiece.address;
    int count = 0;
    // Old lines are emptied first, so a shorter list leaves no earlier text behind the new ones.
    for (TextLine& line : address.lines) line.text[0] = '\0';
    for (const char* line : lines) std::snprintf(address.lines[count++].text, TEXT_LINE_SIZE, "%s", line);
    address.lineCount = static_cast<std::int16_t>(count);
}

// Six lines, the first of 37 characters, on a card 5 by 3.5 inches: the layout has to shrink the
// address to 6 points. The verdict names all six lines, the short street line included, since the
// size is that of the whole block.
void SixLongLines() {
    mailpiece.layout.type = MP_BUSINESS_CARD;
    mailpiece.settings.cardLength = 5000;
    mailpiece.settings.cardHeight = 3500;
    AddressLines({"ACME WIDGETS AND GADGETS INTERNATIONAL", "ORDER PROCESSING DEPARTMENT 1234",
                  "ATTENTION CUSTOMER SERVICE REPLIES", "BUILDING SEVEN ROOM 1234 FLOOR 2", "123 MAIN ST",
                  "ANYTOWN NY 12345-6789"});
}

TEST_F(PostalCheckTest, TodaysRulesGiveTheseVerdicts) {
    const Verdict cases[] = {
        {"POSTNET on Business Reply", [] { mailpiece.postnet.barCode = BAR_CODE_POSTNET; }, "barcode.kind", "FAIL",
         "POSTNET", 1},
        {"Business Reply without a bar code", [] { mailpiece.layout.type = MP_BUSINESS_ENVELOPE_NO_POSTNET; },
         "barcode.kind", "FAIL", "none", 1},
        {"FIM B on Business Reply", [] { mailpiece.layout.type = MP_BUSINESS_ENVELOPE_NO_POSTNET; }, "fim.letter",
         "FAIL", "FIM B", 1},
        {"IMb with barcode identifier 44", [] { std::strcpy(mailpiece.postnet.imb.barcodeId, "44"); },
         "imb.barcode_id", "FAIL", "44", 1},
        {"Business Reply with service type 703", [] { std::strcpy(mailpiece.postnet.imb.serviceType, "703"); },
         "imb.service_type", "warning", "703", 0},
        {"no Mailer ID yet", [] { mailpiece.postnet.imb.mailerId[0] = mailpiece.postnet.imb.serialNumber[0] = 0; },
         "imb.fields", "FAIL", "The Mailer ID must be 6 digits, or 9 digits beginning with 9.", 1},
        {"POSTNET on Courtesy Reply",
         [] {
             // A Courtesy Reply piece takes its code from zipDigits, given here as 11 digits.
             // POSTNET is a warning on this type and the status stays 0, while on Business Reply
             // the same code fails.
             mailpiece.layout.type = MP_COURTESY_ENVELOPE;
             std::strcpy(mailpiece.postnet.zipDigits, "12345678923");
             mailpiece.postnet.barCode = BAR_CODE_POSTNET;
         },
         "barcode.kind", "warning", "POSTNET", 0},
        {"Courtesy Reply with service type 703",
         [] {
             mailpiece.layout.type = MP_COURTESY_ENVELOPE;
             std::strcpy(mailpiece.postnet.zipDigits, "12345678923");
             // The same service type that draws a warning on Business Reply passes here, so the
             // verdict depends on the type of the piece.
             std::strcpy(mailpiece.postnet.imb.serviceType, "703");
         },
         "imb.service_type", "pass", "703", 0},
        {"address laid out below 8 points", SixLongLines, "address.size", "FAIL", "6 pt (lines 1, 2, 3, 4, 5, 6)",
         1},
        {"bars ending below the delivery line's capitals",
         [] {
             // The lower envelope moves the address against the bar code. The measure is signed:
             // -0.025 in means that the bars end 0.025 in past the capitals.
             mailpiece.settings.envelopeHeight = 3500;
             AddressLines({"123 MAIN ST", "ANYTOWN NY 12345-6789"});
         },
         "bars.above_address", "FAIL", "-0.025 in", 1},
        {"bar code in red", [] { mailpiece.postnet.ink = 1; }, "ink.codes", "warning", "bar code in Red", 0},
    };
    for (const Verdict& c : cases) {
        // Each case starts again from the passing design, or the changes of earlier cases would
        // add up and the status would no longer belong to this one.
        MakeDesign();
        UseImb();
        c.change();
        Save();
        int status = 0;
        JsonValue document;
        std::map<std::string, JsonValue> rules = CheckJson(status, document);
        EXPECT_EQ(status, c.status) << c.what << "\n" << printed;
        // This has to come before the lookups below, because [] would add a missing rule and hide
        // that it was never reported.
        ASSERT_EQ(rules.count(c.rule), 1u) << c.what << "\n" << printed;
        EXPECT_EQ(rules[c.rule]["result"].text, c.result) << c.what;
        EXPECT_EQ(rules[c.rule]["measured"].text, c.measured) << c.what;
        EXPECT_FALSE(rules[c.rule]["source"].text.empty()) << c.what;
    }
}

// The label forms at lengths that give the BUSINESS REPLY LABEL text each
// size the layout has: 10, 14, 19 and 21 points.
struct LabelCase {
    MPType type;
    // Thousandths of an inch: 9500 by 4125 is a label of 9.5 by 4.125 inches.
    Inch1000 length, height;
    int legendPoints;
};

TEST_F(PostalCheckTest, EveryLabelTypePassesItsRulesAndPrints) {
    const LabelCase cases[] = {
        {MP_BUSINESS_FORM3, 4200, 3000, 10},
        {MP_BUSINESS_FORM4, 4500, 3000, 14},
        {MP_BUSINESS_FORM3_NO_POSTNET, 6000, 4000, 19},
        {MP_BUSINESS_FORM4_NO_POSTNET, 9500, 4125, 21},
    };
    for (const LabelCase& c : cases) {
        const std::string what = "type " + std::to_string(c.type);
        // The last decimal digit of the type decides which settings take the size: 3 sets the
        // form3 pair and anything else the form4 pair. A label type numbered otherwise would leave
        // its own size unset and test the wrong dimensions.
        MailpieceSettings& s = mailpiece.settings;
        mailpiece.layout.type = c.type;
        (c.type % 10 == 3 ? s.form3Length : s.form4Length) = c.length;
        (c.type % 10 == 3 ? s.form3Height : s.form4Height) = c.height;
        Save();
        for (const char* printer : {"PS1", "PCL5"}) {
            int status = 0;
            JsonValue document;
            std::map<std::string, JsonValue> rules = CheckJson(status, document, std::string("--printer ") + printer);
            // Status 0 allows warnings, so this says that no rule fails, not that each one passes.
            EXPECT_EQ(status, 0) << what << " " << printer << "\n" << printed;
            EXPECT_EQ(rules.count("piece.length"), 0u) << what;  // labels have no size rules
            EXPECT_EQ(Kvx("print " + design + " --printer " + printer + " --to " + directory.File("LABEL.PRN") +
                          " --overwrite"),
                      0)
                << what << " " << printer << ": " << said;
        }
        std::string eps = directory.File("LABEL.EPS");
        ASSERT_EQ(Kvx("export " + design + " " + eps + " --overwrite"), 0) << what << ": " << said;
        // The space after the size ends the number, so that 10 cannot match the start of a longer
        // one such as 100.
        EXPECT_NE(ReadWholeFile(eps).find("/Helvetica-Bold " + std::to_string(c.legendPoints) + " "),
                  std::string::npos)
            << what;
        std::string text;
        // The txtwrite device gives the text of the page instead of a picture, and the output file
        // "-" sends it to standard output, where RunCommand collects it. This shows that the EPS
        // runs and that its words can be read, which a search of the file itself would not.
        ASSERT_EQ(RunCommand(std::string(KVX_GHOSTSCRIPT) +
                                 " -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=txtwrite -sOutputFile=- " + eps,
                             text),
                  0)
            << what << ": " << text;
        EXPECT_NE(text.find("BUSINESS REPLY LABEL"), std::string::npos) << what << ": " << text;
        EXPECT_NE(text.find("FIRST-CLASS MAIL PERMIT NO. 1234"), std::string::npos) << what << ": " << text;
    }
}

// The design's texts are Latin-1 and its name any bytes: the JSON is UTF-8
// that parses back to the same characters, and the text report shows a
// control as "\x1b" instead of sending it to the terminal.
TEST_F(PostalCheckTest, EveryTextAndNameReadsBackFromTheJsonAndNoneActsOnTheTerminal) {
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the A of "AL" would become part of the escape. The byte C9 is a capital E with an
    // acute accent in Latin-1.
    std::strcpy(mailpiece.permit.permitCity, "MONTR\xC9" "AL");
    // The third name is not valid UTF-8, so the JSON takes its E9 as Latin-1 and gives C3 A9,
    // while the report prints the byte as it is. The fourth holds the control character U+009B
    // twice, once as the UTF-8 pair C2 9B and once as the single byte 9B. The JSON gives the pair
    // for both, and the report spells out the bytes of each.
    const struct {
        const char* name;      // as saved
        const char* utf8;      // as the JSON gives it back
        const char* reported;  // as the text report shows it
    } cases[] = {
        {"CARD\x1b]0;retitled\x07\x1b[2J.KVX", "CARD\x1b]0;retitled\x07\x1b[2J.KVX",
         "CARD\\x1b]0;retitled\\x07\\x1b[2J.KVX"},
        {"CARTE-\xC3\xA9t\xC3\xA9.KVX", "CARTE-\xC3\xA9t\xC3\xA9.KVX", "CARTE-\xC3\xA9t\xC3\xA9.KVX"},
        {"CARTE-\xE9t\xE9.KVX", "CARTE-\xC3\xA9t\xC3\xA9.KVX", "CARTE-\xE9t\xE9.KVX"},
        {"C1-\xC2\x9B" "2J-\x9B" "2J.KVX", "C1-\xC2\x9B" "2J-\xC2\x9B" "2J.KVX", "C1-\\xc2\\x9b2J-\\x9b2J.KVX"},
    };
    for (const auto& c : cases) {
        design = directory.File(c.name);
        Save();
        // The command goes through a shell, where the ";" in the first name would end it. Single
        // quotes make the shell take the name as it stands.
        const std::string quoted = "'" + design + "'";
        ASSERT_EQ(Kvx("check " + quoted + " --json"), 0) << said;
        JsonValue document;
        std::string error;
        ASSERT_TRUE(ParseJson(printed, document, error)) << error << "\n" << printed;
        EXPECT_EQ(document["design"].text, directory.File(c.utf8));
        for (const JsonValue& rule : document["rules"].items) {
            if (rule["id"].text == "brm.permit_city") {
                // Latin-1 C9 is C3 89 in UTF-8. The inner quotation marks belong to the measured
                // text itself.
                EXPECT_EQ(rule["measured"].text, "\"MONTR\xC3\x89" "AL\"");
            }
        }
        ASSERT_EQ(Kvx("check " + quoted), 0) << said;
        // Neither an escape nor a bell may be left anywhere in the report, whichever field it came
        // from.
        EXPECT_EQ(printed.find_first_of("\x1b\x07"), std::string::npos) << printed;
        EXPECT_EQ(printed.rfind("Postal rules for " + directory.File(c.reported) + " (", 0), 0u) << printed;
    }
}

TEST_F(PostalCheckTest, ThePrinterTypeDecidesHowTheFimPrints) {
    int status = 0;
    JsonValue document;
    std::map<std::string, JsonValue> rules = CheckJson(status, document, "--printer PCL5");
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(document["printer"].text, "PCL5");
    EXPECT_NEAR(rules["fim.bar_height"]["value"].number, 0.625, 1e-9);
    rules = CheckJson(status, document);
    // Without the option the report is for PS1, where the bar comes out one point shorter: 0.625 -
    // 0.013889 is 0.611111 in. The tolerance is far below that difference, so the two printers
    // cannot be mistaken for each other.
    EXPECT_NEAR(rules["fim.bar_height"]["value"].number, 0.625 - 1.0 / 72, 1e-5);
}

TEST_F(PostalCheckTest, ADesignThatCannotBeCheckedGetsItsMessageAndNoReport) {
    struct Unusable {
        const char* what;
        void (*spoil)(const std::string& design);
        // Words the message must contain. In the loop c.said is this expectation, while said alone
        // is what kvx wrote.
        const char* said;
    };
    const Unusable cases[] = {
        {"missing file", [](const std::string& d) { std::remove(d.c_str()); }, "CARD.KVX: No such file or directory"},
        {"not a design", [](const std::string& d) { WriteWholeFile(d, "HELLO\n"); }, "CARD.KVX"},
    };
    for (const Unusable& c : cases) {
        // Writes a good file again, so that each case spoils a sound design and not the remains of
        // the one before.
        Save();
        c.spoil(design);
        EXPECT_EQ(Kvx("check " + design + " --json"), EXIT_STATUS_DESIGN_UNREADABLE) << c.what << ": " << said;
        // Even with --json nothing is printed, so a script sees an empty output and the status,
        // never part of a document.
        EXPECT_EQ(printed, "") << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    }
    // An address too wide for a small card even at 6 points cannot be laid out.
    MakeDesign();
    mailpiece.layout.type = MP_BUSINESS_CARD;
    mailpiece.settings.cardLength = 5000;
    mailpiece.settings.cardHeight = 3500;
    // The longest text a line can hold, leaving one place for its terminating zero.
    std::string wide(TEXT_LINE_SIZE - 1, 'W');
    SetAddress({wide.c_str(), wide.c_str(), "ANYTOWN NY 12345-6789"}, "123456789");
    // Makes sure of the premise: the layout itself gives up on this address. Without this the
    // refusal below could have another cause. The card that is too long gets a report and status
    // 1, but here there is no layout to measure.
    ASSERT_EQ(ComputeLayout(false), RC_DOES_NOT_FIT);
    Save();
    EXPECT_EQ(Kvx("check " + design), EXIT_STATUS_REFUSED) << printed;
    EXPECT_EQ(printed, "");
    EXPECT_NE(said.find("address"), std::string::npos) << said;
}

std::string PdfMediaBox(const std::string& pdf) {
    std::size_t at = pdf.find("/MediaBox [");
    if (at == std::string::npos) return "";
    // The 11 skipped characters are "/MediaBox [" itself, so "/MediaBox [0 0 612 792]" gives "0 0
    // 612 792". Only the first box in the file is read.
    return pdf.substr(at + 11, pdf.find(']', at) - at - 11);
}

TEST_F(PostalCheckTest, APdfProofIsOnePageOfTheLayoutAreaAtActualSize) {
    std::string pdf = directory.File("PROOF.pdf");
    ASSERT_EQ(Kvx("proof " + design + " " + pdf), 0) << said;
    EXPECT_EQ(said, "");
    std::string text = ReadWholeFile(pdf);
    ASSERT_EQ(text.rfind("%PDF-", 0), 0u);
    double width = 0, height = 0, left = -1, bottom = -1;
    // An empty string, from a PDF without a plain MediaBox, converts no numbers and stops the test
    // here.
    ASSERT_EQ(std::sscanf(PdfMediaBox(text).c_str(), "%lf %lf %lf %lf", &left, &bottom, &width, &height), 4)
        << PdfMediaBox(text);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(bottom, 0);
    // Thousandths of an inch to points: 1000 * 0.072 is 72, so a sheet 9500 wide would be 684
    // points.
    EXPECT_NEAR(width, mailpiece.layout.sheetWidth * 0.072, 0.01);
    EXPECT_NEAR(height, mailpiece.layout.sheetHeight * 0.072, 0.01);
    // Counts the ways a page object may be spelt. What follows the word Page is part of each
    // pattern, so the /Pages node of the page tree is not counted.
    EXPECT_EQ(Count(text, "/Type/Page/") + Count(text, "/Type /Page\n") + Count(text, "/Type /Page/"), 1);
    // Asks a viewer not to scale the page when it prints, since a proof fitted to the paper would
    // show bars of the wrong size.
    EXPECT_NE(text.find("/PrintScaling /None"), std::string::npos);
    EXPECT_EQ(text.find("/Rotate"), std::string::npos);
}

std::uint32_t BigEndian(const std::string& data, std::size_t at) {
    std::uint32_t value = 0;
    // The cast matters where char is signed: a byte from 80 up would turn negative and its sign
    // bits would overwrite the bytes already gathered. 00 00 01 2C gives 300. The caller sees to
    // it that four bytes are there.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

// A PNG chunk's data, found by its type; "" when it has none.
std::string PngChunk(const std::string& png, const std::string& type) {
    // Starts behind the 8 bytes of the PNG signature. The condition makes sure that the length and
    // the type can both be read.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        std::uint32_t length = BigEndian(png, at);
        if (png.compare(at + 4, 4, type) == 0) return png.substr(at + 8, length);
        // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum. The length counts
        // the data alone, so an IHDR of 13 bytes at 8 puts the next chunk at 33.
        at += 12 + length;
    }
    return "";
}

TEST_F(PostalCheckTest, APngProofIsTheLayoutAreaTimesItsResolution) {
    struct Resolution {
        const char* option;
        int dpi;
    };
    // The empty option stands for the default of 300 dpi. All three proofs go to one file, which
    // is why the command has --overwrite.
    for (const Resolution& r : {Resolution{"", 300}, Resolution{"--dpi 150", 150}, Resolution{"--dpi 72", 72}}) {
        std::string png = directory.File("PROOF.PNG");
        ASSERT_EQ(Kvx("proof " + design + " " + png + " --overwrite " + r.option), 0) << said;
        std::string data = ReadWholeFile(png);
        // The first byte of a PNG is not a letter, so the name is looked for from the second.
        ASSERT_EQ(data.substr(1, 3), "PNG");
        std::string header = PngChunk(data, "IHDR");
        ASSERT_EQ(header.size(), 13u);
        // The first two numbers of the header are the width and the height. A sheet 9500 wide
        // would be 1425 dots at 150 dpi.
        EXPECT_EQ(BigEndian(header, 0), static_cast<std::uint32_t>(std::lround(mailpiece.layout.sheetWidth * r.dpi / 1000.0)))
            << r.dpi;
        EXPECT_EQ(BigEndian(header, 4), static_cast<std::uint32_t>(std::lround(mailpiece.layout.sheetHeight * r.dpi / 1000.0)))
            << r.dpi;
        std::string density = PngChunk(data, "pHYs");
        ASSERT_EQ(density.size(), 9u);
        // The density is stored per metre, and an inch is 0.0254 m: 300 dpi gives 11811, 150 gives
        // 5906 and 72 gives 2835.
        EXPECT_EQ(BigEndian(density, 0), static_cast<std::uint32_t>(std::lround(r.dpi / 0.0254))) << r.dpi;
        EXPECT_EQ(density[8], 1);  // per metre
    }
    // A resolution out of range and an unknown ending are both errors of the command line, found
    // before any file is made.
    EXPECT_EQ(Kvx("proof " + design + " " + directory.File("P.PNG") + " --dpi 20"), 2);
    EXPECT_EQ(Kvx("proof " + design + " " + directory.File("P.TIF")), 2);
    EXPECT_NE(said.find(".pdf or .png"), std::string::npos) << said;
    EXPECT_FALSE(FileExists(directory.File("P.PNG")));
}

TEST_F(PostalCheckTest, AProofNeverReplacesAFileUnasked) {
    std::string pdf = directory.File("OLD.pdf");
    WriteWholeFile(pdf, "old");
    EXPECT_EQ(Kvx("proof " + design + " " + pdf), EXIT_STATUS_OUTPUT_UNWRITABLE);
    EXPECT_NE(said.find("There is already a file named " + pdf), std::string::npos) << said;
    EXPECT_EQ(ReadWholeFile(pdf), "old");
    // LPT1 names a printer port under DOS whatever its extension, so it is refused as a file to
    // write.
    EXPECT_EQ(Kvx("proof " + design + " LPT1.pdf"), EXIT_STATUS_OUTPUT_UNWRITABLE);
    EXPECT_EQ(Kvx("proof " + design + " " + pdf + " --overwrite"), 0) << said;
    EXPECT_EQ(ReadWholeFile(pdf).rfind("%PDF-", 0), 0u);
    // Counted after two refusals and one replacement, so neither outcome may leave a temporary
    // file.
    EXPECT_EQ(HiddenFiles(), 0);
}

TEST_F(PostalCheckTest, WithoutGhostscriptOneMessageNamesThePackage) {
    std::string pdf = directory.File("PROOF.pdf");
    // PATH leads to a directory that is not there, so no gs can be found, not even one installed
    // on the machine.
    EXPECT_EQ(Kvx("proof " + design + " " + pdf, "PATH=" + directory.path() + "nowhere"), 1);
    EXPECT_NE(said.find("Ghostscript"), std::string::npos) << said;
    EXPECT_NE(said.find("Debian package ghostscript"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(FileExists(pdf));
    // One that is there but cannot be run.
    std::string bin = directory.File("bin/");
    ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
    // The file gets neither a "#!" line nor the chmod that the later tests give their scripts, so
    // it can be found but not started.
    WriteWholeFile(bin + "gs", "not a program\n");
    EXPECT_EQ(Kvx("proof " + design + " " + pdf, "PATH=" + bin), 1);
    EXPECT_EQ(said, "kvx: Kestrova could not start Ghostscript (gs) to make the proof " + pdf + ".\n");
    EXPECT_FALSE(FileExists(pdf));
    EXPECT_EQ(HiddenFiles(), 0);
}

// A Ghostscript that fails, after half a proof or before reading a byte:
// one message, no proof, nothing half-written, and the old file as it was.
TEST_F(PostalCheckTest, AFailingGhostscriptLeavesNoHalfWrittenProof) {
    struct Failing {
        const char* what;
        // The first script takes its whole input and fails after writing part of a PDF. The second
        // exits without reading, so whoever feeds it meets a closed pipe, which must end in a
        // message and not in the death of kvx. The third dies of a signal, so there is no exit
        // code to look at.
        const char* script;
    };
    const Failing cases[] = {
        {"half a proof", "cat >/dev/null\nprintf '%%PDF-1.7 half'\nexit 1\n"},
        {"gone at once", "exit 3\n"},
        {"killed", "head -c 100 >/dev/null\nkill -KILL $$\n"},
    };
    std::string bin = directory.File("bin/");
    ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
    // The scratch directory comes first, so the script is found before an installed gs. The system
    // directories stay on the path because the scripts need cat and head.
    std::string path = "PATH=" + bin + ":/usr/bin:/bin";
    std::string pdf = directory.File("PROOF.pdf");
    for (const Failing& c : cases) {
        WriteWholeFile(bin + "gs", std::string("#!/bin/sh\n") + c.script);
        ASSERT_EQ(chmod((bin + "gs").c_str(), 0700), 0);
        // Each script runs twice: first with no file there, to see that none appears, then over an
        // old one, to see that --overwrite gives nothing up before the new proof is complete.
        std::remove(pdf.c_str());
        EXPECT_EQ(Kvx("proof " + design + " " + pdf, path), EXIT_STATUS_OUTPUT_UNWRITABLE) << c.what;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
        EXPECT_NE(said.find("Ghostscript"), std::string::npos) << c.what << ": " << said;
        EXPECT_FALSE(FileExists(pdf)) << c.what;
        WriteWholeFile(pdf, "old");
        EXPECT_EQ(Kvx("proof " + design + " " + pdf + " --overwrite", path), EXIT_STATUS_OUTPUT_UNWRITABLE) << c.what;
        EXPECT_EQ(ReadWholeFile(pdf), "old") << c.what;
        EXPECT_EQ(HiddenFiles(), 0) << c.what;
    }
    // A plain failure that writes nothing, to pin the wording of the whole message. The loop above
    // has settled the status.
    WriteWholeFile(bin + "gs", "#!/bin/sh\ncat >/dev/null\nexit 1\n");
    std::remove(pdf.c_str());
    Kvx("proof " + design + " " + pdf, path);
    EXPECT_EQ(said, "kvx: Ghostscript could not make the proof " + pdf + ".\n");
}

// kvx proof ended by a signal while Ghostscript works passes the signal on
// to it and leaves no proof, not even a hidden one. The Ghostscript here
// signals kvx itself, notes the signal it gets in turn, and gives up on its
// own after a few seconds.
TEST_F(PostalCheckTest, ASignalEndingAProofReachesGhostscript) {
    std::string bin = directory.File("bin/");
    ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
    const std::string noted = directory.File("noted");
    const std::string pdf = directory.File("PROOF.pdf");
    const struct {
        const char* name;
        int number;
    } signals[] = {{"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}};
    for (const auto& [name, number] : signals) {
        std::string script = "#!/bin/sh\n";
        // Each trap writes the name of its own signal, so a different signal passed on would show
        // in the file. The traps are set before the kill, or the answer could arrive while the
        // script cannot yet catch it.
        for (const char* each : {"TERM", "INT", "HUP"})
            script += std::string("trap 'echo ") + each + " > " + noted + "; exit 1' " + each + "\n";
        // $PPID is the process that started the script, so this works as long as kvx runs gs
        // directly. The wait is cut into ten sleeps of half a second because a shell runs a trap
        // only when the command in the foreground has ended.
        script += std::string("kill -") + name + " $PPID\nfor i in 1 2 3 4 5 6 7 8 9 10; do sleep 0.5; done\n";
        WriteWholeFile(bin + "gs", script);
        ASSERT_EQ(chmod((bin + "gs").c_str(), 0700), 0);
        // A note left from the previous signal would end the wait below at once.
        std::remove(noted.c_str());
        // The shell that runs kvx tells its end by a signal as 128 + the signal.
        EXPECT_EQ(Kvx("proof " + design + " " + pdf, "PATH=" + bin + ":/usr/bin:/bin"), 128 + number) << name;
        // kvx may be gone before the script has written its note, so the test looks every 10 ms
        // for up to about 5 seconds.
        for (int attempt = 0; attempt < 500 && !FileExists(noted); ++attempt) usleep(10000);
        EXPECT_EQ(ReadWholeFile(noted), std::string(name) + "\n");
        EXPECT_FALSE(FileExists(pdf)) << name;
        EXPECT_EQ(HiddenFiles(), 0) << name;
    }
}

// ---- The check against the printed bars ----------------------------------

constexpr int DPI = 600;

struct DarkRun {
    int first, last;  // dots, inclusive
    int Length() const { return last - first + 1; }
};

// The dark runs of a row between two columns.
std::vector<DarkRun> DarkRuns(const GreyPage& page, int row, int from, int to) {
    std::vector<DarkRun> runs;
    for (int column = from; column <= to; ++column) {
        // In a grey map 0 is black, so a dot counts as dark below the middle value.
        if (page.Dot(column, row) >= 128) continue;
        if (!runs.empty() && runs.back().last == column - 1) runs.back().last = column;
        else runs.push_back(DarkRun{column, column});
    }
    return runs;
}

// The dark run of a column that holds a row.
DarkRun DarkColumn(const GreyPage& page, int column, int row) {
    // The given row is taken as dark without a look, so it has to lie in a bar. From there the run
    // grows upwards and downwards until a light dot or the edge of the page.
    DarkRun run{row, row};
    while (run.first > 0 && page.Dot(column, run.first - 1) < 128) --run.first;
    while (run.last + 1 < page.height && page.Dot(column, run.last + 1) < 128) ++run.last;
    return run;
}

// Dots rounds while Column and Row cut off: 0.031 in is 19 dots here, but Column(31) is 18. The
// difference stays within the tolerance of the comparisons.
int Dots(double inches) { return static_cast<int>(std::lround(inches * DPI)); }
int Column(int inch1000) { return inch1000 * DPI / 1000; }
// The layout measures upwards from the bottom and the raster counts rows from the top, so height 0
// is the last row. On a page 2100 dots high, 300 is row 1919.
int Row(const GreyPage& page, int inch1000) { return page.height - 1 - inch1000 * DPI / 1000; }

// The bar code a design prints, and the rules that measure it.
struct BarCodeCase {
    const char* what;
    bool imb;
    Inch1000 rowAbove;  // a row through every bar, above the code's bottom
    // POSTNET has two frame bars and five for each of ten digits, the ZIP+4 and its check digit,
    // which makes 52. An Intelligent Mail barcode has 65.
    std::size_t bars;
    const char* prefix;  // of the rules' ids
    // The rule that gives the height of the code's shortest bar: the half bar of POSTNET, the
    // tracker of the other.
    const char* shortest;
};

TEST_F(PostalCheckTest, TheMeasurementsAgreeWithTheBarsGhostscriptPrints) {
    const BarCodeCase cases[] = {
        {"POSTNET", false, 20, 52, "postnet.", "postnet.half_bar"},
        // Through the tracker, which every state has: (145 - 48) / 2 + 24.
        {"IMb", true, 72, 65, "imb.", "imb.tracker"},
    };
    for (const BarCodeCase& c : cases) {
        // The design is not made anew between the cases, so the second has to undo the POSTNET of
        // the first.
        if (c.imb)
            UseImb();
        else
            mailpiece.postnet.barCode = BAR_CODE_POSTNET;
        Save();
        int status = 0;
        JsonValue document;
        std::map<std::string, JsonValue> rules = CheckJson(status, document);
        // POSTNET is measured all the same; on Business Reply it is what fails.
        ASSERT_EQ(status, c.imb ? 0 : 1) << c.what << ": " << said << printed;
        EXPECT_EQ(rules["barcode.kind"]["result"].text, c.imb ? "pass" : "FAIL") << c.what;
        auto value = [&](const std::string& id) { return rules[id]["value"].number; };
        std::string eps = directory.File("CARD.EPS");
        ASSERT_EQ(Kvx("export " + design + " " + eps + " --overwrite"), 0) << said;
        std::string raster = directory.File("card.pgm"), output;
        // Without Ghostscript's fill adjustment, which grows every filled
        // shape by a third of a dot on each side, a dot is dark when its
        // centre is inside a bar, and the bars show at their width.
        ASSERT_EQ(RunCommand(std::string(KVX_GHOSTSCRIPT) + " -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pgmraw -r" +
                                 std::to_string(DPI) + " -sOutputFile=" + raster + " -c '0 0 .setfilladjust2' -f " + eps,
                             output),
                  0)
            << output;
        GreyPage page = ReadGreyMap(ReadWholeFile(raster));
        const MailpieceLayout& l = mailpiece.layout;
        // Shows that the raster covers exactly the sheet. Column and Row turn layout positions
        // into dots on that assumption, so there is no use going on without it.
        ASSERT_EQ(page.width, Dots(l.sheetWidth / 1000.0));

        // The FIM: its bars across the middle of its height, one of them upwards.
        const FimElement& fim = mailpiece.fim;
        int fimRow = Row(page, fim.bounds.bottom + 300);
        std::vector<DarkRun> bars = DarkRuns(page, fimRow, Column(fim.bounds.left) + 5, Column(fim.bounds.right));
        ASSERT_EQ(static_cast<int>(bars.size()), fim.barCount);
        for (const DarkRun& bar : bars) EXPECT_NEAR(bar.Length(), value("fim.bar_width") * DPI, 1.0);
        // A FIM has nine places, the first and the last always filled, so its ends are eight
        // pitches apart however many bars are printed. Dividing by the number of bars would be
        // wrong, because empty places count too.
        EXPECT_NEAR((bars.back().first - bars.front().first) / 8.0, value("fim.pitch") * DPI, 1.0);
        // The last dot of a run belongs to the bar, so its right edge is one further on.
        EXPECT_NEAR(Column(l.X1) - (bars.back().last + 1), value("fim.right") * DPI, 1.0);
        // Taken through the middle of the bar, where a dot lost or gained at its side does not
        // matter.
        DarkRun upright = DarkColumn(page, (bars[0].first + bars[0].last) / 2, fimRow);
        EXPECT_NEAR(upright.Length(), value("fim.bar_height") * DPI, 1.0);
        EXPECT_NEAR(upright.first - Row(page, l.Y1 - 1), value("fim.top") * DPI, 1.0);

        // The bar code: every bar across the row, each one upwards.
        const std::string id = c.prefix;
        int codeRow = Row(page, mailpiece.postnet.y + c.rowAbove);
        std::vector<DarkRun> code = DarkRuns(page, codeRow, Column(l.X1 - 4750), Column(l.X1) - 5);
        // The count has to be exact, since anything else dark in this row would shift the
        // measurements that follow.
        ASSERT_EQ(code.size(), c.bars) << c.what;
        for (const DarkRun& bar : code) EXPECT_NEAR(bar.Length(), value(id + "bar_width") * DPI, 1.0) << c.what;
        EXPECT_NEAR(Column(l.X1) - code.front().first, value(id + "left") * DPI, 1.0) << c.what;
        // The average over all gaps, which evens out the rounding of single bars to whole dots.
        double pitch = (code.back().first - code.front().first) / static_cast<double>(c.bars - 1);
        // This pitch is in bars to the inch, unlike that of the FIM, which is in inches, so it
        // divides. At 22 bars to the inch they stand 27.3 dots apart.
        EXPECT_NEAR(pitch, DPI / value(id + "pitch"), 1.0) << c.what;
        std::vector<int> heights;
        for (const DarkRun& bar : code) heights.push_back(DarkColumn(page, (bar.first + bar.last) / 2, codeRow).Length());
        // The code must contain a bar of full height and one of its shortest kind, or the two
        // extremes would not be the bars that the rules describe.
        EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), value(id + "full_bar") * DPI, 1.0) << c.what;
        EXPECT_NEAR(*std::min_element(heights.begin(), heights.end()), value(c.shortest) * DPI, 1.0) << c.what;
        if (c.imb) {
            EXPECT_NEAR(code.back().last + 1 - code.front().first, value("imb.length") * DPI, 1.0);
        }
    }
}

}  // namespace
