// A laid-out design, the run-time files of a job in a scratch program
// directory, and the PostScript a job writes, for the output tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/configuration.h"
#include "model/char_widths.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "output/output_job.h"
#include "platform/program_directory.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"

// The settings that differ between designs; MakeDesign fixes all the others. It is filled in
// place, as in MakeDesign({MP_BUSINESS_CARD, 2, 1, true}), so callers depend on the order of the
// fields.
struct DesignChoice {
    MPType type = MP_BUSINESS_ENVELOPE;
    int outline = 1;        // BRMBlockType
    int postnetPosition = 1;
    bool perimeter = true;  // every mark and the ID text
};

// The design and the options are globals. A test calls MakeDesign, edits the globals, then calls
// Print or Export, which return the file's text and leave the job's code in result.
class PostScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Jobs read their run-time files from here, so a test may delete its copy of one without
        // touching the source.
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", directory.path().c_str());
        for (const char* name : {"KVX.PS", "KVX.MSG", "KVXPS1.FTI", "KVXPCL5.FTI", "KVX.PRT"})
            CopyRuntimeFile(name, directory.path());
        // Options outlive a test; without the resets, one test's copies or exposure would carry
        // into the next.
        printerSetup = PrinterSetup{};
        printOptions = PrintOptions{};
        epsOptions = EpsOptions{};
        paperPosition = PaperPosition{};
        // Width and height are in thousandths of an inch: 8500 by 11000 comes out as 612 by 792
        // points.
        std::strcpy(paperPosition.paperEntry, "Letter|           8500  11000");
        std::strcpy(paperPosition.horizontalSpacing, "00000");
        std::strcpy(paperPosition.verticalSpacing, "00000");
        std::strcpy(mailpieceFileName, "UNTITLED.KVX");
        setenv("SOURCE_DATE_EPOCH", "1798038425", 1);  // 3:07:05pm 12/23/26
        SetLayoutPrinterType("PS1");
    }
    // The variable belongs to the process, so later tests would inherit the fixed date.
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }

    // A complete design of the type, laid out.
    void MakeDesign(const DesignChoice& choice = DesignChoice{}) {
        // A test may call MakeDesign twice; starting afresh drops its edits to the first design.
        mailpiece = Mailpiece{};
        SetElementIdsAndLabels();
        SetDefaultInks();
        ResetMailpieceContent();
        Mailpiece& m = mailpiece;
        m.layout.type = choice.type;
        SetDefaultFonts("PS1");
        MailpieceSettings& s = m.settings;
        // Each kind of piece gets its size, whichever type was chosen.
        s.envelopeLength = 9500, s.envelopeHeight = 4125;
        s.cardLength = 6000, s.cardHeight = 4250;
        s.form3Length = 6000, s.form3Height = 4000;
        s.form4Length = 9500, s.form4Height = 4125;
        s.trimMarks = s.cornerMarks = s.registrationMarks = s.idText = choice.perimeter ? 1 : 0;
        s.returnAddressLines = 3;
        s.returnAddressLineWeight = 7;
        s.BRMBlockType = static_cast<std::int16_t>(choice.outline);
        s.postnetPosition = static_cast<std::int16_t>(choice.postnetPosition);
        // An ink's number is its place in this list: tests that set ink 4 expect a page named PMS
        // 286.
        const char* names[INK_COUNT] = {"Black", "Red", "Blue", "Green", "PMS 286", "Gold", "White", "All"};
        for (int ink = 0; ink < INK_COUNT; ++ink)
            std::snprintf(s.inkNames[ink].data(), INK_NAME_SIZE, "%s", names[ink]);
        // This relies on the order of the MPType values. The text is padded to 37 characters, here
        // 16 and 21 blanks.
        if (choice.type >= MP_COURTESY_ENVELOPE)
            std::snprintf(m.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-37s", "PLACE STAMP HERE");
        std::strcpy(m.permit.permitNumber, "1234");
        std::strcpy(m.permit.permitCity, "ANYTOWN");
        std::strcpy(m.permit.permitState, "NY");
        // Parentheses and the backslash are special in PostScript strings, so this address
        // exercises the escaping.
        SetAddress({"ACME (WEST) \\ CO", "123 MAIN ST", "ANYTOWN NY 12345-6789"}, "123456789");
        // A failed assertion leaves only MakeDesign; the calling test still goes on.
        ASSERT_EQ(ComputeLayout(false), RC_OK);
    }

    void SetAddress(std::initializer_list<const char*> lines, const char* zip) {
        AddressElement& address = mailpiece.address;
        int count = 0;
        // Emptying all lines first keeps a shorter address from showing the end of a longer one.
        for (TextLine& line : address.lines) line.text[0] = 0;
        for (const char* line : lines) std::snprintf(address.lines[count++].text, TEXT_LINE_SIZE, "%s", line);
        address.lineCount = static_cast<std::int16_t>(count);
        std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "%s", zip);
    }

    // Runs a print job into a file; returns what it wrote.
    std::string Print() {
        std::string name = directory.File("job.ps");
        // An earlier job's text can't pass for this one's: a job that writes nothing gives "".
        std::remove(name.c_str());
        std::snprintf(printerSetup.portName, sizeof printerSetup.portName, "%s", name.c_str());
        result = RunOutputJob(JOB_PS_PRINT, nullptr, 0, JobScreen{});
        return ReadWholeFile(name);
    }

    std::string Export(const std::string& fileName = "CARD.EPS") {
        std::string name = directory.File(fileName);
        std::remove(name.c_str());
        result = RunOutputJob(JOB_EPS_FILE, name.c_str(), 0, JobScreen{});
        return ReadWholeFile(name);
    }

    // Ghostscript's verdict on a PostScript text: "" when it ran cleanly,
    // otherwise what it said.
    std::string GhostscriptProblems(const std::string& text, const std::string& device = "nullpage",
                                    const std::string& extra = "") {
        std::string file = directory.File("render.ps");
        WriteWholeFile(file, text);
        std::string said;
        int status = RunCommand(std::string(KVX_GHOSTSCRIPT) +
                                    " -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=" + device + " " + extra +
                                    " " + file,
                                said);
        // Both signs count: a zero exit status and no "Error" in the output.
        if (status == 0 && said.find("Error") == std::string::npos) return "";
        // A silent failure still gives a text, so comparing with "" fails.
        return said.empty() ? "exit status " + std::to_string(status) : said;
    }

    static int Count(const std::string& text, const std::string& piece) {
        int count = 0;
        // The search resumes one character on, so overlapping finds count: "aa" is in "aaa" twice.
        for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
        return count;
    }

    // The text of the block that starts with the comment line "% * * * ... NAME"
    // up to the next comment line.
    static std::string Block(const std::string& text, const std::string& name) {
        std::size_t start = text.find(" " + name + "\n");
        if (start == std::string::npos) return "";
        start = text.find('\n', start) + 1;
        // Starting at the newline before the block finds a comment line that follows at once; end
        // is then start - 1 and the length 0.
        std::size_t end = text.find("\n% * ", start - 1);
        return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    }

    ScratchDirectory directory;
    ResultCode result{};
};
