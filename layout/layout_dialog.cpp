/*
 * Copies the whole design out and back for RunLayoutOk's refusals.
 */
#include "layout/layout_dialog.h"

DesignMemory RememberDesign() { return DesignMemory{mailpiece}; }

void PutBackDesign(const DesignMemory& memory) { mailpiece = memory.design; }
