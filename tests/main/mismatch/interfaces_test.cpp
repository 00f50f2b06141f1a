// Interfaces of controllers and strings applied to the bundled sample: the
// DASD controllers have two segments "0" and "1" of a channel adapter CA0
// (interfaces A and B, cabled to director 61) and a device adapter DA0 with
// one device interface D0, each holding one string; the tape controllers
// have one segment, their interfaces are parallel and cabled to XBAR01's
// links. The sample's types describe no positions; a controller and a
// string of the built-in types, which do, are added where positions count.
#include <optional>
#include <string>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/vla.h"
#include "sample_apply.h"

namespace maintest {
namespace {

using MismatchInterfaces = SampleApplyTest;

template <class T> T* named(int32_t (*find)(std::string_view, void**), const char* name)
{
    void* found = nullptr;
    return find(name, &found) == 1 ? static_cast<T*>(found) : nullptr;
}

tagCUINT* cuIntNamed(const char* name)
{
    return named<tagCUINT>(findCuInt, name);
}

int32_t countOf(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

bool orphaned(const tagHOS* hos)
{
    const OCL orphans = getOCLHosOrphans();
    for (int32_t i = 0; i < ocl_size(orphans); ++i)
        if (ocl_at(orphans, i) == reinterpret_cast<intptr_t>(hos))
            return true;
    return false;
}

// A controller of the built-in type (one segment of implicit adapters
// with one interface "A" each), filed in the index.
tagCONTROLLER* typedController(const char* name)
{
    tagSUBSYSTEM* subsystem = subsystem_create(subsystp_createDefault(), name, "", INTTYPE_SERIAL);
    auto* controller = reinterpret_cast<tagCONTROLLER*>(vla_get(subsystem->vlaControllers, 0));
    ieHashTbl_addEntry(IETABLE_CONTROLLER, name, controller);
    return controller;
}

TEST_F(MismatchInterfaces, ChannelInterfacesAreInsertedAtTheAdapterTheNameGivesAndThePositionIsTold)
{
    typedController("CTL9");
    auto sub = [this](uint8_t verb, const char* name) { return object(verb, "CCI", name, MISMATCH_SUBOBJECT); };
    const Outcome cases[] = {
        // One segment: its part of the name counts for nothing.
        {sub(MISMATCH_ADD, "TAPE01.X.CA0.C"), 3,
         "CCI TAPE01.X.CA0.C inserted at position 2, please adjust the position and SAID if necessary."},
        // Segment 0's two and CA0's two of segment 1 come before it.
        {sub(MISMATCH_ADD, "DASD01.1.CA0.C"), 3,
         "CCI DASD01.1.CA0.C inserted at position 4, please adjust the position and SAID if necessary."},
        {sub(MISMATCH_ADD, "DASD01.1.CA1.A"), 3,
         "CCI DASD01.1.CA1.A inserted at position 5, please adjust the position and SAID if necessary."},
        // Implicit adapters of one interface each: a new one.
        {sub(MISMATCH_ADD, "CTL9.B"), 3,
         "CCI CTL9.B inserted at position 0, please adjust the position and SAID if necessary."},
        {sub(MISMATCH_ADD, "DASD01.9.CA0.A"), 5, "Cannot find segment: 9 "},
        {sub(MISMATCH_ADD, "NOPE.CA0.A"), 5, "object not found: \"NOPE.CA0.A\""},
    };
    expectOutcomes(cases);
    tagCUINT* tape = cuIntNamed("TAPE01.CA0.C");
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->lpCuIntCA, cuIntNamed("TAPE01.CA0.A")->lpCuIntCA);
    EXPECT_EQ(tape->lSAID, -1);
    EXPECT_NE(cuIntNamed("DASD01.1.CA0.C"), nullptr);
    EXPECT_NE(cuIntNamed("DASD01.1.CA1.A"), nullptr);
    tagCUINT* implicit = cuIntNamed("CTL9.B");
    ASSERT_NE(implicit, nullptr);
    EXPECT_EQ(countOf(implicit->lpCuIntCA->lpCASegment->vlaCAs), 2);
}

TEST_F(MismatchInterfaces, ATypeChangeDisconnectsWhatTheNewTypeCannotKeepOrFailsWhenThatIsRefused)
{
    auto type = [this](const char* name, const char* value) {
        return attribute("CCI", name, "Channel Interface Type", value);
    };
    tagCUINT* tape = cuIntNamed("TAPE01.CA0.A");
    tagCUINT* tapeB = cuIntNamed("TAPE01.CA0.B");
    tagCUINT* other = cuIntNamed("TAPE02.CA0.A");
    tagCUINT* dasd = cuIntNamed("DASD01.0.CA0.A");
    tagCUINT* dasdB = cuIntNamed("DASD01.1.CA0.B");
    ASSERT_TRUE(tape != nullptr && tapeB != nullptr && other != nullptr && dasd != nullptr && dasdB != nullptr);
    ASSERT_TRUE(tape->lpSuper != nullptr && tapeB->lpSuper != nullptr && dasdB->lpSuper != nullptr);
    cmInt_setConnectionPermanent(dasdB, true);
    // The refusal of a permanent connection is told.
    user.answerBox(IDOK, {std::nullopt, std::nullopt, MB_ICONWARNING});
    const Outcome cases[] = {
        // On a crossbar link a serial interface cannot stay: disconnected.
        {type("TAPE01.CA0.A", "Serial"), 3, nullptr},
        // Now the last way to its CUs: their host links cannot be broken
        // without a host.
        {type("TAPE01.CA0.B", "Serial"), 5, "interface TAPE01.CA0.B can not be changed to serial "},
        {type("TAPE02.CA0.A", "YNK"), 3, nullptr},
        // Behind a director it can be parallel, through a converter.
        {type("DASD01.0.CA0.A", "Parallel"), 3, nullptr},
        {type("DASD01.0.CA0.B", "YNK"), 5, "interface DASD01.0.CA0.B can not be changed to YNK "},
        {type("DASD01.1.CA0.B", "IOC"), 5, "interface DASD01.1.CA0.B can not be changed to IOC "},
        {type("DASD01.1.CA0.A", "Fibre"), 5, "unknown object value: \"Fibre\""},
        {attribute("CCI", "DASD01.1.CA0.A", "Channel Interface ID", "DASD01.1.CA0.A"), 3, nullptr},
        {attribute("CCI", "DASD01.1.CA0.A", "Colour", "Red"), 1, nullptr},
        {type("DASD01.7.CA0.A", "Serial"), 5, "object not found: \"DASD01.7.CA0.A\""},
    };
    expectOutcomes(cases);
    EXPECT_EQ(user.pending(), 0u) << "the permanent connection's refusal was told";
    EXPECT_EQ(tape->cm.lInterfaceType, INTTYPE_SERIAL);
    EXPECT_EQ(tape->lpSuper, nullptr) << "disconnected first";
    EXPECT_EQ(tapeB->cm.lInterfaceType, INTTYPE_PARALLEL);
    EXPECT_NE(tapeB->lpSuper, nullptr);
    EXPECT_EQ(dasd->cm.lInterfaceType, INTTYPE_PARALLEL);
    EXPECT_NE(dasd->lpSuper, nullptr) << "kept its connection";
    EXPECT_EQ(other->cm.lInterfaceType, INTTYPE_INTERNAL);
    EXPECT_EQ(other->lpSuper, nullptr);
    EXPECT_EQ(dasdB->cm.lInterfaceType, INTTYPE_SERIAL);
    EXPECT_NE(dasdB->lpSuper, nullptr);
    EXPECT_FALSE(getInMcfConnect());
}

TEST_F(MismatchInterfaces, ADeletedChannelInterfaceTakesItsCableLinksAndEmptiedAdapterAlong)
{
    tagCUINT* dasd = cuIntNamed("DASD01.1.CA0.B");
    tagHCU* target = HCu_find(0x1200);
    ASSERT_TRUE(dasd != nullptr && target != nullptr && target->lpCtrlunit != nullptr);
    cuIntCu_create(dasd, target->lpCtrlunit);
    tagSEGMENT* tapeSegment = cuIntNamed("TAPE02.CA0.A")->lpCuIntCA->lpCASegment;
    auto sub = [this](const char* name) { return object(MISMATCH_DELETE, "CCI", name, MISMATCH_SUBOBJECT); };
    const Outcome cases[] = {
        {sub("DASD01.1.CA0.B"), 3, nullptr},
        {sub("TAPE02.CA0.A"), 3, nullptr},
        {sub("TAPE02.CA0.B"), 3, nullptr},
        {sub("TAPE02.CA0.B"), 5, "object not found: \"TAPE02.CA0.B\""},
    };
    expectOutcomes(cases);
    EXPECT_EQ(cuIntNamed("DASD01.1.CA0.B"), nullptr);
    EXPECT_EQ(op_countObjs(TYPE_CUINTCU), 0);
    EXPECT_EQ(countOf(tapeSegment->vlaCAs), 0) << "the emptied adapter went";
}

// Below a patchport that leads nowhere the interface has no connection to
// break, and stays cabled: it is not deleted and stays in its adapter.
TEST_F(MismatchInterfaces, AChannelInterfaceThatStaysConnectedStaysInItsAdapter)
{
    tagCUINT* dasd = cuIntNamed("DASD01.1.CA0.A");
    auto* patchport = find<tagPHYSOBJ>(IETABLE_PATCHPORT, "CAB01P109");
    ASSERT_TRUE(dasd != nullptr && patchport != nullptr);
    physObj_disconnectOnlyPhysically(&dasd->cm.hdr);
    connectPatchport(ConnectionInterface(patchport, 0), ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(dasd)));
    ASSERT_EQ(dasd->lpSuper, &patchport->hdr);
    tagCA* adapter = dasd->lpCuIntCA;
    expectApplied(object(MISMATCH_DELETE, "CCI", "DASD01.1.CA0.A", MISMATCH_SUBOBJECT), 5,
                  "object not found: \"DASD01.1.CA0.A\"");
    EXPECT_EQ(dasd->lpCuIntCA, adapter);
    EXPECT_EQ(cuIntNamed("DASD01.1.CA0.A"), dasd);
}

TEST_F(MismatchInterfaces, DeviceInterfacesAreMadeAtTheirPositionOrInANewAdapterAndLeaveTheirStringsOrphaned)
{
    tagCONTROLLER* typed = typedController("CTL9");
    auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(typed->vlaSegments, 0));
    tagDEVINT* tape = named<tagDEVINT>(findDevInt, "TAPE01.DA0.D0");
    ASSERT_NE(tape, nullptr);
    tagHOS* tapeString = reinterpret_cast<tagHOSINT*>(vla_get(tape->vlaHosInts, 0))->lpHos;
    tagDA* tapeAdapter = tape->lpDevIntDA;
    // An interface of no name is named by its position.
    tagDEVINT* dasd = named<tagDEVINT>(findDevInt, "DASD02.1.DA0.D0");
    ASSERT_NE(dasd, nullptr);
    undo_save(&dasd->hdr);
    dasd->szName[0] = '\0';
    ieHash_forgetChildKeys();
    auto sub = [this](uint8_t verb, const char* name) { return object(verb, "CDI", name, MISMATCH_SUBOBJECT); };
    const Outcome cases[] = {
        {attribute("CDI", "DASD02.1.DA0.0", "Device Interface ID", "DASD02.1.DA0.0"), 3, nullptr},
        {attribute("CDI", "TAPE01.DA0.D0", "Colour", "Red"), 1, nullptr},
        // The built-in type's second implicit adapter.
        {sub(MISMATCH_ADD, "CTL9.B"), 3, nullptr},
        // No position of the sample's type: a new adapter of the first
        // segment.
        {sub(MISMATCH_ADD, "TAPE01.DA1.E0"), 3, nullptr},
        {sub(MISMATCH_ADD, "NOPE.DA0.D0"), 5, "object already exists: \"NOPE.DA0.D0\""},
        {sub(MISMATCH_DELETE, "TAPE01.DA0.D0"), 3, nullptr},
        {sub(MISMATCH_DELETE, "TAPE01.DA0.D0"), 5, "object not found: \"TAPE01.DA0.D0\""},
    };
    expectOutcomes(cases);
    EXPECT_STREQ(dasd->szName, "INT");
    EXPECT_EQ(countOf(segment->vlaDAs), 2);
    tagDEVINT* added = named<tagDEVINT>(findDevInt, "TAPE01.DA1.E0");
    ASSERT_NE(added, nullptr);
    EXPECT_STREQ(added->lpDevIntDA->szName, "DA1");
    EXPECT_EQ(vla_findObjIndex(added->lpDevIntDA->lpDASegment->vlaDAs, reinterpret_cast<intptr_t>(tapeAdapter)), -1)
        << "the emptied adapter went";
    EXPECT_TRUE(orphaned(tapeString));
    EXPECT_EQ(reinterpret_cast<tagHOSINT*>(vla_get(tapeString->vlaHosInts, 0))->lpDevInt, nullptr);
}

