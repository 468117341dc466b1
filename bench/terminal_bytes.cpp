// What the program costs its terminal: the bytes it writes for each menu key
// and the time from its start to the first drawn screen. The program runs on
// a pseudo-terminal of 80 x 25 with TERM=xterm-256color, started by its path
// so that it finds its run-time files beside it; the keys arrive as xterm
// sends them in keypad mode. Every run ends the program with Alt+F4 and
// checks that it exited.
//   build/bench/kvx_bench_terminal [--program PATH] [--runs N] [--title TEXT]
//                                  [--settle MS] [--verbose]
// The exit status is 0 when every run started, drew its screen, took its
// keys and ended on Alt+F4; the numbers themselves are only reported.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "bench/bench_process.h"
#include "bench/bench_report.h"

namespace {

using Clock = std::chrono::steady_clock;

// A full repaint of 80 x 25 is about 4 KB; a menu move should cost a small
// part of it, and the first screen should be up before a user notices.
constexpr std::size_t MOVE_TARGET_BYTES = 300;
constexpr double STARTUP_TARGET_MS = 20.0;
// Output closer together than this belongs to one burst.
constexpr int BURST_GAP_MS = 10;
constexpr int STARTUP_TIMEOUT_MS = 5000;
constexpr int EXIT_TIMEOUT_MS = 3000;

struct Options {
    std::string program = KVX_PROGRAM;
    std::string title = PROGRAM_TITLE;
    int runs = 5;
    // Quiet time that ends the answer to a key: longer than the pause a
    // menu makes after it opens.
    int settleMs = 300;
    bool verbose = false;
};

enum class KeyKind { MOVE, OTHER };

struct Key {
    const char* name;
    const char* bytes;
    KeyKind kind;
};

// Through the layout menu, the File menu with its Print menu, and the Help
// menu, without running a command.
const Key KEYS[] = {
    {"F10 (layout menu)", "\x1b[21~", KeyKind::OTHER},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Up", "\x1bOA", KeyKind::MOVE},
    {"F10 (menu bar)", "\x1b[21~", KeyKind::OTHER},
    {"Enter on File", "\r", KeyKind::OTHER},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Enter on Print", "\r", KeyKind::OTHER},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Esc (Print menu)", "\x1b", KeyKind::OTHER},
    {"Up", "\x1bOA", KeyKind::MOVE},
    {"Esc (File menu)", "\x1b", KeyKind::OTHER},
    {"Right (Help)", "\x1bOC", KeyKind::MOVE},
    {"Enter on Help", "\r", KeyKind::OTHER},
    {"Down", "\x1bOB", KeyKind::MOVE},
    {"Esc (Help menu)", "\x1b", KeyKind::OTHER},
    {"Left (File)", "\x1bOD", KeyKind::MOVE},
};
constexpr const char* ALT_F4 = "\x1b[1;3S";

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The text of terminal output without its control sequences, to find what
// a row shows.
std::string VisibleText(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c != 0x1b) {
            if (c >= 0x20) text += static_cast<char>(c);
            continue;
        }
        if (i + 1 >= bytes.size()) break;
        char kind = bytes[++i];
        if (kind == '[') {  // CSI: parameters, then a final byte 0x40-0x7e
            while (i + 1 < bytes.size() && (bytes[i + 1] < 0x40 || bytes[i + 1] > 0x7e)) ++i;
            ++i;
        } else if (kind == ']') {  // OSC: up to BEL or ST
            while (i + 1 < bytes.size() && bytes[i + 1] != '\a' && bytes[i + 1] != 0x1b) ++i;
            ++i;
        } else if (kind == '(' || kind == ')' || kind == '*' || kind == '+') {
            ++i;  // character set designation
        }
    }
    return text;
}

struct Session {
    pid_t pid = -1;
    int terminal = -1;
    Clock::time_point started;
    bool ended = false;  // the terminal reported the program gone
    int status = 0;
    bool reaped = false;
};

bool Start(const Options& options, Session& session) {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    session.started = Clock::now();
    session.pid = forkpty(&session.terminal, nullptr, nullptr, &size);
    if (session.pid < 0) {
        std::perror("forkpty");
        return false;
    }
    if (session.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(options.program.c_str(), options.program.c_str(), static_cast<char*>(nullptr));
        std::perror(options.program.c_str());
        _exit(127);
    }
    return true;
}

