// A switch 1A with ports 04, 05 and 06, processor P1 with CHPID 20 and
// control unit 0100, kept alike in the stand-in's open UPKO and in the
// model, with the online backend installed and the local caches up.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hport.h"
#include "hi/hswitch.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/upko_builder.h"

namespace hitest {

// The host's own return code of a refused request, and a code's low bits.
constexpr uint32_t REFUSED = 8;
// The cast to unsigned comes before the mask, so a negative code is cut to its low 16 bits as
// well: 0x00030008 gives 8, which equals REFUSED, and -1 gives 0xFFFF.
inline uint32_t lowCode(int32_t rc)
{
    return static_cast<uint32_t>(rc) & 0xFFFFu;
}

class SwitchStandInTest : public StandInTest {
protected:
    static constexpr const char* UPKO = "USER1.UPKO01.WORK";
    static constexpr uint32_t SWITCH = 0x1A;

    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(UPKO);
        kwbtest::UpkoBuilder(server().store(), UPKO)
            .switchUnit(SWITCH)
            .processor("P1")
            .chpid("P1", 0, 0x20)
            .controlUnit(0x100);
        sw = HSwitch_saveNew(SWITCH);
        // The ports are added in ascending order, so ports[0] is 04 and ports[2] is 06. Their
        // stored names start out empty.
        for (uint32_t p : {0x04u, 0x05u, 0x06u}) {
            host().put(poi(SWITCH, p, ""));
            ports.push_back(HPort_saveNew(SWITCH, p));
            HObjs_link(sw, ports.back());
        }
        proc = HiTest::proc("P1");
        // The argument order differs from the builder's above: there 0 comes before 0x20, here
        // 0x20 comes before 0.
        chpid = HiTest::chpid(proc, 0x20, 0);
        cu = HiTest::cu(0x100);
        // The calls installed before are kept, because TearDown has to put them back for the tests
        // that follow.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        hiuow_clear();
        // Cleared last, so that requestsOn and configFunctions report what the test itself caused
        // and nothing logged during set-up.
        server().clearLog();
    }
    void TearDown() override
    {
        for (OCL l : lists_)
            ocl_del(l);
        rh_installHostCalls(previous_);
        hiuow_clear();
        // These two settings outlive the fixture object, so they are reset here for a test that
        // changed them.
        setConfigIsProd(0);
        objs_setDircfgsNeedRefreshing(0);
        lh_termCaches();
        StandInTest::TearDown();
    }

    // Port number at offset 8, switch number at 12, name in the 24 bytes from 16. The lookup in
    // storedPort relies on the port being at 8.
    static HomRecord poi(uint32_t switchNum, uint32_t port, const char* name)
    {
        HomRecord r = kwbtest::UpkoBuilder::record("POI ", 60);
        kwbtest::UpkoBuilder::number(r, 8, port);
        kwbtest::UpkoBuilder::number(r, 12, switchNum);
        kwbtest::UpkoBuilder::text(r, 16, 24, name);
        return r;
    }
    // The stored record of a type whose number at `at` is `number`.
    HomRecord stored(const char* type, uint32_t at, uint32_t number)
    {
        // The size is checked first, so a record too short for four bytes at `at` is skipped and
        // not read past its end. The first match is returned by value, so fetch it again after a
        // further update.
        for (const auto& [key, r] : server().openUpko()->families[type])
            if (r.size() >= at + 4 && le_get32(r.data() + at) == number)
                return r;
        return {};
    }
    // Matches on the port number alone and ignores the switch number at offset 12.
    HomRecord storedPort(uint32_t port) { return stored("POI ", 8, port); }
    // Records of configurations and port configurations.
    static HomRecord sci(uint32_t switchNum, const char* id, const char* description, char defaultState = 'A')
    {
        HomRecord r = kwbtest::UpkoBuilder::record("SCI ", 88);
        kwbtest::UpkoBuilder::text(r, 8, 8, id);
        kwbtest::UpkoBuilder::number(r, 16, switchNum);
        // The state is a single byte between the switch number, at 16 to 19, and the description
        // from 24.
        r[20] = static_cast<uint8_t>(defaultState);
        kwbtest::UpkoBuilder::text(r, 24, 32, description);
        return r;
    }

    static HomRecord pci(uint32_t switchNum, const char* id, uint32_t port)
    {
        HomRecord r = kwbtest::UpkoBuilder::record("PCI ", 320);
        kwbtest::UpkoBuilder::number(r, 8, port);
        kwbtest::UpkoBuilder::number(r, 12, switchNum);
        kwbtest::UpkoBuilder::text(r, 16, 8, id);
        return r;
    }

    // The model-side counterpart of pci. Everything not set here stays zero, and the state goes
    // into the first port entry only.
    static LHPCI portConfig(uint32_t switchNum, const char* id, uint32_t port, char state)
    {
        LHPCI r{};
        r.lField0 = static_cast<int32_t>(port);
        r.lField4 = static_cast<int32_t>(switchNum);
        std::snprintf(r.szConfigId, sizeof r.szConfigId, "%s", id);
        r.alPorts[0] = state;
        return r;
    }

    tagHSWITCHCONFIG* config(const char* id, uint32_t location)
    {
        tagHSWITCHCONFIG* c = HSwitchConfig_saveNew(SWITCH, id);
        c->ulLocation = location;
        // A failed link is reported but does not stop the test, and the configuration is still
        // returned.
        EXPECT_EQ(HObjs_link(sw, c), 0);
        return c;
    }
    std::vector<std::string> configIds()
    {
        std::vector<std::string> ids;
        // A switch without a configuration array counts as having none, which gives an empty
        // result.
        for (int32_t i = 0, n = sw->vlaHSwitchConfigs ? vla_size(sw->vlaHSwitchConfigs) : 0; i < n; ++i)
            ids.push_back(reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(sw->vlaHSwitchConfigs, i))->szId);
        return ids;
    }
    std::vector<uint32_t> configFunctions()
    {
        std::vector<uint32_t> out;
        for (const HomLoggedRequest& r : requestsOn(HRB_SWITCHCON))
            out.push_back(r.function);
        return out;
    }
    HomRecord storedConfigRecord(const char* id)
    {
        // Only as many bytes as id has are compared, and the rest of the eight-byte field is not
        // looked at. The id "AB" therefore also finds a record for "ABC".
        for (const auto& [key, r] : server().openUpko()->families["SCI "])
            if (std::string(reinterpret_cast<const char*>(r.data() + 8), std::strlen(id)) == id)
                return r;
        return {};
    }
    bool storedConfig(const char* id) { return !storedConfigRecord(id).empty(); }

    // A list of the objects, freed with the test.
    OCL list(std::initializer_list<const void*> objects)
    {
        OCL l = ocl_new(8);
        for (const void* o : objects)
            l = ocl_add(l, reinterpret_cast<intptr_t>(o));
        lists_.push_back(l);
        return l;
    }
    // The requests on an object, leaving out those of the host change.
    std::vector<HomLoggedRequest> requestsOn(uint32_t object)
    {
        // The entries are copied in log order, so the result stays usable after the log is
        // cleared.
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.object == object)
                out.push_back(r);
        return out;
    }

    tagHSWITCH* sw = nullptr;
    std::vector<tagHPORT*> ports;
    tagHPROC* proc = nullptr;
    tagHCHPID* chpid = nullptr;
    tagHCU* cu = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
    std::vector<OCL> lists_;
};

} // namespace hitest
