/*
 * Checks how coupling connections between CHPIDs are described, listed and completed with control
 * units and devices. Two CHPIDs can be joined logically, through their lpHChpidCF pointers, and
 * physically, through their paths; the tests set these separately to see which one a function
 * looks at. Results come back through output arguments or object lists, and the placing test also
 * compares the call log.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/cfconn.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "hi/hilink.h"
#include "objs/calllog.h"
#include "objs/vla.h"

namespace {

class CouplingConnections : public kwbtest::ConnectFixture {
protected:
    void SetUp() override
    {
        // The base must be set up before the default subsystem is created. Clearing the log comes
        // last, so that a test comparing the whole log sees no entries from the set-up.
        ConnectFixture::SetUp();
        subsystp_createDefault();
        calllog_clear();
    }
    tagHCHPID* cfChpid(uint32_t number, uint32_t type) { return path_findHChpid(chpidPath(number, type)); }
    // The partnership is mutual, so both pointers are set; the paths of the two CHPIDs stay
    // unjoined.
    static void partners(tagHCHPID* a, tagHCHPID* b)
    {
        a->lpHChpidCF = b;
        b->lpHChpidCF = a;
    }
};

TEST_F(CouplingConnections, AttributesOfZtkAndDeviceConnectionsAndForReconnecting)
{
    tagHCHPID* sender = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = cfChpid(0x11, kwbtest::CHPID_CFR);
    partners(sender, receiver);
    tagHCHPID* partner = nullptr;
    // The outputs start at 1 so that the expected zeros can come from the call alone.
    uint32_t cu = 1;
    uint32_t key = 1;
    int32_t count = 1;
    CF_getReConnectionAttrs(sender, &partner, &cu, &key, &count);
    EXPECT_EQ(partner, receiver);
    EXPECT_EQ(cu, CF_NO_CU) << "no CU-CHPID link";
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(count, 0);

    // A control unit of type ZTK is enough for a complete connection: key and count stay 0 and no
    // device is asked for.
    host.cuChpid(host.cu(0xFFF0, "ZTK"), sender);
    int32_t ztk = 0;
    CF_getConnectionAttrs(sender, &partner, &cu, &key, &count, &ztk);
    EXPECT_EQ(cu, 0xFFF0u);
    EXPECT_EQ(ztk, 1);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(count, 0);

    tagHCHPID* other = cfChpid(0x12, kwbtest::CHPID_CFS);
    partners(other, cfChpid(0x13, kwbtest::CHPID_CFR));
    host.cuChpid(host.cu(0xFFF1, "CFP"), other);
    EXPECT_INTERNAL_FAILURE(CF_getConnectionAttrs(other, &partner, &cu, &key, &count, &ztk))
        << "a connection that is not ZTK needs devices";
    for (uint32_t device : {0x0E000000u, 0x0E010000u}) {
        tagHDEV* d = host.dev(device, "CFP", true);
        // The device array is missing on a new CHPID, so the first pass creates it and the second
        // appends to the same one.
        if (other->vlaCFHDevs == nullptr)
            other->vlaCFHDevs = vla_saveNew(2);
        vla_append(other->vlaCFHDevs, reinterpret_cast<intptr_t>(d));
    }
    CF_getConnectionAttrs(other, &partner, &cu, &key, &count, &ztk);
    EXPECT_EQ(ztk, 0);
    // The upper half of the key is taken from the first device: 0x0E000000 >> 16 is 0x0E00, where
    // the second would give 0x0E01.
    EXPECT_EQ(key >> 16, 0x0E00u);
    EXPECT_EQ(count, 2);
}

TEST_F(CouplingConnections, ASpannedChpidIsEligibleOnceAndEstablishedSendersAreListed)
{
    tagHPROC* xmp = host.proc("X1", true);
    machine(MACHINE_STYLE_CORVELL, {xmp});
    setCurrentView(xmp);
    for (uint32_t css : {0u, 1u, 2u})
        host.cs(xmp, css);
    // Three records share the number 0x20 and differ in the channel subsystem, 0 to 2. They count
    // as one sender, and the record created first stands for it.
    tagHCHPID* spanned0 = host.chpid(xmp, 0x20, 0, kwbtest::CHPID_CFS, 4, 0xE0);
    host.chpid(xmp, 0x20, 1, kwbtest::CHPID_CFS, 4, 0xE0);
    host.chpid(xmp, 0x20, 2, kwbtest::CHPID_CFS, 4, 0xE0);
    tagHCHPID* receiver = host.chpid(xmp, 0x21, 0, kwbtest::CHPID_CFR);
    OCL senders = ocl_new(4);
    OCL receivers = ocl_new(4);
    CF_eligibleChpidSets(&senders, &receivers);
    ASSERT_EQ(ocl_size(senders), 1);
    EXPECT_EQ(ocl_at(senders, 0), reinterpret_cast<intptr_t>(spanned0));
    ASSERT_EQ(ocl_size(receivers), 1);
    EXPECT_EQ(ocl_at(receivers, 0), reinterpret_cast<intptr_t>(receiver));

    OCL established = ocl_new(4);
    EXPECT_EQ(CF_connectionHChpidSet(&established), 0) << "no partner yet";
    // An established connection needs more than eligibility: the list stays at 0 until the partner
    // and the control unit have been added.
    partners(spanned0, receiver);
    host.cuChpid(host.cu(0xFFF2, "CFP"), spanned0);
    EXPECT_EQ(CF_connectionHChpidSet(&established), 1);
    ocl_del(senders);
    ocl_del(receivers);
    ocl_del(established);
}

TEST_F(CouplingConnections, PhysicallyOnlyJoinedPairsAreListedOncePerPair)
{
    tagHCHPID* a = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* b = cfChpid(0x11, kwbtest::CHPID_CFR);
    tagHCHPID* c = cfChpid(0x12, kwbtest::CHPID_CFS);
    tagHCHPID* d = cfChpid(0x13, kwbtest::CHPID_CFR);
    // Without the physical join the count below would mean nothing, hence ASSERT.
    ASSERT_TRUE(path_connectCFPath(a->lpPath, b->lpPath));
    ASSERT_TRUE(path_connectCFPath(c->lpPath, d->lpPath));
    partners(c, d);
    OCL paths = ocl_new(4);
    EXPECT_EQ(CF_physOnlyPathSet(&paths), 1) << "c and d are connected logically too";
    // The list holds one path for the pair, and either of its two ends may be the one.
    EXPECT_TRUE(ocl_at(paths, 0) == reinterpret_cast<intptr_t>(a->lpPath) ||
                ocl_at(paths, 0) == reinterpret_cast<intptr_t>(b->lpPath));
    ocl_del(paths);
}

TEST_F(CouplingConnections, AssigningPlacesControlUnitsAndPutsLooseDevicesIntoOneString)
{
    tagHCHPID* sender = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCU* cu = host.cu(0xFFF3, "CFP");
    host.cuChpid(cu, sender);
    std::vector<tagHDEV*> devices;
    for (uint32_t device : {0x0E000000u, 0x0E010000u, 0x0E020000u}) {
        devices.push_back(host.dev(device, "CFP", true));
        ASSERT_EQ(HObjs_link(cu, devices.back()), 0);
    }
    assignHCusAndHDevs(sender);
    // Three loose devices cause one string to be created, logged under the first device, and the
    // control unit is placed before it.
    EXPECT_EQ(calllog_entries(),
              (std::vector<std::string>{"resync_placeHCu(FFF3)", "resync_createStringForHDev(0E00)"}));
    tagHOS* hos = HDev_getHos(devices[0]);
    // If no string had been made, the comparisons below would still hold with null on both sides,
    // so null is ruled out first.
    ASSERT_NE(hos, nullptr);
    EXPECT_EQ(HDev_getHos(devices[1]), hos);
    EXPECT_EQ(HDev_getHos(devices[2]), hos);
}

} // namespace
