// Cable ends hung below their source as the connect engine leaves them, for
// tests that build connections by hand.
#pragma once

#include "di/cmint.h"
#include "objs/records.h"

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

} // namespace kwbtest
