// The command line: kvx export and kvx print without the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "files/mailpiece_file.h"
#include "platform/file_io.h"
#include "tests/app/command_line_fixture.h"

namespace {

// The bytes can repeat because Kvx fixes SOURCE_DATE_EPOCH: 1798038425 is 15:07:05 UTC on 23
// December 2026, the time expected in the header and in the identification text.
TEST_F(CommandLineTest, ExportWritesTheSameBytesTwice) {
    std::string eps = directory.File("OUT.EPS");
    ASSERT_EQ(Kvx("export " + design + " " + eps + " --rotation 90"), 0) << said;
    EXPECT_EQ(said, "");
    std::string first = ReadWholeFile(eps);
    // The first line with its newline is 24 characters and "%%Title:" is 8, so 38 characters reach
    // six letters into the file name.
    EXPECT_EQ(first.substr(0, 38), "%!PS-Adobe-2.0 EPSF-1.2\n%%Title:OUT.EP");
    EXPECT_NE(first.find("%%CreationDate:3:07:05pm 12/23/26\n"), std::string::npos);
    EXPECT_NE(first.find("DO EPS ROTATION"), std::string::npos);
    EXPECT_NE(first.find("(CARD.KVX 3:07:05pm 12/23/26)t"), std::string::npos);
    EXPECT_EQ(GhostscriptProblems(first, "nullpage", "-dEPSCrop"), "");
    // The second run writes to the same name because the title carries it; another name would
    // change the bytes. That in turn needs --overwrite.
    ASSERT_EQ(Kvx("export " + design + " " + eps + " --overwrite --rotation 90"), 0) << said;
    EXPECT_EQ(ReadWholeFile(eps), first);
}

// The bar code library is not loaded to start the program: only a design
// with an Intelligent Mail barcode loads it, when the code is encoded.
TEST_F(CommandLineTest, TheBarCodeLibraryIsLoadedOnlyToEncodeAnIntelligentMailBarcode) {
    const std::string eps = directory.File("OUT.EPS");
    // LD_DEBUG=libs makes the dynamic loader report its library searches on standard error, which
    // Kvx keeps in said. A library that is never loaded leaves no trace there.
    ASSERT_EQ(Kvx("export " + design + " " + eps, "LD_DEBUG=libs"), 0) << said;
    EXPECT_EQ(said.find("libzint"), std::string::npos) << said;
    EXPECT_EQ(ReadWholeFile(eps).find("INTELLIGENT MAIL BARCODE"), std::string::npos);

    // The program reads the design from disk, so the changed fields have to be laid out and saved
    // before the next run can see them.
    mailpiece.postnet.barCode = BAR_CODE_IMB;
    // Six digits of mailer ID and nine of serial number make up the 15 digits that the two fields
    // share in the code.
    std::strcpy(mailpiece.postnet.imb.mailerId, "123456");
    std::strcpy(mailpiece.postnet.imb.serialNumber, "000000042");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    Save();
    ASSERT_EQ(Kvx("export " + design + " " + eps + " --overwrite", "LD_DEBUG=libs"), 0) << said;
    EXPECT_NE(said.find("libzint"), std::string::npos) << said;
    EXPECT_NE(ReadWholeFile(eps).find("INTELLIGENT MAIL BARCODE"), std::string::npos);
}

TEST_F(CommandLineTest, PrintToAFileWithOptions) {
    std::string job = directory.File("JOB.PS");
    // The word composite asks for one page with the inks together, which the page comment names
    // COMPOSITE.
    ASSERT_EQ(Kvx("print " + design + " --to " + job + " --copies 3 --separations composite"), 0) << said;
    std::string text = ReadWholeFile(job);
    EXPECT_NE(text.find("/#copies 3 def\n"), std::string::npos);
    EXPECT_NE(text.find("%%Page: (COMPOSITE) 1\n"), std::string::npos);
    EXPECT_EQ(GhostscriptProblems(text), "");

    ASSERT_EQ(Kvx("print " + design + " --to " + job + " --overwrite --printer PCL5 --separations 0"), 0) << said;
    // A PCL job opens with the reset sequence, escape and E. The literal is split because E is a
    // hexadecimal digit and would otherwise be read as part of the \x1b escape.
    EXPECT_EQ(ReadWholeFile(job).substr(0, 2), "\x1b" "E");
}

TEST_F(CommandLineTest, AnInkNameChoosesEveryInkOfThatName) {
    // Inks 1 and 2 are both put to use and then given the same name, so one name has to stand for
    // two separations.
    mailpiece.address.line1Ink = 1;
    mailpiece.postageBlock.boxInk = 2;
    std::strcpy(mailpiece.settings.inkNames[1].data(), "Spot");
    std::strcpy(mailpiece.settings.inkNames[2].data(), "Spot");
    ASSERT_EQ(SaveMailpiece(design, false), RC_OK);
    std::string job = directory.File("JOB.PS");
    // The name is given in lower case although the design has "Spot", so the match must ignore
    // case. The list yields three pages: inks 1 and 2 by name, then ink 0 by number.
    ASSERT_EQ(Kvx("print " + design + " --to " + job + " --separations spot,0"), 0) << said;
    std::string text = ReadWholeFile(job);
    EXPECT_NE(text.find("%%Page: (Spot) 1\n"), std::string::npos);
    EXPECT_NE(text.find("%%Page: (Spot) 2\n"), std::string::npos);
    EXPECT_NE(text.find("%%Page: (Black) 3\n"), std::string::npos);
}

TEST_F(CommandLineTest, MissingDataIsRefusedUnlessAnyway) {
    // A zero first character makes the city an empty string, which counts as missing.
    mailpiece.permit.permitCity[0] = 0;
    ASSERT_EQ(SaveMailpiece(design, false), RC_OK);
    std::string eps = directory.File("OUT.EPS");
    // The question is printed as the reason for the refusal; no answer is read, and --anyway on
    // the command line takes the place of a Yes.
    EXPECT_NE(Kvx("export " + design + " " + eps), 0);
    EXPECT_NE(said.find("The following information is missing: PERMIT CITY. Do you want to create the EPS file anyway?"),
              std::string::npos)
        << said;
    EXPECT_FALSE(FileExists(eps));
    EXPECT_EQ(Kvx("export " + design + " " + eps + " --anyway"), 0) << said;
    EXPECT_TRUE(FileExists(eps));
}

TEST_F(CommandLineTest, FailuresSayWhyAndLeaveFilesAlone) {
    // The extension does not help: LPT1.EPS is still taken as the port's name.
    EXPECT_NE(Kvx("export " + design + " LPT1.EPS"), 0);
    EXPECT_NE(said.find("You can't use LPT1.EPS for a filename"), std::string::npos) << said;
    std::string old = directory.File("OLD.EPS");
    WriteWholeFile(old, "old");
    // Without --overwrite an existing output is refused, with a status of its own, and its
    // contents are compared to prove it was not touched.
    EXPECT_EQ(Kvx("export " + design + " " + old), EXIT_STATUS_OUTPUT_UNWRITABLE);
    EXPECT_NE(said.find("There is already a file named"), std::string::npos) << said;
    EXPECT_EQ(ReadWholeFile(old), "old");
    EXPECT_NE(Kvx("export " + directory.File("NONE.KVX") + " " + old), 0);
    EXPECT_NE(said.find("NONE.KVX"), std::string::npos) << said;
    EXPECT_EQ(Kvx("print " + design + " --copies 0"), 2);
    EXPECT_NE(said.find("copies"), std::string::npos);
    EXPECT_EQ(Kvx("export " + design), 2);
    // The target exists and --overwrite is absent, yet the complaint must be about the ink: the
    // options are checked before the output file.
    EXPECT_EQ(Kvx("print " + design + " --separations Mauve --to " + old), 2);
    EXPECT_NE(said.find("no ink is named Mauve"), std::string::npos) << said;
    // The command goes through a shell, where the two quotes pass an empty argument; without them
    // --to would be taken as the value of --separations.
    EXPECT_EQ(Kvx("print " + design + " --separations '' --to " + old), 2);  // a job of no pages
    // Compared once more at the end, since several of the runs above named this file as their
    // output.
    EXPECT_EQ(ReadWholeFile(old), "old");
}

// A name longer than the system takes, or a --to longer than the printer
// setup keeps, is a usage error: nothing is written under a cut name.
TEST_F(CommandLineTest, ANameTooLongIsRefusedAsUsage) {
    // 300 characters are more than the 255 bytes that Linux file systems commonly allow for one
    // name.
    const std::string longName = directory.File(std::string(300, 'n'));
    // Here each part is short enough for the system, and only the whole path is too long for --to.
    // The directory is created below so that its absence can't be the cause of the refusal.
    const std::string longPath = directory.File(std::string(150, 'd') + "/" + std::string(150, 'n'));
    ASSERT_EQ(mkdir(directory.File(std::string(150, 'd')).c_str(), 0700), 0);
    const std::string eps = directory.File("OUT.EPS");
    // The long name is tried as output, as design and as paper, across print, export, proof and
    // check.
    const std::string cases[] = {
        "print " + design + " --to " + longName,
        "print " + design + " --to " + longPath,
        "export " + design + " " + longName,
        "export " + longName + " " + eps,
        "print " + design + " --paper " + longName + " --to " + eps,
        "proof " + design + " " + longName + ".pdf",
        "check " + longName,
    };
    for (const std::string& arguments : cases) {
        EXPECT_EQ(Kvx(arguments), 2) << arguments;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the program's name.
        EXPECT_EQ(said.rfind("kvx: ", 0), 0u) << said;
        EXPECT_NE(said.find("file name too long"), std::string::npos) << said;
    }
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(directory.path(), entries));
    // The longest name the test itself made is the directory of 150 letters; a longer entry would
    // be a file written under a shortened form of the 300-letter name.
    for (const DirectoryEntry& entry : entries) EXPECT_LE(entry.name.size(), 150u) << entry.name;
    EXPECT_FALSE(FileExists(eps));
}

