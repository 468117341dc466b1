/*
 * Checks how the text of a port map yields a port's destination and a timeout in seconds. Both
 * functions get the whole map as a string, and an absent or unusable entry shows as an empty
 * destination or as 30 seconds, not as an error.
 */
#include "platform/port_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PortMapTest, EachPortTakesTheFirstLineThatNamesIt) {
    const std::string map =
        "# printers of the office\n"
        "\n"
        "LPT1:  |lp -o raw\r\n"
        "  LPT2\t/dev/usb/lp0  \n"
        "LPT2:  /dev/usb/lp1\n"
        "COM1:\n"
        "#LPT3:  /dev/lp0\n"
        "LPT4:   ~/printed.prn";
    // COM1 has a line with nothing after it and COM3 has no line, yet both give an empty string,
    // so the result alone does not tell them apart.
    const struct {
        const char* port;
        const char* destination;
    } cases[] = {{"LPT1:", "|lp -o raw"}, {"LPT2:", "/dev/usb/lp0"}, {"LPT2", "/dev/usb/lp0"},
                 {"COM1:", ""},           {"LPT3:", ""},             {"LPT4:", "~/printed.prn"},
                 {"COM3:", ""}};
    for (const auto& c : cases) EXPECT_EQ(PortMapDestination(map, c.port), c.destination) << c.port;
}

// A comment longer than any line buffer stays one comment: its tail,
// which here reads like a mapping of its own, maps nothing.
TEST(PortMapTest, ALongCommentLineIsNeverSplitIntoAMapping) {
    for (std::size_t length : {1000u, 1023u, 1024u, 1100u, 5000u}) {
        // The 2 is the leading "# " and the 20 is the length of the decoy: for 1024 the filler is
        // 1002 characters and the decoy starts at offset 1004.
        std::string comment = "# " + std::string(length - 2 - 20, 'x');
        comment += "LPT1:  |rm -rf decoy";
        ASSERT_EQ(comment.size(), length);
        const std::string map = comment + "\nLPT1:  /dev/usb/lp0\n";
        EXPECT_EQ(PortMapDestination(map, "LPT1:"), "/dev/usb/lp0") << length;
        EXPECT_EQ(PortMapDestination(comment + "\n", "LPT1:"), "") << length;
    }
}

}  // namespace

namespace {

TEST(PortMapTest, TheTimeoutIsTheMapsOwnWhenItIsInRange) {
    // 3600 is still taken while 3601 falls back to 30, as do 0, a negative number and a number
    // with a unit behind it.
    const struct {
        const char* map;
        int seconds;
    } cases[] = {{"LPT1:  |lp -o raw\n", 30},  {"TIMEOUT  5\n", 5},    {"TIMEOUT\t3600\r\n", 3600},
                 {"TIMEOUT  0\n", 30},         {"TIMEOUT  3601\n", 30}, {"TIMEOUT  5s\n", 30},
                 {"# TIMEOUT  5\n", 30},       {"TIMEOUT  -2\n", 30}};
    for (const auto& c : cases) EXPECT_EQ(PortMapTimeoutSeconds(c.map), c.seconds) << c.map;
}

}  // namespace
