// The text of a patchport's box in the printed cabinet report, and the
// names of chain objects and cables the structured report shares.
#include "graf/rptpan.h"

#include <cstring>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/objname.h"
#include "di/panel.h"
#include "di/pcuquery.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

namespace {

// Turns the cabling on both sides of a patchport into the text its box is drawn from. Each chain
// is written from its far end towards the patchport as object name, cable name, object name and so
// on, with a tab ending each piece. The label line stands between the two chains, and line feeds
// separate the three. The box code counts those tabs and cuts at them, so the layout of the text
// and the sizes computed from it must change together.
constexpr char PAN_NO_CABLE[] = "- - -";

// Relies on every record passed in having its header at the start.
const tagHEADER* pan_hdr(const void* object)
{
    return static_cast<const tagHEADER*>(object);
}

// "  <cable name>  " and the tab that ends the piece.
void pan_appendCable(std::string& text, const void* cableEnd)
{
    rpt_pan_appendText(text, "  " + rpt_pan_cableName(cableEnd) + "  \t");
}

// One step down from a cable source or connector of the upper chain
// towards the patchport whose chain ends at bottom; null when nothing
// leads there.
const tagHEADER* pan_stepDown(const tagHEADER* object, const tagHEADER* bottom)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
        // A connector has a single lower neighbour, while the other cases have to cross a cable or
        // choose among several interfaces.
        return reinterpret_cast<const tagCONNECTOR*>(object)->lpLower;
    case TYPE_CUINT:
    case TYPE_DIRPORT:
        return cable_goesTo(object);
    case TYPE_DIRLINK:
    case TYPE_LINK:
    case TYPE_PATH:
        // A cable source may feed many chains. The right interface is the one whose own chain ends
        // at the same bottom as the patchport's; taking just any of them would list a neighbour's
        // cabling.
        for (int32_t i = 0; i < logcableSrc_getnSubCmInts(object); ++i) {
            const tagHEADER* head = logcableSrc_getSubCmInt(object, i);
            if (cmInt_logSubOrPatchport(head) == bottom)
                return head;
        }
        return nullptr;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

} // namespace

std::string rpt_pan_cableName(const void* cableEnd)
{
    // Null and objects that are not cable ends are accepted and count as having no cable. The type
    // is tested before the cast that reads lpCable.
    const tagCABLE* cable =
        cableEnd != nullptr && cmInt_isCableEnd(cableEnd) ? static_cast<const tagCMINT*>(cableEnd)->lpCable : nullptr;
    if (cable == nullptr)
        return PAN_NO_CABLE;
    const std::string label(cable->szName, strnlen(cable->szName, sizeof cable->szName));
    if (!label.empty())
        return label;
    // A cable's own name goes first; only an unnamed one is described by its type, as a trunk or
    // by the dashes.
    return cable->sCableType == CABLE_MM_TRUNK || cable->sCableType == CABLE_SM_TRUNK ? "Trunk" : PAN_NO_CABLE;
}

std::string rpt_pan_objectName(const void* object)
{
    const void* named = object;
    if (pan_hdr(object)->type == TYPE_CUINT) {
        const tagCONTROLLER* controller = cuInt_getController(static_cast<const tagCUINT*>(object));
        // An interface on a linkage controller is named after the second linkage path when there
        // is one; otherwise the interface itself is named. The object must not be null, as its
        // type is read at once.
        if (controller_isLinkage(controller)) {
            tagPATH* paths[2] = {};
            controller_getLinkagePaths(controller, paths);
            if (paths[1] != nullptr)
                named = paths[1];
        }
    }
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(named, text, sizeof text);
    return text;
}

