// What one separation of a laid-out design prints, as the ordered list of
// marks the writers draw: bars, boxes, lines and texts with their ink,
// already chosen for the separation and the design's type. The PostScript,
// EPS and PCL 5 writers only render a plan; how a device draws a mark
// stays with its writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/mailpiece.h"
#include "platform/result_code.h"

// The element a mark draws, in the order the plan lists them.
enum MarkKind : std::uint8_t {
    MARK_ID_TEXT,
    MARK_TRIM_MARKS,
    MARK_CORNER_MARKS,
    MARK_REGISTRATION_MARKS,
    MARK_RETURN_ADDRESS_LINES,
    MARK_FIM,
    MARK_POSTAGE_BOX,
    MARK_POSTAGE_TEXT,
    MARK_HORIZONTAL_BARS,
    MARK_BRM_OUTLINE,
    MARK_BRM_TEXT,
    MARK_PERMIT_TEXT,
    MARK_POSTAGE_PAID_TEXT,
    MARK_ADDRESS,
    MARK_POSTNET,
    MARK_IMB,
};

// One line of text at its start and baseline.
struct PlanLine {
    Inch1000 x = 0, y = 0;
    std::string text;
};

// Lines in one font. A writer that sets them as one block starts at the
// origin and steps down by the leading; one that places each line puts it
// at its own position.
struct PlanText {
    FontIndex font = 0;
    FontStyle style = STYLE_NORMAL;
    int size = 0;  // points
    Inch1000 x = 0, y = 0;
    Inch1000 leading = 0;
    InkIndex ink = 0;
    std::vector<PlanLine> lines;
};

struct PlanMark {
    MarkKind kind = MARK_ID_TEXT;
    InkIndex ink = 0;
    Inch1000 weight = 0;           // of the box and the lines
    std::vector<MarkLine> lines;   // stroked, each with its own weights
    std::vector<Rect> boxes;       // stroked rectangles
    std::vector<Rect> bars;        // filled rectangles
    bool backdrop = false;         // the light area behind a bar code that is not white
    Rect backdropArea;
    std::vector<PlanText> texts;
    // The permit line is sized against the BUSINESS REPLY MAIL legend,
    // whatever separation the legend prints on; its lines are the lead
    // text, the permit number, the city and the state.
    PlanText legend;
};

// The plan of one separation of one mailpiece. The sheet and the trim
// rectangle frame every mark. A failure while planning (an Intelligent
// Mail barcode that cannot be encoded, shown) ends the marks where it
// happened and is kept in status, for the writer to stop at the same point.
struct PrintPlan {
    std::int16_t separation = 0;
    Inch1000 sheetWidth = 0, sheetHeight = 0;
    Rect trim;
    bool anyPerimeterMark = false;  // trim, corner, registration marks, ID text or bleed
    std::vector<PlanMark> marks;
    ResultCode status = RC_OK;
};

// The plan of the separation (an ink 0-6 or SEPARATION_COMPOSITE) of a
// design as laid out. With showMessages an Intelligent Mail barcode that
// cannot be encoded is shown; without, only its reason formatted.
PrintPlan PlanSeparation(const Mailpiece& mp, std::int16_t separation, bool showMessages = true);

// The first mark of the kind, or null.
const PlanMark* FindMark(const PrintPlan& plan, MarkKind kind);
