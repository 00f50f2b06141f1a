// Host CUs without a physical one placed in controllers and segments: the
// first match of the placing order, the segment choice inside a controller,
// the controller type a new subsystem takes, and the control-unit pass.
#include "di/hcuplace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/find.h"
#include "di/hcuserial.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/nubo.h"
#include "di/resync.h"
#include "di/subsystp.h"
#include "hi/hilink.h"
#include "hi/sta.h"
#include "objs/calllog.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "sent_updates.h"
#include "support/assert_hook.h"
#include "support/second_process.h"
#include "support/status_line.h"

namespace {

constexpr uint32_t kCnc = 3; // a Tambo CHPID type

// The fixture owns three pieces of state: the processor of the current model, the controllers a
// test put there itself, and the next host CU number. Tests that loop over cases renew the model
// by calling TearDown and SetUp themselves, so whatever SetUp does not reset, such as controllers
// and nextCu, lives on from case to case.
class HCuPlacement : public kwbtest::SentUpdatesTest {
protected:
    void SetUp() override
    {
        // The base must come first, since the processor below is made in the model it sets up.
        SentUpdatesTest::SetUp();
        calllog_clear();
        // The count is kept outside the fixture, so it is zeroed here; a test can then expect
        // exactly 1 after one CU stays unbound.
        resync_clearUnplacedHCuCount();
        proc = model.proc("P1");
    }
    void TearDown() override
    {
        resync_deallocProbableHCuSerialList();
        SentUpdatesTest::TearDown();
    }

