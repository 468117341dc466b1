// The PostScript print stream and the EPS files: what they say, and that a
// real PostScript interpreter prints them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "files/output_stream.h"
#include "output/postscript_text.h"
#include "output/postscript_writer.h"
#include "platform/file_io.h"
#include "tests/output/grey_page.h"
#include "tests/output/postscript_fixture.h"

namespace {

using PostScriptWriterTest = PostScriptTest;

// One row of settings for both a print job and an EPS export. The print job uses orientation,
// exposure and lateral reverse from it, the export uses rotation, and separation serves both.
struct RenderCase {
    MPType type;
    int outline;
    int postnetPosition;
    char orientation;
    int rotation;
    std::int16_t separation;  // print choice; EPS option
    bool negative;
    bool lateral;
};

// The rows are a sample, not all combinations: between them they use each orientation, each
// quarter turn, three outlines, three POSTNET positions and both exposures. Only errors from the
// interpreter are looked for here; the look of the page is tested elsewhere.
TEST_F(PostScriptWriterTest, EveryKindOfOutputRunsInGhostscript) {
    const RenderCase cases[] = {
        {MP_BUSINESS_ENVELOPE, 1, 1, 'P', 0, SEPARATION_ALL, false, false},
        {MP_BUSINESS_CARD, 2, 1, 'L', 90, SEPARATION_COMPOSITE, true, false},
        {MP_BUSINESS_ENVELOPE_NO_POSTNET, 3, 1, 'R', 180, 0, false, true},
        {MP_BUSINESS_CARD_NO_POSTNET, 1, 1, 'C', 270, SEPARATION_ALL, true, true},
        {MP_COURTESY_ENVELOPE, 1, 2, 'P', 90, SEPARATION_COMPOSITE, false, false},
        {MP_COURTESY_CARD, 1, 3, 'L', 270, 0, true, true},
        {MP_BUSINESS_FORM3, 2, 1, 'C', 0, SEPARATION_ALL, false, false},
        {MP_BUSINESS_FORM4, 3, 1, 'R', 180, SEPARATION_COMPOSITE, true, false},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " orientation " << c.orientation
                                        << " rotation " << c.rotation);
        // This renews the design but not the options, so each option that a row varies is set
        // again below.
        MakeDesign({c.type, c.outline, c.postnetPosition, true});
        mailpiece.address.line1Ink = 3;
        mailpiece.fim.ink = INK_WHITE;
        paperPosition.orientation = c.orientation;
        paperPosition.across = 1;
        paperPosition.down = 2;
        // The choices form a list that ends at LIST_END; here it has a single entry.
        printOptions.separations[0] = c.separation;
        printOptions.separations[1] = LIST_END;
        printOptions.exposure = c.negative ? 'N' : 'P';
        printOptions.lateralReverse = c.lateral;
        printOptions.copies = 2;
        std::string printed = Print();
        ASSERT_EQ(result, RC_OK);
        EXPECT_EQ(GhostscriptProblems(printed), "");
        epsOptions.rotation = static_cast<std::int16_t>(c.rotation);
        // The export gets a single ink where the print job gets all of them. Ink 3 is the one
        // given to the first address line above, so that line belongs to the exported separation.
        epsOptions.separation = c.separation == SEPARATION_ALL ? std::int16_t{3} : c.separation;
        std::string exported = Export();
        ASSERT_EQ(result, RC_OK);
        // EPSCrop makes Ghostscript take the page size from the BoundingBox, so that comment has
        // to be readable too.
        EXPECT_EQ(GhostscriptProblems(exported, "nullpage", "-dEPSCrop"), "");
    }
}

TEST_F(PostScriptWriterTest, EpsBoundingBoxIsTheLayoutAreaAndHasNoPageStructure) {
    MakeDesign();
    // Layout sizes are in thousandths of an inch and a point is 1/72 inch, so a length of 4125 is
    // 297 points. The box holds whole points, hence the rounding.
    int width = RoundPointsHalfUp(ToPoints(mailpiece.layout.sheetWidth));
    int height = RoundPointsHalfUp(ToPoints(mailpiece.layout.sheetHeight));
    for (int rotation : {0, 90, 180, 270}) {
        epsOptions.rotation = static_cast<std::int16_t>(rotation);
        std::string eps = Export();
        // A quarter turn either way swaps the sides of the box; a half turn leaves them.
        bool turned = rotation == 90 || rotation == 270;
        std::string box = "0 0 " + std::to_string(turned ? height : width) + " " +
                          std::to_string(turned ? width : height);
        EXPECT_NE(eps.find("%!PS-Adobe-2.0 EPSF-1.2\n%%Title:CARD.EPS\n"), std::string::npos);
        EXPECT_NE(eps.find("%%BoundingBox:" + box + "\n%%TemplateBox:" + box + "\n%%EndComments\n"),
                  std::string::npos);
        // The search starts after the procedure set, whose own definitions may well use words such
        // as gsave or clip. Only what the job itself writes is held to the list.
        std::string written = eps.substr(eps.find("%%EndProcSet"));
        for (const char* absent : {"%%Page:", "gsave", "grestore", "clip", "showpage", "currentfile closefile",
                                   "/#copies", "letter"})
            EXPECT_EQ(written.find(absent), std::string::npos) << absent;
        EXPECT_EQ(Count(eps, "BEGIN MAILPIECE OBJECT"), 1);
        // With rotation 0 the whole block is left out, rather than written with a turn of nothing.
        EXPECT_EQ(eps.find("DO EPS ROTATION") != std::string::npos, rotation != 0);
    }
    epsOptions.rotation = 90;
    // The shift is by the unturned width. Turning by -90 sends (x, y) to (y, -x), and the shift
    // makes that (y, width - x), so the piece lands with its corner at 0 0 in a box as wide as the
    // piece was high.
    EXPECT_NE(Export().find("DO EPS ROTATION\n0 " + std::to_string(width) + " translate -90 rotate\n"),
              std::string::npos);
    // The EPS rotation is still 90 here, yet a print job must ignore it. Its BoundingBox is the
    // paper's, not the layout's.
    std::string printed = Print();
    EXPECT_EQ(printed.find("EPS ROTATION"), std::string::npos);
    EXPECT_NE(printed.find("%%BoundingBox:0 0 612 792\n"), std::string::npos);
}

