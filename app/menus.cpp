/*
 * Turns constant tables of menu rows into linked controls, hands them to the toolkit through
 * menuSurface, and opens and closes the pull-downs. BuildMenus must run first, since the other
 * functions work on the static controls and the focus it sets up. Opening a menu saves the screen
 * beneath it and moves the focus to its first item; closing puts the screen back and returns the
 * focus to the item that opened it. The layout column stays on the screen, and its links and mouse
 * areas follow the design's reply kind.
 */
#include "app/menus.h"

#include <string>

#include "app/print_commands.h"
#include "app/startup.h"
#include "files/settings_records.h"
#include "help/about_box.h"
#include "help/help_index.h"
#include "layout/business_reply_block_dialog.h"
#include "layout/fim_dialog.h"
#include "layout/horizontal_bars_dialog.h"
#include "layout/mailing_address_dialog.h"
#include "layout/perimeter_dialog.h"
#include "layout/postage_block_dialog.h"
#include "layout/postage_paid_dialog.h"
#include "layout/postnet_dialog.h"
#include "layout/return_address_dialog.h"
#include "layout/size_type_dialog.h"
#include "model/mailpiece.h"
#include "model/mp_type.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "ui/key_hints.h"
#include "ui/menu_surface.h"
#include "ui/screen.h"

namespace {

// One menu item: where it stands, its label and what Enter and Esc run.
struct MenuEntry {
    int x = 0, y = 0, width = 0;
    // HotLetterOf derives the hot key from this text, so editing a label can change its key.
    const char* label = "";
    int helpTopic = 0;
    ControlHandler onActivate = nullptr;
    ControlHandler onCancel = nullptr;
};

// The items of one menu stand in one column, padded to one width, and
// share what Esc does; each row adds its line, label, help and action.
struct MenuColumn {
    int x = 0, width = 0;
    // Stays 0 in columns whose rows each name their own topic.
    int helpTopic = 0;
    ControlHandler onCancel = nullptr;

