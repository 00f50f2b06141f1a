/*
 * Checks the text keys by which the import and export tables name an object, such as "P1.2F" for a
 * channel path of processor P1. A key joins the parent's name and the object's own label or
 * position with the current concatenator, and is worked out from the model as it stands at the
 * call. Most checks go through a routine table indexed by table id; some objects have functions of
 * their own that take further arguments. A missing key, as for a deleted object, is kept distinct
 * from an empty one.
 */
#include "di/iegen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "ie_model.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::SubsysTypeBuilder;

class TableKeys : public kwbtest::IeModelTest {};

TEST_F(TableKeys, TheRoutineTableRunsInTableOrderAndTablesWithoutKeysAreInternalFailures)
{
    const auto routines = iegen_keyRoutines();
    // The loops below index the table by id, so its size has to be right first.
    ASSERT_EQ(routines.size(), static_cast<size_t>(IETABLE_COUNT));
    const std::set<int32_t> withoutKeys = {3, 6, 10, 11, 12, 13, 15, 21, 22, 23, 24, 26, 29};
    // One cable serves as the object for every id. Tables without a key must refuse it whatever it
    // is, and only the CABLE table can name it.
    tagCABLE* cable = cable_saveNew("C1", 3, "");
    for (int32_t id = 0; id < IETABLE_COUNT; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(routines[static_cast<size_t>(id)].tableId, id);
        EXPECT_EQ(routines[static_cast<size_t>(id)].routine == iegen_noKey, withoutKeys.count(id) == 1);
        if (withoutKeys.count(id) == 1) {
            EXPECT_INTERNAL_FAILURE(iegen_objectKey(id, cable));
        }
    }
    EXPECT_EQ(key(IETABLE_CABLE, cable), "C1");
    // Every routine refuses an object of another kind: a cable is no key's
    // object but the CABLE table's.
    for (int32_t id = 0; id < IETABLE_COUNT; ++id) {
        if (withoutKeys.count(id) == 0 && id != IETABLE_CABLE) {
            EXPECT_INTERNAL_FAILURE(iegen_objectKey(id, cable)) << id;
        }
    }
    // The first id past the end must be refused too, not used as an index.
    EXPECT_INTERNAL_FAILURE(iegen_objectKey(IETABLE_COUNT, cable));
}