// An EPS file placed on a grey page, as a layout program places it: the
// file turns the mailpiece as a whole, so its white frame lies just inside
// the BoundingBox and nothing is painted outside it, whatever the rotation.
TEST_F(PostScriptWriterTest, AnEpsFilePaintsOnlyInsideItsBoundingBox) {
    MakeDesign({MP_BUSINESS_CARD, 2, 1, true});
    for (int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        epsOptions.rotation = static_cast<std::int16_t>(rotation);
        std::string eps = Export();
        ASSERT_EQ(result, RC_OK);
        int left = 0, bottom = 0, right = 0, top = 0;
        // In a scanf format "%%" stands for one percent sign, so four of them match the two that
        // open the comment. The result 4 means that all four numbers were read.
        ASSERT_EQ(std::sscanf(eps.c_str() + eps.find("%%BoundingBox:"), "%%%%BoundingBox:%d %d %d %d", &left,
                              &bottom, &right, &top),
                  4);
        // The box starts at 0 0, so right and top are its size. The page adds 36 points on each
        // side, which leaves a grey border where stray marks would show.
        const int margin = 36, width = right + 2 * margin, height = top + 2 * margin;
        // The grey fill comes first, so that white paint shows up as well as black. Inside save
        // and restore, showpage is made to do nothing, or a showpage in the placed file would end
        // the page early. The translate moves the box to the inside of the border.
        std::string page = "%!PS\n<< /PageSize [" + std::to_string(width) + " " + std::to_string(height) +
                           "] >> setpagedevice\n0.5 setgray 0 0 " + std::to_string(width) + " " +
                           std::to_string(height) + " rectfill\nsave\n/showpage {} def\n" +
                           std::to_string(margin) + " " + std::to_string(margin) + " translate\n" + eps +
                           "restore\nshowpage\n";
        std::string file = directory.File("placed.ps");
        WriteWholeFile(file, page);
        std::string said;
        // At 72 dots to the inch one dot is one point, so the BoundingBox numbers can be used as
        // dot positions below.
        ASSERT_EQ(RunCommand(std::string(KVX_GHOSTSCRIPT) + " -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r72 "
                                 "-sOutputFile=" + directory.File("placed.pgm") + " " + file,
                             said),
                  0)
            << said;
        GreyPage grey = ReadGreyMap(ReadWholeFile(directory.File("placed.pgm")));
        ASSERT_EQ(grey.width, width);
        ASSERT_EQ(grey.height, height);
        // Dots counted from the top: the box spans these columns and rows.
        // A stroke that ends on a dot's edge may darken (or whiten) that dot
        // too: one dot round the box is allowed.
        const int x0 = margin + left, x1 = margin + right, y0 = height - margin - top, y1 = height - margin - bottom;
        int outside = 0;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                // The box's own columns run from x0 to x1 - 1, so this test lets in x0 - 1 on the
                // left and x1 on the right. With x0 at 36, column 35 is forgiven and column 34 is
                // not. The rows work the same way.
                bool inside = column >= x0 - 1 && column <= x1 && row >= y0 - 1 && row <= y1;
                // The corner dot lies in the border, so it gives the grey to compare with,
                // whatever value the device makes of 0.5.
                if (!inside && grey.Dot(column, row) != grey.Dot(0, 0)) ++outside;
            }
        EXPECT_EQ(outside, 0);
        // These four dots lie one dot inside the middle of each side. They must be white, which
        // shows that the frame turned with the piece and reaches all four edges of the box.
        EXPECT_EQ(grey.Dot(x0 + 1, (y0 + y1) / 2), 255);
        EXPECT_EQ(grey.Dot(x1 - 2, (y0 + y1) / 2), 255);
        EXPECT_EQ(grey.Dot((x0 + x1) / 2, y0 + 1), 255);
        EXPECT_EQ(grey.Dot((x0 + x1) / 2, y1 - 2), 255);
    }
}

TEST_F(PostScriptWriterTest, HeaderPrologAndTrailer) {
    MakeDesign();
    // The title must be the bare file name, without its directories.
    std::strcpy(mailpieceFileName, "/home/pat/jobs/CARD.KVX");
    std::string printed = Print();
    const std::string header =
        "%!PS-Adobe-3.0\n%%Title:CARD.KVX\n%%Creator:Kestrova Version  Version 4.32\n"
        "%%CreationDate:3:07:05pm 12/23/26\n%%Copyright:";
    EXPECT_EQ(printed.substr(0, header.size()), header);
    // The prolog is read from the same copy that the job used and must stand in the output
    // unchanged, between BeginProlog and EndProlog.
    std::string prolog = ReadWholeFile(directory.File("KVX.PS"));
    EXPECT_NE(printed.find("%%DocumentSuppliedProcSets:KVX_Dict 0 0\n%%BoundingBox:0 0 612 792\n"
                           "%%DocumentMedia:Letter 612 792 0 () ()\n%%Orientation:Portrait\n%%Pages:1\n"
                           "%%EndComments\n%%BeginProlog\n" +
                           prolog + "%%EndProlog\n%%BeginSetup\n"),
              std::string::npos);
    const std::string trailer =
        "showpage restore\n%%PageTrailer\n% * * * * * * * TRAILER\n\n%%Trailer\n_E end\n%%EOF\n"
        "currentfile closefile\n";
    // The trailer must be the very last bytes. In a print stream "currentfile closefile" follows
    // EOF; the EPS test requires that it be absent there.
    EXPECT_EQ(printed.substr(printed.size() - trailer.size()), trailer);
}

