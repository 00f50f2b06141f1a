// The status bits the diagram paints for a device, a CHPID's path, a
// director, a unit and a controller, and the offending device that stands
// for a unit, a controller or a serial-CTC CHPID.
#include "di/diagstat.h"

#include <gtest/gtest.h>

#include "di/offending.h"
#include "di/viswarn.h"
#include "phys_model.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"

namespace {

constexpr uint32_t kBoxed = 1u << 31;
constexpr uint32_t kNotReady = 1u << 30;
constexpr uint32_t kOnline = 1u << 26;
constexpr uint32_t kPendingOffline = 1u << 22;
constexpr uint32_t kOffline = 1u << 15;
constexpr uint32_t kOperational = 1u << 13; // no warning of its own

uint32_t chpidError(uint32_t flag, uint32_t category, uint32_t reason = 0)
{
    return (flag << 24) | (category << 16) | (reason << 8);
}

class StatusWarnings : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        kwbtest::startObjs();
        kept_ = getVisWarnOptions(0);
        setVisWarnOptions(VW_STATUS_BITS);
        diagramStatus_init();
    }
    void TearDown() override
    {
        setVisWarnOptions(kept_);
        diagramStatus_init();
        PhysModelTest::TearDown();
    }
    tagHDEV* answered(uint32_t id, uint32_t scpState, uint16_t state = 0)
    {
        tagHDEV* device = host.dev(id);
        device->lStatusToken = diagramStatus_getToken();
        device->wStatusState = state;
        device->ulSCPState = scpState;
        return device;
    }
    static tagUNIT* unitOf(const tagHOS* hos) { return reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0)); }

private:
    uint32_t kept_ = 0;
};

TEST_F(StatusWarnings, DeviceStatusTable)
{
    struct Case {
        uint16_t state;
        uint32_t scp;
        uint16_t bits;
    };
    for (const Case& c : {
             Case{2, kBoxed, VW_STATUS_UNKNOWN},
             Case{1, kOnline, VW_STATUS_UNKNOWN},
             Case{0, kBoxed | kOnline, VW_STATUS_ERROR | VW_STATUS_ACTIVE},
             Case{0, 0, VW_STATUS_ACTIVE},
             Case{0, kOperational, VW_STATUS_ACTIVE},
             Case{0, kNotReady, VW_STATUS_ACTIVE},
             Case{0, kOffline, VW_STATUS_INACTIVE},
             Case{0, kPendingOffline | kBoxed, VW_STATUS_INACTIVE | VW_STATUS_ERROR},
         }) {
        SCOPED_TRACE(c.scp);
        tagHDEV* device = host.dev(0x01000000);
        device->wStatusState = c.state;
        device->ulSCPState = c.scp;
        // The device's own token does not count here: its callers check.
        device->lStatusToken = 0;
        EXPECT_EQ(HDev_statusWarnings(device), c.bits);
    }
}

