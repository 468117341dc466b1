// The status that nearly every operation returns. RC_OK is success; any
// value from 1 to 999 is a message number of KVX.MSG or one of the codes
// below. Callers stop at the first value other than RC_OK and pass it up
// unchanged: the operation that detected a failure has already shown it.
#pragma once

#include <cstdint>

using ResultCode = int;

constexpr ResultCode RC_OK = 100;

constexpr ResultCode RC_DATA_NOT_AS_EXPECTED = 501;  // already shown
constexpr ResultCode RC_INVALID = 502;
constexpr ResultCode RC_CONFIG_NOT_ON_PATH = 505;
constexpr ResultCode RC_PROLOG_MISSING = 506;
constexpr ResultCode RC_DIRECTORY_UNREADABLE = 507;
constexpr ResultCode RC_OUT_OF_MEMORY = 518;
constexpr ResultCode RC_POSTNET_WITHOUT_ADDRESS = 519;
constexpr ResultCode RC_TOO_LONG = 521;
constexpr ResultCode RC_TOO_SHORT = 522;
constexpr ResultCode RC_TOO_HIGH = 523;
constexpr ResultCode RC_TOO_LOW = 524;
constexpr ResultCode RC_BAD_RATIO = 525;
constexpr ResultCode RC_EMPTY_NAME = 526;
constexpr ResultCode RC_CANNOT_OPEN = 527;
constexpr ResultCode RC_CANNOT_CREATE = 528;
constexpr ResultCode RC_PORT_CANNOT_OPEN = 529;
constexpr ResultCode RC_PORT_NAME_AS_FILE = 530;
constexpr ResultCode RC_CANNOT_READ = 532;
constexpr ResultCode RC_DOES_NOT_FIT = 535;
constexpr ResultCode RC_WRITE_FAILED = 536;
constexpr ResultCode RC_ZIP_REFUSED = 537;
constexpr ResultCode RC_USER_STOPPED = 540;
constexpr ResultCode RC_EMPTY_LIST = 541;
constexpr ResultCode RC_TARGET_EXISTS = 542;
constexpr ResultCode RC_PROGRAM_FILE = 543;
constexpr ResultCode RC_MUST_BREAK_DOWN = 544;
constexpr ResultCode RC_NO_FILE_MATCHED = 546;
constexpr ResultCode RC_NO_DIRECTORY_MATCHED = 547;

constexpr ResultCode RC_STAY_IN_PROGRAM = 998;
constexpr ResultCode RC_END_PROGRAM = 999;