// Output that arrived within `waitMs`: appended to `bytes`; the time of
// the last byte goes to `last`. False when nothing came.
bool ReadWithin(Session& session, int waitMs, std::string& bytes, Clock::time_point& last) {
    if (session.ended) return false;
    struct pollfd ready {
        session.terminal, POLLIN, 0
    };
    int count = poll(&ready, 1, waitMs);
    if (count <= 0) return false;
    char buffer[8192];
    ssize_t got = read(session.terminal, buffer, sizeof buffer);
    if (got <= 0) {
        if (got == 0 || errno != EINTR) session.ended = true;
        return false;
    }
    last = Clock::now();
    bytes.append(buffer, static_cast<std::size_t>(got));
    return true;
}

// Everything written until the terminal has been quiet for `quietMs`.
std::string ReadUntilQuiet(Session& session, int quietMs) {
    std::string bytes;
    Clock::time_point last;
    while (ReadWithin(session, quietMs, bytes, last)) {
    }
    return bytes;
}

struct FirstScreen {
    bool drawn = false;
    double firstByteMs = 0;
    double drawnMs = 0;  // the last byte of the burst that shows the title
    std::size_t bytes = 0;
};

// Reads bursts until one has shown the title and then paused.
FirstScreen WaitForFirstScreen(const Options& options, Session& session) {
    FirstScreen screen;
    std::string bytes;
    Clock::time_point last;
    bool titleShown = false;
    while (Milliseconds(session.started, Clock::now()) < STARTUP_TIMEOUT_MS) {
        std::size_t before = bytes.size();
        if (ReadWithin(session, BURST_GAP_MS, bytes, last)) {
            if (before == 0) screen.firstByteMs = Milliseconds(session.started, last);
            titleShown = titleShown || VisibleText(bytes).find(options.title) != std::string::npos;
            continue;
        }
        if (session.ended) break;
        if (titleShown) {
            screen.drawn = true;
            screen.drawnMs = Milliseconds(session.started, last);
            break;
        }
    }
    screen.bytes = bytes.size();
    if (!screen.drawn && options.verbose) std::fprintf(stderr, "%s\n", VisibleText(bytes).c_str());
    return screen;
}

bool Reap(Session& session, int waitMs) {
    Clock::time_point until = Clock::now() + std::chrono::milliseconds(waitMs);
    while (!session.reaped && Clock::now() < until) {
        pid_t gone = waitpid(session.pid, &session.status, WNOHANG);
        if (gone == session.pid) {
            session.reaped = true;
            break;
        }
        std::string ignored;
        Clock::time_point last;
        if (!ReadWithin(session, 20, ignored, last) && session.ended) usleep(1000);
    }
    return session.reaped;
}

// Alt+F4 on an unchanged design ends the program at once.
bool EndWithAltF4(Session& session) {
    if (!session.ended && write(session.terminal, ALT_F4, std::strlen(ALT_F4)) < 0)
        std::perror("write");
    bool exited = Reap(session, EXIT_TIMEOUT_MS);
    if (!exited) {
        kill(session.pid, SIGTERM);
        Reap(session, EXIT_TIMEOUT_MS);
        if (!session.reaped) {
            kill(session.pid, SIGKILL);
            waitpid(session.pid, &session.status, 0);
        }
    }
    close(session.terminal);
    return exited && WIFEXITED(session.status) && WEXITSTATUS(session.status) == 0;
}

struct KeyCost {
    const Key* key;
    std::size_t bytes;
    double firstByteMs;  // from the key to the first byte of its answer
    double lastByteMs;   // ... and to its last byte
};

bool SendKeys(const Options& options, Session& session, std::vector<KeyCost>& costs) {
    for (const Key& key : KEYS) {
        Clock::time_point sent = Clock::now();
        if (write(session.terminal, key.bytes, std::strlen(key.bytes)) < 0) {
            std::perror("write");
            return false;
        }
        std::string bytes;
        Clock::time_point last = sent;
        Clock::time_point first = sent;
        while (ReadWithin(session, options.settleMs, bytes, last)) {
            if (first == sent) first = last;
        }
        if (session.ended) {
            std::fprintf(stderr, "the program ended after %s\n", key.name);
            return false;
        }
        costs.push_back({&key, bytes.size(), Milliseconds(sent, first), Milliseconds(sent, last)});
        if (options.verbose) std::printf("    %-20s %s\n", key.name, VisibleText(bytes).c_str());
    }
    return true;
}