// A named pipe as the output is refused at once with a message, instead of
// holding the program until something reads it; the ports' devices are
// still the ports'.
TEST_F(CommandLineTest, ANamedPipeIsRefusedAtOnce) {
    const std::string pipe = directory.File("PIPE.EPS");
    // Opening a pipe for writing normally waits until a reader opens the other end, and no reader
    // ever comes here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The refusal must not depend on --overwrite, so export is tried with and without it.
    const std::string cases[] = {
        "export " + design + " " + pipe + " --overwrite",
        "export " + design + " " + pipe,
        "print " + design + " --to " + pipe + " --overwrite",
    };
    for (const std::string& arguments : cases) {
        // timeout ends a program that blocks with status 124.
        const int status = Kvx(arguments, "timeout 1");
        EXPECT_NE(status, 0) << arguments;
        EXPECT_NE(status, 124) << arguments;
        EXPECT_NE(said.find("PIPE.EPS"), std::string::npos) << said;
    }
}

// A copy of the program beside its run-time files but one: the job ends
// before a byte is written, with one message that names the file.
TEST_F(CommandLineTest, AMissingRunTimeFileIsOneMessageAndNoOutput) {
    struct MissingCase {
        const char* file;
        const char* said;
    };
    // The first case asks only that the message contain the file's name, the second also checks
    // the wording.
    const MissingCase cases[] = {
        {"KVX.PS", "KVX.PS"},
        {"KVXPS1.FTI", "kvx: File KVXPS1.FTI is missing"},
    };
    const char* runTimeFiles[] = {"KVX.CFG", "KVX.DEF", "KVX.MSG", "KVX.PS", "KVXPS1.FTI", "KVXPCL5.FTI", "KVX.PRT"};
    for (const MissingCase& c : cases) {
        // Each case has its own directory, so a file copied for one can't supply what another is
        // meant to lack.
        std::string bin = directory.File(std::string("without-") + c.file + "/");
        ASSERT_EQ(std::system(("mkdir -p " + bin + " && cp " + KVX_PROGRAM + " " + bin).c_str()), 0);
        for (const char* name : runTimeFiles)
            if (std::strcmp(name, c.file) != 0) CopyRuntimeFile(name, bin);
        std::string eps = directory.File("OUT.EPS");
        // Built by hand because Kvx runs the program from its usual place, beside a full set of
        // run-time files.
        std::string command = bin + "kvx export " + design + " " + eps + " 2>" + directory.File("stderr.txt");
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), EXIT_STATUS_RUN_TIME_FILE) << c.file;
        std::string text = ReadWholeFile(directory.File("stderr.txt"));
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        // One newline in the whole of standard error means one message and no second one from a
        // later step.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_FALSE(FileExists(eps)) << c.file;
    }
}

