// List boxes: a framed column of texts with one selected item, scrolled by
// keys and clicks, and the sources that fill one (files matching a pattern,
// directories, drives, fonts, inks, size texts). A list keeps every entry it
// is given and scrolls over all of them.
#pragma once

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/result_code.h"
#include "ui/control.h"
#include "ui/keys.h"

struct ListBox {
    // The frame, drawn by the dialog; items show inside it, one per row.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A "|" inside a text is not shown.
    std::vector<std::string> items;
    int top = 0;        // first visible item
    int bottom = -1;    // last visible item, set by drawing
    int selected = -1;  // -1: none
};

inline int ListCount(const ListBox& list) { return static_cast<int>(list.items.size()); }
inline int VisibleRows(const ListBox& list) { return list.y2 - list.y1 - 1; }
// The selected item's text, empty when nothing is selected.
std::string SelectedText(const ListBox& list);

// Called after every change of a list's selection (and every drawing): the
// file browser copies the selected name into its field this way.
struct ListChange {
    void (*call)(ListBox& list, void* context) = nullptr;
    void* context = nullptr;
};

struct ListColors {
    int text = 0, back = 0, selText = 0, selBack = 0;
};
// The colours a dialog's list is drawn in.
ListColors DialogListColors();

constexpr int LIST_UNFOCUSED = 1;
constexpr int LIST_FOCUSED = 2;

// Blanks the inside, draws the visible items from top (each cut or padded
// to the inside width), the selected one in selText on selBack when the
// list has the focus (mode LIST_FOCUSED), else in selBack on back; sets
// bottom, draws the scroll marks and, in monochrome, the selection mark in
// the left frame column; then calls onChange.
void DrawList(ListBox& list, const ListChange& onChange, const ListColors& colors, int mode);

// Runs a focused list until a key it does not handle, which it returns:
// Up, Down, Home, End, PgUp, PgDn and clicks inside the frame move the
// selection or scroll; a click on the selected item gives KEY_CHOOSE, a
// click outside the frame KEY_CLICK. firstKey (-1 for none) is handled
// before any key is read; a first click on the selected item only selects
// it. An empty list gives RC_EMPTY_LIST at once.
KeyCode RunList(ListBox& list, const ListChange& onChange, const ListColors& colors,
                KeyCode firstKey, int clickColumn, int clickRow);

// The sources. Each replaces the list's items, selects the first (or the
// current drive) and scrolls to the top; lack of memory shows message 1 and
// gives RC_OUT_OF_MEMORY. The names of the files matching a pattern (its
// directory part, or the current directory), the pattern compared without
// regard to case; names beginning with "." are left out; sorted in byte
// order. RC_NO_FILE_MATCHED when none.
ResultCode FillFiles(ListBox& list, const std::string& pattern);
// The subdirectories of the current directory, sorted, hidden ones left out;
// ".." comes first, shown as "/.." (not at the root). RC_NO_DIRECTORY_MATCHED
// when none.
ResultCode FillDirectories(ListBox& list);
// The same two from a listing already read: the files of `entries` that
// namePattern (no directory part) matches, and the subdirectories of the
// current directory, `entries` being its listing.
ResultCode FillFilesFrom(ListBox& list, const std::vector<DirectoryEntry>& entries, const std::string& namePattern);
ResultCode FillDirectoriesFrom(ListBox& list, const std::vector<DirectoryEntry>& entries);
// " [/] " and " [~] "; the one the current directory lies under is selected.
ResultCode FillDrives(ListBox& list);
// Texts given by the caller: the fonts of a font table, the design's ink
// names (InkNameTexts), the size texts of a size list (SizeListTexts), the
// Styles list, a printer list.
ResultCode FillTexts(ListBox& list, const std::vector<std::string>& texts);

// The text a Drives list item stands for ("/" or "~").
std::string DriveOfItem(const std::string& item);
// The directory a Directories list item stands for ("/.." is "..").
std::string DirectoryOfItem(const std::string& item);

// A list as a control of a dialog: the dialog's values hold a DialogList
// and bind it in prepare (run.control(FILES).value = &values.files); the
// table declares it with DialogRows::List. The caption stands on the
// frame's top row from x1 + 1, its "^" letter in the hot colour.
struct DialogList {
    ListBox box;
    ListChange onChange;  // after each change of the selection
    ListChange onLeave;   // when the list loses the focus
};

// The field editor of a list control: RunList on its DialogList (a click
// that gave it the focus is handed on). An empty list waits for a key
// like a control that edits nothing.
KeyCode RunListControl(Control& control, KeyCode firstKey);
// onFocus and onBlur: the selection drawn in the focused or normal look;
// a focused list makes the dialog's OK the default button.
ResultCode ListGetsFocus(Control& control);
ResultCode ListLosesFocus(Control& control);
// The frame, the caption and the items, as the control's state says.
void DrawListControl(Control& control);
// After a refill: an empty list is shown unavailable (no hot letter, no
// mouse rectangle, passed over by Tab) and a filled one available again;
// the list is redrawn. Its change callback is not called.
void RefreshListControl(Control& control);
inline DialogList& ListOf(Control& control) { return *static_cast<DialogList*>(control.value); }
// Binds a list control to its DialogList, whose box takes the control's
// frame; called from the dialog's prepare step.
void BindList(Control& control, DialogList& list);
