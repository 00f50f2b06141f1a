// What the visible and the selected scope of sensing collect, in their
// order: machines and paths, directors, controllers (integrated ones with
// their strings' devices), strings, segments and units; the selected types
// that contribute nothing, and those the scope does not know.
#include "di/sense.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/find.h"
#include "di/pcu.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hifind.h"
#include "objs/oglobals.h"
#include "objs/records_phys.h"
#include "phys_model.h"
#include "sctc_fixture.h"
#include "support/assert_hook.h"
#include "support/cup_switch.h"
#include "support/imt_text.h"

namespace {

template <class Record> void show(Record* record)
{
    record->place.rc.right = 1;
}

// Machine M1 (P1, CHPIDs 40 and 41 on their paths) and M2 (P2, CHPID 50);
// controller C1 with CU 100 on segment 0 and CU 101 on segment 1, its
// string S1 with devices 1000 and 1001 on CU 100; string S2 with device
// 2000 alone; director D21 with host switch 21 and D22 without one.
class SenseScope : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        p1 = host.proc("P1");
        p2 = host.proc("P2");
        m1 = machine(1, {p1});
        m2 = machine(1, {p2});
        chpid40 = host.chpid(p1, 0x40, 0);
        chpid41 = host.chpid(p1, 0x41, 0);
        chpid50 = host.chpid(p2, 0x50, 0);
        path40 = path(chpid40);
        path41 = path(chpid41);
        path50 = path(chpid50);
        c1 = controller(subsystem(), 2);
        cu100 = host.cu(0x100);
        cu101 = host.cu(0x101);
        HCu_bindToCtrlUnit(cu100, ctrlunit_createInSegment(segment(c1, 0)));
        HCu_bindToCtrlUnit(cu101, ctrlunit_createInSegment(segment(c1, 1)));
        d1000 = host.dev(0x10000000);
        d1001 = host.dev(0x10010000);
        d2000 = host.dev(0x20000000);
        EXPECT_EQ(HObjs_link(cu100, d1000), 0);
        EXPECT_EQ(HObjs_link(cu100, d1001), 0);
        s1 = string({d1000, d1001}, devInt(segment(c1, 0)));
        s2 = string({d2000});
        d21 = director(0x21, {0x05});
        d22 = dir_saveNew();
    }
    void TearDown() override
    {
        if (OCL selected = getOCLSelected())
            ocl_delWithNoLogging(selected);
        setOCLSelected(nullptr);
        setInHouse(0);
        kwbtest::loadSwitchTypes({});
        PhysModelTest::TearDown();
    }
    void select(std::initializer_list<const void*> objects)
    {
        OCL list = ocl_new(8);
        for (const void* object : objects)
            list = ocl_add(list, reinterpret_cast<intptr_t>(object));
        setOCLSelected(list);
    }

    tagHPROC* p1 = nullptr;
    tagHPROC* p2 = nullptr;
    tagMACHINE* m1 = nullptr;
    tagMACHINE* m2 = nullptr;
    tagHCHPID* chpid40 = nullptr;
    tagHCHPID* chpid41 = nullptr;
    tagHCHPID* chpid50 = nullptr;
    tagPATH* path40 = nullptr;
    tagPATH* path41 = nullptr;
    tagPATH* path50 = nullptr;
    tagCONTROLLER* c1 = nullptr;
    tagHCU* cu100 = nullptr;
    tagHCU* cu101 = nullptr;
    tagHDEV* d1000 = nullptr;
    tagHDEV* d1001 = nullptr;
    tagHDEV* d2000 = nullptr;
    tagHOS* s1 = nullptr;
    tagHOS* s2 = nullptr;
    tagDIR* d21 = nullptr;
    tagDIR* d22 = nullptr;
};

TEST_F(SenseScope, VisibleRecordsAreCollectedKindByKind)
{
    // M1 with path 40 shown, path 41 not; M2's path shown but not M2; both
    // directors; C1 plain; S2.
    show(m1);
    show(path40);
    show(path50);
    show(d21);
    show(d22);
    show(c1);
    show(s2);
    const SenseObjects objects = sense_collectVisible();
    EXPECT_EQ(objects.processors, std::vector<tagHPROC*>{p1});
    EXPECT_EQ(objects.chpids, std::vector<tagHCHPID*>{chpid40});
    EXPECT_EQ(objects.switches, (std::vector<tagHSWITCH*>{d21->lpHSwitch, nullptr})) << "a director without a switch";
    EXPECT_EQ(objects.cus, (std::vector<tagHCU*>{cu100, cu101}));
    EXPECT_EQ(objects.devices, std::vector<tagHDEV*>{d2000}) << "C1 is not integrated: S1 is not visible";
}

