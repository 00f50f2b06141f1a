// The host interface's coupling disconnect as the model sees it, for the
// fake host's cfDisconnectInModel: the sender's CU-CHPID link, its unit when
// no other link is left, and its CF devices marked deleted in an open
// implied change, the devices and the partners unlinked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "hi/chpidtype.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/sta.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace kwbtest {

inline void markCFDeleted(void* object)
{
    tagHOBJ* hobj = HObj_check(object);
    undo_save(&hobj->hdr);
    hobj->wStatus |= HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;
    GstaHiUpdates = sta_setAdd(GstaHiUpdates, hobj);
}

// The disconnect of a pair without coupling control units: it implies no
// deletion, the partners only leave each other.
inline int32_t unlinkCFPartners(tagHCHPID* chpid)
{
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    hi_setHostState(HISTATE_IMPLIED);
    EXPECT_EQ(HObjs_unlink(chpid, chpid->lpHChpidCF), 0);
    return static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);
}

inline int32_t markCFDisconnection(tagHCHPID* chpid)
{
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    hi_setHostState(HISTATE_IMPLIED);
    tagHCHPID* sender = HChpid_isCFsenderType(chpid) ? chpid : chpid->lpHChpidCF;
    auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(sender->vlaHCuChpids, 0));
    if (vla_size(link->lpHCu->vlaHCuChpids) == 1)
        markCFDeleted(link->lpHCu);
    markCFDeleted(link);
    while (vla_size(sender->vlaCFHDevs) > 0) {
        auto* device = reinterpret_cast<tagHDEV*>(vla_get(sender->vlaCFHDevs, 0));
        markCFDeleted(device);
        EXPECT_EQ(HObjs_unlink(sender, device), 0);
    }
    EXPECT_EQ(HObjs_unlink(chpid, chpid->lpHChpidCF), 0);
    return static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);
}

} // namespace kwbtest