    static tagSUBSYSTYPE* defaultType() { return subsystp_find(SUBSYSTP_DEFAULT_NAME); }
    // A type made like the built-in one: one controller of one segment.
    static tagSUBSYSTYPE* typeLike(const char* name, const char* unitType, int32_t rank = 1)
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        const size_t head = sizeof(HEADER);
        // The copy starts behind HEADER, so the new record keeps its own header and takes
        // everything else from the default type: segments, adapters, interface counts and flags.
        // Name, unit type and rank are then overwritten, and a test changes further fields on the
        // result.
        std::memcpy(reinterpret_cast<char*>(type) + head, reinterpret_cast<const char*>(defaultType()) + head,
                    sizeof(tagSUBSYSTYPE) - head);
        lstrcpy(type->szName, name);
        lstrcpy(type->szUnitType, unitType);
        type->lRank = rank;
        return type;
    }
    // A controller already in the configuration, of segments with the given
    // numbers of device interfaces.
    tagCONTROLLER* existing(const char* serial, std::vector<int32_t> devInts = {1, 1}, tagSUBSYSTYPE* type = nullptr)
    {
        // Every controller gets a subsystem of its own. The controller name follows from the size
        // of the list, X00 then X01, so names stay distinct as long as the list is cleared only
        // together with the model.
        tagSUBSYSTEM* subsystem = subsystem_saveNew(type != nullptr ? type : defaultType());
        char name[16];
        std::snprintf(name, sizeof name, "X%02zu", controllers.size());
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem, name, serial);
        lstrcpy(controller->szSerial, serial);
        // One segment is made per entry, each with one device adapter: {2, 1} gives S0 with two
        // device interfaces and S1 with one, and an empty list gives a controller without
        // segments. Entries after the second would all be named S1.
        for (size_t s = 0; s < devInts.size(); ++s) {
            tagSEGMENT* segment = segment_createInController(controller, s == 0 ? "S0" : "S1");
            tagDA* da = DA_addToSegment(segment, "D");
            for (int32_t k = 0; k < devInts[s]; ++k)
                devInt_addToDA(da, "I");
        }
        // Registering the controller is what keeps it out of madeControllers.
        controllers.push_back(controller);
        return controller;
    }
    static tagSEGMENT* segment(const tagCONTROLLER* controller, int32_t s)
    {
        return reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s));
    }
    tagHCU* newCu(const char* serial, const char* unit = "3990")
    {
        // Numbers count up from 0x100 and are not set back between cases. The CU has no physical
        // control unit yet, which is the state placement starts from.
        tagHCU* hcu = model.cu(nextCu++, unit);
        lstrcpy(hcu->szCuSerial, serial);
        return hcu;
    }
    tagHCU* boundCu(const char* serial, tagSEGMENT* at)
    {
        // Binding goes through a control unit created in the segment, so the CU also counts among
        // that segment's units when the segment with the fewest is sought.
        tagHCU* hcu = newCu(serial);
        HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(at));
        return hcu;
    }
    tagHDEV* device(tagHCU* hcu, uint32_t number)
    {
        // The device number sits in the upper half of the word: 0x200 becomes 0x02000000. Numbers
        // above 0xFFFF would lose their upper bits.
        tagHDEV* hdev = model.dev(number << 16);
        // EXPECT is used here because ASSERT can only stand in a function returning void, as link
        // is.
        EXPECT_EQ(HObjs_link(hcu, hdev), 0);
        return hdev;
    }
    // A failed ASSERT leaves this helper only; the calling test runs on and is merely marked as
    // failed.
    static void link(void* a, void* b) { ASSERT_EQ(HObjs_link(a, b), 0); }
    tagHCUCHPID* onChpid(tagHCU* hcu, tagHCHPID* chpid, int32_t linkAddress = -1)
    {
        tagHCUCHPID* attachment = model.cuChpid(hcu, chpid);
        // A negative address means none is given, and the attachment stays as the model made it.
        // Zero counts as an address and sets the flag.
        if (linkAddress >= 0) {
            attachment->eDLAFlg = 'Y';
            attachment->ulDLA = static_cast<uint32_t>(linkAddress);
        }
        return attachment;
    }
    // A new CU of the serial on a Tambo CHPID that a CU bound at the segment
    // (of the neighbour's serial) shares; behind a dynamic switch with the
    // two link addresses.
    tagHCU* onSharedChpid(const char* serial, tagSEGMENT* at, const char* neighbourSerial, uint32_t dynamicSwitch = 0,
                          int32_t neighbourAddress = -1, int32_t ownAddress = -1, uint32_t chpidType = kCnc)
    {
        // Both CUs are attached to this one CHPID. The neighbour is bound and the returned CU is
        // not, so placing the latter shows whether the neighbour's segment is taken over.
        tagHCHPID* chpid = model.chpid(proc, 0x20, 0, chpidType, 1, 0, false, dynamicSwitch);
        onChpid(boundCu(neighbourSerial, at), chpid, neighbourAddress);
        tagHCU* cu = newCu(serial);
        onChpid(cu, chpid, ownAddress);
        return cu;
    }
    // A new CU of serial S1 on a Tambo CHPID whose switch port it shares with
    // a new CU on a CHPID of the type, which shares another port with a CU
    // bound at the segment.
    tagHCU* throughPortChain(tagSEGMENT* at, uint32_t betweenType)
    {
        // The chain runs from the new CU over port 0xC0 to the CU between, and from there over
        // port 0xC1 to the bound CU. The two CHPIDs, 0x21 and 0x22, are different ones, so a
        // shared CHPID cannot decide the case.
        tagHSWITCH* sw = model.hswitch(0x61);
        tagHPORT* near = model.port(sw, 0xC0);
        tagHPORT* far = model.port(sw, 0xC1);
        // The CU between stays unbound and has another serial, so it offers no segment itself and
        // serves only as a step to the next port.
        tagHCU* between = newCu("S9");
        onChpid(between, model.chpid(proc, 0x22, 0, betweenType));
        link(between, near);
        link(between, far);
        link(boundCu("S1", at), far);
        tagHCU* cu = newCu("S1");
        onChpid(cu, model.chpid(proc, 0x21, 0, kCnc));
        link(cu, near);
        return cu;
    }
    // The controllers that were not there before.
    std::vector<tagCONTROLLER*> madeControllers() const
    {
        // The result keeps the order of the store, on which the test of the placing order relies
        // to tell which controller was made first.
        std::vector<tagCONTROLLER*> made;
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
            auto* controller = reinterpret_cast<tagCONTROLLER*>(record);
            if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end())
                made.push_back(controller);
        }
        return made;
    }

    tagHPROC* proc = nullptr;
    std::vector<tagCONTROLLER*> controllers;
    uint32_t nextCu = 0x100;
};

// Each case builds its configuration and gives the host CU to place with
// the segment it must land in; null: a new subsystem.
struct PlaceCase {
    const char* name;
    // The builder is run only when its case is reached, because all cases would otherwise share
    // one model. It reads proc through the fixture, so it sees the processor of the latest SetUp.
    std::function<std::pair<tagHCU*, tagSEGMENT*>()> build;
};

