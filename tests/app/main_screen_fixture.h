// The main screen on a headless console over a scratch program directory:
// a new, clean design, its menus built and drawn, the File title focused,
// and F1 going to the test's own help presenter.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "app/main_screen.h"
#include "app/menus.h"
#include "app/startup.h"
#include "messages/message_report.h"
#include "model/mailpiece.h"
#include "platform/console.h"
#include "platform/program_directory.h"
#include "tests/support/test_support.h"
#include "ui/control.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"
#include "ui/toolkit.h"

class MainScreenFixture : public ::testing::Test {
protected:
    // The console and the toolkit with the design's hooks; the scratch
    // directory is the program directory, with these run-time files in it.
    void StartScreen(std::initializer_list<const char*> runTimeFiles) {
        console_ = &UseHeadlessConsole(true);
        InitToolkit(startInfo_);
        InstallDesignHooks();
        screenReady = true;
        std::strcpy(ProgramDirectory, directory_.path().c_str());
        for (const char* name : runTimeFiles) CopyRuntimeFile(name, directory_.path());
    }
    // The main screen with these hooks, drawn on a new design.
    void ShowMainScreen(const MainScreenHooks& hooks, HelpPresenter help) {
        InstallMainScreen(hooks);
        mailpiece = Mailpiece{};
        isClean = true;
        static_cast<void>(BuildMenus());
        static_cast<void>(DrawMainScreen());
        FocusControl(FileTitle());
        SetHelpPresenter(help);
    }
    void TearDown() override {
        SetHelpPresenter(nullptr);
        screenReady = false;
        SetErrorPresenter(nullptr);
    }
    KeyCode Press(KeyCode key) {
        console_->QueueKey(key);
        return DispatchSurfaceKey(GetKey());
    }

    HeadlessConsole* console_ = nullptr;
    ScreenStartInfo startInfo_;
    ScratchDirectory directory_;
};