// Lines that begin with "%%" are structuring comments; the comment that
// opens every block is an ordinary one, "% * * * * * * * NAME".
TEST_F(PostScriptWriterTest, OnlyStructuringCommentsBeginWithTwoPercentSigns) {
    // Lines are matched by how they begin, so a keyword that takes a value ends in its colon or
    // blank. A new structuring comment in the output has to be added here. The printed text
    // includes the prolog from KVX.PS, whose lines must obey the rule as well.
    const std::string keywords[] = {
        "%%Title:", "%%Creator:", "%%CreationDate:", "%%Copyright:", "%%DocumentProcSets:",
        "%%DocumentSuppliedProcSets:", "%%BoundingBox:", "%%TemplateBox:", "%%EndComments",
        "%%BeginProcSet:", "%%EndProcSet", "%%BeginSetup", "%%EndSetup", "%%Page:",
        "%%PageTrailer", "%%Trailer", "%%EOF", "%%DocumentMedia:", "%%Orientation:", "%%Pages:",
        "%%BeginProlog", "%%EndProlog", "%%BeginFeature: *PageSize ", "%%EndFeature", "%%BeginPageSetup",
        "%%EndPageSetup"};
    MakeDesign();
    // Copies, negative exposure and lateral reverse each write a block of their own in a print
    // job; turning them on brings those blocks under the check.
    printOptions.copies = 2;
    printOptions.exposure = 'N';
    printOptions.lateralReverse = 1;
    // Both jobs run before the first pass of the loop, the print job first.
    for (const std::string& text : {Print(), Export()}) {
        std::istringstream lines(text);
        int blockComments = 0;
        for (std::string line; std::getline(lines, line);) {
            // Block comments are tested first, so that one opened with two percent signs fails on
            // its first four characters instead of as an unknown keyword.
            if (line.find(" * * * * * * * ") != std::string::npos) {
                EXPECT_EQ(line.substr(0, 4), "% * ") << line;
                ++blockComments;
            } else if (line.rfind("%%", 0) == 0) {
                bool known = false;
                for (const std::string& keyword : keywords) known = known || line.rfind(keyword, 0) == 0;
                EXPECT_TRUE(known) << line;
            }
        }
        // Without this count, a text that had lost its block comments would pass unnoticed.
        EXPECT_GT(blockComments, 15);
    }
}

// Every paper is asked for by its size, inside the setup, where a spooler
// finds and replaces it; the copies are set there too.
TEST_F(PostScriptWriterTest, CopiesAndPaperSetup) {
    MakeDesign();
    std::string printed = Print();
    // With the default options no copy count is written at all.
    EXPECT_EQ(printed.find("#copies"), std::string::npos);
    printOptions.copies = 3;
    printed = Print();
    // The count is set before the "[{" that opens the paper request, so a refused paper can't undo
    // it.
    EXPECT_NE(printed.find("%%BeginSetup\n% * * * * * * * SET NUMBER OF COPIES\n/#copies 3 def\n[{\n"),
              std::string::npos);
    // A paper as the user's list has it, and the forms it must take in the output.
    struct PaperCase {
        const char* entry;
        const char* media;  // DocumentMedia and the feature: name width height
        const char* size;
    };
    // Sizes become whole points: A4 is 8267 by 11690, which is 595.2 by 841.7 points and so 595
    // 842. In the name, trailing blanks are dropped and inner ones become hyphens, since a blank
    // would split it into two values: "Card-4 1/4 x 6" is written "Card-4-1/4-x-6".
    const PaperCase papers[] = {
        {"Letter|           8500  11000", "Letter 612 792", "612 792"},
        {"Legal|            8500  14000", "Legal 612 1008", "612 1008"},
        {"A4|               8267  11690", "A4 595 842", "595 842"},
        {"Ledger|           11000 17000", "Ledger 792 1224", "792 1224"},
        {"Envelope-#10|     4125  9500", "Envelope-#10 297 684", "297 684"},
        {"Envelope-#6 3/4|  3625  6500", "Envelope-#6-3/4 261 468", "261 468"},
        {"Card-4 1/4 x 6|   4250  6000", "Card-4-1/4-x-6 306 432", "306 432"},
        {"Custom|           12000 18000", "Custom 864 1296", "864 1296"},
    };
    for (const PaperCase& paper : papers) {
        std::strcpy(paperPosition.paperEntry, paper.entry);
        printed = Print();
        const std::string media = paper.media;
        // The expected names have no blanks left, so the first blank ends the name.
        const std::string name = media.substr(0, media.find(' '));
        EXPECT_NE(printed.find("\n%%DocumentMedia:" + media + " 0 () ()\n"), std::string::npos) << paper.entry;
        EXPECT_NE(printed.find(std::string("\n%%BoundingBox:0 0 ") + paper.size + "\n"), std::string::npos);
        // The request runs under "stopped", so a device that refuses the size doesn't end the job.
        // The mark put down by "[" lets cleartomark remove whatever the failed request left on the
        // stack. The dictionary is opened only after that.
        EXPECT_NE(printed.find("[{\n%%BeginFeature: *PageSize " + name + "\n<</PageSize [" + paper.size +
                               "]>> setpagedevice\n%%EndFeature\n} stopped cleartomark\nKVX_Dict begin\n"),
                  std::string::npos)
            << paper.entry;
        EXPECT_LT(printed.find("%%BeginFeature"), printed.find("%%EndSetup"));
    }
}

