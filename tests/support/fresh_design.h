// The design every model and layout test starts from: the defaults of a
// new design for a PostScript printer, fresh size lists, a #10 envelope and
// a 5.5 by 3.5 inch card, nothing unsaved.
#pragma once

void StartFreshDesign();
