/*
 * Takes the width from the kernel's window size, read afresh each call.
 */
#include "platform/output_width.h"

#include <sys/ioctl.h>
#include <unistd.h>

int StandardOutputColumns() {
    winsize size{};
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}
