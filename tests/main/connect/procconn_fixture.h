// The Processor and CHPID Connections sheet's tests on the bundled sample
// with the fake host at the call seam: the sample's host objects found by
// key, its CU interfaces by name, a connection operation begun as the
// callers begin it, and the Undo menu's entries.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/menu.h>

#include "di/find.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhkey.h"
#include "main/connect/conncontext.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/fake_host.h"
#include "support/host_effects.h"
#include "support/host_model.h"
#include "support/sample_file.h"
#include "uow_fixture.h"

namespace maintest {

class ProcConnTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        fake.linkInModel = [](void* a, void* b, bool connect) {
            return connect ? HObjs_link(a, b) : HObjs_unlink(a, b);
        };
        kwbtest::applyUpdatesInModel(fake);
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        uow_end("");
        // The CHPIDs as a refresh leaves them in the cache: updates start
        // from working copies of them.
        hiReinitCacheToSmallAndEmpty();
        for (tagHEADER* r : op_recordsOf(TYPE_HCHPID)) {
            const auto* chpid = reinterpret_cast<const tagHCHPID*>(r);
            LHCPI record{};
            HChpid_toLHCPI(&record, chpid);
            lstrcpy(record.szProcId, chpid->lpChpidProc->szProcId);
            lh_addLHObj(&record, LHT_CPI);
        }
        dropUnits();
        fake.clearLog();
        hiuow_clear();
        calllog_clear();
    }
    void TearDown() override
    {
        if (context.isActive())
            context.backout();
        dropUnits();
        lh_termCaches();
        hifind_resetLookupTables();
        scope_.reset();
        UowTest::TearDown();
    }

    static tagHCHPID* chpid(const char* proc, uint32_t number, uint32_t css = 0)
    {
        RHKey key;
        RHKey_chpid(key, proc, number, css);
        auto* found = reinterpret_cast<tagHCHPID*>(HFind(key));
        EXPECT_NE(found, nullptr) << proc << "." << css << "." << number;
        return found;
    }
    static tagHCU* cu(uint32_t number)
    {
        RHKey key;
        RHKey_cu(key, number);
        auto* found = reinterpret_cast<tagHCU*>(HFind(key));
        EXPECT_NE(found, nullptr) << std::hex << number;
        return found;
    }
    static tagHSWITCH* hswitch(uint32_t number)
    {
        RHKey key;
        RHKey_switch(key, number);
        return reinterpret_cast<tagHSWITCH*>(HFind(key));
    }
    // The control unit's CU interface of the name.
    static tagCUINT* cuInt(const tagHCU* unit, const char* name)
    {
        const tagSEGMENT* segment = HCu_findSegment(unit);
        for (tagHEADER* r : op_recordsOf(TYPE_CUINT)) {
            auto* i = reinterpret_cast<tagCUINT*>(r);
            if (i->lpCuIntCA->lpCASegment == segment && std::strcmp(i->szName, name) == 0)
                return i;
        }
        ADD_FAILURE() << "no interface " << name;
        return nullptr;
    }
    // A CU-CHPID link as a refresh brings it, whatever the plant's cables.
    void linkOnTheHost(tagHCU* unit, tagHCHPID* c)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        kwbtest::HostModel host;
        host.cuChpid(unit, c);
        uow_end("");
        dropUnits();
    }
    // The processor (or channel subsystem) the CHPID belongs to.
    static tagHCP* hcpOf(tagHCHPID* c) { return HChpid_getHCP(c); }

    // The operation the callers begin, through the interface or none.
    void begin(tagCUINT* through = nullptr)
    {
        if (through != nullptr)
            context.setSource(reinterpret_cast<tagPHYSOBJ*>(through), 0);
        context.begin();
    }
    kwbtest::FakeHost fake;
    ConnectionContext context;

private:
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
};

} // namespace maintest
