// OS configurations OS1 and OS2 with EDTs, esoteric groups and devices,
// kept both in the HOM server stand-in's UPKO and in the model, with the
// host-object library's online backend installed as its start-up does.
// The stand-in knows the defaults of the device type "3390" and that a
// "3270" may be a console.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "hi/conslist.h"
#include "hi/hihostcalls.h"
#include "hi/hopsyshost.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "standin_fixture.h"
#include "support/devfamily_store.h"
#include "support/host_model.h"
#include "support/upko_builder.h"

namespace opsystest {

using kwbtest::UpkoBuilder;

constexpr char UPKO[] = "USER1.UPKO01.WORK";
// Host layouts of "ODI ": console and subchannel-set indicators, entry
// count, error parameter, subchannel set, entries with their indicator.
constexpr uint32_t ODI_CONSOLE = 64;
constexpr uint32_t ODI_SCHS_UNCHANGED = 65;
constexpr uint32_t ODI_COUNT = 72;
constexpr uint32_t ODI_ERROR = 76;
constexpr uint32_t ODI_SCHS = 80;
constexpr uint32_t ODI_ENTRIES = 112;
constexpr uint32_t ODI_ENTRY = 92;
constexpr uint32_t ODI_ENTRY_UNCHANGED = 22;

using Parms = std::vector<std::pair<const char*, const char*>>;

inline uint32_t devId(uint32_t number)
{
    return number << 16;
}

// A definition of a device to a configuration in local form.
inline HomRecord odi(uint32_t id, const char* opsys, const char* unit, const Parms& parms, char console = 'N',
                     uint32_t schs = 0)
{
    HomRecord r = UpkoBuilder::record("ODI ", rhODILength(static_cast<uint32_t>(parms.size())));
    UpkoBuilder::number(r, 8, id);
    UpkoBuilder::text(r, 12, 8, opsys);
    r[25] = r[26] = r[27] = 'N';
    UpkoBuilder::text(r, 32, 8, unit);
    r[ODI_CONSOLE] = static_cast<uint8_t>(console);
    r[ODI_SCHS_UNCHANGED] = 'Y';
    UpkoBuilder::number(r, ODI_COUNT, static_cast<uint32_t>(parms.size()));
    UpkoBuilder::number(r, ODI_SCHS, schs);
    for (size_t i = 0; i < parms.size(); ++i) {
        const uint32_t at = ODI_ENTRIES + static_cast<uint32_t>(i) * ODI_ENTRY;
        UpkoBuilder::text(r, at, 8, parms[i].first);
        UpkoBuilder::text(r, at + 10, 8, parms[i].second);
        for (uint32_t flag = 18; flag < 22; ++flag)
            r[at + flag] = 'N';
        r[at + ODI_ENTRY_UNCHANGED] = 'Y';
    }
    return r;
}

class OpsysStandIn : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(UPKO);
        UpkoBuilder(server().store(), UPKO)
            .opsys("OS1")
            .opsys("OS2")
            .devices(0x100, 3, "3390")
            .devices(0x200, 1, "3270");
        server().settings().definitionDefaults["3390"] = odi(0, "", "3390", {{"OFFLINE", "No"}, {"DYNAMIC", "Yes"}});
        server().settings().consoleEligibleTypes = {"3270"};
        os1 = model.opsys("OS1");
        os2 = model.opsys("OS2");
        for (uint32_t n : {0x100u, 0x101u, 0x102u})
            devs.push_back(model.dev(devId(n), "3390"));
        console = model.dev(devId(0x200), "3270");
        previous_ = rh_installHostCalls(&hi_hostCalls());
        server().clearLog();
    }
    void TearDown() override
    {
        HOpsys_endHDevConnection();
        consList_release();
        rh_installHostCalls(previous_);
        setConfigIsProd(0);
        setKWBMode(KWBMODE_NORMAL);
        lh_termCaches();
        StandInTest::TearDown();
    }

    HomUpko& upko() { return *server().store().find(UPKO); }
    void put(const HomRecord& r) { host().put(r); }
    // A device defined to a configuration in both the model and the UPKO.
    tagHDEVOS* defined(tagHDEV* dev, tagHOPSYS* opsys, const Parms& parms, char console_ = 'N')
    {
        put(odi(dev->ulDevId, opsys->szId, dev->szDevUnit, parms, console_));
        tagHDEVOS* link = model.devOS(dev, opsys, kwbtest::HostModel::attrs(dev->szDevUnit, "", parms));
        link->eConsole = static_cast<uint32_t>(console_);
        return link;
    }

    static OCL setOf(std::vector<const void*> members)
    {
        OCL list = ocl_new(5);
        for (const void* m : members)
            list = ocl_add(list, reinterpret_cast<intptr_t>(m));
        return list;
    }
    // The requests of a function since the log was last cleared.
    std::vector<HomLoggedRequest> sent(uint32_t function) const
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : const_cast<OpsysStandIn*>(this)->server().requests())
            if (r.function == function)
                out.push_back(r);
        return out;
    }
    // The first "ODI " record of a logged request.
    static const HomRecord& definitionOf(const HomLoggedRequest& request)
    {
        for (const HomRecord& r : request.records)
            if (std::memcmp(r.data(), "ODI ", 4) == 0)
                return r;
        static const HomRecord none;
        ADD_FAILURE() << "no \"ODI \" record in the request";
        return none;
    }

    kwbtest::HostModel model;
    tagHOPSYS* os1 = nullptr;
    tagHOPSYS* os2 = nullptr;
    std::vector<tagHDEV*> devs;
    tagHDEV* console = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

} // namespace opsystest
