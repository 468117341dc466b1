// How wide the terminal is that standard output goes to.
#pragma once

// Its columns; 0 when standard output is no terminal (a pipe, a file) or
// the terminal does not say.
int StandardOutputColumns();