// The steps of the page setup must come in this order: save, orientation, lateral reverse,
// negative exposure. The later ones work in the turned page's coordinates, so their width depends
// on the orientation.
TEST_F(PostScriptWriterTest, OrientationLateralReverseAndNegativeExposure) {
    MakeDesign();
    // The width is that of the page as turned, in points, written with four decimals.
    struct OrientationCase {
        char letter;
        const char* text;
        const char* pageWidth;
    };
    // For L, the shift and turn send (x, y) to (612 - y, x), so a page 792 wide and 612 high fits
    // the upright Letter sheet. P needs no operator, so only its comment line is written.
    const OrientationCase cases[] = {
        {'P', "%%BeginPageSetup\nsave\n% * * * * * * * SET ORIENTATION\n", "612.0000"},
        {'L', "%%BeginPageSetup\nsave\n% * * * * * * * SET ORIENTATION\n612 0 translate 90 rotate\n", "792.0000"},
        {'R', "%%BeginPageSetup\nsave\n% * * * * * * * SET ORIENTATION\n612 792 translate 180 rotate\n",
         "612.0000"},
        {'C', "%%BeginPageSetup\nsave\n% * * * * * * * SET ORIENTATION\n0 792 translate -90 rotate\n",
         "792.0000"},
    };
    printOptions.lateralReverse = 1;
    printOptions.exposure = 'N';
    for (const OrientationCase& c : cases) {
        paperPosition.orientation = c.letter;
        std::string printed = Print();
        // R turns the sheet upside down but keeps its proportions, so it still counts as Portrait.
        const bool turned = c.letter == 'L' || c.letter == 'C';
        EXPECT_NE(printed.find(std::string("\n%%Orientation:") + (turned ? "Landscape" : "Portrait") + "\n"),
                  std::string::npos);
        // Mirroring alone would put the page at negative x; with the shift, x becomes pageWidth -
        // x. On a landscape Letter page, x 0 goes to 792 and 792 goes to 0.
        EXPECT_NE(printed.find(std::string(c.text) + "% * * * * * * * SET UP LATERAL REVERSE\n" + c.pageWidth +
                               " 0 translate -1 1 scale\n% * * * * * * * SET UP NEGATIVE EXPOSURE\n/CatProcs\n"),
                  std::string::npos)
            << c.letter;
        EXPECT_NE(printed.find(std::string("0.0 0.0 moveto\n") + c.pageWidth + " 0.0 lineto\n"), std::string::npos);
        // The fill over the whole page is the last step of the setup, so the mailpiece is painted
        // over it and not under it.
        EXPECT_NE(printed.find("1 setgray fill\n%%EndPageSetup\n"), std::string::npos);
    }
}

