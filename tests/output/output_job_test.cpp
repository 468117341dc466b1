// The print and export job: the questions before it, its refusals, and
// where a printed page puts the bar codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "model/char_widths.h"
#include "model/zip_code.h"
#include "output/block_placement.h"
#include "output/brm_block_fit.h"
#include "output/postscript_text.h"
#include "platform/file_io.h"
#include "tests/output/grey_page.h"
#include "tests/output/postscript_fixture.h"
#include "messages/message_file.h"

namespace {

using OutputJobTest = PostScriptTest;

// Answers the job's questions from a script and keeps what was asked.
std::vector<std::string> asked;
// The replies still to be given, used up from the front by Answer.
std::vector<bool> answers;

// Notes the question, then takes the next reply. Once the script has run out the answer is No, so
// a question the test did not foresee cannot let a job go on, and it still shows up in the list of
// questions.
bool Answer(const char* question) {
    asked.push_back(question);
    bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return yes;
}

// Starts a new record each time, so the questions seen after a call belong to that call alone. The
// callbacks for the wait window are left as they are by default.
JobScreen ScriptedScreen(std::vector<bool> script) {
    asked.clear();
    answers = std::move(script);
    JobScreen screen;
    screen.askYesNo = Answer;
    return screen;
}

TEST_F(OutputJobTest, MissingDataIsAskedTwice) {
    MakeDesign();
    // A complete design raises no question, so the empty script is never used.
    EXPECT_EQ(CheckRequiredInfo(JOB_PS_PRINT, ScriptedScreen({})), RC_GO_AHEAD);
    EXPECT_TRUE(asked.empty());

    mailpiece.address.lineCount = 0;
    mailpiece.permit.permitCity[0] = 0;
    // Both questions need a Yes. The result differs from the one for a complete design, so the
    // caller can tell that something was missing.
    EXPECT_EQ(CheckRequiredInfo(JOB_PS_PRINT, ScriptedScreen({true, true})), RC_MISSING_ACCEPTED);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0],
              "Some of the required information hasn't been entered for this mailpiece. The following "
              "information is missing: MAILING ADDRESS, PERMIT CITY. Do you want to print the mailpiece "
              "anyway?");
    EXPECT_EQ(asked[1],
              "Are you sure you want to print this mailpiece even though it doesn't meet U.S. Postal "
              "Service requirements?");

    // A No to the second question declines the job just as a No to the first does.
    EXPECT_EQ(CheckRequiredInfo(JOB_EPS_FILE, ScriptedScreen({true, false})), RC_DECLINED);
    EXPECT_NE(asked[0].find("missing: MAILING ADDRESS, PERMIT CITY. Do you want to create the EPS file anyway?"),
              std::string::npos);
    EXPECT_NE(asked[1].find("export this mailpiece to an EPS file even though"), std::string::npos);
    EXPECT_EQ(CheckRequiredInfo(JOB_EPS_FILE, ScriptedScreen({false})), RC_DECLINED);
    // The second question is not put once the first has been answered No.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(CheckRequiredInfo(JOB_EPS_FILE, JobScreen{}), RC_DECLINED);  // no screen: No
}

// A new design's Intelligent Mail barcode before this user ever typed a
// Mailer ID: the question names it last, and the piece prints without it.
TEST_F(OutputJobTest, AMissingMailerIdIsAskedAbout) {
    MakeDesign();
    mailpiece.postnet.barCode = BAR_CODE_IMB;
    mailpiece.permit.permitState[0] = 0;
    EXPECT_EQ(CheckRequiredInfo(JOB_PS_PRINT, ScriptedScreen({false})), RC_DECLINED);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("missing: PERMIT STATE, MAILER ID. Do you want to print"), std::string::npos) << asked[0];
    // Without a bar code on the piece there is no Mailer ID to ask for.
    mailpiece.layout.type = MP_BUSINESS_ENVELOPE_NO_POSTNET;
    EXPECT_EQ(CheckRequiredInfo(JOB_PS_PRINT, ScriptedScreen({false})), RC_DECLINED);
    EXPECT_EQ(asked[0].find("MAILER ID"), std::string::npos) << asked[0];
    mailpiece.layout.type = MP_BUSINESS_ENVELOPE;
    std::strcpy(mailpiece.permit.permitState, "NY");
    std::strcpy(mailpiece.postnet.imb.mailerId, "123456");
    std::strcpy(mailpiece.postnet.imb.serialNumber, "000000042");
    EXPECT_EQ(CheckRequiredInfo(JOB_PS_PRINT, ScriptedScreen({})), RC_GO_AHEAD);
}

