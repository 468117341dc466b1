// A laid-out design with the run-time files of a job in a scratch program
// directory, on a headless screen with its toolkit, for the print and
// export dialogs' tests. Errors are recorded; questions are answered by
// the keys queued.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "tests/output/postscript_fixture.h"
#include "tests/support/screen_cells.h"
#include "ui/control.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

class DialogJobTest : public PostScriptTest {
protected:
    void SetUp() override {
        PostScriptTest::SetUp();
        CopyRuntimeFile("KVX.CFG", directory.path());
        console_ = &UseHeadlessConsole(true);
        InitToolkit(startInfo_);
        InstallDesignHooks();
        shown_.emplace();
        focusedControl = &opener_;
        SetUiMode(UI_PRINT_MENU);
        MakeDesign();
    }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        shown_.reset();
        PostScriptTest::TearDown();
    }
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) console_->QueueKey(key);
    }
    // Every element in ink 0, the other address lines in `otherInk`.
    void UseInks(InkIndex otherInk) {
        Mailpiece& m = mailpiece;
        for (InkIndex* ink : {&m.address.line1Ink, &m.outline.ink, &m.brmText.ink, &m.permit.ink, &m.fim.ink,
                              &m.horizBars.ink, &m.postageBlock.boxInk, &m.postageBlock.textInk,
                              &m.postnet.ink, &m.postagePaid.ink, &m.returnAddress.ink})
            *ink = 0;
        m.address.otherLinesInk = otherInk;
    }
    const ShownErrors& Shown() const { return *shown_; }

    HeadlessConsole* console_ = nullptr;
    ScreenStartInfo startInfo_;
    Control opener_;
    std::optional<ShownErrors> shown_;
};
