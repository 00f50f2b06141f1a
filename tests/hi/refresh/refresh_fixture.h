// A refresh over the stand-in's UPKO, as the data interface runs one: every
// change acknowledged before the end, and a failing start backed out with
// its unit as the host unit's backout does it.
#pragma once

#include "hi/hifind.h"
#include "hi/hiimpupd.h"
#include "hi/hirefresh.h"
#include "hi/lhcache.h"
#include "objs/undo.h"
#include "standin_fixture.h"

namespace hitest {

class RefreshTest : public StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
    }
    void TearDown() override
    {
        hiRefreshAbort();
        dropUnits();
        lh_termCaches();
        StandInTest::TearDown();
    }
    static void acknowledge()
    {
        for (uint32_t i = 0; i < sta_size(GstaHiUpdates); ++i) {
            void* object = sta_at(GstaHiUpdates, i);
            if (HObj_isNew(object))
                hiHObj_clearAddPending(object);
            else
                hiHObj_clearDeletePending(object);
        }
    }
    static void refresh()
    {
        ASSERT_EQ(hiRefreshStart() & 0xFFFF, 0);
        acknowledge();
        ASSERT_EQ(hiRefreshEnd(), 0);
    }
    static int32_t refreshInUnit()
    {
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        const int32_t rc = hiRefreshStart();
        if (rh_failed(rc)) {
            undo_redoInProgressPrivate();
            hifind_resetLookupTables();
        }
        dropUnits();
        return rc;
    }
};

} // namespace hitest
