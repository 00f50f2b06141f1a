/*
 * Checks how HObj_getLHObj answers for an object: from a cached record if one matches, otherwise
 * by reading the fake host into a slot of the given cache. The fixture's helpers build objects
 * and, for devices, ports and esoterics, plant the host records that a read will find. The tests
 * then look at host.log() and host.calls(), which show whether a lookup reached the host and with
 * which keys. The last test adds records directly, without a lookup, and walks them with a
 * callback.
 */
#include "hi/lhobj.h"

#include <cstring>

#include <gtest/gtest.h>

#include "hi/rhcalls.h"
#include "lh_fixture.h"

namespace {

class LHObjTest : public hitest::LHTest {
protected:
    void hostDevice(uint32_t devId, const char* unit)
    {
        LHDVI r{};
        r.ulDevId = static_cast<int32_t>(devId);
        std::strcpy(r.szDevUnit, unit);
        host.devices.push_back(r);
    }

    tagHPORT* port(tagHSWITCH* sw, uint32_t number)
    {
        auto* p = make<tagHPORT>(TYPE_HPORT);
        p->ulPortNum = number;
        p->lpHSwitch = sw;
        return p;
    }

    // Numbers run upwards from 0x80, so 48 ports span 0x80 to 0xAF and 4 ports span 0x80 to 0x83.
    // Calls for different switches append to the same host list.
    void hostPorts(uint32_t sw, uint32_t count)
    {
        for (uint32_t k = 0; k < count; ++k) {
            LHPOI r{};
            r.ulPortNum = static_cast<int32_t>(0x80 + k);
            r.ulSwitchNum = static_cast<int32_t>(sw);
            host.ports.push_back(r);
        }
    }