TEST_F(OutputJobTest, CourtesyReplyNeedsAnAddressForAnAttachedPostnet) {
    MakeDesign({MP_COURTESY_ENVELOPE, 1, 2, true});
    mailpiece.permit.permitNumber[0] = 0;  // not needed for Courtesy Reply
    EXPECT_EQ(CheckRequiredInfo(JOB_PS_PRINT, ScriptedScreen({})), RC_GO_AHEAD);
    mailpiece.address.lineCount = 0;
    ShownErrors shown;
    // This gap cannot be accepted by answering Yes: it is shown as an error, and no question is
    // asked.
    EXPECT_EQ(CheckRequiredInfo(JOB_PS_PRINT, ScriptedScreen({})), RC_POSTNET_WITHOUT_ADDRESS);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(asked.empty());
}

TEST_F(OutputJobTest, ExportRefusesPortNamesAndExistingFiles) {
    MakeDesign();
    // A port name is refused with or without an extension, before a file of that name is created.
    for (const char* name : {"LPT1.EPS", "COM3"}) {
        EXPECT_EQ(RunOutputJob(JOB_EPS_FILE, name, 1, JobScreen{}), RC_PORT_NAME_AS_FILE) << name;
        EXPECT_FALSE(FileExists(name)) << name;
    }
    std::string existing = directory.File("OLD.EPS");
    WriteWholeFile(existing, "old");
    // With 1 as the third argument an existing file stops the export and keeps its contents; the
    // call with 0 below replaces it.
    EXPECT_EQ(RunOutputJob(JOB_EPS_FILE, existing.c_str(), 1, JobScreen{}), RC_TARGET_EXISTS);
    EXPECT_EQ(ReadWholeFile(existing), "old");
    EXPECT_EQ(RunOutputJob(JOB_EPS_FILE, existing.c_str(), 0, JobScreen{}), RC_OK);
    EXPECT_EQ(ReadWholeFile(existing).substr(0, 23), "%!PS-Adobe-2.0 EPSF-1.2");
}

// Kept outside the test so that the callbacks, which capture nothing, can reach it. It is emptied
// before each run.
std::vector<std::string> waitEvents;

TEST_F(OutputJobTest, PrintJobsShowTheWaitWindow) {
    MakeDesign();
    JobScreen screen;
    screen.openWaitWindow = [](const char* text) { waitEvents.push_back(std::string("open ") + text); };
    screen.closeWaitWindow = [](bool succeeded) { waitEvents.push_back(succeeded ? "close ok" : "close failed"); };
    waitEvents.clear();
    std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s", directory.File("job.ps").c_str());
    EXPECT_EQ(RunOutputJob(JOB_PS_PRINT, nullptr, 0, screen), RC_OK);
    EXPECT_EQ(waitEvents, (std::vector<std::string>{"open Printing - please wait...", "close ok"}));
    waitEvents.clear();
    // Takes away the PostScript prolog, so the job fails after the window has been opened. The
    // window must still be closed, this time reporting failure.
    std::remove(directory.File("KVX.PS").c_str());
    EXPECT_EQ(RunOutputJob(JOB_PS_PRINT, nullptr, 0, screen), RC_PROLOG_MISSING);
    EXPECT_EQ(waitEvents, (std::vector<std::string>{"open Printing - please wait...", "close failed"}));
    waitEvents.clear();
    EXPECT_EQ(RunOutputJob(JOB_EPS_FILE, directory.File("A.EPS").c_str(), 0, screen), RC_PROLOG_MISSING);
    // An EPS export opens no window, so there is none to close when it fails.
    EXPECT_TRUE(waitEvents.empty());
}

TEST_F(OutputJobTest, APrinterThatFailsIsOneMessageNamingThePort) {
    MakeDesign();
    // Sends the port's output to a program that ends at once with a failure status, so no real
    // printer is needed.
    WriteWholeFile(directory.File("KVX.PRT"), "LPT1:  |/bin/false\n");
    std::strcpy(printerSetup.portName, "LPT1:");
    ShownErrors shown;
    EXPECT_EQ(RunOutputJob(JOB_PS_PRINT, nullptr, 1, JobScreen{}), RC_WRITE_FAILED);
    ASSERT_EQ(shown.size(), 1u) << shown.Joined();
    EXPECT_EQ(shown[0], "Kestrova can't write to LPT1:");
}