TEST_F(PostScriptWriterTest, EverySeparationIsAPageWithTheMarksAndIdText) {
    MakeDesign();
    // Moving all address lines to ink 4 leaves the address alone on the second page, with the rest
    // of the design in black.
    mailpiece.address.line1Ink = 4;
    mailpiece.address.otherLinesInk = 4;
    printOptions.separations[0] = SEPARATION_ALL;
    std::string printed = Print();
    // Only inks that the design uses get a page: two here, though eight are named.
    EXPECT_EQ(Count(printed, "%%Page:"), 2);
    std::size_t second = printed.find("%%Page: (PMS 286) 2\n%%BeginPageSetup\nsave\n");
    ASSERT_NE(printed.find("%%Page: (Black) 1\n%%BeginPageSetup\nsave\n"), std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The first part also holds the header and the prolog, so the counts below require that the
    // prolog doesn't contain these block names.
    std::string first = printed.substr(0, second);
    std::string last = printed.substr(second);
    // Marks and ID text have to be repeated on each separation, because the printed sheets are
    // lined up and told apart by them.
    for (const std::string& page : {first, last}) {
        EXPECT_EQ(Count(page, "TRIM_MARKS"), 1);
        EXPECT_EQ(Count(page, "CORN_MARKS"), 1);
        EXPECT_EQ(Count(page, "REG_MARKS"), 1);
        EXPECT_EQ(Count(page, "ID TEXT"), 1);
    }
    EXPECT_NE(first.find("(Black)t"), std::string::npos);
    EXPECT_EQ(first.find("ADDRESS_BLOCK"), std::string::npos);
    EXPECT_NE(last.find("(PMS 286)t"), std::string::npos);
    EXPECT_NE(last.find("ADDRESS_BLOCK"), std::string::npos);
    // The FIM is still black, so it must be missing from the page of ink 4.
    EXPECT_EQ(last.find("FIM"), std::string::npos);

    // A composite puts all inks on one page, and the label and the ID text then say COMPOSITE in
    // place of an ink's name.
    printOptions.separations[0] = SEPARATION_COMPOSITE;
    printed = Print();
    EXPECT_EQ(Count(printed, "%%Page:"), 1);
    EXPECT_NE(printed.find("%%Page: (COMPOSITE) 1\n"), std::string::npos);
    EXPECT_NE(printed.find("(COMPOSITE)t"), std::string::npos);
}

TEST_F(PostScriptWriterTest, PageLinesNameTheInkAsTyped) {
    // The page's label is the ink's name as a string: a parenthesis or a
    // control byte (a damaged file) can neither end it nor start a line.
    MakeDesign();
    std::strcpy(mailpiece.settings.inkNames[0].data(), "PMS (286) \\ 2");
    // A carriage return ends a PostScript comment. Written raw, it would leave showpage on a line
    // of its own, to be run as an operator.
    std::strcpy(mailpiece.settings.inkNames[4].data(), "Gold\rshowpage");
    mailpiece.address.line1Ink = 4;
    mailpiece.address.otherLinesInk = 4;
    printOptions.separations[0] = SEPARATION_ALL;
    std::string printed = Print();
    ASSERT_EQ(result, RC_OK);
    // Each parenthesis and the backslash gets a backslash before it, so the one typed backslash is
    // written as two.
    EXPECT_NE(printed.find("\n%%Page: (PMS \\(286\\) \\\\ 2) 1\n%%BeginPageSetup\n"), std::string::npos);
    // The carriage return is byte 13, which is 015 in octal.
    EXPECT_NE(printed.find("\n%%Page: (Gold\\015showpage) 2\n%%BeginPageSetup\n"), std::string::npos);
    EXPECT_NE(printed.find("(PMS \\(286\\) \\\\ 2)t\n"), std::string::npos);
    EXPECT_EQ(printed.find('\r'), std::string::npos);
}

// A file name's bytes outside printable ASCII stand in the title comment
// as they do in a page's ink name, "\ddd"; even the longest such name
// leaves the title one line of its own.
TEST_F(PostScriptWriterTest, TitleAndPageCommentsEscapeNamesAlike) {
    MakeDesign();
    // The two bytes are one accented letter in UTF-8: C3 is octal 303 and 84 is octal 204, hence
    // the escaped form expected below.
    const std::string name = "K\xc3\x84RTE";
    std::snprintf(mailpiece.settings.inkNames[0].data(), INK_NAME_SIZE, "%s", name.c_str());
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "%s", directory.File(name + ".KVX").c_str());
    // Choosing ink 0 alone makes the renamed ink the label of page 1.
    printOptions.separations[0] = 0;
    printOptions.separations[1] = LIST_END;
    const std::string escaped = "K\\303\\204RTE";
    std::string printed = Print();
    ASSERT_EQ(result, RC_OK);
    EXPECT_NE(printed.find("\n%%Title:" + escaped + ".KVX\n%%Creator:"), std::string::npos);
    EXPECT_NE(printed.find("\n%%Page: (" + escaped + ") 1\n"), std::string::npos);
    std::string exported = Export(name + ".EPS");
    ASSERT_EQ(result, RC_OK);
    EXPECT_NE(exported.find("\n%%Title:" + escaped + ".EPS\n%%Creator:"), std::string::npos);
    // The raw bytes may not turn up anywhere in either text, not only in the title.
    for (const std::string& text : {printed, exported})
        EXPECT_EQ(text.find_first_of("\x80\x84\xc3"), std::string::npos);

    // The name comes to 254 bytes, close to the 255 that common file systems allow. Escaped, its
    // 250 accented bytes take four characters each, 1000 in all, which is what puts a strain on
    // the title line.
    std::string longest;
    while (longest.size() < 250) longest += "\xc3\x84";
    longest += ".EPS";
    exported = Export(longest);
    ASSERT_EQ(result, RC_OK);
    std::size_t title = exported.find("\n%%Title:");
    ASSERT_NE(title, std::string::npos);
    std::size_t next = exported.find('\n', title + 1);
    // The line after the title must be the next comment, which shows that nothing of the long name
    // ran over.
    EXPECT_EQ(exported.compare(next, 12, "\n%%Creator:K"), 0);
    EXPECT_LT(next - title, std::size_t{LINE_BUFFER_SIZE});
    EXPECT_EQ(GhostscriptProblems(exported), "");
}

TEST_F(PostScriptWriterTest, WhiteElementsAreWrittenWhiteWithoutBackdrops) {
    MakeDesign();
    mailpiece.fim.ink = INK_WHITE;
    mailpiece.postnet.ink = INK_WHITE;
    std::string printed = Print();
    // After "u", which opens the block, g sets the fill and G the stroke. The value 1 is white, so
    // bars and outlines are both covered.
    EXPECT_EQ(Block(printed, "FIM").substr(0, 21), "u\n1 g\n1 G\n0 j\n0 J\n1 M");
    EXPECT_EQ(Block(printed, "POSTNET").substr(0, 10), "u\n1 g\n1 G\n");
    // The light grey backdrop must be missing from the whole text, as both elements that would
    // have one are white.
    EXPECT_EQ(printed.find(".93 g"), std::string::npos);
    // Back in black, the FIM has to get its backdrop again. This shows that the search above
    // looked for the right text; the POSTNET stays white.
    mailpiece.fim.ink = 0;
    printed = Print();
    EXPECT_EQ(Block(printed, "FIM").substr(0, 14), "u\n.93 g\n.93 G\n");
}