TEST_F(HCuPlacement, TheFirstMatchOfThePlacingOrderWins)
{
    const std::vector<PlaceCase> cases = {
        {"a coupling facility gets a box of its own",
         [&] {
             // This controller has the CU's serial and would win a serial match, so a new
             // subsystem proves that the coupling facility flag is looked at earlier.
             existing("S1");
             tagHCU* cu = newCu("S1", "CFP");
             cu->eCFFlag = 'Y';
             return std::make_pair(cu, static_cast<tagSEGMENT*>(nullptr));
         }},
        {"a CTC unit too",
         [&] {
             existing("S1");
             return std::make_pair(newCu("S1", "SCTC"), static_cast<tagSEGMENT*>(nullptr));
         }},
        {"the shared Tambo CHPID segment before the serial match",
         [&] {
             // The first controller is a decoy: it has the same serial and comes first in store,
             // so a serial match would end there. Only the shared CHPID leads to segment 1 of the
             // second.
             existing("S1", {1});
             tagCONTROLLER* x = existing("S1");
             return std::make_pair(onSharedChpid("S1", segment(x, 1), "S1"), segment(x, 1));
         }},
        {"behind a dynamic switch only a unit at the same link address shares",
         [&] {
             // The addresses 0x10 and 0x11 differ, so the CHPID does not count as shared and the
             // serial match takes the first S1 controller, not the one holding the neighbour.
             tagCONTROLLER* first = existing("S1", {1});
             tagCONTROLLER* x = existing("S1");
             return std::make_pair(onSharedChpid("S1", segment(x, 1), "S1", 0x61, 0x10, 0x11), segment(first, 0));
         }},
        {"a neighbour of another serial does not share",
         [&] {
             // No controller has serial S1 here, so once the neighbour is refused there is no
             // serial match to fall back on.
             tagCONTROLLER* x = existing("S2");
             return std::make_pair(onSharedChpid("S1", segment(x, 1), "S2"), static_cast<tagSEGMENT*>(nullptr));
         }},
        {"a parallel CHPID is not: the serial match chooses the segment",
         [&] {
             // The neighbour sits in segment 1 and the answer is segment 0 of the same controller,
             // so the segment tells which of the two rules decided.
             tagCONTROLLER* x = existing("S1");
             return std::make_pair(onSharedChpid("S1", segment(x, 1), "S1", 0, -1, -1, 1), segment(x, 0));
         }},
        {"the port-neighbour segment",
         [&] {
             tagCONTROLLER* x = existing("S1");
             tagHSWITCH* sw = model.hswitch(0x61);
             tagHPORT* port = model.port(sw, 0xC0);
             tagHCU* neighbour = boundCu("S1", segment(x, 1));
             link(neighbour, port);
             tagHCU* cu = newCu("S1");
             // This CHPID carries the new CU alone, which leaves port 0xC0 as the only tie to the
             // neighbour.
             onChpid(cu, model.chpid(proc, 0x21, 0, kCnc));
             link(cu, port);
             return std::make_pair(cu, segment(x, 1));
         }},
        {"port neighbours are followed through a Tambo attached CU",
         [&] {
             tagCONTROLLER* x = existing("S1");
             return std::make_pair(throughPortChain(segment(x, 1), kCnc), segment(x, 1));
         }},
        {"but not through one of another CHPID kind: the serial match chooses the segment",
         [&] {
             // The wiring is the same as in the case before; only the CHPID type of the CU between
             // changes, and with it the result moves from segment 1 to segment 0.
             tagCONTROLLER* x = existing("S1");
             return std::make_pair(throughPortChain(segment(x, 1), 1), segment(x, 0));
         }},
        {"serial match: the first controller in store order",
         [&] {
             tagCONTROLLER* first = existing("A1", {1});
             existing("A1", {1});
             return std::make_pair(newCu("A1"), segment(first, 0));
         }},
        {"serial match skips a CF container",
         [&] {
             tagCONTROLLER* cf = existing("A1", {1});
             // The serial still fits, but a CU with the coupling facility flag inside makes the
             // whole controller unfit to receive an ordinary CU.
             tagHCU* inside = boundCu("A1", segment(cf, 0));
             inside->eCFFlag = 'Y';
             return std::make_pair(newCu("A1"), static_cast<tagSEGMENT*>(nullptr));
         }},
        {"without a serial, a neighbour on the first device whose controller owns all devices",
         [&] {
             tagSUBSYSTYPE* owning = typeLike("Owning", "3990");
             // This flag is the only setting that separates the case from the next one, where the
             // same shared device leads to a new subsystem.
             owning->lOwnsAllDevices = 1;
             tagCONTROLLER* x = existing("", {1}, owning);
             tagHCU* neighbour = boundCu("", segment(x, 0));
             tagHDEV* shared = device(neighbour, 0x200);
             tagHCU* cu = newCu("");
             link(cu, shared);
             return std::make_pair(cu, segment(x, 0));
         }},
        {"a neighbour whose controller does not own all devices is not joined",
         [&] {
             tagCONTROLLER* x = existing("", {1});
             tagHDEV* shared = device(boundCu("", segment(x, 0)), 0x200);
             tagHCU* cu = newCu("");
             link(cu, shared);
             return std::make_pair(cu, static_cast<tagSEGMENT*>(nullptr));
         }},
        {"else a new subsystem", [&] { return std::make_pair(newCu("Z9"), static_cast<tagSEGMENT*>(nullptr)); }},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto [cu, expected] = c.build();
        resync_placeHCu(cu);
        // Whatever rule applies, the CU must end up bound; this also guards the calls below that
        // follow the binding.
        ASSERT_NE(cu->lpCtrlunit, nullptr);
        if (expected != nullptr) {
            EXPECT_EQ(HCu_findSegment(cu), expected);
        } else {
            // Exactly one controller may have been added. The ASSERT also protects the access to
            // element 0, and the new controller must have taken over the CU's serial.
            ASSERT_EQ(madeControllers().size(), 1u);
            EXPECT_EQ(HCu_findController(cu), madeControllers()[0]);
            EXPECT_STREQ(HCu_findController(cu)->szSerial, cu->szCuSerial);
        }
        // The pointers belong to the finished case. Kept, they could hide a new controller from
        // madeControllers, and the names would no longer start at X00.
        controllers.clear();
        // The framework calls TearDown once more after the last case, so the loop ends on a fresh
        // SetUp to keep the calls paired.
        TearDown();
        SetUp();
    }
}