TEST_F(OutputJobTest, ABlockThatCannotBeFittedIsRefused) {
    // No valid design is too narrow for its block in the shipped fonts;
    // a text far wider than any of them is.
    MakeDesign({MP_BUSINESS_CARD, 1, 1, true});
    Mailpiece before = mailpiece;
    ShownErrors shown;
    EXPECT_EQ(FitBusinessReplyBlock(4500), RC_DOES_NOT_FIT);
    ASSERT_EQ(shown.size(), 1u);
    static_cast<void>(LoadMessage(MessageId{81}));
    EXPECT_EQ(shown[0], messageBuffer);
    EXPECT_EQ(mailpiece.brmText.line.x, before.brmText.line.x);
    EXPECT_EQ(mailpiece.outline.outline.left, before.outline.outline.left);
}

// The job says once which text does not fit, but leaves a size refusal to
// the caller; either way nothing is written.
TEST_F(OutputJobTest, ATextThatDoesNotFitIsShownOnceAndASizeIsNot) {
    MakeDesign({MP_BUSINESS_CARD, 1, 1, true});
    mailpiece.settings.cardLength = 5000;
    mailpiece.settings.cardHeight = 3500;
    std::string wide(TEXT_LINE_SIZE - 1, 'W');
    SetAddress({wide.c_str(), wide.c_str(), "ANYTOWN NY 12345-6789"}, "123456789");
    Mailpiece before = mailpiece;
    {
        ShownErrors shown;
        EXPECT_EQ(Print(), "");
        EXPECT_EQ(result, RC_DOES_NOT_FIT);
        ASSERT_EQ(shown.size(), 1u) << shown.Joined();
        static_cast<void>(LoadMessage(MessageId{74}));
        EXPECT_EQ(shown[0], messageBuffer);
        EXPECT_EQ(mailpiece.address.lines[0].size, before.address.lines[0].size);
    }
    mailpiece.settings.cardLength = 7000;  // longer than a card may be
    ShownErrors shown;
    EXPECT_EQ(Export(), "");
    EXPECT_EQ(result, RC_TOO_LONG);
    EXPECT_TRUE(shown.empty()) << shown.Joined();
}

TEST_F(OutputJobTest, EpsOfAPclDesignIsMeasuredInPostScriptFonts) {
    MakeDesign({MP_BUSINESS_CARD, 1, 1, true});
    // A long line makes the fitted type size depend on the character widths, which is what tells
    // the two sets of fonts apart.
    std::strcpy(mailpiece.address.lines[1].text, "A LINE OF ADDRESS TEXT AS LONG AS A LINE CAN BE");
    // The design as made for a PCL 5 printer: its fonts in PCL numbering.
    std::strcpy(printerSetup.printerType, "PCL5");
    // Sets the printer type that the layout measures by, apart from the one in printerSetup, so a
    // test that changes printers has to set both.
    SetLayoutPrinterType("PCL5");
    for (TextLine& line : mailpiece.address.lines) line.font = 1;
    std::string eps = Export();
    ASSERT_EQ(result, RC_OK);
    // The size fitted by the export stays in the design, and is kept here before the layouts below
    // replace it.
    int exported = mailpiece.address.lines[0].size;
    // The export drew in Times-Roman, yet the design comes back with its font number in PCL
    // numbering.
    EXPECT_EQ(mailpiece.address.lines[0].font, 1);
    EXPECT_NE(Block(eps, "ADDRESS_BLOCK").find("/Times-Roman "), std::string::npos);

    // The same address in Times on a PostScript printer.
    SetLayoutPrinterType("PS1");
    for (TextLine& line : mailpiece.address.lines) line.font = 6;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    EXPECT_EQ(exported, mailpiece.address.lines[0].size);
    SetLayoutPrinterType("PCL5");
    for (TextLine& line : mailpiece.address.lines) line.font = 1;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    // Without this check the equality above would prove little, since both sets of widths might
    // have led to the same size.
    EXPECT_NE(exported, mailpiece.address.lines[0].size);  // the PCL 5 metrics differ
}

TEST_F(OutputJobTest, CourtesyReplyIsNotMeasuredForABusinessReplyBlock) {
    MakeDesign({MP_COURTESY_CARD, 1, 1, true});
    // The job succeeds only if the measurement is skipped for this type of mailpiece.
    mailpiece.brmText.line.size = 14;  // a size the block measurement refuses
    Print();
    EXPECT_EQ(result, RC_OK);
}