void ReportKeys(const std::vector<KeyCost>& costs) {
    std::printf(
        "Bytes written per key, and the time from the key to the first and the last byte of the "
        "answer:\n");
    for (const KeyCost& cost : costs)
        std::printf("  %-20s %6zu bytes  %7.1f ms %7.1f ms\n", cost.key->name, cost.bytes,
                    cost.firstByteMs, cost.lastByteMs);
    std::vector<double> all;
    std::vector<double> moves;
    for (const KeyCost& cost : costs) {
        all.push_back(static_cast<double>(cost.bytes));
        if (cost.key->kind == KeyKind::MOVE) moves.push_back(static_cast<double>(cost.bytes));
    }
    double moveMax = moves.empty() ? 0 : *std::max_element(moves.begin(), moves.end());
    std::printf("All %zu keys: median %.0f bytes, max %.0f bytes\n", all.size(), Median(all),
                *std::max_element(all.begin(), all.end()));
    std::printf(
        "Menu moves (%zu arrow keys): median %.0f bytes, max %.0f bytes; target under %zu: %s\n",
        moves.size(), Median(moves), moveMax, MOVE_TARGET_BYTES,
        Verdict(moveMax < static_cast<double>(MOVE_TARGET_BYTES)));
}

bool ParseOptions(int argc, char** argv, Options& options) {
    return ParseBenchOptions(argc, argv,
                             {{"--program", &options.program},
                              {"--title", &options.title},
                              {"--runs", &options.runs, 1},
                              {"--settle", &options.settleMs, 1},
                              {"--verbose", &options.verbose}},
                             "[--program PATH] [--runs N] [--title TEXT] [--settle MS] [--verbose]");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    std::signal(SIGPIPE, SIG_IGN);
    // The locale decides between UTF-8 line drawing and the ACS characters.
    const char* locale = std::getenv("LC_ALL");
    if (locale == nullptr || *locale == 0) locale = std::getenv("LC_CTYPE");
    if (locale == nullptr || *locale == 0) locale = std::getenv("LANG");
    std::printf("%s on a pseudo-terminal of 80 x 25, TERM=xterm-256color, locale %s, %d runs\n",
                options.program.c_str(), locale != nullptr && *locale != 0 ? locale : "C",
                options.runs);
    std::vector<double> firstBytes;
    std::vector<double> drawn;
    std::vector<KeyCost> costs;
    bool sound = true;
    for (int run = 0; run < options.runs; ++run) {
        Session session;
        if (!Start(options, session)) return 1;
        FirstScreen screen = WaitForFirstScreen(options, session);
        if (!screen.drawn) {
            std::fprintf(stderr, "run %d: no screen with \"%s\" within %d ms (%zu bytes)\n",
                         run + 1, options.title.c_str(), STARTUP_TIMEOUT_MS, screen.bytes);
            EndWithAltF4(session);
            return 1;
        }
        firstBytes.push_back(screen.firstByteMs);
        drawn.push_back(screen.drawnMs);
        std::size_t late = ReadUntilQuiet(session, options.settleMs).size();
        if (run == 0) {
            std::printf("First screen: %zu bytes, then %zu more before the first key\n",
                        screen.bytes, late);
            sound = SendKeys(options, session, costs) && sound;
        }
        if (!EndWithAltF4(session)) {
            std::fprintf(stderr, "run %d: the program did not end with status 0 on Alt+F4\n",
                         run + 1);
            sound = false;
        }
    }
    if (!costs.empty()) ReportKeys(costs);
    double medianDrawn = Median(drawn);
    std::printf("Start to first byte: median %.1f ms, max %.1f ms\n", Median(firstBytes),
                *std::max_element(firstBytes.begin(), firstBytes.end()));
    std::printf(
        "Start to first drawn screen: median %.1f ms, max %.1f ms; target under %.0f ms: %s\n",
        medianDrawn, *std::max_element(drawn.begin(), drawn.end()), STARTUP_TARGET_MS,
        Verdict(medianDrawn < STARTUP_TARGET_MS));
    std::printf("Alt+F4 ended every run with status 0: %s\n", sound ? "yes" : "NO");
    return sound ? 0 : 1;
}