    constexpr MenuEntry Item(int y, const char* label, ControlHandler onActivate) const {
        return {.x = x, .y = y, .width = width, .label = label, .helpTopic = helpTopic,
                .onActivate = onActivate, .onCancel = onCancel};
    }
    // For a row whose help topic differs from the column's; the rest is filled in by the shorter
    // form.
    constexpr MenuEntry Item(int y, const char* label, int topic, ControlHandler onActivate) const {
        MenuEntry entry = Item(y, label, onActivate);
        entry.helpTopic = topic;
        return entry;
    }
};

// The extent of a pull-down, the items it holds and what it saved.
struct PullDown {
    int mode;
    // Inclusive corners with the frame on them: File spans columns 16 to 35, so its items fill 17
    // to 34.
    int x1, y1, x2, y2;
    Control* items;
    int count;
    int closedMode;  // the mode its closing returns to
    // Filled by DrawPullDown and put back by CloseMenu; it has meaning only while the menu is
    // open.
    ScreenCopy saved;
    bool open = false;
};

// The Help menu shows two items; the toolkit's group has room for more.
constexpr int HELP_MENU_ITEM_COUNT = 2;
// BuildGroup writes one pointer per item through a bare pointer into the toolkit's array, so
// nothing else would stop a larger count from overrunning it.
static_assert(HELP_MENU_ITEM_COUNT <= HELP_ITEM_COUNT);

// These live as long as the program because menuSurface, the owner links and the focus keep their
// addresses.
Control titleCloseBox;
Control titles[MENU_TITLE_COUNT];
Control fileItems[FILE_ITEM_COUNT];
Control printItems[PRINT_ITEM_COUNT];
Control exportItems[EXPORT_ITEM_COUNT];
Control helpItems[HELP_MENU_ITEM_COUNT];
Control layoutItems[LAYOUT_ITEM_COUNT];

PullDown fileMenu{UI_FILE_MENU, 16, 3, 35, 13, fileItems, FILE_ITEM_COUNT, UI_MENU_BAR, {}};
// Lies partly over the File menu: its top row 8 and left column 26 fall inside File's area, and it
// covers part of the Print item on row 9. Closing it therefore returns to the File menu's mode,
// not to the menu bar.
PullDown printMenu{UI_PRINT_MENU, 26, 8, 45, 13, printItems, PRINT_ITEM_COUNT, UI_FILE_MENU, {}};
PullDown exportMenu{UI_EXPORT_MENU, 34, 9, 50, 12, exportItems, EXPORT_ITEM_COUNT, UI_FILE_MENU, {}};
PullDown helpMenu{UI_HELP_MENU, 60, 3, 77, 6, helpItems, HELP_MENU_ITEM_COUNT, UI_MENU_BAR, {}};

constexpr int MENU_OPEN_PAUSE_MS = 100;

// Null for a mode without a pull-down, such as the menu bar, which CloseMenu takes as nothing to
// close.
PullDown* MenuOfMode(int mode) {
    switch (mode) {
        case UI_FILE_MENU: return &fileMenu;
        case UI_PRINT_MENU: return &printMenu;
        case UI_EXPORT_MENU: return &exportMenu;
        case UI_HELP_MENU: return &helpMenu;
        default: return nullptr;
    }
}

// Rows 8 and 11 are the gaps FILE_ENTRIES leaves between its items. The end cells replace frame
// cells in columns 16 and 35, so this has to follow DrawFrame.
void DrawFileSeparators() {
    const std::uint8_t attr = CellAttribute(SlotColor(SLOT_MENU_TEXT), SlotColor(SLOT_MENU_BACK));
    for (int row : {8, 11}) {
        PutCellAt(16, row, 195, attr);
        FillCells(17, row, 34, row, 196, attr);
        PutCellAt(35, row, 180, attr);
    }
}

// Keeps what lies under the pull-down and draws it with its items in their
// normal look.
ResultCode DrawPullDown(PullDown& menu) {
    // The copy must be taken before the first cell is painted. If it fails, nothing has been drawn
    // and the open flag is unchanged.
    const ResultCode rc = SaveScreenRect(menu.x1, menu.y1, menu.x2, menu.y2, menu.saved);
    if (rc != RC_OK) return rc;
    menu.open = true;
    FillRect(menu.x1, menu.y1, menu.x2, menu.y2, SlotColor(SLOT_MENU_TEXT), SlotColor(SLOT_MENU_BACK));
    DrawFrame(menu.x1, menu.y1, menu.x2, menu.y2, SlotColor(SLOT_MENU_TEXT),
              SlotColor(SLOT_MENU_BACK), SlotColor(SLOT_MENU_TEXT), FRAME_SINGLE);
    if (&menu == &fileMenu) DrawFileSeparators();
    for (int i = 0; i < menu.count; ++i) DrawNormalItem(menu.items[i]);
    return RC_OK;
}

// Works from focusedControl, which must be the item that opens the menu. That item's normal look
// is therefore what gets saved beneath a cascading menu, and CloseMenu draws the focused look over
// it again.
ResultCode OpenMenu(PullDown& menu) {
    // The item that opens the menu goes back to its normal look first: it
    // may lie under the new menu (Print and Export do).
    DrawNormalItem(*focusedControl);
    const ResultCode rc = DrawPullDown(menu);
    // The focus has not moved yet, so giving the opener its focused look back undoes everything
    // done so far.
    if (rc != RC_OK) {
        DrawFocusedItem(*focusedControl);
        return rc;
    }
    focusedControl = &menu.items[0];
    DrawFocusedItem(menu.items[0]);
    // The mode changes after the focus has moved and before the hints are drawn, the same order as
    // in CloseMenu.
    SetUiMode(menu.mode);
    DrawKeyHints();
    Pause(MENU_OPEN_PAUSE_MS);
    return RC_OK;
}

// The control passed in is not needed, because OpenMenu takes the opener from focusedControl.
ResultCode OpenFileMenu(Control&) { return OpenMenu(fileMenu); }
ResultCode OpenPrintMenu(Control&) { return OpenMenu(printMenu); }
ResultCode OpenExportMenu(Control&) { return OpenMenu(exportMenu); }
ResultCode OpenHelpMenu(Control&) { return OpenMenu(helpMenu); }

// Esc in all four pull-downs: the item's group gives the mode by which CloseMenu finds the menu.
ResultCode CloseOwnMenu(Control& item) {
    CloseMenu(MenuGroupOf(&item));
    return RC_OK;
}

ResultCode RunExit(Control&) { return ExitCommand(); }
ResultCode RunNew(Control&) { return NewMailpiece(); }
ResultCode RunSave(Control&) { return SaveDesignCommand(); }
ResultCode RunSaveAs(Control&) { return SaveDesignAsCommand(); }
ResultCode RunOpen(Control&) { return OpenDesignCommand(); }
ResultCode RunAboutBox(Control&) { return AboutBox(); }
ResultCode RunHelpIndex(Control&) { return HelpIndex(); }
ResultCode RunMailingAddress(Control&) { return MailingAddressDialog(); }

// A new printer type redraws the design in its fonts, over the menus.
ResultCode RunPrinterSetupUnderMenus(Control& item) {
    // A copy, not a reference, so that it still holds the old type after the dialog has changed
    // the setting.
    const std::string before = printerSetup.printerType;
    const ResultCode rc = RunPrinterSetup(item);
    if (before == printerSetup.printerType) return rc;
    // The menus must save the redrawn design beneath them; otherwise closing them would bring back
    // the picture in the old fonts.
    const ResultCode redrawn = RedrawOpenMenus();
    // The dialog's own failure takes precedence over one from the redraw.
    return rc != RC_OK ? rc : redrawn;
}

// A change of reply kind changes which layout items the design offers.
ResultCode RunSizeType(Control&) {
    const ResultCode rc = SizeTypeDialog();
    // Runs whatever the dialog returned, so the column agrees with the design even after a
    // failure.
    UpdateLayoutMenu(true);
    return rc;
}

// Esc on a layout item: back to the File title on the menu bar.
ResultCode LeaveLayoutMenu(Control& item) {
    // The layout column is no pull-down, so there is no saved screen to put back: just the look,
    // the focus and the mode change.
    DrawNormalItem(item);
    focusedControl = &titles[0];
    DrawFocusedItem(titles[0]);
    SetUiMode(UI_MENU_BAR);
    DrawKeyHints();
    return RC_OK;
}

// A layout item opens its dialog.
template <ResultCode (*Dialog)()>
ResultCode OpenLayoutDialog(Control&) {
    // The dialog is a template argument, so each one gets its own function with a handler's
    // signature.
    return Dialog();
}

// Esc on either title runs the exit command, as no menu is left to go back to.
constexpr MenuEntry TITLES[MENU_TITLE_COUNT] = {
    {.x = 16, .y = 2, .width = 6, .label = " ^File", .helpTopic = 5, .onActivate = OpenFileMenu,
     .onCancel = RunExit},
    {.x = 60, .y = 2, .width = 6, .label = " ^Help", .helpTopic = 5, .onActivate = OpenHelpMenu,
     .onCancel = RunExit},
};

constexpr MenuColumn FILE_COLUMN = {.x = 17, .width = 18, .helpTopic = 6, .onCancel = CloseOwnMenu};
// The order must match FileItemIndex, because FILE_PRINT and FILE_EXPORT pick the controls that
// own the cascading menus.
constexpr MenuEntry FILE_ENTRIES[FILE_ITEM_COUNT] = {
    FILE_COLUMN.Item(4, " ^New", RunNew),
    FILE_COLUMN.Item(5, " ^Open...", RunOpen),
    FILE_COLUMN.Item(6, " ^Save", RunSave),
    FILE_COLUMN.Item(7, " Save ^as...", RunSaveAs),
    FILE_COLUMN.Item(9, " ^Print \x10", OpenPrintMenu),
    FILE_COLUMN.Item(10, " Expo^rt to EPS \x10", OpenExportMenu),
    FILE_COLUMN.Item(12, " E^xit", RunExit),
};

constexpr MenuColumn PRINT_COLUMN = {.x = 27, .width = 18, .helpTopic = 10, .onCancel = CloseOwnMenu};
constexpr MenuEntry PRINT_ENTRIES[PRINT_ITEM_COUNT] = {
    PRINT_COLUMN.Item(9, " ^Print now...", RunPrintNow),
    PRINT_COLUMN.Item(10, " ^Options...", RunPrintOptions),
    PRINT_COLUMN.Item(11, " Pape^r/Position...", RunPaperPosition),
    PRINT_COLUMN.Item(12, " Printer ^setup...", RunPrinterSetupUnderMenus),
};

constexpr MenuColumn EXPORT_COLUMN = {.x = 35, .width = 15, .helpTopic = 165, .onCancel = CloseOwnMenu};
constexpr MenuEntry EXPORT_ENTRIES[EXPORT_ITEM_COUNT] = {
    EXPORT_COLUMN.Item(10, " Expo^rt now...", RunExportNow),
    EXPORT_COLUMN.Item(11, " ^Options...", RunExportOptions),
};

constexpr MenuColumn HELP_COLUMN = {.x = 61, .width = 16, .onCancel = CloseOwnMenu};
constexpr MenuEntry HELP_ENTRIES[HELP_MENU_ITEM_COUNT] = {
    HELP_COLUMN.Item(4, " Help ^index...", 21, RunHelpIndex),
    HELP_COLUMN.Item(5, " ^About KVX...", 22, RunAboutBox),
};

constexpr MenuColumn LAYOUT_COLUMN = {.x = 2, .width = 12, .onCancel = LeaveLayoutMenu};
// The order must match LayoutItemIndex: UpdateLayoutMenu uses the same index for the control and
// its row here, and LayoutEntry picks controls by it.
constexpr MenuEntry LAYOUT_ENTRIES[LAYOUT_ITEM_COUNT] = {
    LAYOUT_COLUMN.Item(5, "^BReply Block", 30, OpenLayoutDialog<BusinessReplyBlockDialog>),
    LAYOUT_COLUMN.Item(6, "^FIM", 31, OpenLayoutDialog<FimDialog>),
    LAYOUT_COLUMN.Item(7, "^Horiz Bars", 32, OpenLayoutDialog<HorizontalBarsDialog>),
    LAYOUT_COLUMN.Item(8, "^Mail Address", 33, RunMailingAddress),
    LAYOUT_COLUMN.Item(9, "P^erim Opts", 34, OpenLayoutDialog<PerimeterDialog>),
    LAYOUT_COLUMN.Item(10, "^Postge Block", 35, OpenLayoutDialog<PostageBlockDialog>),
    LAYOUT_COLUMN.Item(11, "POST^NET", 36, OpenLayoutDialog<PostnetDialog>),
    LAYOUT_COLUMN.Item(12, "Post P^d Line", 37, OpenLayoutDialog<PostagePaidDialog>),
    LAYOUT_COLUMN.Item(13, "^Ret Address", 38, OpenLayoutDialog<ReturnAddressDialog>),
    LAYOUT_COLUMN.Item(14, "^Size & Type", 39, RunSizeType),
};

// The colour slots of a group: hot, text, background, unavailable,
// focused text, focused background.
constexpr int MENU_SLOTS[6] = {SLOT_MENU_HOT,  SLOT_MENU_TEXT,       SLOT_MENU_BACK,
                               SLOT_MENU_DIM,  SLOT_MENU_FOCUS_TEXT, SLOT_MENU_FOCUS_BACK};
constexpr int LAYOUT_SLOTS[6] = {SLOT_LAYOUT_HOT, SLOT_LAYOUT_TEXT,       SLOT_LAYOUT_BACK,
                                 SLOT_LAYOUT_DIM, SLOT_LAYOUT_FOCUS_TEXT, SLOT_LAYOUT_FOCUS_BACK};

// The mouse rectangle includes both ends and is one row high: the File title at column 16 with
// width 6 takes columns 16 to 21.
void InitEntry(Control& c, const MenuEntry& e, const int (&slots)[6], Control* owner) {
    InitControl(c, {.x = e.x,
                    .y = e.y,
                    .label = e.label,
                    .hotKey = HotLetterOf(e.label),
                    .colors = SlotColors(slots),
                    .width = e.width,
                    .hit = {e.x, e.y, e.x + e.width - 1, e.y},
                    .helpTopic = e.helpTopic,
                    .actions = {.onFocus = DrawItemFocused,
                                .onBlur = DrawItemNormal,
                                .onActivate = e.onActivate,
                                .onCancel = e.onCancel},
                    .owner = owner});
    // Every item starts out available; UpdateLayoutMenu later withdraws those the reply kind rules
    // out.
    c.available = true;
}

// Down and up through the available items of one menu, wrapping round;
// Home on the first, End on the last.
void LinkColumn(Control* items, int count) {
    // Sized for the ten layout items, the longest group; a longer one would need more room here.
    int available[LAYOUT_ITEM_COUNT];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // Cleared for unavailable items too, so none keeps a link from an earlier pass.
        items[i].up = items[i].down = items[i].home = items[i].end = nullptr;
        if (items[i].available) available[n++] = i;
    }
    for (int k = 0; k < n; ++k) {
        Control& c = items[available[k]];
        // With Courtesy Reply seven items remain, at 1, 3, 4, 5, 6, 8 and 9. From the last, k = 6,
        // down gives 7 % 7 = 0, the FIM; from the first, up gives (0 + 6) % 7 = 6, Size & Type.
        // Adding n keeps the up index from going negative.
        c.down = &items[available[(k + 1) % n]];
        c.up = &items[available[(k + n - 1) % n]];
        c.home = &items[available[0]];
        c.end = &items[available[n - 1]];
    }
}

