// The menu bar, the File, Print, Export and Help pull-down menus and the
// layout menu of the main screen: their controls, the opening and closing
// of the pull-downs, and which layout items a design's reply kind offers.
#pragma once

#include "platform/result_code.h"
#include "ui/control.h"

// Creates every menu control and hands them to the toolkit (menuSurface),
// with the UI mode on the menu bar and the focus on the File title.
ResultCode BuildMenus();

// Layout items for the current reply kind: Courtesy Reply shows the
// business-reply block, horizontal bars and paid line unavailable, without
// hot letters or mouse rectangles, and the up/down links skip them.
void UpdateLayoutMenu(bool redraw);

// Puts back the screen under the pull-down of that mode and gives the
// focus to the item that opened it.
void CloseMenu(int menuMode);
// After the design was drawn again over them: each open pull-down keeps
// what now lies under it and is drawn again, the focus where it was.
ResultCode RedrawOpenMenus();

// Draws the two titles and the ten layout items in their normal look.
void DrawMenuBarTitles();
void DrawLayoutItems();

// The controls, for the main screen and the tests.
Control& FileTitle();
Control& HelpTitle();
Control& TitleCloseBox();
Control& FileItem(int index);
Control& PrintItem(int index);
Control& ExportItem(int index);
Control& HelpItem(int index);
Control& LayoutItem(int index);

enum FileItemIndex { FILE_NEW, FILE_OPEN, FILE_SAVE, FILE_SAVE_AS, FILE_PRINT, FILE_EXPORT, FILE_EXIT };
enum LayoutItemIndex {
    LAYOUT_REPLY_BLOCK,
    LAYOUT_FIM,
    LAYOUT_HORIZ_BARS,
    LAYOUT_MAIL_ADDRESS,
    LAYOUT_PERIM_OPTS,
    LAYOUT_POSTAGE_BLOCK,
    LAYOUT_POSTNET,
    LAYOUT_PAID_LINE,
    LAYOUT_RET_ADDRESS,
    LAYOUT_SIZE_TYPE,
};
