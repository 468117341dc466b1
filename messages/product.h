// The product's own texts: what the program calls itself, its version as
// the files and the About box write it, the rights notice and where users
// are told to call.
#pragma once

// The program title on row 1 of the main screen and in the About box.
constexpr const char* PROGRAM_TITLE = "Kestrova Reply Mail Designer";
constexpr const char* PROGRAM_VERSION_TEXT = " Version 4.32";
constexpr const char* ABOUT_TITLE = "About Kestrova";
constexpr const char* RIGHTS_NOTICE = "(c) Halvern Software Inc. All rights reserved.";
constexpr const char* SUPPORT_TELEPHONE = "(503) 555-0142";
