/*
 * Keeps and restores the global design by copying the whole record, and flags it as unsaved.
 */
#include "layout/layout_dialog.h"

#include "preview/side_panel.h"

DesignMemory RememberDesign() { return DesignMemory{mailpiece}; }

void PutBackDesign(const DesignMemory& memory) { mailpiece = memory.design; }

void NoteUnsavedChanges() {
    isClean = false;
    DrawUnsavedMark();
}