TEST_F(StatusWarnings, AChpidsPathByConfigurationAndErrorStatus)
{
    struct Case {
        uint16_t state;
        uint32_t config;
        uint32_t error;
        uint16_t bits;
    };
    tagHPROC* proc = host.proc("P1");
    machine(1, {proc});
    tagHCHPID* chpid = host.chpid(proc, 0x10, 0);
    tagPATH* path = PhysModelTest::path(chpid);
    for (const Case& c : {
             Case{0, 32, chpidError(16, 80), VW_STATUS_ACTIVE | VW_STATUS_ERROR},
             Case{0, 32, chpidError(0, 80), VW_STATUS_ACTIVE},
             Case{0, 32, chpidError(16, 32, 32), VW_STATUS_ACTIVE | VW_STATUS_ERROR},
             Case{0, 32, chpidError(16, 32, 48), VW_STATUS_ACTIVE | VW_STATUS_ERROR},
             Case{0, 32, chpidError(16, 32, 16), VW_STATUS_ACTIVE},
             Case{0, 32, chpidError(16, 96), VW_STATUS_ACTIVE},
             Case{0, 2 << 5, 0, VW_STATUS_INACTIVE},
             Case{0, 6 << 5, 0, VW_STATUS_INACTIVE},
             Case{0, 3 << 5, 0, VW_STATUS_UNKNOWN},
             Case{0, 0, chpidError(16, 144), VW_STATUS_UNKNOWN | VW_STATUS_ERROR},
             Case{2, 32, chpidError(16, 80), VW_STATUS_UNKNOWN},
         }) {
        SCOPED_TRACE(c.config);
        SCOPED_TRACE(c.error);
        chpid->lStatusToken = diagramStatus_getToken();
        chpid->wStatusState = c.state;
        chpid->ulConfigStatus = c.config;
        chpid->ulErrorStatus = c.error;
        path->place.wVisWarnings = 0x2;
        path_setStatusWarnings(path);
        EXPECT_EQ(path->place.wVisWarnings, c.bits | 0x2) << "added to the other warnings";
    }
}

TEST_F(StatusWarnings, ADirectorBySwitchStateAndOperationalStatus)
{
    struct Case {
        uint16_t state;
        uint32_t scp;
        uint32_t op;
        uint16_t bits;
    };
    tagDIR* dir = director(0x1A, {});
    tagHSWITCH* sw = dir->lpHSwitch;
    for (const Case& c : {
             Case{0, 0, 3u << 24, VW_STATUS_ACTIVE | VW_STATUS_ERROR},
             Case{0, kOffline, 2u << 24, VW_STATUS_INACTIVE | VW_STATUS_ACTIVE},
             Case{0, kOnline, 4u << 24, VW_STATUS_ACTIVE | VW_STATUS_ERROR},
             Case{0, 0, 5u << 24, VW_STATUS_ACTIVE | VW_STATUS_ERROR},
             Case{0, 0, (3u << 24) | 1, VW_STATUS_ACTIVE},
             Case{1, kBoxed, 3u << 24, VW_STATUS_UNKNOWN},
         }) {
        SCOPED_TRACE(c.op);
        sw->lStatusToken = diagramStatus_getToken();
        sw->wStatusState = c.state;
        sw->ulSCPState = c.scp;
        sw->ulOpStatus = c.op;
        dir->place.wVisWarnings = 0;
        dir_setStatusWarnings(dir);
        EXPECT_EQ(dir->place.wVisWarnings, c.bits);
    }
}

TEST_F(StatusWarnings, OnlyAStatusOfTheCurrentTokenCountsAndTheOptionsMaskIt)
{
    tagHDEV* boxed = answered(0x01000000, kBoxed);
    tagHDEV* online = answered(0x01010000, kOnline);
    tagSUBSYSTEM* sub = subsystem();
    tagCONTROLLER* c = controller(sub);
    tagHOS* hos = string({boxed, online}, devInt(segment(c, 0)));
    tagUNIT* unit = unitOf(hos);
    tagDIR* dir = director(0x1A, {});
    dir->lpHSwitch->wStatusState = 0;

    hos->lStatusToken = diagramStatus_getToken() - 1;
    dir->lpHSwitch->lStatusToken = diagramStatus_getToken() - 1;
    unit_setStatusWarnings(unit);
    controller_setStatusWarnings(c);
    dir_setStatusWarnings(dir);
    EXPECT_EQ(unit->place.wVisWarnings, 0);
    EXPECT_EQ(c->place.wVisWarnings, 0);
    EXPECT_EQ(dir->place.wVisWarnings, 0);

    hos->lStatusToken = diagramStatus_getToken();
    unit_setStatusWarnings(unit);
    controller_setStatusWarnings(c);
    EXPECT_EQ(unit->place.wVisWarnings, VW_STATUS_ERROR | VW_STATUS_ACTIVE);
    EXPECT_EQ(c->place.wVisWarnings, VW_STATUS_ERROR | VW_STATUS_ACTIVE);

    setVisWarnOptions(VW_STATUS_ACTIVE | 0x2);
    unit->place.wVisWarnings = 0;
    unit_setStatusWarnings(unit);
    EXPECT_EQ(unit->place.wVisWarnings, VW_STATUS_ACTIVE) << "only the status bits the options show";
}

