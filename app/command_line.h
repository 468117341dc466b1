// Printing and exporting without the screen:
//   kvx export DESIGN.KVX OUT.EPS [--rotation 0|90|180|270]
//                                 [--separation composite|INK] [--anyway] [--overwrite]
//   kvx print DESIGN.KVX [--paper FILE.PPN] [--printer PS1|PCL5] [--copies N]
//                        [--separations all|composite|INK,...] [--orientation P|L|R|C]
//                        [--to FILE | --queue NAME] [--anyway] [--overwrite]
//   kvx check DESIGN.KVX [--printer PS1|PCL5] [--json] [--paper FILE.PPN]
//                        [--orientation P|L|R|C] [--queue NAME]
//   kvx proof DESIGN.KVX OUT.pdf|OUT.png [--dpi N] [--separation composite|INK]
//                                        [--overwrite]
//   kvx imb TRACKING [ROUTING]
//   kvx -h | --help | -V | --version
// Settings not given come from KVX.CFG as the screen would use them.
// Messages go to standard error, each line beginning "kvx: "; the exit
// statuses are those of app/exit_status.h.
#pragma once

// The design that `kvx DESIGN.KVX` opens on the screen; null when the
// arguments name none.
const char* DesignOnCommandLine(int argc, char** argv);
// True when the arguments ask for the command line rather than the screen.
bool IsCommandLine(int argc, char** argv);

// Runs the command; the process exit status (0 for success).
int RunCommandLine(int argc, char** argv);
