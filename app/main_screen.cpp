#include "app/main_screen.h"

#include <cstring>

#include "app/file_commands.h"
#include "app/menus.h"
#include "help/help_window.h"
#include "platform/console.h"
#include "preview/preview.h"
#include "preview/side_panel.h"
#include "ui/control.h"
#include "ui/key_hints.h"
#include "ui/keys.h"
#include "ui/menu_surface.h"
#include "ui/screen.h"

namespace {

void DrawTitleRow() {
    FillRect(1, 1, 80, 1, SlotColor(SLOT_TITLE_TEXT), SlotColor(SLOT_TITLE_BACK));
    const int length = static_cast<int>(std::strlen(PROGRAM_TITLE));
    // Centres the title around column 42: a title of 20 characters starts at column 32.
    WriteAt(42 - length / 2, 1, PROGRAM_TITLE, SlotColor(SLOT_TITLE_TEXT), SlotColor(SLOT_TITLE_BACK));
    const int mark = IsMonochrome() ? SlotColor(SLOT_MAIN_BACK) : SlotColor(SLOT_CLOSE_MARK);
    PutCellAt(2, 1, 254, CellAttribute(mark, SlotColor(SLOT_TITLE_BACK)));
}

void DrawMenuBar() {
    FillRect(1, 2, 80, 2, SlotColor(SLOT_MENU_TEXT), SlotColor(SLOT_MENU_BACK));
    DrawMenuBarTitles();
}

void DrawLayoutPanel() {
    FillRect(1, 3, 15, 25, SlotColor(SLOT_LAYOUT_TEXT), SlotColor(SLOT_LAYOUT_BACK));
    WriteAt(1, 4, " LAYOUT MENU:", SlotColor(SLOT_LAYOUT_TEXT), SlotColor(SLOT_LAYOUT_BACK));
    DrawLayoutItems();
}

void DrawSizeTypePanel() {
    // Lies inside the area DrawLayoutPanel fills, so it must be drawn after that panel.
    FillRect(2, 16, 13, 22, SlotColor(SLOT_PANEL_TEXT), SlotColor(SLOT_PANEL_BACK));
    WriteAt(2, 18, "SIZE:", SlotColor(SLOT_PANEL_TEXT), SlotColor(SLOT_PANEL_BACK));
    WriteAt(2, 22, "TYPE:", SlotColor(SLOT_PANEL_TEXT), SlotColor(SLOT_PANEL_BACK));
}

void DrawSeparators() {
    const std::uint8_t attr = CellAttribute(SlotColor(SLOT_PANEL_TEXT), SlotColor(SLOT_SURROUND_BACK));
    // These rows also lie within the layout panel's fill, which would wipe the lines out if it
    // came later.
    for (int row : {3, 15, 25}) FillCells(2, row, 13, row, 196, attr);
}

// The layout items and the preview follow the design after New and Open.
void RedrawDesign() {
    UpdateLayoutMenu(true);
    AlreadyShown(DrawPreview());
}

ResultCode RunMainScreen(const char* designName) {
    InstallHelp();
    // A design that could not be started has been shown; the loop runs on it.
    AlreadyShown(DrawMainScreen());
    // A design that cannot be opened has shown why; the new one stays.
    if (designName != nullptr) {
        AlreadyShown(OpenNamedDesign(designName));
    } else {
        AlreadyShown(OpenUntitledRecovery());
    }
    if (menuSurface.titles[0] != nullptr) FocusControl(*menuSurface.titles[0]);
    return CommandLoop();
}

}  // namespace

ResultCode DrawMainScreen() {
    FillRect(1, 1, 80, 25, SlotColor(SLOT_MAIN_TEXT), SlotColor(SLOT_MAIN_BACK));
    DrawTitleRow();
    DrawMenuBar();
    DrawLayoutPanel();
    DrawSizeTypePanel();
    DrawSeparators();
    DrawKeyHintLine();
    SetCursor(CURSOR_HIDDEN);
    // A dummy control rather than null, since menu code such as OpenMenu dereferences
    // focusedControl without a test.
    focusedControl = &nullControl;
    return NewMailpiece();
}

ResultCode CommandLoop() {
    // Every command that ends here may have changed or saved the design:
    // the file name's mark follows. No menu reaches over the side panel.
    while (DispatchSurfaceKey(GetKey()) != KEY_QUIT) DrawFileNameField();
    return RC_OK;
}

MainScreenHooks MainScreenParts() {
    MainScreenHooks hooks;
    hooks.buildMenus = BuildMenus;
    hooks.run = RunMainScreen;
    hooks.redrawDesign = RedrawDesign;
    hooks.save = SaveCommand;
    hooks.saveAs = SaveAsCommand;
    hooks.open = OpenCommand;
    return hooks;
}
