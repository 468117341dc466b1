#include "app/headless_run.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_io.h"
#include "platform/terminal_mapping.h"
#include "ui/keys.h"

namespace {

// After this many answers without the program ending, the run is stopped:
// a screen that takes none of them would otherwise wait for ever.
constexpr int ANSWER_LIMIT = 300;

struct NamedKey {
    std::string name;
    KeyCode key;
};

constexpr int FUNCTION_KEYS = 10;  // F1 to F10, KEY_F1 onwards

std::vector<NamedKey> MakeNamedKeys() {
    std::vector<NamedKey> keys = {
        {"Enter", KEY_RETURN},         {"Esc", KEY_ESC},
        {"Tab", KEY_TAB},              {"Shift+Tab", KEY_SHIFT_TAB},
        {"Backspace", KEY_BACK_SPACE}, {"Space", KEY_SPACE},
        {"Up", KEY_UP},                {"Down", KEY_DOWN},
        {"Left", KEY_LEFT},            {"Right", KEY_RIGHT},
        {"Home", KEY_HOME},            {"End", KEY_END},
        {"PgUp", KEY_PGUP},            {"PgDn", KEY_PGDN},
        {"Ins", KEY_INS},              {"Del", KEY_DEL},
        {"Ctrl+Left", KEY_CTRL_LEFT},  {"Ctrl+Right", KEY_CTRL_RIGHT},
        {"Ctrl+Home", KEY_CTRL_HOME},  {"Ctrl+End", KEY_CTRL_END},
        {"Alt+F4", KEY_ALT_F4},
    };
    for (int number = 1; number <= FUNCTION_KEYS; ++number)
        keys.push_back({"F" + std::to_string(number), KEY_F1 + number - 1});
    // Alt with a letter or a digit, as a terminal sends them.
    for (const char* range : {"AZ", "09"}) {
        for (char ch = range[0]; ch <= range[1]; ++ch)
            keys.push_back({std::string("Alt+") + ch, AltKeyCodeOfCursesKey(ch)});
    }
    return keys;
}

const std::vector<NamedKey>& NamedKeys() {
    static const std::vector<NamedKey> keys = MakeNamedKeys();
    return keys;
}

// The key named in braces at `at`, with the length of the braces; 0 when
// none is named there.
std::size_t NamedKeyAt(const std::string& text, std::size_t at, KeyCode& key) {
    const std::size_t close = text.find('}', at);
    if (close == std::string::npos) return 0;
    const std::string name = text.substr(at + 1, close - at - 1);
    for (const NamedKey& named : NamedKeys()) {
        // Names match in either case ("{alt+f}" is "{Alt+F}").
        if (!MatchesPattern(name, named.name)) continue;
        key = named.key;
        return close - at + 1;
    }
    return 0;
}

class ScriptedConsole : public HeadlessConsole {
public:
    ScriptedConsole() : HeadlessConsole(true), answers_(GetEnvironment("KVX_ANSWERS") != "0") {
        for (KeyCode key : ScriptKeys(GetEnvironment("KVX_KEYS"))) QueueKey(key);
    }

    bool WaitInput(InputEvent& event, int) override { return NextEvent(event); }

private:
    bool NextEvent(InputEvent& event) {
        if (HeadlessConsole::PollInput(event)) return true;
        if (answers_) ShowScreen();
        static const int answers[] = {KEY_ALT_F4, 'N', KEY_RETURN};
        if (answered_ == ANSWER_LIMIT) {
            std::fprintf(stderr, "The headless run does not end; stopped.\n");
            // A random session's screen that ignores the request to quit
            // is a fault to be found.
            if (!answers_) std::abort();
            std::exit(EXIT_FAILURE);
        }
        event.kind = InputEvent::KEY;
        event.key = answers_ ? answers[answered_ % 3] : KEY_QUIT;
        ++answered_;
        return true;
    }

    // Each screen the program stops at is written once.
    void ShowScreen() {
        std::string text = ScreenText();
        if (text == lastShown_) return;
        lastShown_ = text;
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }

    bool answers_ = true;
    int answered_ = 0;
    std::string lastShown_;
};

}  // namespace

bool IsHeadlessRun() { return GetEnvironment("KVX_HEADLESS") == "1"; }

std::unique_ptr<Console> MakeScriptedConsole() { return std::make_unique<ScriptedConsole>(); }

std::vector<KeyCode> ScriptKeys(const std::string& text) {
    std::vector<KeyCode> keys;
    for (std::size_t at = 0; at < text.size();) {
        KeyCode key = 0;
        const std::size_t length = text[at] == '{' ? NamedKeyAt(text, at, key) : 0;
        keys.push_back(length != 0 ? key : static_cast<unsigned char>(text[at]));
        at += length != 0 ? length : 1;
    }
    return keys;
}

std::vector<std::string> ScriptKeyNames() {
    std::vector<std::string> names;
    for (const NamedKey& named : NamedKeys()) names.push_back("{" + named.name + "}");
    return names;
}
