// The schematic of the current mailpiece on the main screen. The paper has
// the same size on screen for every form and size; each element has a fixed
// place and shape on it, drawn in the screen colour of its ink. Every
// routine blanks its own cells in the paper colours first, so an element
// that the design no longer has leaves clean paper.
#pragma once

#include "platform/result_code.h"
#include "preview/preview_cells.h"


// The full redraw: surround, geometry (ComputeLayout with messages; its
// failure is returned with nothing more drawn), then DrawPaperArea.
ResultCode DrawPreview();
// Everything of the full redraw after the geometry: the paper, the
// perimeter options, every element, the side panel and the file-name field.
ResultCode DrawPaperArea();

ResultCode DrawReturnLinesPreview();
// No FIM letter: message 33 and RC_DATA_NOT_AS_EXPECTED.
ResultCode DrawFimPreview();
ResultCode DrawPostageBlockPreview();
ResultCode DrawBarsPreview();
// The business-reply outline, the BUSINESS REPLY MAIL text and the permit line.
ResultCode DrawReplyBlockPreview();
ResultCode DrawPaidLinePreview();
ResultCode DrawAddressPreview();
ResultCode DrawPostnetPreview();
