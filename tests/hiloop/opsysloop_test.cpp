// Devices defined to an OS configuration over loopback: the connection
// started from the host's definition, one ranged request for every device,
// committed, and the model's links sharing one template; a refused record
// leaving the model and the saved store as they were.
#include "hiloop_fixture.h"

#include <cstring>
#include <string>

#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/hopsyshost.h"
#include "hi/rhcalls.h"
#include "hi/rhopsys.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/host_model.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

HomRecord definition(uint32_t devId, const char* opsys)
{
    HomRecord r = UpkoBuilder::record("ODI ", rhODILength(1));
    UpkoBuilder::number(r, 8, devId);
    UpkoBuilder::text(r, 12, 8, opsys);
    r[25] = r[26] = r[27] = 'N';
    UpkoBuilder::text(r, 32, 8, "3390");
    r[64] = 'N';
    r[65] = 'Y';
    UpkoBuilder::number(r, 72, 1);
    UpkoBuilder::text(r, 112, 8, "OFFLINE");
    UpkoBuilder::text(r, 122, 8, "No");
    for (uint32_t flag = 130; flag < 134; ++flag)
        r[flag] = 'N';
    r[134] = 'Y';
    return r;
}

class OpsysOverLoopback : public HiLoopback {
protected:
    // The host knows OS1, its definition of the first device and the
    // devices given; the model holds OS1 and three devices.
    void start(uint32_t hostDevices)
    {
        UpkoBuilder(store(), UPKO).opsys("OS1").devices(0x100, hostDevices, "3390");
        std::string error;
        const HomRecord first = definition(0x100 << 16, "OS1");
        ASSERT_TRUE(HomStore::put(*store().find(UPKO), first.data(), static_cast<uint32_t>(first.size()), error));
        dropUnits();
        // The device index of an earlier test's pools is gone with them.
        hifind_resetLookupTables();
        // The host-object library's online backend, as its start-up installs.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        ASSERT_EQ(logon("logRecords=1\n"), 0u) << host().log();
        openForUpdate();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        os1_ = model_.opsys("OS1");
        opsyss_ = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(os1_));
        hdevs_ = ocl_new(3);
        for (uint32_t n = 0x100; n < 0x103; ++n)
            hdevs_ = ocl_add(hdevs_, reinterpret_cast<intptr_t>(model_.dev(n << 16, "3390")));
        ASSERT_EQ(HOpsys_getHDevConnectionAttrs(os1_, reinterpret_cast<tagHDEV*>(ocl_at(hdevs_, 0)), &attrs_), 0)
            << host().homLog();
    }
    void TearDown() override
    {
        HOpsys_endHDevConnection();
        if (opsyss_ != nullptr)
            ocl_del(opsyss_);
        if (hdevs_ != nullptr)
            ocl_del(hdevs_);
        HiLoopback::TearDown();
        rh_installHostCalls(previous_);
    }

    HostModel model_;
    tagHOPSYS* os1_ = nullptr;
    OCL opsyss_ = nullptr;
    OCL hdevs_ = nullptr;
    HDevOSAttrs attrs_{};

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(OpsysOverLoopback, ThreeDevicesAreDefinedInOneRangeAndShareOneTemplate)
{
    start(3);
    std::strcpy(attrs_.aEntries[0].szParmValue, "Yes");
    attrs_.aEntries[0].bUpdate = 1;
    ASSERT_EQ(HOpsysSet_connectHDevSet(opsyss_, hdevs_, &attrs_, 0), 0) << host().homLog();
    ASSERT_EQ(HOpsysSet_hiUpdateHDevConnections(opsyss_, hdevs_, &attrs_, 0, 0, nullptr), 0);
    HOpsys_endHDevConnection();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();

    const std::string log = host().homLog();
    const size_t range = log.find("application \"HRB_PUTLINK(DEV-OPSYS) RANGE\"");
    ASSERT_NE(range, std::string::npos) << log;
    // The definition of the first device to OS1 (type, length, device id,
    // configuration, flags), then the other two devices.
    const size_t odi = log.find("  > ODI  4F4449204C010000000000014F5331202020202000000000004E4E4E", range);
    const size_t cii = log.find("  > CII  43494920280000000F00000002000000", range);
    ASSERT_NE(odi, std::string::npos) << log;
    ASSERT_NE(cii, std::string::npos) << log;
    EXPECT_LT(odi, cii);
    // The first entry to be set ('N' at its indicator), its value "Yes".
    EXPECT_NE(log.find("4F46464C494E4520202059657320202020204E4E4E4E4E", odi), std::string::npos) << log;

    HomStore kept = saved();
    ASSERT_NE(kept.find(UPKO), nullptr);
    EXPECT_EQ(kept.find(UPKO)->families["ODI "].size(), 3u);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOS), 3);
    ASSERT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 1);
    const tagHDEVOS* link = hiHDevOS_find("OS1", 0x102 << 16);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->lpHDevOSTemp->ulRefCount, 3u);
}

TEST_F(OpsysOverLoopback, ARefusedSecondRecordLeavesModelAndSavedStore)
{
    // The host lacks the second and third devices.
    start(1);
    const std::string before = PlatformRoot::readFile(storeFile());
    EXPECT_TRUE(rh_failed(HOpsysSet_connectHDevSet(opsyss_, hdevs_, &attrs_, 0)));
    EXPECT_EQ(attrs_.ulErrorParm, 1u);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOS), 0);
    HOpsys_endHDevConnection();
    ASSERT_EQ(hiUOWBackout(), 0u);
    dropUnits();
    logoff();
    EXPECT_EQ(PlatformRoot::readFile(storeFile()), before);
}

} // namespace
} // namespace kwbtest
