// The status that nearly every operation returns. RC_OK is success; any
// other value is a failure or an answer that the operation's contract
// names. Callers stop at the first value other than RC_OK and pass it up
// unchanged: the operation that detected a failure has already shown it.
// A status is never dropped without saying why: the type is nodiscard, so
// every function that returns one is.
//
// The values are the ones the tests have always seen (RC_OK is 100, the
// failures mostly 5xx). A code is not a message number of KVX.MSG, though
// many share a value: messages/message_id.h names those. Nor is it an exit
// status: app/exit_status.h gives one per kind of failure.

#pragma once

#include <cstdint>

enum class [[nodiscard]] ResultCode : int {
    RC_CLOSE_FAILED = -1,  // a file or port did not close whole (nothing shown)

    // Answers of a question (the message box's No and Yes) and of the
    // check before a job.
    RC_DECLINED = 0,
    RC_GO_AHEAD = 1,

    // A dialog that a layout dialog opens over itself (a chooser, the
    // delivery-address breakdown) was cancelled.
    RC_NESTED_CANCELLED = 27,
    // The Save As browser was left without writing. It shares the value
    // with RC_NESTED_CANCELLED: no operation can give both.
    RC_NOT_WRITTEN = 27,

    RC_OK = 100,

    RC_DATA_NOT_AS_EXPECTED = 501,  // already shown
    RC_INVALID = 502,
    RC_CONFIG_NOT_ON_PATH = 505,
    RC_PROLOG_MISSING = 506,
    RC_DIRECTORY_UNREADABLE = 507,
    RC_BAD_WIDTH = 509,   // paper width refused
    RC_BAD_HEIGHT = 510,  // paper height refused
    RC_BAD_ACROSS = 513,  // no mailpiece across the page
    RC_BAD_DOWN = 514,    // no mailpiece down the page
    RC_OUT_OF_MEMORY = 518,
    RC_POSTNET_WITHOUT_ADDRESS = 519,
    RC_TOO_LONG = 521,
    RC_TOO_SHORT = 522,
    RC_TOO_HIGH = 523,
    RC_TOO_LOW = 524,
    RC_BAD_RATIO = 525,
    RC_EMPTY_NAME = 526,
    RC_CANNOT_OPEN = 527,
    RC_CANNOT_CREATE = 528,
    RC_PORT_CANNOT_OPEN = 529,
    RC_PORT_NAME_AS_FILE = 530,
    RC_PORT_NOT_READY = 531,
    RC_CANNOT_READ = 532,
    RC_DOES_NOT_FIT = 535,
    RC_WRITE_FAILED = 536,
    RC_ZIP_REFUSED = 537,
    RC_USER_STOPPED = 540,
    RC_EMPTY_LIST = 541,
    RC_TARGET_EXISTS = 542,
    RC_PROGRAM_FILE = 543,
    RC_MUST_BREAK_DOWN = 544,
    RC_MISSING_ACCEPTED = 545,  // go ahead: the user accepted missing data
    RC_NO_FILE_MATCHED = 546,
    RC_NO_DIRECTORY_MATCHED = 547,
    RC_PROOF_TOOL_MISSING = 548,  // Ghostscript is not on the PATH or cannot start

    RC_STAY_IN_PROGRAM = 998,
    RC_END_PROGRAM = 999,
};
using enum ResultCode;

// Drops a status whose failure has been shown where it happened, where the
// caller's own result stands (a preview redrawn after a dialog closed, a
// list refilled after the failure being reported, a notice whose message
// file failed and said so).

constexpr void AlreadyShown(ResultCode) {}

// The number a code stands for where a number is written: the key that a
// field editor or the menu surface passes on, a test's text.
constexpr int CodeNumber(ResultCode code) { return static_cast<int>(code); }