TEST_F(HCuPlacement, TwoNewCusOfAnExistingControllersSerialBothLandThere)
{
    tagCONTROLLER* a1 = existing("A1", {1});
    OclTemplate<tagHCU> list(2);
    list.add(newCu("A1"));
    list.add(newCu("A1"));
    // Both CUs go through one call, so the second is placed when the controller already holds the
    // first; a match must not use the controller up.
    resync_placeHCus(list.getOcl(), false, 0);
    EXPECT_EQ(HCu_findController(list.at(0)), a1);
    EXPECT_EQ(HCu_findController(list.at(1)), a1);
    EXPECT_TRUE(madeControllers().empty());
}

TEST_F(HCuPlacement, ACtcUnitGetsANewSubsystemOfTheDefaultType)
{
    // This type is bait: its unit type equals that of the CU, so a choice by unit would take it in
    // place of the default type.
    typeLike("CTC box", "SCTC");
    tagHCU* cu = newCu("", "SCTC");
    resync_placeHCu(cu);
    ASSERT_NE(cu->lpCtrlunit, nullptr);
    EXPECT_EQ(HCu_findController(cu)->lpSubsystem->lpSubsysType, defaultType());
}

TEST_F(HCuPlacement, TheTypeOfTheUnitAndModelComesBeforeTheUnitsAndThatBeforeDefault)
{
    // Sorted together by rank and name the unit's type would come first.
    tagSUBSYSTYPE* unitAndModel = typeLike("Z model", "3990-6", 2);
    // The lower rank and the earlier name both favour this type, so the expected order can only
    // come from trying the joined name 3990-6 before the plain unit 3990.
    tagSUBSYSTYPE* unit = typeLike("A unit", "3990", 1);
    tagHCU* cu = newCu("");
    lstrcpy(cu->szCuModel, "6");
    EXPECT_EQ(resync_subsystemTypeForHCu(cu), unitAndModel);
    cu->szCuModel[0] = '\0';
    EXPECT_EQ(resync_subsystemTypeForHCu(cu), unit) << "an empty model skips the joined name";
    // A type without segments, as a damaged file may carry, makes no
    // controller.
    tagSUBSYSTYPE* bare = subsystp_saveNew();
    lstrcpy(bare->szName, "Bare");
    lstrcpy(bare->szUnitType, "9999");
    // The bare type is the one whose unit fits, yet the choice goes on to the default type because
    // the bare one has no segment to build from.
    lstrcpy(cu->szCuUnit, "9999");
    EXPECT_EQ(resync_subsystemTypeForHCu(cu), defaultType());
    // Only the unit type is changed. The test still finds the record by its name, while the choice
    // no longer accepts it and has nothing else to offer, hence null.
    lstrcpy(defaultType()->szUnitType, "Damaged");
    EXPECT_EQ(resync_subsystemTypeForHCu(cu), nullptr);
}

