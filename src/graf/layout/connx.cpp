/*
 * Recomputes the left and right edges of the placed connectors, centring each on the x of the
 * object that owns it. It changes only horizontal edges and hidden marks, so the owners must have
 * their final x before it runs.
 */
#include "graf/connx.h"

#include "di/cmint.h"
#include "graf/boxes.h"
#include "graf/connrows.h"
#include "graf/graf.h"
#include "graf/layparams.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

int32_t connectorWidth(const tagCONNECTOR* connector, const LayoutParams& p)
{
    switch (connector->wKind) {
    case CONNECTOR_PATCHPORT:
        return p.gnConnectorWidth;
    case CONNECTOR_SERIAL_TO_PARALLEL:
    case CONNECTOR_PARALLEL_TO_SERIAL:
        return p.gnConverterConnectorWidth;
    default:
        LocalAssertFail("pllanes4", __LINE__);
    }
}

int32_t ownerX(const tagHEADER* owner)
{
    if (owner == nullptr)
        return 0;
    switch (owner->type) {
    case TYPE_CUINT:
    case TYPE_DIRPORT:
    case TYPE_PORT:
        return cmInt_hotXSource(owner);
    case TYPE_DIRLINK:
        return graf_rectMidX(reinterpret_cast<const tagDIRLINK*>(owner)->place.rc);
    case TYPE_PATH:
        return graf_rectMidX(reinterpret_cast<const tagPATH*>(owner)->place.rc);
    default:
        LocalAssertFail("pllanes4", __LINE__);
    }
}

} // namespace

void adjustConnectorXCoords()
{
    const LayoutParams& p = layoutParams();
    const bool showHide = getShowHide() != 0;
    const bool clearMarks = getDiagramIsCropped() && !showHide;
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        auto* connector = reinterpret_cast<tagCONNECTOR*>(record);
        if (clearMarks)
            connector->lConnHidden = 0;
        RECT& box = connector->cm.place.rc;
        // A right edge of zero marks a connector without a place. The hidden mark is cleared
        // before this test, so unplaced connectors lose it too.
        if (box.right == 0)
            continue;
        if (connector->lConnHidden != 0 && showHide) {
            box.right = 0;
            continue;
        }
        const int32_t width = connectorWidth(connector, p);
        // Integer halving puts the odd unit on the right: an owner at 100 and a width of 7 give 97
        // to 104.
        box.left = ownerX(connectorOwner(connector)) - width / 2;
        box.right = box.left + width;
    }
}