// N comes from both arrays, so a control array and a table of different lengths do not compile.
// The surface array is a bare pointer and must have room for N entries.
template <int N>
void BuildGroup(Control (&items)[N], const MenuEntry (&entries)[N], const int (&slots)[6],
                Control* owner, Control** surface) {
    for (int i = 0; i < N; ++i) {
        InitEntry(items[i], entries[i], slots, owner);
        surface[i] = &items[i];
    }
    // Has to wait until the loop is done, since it reads the available flag that InitEntry sets.
    LinkColumn(items, N);
}

void BuildTitles() {
    for (int i = 0; i < MENU_TITLE_COUNT; ++i) {
        InitEntry(titles[i], TITLES[i], MENU_SLOTS, nullptr);
        menuSurface.titles[i] = &titles[i];
    }
    for (int i = 0; i < MENU_TITLE_COUNT; ++i) {
        // Works for exactly two titles: 1 - 0 is 1 and 1 - 1 is 0, so every sideways move goes to
        // the other one.
        Control* other = &titles[1 - i];
        titles[i].left = titles[i].right = titles[i].next = titles[i].prev = other;
    }
    titles[0].child = &fileItems[0];
    titles[1].child = &helpItems[0];
    fileItems[FILE_PRINT].child = &printItems[0];
    fileItems[FILE_EXPORT].child = &exportItems[0];
}

