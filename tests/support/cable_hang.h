// Cable ends hung below their source as the connect engine leaves them,
// and director ports chained through patchports, for tests that build
// connections by hand.
#pragma once

#include "di/cmint.h"
#include "di/connector.h"
#include "objs/records.h"
#include "objs/undo.h"

namespace kwbtest {

// Hangs the cable end below the source (path, director or crossbar link,
// or a connector) as its last head.
inline void hangCableEnd(void* source, void* head)
{
    if (static_cast<tagHEADER*>(source)->type == TYPE_CONNECTOR)
        static_cast<tagCONNECTOR*>(source)->lpLower = static_cast<tagHEADER*>(head);
    else
        logcableSrc_insertSubCmInt(source, head, logcableSrc_getnSubCmInts(source));
    cmInt_setSuperObj(head, source);
}

// Two director ports chained through `patchports` patchports, as the connect
// engine chains them: the run hangs below upper, and lower, at its bottom,
// holds the serial link and so the cable.
inline tagDIRPORT* chainDirPorts(tagDIRPORT* upper, tagDIRPORT* lower, int patchports = 1)
{
    tagHEADER* above = reinterpret_cast<tagHEADER*>(upper);
    for (int i = 0; i < patchports; ++i) {
        tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        patchport->lpUpper = above;
        if (i == 0)
            upper->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
        else
            reinterpret_cast<tagCONNECTOR*>(above)->lpLower = reinterpret_cast<tagHEADER*>(patchport);
        above = reinterpret_cast<tagHEADER*>(patchport);
    }
    reinterpret_cast<tagCONNECTOR*>(above)->lpLower = reinterpret_cast<tagHEADER*>(lower);
    lower->lpSuper = above;
    lower->cm.lpTamboLink = reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK));
    return lower;
}

} // namespace kwbtest