// A type whose segment a damaged file left without a channel or device
// adapter, or an adapter without interfaces, makes no controller either: the
// CU gets one of the next type, where it used to end the program.
TEST_F(HCuPlacement, ATypeWithoutAdaptersOrInterfacesIsPassedOver)
{
    // Each entry zeroes one count of an otherwise complete type. Where a default count exists
    // beside the count for adapters or device interfaces, both are cleared.
    const std::pair<const char*, void (*)(tagSUBSYSTYPE*)> damages[] = {
        {"no channel adapter", [](tagSUBSYSTYPE* t) { t->aSegs[0].lCACount = t->aSegs[0].lDefaultCAs = 0; }},
        {"no device adapter", [](tagSUBSYSTYPE* t) { t->aSegs[0].lDACount = 0; }},
        {"no CU interface", [](tagSUBSYSTYPE* t) { t->aCAs[0].lCount = 0; }},
        {"no device interface", [](tagSUBSYSTYPE* t) { t->aDAs[0].lCount = t->aDAs[0].lDefault = 0; }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        tagSUBSYSTYPE* damaged = typeLike(what, "9999");
        // The check before the damage shows that the plain copy is usable, so the refusals after
        // it come from the one zeroed count and hold for both values of the flag.
        EXPECT_TRUE(subsystem_typeMakesController(damaged, false));
        damage(damaged);
        EXPECT_FALSE(subsystem_typeMakesController(damaged, false));
        EXPECT_FALSE(subsystem_typeMakesController(damaged, true));
        tagHCU* cu = newCu("");
        lstrcpy(cu->szCuUnit, "9999");
        EXPECT_EQ(resync_subsystemTypeForHCu(cu), defaultType());
        // Choosing the type and creating the controller are checked separately, since both must
        // pass over the damaged type in the same way.
        const tagCONTROLLER* made = resync_createControllerForHCu(cu);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->lpSubsystem->lpSubsysType, defaultType());
        // The model is not renewed in this loop. Without a new unit type the damaged record would
        // still answer to 9999 in the next round and blur which damage is being tested.
        lstrcpy(damaged->szUnitType, "retired");
    }
}

TEST_F(HCuPlacement, ACuWithoutAnyControllerTypeIsLeftUnboundAndCounted)
{
    // With the default type ruled out and no other added, the choice of a type yields null, and
    // placement must survive that.
    lstrcpy(defaultType()->szUnitType, "Damaged");
    tagHCU* cu = newCu("");
    resync_placeHCu(cu);
    EXPECT_EQ(cu->lpCtrlunit, nullptr);
    EXPECT_EQ(resync_unplacedHCuCount(), 1);
    EXPECT_TRUE(madeControllers().empty());
}

// The other roads that make a controller for a host CU (the discovery's
// new units among them) leave it unbound too, where they used to end the
// program.
TEST_F(HCuPlacement, WithoutAnyControllerTypeNoControllerIsMadeOnAnyRoad)
{
    lstrcpy(defaultType()->szUnitType, "Damaged");
    tagHCU* cu = newCu("");
    EXPECT_EQ(resync_createControllerForHCu(cu), nullptr);
    OclTemplate<tagHCU> discovered(1);
    discovered.add(cu);
    // The pass for discovered units returns 0 here, with its single CU still unbound and no
    // controller left behind.
    EXPECT_EQ(resync_placeNuboHCus(discovered.getOcl()), 0);
    EXPECT_EQ(cu->lpCtrlunit, nullptr);
    EXPECT_TRUE(madeControllers().empty());
}

// The segment choice inside a given controller of two segments.
struct SegmentCase {
    const char* name;
    std::function<std::pair<tagHCU*, tagSEGMENT*>(tagCONTROLLER*)> build;
    // The loop creates the controller from these counts before it runs the builder, so a case sets
    // them only when the number of device interfaces matters to its rule.
    std::vector<int32_t> devInts = {1, 1};
};