// The names in a directory but "..".
std::vector<std::string> Entries(const std::string& directory) {
    std::vector<DirectoryEntry> entries;
    std::vector<std::string> names;
    ListDirectory(directory, entries);
    for (const DirectoryEntry& entry : entries)
        if (entry.name != "..") names.push_back(entry.name);
    return names;
}

// Whether process `pid` runs `program` and has `path` open.
bool HasOpen(pid_t pid, const std::string& program, const std::string& path) {
    const std::string process = "/proc/" + std::to_string(pid);
    std::error_code gone;
    // Between fork and exec the child is still the test program and holds the test's own
    // descriptor of the pipe, so without this check it would match too early. The link gives a
    // resolved path, so program must contain no symbolic links. A process that has gone gives an
    // empty path and the answer is no.
    if (std::filesystem::read_symlink(process + "/exe", gone) != program) return false;
    for (const auto& entry : std::filesystem::directory_iterator(process + "/fd", gone)) {
        std::error_code unreadable;
        // A descriptor closed in the meantime gives an empty path, which matches nothing.
        if (std::filesystem::read_symlink(entry.path(), unreadable) == path) return true;
    }
    return false;
}

// A job stopped by a signal part of the way leaves its target as it was
// and nothing beside it: the program reads its prolog from a pipe that
// never delivers, so the job is caught with its output file open, a file
// that has no name until it is complete.
TEST_F(CommandLineTest, ASignalDuringAJobLeavesNoTemporaryFile) {
    const std::string bin = directory.File("bin/");
    const std::string out = directory.File("out/");
    ASSERT_EQ(std::system(("mkdir -p " + bin + " " + out + " && cp " + KVX_PROGRAM + " " + bin).c_str()), 0);
    // KVX.PS is left out of the list because the pipe below takes its name.
    for (const char* name : {"KVX.CFG", "KVX.DEF", "KVX.MSG", "KVXPS1.FTI", "KVXPCL5.FTI", "KVX.PRT"})
        CopyRuntimeFile(name, bin);
    ASSERT_EQ(mkfifo((bin + "KVX.PS").c_str(), 0600), 0);
    // A writer that writes nothing, and that the program does not inherit.
    const int prolog = open((bin + "KVX.PS").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(prolog, 0);
    const std::string program = bin + "kvx";
    const std::string target = out + "OUT.EPS";
    // The print job has to be turned with --orientation L because it is not started through Kvx,
    // which would supply the fixture's landscape settings; the envelope does not fit on the
    // shipped portrait page.
    const std::vector<std::vector<std::string>> jobs = {{"export", design, target, "--overwrite"},
                                                        {"print", design, "--to", target, "--overwrite",
                                                         "--orientation", "L"}};
    // Three signals, two jobs and two states of the target make twelve runs.
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        for (const std::vector<std::string>& job : jobs) {
            for (bool existing : {false, true}) {
                const std::string what = job[0] + (existing ? " over a file" : " to a new file");
                if (existing) WriteWholeFile(target, "old\n");
                // Started without a shell, so that child is the program's own process: the signal
                // reaches it directly and waitpid reports how it ended.
                pid_t child = fork();
                if (child == 0) {
                    std::vector<char*> arguments{const_cast<char*>(program.c_str())};
                    for (const std::string& word : job) arguments.push_back(const_cast<char*>(word.c_str()));
                    // execv needs the list to end with a null pointer. The strings belong to
                    // program and job, which outlive the call.
                    arguments.push_back(nullptr);
                    execv(program.c_str(), arguments.data());
                    // Reached only if execv fails; _exit leaves without running the test program's
                    // exit handlers a second time in the child.
                    _exit(127);
                }
                ASSERT_GT(child, 0);
                // Waits up to 1000 times 10 ms, about ten seconds, for the job to reach its
                // prolog.
                for (int wait = 0; wait < 1000 && !HasOpen(child, program, bin + "KVX.PS"); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // Taken while the job is held at the pipe, to show that an unfinished output has
                // no name in the directory even before the signal arrives.
                const std::vector<std::string> during = Entries(out);
                kill(child, number);
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                // The process must die of the signal itself; catching it and exiting with a status
                // would fail here.
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << what << " " << number;
                const std::vector<std::string> kept = existing ? std::vector<std::string>{"OUT.EPS"}
                                                               : std::vector<std::string>{};
                EXPECT_EQ(during, kept) << what;
                EXPECT_EQ(Entries(out), kept) << what << " " << number;
                if (existing) {
                    EXPECT_EQ(ReadWholeFile(target), "old\n") << what;
                    // Removed so that the next job again starts with no file at the target.
                    std::remove(target.c_str());
                }
            }
        }
    }
    // Kept open through all the runs, since closing it earlier would let the program reach the end
    // of its prolog.
    close(prolog);
}

TEST_F(CommandLineTest, HelpAndVersion) {
    EXPECT_EQ(Kvx("--help"), 0);
    // Help and version are looked for on standard output, where they can be piped, not among the
    // messages.
    EXPECT_NE(printed.find("kvx export DESIGN.KVX OUT.EPS"), std::string::npos);
    EXPECT_EQ(Kvx("--version"), 0);
    EXPECT_EQ(printed, "Kestrova Version 4.32\n");
}

}  // namespace

