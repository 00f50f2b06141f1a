// The physical model with an open implied change, as resynchronisation
// finds it: host objects marked added or deleted by the change, and the
// refresh's new link sets to fill.
#pragma once

#include <vector>

#include "hi/hiimpupd.h"
#include "hi/hirefresh.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "phys_model.h"
#include "support/objs_start.h"

namespace kwbtest {

class ResyncTest : public PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        // The settings file the runs read is the base library's.
        startObjs();
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        hi_setHostState(HISTATE_IMPLIED);
    }
    void TearDown() override
    {
        hiImpUpdate_drop();
        hiRefresh_freeSets();
        PhysModelTest::TearDown();
    }
    static void markDeleted(void* object)
    {
        tagHOBJ* hobj = HObj_check(object);
        hobj->wStatus |= HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;
        GstaHiUpdates = sta_setAdd(GstaHiUpdates, hobj);
    }
    static void markAdded(void* object) { HObj_markAsNew(object); }
    // Appends a link of the two to the new link set.
    static void newLink(OCL& set, void* first, void* second)
    {
        if (set == nullptr)
            set = ocl_new(8);
        HObjLinkTriple* triple = hiRefresh_newTriple();
        triple->first = first;
        triple->second = second;
        set = ocl_add(set, reinterpret_cast<intptr_t>(triple));
    }
};

} // namespace kwbtest