TEST_F(HCuPlacement, TheSegmentChoiceInAController)
{
    const std::vector<SegmentCase> cases = {
        {"a processor in common and one CU sharing the devices: the other segment",
         [&](tagCONTROLLER* x) {
             // Both CUs are on P1 and use device 0x300, and the only unit sharing it is in segment
             // 0, so the new CU goes to segment 1 as a second path.
             tagHCU* other = boundCu("", segment(x, 0));
             model.cuProc(other, proc, 0);
             tagHDEV* shared = device(other, 0x300);
             tagHCU* cu = newCu("");
             model.cuProc(cu, proc, 0);
             link(cu, shared);
             return std::make_pair(cu, segment(x, 1));
         }},
        {"none sharing: the first segment when it has two device interfaces",
         [&](tagCONTROLLER* x) {
             tagHCU* other = boundCu("", segment(x, 1));
             model.cuProc(other, proc, 0);
             device(other, 0x300);
             tagHCU* cu = newCu("");
             model.cuProc(cu, proc, 0);
             device(cu, 0x400);
             return std::make_pair(cu, segment(x, 0));
         },
         {2, 1}},
        {"else the segment sharing the fewest processors",
         [&](tagCONTROLLER* x) {
             // Segment 0 has a unit on P1, segment 1 has units on P2 and P3. The new CU is on P1
             // and P2, so each segment shares one processor with it, P3 not counting, and the
             // first is expected.
             tagHPROC* p2 = model.proc("P2");
             model.cuProc(boundCu("", segment(x, 0)), proc, 0);
             model.cuProc(boundCu("", segment(x, 1)), p2, 0);
             tagHCU* cu = newCu("");
             model.cuProc(cu, proc, 0);
             model.cuProc(cu, p2, 0);
             model.cuProc(boundCu("", segment(x, 1)), model.proc("P3"), 0);
             return std::make_pair(cu, segment(x, 0));
         }},
        {"no processor in common: the segment with the same devices and one device interface",
         [&](tagCONTROLLER* x) {
             // Neither CU is attached to a processor, so having the same device now draws the CU
             // to its neighbour's segment, the reverse of the first case.
             tagHDEV* shared = device(boundCu("", segment(x, 1)), 0x300);
             tagHCU* cu = newCu("");
             link(cu, shared);
             return std::make_pair(cu, segment(x, 1));
         }},
        {"then the one holding the first device's number",
         [&](tagCONTROLLER* x) {
             device(boundCu("", segment(x, 0)), 0x500);
             device(boundCu("", segment(x, 1)), 0x300);
             tagHCU* cu = newCu("");
             // The device is asked for by its number, not linked from the neighbour as two cases
             // above; segment 0 holds only 0x500 and drops out.
             device(cu, 0x300);
             return std::make_pair(cu, segment(x, 1));
         }},
        {"then the first without devices",
         [&](tagCONTROLLER* x) {
             device(boundCu("", segment(x, 0)), 0x500);
             // This unit has no device, so segment 1 is chosen though it is not empty: what counts
             // is the devices, not the units.
             boundCu("", segment(x, 1));
             tagHCU* cu = newCu("");
             device(cu, 0x300);
             return std::make_pair(cu, segment(x, 1));
         }},
        {"attached to a processor: the first segment",
         [&](tagCONTROLLER* x) {
             // Segment 0 has one unit and segment 1 none, so a choice by fewest units would give
             // segment 1. The processor attachment must therefore be looked at first.
             boundCu("", segment(x, 0));
             tagHCU* cu = newCu("");
             model.cuProc(cu, proc, 0);
             return std::make_pair(cu, segment(x, 0));
         }},
        {"else the segment with the fewest control units",
         [&](tagCONTROLLER* x) {
             boundCu("", segment(x, 0));
             return std::make_pair(newCu(""), segment(x, 1));
         }},
        {"a Tambo neighbour in this controller gives its segment",
         [&](tagCONTROLLER* x) { return std::make_pair(onSharedChpid("", segment(x, 1), ""), segment(x, 1)); }},
        {"one in another controller does not",
         [&](tagCONTROLLER* x) {
             // The neighbour is in a controller other than the one asked about. The unit put into
             // segment 1 of x makes segment 0 the emptier one, and that is the answer.
             tagHCU* cu = onSharedChpid("", segment(existing(""), 0), "");
             boundCu("", segment(x, 1));
             return std::make_pair(cu, segment(x, 0));
         }},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        tagCONTROLLER* x = existing("", c.devInts);
        auto [cu, expected] = c.build(x);
        // Only the choice is tested: the CU is not bound by this call, and the controller is
        // given, not searched for.
        EXPECT_EQ(HCu_chooseSegmentInController(cu, x), expected);
        controllers.clear();
        TearDown();
        SetUp();
    }
}

TEST_F(HCuPlacement, AControllerWithoutSegmentsGivesNone)
{
    // The empty braces make an empty list and do not stand for the default of two segments, so
    // this controller has none to choose from.
    tagCONTROLLER* bare = existing("", {});
    EXPECT_EQ(HCu_chooseSegmentInController(newCu(""), bare), nullptr);
}

// Adds the set of changed objects and the list of communication group controllers that the pass
// works on. Both are created once per test object and freed in TearDown, so tests of this class
// must not renew the model in a loop as the cases above do.
class ControlUnitPass : public HCuPlacement {
protected:
    tagHCU* added(tagHCU* hcu)
    {
        // These bits mark a CU as newly added and still to be acknowledged. The pass must clear
        // the second one for every CU, whether or not it could be placed.
        hcu->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
        // The returned set replaces the old one, so the result has to be stored after each
        // addition.
        set = sta_add(set, hcu);
        return hcu;
    }
    void TearDown() override
    {
        sta_del(set);
        ocl_del(comGroup);
        HCuPlacement::TearDown();
    }
    STA* set = sta_new(16, 1.5f, 0);
    OCL comGroup = ocl_new(4);
};

