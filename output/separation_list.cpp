/*
 * Works out which inks the current design prints with and turns them into the list of separations
 * for a job. GatherInks takes one ink per printing element, InksInUse sorts them and removes
 * repeats, and BuildSeparationList combines the result with the print or EPS options. InSeparation
 * then decides element by element. All of it reads the global design and options, so a list is out
 * of date once they change.
 */
#include "output/separation_list.h"

#include <algorithm>

#include "model/mp_type.h"

namespace {

bool IsBusinessReply() { return ReplyKind(mailpiece.layout.type) == REPLY_BUSINESS; }

bool OtherAddressLinesHaveText() {
    for (int line = 1; line < ADDRESS_LINE_COUNT; ++line)
        if (mailpiece.address.lines[line].text[0] != 0) return true;
    return false;
}

bool PostageTextHasText() {
    for (const TextLine& line : mailpiece.postageBlock.lines)
        if (line.text[0] != 0) return true;
    return false;
}

// The ink of every element that prints, in the order of the element list.
int GatherInks(InkIndex inks[16]) {
    const Mailpiece& m = mailpiece;
    bool business = IsBusinessReply();
    int count = 0;
    // At most 12 entries are added, so 16 slots suffice; repeats and ink 7 stay in for InksInUse
    // to drop.
    auto add = [&](bool counted, InkIndex ink) {
        if (counted) inks[count++] = ink;
    };
    add(m.address.lines[0].text[0] != 0, m.address.line1Ink);
    add(OtherAddressLinesHaveText(), m.address.otherLinesInk);
    add(business, m.outline.ink);
    add(business && m.brmText.line.text[0] != 0, m.brmText.ink);
    add(business && m.permit.line.text[0] != 0, m.permit.ink);
    add(true, m.fim.ink);
    add(business, m.horizBars.ink);
    add(true, m.postageBlock.boxInk);
    add(PostageTextHasText(), m.postageBlock.textInk);
    add(HasPostnet(m.layout.type), m.postnet.ink);
    add(business, m.postagePaid.ink);
    add(m.settings.returnAddressLines != 0, m.returnAddress.ink);
    return count;
}

}  // namespace

bool InSeparation(InkIndex ink, std::int16_t separation) {
    return ink == INK_EVERY_SEPARATION || ink == separation || separation == SEPARATION_COMPOSITE;
}

int InksInUse(std::int16_t inks[SEPARATION_LIST_SIZE]) {
    InkIndex gathered[16];
    int gatheredCount = GatherInks(gathered);
    int count = 0;
    // Walking the ink numbers instead of the gathered list both sorts and removes repeats:
    // gathered 3, 0, 3, 7 gives 0, 3, LIST_END and returns 2.
    for (InkIndex ink = 0; ink < INK_EVERY_SEPARATION; ++ink) {
        if (std::find(gathered, gathered + gatheredCount, ink) != gathered + gatheredCount)
            inks[count++] = ink;
    }
    inks[count] = LIST_END;
    return count;
}

void BuildSeparationList(JobKind kind, std::int16_t list[SEPARATION_LIST_SIZE]) {
    std::int16_t inks[SEPARATION_LIST_SIZE];
    int inkCount = InksInUse(inks);
    if (kind == JOB_EPS_FILE) {
        std::int16_t chosen = epsOptions.separation < 0 ? SEPARATION_COMPOSITE : epsOptions.separation;
        // A single ink in use overrides even a composite choice; otherwise the option decides, any
        // negative value meaning composite.
        list[0] = inkCount == 1 ? inks[0] : chosen;
        list[1] = LIST_END;
        return;
    }
    const std::int16_t* choice = printOptions.separations;
    if (choice[0] == SEPARATION_ALL) {
        std::copy(inks, inks + inkCount + 1, list);
        return;
    }
    if (choice[0] == SEPARATION_COMPOSITE) {
        list[0] = SEPARATION_COMPOSITE;
        list[1] = LIST_END;
        return;
    }
    int count = 0;
    // Stops one short of the array size so that LIST_END fits even when the stored choice fills
    // it.
    while (count < SEPARATION_LIST_SIZE - 1 && choice[count] != LIST_END) {
        list[count] = choice[count];
        ++count;
    }
    list[count] = LIST_END;
}

const char* SeparationName(std::int16_t separation) {
    if (separation >= 0 && separation < INK_COUNT) return mailpiece.settings.inkNames[separation].data();
    return "COMPOSITE";
}