// A mouse target on columns 1 to 3 of the title row. It gets no label, look or links.
void BuildCloseBox() {
    titleCloseBox = Control{};
    SetHitRect(titleCloseBox, 1, 1, 3, 1);
    titleCloseBox.onActivate = RunExit;
    menuSurface.titleCloseBox = &titleCloseBox;
}

bool IsCourtesyReply() { return ReplyKind(mailpiece.layout.type) == REPLY_COURTESY; }

// Each item in its normal look, the focused one in its focused look.
template <std::size_t N>
void DrawItemsAsFocused(Control (&items)[N]) {
    // Compared by address; when the focus is outside this group, all its items come out in the
    // normal look.
    for (Control& item : items) {
        if (&item == focusedControl) {
            DrawFocusedItem(item);
        } else {
            DrawNormalItem(item);
        }
    }
}

}  // namespace

namespace {

// F10 from the menu bar lands on the first layout item the design's reply
// kind offers: the business-reply block, or the FIM for Courtesy Reply.
Control* LayoutEntry() {
    // A kind that is neither business nor courtesy has no entry item and gives null.
    const int kind = ReplyKind(mailpiece.layout.type);
    if (kind == REPLY_BUSINESS) return &layoutItems[LAYOUT_REPLY_BLOCK];
    if (kind == REPLY_COURTESY) return &layoutItems[LAYOUT_FIM];
    return nullptr;
}

}  // namespace