TEST_F(OutputJobTest, FittingMovesTheBlockAndItsTexts) {
    MakeDesign();
    Print();
    ASSERT_EQ(result, RC_OK);
    const Mailpiece& m = mailpiece;
    Inch1000 width = 0;
    // Measures the text again after the job, so the expected place follows from the fonts in use
    // and not from a fixed number.
    ASSERT_EQ(BrmTextWidthPS(width), RC_OK);
    // The text is centred between the left edge and the bars: with X0 at 0, bars at 8240 and a
    // width of 3000 it would start at 2620.
    EXPECT_EQ(m.brmText.line.x, m.layout.X0 + (m.horizBars.bounds.left - m.layout.X0 - width) / 2);
    EXPECT_EQ(m.permit.line.x, m.brmText.line.x);
    EXPECT_EQ(m.postagePaid.line.x, m.brmText.line.x);
    // The address follows the block's text, but goes no further left than 1050 from the edge.
    EXPECT_EQ(m.address.lines[0].x, std::max<int>(m.brmText.line.x, m.layout.X0 + 1050));
}

class RenderedPageTest : public OutputJobTest {
protected:
    // Prints the current design and renders the page at 200 dots per
    // inch, at the size the job asks for.
    GreyPage RenderPrinted() {
        std::string printed = Print();
        EXPECT_EQ(result, RC_OK);
        std::string file = directory.File("page.ps");
        WriteWholeFile(file, printed);
        std::string said;
        EXPECT_EQ(RunCommand(std::string(KVX_GHOSTSCRIPT) +
                                 " -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r200 -sOutputFile=" +
                                 directory.File("page.pgm") + " " + file,
                             said),
                  0)
            << said;
        return ReadGreyMap(ReadWholeFile(directory.File("page.pgm")));
    }
    // The same on the Letter page.
    GreyPage PrintAndRender() {
        GreyPage page = RenderPrinted();
        EXPECT_EQ(page.width, 1700);
        EXPECT_EQ(page.height, 2200);
        return page;
    }
};

TEST_F(RenderedPageTest, BarCodesStandWhereTheGeometryPutsThem) {
    MakeDesign();
    std::strcpy(mailpiece.postnet.zipDigits, "12345");
    printOptions.separations[0] = SEPARATION_COMPOSITE;
    GreyPage page = PrintAndRender();
    // Stops before sampling if the rendering gave no full page.
    ASSERT_EQ(page.pixels.size(), 1700u * 2200u);

    BlockPlacement block = ComputeBlockPlacement();
    int left = block.left;
    // The block's top is measured from the bottom of the page, so taking off the sheet's height
    // gives the level from which the design's y values count.
    int bottom = block.top - mailpiece.layout.sheetHeight;
    const PostnetElement& postnet = mailpiece.postnet;
    PostnetBarList bars;
    ASSERT_EQ(PostnetBars(postnet.zipDigits, bars), RC_OK);
    // Five digits and a check digit at five bars each, with a frame bar at either end.
    ASSERT_EQ(bars.count, 32);
    for (int bar = 0; bar < bars.count; ++bar) {
        // Bars stand 46 apart. The samples at 10 and 33 from a bar's left edge fall inside the bar
        // and in the gap after it.
        int x = left + postnet.x + bar * 46;
        int y = bottom + postnet.y;
        EXPECT_LT(page.At(x + 10, y + 20), 100) << "bar " << bar;
        // At 95 above the foot only a tall bar has ink, so darkness there must agree with the
        // encoder's pattern; at 20 short and tall bars are both dark.
        EXPECT_EQ(page.At(x + 10, y + 95) < 100, bars.full[bar]) << "bar " << bar;
        EXPECT_GT(page.At(x + 33, y + 20), 200) << "gap after bar " << bar;
    }
    const FimElement& fim = mailpiece.fim;
    // Half the height of the FIM, well away from the ends of its bars.
    int middle = bottom + (fim.bounds.bottom + fim.bounds.top) / 2;
    for (int bar = 0; bar < fim.barCount; ++bar) {
        EXPECT_LT(page.At(left + fim.barX[bar] + 15, middle), 100) << "FIM bar " << bar;
        // Looks just left of each bar, which also shows that it does not start too early.
        EXPECT_GT(page.At(left + fim.barX[bar] - 15, middle), 200) << "before FIM bar " << bar;
    }
}

