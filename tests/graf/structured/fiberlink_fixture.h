// Serial links on the sample's plant for the fibre link report tests: the
// sample's own links taken away, a serial channel path cabled straight to a
// CU interface, the interface's cable and the serial link record an end
// holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "di/cmint.h"
#include "di/path.h"
#include "di/tambolink.h"
#include "elements_fixture.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace kwbtest {

// Takes away every serial link, each through an end that holds it, so that
// the links a test makes are the report's only ones.
inline void dropSerialLinks()
{
    for (tagHEADER* record : op_recordsOf(TYPE_TAMBOLINK)) {
        const tagVLA* members = reinterpret_cast<tagTAMBOLINK*>(record)->vlaMembers;
        tamboLink_destroy(reinterpret_cast<tagCMINT*>(vla_get(members, vla_size(members) - 1)));
    }
}

// The first serial path of the machines cabled straight to a CU interface.
inline tagPATH* straightSerialPath(const std::vector<tagMACHINE*>& machines)
{
    for (tagHEADER* record : op_recordsOf(TYPE_PATH)) {
        auto* path = reinterpret_cast<tagPATH*>(record);
        if (std::find(machines.begin(), machines.end(), path->lpMachine) == machines.end() || !path_isSerial(path))
            continue;
        if (logcableSrc_getnSubCmInts(path) == 1 && logcableSrc_getSubCmInt(path, 0)->type == TYPE_CUINT)
            return path;
    }
    ADD_FAILURE() << "no serial path cabled straight to an interface";
    return nullptr;
}

// A serial link record held by the end, with its two losses.
inline tagTAMBOLINK* holdSerialLink(void* end, float transmit, float receive)
{
    auto* link = reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK));
    link->vlaMembers = vla_saveNew(4);
    link->fXmitLoss = transmit;
    link->fRecvLoss = receive;
    static_cast<tagCMINT*>(end)->lpTamboLink = link;
    return link;
}

// A serial link from a path through two patchports to an interface.
struct PatchedLink {
    tagPATH* path = nullptr;
    tagCONNECTOR* upper = nullptr;
    tagCONNECTOR* lower = nullptr;
    tagCUINT* interface = nullptr;
};

// The first straight serial path patched through two spare patchports
// (cables T1 and T2) to its interface, which holds the link.
inline PatchedLink patchSerialLink(const std::vector<tagMACHINE*>& machines, float transmit, float receive)
{
    PatchedLink made;
    made.path = straightSerialPath(machines);
    if (made.path == nullptr)
        return made;
    made.interface = patchThroughTwoPatchports(made.path);
    made.upper = reinterpret_cast<tagCONNECTOR*>(logcableSrc_getSubCmInt(made.path, 0));
    made.lower = reinterpret_cast<tagCONNECTOR*>(made.upper->lpLower);
    holdSerialLink(made.interface, transmit, receive);
    return made;
}

} // namespace kwbtest