TEST_F(SenseScope, AVisibleDirectorBringsItsInternalControllersCusAndStringsDevices)
{
    subsystp_createDefault();
    stringtp_createDefault();
    ASSERT_EQ(kwbtest::loadSwitchTypes({{"9032", "", 0xFE}}), 0);
    tagHSWITCH* sw31 = kwbtest::cupSwitch(host, 0x31, 0x0E10, {{0x0E100000, p1}, {0x0E110000, p2}});
    show(sw31->lpDir);
    const SenseObjects objects = sense_collectVisible();
    EXPECT_EQ(objects.switches, std::vector<tagHSWITCH*>{sw31});
    EXPECT_EQ(objects.cus, std::vector<tagHCU*>{HCu_find(0x0E10)});
    EXPECT_EQ(objects.devices, (std::vector<tagHDEV*>{hiHDev_find(0x0E100000), hiHDev_find(0x0E110000)}));
}

TEST_F(SenseScope, AnIntegratedControllerBringsItsStringsDevices)
{
    c1->wFlags |= CONTROLLER_INTEGRATED;
    show(c1);
    show(s1);
    const SenseObjects objects = sense_collectVisible();
    EXPECT_EQ(objects.cus, (std::vector<tagHCU*>{cu100, cu101}));
    // Through the controller, then as a visible string: the run keeps each once.
    EXPECT_EQ(objects.devices, (std::vector<tagHDEV*>{d1000, d1001, d1000, d1001}));
}

TEST_F(SenseScope, SelectedObjectsContributeByTheirType)
{
    // A string, then a path: the path adds the control units of the
    // devices listed so far; the segment's CU again, the unit's devices.
    tagUNIT* unit = reinterpret_cast<tagUNIT*>(vla_get(s2->vlaUnits, 0));
    select({s1, path41, segment(c1, 0), unit, m2, d22});
    const SenseObjects objects = sense_collectSelected(getOCLSelected());
    EXPECT_EQ(objects.processors, std::vector<tagHPROC*>{p2});
    EXPECT_EQ(objects.chpids, std::vector<tagHCHPID*>{chpid41});
    EXPECT_EQ(objects.switches, std::vector<tagHSWITCH*>{nullptr});
    EXPECT_EQ(objects.cus, (std::vector<tagHCU*>{cu100, cu100}));
    EXPECT_EQ(objects.devices, (std::vector<tagHDEV*>{d1000, d1001, d2000}));
}

// The run counts each control unit once (see the run's tests).
TEST_F(SenseScope, ACuSelectedDirectlyAndThroughItsControllerIsCollectedTwice)
{
    select({c1, segment(c1, 1)});
    const SenseObjects objects = sense_collectSelected(getOCLSelected());
    EXPECT_EQ(objects.cus, (std::vector<tagHCU*>{cu100, cu101, cu101}));
}

TEST_F(SenseScope, PartitionsCabinetsAndPortsContributeNothing)
{
    auto* cabinet = record<tagCABINET>(TYPE_CABINET);
    auto* lpar = record<tagLPAR>(TYPE_LPAR);
    select({cabinet, lpar, dirPort(d21, 0x05)});
    const SenseObjects objects = sense_collectSelected(getOCLSelected());
    EXPECT_TRUE(objects.processors.empty() && objects.chpids.empty() && objects.switches.empty() &&
                objects.cus.empty() && objects.devices.empty());
}

TEST_F(SenseScope, AnUnknownSelectedTypeIsTracedAndPassedOver)
{
    auto* cable = record<tagCABLE>(TYPE_CABLE);
    auto* panel = record<tagPANEL>(TYPE_PANEL);
    select({cable, s2, panel});
    const SenseObjects objects = sense_collectSelected(getOCLSelected());
    EXPECT_EQ(objects.devices, std::vector<tagHDEV*>{d2000});
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("sensing: selected object of type 3 ignored"), std::string::npos);
    EXPECT_NE(trace.find("sensing: selected object of type 76 ignored"), std::string::npos);

    // In-house it stays the internal failure it was.
    setInHouse(1);
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(sense_collectSelected(getOCLSelected()));
}

// A visible path's CHPID brings its representative serial-CTC devices (of
// the control units that face it) and their control units.
using SenseScopeSctc = kwbtest::SctcFixture;

TEST_F(SenseScopeSctc, AVisiblePathBringsItsSerialCtcDevicesAndTheirControlUnits)
{
    auto [cnc, ctc] = linkedPair(0x30, 3, 4);
    tagHCU* facing = ctcCu(ctc)->lpHCu;
    tagHDEV* device = host.dev(0x0C010000, "SCTC");
    EXPECT_EQ(HObjs_link(facing, device), 0);
    ctcCu(cnc);
    setSCTCChanged(1);
    show(HChpid_machine(cnc));
    show(cnc->lpPath);
    const SenseObjects objects = sense_collectVisible();
    EXPECT_EQ(objects.processors, std::vector<tagHPROC*>{proc()});
    EXPECT_EQ(objects.chpids, std::vector<tagHCHPID*>{cnc});
    EXPECT_EQ(objects.devices, std::vector<tagHDEV*>{device});
    EXPECT_EQ(objects.cus, std::vector<tagHCU*>{facing});
}

} // namespace