TEST_F(StatusWarnings, AMissingOrMistypedObjectIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd hook;
    tagHDEV* device = answered(0x01000000, 0);
    tagDIR* bare = record<tagDIR>(TYPE_DIR);
    EXPECT_NE(kwbtest::fatalEndOf([] { HDev_statusWarnings(nullptr); }), 0);
    EXPECT_NE(kwbtest::fatalEndOf([] { path_setStatusWarnings(nullptr); }), 0);
    EXPECT_NE(kwbtest::fatalEndOf([&] { path_setStatusWarnings(reinterpret_cast<tagPATH*>(device)); }), 0);
    EXPECT_NE(kwbtest::fatalEndOf([&] { dir_setStatusWarnings(bare); }), 0) << "a director without a host switch";
    EXPECT_NE(kwbtest::fatalEndOf([&] { unit_setStatusWarnings(record<tagUNIT>(TYPE_UNIT)); }), 0)
        << "a unit without a string";
    EXPECT_NE(kwbtest::fatalEndOf([&] { controller_setStatusWarnings(reinterpret_cast<tagCONTROLLER*>(bare)); }), 0);
}

TEST_F(StatusWarnings, TheOffendingDeviceHasTheMostUrgentStatusAndTheLowestNumber)
{
    struct Case {
        const char* what;
        uint32_t first, second, third;
        uint16_t firstState, secondState, thirdState;
        uint32_t offending;
    };
    // Devices n0, n1 and n2 of case n, made in the order n2, n0, n1.
    uint32_t base = 0x0100;
    for (const Case& c : {
             Case{"one in error wins though its number is higher", kOnline, kOnline, kBoxed, 0, 0, 0, 2},
             Case{"of two in error the lower number", 0, kBoxed, kBoxed, 0, 0, 0, 1},
             Case{"inactive before active", kOnline, kOffline, kOnline, 0, 0, 0, 1},
             Case{"active before unknown", kBoxed, 0, kBoxed, 2, 0, 1, 1},
             Case{"all unknown: the first by number", kBoxed, kBoxed, kBoxed, 2, 1, 2, 0},
         }) {
        SCOPED_TRACE(c.what);
        base += 0x10;
        tagHDEV* third = answered((base + 2) << 16, c.third, c.thirdState);
        tagHDEV* first = answered(base << 16, c.first, c.firstState);
        tagHDEV* second = answered((base + 1) << 16, c.second, c.secondState);
        tagSUBSYSTEM* sub = subsystem();
        tagCONTROLLER* controller = PhysModelTest::controller(sub);
        tagHOS* hos = string({third, first, second}, devInt(segment(controller, 0)));
        const tagHDEV* offending = unit_findOffendingHDev(unitOf(hos));
        ASSERT_NE(offending, nullptr);
        EXPECT_EQ(offending->ulDevId >> 16, base + c.offending);
        EXPECT_EQ(controller_findOffendingHDev(controller), offending);
    }
}

TEST_F(StatusWarnings, NoDeviceNoOffendingDevice)
{
    tagHOS* hos = string({});
    tagSUBSYSTEM* sub = subsystem();
    EXPECT_EQ(unit_findOffendingHDev(unitOf(hos)), nullptr);
    EXPECT_EQ(controller_findOffendingHDev(controller(sub)), nullptr);
    tagHPROC* proc = host.proc("P1");
    EXPECT_EQ(HChpid_findOffendingSCTCHDev(host.chpid(proc, 0x10, 0)), nullptr) << "no serial-CTC control unit";
}

} // namespace