    tagHESOTERIC* esoteric(tagHOPSYS* os, const char* edtId, const char* name)
    {
        auto* edt = make<tagHEDT>(TYPE_HEDT);
        std::strcpy(edt->szId, edtId);
        edt->lpHOpsys = os;
        auto* e = make<tagHESOTERIC>(TYPE_HESOTERIC);
        std::strcpy(e->szName, name);
        e->lpHEDT = edt;
        LHEGI r{};
        std::strcpy(r.szName, name);
        std::strcpy(r.szOpsysId, os->szId);
        std::strcpy(r.szEDTId, edtId);
        // The second character tells the EDTs apart: "E1" gives '1' (0x31) and "E2" gives '2'
        // (0x32). An edtId of one character would give token 0.
        r.ulToken = edtId[1];
        host.esoterics.push_back(r);
        return e;
    }
};

TEST_F(LHObjTest, ADeviceIsReadOnceAndMovesToTheHeadWhenUsedAgain)
{
    hostDevice(0x0A000000, "3390");
    hostDevice(0x0B000000, "3380");
    tagHDEV* a = dev(0x0A000000);
    tagHDEV* b = dev(0x0B000000);
    void* recordA = nullptr;
    void* recordB = nullptr;
    ASSERT_EQ(HObj_getLHObj(a, &recordA, &lhDVICache), 0);
    ASSERT_EQ(HObj_getLHObj(b, &recordB, &lhDVICache), 0);
    EXPECT_STREQ(static_cast<LHDVI*>(recordA)->szDevUnit, "3390");
    EXPECT_EQ(lhDVICache.lpHead->lpLHObj, recordB);
    // The third lookup must come from the cache: it returns the first address again, moves that
    // record in front of b's and leaves the log at two reads.
    void* again = nullptr;
    ASSERT_EQ(HObj_getLHObj(a, &again, &lhDVICache), 0);
    EXPECT_EQ(again, recordA);
    EXPECT_EQ(lhDVICache.lpHead->lpLHObj, recordA);
    EXPECT_EQ(lhDVICache.lpHead->lpHObj, reinterpret_cast<tagHOBJ*>(a));
    EXPECT_EQ(host.log(), (std::vector<std::string>{"rhDVI_get(0xA000000)", "rhDVI_get(0xB000000)"}));
    EXPECT_EQ(ll_countUsed(&lhDVICache), 2);
}

TEST_F(LHObjTest, OnePortReadsAllPortsOfItsSwitch)
{
    hostPorts(0x21, 48);
    hostPorts(0x22, 3);
    tagHSWITCH* sw = hswitch(0x21);
    tagHPORT* first = port(sw, 0x85);
    tagHPORT* next = port(sw, 0xAF);
    void* record = nullptr;
    // Only port 0x85 is asked for, yet all 48 records of switch 0x21 are cached. The 3 ports of
    // switch 0x22 must stay out, or the count would be 51.
    ASSERT_EQ(HObj_getLHObj(first, &record, &lhPOICache), 0);
    EXPECT_EQ(static_cast<LHPOI*>(record)->ulPortNum, 0x85);
    EXPECT_EQ(ll_countUsed(&lhPOICache), 48);
    // 0xAF is the last of the 48 ports, so finding it without a second listing shows that the
    // whole list was kept.
    ASSERT_EQ(HObj_getLHObj(next, &record, &lhPOICache), 0);
    EXPECT_EQ(static_cast<LHPOI*>(record)->ulPortNum, 0xAF);
    EXPECT_EQ(host.calls("rhPOI_all"), 1);
    EXPECT_EQ(host.calls("rhPOI_next"), 48);
    EXPECT_EQ(host.calls("rhPOI_release"), 1);
    EXPECT_EQ(ll_countUsed(&lhPOICache), 48);
}

TEST_F(LHObjTest, APortMissingFromItsSwitchsListIsBadHostData)
{
    hostPorts(0x21, 4);
    // The switch lists 0x80 to 0x83, so the listing itself works but holds no 0x10. The list must
    // be released on this failing path too.
    tagHPORT* p = port(hswitch(0x21), 0x10);
    void* record = nullptr;
    EXPECT_EQ(HObj_getLHObj(p, &record, &lhPOICache), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(host.calls("rhPOI_release"), 1);
}

TEST_F(LHObjTest, EsotericsOfOneNameInTwoEDTsKeepTheirOwnRecords)
{
    tagHOPSYS* os = opsys("OSCONF01");
    tagHESOTERIC* e1 = esoteric(os, "E1", "SYSDA");
    tagHESOTERIC* e2 = esoteric(os, "E2", "SYSDA");
    void* r1 = nullptr;
    void* r2 = nullptr;
    ASSERT_EQ(HObj_getLHObj(e1, &r1, &lhEGICache), 0);
    ASSERT_EQ(HObj_getLHObj(e2, &r2, &lhEGICache), 0);
    EXPECT_NE(r1, r2);
    EXPECT_STREQ(static_cast<LHEGI*>(r1)->szEDTId, "E1");
    EXPECT_STREQ(static_cast<LHEGI*>(r2)->szEDTId, "E2");
    // Both records are named "SYSDA", so a match on the name alone could return e2's newer record
    // here. Three lookups cost two host reads.
    ASSERT_EQ(HObj_getLHObj(e1, &r1, &lhEGICache), 0);
    EXPECT_STREQ(static_cast<LHEGI*>(r1)->szEDTId, "E1");
    EXPECT_EQ(host.calls("rhEGI_get"), 2);
}

TEST_F(LHObjTest, AProductionFileReadsNothing)
{
    hostDevice(0x0A000000, "3390");
    hostPorts(0x21, 2);
    // The device and the port do exist on the host, so the empty log at the end shows that the
    // production flag stopped the reads, not a lack of data.
    setConfigIsProd(1);
    void* record = nullptr;
    EXPECT_EQ(HObj_getLHObj(dev(0x0A000000), &record, &lhDVICache), RH_RC_PROD_FILE);
    EXPECT_EQ(HObj_getLHObj(port(hswitch(0x21), 0x80), &record, &lhPOICache), RH_RC_PROD_FILE);
    // A saved cache of a production file comes from the file: a record
    // missing there is no fault of ours.
    auto* link = make<tagHCUPROC>(TYPE_HCUPROC);
    link->lpHCu = cu(0x100);
    link->lpHProc = proc("P1");
    // A search of the cache alone reports a miss as null; HObj_getLHObj turns the same miss into
    // RH_RC_PROD_FILE.
    EXPECT_EQ(lh_findCachedLHObj(link, &lhCAICache), nullptr);
    EXPECT_EQ(HObj_getLHObj(link, &record, &lhCAICache), RH_RC_PROD_FILE);
    EXPECT_TRUE(host.log().empty());
}

TEST_F(LHObjTest, AFailingReadReturnsItsCodeAndGivesTheSlotBack)
{
    // The scripted code answers the first read only: the later read of 0x0C000000 gets the host's
    // own kAbsent. Both failures must leave no slot marked used.
    host.script("rhDVI_get", 1, static_cast<int32_t>(0x80000457u));
    void* record = nullptr;
    EXPECT_EQ(HObj_getLHObj(dev(0x0A000000), &record, &lhDVICache), static_cast<int32_t>(0x80000457u));
    EXPECT_EQ(ll_countUsed(&lhDVICache), 0);
    // The zero record left behind must not answer for device 0.
    EXPECT_EQ(lh_findCachedLHObj(dev(0), &lhDVICache), nullptr);
    EXPECT_EQ(HObj_getLHObj(dev(0x0C000000), &record, &lhDVICache), kwbtest::FakeHost::kAbsent);
    EXPECT_EQ(ll_countUsed(&lhDVICache), 0);
}

TEST_F(LHObjTest, EveryKeyedTypeIsReadWithItsParentsKeys)
{
    tagHPROC* p = proc("PROC0001");
    tagHCHPID* c = chpid(p, 0x4A, 2);
    tagHPART* l = part(p, "LPAR1", 2, 5);
    tagHCS* css = cs(p, 2);
    tagHOPSYS* os = opsys("OS1");
    tagHDEV* d = dev(0x0A010000);
    tagHCU* u = cu(0x1234);
    // This link has no id of its own. Its key is gathered from both ends: "PROC0001", 0x2 and 0x4A
    // through lpHChpid, and 0x1234 from lpHCu.
    auto* cuChpid = make<tagHCUCHPID>(TYPE_HCUCHPID);
    cuChpid->lpHCu = u;
    cuChpid->lpHChpid = c;
    tagHSWITCH* sw = hswitch(0x21);
    auto* config = make<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
    std::strcpy(config->szId, "CFG1");
    config->lpHSwitch = sw;
    // The host holds none of these records, so every read ends in kAbsent, but the log still shows
    // the keys that were passed. Keep the rows in the order of the expected log, which is compared
    // as a whole.
    const std::pair<void*, LLCache*> reads[] = {
        {c, &lhCPICache},
        {l, &lhPAICache},
        {css, &lhCSSCache},
        {p, &lhPRICache},
        {os, &lhOSICache},
        {devProc(d, p, 2), &lhDAICache},
        {devOS(d, os), &lhODICache},
        {cuChpid, &lhCOICache},
        {sw, &lhSWICache},
        {config, &lhSCICache},
        {u, &lhCUICache},
    };
    for (auto [object, cache] : reads) {
        void* record = nullptr;
        EXPECT_EQ(HObj_getLHObj(object, &record, cache), kwbtest::FakeHost::kAbsent) << cache->name;
    }
    EXPECT_EQ(host.log(), (std::vector<std::string>{
                              "rhCPI_get(\"PROC0001\",0x2,0x4A)", "rhPAI_get(\"PROC0001\",0x2,\"LPAR1\")",
                              "rhCSS_get(\"PROC0001\",0x2)", "rhPRI_get(\"PROC0001\")", "rhOSI_get(\"OS1\")",
                              "rhDAI_getlink(\"PROC0001\",0x2,0xA010000,0x0)", "rhODI_getlink(\"OS1\",0xA010000,0x0)",
                              "rhCOI_getlink(\"PROC0001\",0x2,0x4A,0x1234)", "rhSWI_get(0x21)",
                              "rhSCI_get(0x21,\"CFG1\")", "rhCUI_get(0x1234)"}));
    for (auto [object, cache] : reads)
        EXPECT_EQ(ll_countUsed(cache), 0) << cache->name;
}

TEST_F(LHObjTest, WrongObjectsAreInternalFailures)
{
    void* record = nullptr;
    auto* chpidPart = make<tagHCHPIDPART>(TYPE_HCHPIDPART);
    EXPECT_INTERNAL_FAILURE(HObj_getLHObj(chpidPart, &record, &lhCHICache));
    EXPECT_INTERNAL_FAILURE(HObj_getLHObj(nullptr, &record, &lhDVICache));
    EXPECT_INTERNAL_FAILURE(HObj_getLHObj(dev(1), nullptr, &lhDVICache));
    // A zeroed cache was never created and has no slots to read into.
    LLCache none{};
    EXPECT_INTERNAL_FAILURE(HObj_getLHObj(dev(2), &record, &none));
}

TEST_F(LHObjTest, FreshRecordsGoIntoTheirTypesCache)
{
    LHCPI c{};
    c.ulChpid = 0x10;
    void* copy = lh_addLHObj(&c, LHT_CPI);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy, &c, sizeof c), 0);
    EXPECT_EQ(lhCPICache.lpHead->lpLHObj, copy);
    // A record added this way is not yet tied to an object, unlike one that HObj_getLHObj read.
    EXPECT_EQ(lhCPICache.lpHead->lpHObj, nullptr);
    const uint8_t bytes[sizeof(LHPCI)] = {};
    // The general function answers null for LHT_PCI; such a record goes in through lh_addLHPCI, as
    // below.
    EXPECT_EQ(lh_addLHObj(bytes, LHT_PCI), nullptr);
    EXPECT_EQ(lh_addLHObj(bytes, LHT_IOI), nullptr);
    EXPECT_NE(lh_addLHPCI(bytes), nullptr);
    LHCPI d{};
    d.ulChpid = 0x11;
    lh_addLHCPI(&d);
    std::vector<int32_t> seen;
    // Returning 1 lets the walk go on to the next record. The lambda captures nothing, so the
    // vector reaches it through the first context pointer.
    auto collect = [](void* record, void* a, void*, void*) -> int32_t {
        static_cast<std::vector<int32_t>*>(a)->push_back(static_cast<LHCPI*>(record)->ulChpid);
        return 1;
    };
    EXPECT_EQ(lh_forAllCachedRecords(&lhCPICache, true, collect, &seen, nullptr, nullptr), 1);
    // The two records are 0x10 from lh_addLHObj and 0x11 from lh_addLHCPI; their order is left
    // unchecked.
    EXPECT_EQ(seen.size(), 2u);
    // A callback that returns 0 makes the walk return 0 as well, so a caller can tell this from a
    // walk that ran through.
    EXPECT_EQ(
        lh_forAllCachedRecords(
            &lhCPICache, false, [](void*, void*, void*, void*) -> int32_t { return 0; }, nullptr, nullptr, nullptr),
        0);
}

} // namespace