TEST_F(TableKeys, ControllerInterfacesAreKeyedByTheirPlaceInTheController)
{
    // One segment whose three channel adapters are implicit.
    tagSUBSYSTYPE* implicitType = nullptr;
    tagCONTROLLER* implicit = typedController("CTRL", &implicitType);
    // The type describes one segment with three adapters A, B and C, each with a single unnamed
    // interface.
    SubsysTypeBuilder(implicitType).controller("C").segment("S").ca("A").cuInt("").ca("B").cuInt("").ca("C").cuInt("");
    implicitType->aSegs[0].lCAImplicit = 1;
    tagSEGMENT* only = segment_createInController(implicit, "SEG0");
    tagCUINT* third = nullptr;
    for (const char* adapter : {"A1", "A2", "A3"})
        third = cuInt_addToCA(CA_addToSegment(only, adapter), "", 0, 2);
    // Implicit adapters are left out of the key, so the interface is counted across the whole
    // segment from 0: the one on the third adapter gets 2. Once it has a label, the label takes
    // the place of the number.
    EXPECT_EQ(key(IETABLE_CUINT, third), "CTRL.2");
    std::strcpy(third->szName, "X");
    EXPECT_EQ(key(IETABLE_CUINT, third), "CTRL.X");

    // Explicit adapters: the adapter's label, or its position.
    tagSUBSYSTYPE* explicitType = nullptr;
    tagCONTROLLER* explicitCtrl = typedController("CTRL", &explicitType);
    tagSEGMENT* seg = segment_createInController(explicitCtrl, "SEG0");
    tagCUINT* onA = cuInt_addToCA(CA_addToSegment(seg, "A"), "", 0, 2);
    tagCUINT* onB = cuInt_addToCA(CA_addToSegment(seg, "B"), "", 0, 2);
    // Reaching the adapter through the first interface puts both on the same one, which makes this
    // number 1 on B.
    tagCUINT* secondOnB = cuInt_addToCA(onB->lpCuIntCA, "", 0, 2);
    tagCUINT* onUnlabelled = cuInt_addToCA(CA_addToSegment(seg, ""), "I", 0, 2);
    // With explicit adapters the count starts again at 0 on each one. The adapter without a label
    // is the third in its segment and appears as 2, followed by its interface's label "I".
    EXPECT_EQ(key(IETABLE_CUINT, onA), "CTRL.A.0");
    EXPECT_EQ(key(IETABLE_CUINT, secondOnB), "CTRL.B.1");
    EXPECT_EQ(key(IETABLE_CUINT, onUnlabelled), "CTRL.2.I");

    // A second segment puts the segment's label into every CCI and CDI key.
    tagDEVINT* devInt = devInt_addToDA(DA_addToSegment(seg, "D"), "");
    EXPECT_EQ(key(IETABLE_CDI, devInt), "CTRL.D.0");
    // Adding this segment changes the keys of interfaces that existed before: "CTRL.A.0" becomes
    // "CTRL.SEG0.A.0". A key text kept from an earlier call may therefore no longer match its
    // object.
    tagSEGMENT* other = segment_createInController(explicitCtrl, "SEG1");
    tagDEVINT* otherDevInt = devInt_addToDA(DA_addToSegment(other, "D"), "E");
    EXPECT_EQ(key(IETABLE_CUINT, onA), "CTRL.SEG0.A.0");
    EXPECT_EQ(key(IETABLE_CDI, devInt), "CTRL.SEG0.D.0");
    EXPECT_EQ(key(IETABLE_CDI, otherDevInt), "CTRL.SEG1.D.E");
    EXPECT_EQ(key(IETABLE_CUINT, third), "CTRL.X") << "one segment: no segment label";

    // Labels of 16 characters make a key longer than any table field.
    std::strcpy(explicitCtrl->szName, "CONTROLLER-16-XY");
    std::strcpy(seg->szName, "SEGMENT-SIXTEEN1");
    std::strcpy(onA->lpCuIntCA->szName, "ADAPTER-SIXTEEN1");
    std::strcpy(onA->szName, "INTERFACE-SIXTN1");
    // Four labels of 16 characters and three separators make 67 characters, and the key must come
    // back uncut.
    EXPECT_EQ(key(IETABLE_CUINT, onA), "CONTROLLER-16-XY.SEGMENT-SIXTEEN1.ADAPTER-SIXTEEN1.INTERFACE-SIXTN1");
}