TEST_F(PostScriptWriterTest, CourtesyReplyHasNoBusinessReplyBlocksAndNoPostnetFor21To24) {
    // Blocks that belong to business reply mail only.
    const char* business[] = {"BRM_BLOCK", "BRM_TEXT", "PERMIT_TEXT", "HORIZ_BARS", "POST_PAID_TEXT_LINE"};
    // The two designs are opposites: the courtesy card has a POSTNET and none of the business
    // blocks, the other card has all of those and no POSTNET. Neither group may depend on the
    // other.
    MakeDesign({MP_COURTESY_CARD, 1, 1, true});
    std::string printed = Print();
    ASSERT_EQ(result, RC_OK);
    for (const char* block : business) EXPECT_EQ(printed.find(block), std::string::npos) << block;
    EXPECT_NE(printed.find("POSTNET"), std::string::npos);
    MakeDesign({MP_BUSINESS_CARD_NO_POSTNET, 1, 1, true});
    printed = Print();
    for (const char* block : business) EXPECT_NE(printed.find(block), std::string::npos) << block;
    EXPECT_EQ(printed.find("POSTNET"), std::string::npos);
}

TEST_F(PostScriptWriterTest, PostnetBarsByZipLength) {
    MakeDesign();
    // The bar count follows from the code's form: five bars for each digit and for one check
    // digit, plus a frame bar at either end. Five digits give 6 * 5 + 2 = 32, nine give 52 and
    // eleven give 62. The backdrop is a width in thousandths of an inch.
    struct ZipCase {
        const char* digits;
        int bars;
        int backdrop;
    };
    const ZipCase zips[] = {{"12345", 32, 1450}, {"123456789", 52, 2380}, {"12345678901", 62, 2850}};
    for (const ZipCase& zip : zips) {
        std::strcpy(mailpiece.postnet.zipDigits, zip.digits);
        std::string block = Block(Print(), "POSTNET");
        // Each bar is filled on its own, and the backdrop's fill makes one more.
        EXPECT_EQ(Count(block, "f\n"), zip.bars + 1) << zip.digits;  // and the backdrop
        char corner[64];
        // This is the backdrop's upper right corner: its width to the right of the code's origin
        // and 125 above it.
        std::snprintf(corner, sizeof corner, "L\n%.4f %.4f L\n",
                      ToPoints(mailpiece.postnet.x + zip.backdrop), ToPoints(mailpiece.postnet.y + 125));
        EXPECT_NE(block.find(corner), std::string::npos) << zip.digits;
    }
}

TEST_F(PostScriptWriterTest, PostnetBarsStepInSinglePrecision) {
    MakeDesign();
    std::strcpy(mailpiece.postnet.zipDigits, "12345");
    std::string block = Block(Print(), "POSTNET");
    // A five-digit code has 32 bars, so the last one stands 31 steps from the first. The steps are
    // added one by one in float, since x + 31 * step may round differently in the four decimals
    // that are written. Widening x to double or multiplying would move the expected text.
    float x = ToPoints(mailpiece.postnet.x);
    for (int bar = 0; bar < 31; ++bar) x += ToPoints(46);
    char last[64];
    std::snprintf(last, sizeof last, "%.4f %.4f m\n", x, ToPoints(mailpiece.postnet.y));
    EXPECT_NE(block.find(last), std::string::npos) << block.substr(block.size() - 200);
}

TEST_F(PostScriptWriterTest, AddressIsOneObjectUnlessLineOneDiffers) {
    MakeDesign();
    std::string block = Block(Print(), "ADDRESS_BLOCK");
    // A z line sets the font and is written once for each text object, while t shows one line.
    // Three lines under one z are therefore a single object.
    EXPECT_EQ(Count(block, " z\n"), 1);
    EXPECT_EQ(Count(block, ")t\n"), 3);
    EXPECT_NE(block.find(" 14.4000 0 0 z\n"), std::string::npos);

    // One z can't serve two styles, so the first line becomes an object by itself and the rest
    // start a second one.
    mailpiece.address.lines[0].style = STYLE_BOLD;
    block = Block(Print(), "ADDRESS_BLOCK");
    EXPECT_EQ(Count(block, " z\n"), 2);
    EXPECT_NE(block.find("/Helvetica-Bold "), std::string::npos);
    char second[64];
    // The second object must start at the laid-out position of line two, not at one worked out
    // from line one.
    std::snprintf(second, sizeof second, "[1 0 0 1 %.4f %.4f]e\n(123 MAIN ST)t\n",
                  ToPoints(mailpiece.address.lines[1].x), ToPoints(mailpiece.address.lines[1].y));
    EXPECT_NE(block.find(second), std::string::npos) << block;

    // With the style back to normal only the ink differs, and that alone must split the address.
    // The composite puts both inks on one page, so both objects appear in the same block.
    mailpiece.address.lines[0].style = STYLE_NORMAL;
    mailpiece.address.otherLinesInk = INK_WHITE;
    printOptions.separations[0] = SEPARATION_COMPOSITE;
    block = Block(Print(), "ADDRESS_BLOCK");
    EXPECT_EQ(Count(block, " z\n"), 2);
    EXPECT_NE(block.find("u\n1 g\n1 G\n"), std::string::npos);
}

