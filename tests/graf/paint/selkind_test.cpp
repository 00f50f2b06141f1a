/*
 * Selects records of one kind after another and checks what the marking does to the marks words of
 * the whole model. Most tests go through changedBy, which takes all words before and after the
 * marking and returns those that differ, so a mark on an unexpected record shows up as well as a
 * missing one. Where a test compares the complete map, nothing else may have changed; where it
 * uses at or count, it looks at chosen records only. The last test turns to the way back and
 * requires that unmarking restores the words exactly.
 */
#include "graf/selkind.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "di/bind.h"
#include "di/connector.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "hi/hilink.h"
#include "hi/hproc.h"
#include "objs/oclcpp.h"
#include "select_fixture.h"

namespace {

using Marks = std::map<const tagHEADER*, uint16_t>;

// The marking of one record kind after another, checked against every
// marks word of the model.
class KindMarks : public kwbtest::SelectTest {
protected:
    void SetUp() override
    {
        SelectTest::SetUp();
        // A controller shown in the diagram is what lets its routes carry permitted or refused
        // bits; without it they would get plain connection marks.
        include(target);
    }
    // The words the marking of the selection changed, with their new value.
    Marks changedBy(std::initializer_list<tagHEADER*> selection)
    {
        // The marks must be off at this point. Otherwise they would be part of the starting words,
        // and a bit set by both markings would not count as a change.
        const Marks before = allMarks();
        for (tagHEADER* record : selection)
            sel_selectObj(record);
        select_markSelections(0);
        Marks changed;
        // Looking up with at throws for a record missing from the first map, so the marking must
        // not create records of the types covered. Associations are not among them.
        for (const auto& [record, word] : allMarks())
            if (word != before.at(record))
                changed[record] = word;
        return changed;
    }
    // A CHPID of a parallel path cabled to the target's CU interface, with
    // its attachment to the target's CU.
    tagHCHPID* parallelToTarget(tagHEADER* patchport = nullptr)
    {
        tagHCHPID* c = chpid(1);
        if (patchport != nullptr) {
            hang(c->lpPath, patchport);
            hang(patchport, targetInt());
        } else {
            hang(c->lpPath, targetInt());
        }
        attach(c, cu);
        return c;
    }
};

TEST_F(KindMarks, WithSelectCablesOffOnlyTheOwnBitsAndTheAdaptersMembersAreMarked)
{
    // A full cable run and an attachment exist, so their absence from the expected maps is due to
    // the setting and not to a bare model.
    parallelToTarget();
    setGbSelectCables(0);
    constexpr uint16_t kIncluded = 0x2000;
    // The map holds complete words, not just the changed bits, so the layout's 0x2000 that was
    // there before belongs to the expected value.
    EXPECT_EQ(changedBy({h(target)}), (Marks{{h(target), kIncluded | SELMARK_SELECTED | SELMARK_CONTAINER}}));
    sel_clearSelections();
    auto* adapter = first<tagCA>(segment(target, 0)->vlaCAs);
    // The interface gets the selected bit although it is not in the set; the adapter passes it on
    // to its members.
    EXPECT_EQ(changedBy({h(adapter)}), (Marks{{h(adapter), SELMARK_SELECTED}, {h(targetInt()), SELMARK_SELECTED}}));
}

TEST_F(KindMarks, AConnectorStandsForTheChainOfItsCuInterfaceWithoutSelectingIt)
{
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    tagHCHPID* c = parallelToTarget(h(patchport));
    // The patchport lies between path and interface, and the test rests on it resolving to the
    // interface at its lower end.
    ASSERT_EQ(connector_getLogInterface(patchport), h(targetInt()));
    const Marks changed = changedBy({h(patchport)});
    EXPECT_EQ(changed.at(h(patchport)) & SELMARK_SELECTED, SELMARK_SELECTED);
    const uint16_t interface = changed.at(h(targetInt()));
    EXPECT_EQ(interface & SELMARK_SELECTED, 0) << "the interface itself is not selected";
    EXPECT_TRUE(interface & SELMARK_ON_CONNECTION) << "its chain";
    EXPECT_TRUE(interface & (SELMARK_ROUTE_PERMITTED | SELMARK_ROUTE_REFUSED)) << "its routes";
    EXPECT_EQ(changed.at(h(c->lpPath)) & SELMARK_PATH_ON_CONNECTION, SELMARK_PATH_ON_CONNECTION);
}

TEST_F(KindMarks, APartitionKeepsThePathMarkOnlyWherePathsHadIt)
{
    tagHPART* part = host.part(proc, "LP1", 0, 1);
    tagHCHPID* selectedToo = chpid(3, 0, 3);
    tagHCHPID* onlyThroughThePartition = chpid(3, 0, 3);
    host.chpidPart(selectedToo, part);
    host.chpidPart(onlyThroughThePartition, part);
    tagLPAR* lpar = HPart_bindToNewLpar(part, HProc_view(proc));
    OclTemplate<tagPATH> paths(2);
    // Both paths have to belong to the partition, or the weaker mark on the second would say
    // nothing about how partitions mark.
    ASSERT_EQ(lpar_pathSet(lpar, paths.getOclRef(), 0x30), 2);
    tagPATH* a = selectedToo->lpPath;
    tagPATH* b = onlyThroughThePartition->lpPath;
    // The first path is selected itself and the second only reached through the partition, so the
    // difference between their marks comes from that alone.
    changedBy({h(a), h(lpar)});
    EXPECT_EQ(marks(lpar), SELMARK_SELECTED);
    EXPECT_EQ(marks(a) & SELMARK_PATH_ON_CONNECTION, SELMARK_PATH_ON_CONNECTION);
    // The path mark has more bits than the connection mark. Masking with it leaves just the
    // connection part here, so the remaining path bits are missing.
    EXPECT_EQ(marks(b) & SELMARK_PATH_ON_CONNECTION, SELMARK_ON_CONNECTION);
    select_unMarkSelections();
    EXPECT_EQ(marks(b), 0);
}

TEST_F(KindMarks, ASpannedPathSelectsTheInstancesInEverySubsystemOfItsMask)
{
    auto [first, second] = spannedChpid();
    ASSERT_TRUE(HProc_isXMP(first->lpChpidProc));
    tagPATH* zero = first->lpPath;
    tagPATH* one = second->lpPath;
    const struct {
        int32_t cables;
        Marks expected;
    } cases[] = {
        {1,
         {{h(zero), SELMARK_SELECTED | SELMARK_PATH_ON_CONNECTION},
          {h(one), SELMARK_SELECTED | SELMARK_PATH_ON_CONNECTION}}},
        {0, {{h(zero), SELMARK_SELECTED}, {h(one), SELMARK_SELECTED}}},
    };
    // Only the path of the first instance is selected in either round. With cables off the second
    // instance still gets the selected bit, so spreading over the subsystems does not depend on
    // that setting.
    for (const auto& c : cases) {
        sel_clearSelections();
        setGbSelectCables(c.cables);
        EXPECT_EQ(changedBy({h(zero)}), c.expected) << "select cables " << c.cables;
        select_unMarkSelections();
    }
}

TEST_F(KindMarks, AStringInterfaceOnNoDeviceInterfaceIsMarkedAlone)
{
    // A string made with neither devices nor a device interface gives the walk nothing to go on
    // to.
    tagHOS* hos = string({});
    tagHOSINT* hosInt = first<tagHOSINT>(hos->vlaHosInts);
    EXPECT_EQ(changedBy({h(hosInt)}), (Marks{{h(hosInt), SELMARK_SELECTED}}));
}

// A unit marks the string interfaces whose device interface leads to one
// of its devices' control units in the interface's own segment.
TEST_F(KindMarks, AUnitMarksTheStringInterfacesOfItsControlUnitsSegments)
{
    tagHCU* elsewhere = boundCu(segment(controller(subsystem()), 0));
    const struct {
        const char* what;
        tagHCU* hostCu;
        uint16_t interface;
    } cases[] = {
        {"CU in the interface's segment", cu, SELMARK_ON_CONNECTION},
        {"CU of another controller", elsewhere, 0},
    };
    uint32_t number = 0x200;
    for (const auto& c : cases) {
        sel_clearSelections();
        // The number goes up with each round, 0x200 and then 0x201, so the rounds do not share a
        // device.
        tagHDEV* device = host.dev(number++);
        HObjs_link(device, c.hostCu);
        tagHOS* hos = string({device}, devInt(segment(target, 0)));
        tagUNIT* unit = first<tagUNIT>(hos->vlaUnits);
        tagHOSINT* hosInt = first<tagHOSINT>(hos->vlaHosInts);
        OclTemplate<tagHCU> below(2);
        select_hostCusOfDevInt(devInt(segment(target, 0)), below.getOclRef());
        // In the second case the target's segment still holds cu, yet the result is empty: the
        // control units are found through the devices on the interface. The first string therefore
        // has to leave the interface, or its device would still bring in cu.
        EXPECT_EQ(below.size(), c.hostCu == cu ? 1 : 0) << c.what;
        const Marks changed = changedBy({h(unit)});
        EXPECT_EQ(changed.at(h(unit)), SELMARK_SELECTED | SELMARK_CONTAINER) << c.what;
        EXPECT_EQ(marks(hosInt), c.interface) << c.what;
        select_unMarkSelections();
        // The next case's string shares the device interface.
        hosInt_removeFromDevInt(hosInt);
    }
}

TEST_F(KindMarks, AStringMarksItsUnitsAndTheInterfacesOnItsDeviceInterfaces)
{
    tagHDEV* device = host.dev(0x300);
    HObjs_link(device, cu);
    tagHOS* hos = string({device}, devInt(segment(target, 0)));
    const Marks changed = changedBy({h(hos)});
    EXPECT_EQ(changed.at(h(hos)), SELMARK_SELECTED);
    // The unit gets the container bit but not the selected one, which it has only when it is
    // selected itself.
    EXPECT_EQ(changed.at(h(first<tagUNIT>(hos->vlaUnits))), SELMARK_CONTAINER);
    EXPECT_EQ(changed.at(h(first<tagHOSINT>(hos->vlaHosInts))), SELMARK_ON_CONNECTION);
}

TEST_F(KindMarks, ACrossbarSwitchMarksTheChainsBelowItsLinksButNoRoutes)
{
    std::vector<tagSWITCH*> crossbars = cascade(1, 2);
    tagSWITCH* crossbar = crossbars[0];
    hang(crossbar->lpLinks[0], targetInt());
    tagHCHPID* c = chpid(1);
    // The path is attached to the control unit but not cabled, so only a walk along the routes
    // could reach it.
    attach(c, cu);
    const Marks changed = changedBy({h(crossbar)});
    EXPECT_EQ(changed.at(h(crossbar)), SELMARK_SELECTED);
    EXPECT_EQ(changed.at(h(crossbar->lpLinks[0])), SELMARK_ON_CONNECTION);
    EXPECT_EQ(changed.at(h(targetInt())), SELMARK_ON_CONNECTION) << "the chain below the link";
    EXPECT_EQ(changed.count(h(c->lpPath)), 0u) << "the CU's attachment is not walked";
    for (const auto& [record, word] : changed)
        EXPECT_EQ(word & (SELMARK_ROUTE_PERMITTED | SELMARK_ROUTE_REFUSED), 0) << "type " << record->type;
}

TEST_F(KindMarks, ComGroupSubsystemsMarkTheirSegmentsTogether)
{
    tagSUBSYSTEM* group = subsystem("3990", 1);
    tagCONTROLLER* a = controller(group);
    tagCONTROLLER* b = controller(group);
    tagHOS* onA = string({}, devInt(segment(a, 0)));
    tagHOS* onB = string({}, devInt(segment(b, 0)));
    tagHOSINT* selected = first<tagHOSINT>(onA->vlaHosInts);
    const Marks changed = changedBy({h(selected)});
    // The selected interface also carries the connection mark here, unlike the one without a
    // device interface, which gets the selected bit alone.
    EXPECT_EQ(changed.at(h(selected)), SELMARK_SELECTED | SELMARK_ON_CONNECTION);
    EXPECT_EQ(changed.at(h(segment(a, 0))), SELMARK_SEGMENT | SELMARK_ON_CONNECTION)
        << "the other controller's segment joins it";
    EXPECT_EQ(changed.count(h(first<tagHOSINT>(onB->vlaHosInts))), 0u) << "only its own device interface";
}

TEST_F(KindMarks, EveryKindMarksAndUnmarksToWhereItStarted)
{
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    parallelToTarget(h(patchport));
    tagDIR* dir = director(1, {0x10, 0x20});
    tagHCHPID* viaDir = chpid(3, 1);
    entryOf(viaDir, dir, 0x10);
    linkToTarget(dir, 0x20, 1);
    attach(viaDir, boundCu(segment(target, 1)), 0x20);
    tagHDEV* device = host.dev(0x400);
    HObjs_link(device, cu);
    tagHOS* hos = string({device}, devInt(segment(target, 0)));
    std::vector<tagSWITCH*> crossbars = cascade(1, 2);
    tagHPART* part = host.part(proc, "LP1", 0, 1);
    host.chpidPart(viaDir, part);
    tagLPAR* lpar = HPart_bindToNewLpar(part, HProc_view(proc));
    tagMACHINE* m = viaDir->lpPath->lpMachine;
    const std::vector<tagHEADER*> every = {
        h(first<tagCA>(segment(target, 0)->vlaCAs)),
        h(patchport),
        h(target),
        h(targetInt(1)),
        h(first<tagDA>(segment(target, 0)->vlaDAs)),
        h(devInt(segment(target, 0))),
        h(dir),
        h(dirLink(dir, 0x20)),
        h(dirPort(dir, 0x10)),
        h(hos),
        h(first<tagHOSINT>(hos->vlaHosInts)),
        h(crossbars[0]->lpLinks[0]),
        h(lpar),
        h(m),
        h(viaDir->lpPath),
        h(crossbars[0]->lpPorts[0]),
        h(segment(target, 1)),
        h(crossbars[0]),
        h(first<tagUNIT>(hos->vlaUnits)),
    };
    // Taken once the whole model is built, because the maps are compared by record too and one
    // added later would make them unequal.
    const Marks before = allMarks();
    for (tagHEADER* record : every) {
        sel_clearSelections();
        sel_selectObj(record);
        select_markSelections(0);
        // Shows that this kind was marked at all, since a marking without effect would also
        // restore the words.
        EXPECT_TRUE(marks(record) & SELMARK_SELECTED) << "type " << record->type;
        select_unMarkSelections();
        // Checked after each record, so the first failure names the type that left something
        // behind.
        EXPECT_EQ(allMarks(), before) << "type " << record->type;
    }
}

} // namespace
