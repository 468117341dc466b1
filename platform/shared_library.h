// Functions of a shared library that only some work needs, found when that
// work first asks for them, so that starting the program (a one-shot
// export above all) does not pay for loading the library. A library once
// loaded stays loaded until the program ends; asking again finds it there.
#pragma once

#include <string>

// The address of function `name` of `library` (a file name the dynamic
// loader searches for, as a soname), or null with the loader's reason in
// `why` when the library or the function cannot be found.
void* LibraryFunction(const char* library, const char* name, std::string& why);
