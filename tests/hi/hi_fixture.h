// Fresh pools and a fresh host interface for each test: host state idle, no
// key tables, an empty device index, the built-in CHPID types and no
// GstaHiUpdates. Builders make host objects and link them by hand, as the
// linking code will.
#pragma once

#include <cstring>
#include <vector>

#include <plat/text.h>

#include "hi/chpidtype.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "support/pools_fixture.h"

namespace hitest {

// A fresh host object of a type, typed as its record, with no links.
template <typename T> T* bare(OBJTYPEID type)
{
    return reinterpret_cast<T*>(HObj_saveNew(type));
}

// Host-form offsets of the processor's, support level's and CHPID's fields
// the tests set.
inline constexpr uint32_t PRI_TYPE = 36, PRI_MODEL = 44, PRI_LEVEL = 140;
inline constexpr uint32_t PRQ_LEVEL = 24, PRQ_EC = 88, PRQ_OXIM = 126;
inline constexpr uint32_t CPI_PROPOSED = 72, CPI_SIDE = 76;

// The members of a list, in order, as the values the list holds.
inline std::vector<intptr_t> membersOf(OCL list)
{
    std::vector<intptr_t> members;
    for (int32_t i = 0; i < ocl_size(list); ++i)
        members.push_back(ocl_at(list, i));
    return members;
}

inline intptr_t v(const void* p)
{
    return reinterpret_cast<intptr_t>(p);
}

class HiTest : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        resetHostInterface();
    }

    void TearDown() override
    {
        resetHostInterface();
        PoolsTest::TearDown();
    }

    static void resetHostInterface()
    {
        hitable_destroy();
        hifind_resetLookupTables();
        hi_setHostState(HISTATE_IDLE);
        chpidTypeSet_createBuiltIn();
        if (GstaHiUpdates != nullptr)
            GstaHiUpdates = sta_del(GstaHiUpdates);
        // A test that ends in an internal failure leaves its status line.
        msgstack_clearMessages();
    }

    template <typename T> static T* make(OBJTYPEID type) { return reinterpret_cast<T*>(HObj_saveNew(type)); }

    static void append(tagVLA* array, const void* object) { vla_append(array, reinterpret_cast<intptr_t>(object)); }

    static tagHPROC* proc(const char* id, bool xmp = false)
    {
        auto* p = make<tagHPROC>(TYPE_HPROC);
        lstrcpyn(p->szProcId, id, sizeof p->szProcId);
        p->eMultiCSS = xmp ? 'Y' : 'N';
        return p;
    }

    static tagHCS* cs(tagHPROC* p, uint32_t id)
    {
        auto* c = make<tagHCS>(TYPE_HCS);
        c->ulCssId = id;
        c->lpHProc = p;
        append(p->vlaHCSs, c);
        return c;
    }

    static tagHPART* part(tagHPROC* p, const char* name, uint32_t css, uint32_t number)
    {
        auto* l = make<tagHPART>(TYPE_HPART);
        lstrcpyn(l->szName, name, sizeof l->szName);
        l->ulCssId = css;
        l->eImageNumPresent = 'Y';
        l->ulImageNum = number;
        l->lpHProc = p;
        append(p->vlaHParts, l);
        return l;
    }

    static tagHCHPID* chpid(tagHPROC* p, uint32_t id, uint32_t css, uint32_t mode = 1, uint8_t mask = 0)
    {
        auto* c = make<tagHCHPID>(TYPE_HCHPID);
        c->ulChpid = id;
        c->ulCssId = css;
        c->ulAccessMode = mode;
        c->bCssMask = mask;
        c->lpChpidProc = p;
        append(p->vlaHChpids, c);
        return c;
    }

    static tagHSWITCH* hswitch(uint32_t number)
    {
        auto* s = make<tagHSWITCH>(TYPE_HSWITCH);
        s->ulSwitchNum = number;
        return s;
    }

    static tagHCU* cu(uint32_t number, const char* unit = "3990")
    {
        auto* c = make<tagHCU>(TYPE_HCU);
        c->ulCuNumber = number;
        lstrcpyn(c->szCuUnit, unit, sizeof c->szCuUnit);
        return c;
    }

    static tagHDEV* dev(uint32_t devId, const char* unit = "3390")
    {
        tagHDEV* d = HDev_saveNew(devId);
        lstrcpyn(d->szDevUnit, unit, sizeof d->szDevUnit);
        return d;
    }

    static tagHOPSYS* opsys(const char* id)
    {
        auto* o = make<tagHOPSYS>(TYPE_HOPSYS);
        lstrcpyn(o->szId, id, sizeof o->szId);
        return o;
    }

    static tagHDEVPROC* devProc(tagHDEV* d, tagHPROC* p, uint32_t css)
    {
        auto* l = make<tagHDEVPROC>(TYPE_HDEVPROC);
        l->lpHDev = d;
        l->lpHProc = p;
        l->ulCssId = css;
        append(d->vlaHDevProcs, l);
        return l;
    }

    static tagHDEVOS* devOS(tagHDEV* d, tagHOPSYS* o)
    {
        auto* l = make<tagHDEVOS>(TYPE_HDEVOS);
        l->lpHDev = d;
        l->lpHOpsys = o;
        append(d->vlaDevOpsysLinks, l);
        return l;
    }

    static OCL newList() { return ocl_new(8); }
};

} // namespace hitest