// Draws nothing. The layout update must come after BuildGroup, which marks all the layout items
// available, and the focus and mode are set last.
ResultCode BuildMenus() {
    // Emptied first, because the steps below write their pointers into it.
    menuSurface = MenuSurface{};
    BuildCloseBox();
    BuildTitles();
    BuildGroup(fileItems, FILE_ENTRIES, MENU_SLOTS, &titles[0], menuSurface.fileItems);
    // The owner is the File item that opens this menu, and CloseMenu gives the focus back to it.
    BuildGroup(printItems, PRINT_ENTRIES, MENU_SLOTS, &fileItems[FILE_PRINT], menuSurface.printItems);
    BuildGroup(exportItems, EXPORT_ENTRIES, MENU_SLOTS, &fileItems[FILE_EXPORT],
               menuSurface.exportItems);
    BuildGroup(helpItems, HELP_ENTRIES, MENU_SLOTS, &titles[1], menuSurface.helpItems);
    BuildGroup(layoutItems, LAYOUT_ENTRIES, LAYOUT_SLOTS, nullptr, menuSurface.layoutItems);
    menuSurface.closeMenu = CloseMenu;
    menuSurface.layoutEntry = LayoutEntry;
    for (PullDown* menu : {&fileMenu, &printMenu, &exportMenu, &helpMenu}) {
        // Copies left from an earlier build are dropped without being put back on the screen.
        menu->saved.reset();
        menu->open = false;
    }
    UpdateLayoutMenu(false);
    focusedControl = &titles[0];
    SetUiMode(UI_MENU_BAR);
    return RC_OK;
}

