// Makes the help index from the help text at build time:
//   kvx_make_help_index KVXDEMO.HLP KVXDEMO.HDX
// A help text that the program could not read whole fails the build.
#include <cstdio>
#include <string>
#include <vector>

#include "help/help_index_file.h"
#include "help/help_text_file.h"
#include "platform/file_io.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s HELP-TEXT-FILE HELP-INDEX-FILE\n", argv[0]);
        return 2;
    }
    HelpTextFile help;
    if (LoadHelpTextFile(argv[1], help) != RC_OK) {
        std::fprintf(stderr, "%s: can't read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::vector<HelpIndexEntry> entries;
    std::string problem;
    if (!MakeHelpIndex(help.text, entries, problem)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], problem.c_str());
        return 1;
    }
    FileHandle* index = OpenFile(argv[2], OpenMode::WRITE_TEXT);
    bool written = index != nullptr && WriteString(index, HelpIndexText(entries).c_str()) >= 0;
    if (written) {
        written = CloseFile(index) == RC_OK;
    } else if (index != nullptr) {
        AbandonFile(index);
    }
    if (!written) std::fprintf(stderr, "%s: can't write %s\n", argv[0], argv[2]);
    return written ? 0 : 1;
}
