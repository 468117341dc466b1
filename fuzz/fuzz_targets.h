// The fuzz targets: one for each reader of the program's files. Each takes
// one input as the file's whole text, reads it with the program's own
// reader, and carries an accepted input on through the layout and every
// writer. The same functions run the saved corpus in the ordinary tests.
#pragma once

#include <string>

struct FuzzTarget {
    const char* name;  // the fuzz/corpus/ and fuzz/dictionaries/ names
    // "" when every check held for the input, otherwise what went wrong.
    std::string (*run)(const std::string& input);
};

// Every target, ended by one whose name is null.
extern const FuzzTarget FUZZ_TARGETS[];

// The target of the name; null when there is none.
const FuzzTarget* FindFuzzTarget(const std::string& name);