TEST_F(ControlUnitPass, EveryCuIsAcknowledgedAndItsEntryEmptied)
{
    // The unit type G990 is not that of the test CUs, so the new controller made for serial N1 is
    // not of this type and stays out of the group list.
    tagSUBSYSTYPE* grouped = typeLike("Grouped", "G990");
    grouped->lComGroup = 1;
    tagCONTROLLER* x = existing("G1", {1}, grouped);
    tagHCU* bound = added(boundCu("B1", segment(existing("B1", {1}), 0)));
    tagHCU* first = added(newCu("G1"));
    tagHCU* second = added(newCu("G1"));
    tagHCU* alone = added(newCu("N1"));
    tagHDEV* other = model.dev(0x07000000);
    // The device goes in as the fifth entry, behind the four CUs at 0 to 3, so the checks below
    // can address it as entry 4.
    set = sta_add(set, other);
    EXPECT_EQ(resync_processAddedHCus(set, &comGroup), 0);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(sta_at(set, i), nullptr) << i;
    EXPECT_EQ(sta_at(set, 4), other) << "not a control unit";
    for (tagHCU* hcu : {bound, first, second, alone}) {
        EXPECT_EQ(hcu->wStatus & HOBJS_ADD_PENDING_DI_ACK, 0) << hcu->ulCuNumber;
        EXPECT_EQ(hcu->ulDefaultCuAddr, 255u) << "its default CU address given";
        EXPECT_NE(hcu->lpCtrlunit, nullptr);
    }
    EXPECT_EQ(HCu_findController(first), x);
    EXPECT_EQ(HCu_findController(second), x);
    // Two CUs land in the controller, yet it is listed once; one entry per placed CU would give a
    // size of 2.
    ASSERT_EQ(ocl_size(comGroup), 1) << "each controller of a communication group once";
    EXPECT_EQ(ocl_at(comGroup, 0), reinterpret_cast<intptr_t>(x));
}

TEST_F(ControlUnitPass, ACuThatCannotBePlacedIsAcknowledgedUnboundAndCounted)
{
    lstrcpy(defaultType()->szUnitType, "Damaged");
    tagHCU* cu = added(newCu(""));
    // The return value is the number of CUs left unbound: 1 here, and 0 in the test above where
    // all four have a control unit.
    EXPECT_EQ(resync_processAddedHCus(set, &comGroup), 1);
    EXPECT_EQ(cu->lpCtrlunit, nullptr);
    EXPECT_EQ(cu->wStatus & HOBJS_ADD_PENDING_DI_ACK, 0);
    EXPECT_EQ(sta_at(set, 0), nullptr);
}

TEST_F(ControlUnitPass, CusWithAProbableSerialArePlacedFirst)
{
    // Each gets a new controller; the one placed first comes first in store.
    tagHCU* plain = added(newCu(""));
    // It is added after the plain CU, so handling the set in its own order would make the
    // controllers the other way round.
    tagHCU* serial = added(newCu("Q1"));
    resync_processAddedHCus(set, &comGroup);
    const std::vector<tagCONTROLLER*> made = madeControllers();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(HCu_findController(serial), made[0]) << "made first, so first in store";
    EXPECT_EQ(HCu_findController(plain), made[1]);
}

TEST_F(ControlUnitPass, TheProgressCountsEveryCuInStepsOfAHundred)
{
    kwbtest::StatusLineInCallLog status;
    tagSEGMENT* at = segment(existing("B1", {1}), 0);
    // The 150 bound and 60 new CUs make 210, which gives messages at 1, 100 and 200 and none at
    // the end. The third message appears only if the bound CUs are counted and the count does not
    // restart for the new ones.
    for (int i = 0; i < 150; ++i)
        added(boundCu("B1", at));
    for (int i = 0; i < 60; ++i)
        added(newCu("B1"));
    resync_processAddedHCus(set, &comGroup);
    std::vector<std::string> shown;
    for (const std::string& entry : calllog_entries())
        if (entry.find("UPKO resynchronization: CU") != std::string::npos)
            shown.push_back(entry);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"status UPKO resynchronization: CU 1", "status UPKO resynchronization: CU 100",
                                        "status UPKO resynchronization: CU 200"}));
}

TEST_F(ControlUnitPass, EveryChangeIsBackedOut)
{
    // The three CUs below take different roads: one joins the existing grouped controller, one has
    // a serial no controller has, and one is a CTC unit. So the changes of each kind have to be
    // undone.
    tagSUBSYSTYPE* grouped = typeLike("Grouped", "3990");
    grouped->lComGroup = 1;
    existing("G1", {1}, grouped);
    added(newCu("G1"));
    added(newCu("N1"));
    added(newCu("", "SCTC"));
    backedOut([&] { resync_processAddedHCus(set, &comGroup); });
}