void UpdateLayoutMenu(bool redraw) {
    const bool courtesy = IsCourtesyReply();
    // These three are the items Courtesy Reply does not offer; the other seven are left as they
    // are.
    for (int index : {LAYOUT_REPLY_BLOCK, LAYOUT_HORIZ_BARS, LAYOUT_PAID_LINE}) {
        Control& item = layoutItems[index];
        const MenuEntry& entry = LAYOUT_ENTRIES[index];
        item.available = !courtesy;
        item.hotKey = courtesy ? 0 : HotLetterOf(entry.label);
        if (courtesy) {
            ClearHitRect(item);
        } else {
            // Rebuilt from the table, since clearing it for Courtesy Reply lost the position.
            SetHitRect(item, entry.x, entry.y, entry.x + entry.width - 1, entry.y);
        }
    }
    // The links skip unavailable items, so they are made again after the flags change.
    LinkColumn(layoutItems, LAYOUT_ITEM_COUNT);
    if (redraw) DrawLayoutItems();
}

void CloseMenu(int menuMode) {
    PullDown* menu = MenuOfMode(menuMode);
    // A menu that is already closed is left alone, so closing twice neither restores an old copy
    // nor moves the focus.
    if (menu == nullptr || !menu->open) return;
    RestoreScreenRect(menu->x1, menu->y1, menu->x2, menu->y2, menu->saved);
    menu->open = false;
    // All items of a pull-down share one owner, so the first stands for the menu.
    Control* owner = menu->items[0].owner;
    focusedControl = owner;
    // Must follow the restore, which can bring back the opener in its normal look.
    DrawFocusedItem(*owner);
    SetUiMode(menu->closedMode);
    DrawKeyHints();
}

// The design must already have been drawn over the menus; otherwise the new copies would hold the
// menus themselves, and closing would leave them on the screen.
ResultCode RedrawOpenMenus() {
    // In the order they opened: a cascade keeps the menu under it.
    for (PullDown* menu : {&fileMenu, &printMenu, &exportMenu, &helpMenu}) {
        if (!menu->open) continue;
        const ResultCode rc = DrawPullDown(*menu);
        // Stops at the first failure, leaving the later menus and the focused look undrawn.
        if (rc != RC_OK) return rc;
    }
    // DrawPullDown paints every item in its normal look, so the focused one is drawn last.
    DrawFocusedItem(*focusedControl);
    return RC_OK;
}

// Right after DrawMainScreen clears the focus, both titles are normal; FocusControl then picks out
// the File title.
void DrawMenuBarTitles() { DrawItemsAsFocused(titles); }

void DrawLayoutItems() { DrawItemsAsFocused(layoutItems); }

Control& FileTitle() { return titles[0]; }
Control& HelpTitle() { return titles[1]; }
Control& TitleCloseBox() { return titleCloseBox; }
// The index is not checked here or in the accessors below, so it must lie within its group;
// FileItemIndex names the values for this one.
Control& FileItem(int index) { return fileItems[index]; }
Control& PrintItem(int index) { return printItems[index]; }
Control& ExportItem(int index) { return exportItems[index]; }
Control& HelpItem(int index) { return helpItems[index]; }
Control& LayoutItem(int index) { return layoutItems[index]; }