TEST_F(MismatchInterfaces, StringInterfacesAreAddedOnlyWhereTheStringMustGrow)
{
    // Of the four interfaces its type allows it keeps one.
    tagHOS* typed = hos_create(stringtp_createDefault(), "STR9");
    hos_changeNumberOfHosInts(typed, 1, nullptr);
    ieHashTbl_addEntry(IETABLE_STRING, "STR9", typed);
    tagHOSINT* tape = named<tagHOSINT>(findHosInt, "TSTR01.H0");
    ASSERT_NE(tape, nullptr);
    tagHOS* tapeString = tape->lpHos;
    auto sub = [this](uint8_t verb, const char* name) { return object(verb, "SI", name, MISMATCH_SUBOBJECT); };
    const Outcome cases[] = {
        {sub(MISMATCH_ADD, "STR9.C"), 3, nullptr},
        {sub(MISMATCH_ADD, "STR9.A"), 5, "object not found: \"STR9.A\""},
        {sub(MISMATCH_ADD, "STR9.Z"), 5, "object not found: \"STR9.Z\""},
        {sub(MISMATCH_ADD, "TSTR01.1"), 3, nullptr},
        {sub(MISMATCH_ADD, "NOPE.A"), 5, "object not found: \"NOPE.A\""},
        {attribute("SI", "STR9.A", "String Interface Name", "STR9.A"), 3, nullptr},
        {attribute("SI", "STR9.A", "Colour", "Red"), 1, nullptr},
        {sub(MISMATCH_DELETE, "TSTR01.H0"), 3, nullptr},
        {sub(MISMATCH_DELETE, "TSTR01.H0"), 5, "object not found: \"TSTR01.H0\""},
    };
    expectOutcomes(cases);
    EXPECT_EQ(countOf(typed->vlaHosInts), 3);
    EXPECT_NE(named<tagHOSINT>(findHosInt, "STR9.B"), nullptr) << "labelled by the type";
    EXPECT_EQ(countOf(tapeString->vlaHosInts), 1) << "the new one is left";
    EXPECT_TRUE(orphaned(tapeString));
}

} // namespace
} // namespace maintest