// One placement run in this process and in a second one must give the same
// model: the sets walked have no order of record addresses.
class PlacementGolden : public ControlUnitPass {
protected:
    static constexpr const char* kDumpSetting = "KWB_PLACEMENT_DUMP";

    // Controllers of three serials, their CUs on shared Tambo CHPIDs and
    // switch ports with devices, and new CUs of every kind of match.
    void build()
    {
        std::vector<tagHCHPID*> chpids;
        for (uint32_t c = 0; c < 4; ++c)
            chpids.push_back(model.chpid(proc, 0x40 + c, 0, kCnc));
        tagHSWITCH* sw = model.hswitch(0x62);
        std::vector<tagHPORT*> ports;
        for (uint32_t p = 0; p < 8; ++p)
            ports.push_back(model.port(sw, 0xC0 + p));
        const char* serials[] = {"S0", "S1", "S2"};
        std::vector<tagHDEV*> devices;
        // Six controllers over three serials give each serial two controllers, so a serial match
        // has to choose: S0 belongs to the first and the fourth.
        for (int i = 0; i < 6; ++i) {
            tagCONTROLLER* x = existing(serials[i % 3]);
            for (int s = 0; s < 2; ++s) {
                tagHCU* cu = boundCu(serials[i % 3], segment(x, s));
                model.cuProc(cu, proc, 0);
                // Twelve bound CUs share eight ports, so the last four reuse ports 0 to 3 and meet
                // CUs of another serial there.
                link(cu, ports[static_cast<size_t>((i * 2 + s) % 8)]);
                if (s == 1)
                    onChpid(cu, chpids[static_cast<size_t>(i % 4)]);
                // The numbers are unique, from 0x1000 for the first CU to 0x1051 for the last.
                devices.push_back(device(cu, 0x1000 + static_cast<uint32_t>(i * 16 + s)));
            }
        }
        const char* newSerials[] = {"S0", "S1", "S2", "", "N5"};
        // The different moduli mix the traits. The CU with i = 1, for example, has serial S1,
        // CHPID 0x41, port 0xC3 and device 0x1001, but no processor. Every third CU has no CHPID,
        // and every second one is on the processor.
        for (int i = 0; i < 30; ++i) {
            tagHCU* cu = added(newCu(newSerials[i % 5]));
            if (i % 3 != 0)
                onChpid(cu, chpids[static_cast<size_t>(i % 4)]);
            link(cu, ports[static_cast<size_t>((i * 3) % 8)]);
            if (i % 2 == 0)
                model.cuProc(cu, proc, 0);
            link(cu, devices[static_cast<size_t>(i % devices.size())]);
        }
    }
    // The text holds names, serials, types and CU numbers but no addresses, which differ between
    // processes. Nothing is sorted, so a different order of controllers or units shows up as a
    // difference.
    static std::string dump()
    {
        std::string text;
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
            const auto* controller = reinterpret_cast<const tagCONTROLLER*>(record);
            text += std::string(controller->szName) + " serial " + controller->szSerial + " type " +
                    controller->lpSubsystem->lpSubsysType->szName + "\n";
            for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
                const tagSEGMENT* at = segment(controller, s);
                text += std::string("  ") + at->szName + ":";
                for (int32_t u = 0; u < vla_size(at->vlaCtrlunits); ++u) {
                    char number[8];
                    // Four hex digits, the leading blank and the terminator take six of the eight
                    // bytes; the first CU prints as 0100.
                    std::snprintf(number, sizeof number, " %04X",
                                  static_cast<unsigned>(
                                      reinterpret_cast<tagCTRLUNIT*>(vla_get(at->vlaCtrlunits, u))->lpHCu->ulCuNumber));
                    text += number;
                }
                text += "\n";
            }
        }
        return text;
    }
};

TEST_F(PlacementGolden, TwoProcessesPlaceAlike)
{
    build();
    ASSERT_EQ(resync_processAddedHCus(set, &comGroup), 0);
    const std::string here = dump();
    std::string there;
    // When this returns true there is no second text to compare and the run ends here; otherwise
    // the other process's text is in there.
    if (kwbtest::dumpOrRunAgain(kDumpSetting, "PlacementGolden.TwoProcessesPlaceAlike", here, &there))
        return;
    EXPECT_EQ(there, here);
    // Two empty dumps would be equal as well. 0100 is the number of the first CU that build binds,
    // so finding it shows that the dump has content.
    EXPECT_NE(here.find("0100"), std::string::npos);
}

} // namespace