namespace {

TEST_F(CommandLineTest, ImbPrintsTheBarsOrWhyThereAreNone) {
    // The tracking code is 20 digits, here 01, 234, 567094 and 987654321, with a routing code of
    // 0, 5, 9 or 11 digits after it. Six digits fit none of these lengths, and 06 fails because
    // the second digit of a barcode identifier must be 0 to 4. Bad data ends with status 1, a
    // missing argument with 2.
    const struct {
        const char* arguments;
        int status;
        const char* printed;
        const char* said;  // a piece of standard error
    } cases[] = {
        {"imb 01234567094987654321 01234567891", 0,
         "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA\n", ""},
        {"imb 01234567094987654321", 0,
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT\n", ""},
        {"imb 01234567094987654321 123456", 1, "", "routing code"},
        {"imb 06234567094987654321", 1, "", "barcode identifier"},
        {"imb", 2, "", "imb needs a tracking code"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kvx(c.arguments), c.status) << c.arguments;
        EXPECT_EQ(printed, c.printed) << c.arguments;
        // An empty string is found in any text, so the rows that succeed set no condition on
        // standard error.
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

}  // namespace

namespace {

// With the shipped settings (Letter, portrait) the fixture's #10 envelope
// runs off the page: nothing is written, the refusal names both sizes and
// the orientation that holds it; turned, or --anyway, it prints.
TEST_F(CommandLineTest, APieceThatRunsOffThePaperIsNotPrinted) {
    // This assignment comes after the fixture's own in the command and replaces it. The directory
    // is never created, so no user settings are found and the shipped ones apply.
    const std::string shipped = "XDG_CONFIG_HOME=" + directory.File("no-settings");
    const std::string job = directory.File("JOB.PS");
    // The piece is 9.5 in wide and the portrait page 8.5 in; turned, the page offers 11 x 8.5 in,
    // which holds 9.5 x 4.125.
    EXPECT_EQ(Kvx("print " + design + " --to " + job, shipped), EXIT_STATUS_REFUSED);
    EXPECT_EQ(said,
              "kvx: The mailpiece (9.5 x 4.125 in) does not fit on Letter Portrait (8.5 x 11 in). It fits on "
              "Letter Landscape.\nkvx: not printed; --orientation L prints it turned; --anyway prints it as it "
              "is.\n");
    EXPECT_FALSE(FileExists(job));
    EXPECT_EQ(Kvx("check " + design + " --json", shipped), EXIT_STATUS_REFUSED);
    EXPECT_NE(printed.find("9.5 x 4.125 in on Letter Portrait (8.5 x 11 in)"), std::string::npos) << printed;

    // The small letter l is accepted like the capital one.
    ASSERT_EQ(Kvx("print " + design + " --to " + job + " --orientation l", shipped), 0) << said;
    EXPECT_NE(ReadWholeFile(job).find("%%Orientation:Landscape\n"), std::string::npos);
    // The turned job above has already written the file, so --overwrite is needed here, while
    // --anyway overrides the size check and keeps the page upright.
    ASSERT_EQ(Kvx("print " + design + " --to " + job + " --overwrite --anyway", shipped), 0) << said;
    EXPECT_NE(ReadWholeFile(job).find("%%Orientation:Portrait\n"), std::string::npos);
    // The status is not looked at, because the report covers other checks too; the test reads only
    // the line about the paper.
    Kvx("check " + design + " --orientation L", shipped);
    const std::size_t fit = printed.find("Mailpiece block fits the paper ");
    ASSERT_NE(fit, std::string::npos) << printed;
    // Cuts the report from the found text to the end of its line, so a pass on another line can't
    // satisfy the test.
    EXPECT_NE(printed.substr(fit, printed.find('\n', fit) - fit).find(" pass "), std::string::npos) << printed;
    EXPECT_EQ(Kvx("print " + design + " --orientation X", shipped), EXIT_STATUS_USAGE);
    EXPECT_NE(said.find("the orientation must be P, L, R or C, not X"), std::string::npos) << said;
}

}  // namespace