TEST_F(RenderedPageTest, CentredTextIsCentredOnItsX) {
    MakeDesign({MP_BUSINESS_CARD, 1, 1, true});  // the whole card on the page
    printOptions.separations[0] = SEPARATION_COMPOSITE;
    GreyPage page = PrintAndRender();
    ASSERT_EQ(page.pixels.size(), 1700u * 2200u);
    BlockPlacement block = ComputeBlockPlacement();
    int bottom = block.top - mailpiece.layout.sheetHeight;
    const PostageBlockElement& postage = mailpiece.postageBlock;
    // The ink of the first line ("NO POSTAGE"), column by column across
    // the box inside its frame, from the baseline to the capitals' top.
    int baseline = bottom + postage.lines[0].y;
    // Tells whether a column has ink between 5 and 70 above the baseline. The step of 5 is one dot
    // at this resolution, so no row in between is passed over.
    auto inked = [&](int x) {
        for (int y = baseline + 5; y < baseline + 75; y += 5)
            if (page.At(block.left + x, y) < 128) return true;
        return false;
    };
    int first = -1, last = -1;
    // Staying 40 inside the box keeps its frame from being taken for lettering.
    for (int x = postage.box.left + 40; x < postage.box.right - 40; x += 5) {
        if (inked(x)) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0);
    int centre = postage.box.left + (postage.box.right - postage.box.left) / 2;
    // The ink's middle may be off by 25 thousandths, or 5 dots, since the outer letters do not
    // fill their widths evenly.
    EXPECT_NEAR((first + last) / 2, centre, 25);
    EXPECT_GT(last - first, 400);  // a line of text, not a stray mark
}

}  // namespace

// Each paper is rendered at the size the job declares for it, with the
// piece where the block placement puts it; the FIM, measured down from the
// piece's top edge, is whole: 5/8 inch less the point its bars stop short.
class PaperKindTest : public RenderedPageTest {
protected:
    // The grey at a point of the page (page coordinates, after the
    // orientation) on the sheet as the device rendered it.
    static int AtOnSheet(const GreyPage& sheet, char orientation, Inch1000 paperWidth, Inch1000 paperHeight,
                         int x, int y) {
        switch (orientation) {
        case 'L': return sheet.At(paperWidth - y, x);
        case 'C': return sheet.At(y, paperHeight - x);
        case 'R': return sheet.At(paperWidth - x, paperHeight - y);
        default: return sheet.At(x, y);
        }
    }
};

TEST_F(PaperKindTest, EveryPaperIsRenderedAtItsSizeWithThePieceInPlace) {
    struct PaperCase {
        const char* entry;
        char orientation;
        MPType type;
        int widthDots, heightDots;  // at 200 dots per inch
    };
    const PaperCase papers[] = {
        {"Letter|           8500  11000", 'P', MP_BUSINESS_CARD, 1700, 2200},
        {"Legal|            8500  14000", 'R', MP_BUSINESS_CARD, 1700, 2800},
        {"A4|               8267  11690", 'P', MP_BUSINESS_CARD, 1653, 2339},
        {"Ledger|           11000 17000", 'P', MP_BUSINESS_ENVELOPE, 2200, 3400},
        {"Envelope-#10|     4125  9500", 'L', MP_BUSINESS_ENVELOPE, 825, 1900},
        {"Card-4 1/4 x 6|   4250  6000", 'C', MP_COURTESY_CARD, 850, 1200},
        {"Custom|           10000 5000", 'P', MP_BUSINESS_ENVELOPE, 2000, 1000},
    };
    for (const PaperCase& paper : papers) {
        SCOPED_TRACE(paper.entry);
        MakeDesign({paper.type, 1, 1, false});
        std::strcpy(paperPosition.paperEntry, paper.entry);
        paperPosition.orientation = paper.orientation;
        printOptions.separations[0] = SEPARATION_COMPOSITE;
        GreyPage sheet = RenderPrinted();
        EXPECT_EQ(sheet.width, paper.widthDots);
        EXPECT_EQ(sheet.height, paper.heightDots);
        ASSERT_EQ(sheet.pixels.size(), static_cast<std::size_t>(sheet.width) * sheet.height);

        Inch1000 paperWidth = 0, paperHeight = 0;
        PaperEntrySize(paper.entry, paperWidth, paperHeight);
        BlockPlacement block = ComputeBlockPlacement();
        const int left = block.left;
        const int top = block.top;
        const FimElement& fim = mailpiece.fim;
        ASSERT_GT(fim.barCount, 0);
        EXPECT_EQ(fim.bounds.top, mailpiece.layout.sheetHeight);  // the FIM stands at the top edge
        const int x = left + fim.barX[0] + 15;
        int dark = 0;
        for (int down = 2; down < 1000; down += 5)
            if (AtOnSheet(sheet, paper.orientation, paperWidth, paperHeight, x, top - down) < 100) ++dark;
        const int fimDots = (625 - 14) / 5;  // 5/8 inch less one point
        EXPECT_GE(dark, fimDots - 2);
        EXPECT_LE(dark, fimDots + 2);
        EXPECT_LT(AtOnSheet(sheet, paper.orientation, paperWidth, paperHeight, x, top - 20), 100);
        EXPECT_GT(AtOnSheet(sheet, paper.orientation, paperWidth, paperHeight, left + fim.barX[0] - 15, top - 300),
                  200);
    }
}