TEST_F(PostScriptWriterTest, PermitTextSizeSteps) {
    // The number n counts the characters of permit number, city and state, without the blanks
    // between them.
    struct SizeCase {
        int brmSize, n, brmFont, permitFont, expected;
    };
    // The permit text starts at size 8 and shrinks as it grows longer: beside 19-point BRM text,
    // 13 characters keep 8, 14 take 7, 28 take 6 and 30 take 5. The last rows vary the fonts,
    // which can cost a further point: 30 characters in font 6 beside font 3 come to 4.
    const SizeCase cases[] = {
        {19, 30, 2, 2, 5},  {19, 28, 2, 2, 6}, {19, 14, 2, 2, 7}, {19, 13, 2, 2, 8},
        {21, 36, 2, 2, 5},  {21, 24, 2, 2, 7}, {16, 33, 2, 2, 8}, {16, 21, 2, 2, 6},
        {14, 40, 2, 2, 8},  {19, 10, 0, 2, 7}, {19, 10, 3, 0, 8}, {19, 30, 3, 6, 4},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(PermitTextSize(8, c.permitFont, c.brmSize, c.brmFont, c.n), c.expected)
            << c.brmSize << " " << c.n << " " << c.brmFont << " " << c.permitFont;

    MakeDesign({MP_BUSINESS_CARD, 1, 1, true});
    std::strcpy(mailpiece.permit.permitNumber, "123456789012");
    std::strcpy(mailpiece.permit.permitCity, "SOUTH SAN FRANCI");
    std::strcpy(mailpiece.permit.permitState, "CA");  // 30 characters
    // The expected reduction holds only for this BRM size, so a change in the layout's default is
    // caught here and not as a puzzling font line.
    ASSERT_EQ(mailpiece.brmText.line.size, 19);
    std::string block = Block(Print(), "PERMIT_TEXT");
    // The design keeps its stored size; the smaller one exists only in the output. By the table
    // above 30 characters cost three points, and the second number, the line spacing, is the
    // written size plus 2.
    int stored = mailpiece.permit.line.size;
    std::string font = "/Helvetica " + std::to_string(stored - 3) + " " + std::to_string(stored - 1) + " 0 0 z\n";
    EXPECT_NE(block.find(font), std::string::npos) << block;
    EXPECT_NE(block.find("(FIRST-CLASS MAIL PERMIT NO. 123456789012 SOUTH SAN FRANCI CA)t"), std::string::npos);
}

TEST_F(PostScriptWriterTest, PermitTextSizeGoesByTheFontsWritten) {
    // A design made for a PCL 5 printer: BRM text in Univers (PCL 0),
    // permit text in CG Times (PCL 1). Its EPS file is written in Helvetica
    // and Times, neither of them narrow: the permit text keeps its size.
    std::strcpy(printerSetup.printerType, "PCL5");
    SetLayoutPrinterType("PCL5");
    MakeDesign({MP_BUSINESS_CARD, 1, 1, true});
    // MakeDesign sets the PS1 default fonts whatever the printer, so the PCL font numbers are put
    // in by hand after it.
    mailpiece.brmText.line.font = 0;
    mailpiece.permit.line.font = 1;
    std::string block = Block(Export(), "PERMIT_TEXT");
    ASSERT_EQ(result, RC_OK);
    // The size is read after the export, and the second half of the test uses it again as its
    // starting point.
    int stored = mailpiece.permit.line.size;
    std::string font = "/Times-Roman " + std::to_string(stored) + " " + std::to_string(stored + 2) + " 0 0 z\n";
    EXPECT_NE(block.find(font), std::string::npos) << block;

    // Printed in PostScript numbering, font 0 is the narrow Avant Garde.
    std::strcpy(printerSetup.printerType, "PS1");
    SetLayoutPrinterType("PS1");
    MakeDesign({MP_BUSINESS_CARD, 1, 1, true});
    mailpiece.brmText.line.font = 0;
    mailpiece.permit.line.font = 6;
    block = Block(Print(), "PERMIT_TEXT");
    // The permit number, city and state have 4 + 7 + 2 = 13 characters, too few to cost a point at
    // BRM size 19. The one point lost here comes from the fonts alone.
    font = "/Times-Roman " + std::to_string(stored - 1) + " " + std::to_string(stored + 1) + " 0 0 z\n";
    EXPECT_NE(block.find(font), std::string::npos) << block;
}

TEST_F(PostScriptWriterTest, BrmTextWidthByFontSizeAndStyle) {
    MakeDesign();
    TextLine& brm = mailpiece.brmText.line;
    struct WidthCase {
        int font, size;
        FontStyle style;
        Inch1000 width;
    };
    // Widths are in thousandths of an inch. For a label size the 19-point width is scaled and
    // rounded: 2616 * 10 / 19 is 1376.8, so 1377, and 3020 * 14 / 19 is 2225.3, so 2225.
    const WidthCase cases[] = {
        {0, 19, STYLE_NORMAL, 2616}, {2, 19, STYLE_BOLD, 3020},        {2, 21, STYLE_ITALIC, 3274},
        {4, 21, STYLE_BOLD_ITALIC, 3763}, {6, 21, STYLE_NORMAL, 3192}, {6, 21, STYLE_BOLD, 3338},
        // The label sizes: the 19-point widths scaled.
        {0, 10, STYLE_NORMAL, 1377}, {2, 14, STYLE_BOLD, 2225}, {6, 10, STYLE_BOLD, 1589},
    };
    for (const WidthCase& c : cases) {
        brm.font = static_cast<FontIndex>(c.font);
        brm.size = static_cast<std::uint8_t>(c.size);
        brm.style = c.style;
        Inch1000 width = 0;
        EXPECT_EQ(BrmTextWidthPS(width), RC_OK);
        EXPECT_EQ(width, c.width) << c.font << " " << c.size;
    }
    // Messages are caught only from here on, so the count of one belongs to the refused size
    // below.
    ShownErrors shown;
    // Size 12 has no width and isn't scaled from another: the call must fail and tell the user
    // once.
    brm.size = 12;
    Inch1000 width = 0;
    EXPECT_EQ(BrmTextWidthPS(width), RC_DATA_NOT_AS_EXPECTED);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(PostScriptWriterTest, TypedTextPrintsAsItWasTyped) {
    MakeDesign();
    // Balanced parentheses would pass even unescaped, so the check on the address below looks at
    // the stream itself for the backslashes.
    std::strcpy(mailpiece.permit.permitCity, "ST. (OLD) TOWN");
    std::string printed = Print();
    ASSERT_EQ(result, RC_OK);
    EXPECT_NE(printed.find("(ACME \\(WEST\\) \\\\ CO)t"), std::string::npos);
    std::string said;
    std::string file = directory.File("text.ps");
    WriteWholeFile(file, printed);
    // The txtwrite device gives back the page's text, here to standard output. It must read as
    // typed, with the escapes undone by the interpreter.
    ASSERT_EQ(RunCommand(std::string(KVX_GHOSTSCRIPT) + " -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + file, said), 0);
    EXPECT_NE(said.find("ACME (WEST) \\ CO"), std::string::npos) << said;
    EXPECT_NE(said.find("ST. (OLD) TOWN"), std::string::npos) << said;
}

// ISOLatin1Encoding has the minus sign where "-" is: the prolog's
// re-encoding gives that character the hyphen, which text taken from the
// page reads as U+002D.
TEST_F(PostScriptWriterTest, TheHyphenPrintsAsAHyphen) {
    MakeDesign();
    std::string file = directory.File("hyphen.ps");
    WriteWholeFile(file, Print());
    ASSERT_EQ(result, RC_OK);
    std::string said;
    const std::string textOfPage = " -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- ";
    // The design has a hyphen in the ZIP code of the address and another in the permit line, so
    // two separate text blocks are checked.
    ASSERT_EQ(RunCommand(std::string(KVX_GHOSTSCRIPT) + textOfPage + file, said), 0);
    EXPECT_NE(said.find("12345-6789"), std::string::npos) << said;
    EXPECT_NE(said.find("FIRST-CLASS"), std::string::npos) << said;
    // The three bytes are the UTF-8 form of the minus sign. Finding the hyphens above doesn't rule
    // out a minus sign elsewhere on the page.
    EXPECT_EQ(said.find("\xE2\x88\x92"), std::string::npos) << "a minus sign (U+2212) in " << said;
}

TEST_F(PostScriptWriterTest, MissingPrologWritesNothing) {
    MakeDesign();
    // Only the scratch copy goes; the next test gets a new one from SetUp.
    std::remove(directory.File("KVX.PS").c_str());
    std::string printed = Print();
    EXPECT_EQ(result, RC_PROLOG_MISSING);
    EXPECT_EQ(printed, "");
    WriteWholeFile(directory.File("OLD.EPS"), "old");
    // Export would delete the old file first, so the job is run directly. The prolog has to be
    // looked for before the output is opened, or a failed export would empty the user's existing
    // file.
    result = RunOutputJob(JOB_EPS_FILE, directory.File("OLD.EPS").c_str(), 0, JobScreen{});
    EXPECT_EQ(result, RC_PROLOG_MISSING);
    EXPECT_EQ(ReadWholeFile(directory.File("OLD.EPS")), "old");
}

TEST_F(PostScriptWriterTest, FailedWriteIsOneMessage) {
    MakeDesign();
    ShownErrors shown;
    // The failure strikes when part of the job has already been written, not at the opening of the
    // file.
    InjectWriteFailure(3000);
    Print();
    // The failure setting outlives the job, so it is switched off before anything else writes.
    InjectWriteFailure(-1);
    EXPECT_EQ(result, RC_WRITE_FAILED);
    // Writes that fail after the first must stay silent. This is an assertion because the next
    // line reads the first message.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Kestrova can't write to"), std::string::npos);
}

// The whole text of two known jobs, the date masked, against the files
// kept under tests/output/golden. KVX_UPDATE_GOLDEN=1 rewrites them.
std::string MaskDate(std::string text) {
    const std::string date = "3:07:05pm 12/23/26";
    // The search goes on from the place just replaced; the mask doesn't contain the date, so the
    // loop ends. The date must match the one fixed in SetUp.
    for (std::size_t at = text.find(date); at != std::string::npos; at = text.find(date, at))
        text.replace(at, date.size(), "<DATE>");
    return text;
}

void ExpectGolden(const std::string& text, const std::string& name) {
    std::string path = std::string(KVX_SOURCE_DIR) + "/tests/output/golden/" + name;
    // The kept file is stored with its date masked, and the comparison still runs after a rewrite.
    // An update run therefore passes on the new text, and the changed files have to be read
    // through by hand.
    if (std::getenv("KVX_UPDATE_GOLDEN") != nullptr) WriteWholeFile(path, MaskDate(text));
    EXPECT_EQ(MaskDate(text), ReadWholeFile(path)) << name;
}

TEST_F(PostScriptWriterTest, KnownJobsReadAsBefore) {
    // The first job combines many settings in one text: two pieces on the sheet, spacing between
    // them, a bold first line, a second ink, two copies and negative exposure.
    MakeDesign({MP_BUSINESS_ENVELOPE, 2, 1, true});
    mailpiece.address.lines[0].style = STYLE_BOLD;
    mailpiece.postageBlock.boxInk = 1;
    paperPosition.across = 1;
    paperPosition.down = 2;
    std::strcpy(paperPosition.verticalSpacing, "00500");
    printOptions.copies = 2;
    printOptions.exposure = 'N';
    ExpectGolden(Print(), "business_envelope_two_up.ps");
    ASSERT_EQ(result, RC_OK);
    // The new design clears the edits to the first one, but the print options and paper position
    // stay as set above while the EPS file is written.
    MakeDesign({MP_COURTESY_CARD, 1, 2, false});
    epsOptions.rotation = 270;
    ExpectGolden(Export(), "courtesy_card_270.eps");
    ASSERT_EQ(result, RC_OK);
}

}  // namespace