TEST_F(TableKeys, TheShortDeviceInterfaceKeyExistsOnlyWhereOneInterfaceFitsTheAdapter)
{
    // A short key leaves out the interface's own part, so it is given only if nothing else could
    // be meant. Both the type's allowance and the actual count must be one. An implicit adapter
    // drops out of the key as well, leaving "CTRL" alone, so there the segment may hold just one
    // adapter.
    struct Case {
        const char* what;
        bool implicit;
        int typeInterfaces; // the type's device interfaces on the adapter
        int interfaces;     // the adapter's own
        int adapters;       // in the segment
        const char* shortKey;
    } cases[] = {
        {"explicit, one of one", false, 1, 1, 1, "CTRL.D0"},
        {"explicit, the type allows two", false, 2, 1, 1, nullptr},
        {"explicit, one allowed but two there", false, 1, 2, 1, nullptr},
        {"implicit, one adapter allowed and there", true, 1, 1, 1, "CTRL"},
        {"implicit, two adapters there", true, 1, 1, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagSUBSYSTYPE* type = nullptr;
        tagCONTROLLER* controller = typedController("CTRL", &type);
        SubsysTypeBuilder build(type);
        build.controller("C").segment("S");
        // For an implicit type the number of adapters described matches the number created below;
        // an explicit type describes a single one.
        for (int a = 0; a < (c.implicit ? c.adapters : 1); ++a) {
            build.da("DA");
            for (int i = 0; i < c.typeInterfaces; ++i)
                build.devInt("I");
        }
        type->aSegs[0].lDAImplicit = c.implicit ? 1 : 0;
        tagSEGMENT* seg = segment_createInController(controller, "SEG");
        // The key is asked for the first interface created; any others are there only to make it
        // ambiguous.
        tagDEVINT* first = nullptr;
        for (int a = 0; a < c.adapters; ++a) {
            tagDA* da = DA_addToSegment(seg, a == 0 ? "D0" : "D1");
            for (int i = 0; i < c.interfaces; ++i) {
                tagDEVINT* devInt = devInt_addToDA(da, "");
                if (first == nullptr)
                    first = devInt;
            }
        }
        const IeKey shortKey = iegen_shortCdiKey(first);
        EXPECT_EQ(shortKey.has_value(), c.shortKey != nullptr);
        // The check above lets the test go on after a failure, so the value is tested again before
        // it is dereferenced.
        if (c.shortKey != nullptr && shortKey) {
            EXPECT_EQ(*shortKey, c.shortKey);
        }
    }
}

TEST_F(TableKeys, HostObjectsCarryProcessorChannelSubsystemAndNumber)
{
    tagHPROC* single = host.proc("P1");
    // The second argument makes this a processor with channel subsystems, whose number then enters
    // its channel path and partition keys: "P2.1.2F" against "P1.2F".
    tagHPROC* xmp = host.proc("P2", true);
    host.cs(xmp, 1);
    EXPECT_EQ(key(IETABLE_CHPID, host.chpid(single, 0x2F, 0)), "P1.2F");
    EXPECT_EQ(key(IETABLE_CHPID, host.chpid(xmp, 0x2F, 1)), "P2.1.2F");
    EXPECT_EQ(key(IETABLE_PARTITION, host.part(single, "LP01", 0, 1)), "P1.LP01");
    EXPECT_EQ(key(IETABLE_PARTITION, host.part(xmp, "LP01", 1, 2)), "P2.1.LP01");
    // The name "*" does not tell partitions apart, so the partition number 11 is added in
    // parentheses.
    EXPECT_EQ(key(IETABLE_PARTITION, host.part(xmp, "*", 1, 11)), "P2.1.* (11)");
    EXPECT_EQ(key(IETABLE_PROCESSOR, single), "P1");
    // Control unit numbers are padded to four hexadecimal digits, switch and port numbers to two.
    EXPECT_EQ(key(IETABLE_CU, host.cu(0xA0)), "00A0");
    tagHSWITCH* sw = host.hswitch(0x0A);
    EXPECT_EQ(key(IETABLE_SWITCH, sw), "0A");
    tagHPORT* port = host.port(sw, 0x1F);
    EXPECT_EQ(key(IETABLE_PORT, port), "0A.1F");

    // Applies to keys built from here on, including that of a port whose key was already read with
    // the dot.
    concatenator("/");
    EXPECT_EQ(key(IETABLE_PORT, port), "0A/1F");
    EXPECT_EQ(key(IETABLE_CHPID, host.chpid(xmp, 0x30, 1)), "P2/1/30");
    // The upper and lower 16 bits are written as four hexadecimal digits each: 0x0A000001 gives
    // 0A00 and 0001.
    EXPECT_EQ(iegen_deviceKey(host.dev(0x0A000001)), "0A00-0001") << "the hyphen is fixed";
    EXPECT_EQ(iegen_deviceKey(host.dev(0x01000000), host.opsys("OS1")), "0100-0000(OS1)");
    EXPECT_EQ(ie_extractParentKey("P1/LP01"), "P1");

    // Marked deleted: no key, which is not the empty text.
    for (auto [table, object] : std::initializer_list<std::pair<int32_t, tagHOBJ*>>{
             {IETABLE_CHPID, reinterpret_cast<tagHOBJ*>(host.chpid(single, 0x31, 0))},
             {IETABLE_CU, reinterpret_cast<tagHOBJ*>(host.cu(0xB0))},
             {IETABLE_SWITCH, reinterpret_cast<tagHOBJ*>(sw)},
             {IETABLE_PORT, reinterpret_cast<tagHOBJ*>(port)},
             {IETABLE_PARTITION, reinterpret_cast<tagHOBJ*>(host.part(single, "LP02", 0, 2))},
             {IETABLE_PROCESSOR, reinterpret_cast<tagHOBJ*>(single)}}) {
        // The processor is marked last, so its channel path and partition lose their keys through
        // their own mark and not their parent's. The port, in contrast, follows its switch.
        object->wStatus |= HOBJS_DELETED;
        EXPECT_FALSE(iegen_objectKey(table, object).has_value()) << table;
        EXPECT_EQ(iegen_getObjectKey(table, object), nullptr) << table;
    }
}

TEST_F(TableKeys, PatchportsAndConvertersKeyOnlyTheirOwnKind)
{
    tagCABINET* cabinet = cabinet_saveNew();
    std::strcpy(cabinet->szId, "CAB1");
    tagPANEL* panel = cabinet_addPanel(cabinet, "P1", 2, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    EXPECT_EQ(key(IETABLE_CABINET, cabinet), "CAB1");
    EXPECT_EQ(key(IETABLE_PANEL, panel), "CAB1.P1");
    tagCONNECTOR* patchport = panel_getPatchport(panel, 1, 0);
    // Read before a label is typed, to show below that typing one leaves the key alone.
    const std::string positionName = patchport->szName;
    EXPECT_EQ(key(IETABLE_PATCHPORT, patchport), positionName);
    panel_setPatchportLabel(panel, 1, 0, "TYPED");
    // Confirms that the typed label was really recorded; otherwise the next check would prove
    // nothing.
    ASSERT_NE(patchport->wFlags & PATCHPORT_LABEL_TYPED, 0);
    EXPECT_EQ(key(IETABLE_PATCHPORT, patchport), positionName) << "a typed label keeps the position's name";
    // Patchports and converters share the connector type, so a connector of the other kind is no
    // internal failure here but simply has no key.
    EXPECT_EQ(key(IETABLE_CONVERTER, patchport), "<none>");

    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    EXPECT_EQ(key(IETABLE_CONVERTER, converter), "") << "unlabelled: an empty key, not none";
    std::strcpy(converter->szName, "CV1");
    EXPECT_EQ(key(IETABLE_CONVERTER, converter), "CV1");
    EXPECT_EQ(key(IETABLE_PATCHPORT, converter), "<none>");
}

TEST_F(TableKeys, CrossbarsStringsAndUnitsJoinTheirParentsKey)
{
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    std::strcpy(crossbar->szName, "XB1");
    std::strcpy(crossbar->lpPorts[1]->szName, "P1");
    std::strcpy(crossbar->lpLinks[0]->szName, "L0");
    std::strcpy(crossbar->aszConfigNames[2], "NIGHT");
    EXPECT_EQ(key(IETABLE_XBAR, crossbar), "XB1");
    EXPECT_EQ(key(IETABLE_XBARPORT, crossbar->lpPorts[1]), "XB1.P1");
    EXPECT_EQ(key(IETABLE_XCUI, crossbar->lpLinks[0]), "XB1.L0");
    // A configuration has no object of its own, so its key takes the crossbar and the index of the
    // name.
    EXPECT_EQ(iegen_xbarcfgKey(crossbar, 2), "XB1.NIGHT");

    tagHOS* hos = string({});
    tagUNIT* second = unit_addToHos(hos, "U2");
    tagHOSINT* unlabelled = hosInt_addToHos(hos, "");
    // A unit is keyed by its position even though it has the label "U2", while an interface uses
    // its label if it has one and its position otherwise. The new string already holds one of
    // each, so the added ones are at 1. The caller supplies the parent's key.
    EXPECT_EQ(iegen_unitKey(second, "S1"), "S1.1");
    EXPECT_EQ(iegen_siKey(unlabelled, "S1"), "S1.1");
    EXPECT_EQ(iegen_siKey(reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, 0)), "S1"), "S1.H");
}

