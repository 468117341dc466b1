#include "app/headless_run.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_io.h"
#include "ui/keys.h"

namespace {

// After this many answers without the program ending, the run is stopped:
// a screen that takes none of them would otherwise wait for ever.
constexpr int ANSWER_LIMIT = 300;

class ScriptedConsole : public HeadlessConsole {
public:
    ScriptedConsole() : HeadlessConsole(true) { QueueKeys(GetEnvironment("KVX_KEYS")); }

    bool WaitInput(InputEvent& event, int) override { return NextEvent(event); }

private:
    bool NextEvent(InputEvent& event) {
        if (HeadlessConsole::PollInput(event)) return true;
        ShowScreen();
        static const int answers[] = {KEY_ALT_F4, 'N', KEY_RETURN};
        if (answered_ == ANSWER_LIMIT) {
            std::fprintf(stderr, "The headless run does not end; stopped.\n");
            std::exit(EXIT_FAILURE);
        }
        event.kind = InputEvent::KEY;
        event.key = answers[answered_++ % 3];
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

    int answered_ = 0;
    std::string lastShown_;
};

}  // namespace

bool IsHeadlessRun() { return GetEnvironment("KVX_HEADLESS") == "1"; }

std::unique_ptr<Console> MakeScriptedConsole() { return std::make_unique<ScriptedConsole>(); }