void rpt_pan_forEachAbove(const tagHEADER* first, const std::function<void(const tagHEADER*)>& visit)
{
    CmIntWalk walk("rpt_pan_forEachAbove");
    for (const tagHEADER* o = first; o != nullptr;) {
        walk.step();
        visit(o);
        switch (o->type) {
        case TYPE_CONNECTOR:
            // Only connectors lead further up. The types that return have already been visited, so
            // the last object is passed to visit as well.
            o = reinterpret_cast<const tagCONNECTOR*>(o)->lpUpper;
            break;
        case TYPE_CUINT:
        case TYPE_DIRPORT:
        case TYPE_DEVINT:
        case TYPE_DIRLINK:
        case TYPE_LINK:
        case TYPE_PATH:
            return;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
}

void rpt_pan_appendText(std::string& text, const std::string& piece)
{
    // A piece goes in whole or not at all, so a name is never parted from its tab and the line
    // count taken from the tabs stays right. A piece that does not fit is left out, yet a shorter
    // one after it may still be added.
    if (text.size() + piece.size() <= RPT_PAN_TEXT_MAX)
        text += piece;
}

void rpt_pan_appendUpperChain(const tagCONNECTOR* patchport, std::string& text)
{
    const tagHEADER* top = cmInt_logSuperOrPatchport(patchport);
    // When the patchport is its own top, nothing is connected above it and the text stays as it
    // was.
    if (top == nullptr || top == pan_hdr(patchport))
        return;
    // Taken once, before the walk: it stays the same all the way down and tells pan_stepDown which
    // branch leads to this patchport.
    const tagHEADER* bottom = cmInt_logSubOrPatchport(patchport);
    CmIntWalk walk("rpt_pan_appendUpperChain");
    for (const tagHEADER* o = top; o != nullptr && o != pan_hdr(patchport);) {
        walk.step();
        rpt_pan_appendText(text, rpt_pan_objectName(o) + "\t");
        o = pan_stepDown(o, bottom);
        // The cable is looked up at its lower end, the object just stepped to. On the last step
        // that is the patchport, so its cable is still written although its name is not. A single
        // neighbour A on cable c1 gives "A\t  c1  \t".
        if (o != nullptr)
            pan_appendCable(text, o);
    }
}

void rpt_pan_appendLowerChain(const tagCONNECTOR* patchport, std::string& text)
{
    // Without a lower neighbour there is nothing to start from, and the loop adds no text.
    const tagHEADER* bottom = patchport->lpLower != nullptr ? cmInt_logSubOrPatchport(patchport->lpLower) : nullptr;
    CmIntWalk walk("rpt_pan_appendLowerChain");
    for (const tagHEADER* o = bottom; o != nullptr && o != pan_hdr(patchport);) {
        walk.step();
        rpt_pan_appendText(text, rpt_pan_objectName(o) + "\t");
        const tagHEADER* previous = o;
        o = cmInt_superObj(o);
        // Climbing up, the lower end of the cable is the object just left, so previous is used and
        // not o.
        pan_appendCable(text, previous);
    }
}

void rpt_pan_buildPatchportText(const tagCONNECTOR* patchport, bool upperFirst, std::string& text)
{
    text.clear();
    auto chain = [patchport, &text](bool upper) {
        if (upper)
            rpt_pan_appendUpperChain(patchport, text);
        else
            rpt_pan_appendLowerChain(patchport, text);
    };
    // With A on cable c1 first, label P1, and B on cable c2 second, the result is "A\t  c1
    // \t\t\n== P1 ==\t\n\tB\t  c2  \t\n". Its seven tabs count as five box lines: four chain
    // pieces and the label.
    chain(upperFirst);
    rpt_pan_appendText(text, "\t\n== ");
    rpt_pan_appendText(text, patchport_szLabel(patchport));
    rpt_pan_appendText(text, " ==\t\n\t");
    chain(!upperFirst);
    rpt_pan_appendText(text, "\n");
}

bool rpt_pan_upperSideIsBack(const tagCONNECTOR* patchport)
{
    // With SUB_IS_BACK set, the lower chain becomes the first line of the text and the upper chain
    // the last.
    return (patchport->wOrientation & SUB_IS_BACK) == 0;
}

void rpt_pan_patchportText(const tagCONNECTOR* patchport, std::string& text)
{
    // The side that faces the back comes first; a patchport not yet
    // oriented, as one connected outside the connect engine, shows its
    // upper side there. Its chains say whether it has neighbours.
    rpt_pan_buildPatchportText(patchport, rpt_pan_upperSideIsBack(patchport), text);
}