TEST_F(TableKeys, TheParentKeyIsTheTextBeforeTheFirstConcatenator)
{
    EXPECT_EQ(ie_extractParentKey("P1.LP01"), "P1");
    // The cut is at the first separator, so a key with several levels gives its outermost object
    // and not its direct parent. Text without a separator comes back whole.
    EXPECT_EQ(ie_extractParentKey("CTRL.A.0"), "CTRL");
    EXPECT_EQ(ie_extractParentKey("CAB1"), "CAB1");
    EXPECT_EQ(ie_extractParentKey(""), "");
    // A blank follows each slash and backslash, while the colon is left as it is.
    EXPECT_EQ(iegen_displayFileName("D:\\data/x.txt"), "D:\\ data/ x.txt");
}

TEST_F(TableKeys, TheScratchFormLivesBesideOtherScratchStrings)
{
    tagHPROC* proc = host.proc("PROC1");
    const char* first = iegen_getObjectKey(IETABLE_PROCESSOR, proc);
    // Both pointers are fetched before either is compared, so this second call must not overwrite
    // the text of the first.
    const char* second = iegen_getObjectKey(IETABLE_CU, host.cu(0x12));
    EXPECT_STREQ(first, "PROC1");
    EXPECT_STREQ(second, "0012");
}

} // namespace
