/*
 * Runs WritePclJob on a known design and compares the PCL 5 stream it writes with the expected
 * one. PlaceEnvelope fills the global mailpiece by hand, and the fixture sets paper and print
 * options and puts a font table into a scratch directory. A test changes some of these globals
 * first and then calls Write, which opens an output, runs the writer, closes the output and reads
 * the file back. Describe cuts the bytes into short texts, in which Contains looks for runs and
 * CountOf for totals. The last fixture takes its placements from ComputeLayout and uses the
 * shipped font table instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "files/configuration.h"
#include "files/output_stream.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "output/output_job.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "tests/output/pcl_stream_reader.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"

namespace {

// A PCL 5 font table of our own, so that the expected SD lists are known.
const char* const FONT_TABLE =
    "\"7\"\n"
    "\"Number\" \"Name\" \"Normal\" \"Bold\" \"Italic\" \"Bold-Italic\"\n"
    "\"0\" \"Univers\" \"1,277,2,1,4,#.00,5,0,6,0,7,4148\" \"1,277,2,1,4,#.00,5,0,6,3,7,4148\" "
    "\"1,277,2,1,4,#.00,5,1,6,0,7,4148\" \"1,277,2,1,4,#.00,5,1,6,3,7,4148\"\n"
    "\"1\" \"CG Times\" \"1,277,2,1,4,#.00,5,0,6,0,7,4101\" \"1,277,2,1,4,#.00,5,0,6,3,7,4101\" "
    "\"1,277,2,1,4,#.00,5,1,6,0,7,4101\" \"1,277,2,1,4,#.00,5,1,6,3,7,4101\"\n"
    "\"2\" \"Two\" \"2,#.00,7,4148\" \"2,#.00,7,4148\" \"2,#.00,7,4148\" \"2,#.00,7,4148\"\n"
    "\"3\" \"Three\" \"3,#.00,7,4148\" \"3,#.00,7,4148\" \"3,#.00,7,4148\" \"3,#.00,7,4148\"\n"
    "\"4\" \"Four\" \"4,#.00,7,4101\" \"4,#.00,7,4101\" \"4,#.00,7,4101\" \"4,#.00,7,4101\"\n"
    "\"5\" \"Five\" \"5,#.00,7,4101\" \"5,#.00,7,4101\" \"5,#.00,7,4101\" \"5,#.00,7,4101\"\n"
    "\"6\" \"Six\" \"6,#.00,7,4101\" \"6,#.00,7,4101\" \"6,#.00,7,4101\" \"6,#.00,7,4101\"\n";

// The casts let callers pass plain ints. strncpy fills the rest of the field with zeros, so a
// shorter text put over a longer one leaves no tail behind; it does not write the last byte, which
// has to be zero already.
void SetLine(TextLine& line, int x, int y, int font, int size, int style, const char* text) {
    line.x = static_cast<Inch1000>(x);
    line.y = static_cast<Inch1000>(y);
    line.font = static_cast<FontIndex>(font);
    line.size = static_cast<std::uint8_t>(size);
    line.style = static_cast<FontStyle>(style);
    std::strncpy(line.text, text, TEXT_LINE_SIZE - 1);
}

// The fifth value is fixed at 2 and differs from the outer weights used here, so a writer that
// took the wrong one would show: 2 gives PW0.050800 where the trim marks' 7 gives PW0.177800.
void SetMark(MarkLine& line, int x1, int y1, int x2, int y2, int outer) {
    line = MarkLine{static_cast<Inch1000>(x1),
                    static_cast<Inch1000>(y1),
                    static_cast<Inch1000>(x2),
                    static_cast<Inch1000>(y2),
                    2,
                    static_cast<Inch1000>(outer)};
}

// A Business Reply envelope of 9.5 x 4.125 inches with every mark, placed
// as the geometry places it (mark margin 250, no bleed).
void PlaceEnvelope() {
    // Starts from an empty design, so that elements without an ink of their own below stay in ink
    // 0 and all land on the Black separation that the whole-job comparison prints.
    mailpiece = Mailpiece{};
    MailpieceLayout& layout = mailpiece.layout;
    layout.type = MP_BUSINESS_ENVELOPE;
    // The trim box is 9750 - 250 = 9500 wide and 4375 - 250 = 4125 high. The mark margin of 250 on
    // every side makes the sheet 10000 x 4625, which is also the size of the picture frame in the
    // stream.
    layout.X0 = 250, layout.Y0 = 250, layout.X1 = 9750, layout.Y1 = 4375;
    layout.markMargin = 250;
    layout.sheetWidth = 10000, layout.sheetHeight = 4625;
    // Each mark runs from its outer end towards the trim box and stops 50 short of it: 50 to 200
    // on the left, where the box begins at 250. The expected streams follow both this direction
    // and the order of the marks.
    const int trim[8][4] = {{50, 250, 200, 250},      {250, 50, 250, 200},
                            {9950, 250, 9800, 250},   {9750, 50, 9750, 200},
                            {9950, 4375, 9800, 4375}, {9750, 4575, 9750, 4425},
                            {50, 4375, 200, 4375},    {250, 4575, 250, 4425}};
    for (int i = 0; i < 8; ++i) {
        // Corner marks repeat the trim marks moved by one thousandth and with weight 3 instead of
        // 7, so that the two sets can be told apart in the stream.
        SetMark(layout.trimMarks[i], trim[i][0], trim[i][1], trim[i][2], trim[i][3], 7);
        SetMark(layout.cornerMarks[i], trim[i][0] + 1, trim[i][1] + 1, trim[i][2] + 1,
                trim[i][3] + 1, 3);
    }
    // The targets sit in the middle of the margins: 125 is half of 250, 4500 is 4375 + 125, and
    // 2312 is the middle of 250 and 4375 rounded down.
    const int centres[4][2] = {{125, 2312}, {5000, 4500}, {9875, 2312}, {5000, 125}};
    for (int i = 0; i < 4; ++i) {
        RegistrationTarget& t = layout.registrationMarks[i];
        int cx = centres[i][0], cy = centres[i][1];
        t.centerX = static_cast<Inch1000>(cx), t.centerY = static_cast<Inch1000>(cy);
        t.radius = 50, t.innerWeight = 2, t.outerWeight = 7;
        // The arms reach 83 one way and 84 the other, 167 in all. The uneven ends show in the
        // stream as PA42,2312 and PD209,2312 for the target at 125.
        SetMark(t.horizontalArm, cx - 83, cy, cx + 84, cy, 7);
        SetMark(t.verticalArm, cx, cy - 83, cx, cy + 84, 7);
    }

    MailpieceSettings& settings = mailpiece.settings;
    settings.envelopeLength = 9500, settings.envelopeHeight = 4125;
    settings.trimMarks = settings.cornerMarks = settings.registrationMarks = 1;
    settings.idText = 1;
    settings.returnAddressLines = 3;
    settings.returnAddressLineWeight = 10;
    settings.BRMBlockType = 1;
    // Tests pick separations by index and expect the name printed on the page: 0 is Black, 1 is
    // Red and 2 is Blue.
    const char* inks[INK_COUNT] = {"Black",   "Red",  "Blue",  "Green",
                                   "PMS 286", "Gold", "White", "Every"};
    for (int i = 0; i < INK_COUNT; ++i)
        std::strncpy(settings.inkNames[i].data(), inks[i], INK_NAME_SIZE - 1);

    ReturnAddressElement& ret = mailpiece.returnAddress;
    // A line is drawn from x to x + length, here 630 to 3380. Its weight of 10 comes from the
    // settings above and appears as PW0.254000.
    ret.x = 630, ret.length = 2750, ret.spacing = 190;
    ret.lineY[0] = 4128, ret.lineY[1] = 3938, ret.lineY[2] = 3748;

    FimElement& fim = mailpiece.fim;
    fim.fimLetter = 'C';
    fim.barCount = 6;
    // The last bar starts 495 after the first and is 31 wide, which gives the backdrop its width
    // of 526. The height of 625 is that of the bounds, 4375 - 3750.
    const int offsets[6] = {0, 63, 185, 309, 432, 495};
    for (int i = 0; i < 6; ++i) fim.barX[i] = static_cast<Inch1000>(7219 + offsets[i]);
    fim.bounds = Rect{6750, 3750, 8000, 4375};

    PostageBlockElement& block = mailpiece.postageBlock;
    block.box = Rect{8490, 3300, 9550, 4175};
    block.lineWeight = 22;
    const char* words[5] = {"NO POSTAGE", "NECESSARY", "IF MAILED", "IN THE", "UNITED STATES"};
    // The lines get x 0 on purpose: the stream has them centred at 9020, the middle of the box
    // from 8490 to 9550, so the writer must not take x from the line. Their y does count, 3980 and
    // then 133 less for each line.
    for (int i = 0; i < 5; ++i) SetLine(block.lines[i], 0, 3980 - 133 * i, 0, 8, 0, words[i]);
    block.lineCount = 5;
    block.leading = 133;

    HorizBarsElement& bars = mailpiece.horizBars;
    bars.barCount = 10, bars.barLength = 1060, bars.thickness = 63, bars.gap = 56;
    bars.bounds = Rect{8490, 2000, 9550, 3233};
    // The bars step down by 119, a thickness of 63 and a gap of 56. The first lies at 3170, so
    // that its top edge 3233 meets the bounds, and the tenth at 3289 - 1190 = 2099.
    for (int k = 0; k < 10; ++k) bars.barY[k] = static_cast<Inch1000>(3289 - (k + 1) * 119);

    mailpiece.outline.outline = Rect{1200, 2400, 4720, 2963};
    mailpiece.outline.weight = 22;
    SetLine(mailpiece.brmText.line, 1300, 2700, 0, 19, STYLE_BOLD, "BUSINESS REPLY MAIL");
    PermitElement& permit = mailpiece.permit;
    SetLine(permit.line, 1300, 2550, 0, 8, 0, "FIRST-CLASS MAIL PERMIT NO.");
    std::strcpy(permit.permitNumber, "1234");
    std::strcpy(permit.permitCity, "ANYTOWN");
    std::strcpy(permit.permitState, "NY");
    SetLine(mailpiece.postagePaid.line, 1300, 2200, 0, 8, 0, "POSTAGE WILL BE PAID BY ADDRESSEE");

    AddressElement& address = mailpiece.address;
    const char* lines[4] = {"ACME WIDGETS", "ATTN ORDERS", "PO BOX 100", "ANYTOWN NY 12345-6789"};
    for (int i = 0; i < 4; ++i) SetLine(address.lines[i], 2050, 1900 - 200 * i, 0, 12, 0, lines[i]);
    address.lineCount = 4;

    std::strcpy(mailpiece.postnet.zipDigits, "123456789");
    mailpiece.postnet.x = 5875, mailpiece.postnet.y = 500;
}

// The stream as a list of short texts: "ESC&l2A" for a PCL command, "FF" for
// a form feed, an HP-GL/2 mnemonic followed by its parameters ("PA50,250",
// "LBBUSINESS REPLY MAIL"), any other byte as itself.
std::vector<std::string> Describe(const std::string& stream) {
    std::vector<std::string> parts;
    for (const PclToken& token : ReadPclStream(stream)) {
        switch (token.kind) {
            // The prefix keeps PCL commands apart from HP-GL/2 texts, so a reset is ESCE and
            // cannot be mistaken for an instruction.
            case PclToken::ESCAPE:
                parts.push_back("ESC" + token.command);
                break;
            case PclToken::FORM_FEED:
                parts.push_back("FF");
                break;
            case PclToken::HPGL:
                parts.push_back(token.command + token.parameters);
                break;
            case PclToken::TEXT:
                parts.push_back(token.command);
                break;
        }
    }
    return parts;
}

// The run must stand in the stream without a gap: one more instruction in between makes the search
// fail, so a match also proves that nothing else was written there.
bool Contains(const std::vector<std::string>& parts, std::initializer_list<std::string> run) {
    return std::search(parts.begin(), parts.end(), run.begin(), run.end()) != parts.end();
}

// Counts whole texts only, so WU does not count WU0.
int CountOf(const std::vector<std::string>& parts, const std::string& part) {
    return static_cast<int>(std::count(parts.begin(), parts.end(), part));
}

int CountStartingWith(const std::vector<std::string>& parts, const std::string& prefix) {
    // A text shorter than the prefix compares as unequal, so it needs no length check of its own.
    return static_cast<int>(std::count_if(parts.begin(), parts.end(), [&](const std::string& p) {
        return p.compare(0, prefix.size(), prefix) == 0;
    }));
}

// Holds what one run of the writer leaves behind: files in the scratch directory, messages in
// shown, and the codes of writing and closing. Each test starts from the same globals, since SetUp
// assigns them anew.
class PclWriterTest : public ::testing::Test {
   protected:
    void SetUp() override {
        // The program directory is where the writer finds its tables, so it is pointed at the
        // scratch directory. Tests can then replace KVXPCL5.FTI or add KVX.PRT there without
        // touching the real files.
        std::strcpy(ProgramDirectory, directory.path().c_str());
        WriteWholeFile(directory.File("KVXPCL5.FTI"), FONT_TABLE);
        CopyRuntimeFile("KVX.MSG", directory.path());
        PlaceEnvelope();
        std::strcpy(mailpieceFileName, "CARD.KVX");
        printerSetup = PrinterSetup{};
        std::strcpy(printerSetup.printerType, "PCL5");
        printOptions = PrintOptions{};
        paperPosition = PaperPosition{};
        std::strcpy(paperPosition.paperEntry, "Letter|           8500  11000");
        std::strcpy(paperPosition.horizontalSpacing, "0");
        std::strcpy(paperPosition.verticalSpacing, "0");
    }

    // Runs the writer into a file and returns what it wrote.
    std::string Write(std::initializer_list<std::int16_t> separations = {SEPARATION_COMPOSITE},
                      int blockLeft = 0, int blockTop = 11000) {
        std::string name = directory.File("job.pcl");
        WriteTo(name, separations, blockLeft, blockTop);
        return ReadWholeFile(name);
    }

    // Builds the job by hand instead of going through the print command, so paper size and block
    // position are whatever the test says and do not follow paperPosition. With blockTop at 11000
    // the block starts at the top edge of Letter, 11000 - 11000 = 0.
    void WriteTo(const std::string& name, std::initializer_list<std::int16_t> separations,
                 int blockLeft = 0, int blockTop = 11000) {
        OutputJob job;
        job.kind = JOB_PCL_PRINT;
        job.outputName = name.c_str();
        int i = 0;
        for (std::int16_t s : separations) job.separations[i++] = s;
        // The end marker needs an entry of its own, so a caller can pass at most
        // SEPARATION_LIST_SIZE - 1 separations.
        job.separations[i] = LIST_END;
        job.paperWidth = 8500, job.paperHeight = 11000;
        job.blockLeft = blockLeft, job.blockTop = blockTop;
        std::strcpy(job.dateTime, "3:07:05pm 12/31/94");
        job.title = "Business Reply Envelope";
        Output output;
        EXPECT_EQ(OpenOutput(name, false, output), RC_OK);
        job.output = &output;
        result = WritePclJob(job);
        // The output is closed even when the writer has failed, and the two codes are kept apart
        // so that a test can check each of them.
        closed = CloseOutput(output);
    }

    ScratchDirectory directory;
    ShownErrors shown;
    ResultCode result{};
    ResultCode closed{};
};

// Ledger, Custom and Envelope-#11 have no ESC&l#A in the expected setup: the stream leaves the
// paper command out and goes straight on to the orientation. The offset changes with the
// orientation too, on U for P and R and on Z for L and C, with its sign reversed between the two
// of a pair: -120U and 120U, 120Z and -120Z.
TEST_F(PclWriterTest, JobSetupCarriesPaperOrientationOffsetAndCopies) {
    struct Case {
        const char* paper;
        char orientation;
        int copies;
        std::vector<std::string> setup;
    } cases[] = {
        {"Letter|           8500  11000",
         'P',
         1,
         {"ESCE", "ESC&l2A", "ESC&l0O", "ESC&l0E", "ESC&l-120U", "ESC9", "ESC&l1X"}},
        {"Legal|            8500  14000",
         'L',
         3,
         {"ESCE", "ESC&l3A", "ESC&l1O", "ESC&l0E", "ESC&l120Z", "ESC9", "ESC&l3X"}},
        {"A4|               8267  11690",
         'R',
         2,
         {"ESCE", "ESC&l26A", "ESC&l2O", "ESC&l0E", "ESC&l120U", "ESC9", "ESC&l2X"}},
        {"Envelope-#10|     4125  9500",
         'C',
         1,
         {"ESCE", "ESC&l81A", "ESC&l3O", "ESC&l0E", "ESC&l-120Z", "ESC9", "ESC&l1X"}},
        {"Envelope-Monarch| 3875  7500",
         'P',
         1,
         {"ESCE", "ESC&l80A", "ESC&l0O", "ESC&l0E", "ESC&l-120U", "ESC9", "ESC&l1X"}},
        {"Ledger|           11000 17000",
         'P',
         1,
         {"ESCE", "ESC&l0O", "ESC&l0E", "ESC&l-120U", "ESC9", "ESC&l1X"}},
        {"Custom| 4.000 6.000",
         'P',
         5,
         {"ESCE", "ESC&l0O", "ESC&l0E", "ESC&l-120U", "ESC9", "ESC&l5X"}},
        {"Envelope-#11|     4500 10375",
         'P',
         1,
         {"ESCE", "ESC&l0O", "ESC&l0E", "ESC&l-120U", "ESC9", "ESC&l1X"}},
    };
    for (const Case& c : cases) {
        std::strcpy(paperPosition.paperEntry, c.paper);
        paperPosition.orientation = c.orientation;
        printOptions.copies = static_cast<std::int16_t>(c.copies);
        std::vector<std::string> parts = Describe(Write());
        ASSERT_EQ(result, RC_OK);
        ASSERT_EQ(closed, RC_OK);
        // More parts than the setup are required, because the setup is copied out by iterator and
        // the part just after it is read below.
        ASSERT_GT(parts.size(), c.setup.size());
        std::vector<std::string> setup(parts.begin(), parts.begin() + c.setup.size());
        EXPECT_EQ(setup, c.setup) << c.paper;
        // The picture frame follows at once.
        EXPECT_EQ(parts[c.setup.size()].compare(0, 5, "ESC*c"), 0) << c.paper;
    }
}

// One mailpiece of every element, compared byte for byte: PCL commands in
// full (no combined forms), HP-GL/2 instructions with their separators and
// line ends, as the printer receives them. <ESC> stands for the escape
// character and <FF> for the form feed.
const char* const WHOLE_JOB = R"(
<ESC>E<ESC>&l2A<ESC>&l0O<ESC>&l0E<ESC>&l-120U<ESC>9<ESC>&l2X<ESC>*c7200.0X<ESC>*c3330.0Y<ESC>&a180.0H<ESC>&a360.0V<ESC>*c0T<ESC>%1BIN
DT~,1SP1
SC0,10000,0,4625
WU0
SD1,21,2,1,4,8,5,0,6,0,7,52
AD1,21,2,1,4,8,5,0,6,3,7,52
SSPA3600,4491;LBTrim to 9.500" x 4.125"~
SAPA5500,4491LBDO NOT RESIZE~
SSPA3600,100LBBlack~
PA5500,100LBCARD.KVX 3:07:05pm 12/31/94~
PA133,3344DI0,1LO4LBBusiness Reply Envelope~DI1,0LO1
SP1PW0.177800
PA50,250PD200,250
PU250,50PD250,200
PU9950,250PD9800,250
PU9750,50PD9750,200
PU9950,4375PD9800,4375
PU9750,4575PD9750,4425
PU50,4375PD200,4375
PU250,4575PD250,4425
PU
SP1PW0.076200
PA51,251PD201,251
PU251,51PD251,201
PU9951,251PD9801,251
PU9751,51PD9751,201
PU9951,4376PD9801,4376
PU9751,4576PD9751,4426
PU51,4376PD201,4376
PU251,4576PD251,4426
PU
SP1PW0.177800
PA42,2312PD209,2312
PU125,2229PD125,2396
PU75,2262PD175,2262 175,2362 75,2362 75,2262
PU4917,4500PD5084,4500
PU5000,4417PD5000,4584
PU4950,4450PD5050,4450 5050,4550 4950,4550 4950,4450
PU9792,2312PD9959,2312
PU9875,2229PD9875,2396
PU9825,2262PD9925,2262 9925,2362 9825,2362 9825,2262
PU4917,125PD5084,125
PU5000,42PD5000,209
PU4950,75PD5050,75 5050,175 4950,175 4950,75
PU
SP1PW0.254000
PA630,4128PD3380,4128
PU630,3938PD3380,3938
PU630,3748PD3380,3748
PU
SP1FT10,10
PA7219,3750RR526,625PU
SP1FT1
PA7219,3750RR31,625
PA7282,3750RR31,625
PA7404,3750RR31,625
PA7528,3750RR31,625
PA7651,3750RR31,625
PA7714,3750RR31,625
PU
SP1PW0.558800
PA8490,3300EA9550,4175
PU
SP1SD1,277,2,1,4,08.0,5,0,6,0,7,4148SSPU9020,3980
PA9020,3980LO4LBNO POSTAGE~
PA9020,3847LO4LBNECESSARY~
PA9020,3714LO4LBIF MAILED~
PA9020,3581LO4LBIN THE~
PA9020,3448LO4LBUNITED STATES~
SP1FT1
PA8490,3170RR1060,63
PA8490,3051RR1060,63
SP1PW0.558800
PA1200,2400EA4720,2963
PU
SD1,277,2,1,4,07.5,5,0,6,0,7,4148SSPU1300,2550
LO1LBFIRST-CLASS MAIL PERMIT NO. 1234 ANYTOWN NY~
SD1,277,2,1,4,19.0,5,0,6,3,7,4148SSPU1300,2700
LO1LBBUSINESS REPLY MAIL~
SD1,277,2,1,4,08.0,5,0,6,0,7,4148SSPU1300,2200
LO1LBPOSTAGE WILL BE PAID BY ADDRESSEE~
SD1,277,2,1,4,12.0,5,0,6,3,7,4148SSPU2050,1900
LO1LBACME WIDGETS~
SD1,277,2,1,4,12.0,5,0,6,0,7,4148SSPU2050,1700
LO1LBATTN ORDERS~
SP1FT10,10CF2
PA5875,500RR1450,125PU
SP1FT1PA5875,500
RR20,120PR46,0
RR20,45PR46,0
RR20,45PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,120PR46,0
RR20,45PR46,0
RR20,120PUPA
WU;
<ESC>%0A<FF><ESC>&l1T<ESC>E
)";

TEST_F(PclWriterTest, AJobIsWrittenToTheByte) {
    // The design is cut down to keep the expected text short: five digits give 32 bars instead of
    // 52, and there are two horizontal bars and two address lines. The bold first address line
    // makes the font change between the two visible.
    std::strcpy(mailpiece.postnet.zipDigits, "12345");
    mailpiece.horizBars.barCount = 2;
    mailpiece.address.lineCount = 2;
    mailpiece.address.lines[0].style = STYLE_BOLD;
    printOptions.copies = 2;
    // The raw string begins with a line end that is not part of the stream, hence the + 1.
    std::string expected = WHOLE_JOB + 1;  // after the opening line end
    // Each marker is replaced until none is left. The search can start from the beginning every
    // time, because the byte put in never contains a marker.
    for (auto [marker, byte] : {std::pair{"<ESC>", "\x1b"}, std::pair{"<FF>", "\f"}}) {
        std::size_t length = std::strlen(marker);
        for (std::size_t at = expected.find(marker); at != std::string::npos;
             at = expected.find(marker))
            expected.replace(at, length, byte);
    }
    // PCL positions are in 720ths of an inch, so a thousandth counts 0.72. Left 250 gives 180.0H,
    // the distance from the top 11000 - 10500 = 500 gives 360.0V, and the frame of 10000 x 4625
    // becomes 7200.0 x 3330.0.
    EXPECT_EQ(Write({0}, 250, 10500), expected);
    EXPECT_EQ(result, RC_OK);
}

TEST_F(PclWriterTest, EachSeparationIsACompleteJob) {
    mailpiece.address.otherLinesInk = 1;
    std::string stream = Write({0, 1});
    ASSERT_EQ(result, RC_OK);
    std::vector<std::string> parts = Describe(stream);
    const std::vector<std::string> end = {"FF", "ESC&l1T", "ESCE", "\n"};
    std::vector<std::size_t> starts;
    // A reset also closes each job, so ESCE alone does not mark a beginning. It does so only at
    // the start of the stream or after the line end that finishes the job before.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == "ESCE" && (i == 0 || parts[i - 1] == "\n")) starts.push_back(i);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], 0u);
    for (std::size_t job = 0; job < 2; ++job) {
        // A job reaches to the next start, and the last one to the end of the stream, so bytes
        // written between two jobs would be found in the first.
        std::size_t stop = job + 1 < starts.size() ? starts[job + 1] : parts.size();
        std::vector<std::string> jobParts(parts.begin() + starts[job], parts.begin() + stop);
        ASSERT_GE(jobParts.size(), end.size());
        EXPECT_EQ(std::vector<std::string>(jobParts.end() - 4, jobParts.end()), end);
        EXPECT_EQ(CountOf(jobParts, "FF"), 1);
        EXPECT_EQ(CountOf(jobParts, "ESC%1B"), 1);
        EXPECT_EQ(CountOf(jobParts, "ESC%0A"), 1);
        // Each page names its ink and carries the marks.
        EXPECT_EQ(CountOf(jobParts, job == 0 ? "LBBlack" : "LBRed"), 1);
        EXPECT_EQ(CountOf(jobParts, "PW0.177800"), 2);  // trim and registration marks
        // Line 1 is in ink 0, the other lines in ink 1.
        EXPECT_EQ(CountOf(jobParts, "LBACME WIDGETS"), job == 0 ? 1 : 0);
        EXPECT_EQ(CountOf(jobParts, "LBATTN ORDERS"), job == 0 ? 0 : 1);
    }
    EXPECT_EQ(stream.back(), '\n');
}

TEST_F(PclWriterTest, AFullSeparationListEndsAtItsLastEntry) {
    // Every entry used, no end marker: one job per entry and no more.
    std::string name = directory.File("full.pcl");
    // The job is set up here and not through WriteTo, which always adds an end marker. The writer
    // therefore has to stop at the size of the array; reading on would give extra pages or run
    // past it.
    OutputJob job;
    job.kind = JOB_PCL_PRINT;
    job.outputName = name.c_str();
    for (std::int16_t& separation : job.separations) separation = 0;
    job.paperWidth = 8500, job.paperHeight = 11000;
    job.blockTop = 11000;
    job.title = "Business Reply Envelope";
    Output output;
    ASSERT_EQ(OpenOutput(name, false, output), RC_OK);
    job.output = &output;
    EXPECT_EQ(WritePclJob(job), RC_OK);
    ASSERT_EQ(CloseOutput(output), RC_OK);
    EXPECT_EQ(CountOf(Describe(ReadWholeFile(name)), "FF"), SEPARATION_LIST_SIZE);
}

// Weights in thousandths of an inch are written in millimetres: 7 x 0.0254 = 0.1778, 3 gives
// 0.0762 and 10 gives 0.254. The square of a target at 125,2312 with radius 50 runs from 75,2262
// round to 175,2362 and back, so its first corner is written twice to close it.
TEST_F(PclWriterTest, MarksUseTheOuterWeightInMillimetres) {
    std::vector<std::string> parts = Describe(Write());
    ASSERT_EQ(result, RC_OK);
    EXPECT_TRUE(Contains(parts, {"SP1", "PW0.177800", "PA50,250", "PD200,250", "PU250,50",
                                 "PD250,200", "PU9950,250", "PD9800,250"}));
    EXPECT_TRUE(Contains(parts, {"PU250,4575", "PD250,4425", "PU"}));
    EXPECT_TRUE(Contains(parts, {"SP1", "PW0.076200", "PA51,251", "PD201,251"}));
    // Registration targets: the cross, then the square from its lower left.
    EXPECT_TRUE(
        Contains(parts, {"SP1", "PW0.177800", "PA42,2312", "PD209,2312", "PU125,2229", "PD125,2396",
                         "PU75,2262", "PD175,2262 175,2362 75,2362 75,2262", "PU4917,4500"}));
    EXPECT_TRUE(Contains(parts, {"PD5050,75 5050,175 4950,175 4950,75", "PU"}));
    // Return-address lines with their own weight.
    EXPECT_TRUE(Contains(parts, {"SP1", "PW0.254000", "PA630,4128", "PD3380,4128", "PU630,3938",
                                 "PD3380,3938", "PU630,3748", "PD3380,3748", "PU"}));
}

TEST_F(PclWriterTest, WhiteElementsAreLeftOutButMarksStay) {
    mailpiece.fim.ink = INK_WHITE;
    mailpiece.postnet.ink = INK_WHITE;
    mailpiece.address.line1Ink = INK_WHITE;
    mailpiece.layout.trimMarkInk = INK_WHITE;
    std::vector<std::string> parts = Describe(Write());
    ASSERT_EQ(result, RC_OK);
    EXPECT_EQ(CountStartingWith(parts, "RR31,"), 0);
    // FIM and POSTNET backdrops both use this fill, so the count is 0 only if both are left out.
    // The text CF2 belongs to the POSTNET one alone.
    EXPECT_EQ(CountOf(parts, "FT10,10"), 0);
    EXPECT_EQ(CountOf(parts, "CF2"), 0);
    EXPECT_EQ(CountOf(parts, "LBACME WIDGETS"), 0);
    // The first address line has an ink of its own, so making it white must not take the other
    // lines with it.
    EXPECT_EQ(CountOf(parts, "LBATTN ORDERS"), 1);
    EXPECT_TRUE(Contains(parts, {"SP1", "PW0.177800", "PA50,250", "PD200,250"}));

    // Only the FIM gets its ink back; the POSTNET stays white, so the fills found below can only
    // be the FIM's.
    mailpiece.fim.ink = 0;
    parts = Describe(Write());
    EXPECT_TRUE(Contains(parts, {"SP1", "FT10,10", "PA7219,3750", "RR526,625", "PU", "SP1", "FT1",
                                 "PA7219,3750", "RR31,625", "PA7282,3750", "RR31,625"}));
    EXPECT_EQ(CountStartingWith(parts, "RR31,625"), 6);
}

// Each digit and the check digit take five bars, and a frame bar stands at either end: 12345 gives
// 6 x 5 + 2 = 32. The bars step by 46, so 32 of them, each 20 wide, cover 31 x 46 + 20 = 1446, and
// the backdrop of 1450 is just wider.
TEST_F(PclWriterTest, PostnetBarsAndBackdropFollowTheDigits) {
    struct Case {
        const char* digits;
        int bars;
        const char* backdrop;
    } cases[] = {
        {"12345", 32, "RR1450,125"},
        {"123456789", 52, "RR2380,125"},
        {"12345678901", 62, "RR2850,125"},
    };
    for (const Case& c : cases) {
        std::strcpy(mailpiece.postnet.zipDigits, c.digits);
        std::vector<std::string> parts = Describe(Write());
        ASSERT_EQ(result, RC_OK);
        EXPECT_TRUE(Contains(parts, {"SP1", "FT10,10", "CF2", "PA5875,500", c.backdrop, "PU", "SP1",
                                     "FT1", "PA5875,500", "RR20,120", "PR46,0"}))
            << c.digits;
        int full = CountOf(parts, "RR20,120"), half = CountOf(parts, "RR20,45");
        EXPECT_EQ(full + half, c.bars) << c.digits;
        // Two full bars per digit and check digit, and the two frame bars.
        EXPECT_EQ(full, 2 * (c.bars - 2) / 5 + 2) << c.digits;
        // A step follows every bar but the last, after which the pen is lifted.
        EXPECT_EQ(CountOf(parts, "PR46,0"), c.bars - 1) << c.digits;
    }
    // 12345 sums to 15: check digit 5 (half, full, half, full, half), then the frame bar.
    std::strcpy(mailpiece.postnet.zipDigits, "12345");
    std::vector<std::string> parts = Describe(Write());
    EXPECT_TRUE(
        Contains(parts, {"RR20,45", "PR46,0", "RR20,120", "PR46,0", "RR20,45", "PR46,0", "RR20,120",
                         "PR46,0", "RR20,45", "PR46,0", "RR20,120", "PU", "PA"}));
}

// All zeros are refused with a message instead of being printed with check digit 0. The refusal
// comes before the backdrop, so there is no CF2, and the job stops without a form feed.
TEST_F(PclWriterTest, PostnetDigitsAddingUpToZeroEndTheJob) {
    std::strcpy(mailpiece.postnet.zipDigits, "00000");
    std::string stream = Write();
    EXPECT_EQ(result, RC_DATA_NOT_AS_EXPECTED);
    std::vector<std::string> parts = Describe(stream);
    EXPECT_EQ(CountOf(parts, "FF"), 0);
    EXPECT_EQ(CountOf(parts, "CF2"), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("add up to 0"), std::string::npos);
}

TEST_F(PclWriterTest, AddressLinesStartAtTheirOwnPositions) {
    // Line 2 neither one leading below line 1 nor at its x.
    mailpiece.address.lines[1].x = 2111;
    mailpiece.address.lines[1].y = 1234;
    mailpiece.address.lines[0].style = STYLE_BOLD;
    std::vector<std::string> parts = Describe(Write());
    ASSERT_EQ(result, RC_OK);
    EXPECT_TRUE(Contains(
        parts, {"SD1,277,2,1,4,12.0,5,0,6,3,7,4148", "SS", "PU2050,1900", "LO1", "LBACME WIDGETS",
                "SD1,277,2,1,4,12.0,5,0,6,0,7,4148", "SS", "PU2111,1234", "LO1", "LBATTN ORDERS",
                "SD1,277,2,1,4,12.0,5,0,6,0,7,4148", "SS", "PU2050,1500", "LO1", "LBPO BOX 100"}));
}

TEST_F(PclWriterTest, TypedTextCannotEndItsLabel) {
    // DT~ makes the tilde end a label. If one got through, the printer would take the rest of the
    // text as instructions, here PD9999,9999. The semicolon may stay, since it has no effect
    // inside a label.
    std::strcpy(mailpiece.address.lines[0].text, "ACME ~ SONS;PD9999,9999");
    std::strcpy(mailpiece.permit.permitCity, "ANY~TOWN");
    std::strcpy(mailpiece.settings.inkNames[0].data(), "Black~IN");
    // Only the name after the last slash is printed, and the tilde in it is replaced as well.
    std::strcpy(mailpieceFileName, "/home/user/CARD.KVX~");
    std::vector<std::string> parts = Describe(Write({0}));
    ASSERT_EQ(result, RC_OK);
    EXPECT_TRUE(
        Contains(parts, {"LBACME - SONS;PD9999,9999", "SD1,277,2,1,4,12.0,5,0,6,0,7,4148"}));
    EXPECT_EQ(CountOf(parts, "LBFIRST-CLASS MAIL PERMIT NO. 1234 ANY-TOWN NY"), 1);
    EXPECT_EQ(CountOf(parts, "LBBlack-IN"), 1);
    EXPECT_EQ(CountOf(parts, "LBCARD.KVX- 3:07:05pm 12/31/94"), 1);
    EXPECT_EQ(CountOf(parts, "PD9999,9999"), 0);
    // The ink name ends in IN for this reason: a second IN would mean that its tilde had ended the
    // label.
    EXPECT_EQ(CountOf(parts, "IN"), 1);  // only the initialisation
}

TEST_F(PclWriterTest, PictureFramesStandAtTheirNupPositions) {
    // Frames are stepped by their size plus the spacing: across 10000 + 250 = 10250, or 7380
    // units, takes 72.0H to 7452.0H, and down 4625 + 500 = 5125, or 3690 units, takes 720.0V to
    // 4410.0V. The rows are filled from left to right before the next one starts.
    paperPosition.across = 2;
    paperPosition.down = 2;
    std::strcpy(paperPosition.horizontalSpacing, "250");
    std::strcpy(paperPosition.verticalSpacing, "500");
    std::vector<std::string> parts = Describe(Write({SEPARATION_COMPOSITE}, 100, 10000));
    ASSERT_EQ(result, RC_OK);
    // Frame 10000 x 4625 thousandths; rows from 11000 - 10000 = 1000 down.
    const char* anchors[4][2] = {{"ESC&a72.0H", "ESC&a720.0V"},
                                 {"ESC&a7452.0H", "ESC&a720.0V"},
                                 {"ESC&a72.0H", "ESC&a4410.0V"},
                                 {"ESC&a7452.0H", "ESC&a4410.0V"}};
    for (const auto& anchor : anchors)
        EXPECT_TRUE(
            Contains(parts, {"ESC*c7200.0X", "ESC*c3330.0Y", anchor[0], anchor[1], "ESC*c0T",
                             "ESC%1B", "IN", "DT~,1", "SP1", "SC0,10000,0,4625", "WU0"}))
            << anchor[0] << anchor[1];
    EXPECT_EQ(CountOf(parts, "ESC%1B"), 4);
    // Each frame ends with its own plain WU; the opening WU0 is a different text and is not
    // counted.
    EXPECT_EQ(CountOf(parts, "WU"), 4);

    // Landscape measures the block's top against the paper's width.
    paperPosition.orientation = 'L';
    paperPosition.across = paperPosition.down = 1;
    // Turned, the paper is 8500 high, so a block top at 8000 lies 500 down, which is 360.0V.
    parts = Describe(Write({SEPARATION_COMPOSITE}, 100, 8000));
    EXPECT_TRUE(Contains(parts, {"ESC&a72.0H", "ESC&a360.0V"}));
}

TEST_F(PclWriterTest, IdTextNamesTheTrimSizeSeparationFileAndTitle) {
    // Separation 2 prints as Blue. The title is turned by DI0,1, and direction and label origin
    // are set back right after it, since the elements that follow depend on them.
    std::vector<std::string> parts = Describe(Write({2}));
    ASSERT_EQ(result, RC_OK);
    EXPECT_TRUE(Contains(
        parts, {"SD1,21,2,1,4,8,5,0,6,0,7,52", "AD1,21,2,1,4,8,5,0,6,3,7,52", "SS", "PA3600,4491",
                "LBTrim to 9.500\" x 4.125\"", "SA", "PA5500,4491", "LBDO NOT RESIZE", "SS",
                "PA3600,100", "LBBlue", "PA5500,100", "LBCARD.KVX 3:07:05pm 12/31/94", "PA133,3344",
                "DI0,1", "LO4", "LBBusiness Reply Envelope", "DI1,0", "LO1"}));
    mailpiece.settings.idText = 0;
    parts = Describe(Write({2}));
    EXPECT_EQ(CountOf(parts, "LBDO NOT RESIZE"), 0);
}

TEST_F(PclWriterTest, BusinessReplyBlockInItsOrder) {
    std::vector<std::string> parts = Describe(Write());
    ASSERT_EQ(result, RC_OK);
    // Postage block, bars, outline, permit, BRM text, paid line.
    EXPECT_TRUE(
        Contains(parts, {"SP1", "PW0.558800", "PA8490,3300", "EA9550,4175", "PU", "SP1",
                         "SD1,277,2,1,4,08.0,5,0,6,0,7,4148", "SS", "PU9020,3980", "PA9020,3980",
                         "LO4", "LBNO POSTAGE", "PA9020,3847", "LO4", "LBNECESSARY"}));
    EXPECT_TRUE(Contains(parts, {"PA9020,3448", "LO4", "LBUNITED STATES", "SP1", "FT1",
                                 "PA8490,3170", "RR1060,63", "PA8490,3051", "RR1060,63"}));
    EXPECT_EQ(CountOf(parts, "RR1060,63"), 10);
    // The tenth bar, at 3289 - 1190 = 2099, must be followed directly by the outline. The permit
    // line comes before the BUSINESS REPLY MAIL text although it stands below it on the piece.
    EXPECT_TRUE(Contains(parts, {"PA8490,2099",
                                 "RR1060,63",
                                 "SP1",
                                 "PW0.558800",
                                 "PA1200,2400",
                                 "EA4720,2963",
                                 "PU",
                                 "SD1,277,2,1,4,07.5,5,0,6,0,7,4148",
                                 "SS",
                                 "PU1300,2550",
                                 "LO1",
                                 "LBFIRST-CLASS MAIL PERMIT NO. 1234 ANYTOWN NY",
                                 "SD1,277,2,1,4,19.0,5,0,6,3,7,4148",
                                 "SS",
                                 "PU1300,2700",
                                 "LO1",
                                 "LBBUSINESS REPLY MAIL",
                                 "SD1,277,2,1,4,08.0,5,0,6,0,7,4148",
                                 "SS",
                                 "PU1300,2200",
                                 "LO1",
                                 "LBPOSTAGE WILL BE PAID BY ADDRESSEE"}));

    // Lines: two bands centred on the outline's top and bottom.
    mailpiece.settings.BRMBlockType = 2;
    // Each band is as wide as the outline, 4720 - 1200 = 3520, and starts half its weight below
    // the edge. Half of 63 is cut to 31, which gives 2400 - 31 = 2369 and 2963 - 31 = 2932.
    mailpiece.outline.weight = 63;
    parts = Describe(Write());
    EXPECT_TRUE(Contains(parts, {"SP1", "FT1", "PA1200,2369", "RR3520,63", "PA1200,2932",
                                 "RR3520,63", "PU", "SD1,277,2,1,4,07.5,5,0,6,0,7,4148"}));
}

TEST_F(PclWriterTest, PermitSizeShrinksUntilTheLineFitsTheBrmText) {
    // The size goes down in half points until lead and permit data fit the width of the BRM text.
    // First case: 15 characters at 8 points need about 2022 + 15 x 68 = 3042, more than 2885, and
    // at 7.5 points 1896 + 15 x 59 = 2781. Second case: 7 points still need about 1732 + 29 x 52 =
    // 3240 against 3222, so the line ends at 6.5.
    struct Case {
        int brmFont, brmSize, brmStyle;
        int permitFont, permitSize, permitStyle;
        const char *number, *city, *state;
        const char* fontText;
    } cases[] = {
        // Univers: lead 13.82992 x 18.2772 x s, 15 characters of round(trunc(s) x 8.451).
        {0, 19, STYLE_BOLD, 0, 8, 0, "1234", "ANYTOWN", "NY", "1,277,2,1,4,07.5,5,0,6,0,7,4148"},
        // CG Times: lead 13.82992 x 17.8888 x s; 29 characters of round(trunc(s) x 7.386).
        {1, 21, 0, 1, 8, 0, "123456", "SOUTH SAN FRANCISCO", "CA",
         "1,277,2,1,4,06.5,5,0,6,0,7,4101"},
        // A short permit keeps its stored size.
        {1, 21, STYLE_BOLD, 1, 8, STYLE_BOLD, "1", "A", "B", "1,277,2,1,4,08.0,5,0,6,3,7,4101"},
    };
    for (const Case& c : cases) {
        SetLine(mailpiece.brmText.line, 1300, 2700, c.brmFont, c.brmSize, c.brmStyle,
                "BUSINESS REPLY MAIL");
        SetLine(mailpiece.permit.line, 1300, 2550, c.permitFont, c.permitSize, c.permitStyle,
                "FIRST-CLASS MAIL PERMIT NO.");
        std::strcpy(mailpiece.permit.permitNumber, c.number);
        std::strcpy(mailpiece.permit.permitCity, c.city);
        std::strcpy(mailpiece.permit.permitState, c.state);
        std::vector<std::string> parts = Describe(Write());
        ASSERT_EQ(result, RC_OK);
        EXPECT_TRUE(Contains(parts, {std::string("SD") + c.fontText, "SS", "PU1300,2550"}))
            << c.city;
    }
}

// Fonts 1, 4, 5 and 6 share the CG Times widths, fonts 0, 2 and 3 the Univers ones. Label sizes
// are scaled from 19 points and cut, not rounded: 2885 x 14 / 19 = 2125.8 gives 2125.
TEST_F(PclWriterTest, BrmTextWidthByFontGroupSizeAndStyle) {
    struct Case {
        int font, size, style;
        Inch1000 width;
    } cases[] = {
        {1, 19, 0, 2890}, {4, 19, 1, 3040}, {5, 19, 2, 2700}, {6, 19, 3, 2950},
        {0, 19, 0, 2850}, {2, 19, 1, 2885}, {3, 19, 2, 2885}, {0, 19, 3, 2875},
        {1, 21, 0, 3222}, {1, 21, 1, 3350}, {1, 21, 2, 3000}, {1, 21, 3, 3250},
        {0, 21, 0, 3165}, {0, 21, 1, 3170}, {0, 21, 2, 3190}, {0, 21, 3, 3190},
        // The label sizes: the 19-point widths scaled.
        {1, 10, 0, 1521}, {0, 14, 1, 2125}, {5, 14, 2, 1989},
    };
    for (const Case& c : cases) {
        SetLine(mailpiece.brmText.line, 0, 0, c.font, c.size, c.style, "BUSINESS REPLY MAIL");
        Inch1000 width = 0;
        ASSERT_EQ(BrmTextWidthPCL(width), RC_OK);
        EXPECT_EQ(width, c.width) << c.font << " " << c.size << " " << c.style;
    }
    // Size 12 has no width, so the call must fail with one message instead of scaling to some
    // value.
    mailpiece.brmText.line.size = 12;
    Inch1000 width = 0;
    EXPECT_EQ(BrmTextWidthPCL(width), RC_DATA_NOT_AS_EXPECTED);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("BUSINESS REPLY MAIL text has a size"), std::string::npos);
}

TEST_F(PclWriterTest, CourtesyReplyHasNoBusinessReplyElements) {
    // Only the type changes; bars, outline and texts are still filled in from PlaceEnvelope. Their
    // absence from the stream is therefore decided by the type and not by empty data.
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    std::vector<std::string> parts = Describe(Write());
    ASSERT_EQ(result, RC_OK);
    EXPECT_EQ(CountOf(parts, "RR1060,63"), 0);
    EXPECT_EQ(CountOf(parts, "EA4720,2963"), 0);
    EXPECT_EQ(CountOf(parts, "LBBUSINESS REPLY MAIL"), 0);
    EXPECT_EQ(CountStartingWith(parts, "LBFIRST-CLASS"), 0);
    EXPECT_EQ(CountStartingWith(parts, "LBPOSTAGE WILL BE PAID"), 0);
    EXPECT_EQ(CountOf(parts, "CF2"), 1);

    // The reverse case: the digits are still there, but this type prints no POSTNET, while the
    // business reply text is back.
    mailpiece.layout.type = MP_BUSINESS_ENVELOPE_NO_POSTNET;
    parts = Describe(Write());
    EXPECT_EQ(CountOf(parts, "CF2"), 0);
    EXPECT_EQ(CountOf(parts, "LBBUSINESS REPLY MAIL"), 1);
}

TEST_F(PclWriterTest, OnAPortTheBytesGoOutUnchanged) {
    // KVX.PRT sends the port to a file in the scratch directory, so the bytes that went out can be
    // compared with those of a plain file.
    WriteWholeFile(directory.File("KVX.PRT"), "LPT1:  printed.pcl\n");
    std::string file = Write({0, 1});
    ASSERT_EQ(result, RC_OK);
    WriteTo("LPT1:", {0, 1});
    ASSERT_EQ(result, RC_OK);
    ASSERT_EQ(closed, RC_OK);
    std::string printed = ReadWholeFile(directory.File("printed.pcl"));
    EXPECT_EQ(printed, file);
    // The stream uses bare line feeds, and a port must not turn them into carriage return and line
    // feed.
    EXPECT_EQ(printed.find('\r'), std::string::npos);
}

TEST_F(PclWriterTest, AFailedWriteEndsTheJobWithOneMessage) {
    WriteWholeFile(directory.File("KVX.PRT"), "LPT1:  printed.pcl\n");
    InjectWriteFailure(1000);
    WriteTo("LPT1:", {0, 1});
    InjectWriteFailure(-1);
    EXPECT_EQ(result, RC_WRITE_FAILED);
    // Writing and closing both report the failure, yet the user sees a single message.
    EXPECT_EQ(closed, RC_WRITE_FAILED);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Kestrova can't write to LPT1:");
    // A port that prints into a file never gets a piece of a job.
    EXPECT_FALSE(FileExists(directory.File("printed.pcl")));
}

TEST_F(PclWriterTest, AFontTextWithoutItsSizeFieldIsADamagedTable) {
    std::string table = FONT_TABLE;
    std::string field = "1,277,2,1,4,#.00,5,0,6,0,7,4148";
    // Only the first match is changed, which is Univers Normal. The #.00 in a font text is where
    // the writer puts the size, as in 08.0 for 8 points; with a fixed 10 in its place there is
    // nothing to fill in.
    table.replace(table.find(field), field.size(), "1,277,2,1,4,10,5,0,6,0,7,4148");
    WriteWholeFile(directory.File("KVXPCL5.FTI"), table);
    std::vector<std::string> parts = Describe(Write());
    EXPECT_EQ(result, RC_INVALID);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "File KVXPCL5.FTI is corrupted. Refer to the Kestrova User's Guide to find out how "
              "to fix this problem.");
    // The postage block text is the first to need font 0 Normal.
    EXPECT_EQ(CountOf(parts, "LBNO POSTAGE"), 0);
    EXPECT_EQ(CountOf(parts, "FF"), 0);
}

// The geometry's placements and the shipped font table, end to end.
class PclJobOfALaidOutDesignTest : public PclWriterTest {
   protected:
    void SetUp() override {
        PclWriterTest::SetUp();
        // Has to follow the base SetUp, which writes the small test table under the same name. The
        // design is cleared for the same reason: the hand placements must not survive into the
        // layout.
        CopyRuntimeFile("KVXPCL5.FTI", directory.path());
        mailpiece = Mailpiece{};
        ResetMailpieceContent();
        SetElementIdsAndLabels();
        SetDefaultInks();
        SetDefaultFonts("PCL5");
        SetLayoutPrinterType("PCL5");
        MailpieceSettings& settings = mailpiece.settings;
        settings.envelopeLength = 9500, settings.envelopeHeight = 4125;
        settings.trimMarks = settings.cornerMarks = settings.registrationMarks = 1;
        settings.idText = 1;
        settings.returnAddressLines = 3;
        std::strcpy(settings.inkNames[0].data(), "Black");
        // Printed after the lead these make 28 characters. At 7 points the line needs about 1769 +
        // 28 x 59 = 3421, too much for 3170, and at 6.5 points about 1643 + 28 x 51 = 3071.
        std::strcpy(mailpiece.permit.permitNumber, "12345");
        std::strcpy(mailpiece.permit.permitCity, "SOUTH SAN FRANCISCO");
        std::strcpy(mailpiece.permit.permitState, "CA");
        const char* lines[4] = {"ACME WIDGETS", "ATTN ~ ORDERS", "PO BOX 100",
                                "ANYTOWN NY 12345-6789"};
        for (int i = 0; i < 4; ++i) std::strcpy(mailpiece.address.lines[i].text, lines[i]);
        mailpiece.address.lineCount = 4;
        std::strcpy(mailpiece.postnet.zipDigits, "123456789");
        // The layout comes last, when fonts, printer type, settings and texts are in place. A
        // failure here is fatal in SetUp, so the test body does not run on a design without
        // positions.
        ASSERT_EQ(ComputeLayout(false), RC_OK);
    }
    // The layout measures with the start-up printer type again.
    void TearDown() override { SetLayoutPrinterType("PS1"); }
};

TEST_F(PclJobOfALaidOutDesignTest, EveryInstructionIsOneTheWriterMeans) {
    std::string stream = Write();
    ASSERT_EQ(result, RC_OK);
    // A # left in the stream would be a size field of the font table that was never filled in.
    EXPECT_EQ(stream.find('#'), std::string::npos);
    // The reader takes any two letters for a mnemonic, so text that escaped from a label or a
    // number written wrongly tends to show up as one that is not in this list.
    const std::vector<std::string> known = {"IN", "DT", "SP", "SC", "WU", "SD", "AD",
                                            "SS", "SA", "PA", "PD", "PU", "PR", "PW",
                                            "LB", "LO", "DI", "FT", "RR", "EA", "CF"};
    bool inHpgl = false;
    for (const PclToken& token : ReadPclStream(stream)) {
        // Tokens do not say which mode they came from, so it is followed here again. Outside
        // HP-GL/2 a plain byte is allowed, such as the line end after the last reset.
        if (token.kind == PclToken::ESCAPE) inHpgl = token.command == "%1B";
        if (!inHpgl) continue;
        EXPECT_NE(token.kind, PclToken::TEXT) << "stray byte " << token.command;
        if (token.kind == PclToken::HPGL) {
            EXPECT_NE(std::find(known.begin(), known.end(), token.command), known.end())
                << token.command << token.parameters;
        }
    }
    std::vector<std::string> parts = Describe(stream);
    EXPECT_EQ(CountOf(parts, "LBATTN - ORDERS"), 1);
    // Nine digits and the check digit give 10 x 5 bars and two frame bars.
    EXPECT_EQ(CountOf(parts, "RR20,120") + CountOf(parts, "RR20,45"), 52);
    // 21-point bold Univers measures 3170: the 26 characters of permit data
    // bring the 8-point permit line down to 6.5 points.
    EXPECT_TRUE(
        Contains(parts, {"SD1,277,2,1,4,06.5,5,0,6,0,7,4148", "SS",
                         "PU" + std::to_string(mailpiece.permit.line.x) + "," +
                             std::to_string(mailpiece.permit.line.y),
                         "LO1", "LBFIRST-CLASS MAIL PERMIT NO. 12345 SOUTH SAN FRANCISCO CA",
                         "SD1,277,2,1,4,21.0,5,0,6,3,7,4148"}));
}

}  // namespace
