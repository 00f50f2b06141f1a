/*
 * Exercises the handles through which host objects are opened for update, from creating single
 * handles up to accessing whole lists of objects. The low-level tests build handles by hand and
 * look at two separate links: lpNext joins the handles, newest first, while lpChain joins further
 * blocks to their first one. The access tests put matching records into the simulated host and
 * objects into the model, pass a list of objects in, and read handles back from an output list
 * that must start empty. Access also marks the objects in wStatus, and that mark outlives a
 * failure until the unit of work is backed out.
 */
#include "hi/hiaccess.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "hi/hhobj.h"
#include "hi/lhobj.h"
#include "lh_fixture.h"

namespace {

// Shared helpers for the handle tests. Tests may leave handles behind, because the teardown
// discards them.
class HandleTest : public hitest::LHTest {
protected:
    void TearDown() override
    {
        // Runs before the base teardown so that handles are gone before the fixture they were made
        // under is taken down.
        hiAbortUpdates();
        LHTest::TearDown();
    }

    // Chain members from the head.
    static std::vector<HHObj*> chain()
    {
        // Follows lpNext alone, so blocks added with HHObj_addChained do not appear in the result.
        std::vector<HHObj*> handles;
        for (HHObj* h = HHObj_first(); h != nullptr; h = h->lpNext)
            handles.push_back(h);
        return handles;
    }

    // Lists hold integers, so the element is cast back to the pointer it was stored from.
    static HHObj* handleAt(OCL handles, int32_t index) { return reinterpret_cast<HHObj*>(ocl_at(handles, index)); }

    // A real unit of work in place of the fixture's null unit, so that
    // backing out restores the logged objects.
    static void startRealUnit()
    {
        // The units already open are dropped first, so the new one is the unit that logs the
        // changes.
        dropUnits();
        undo_startFunctionUOW("unit.cpp", 1);
    }

    static void backOut()
    {
        // The restore comes first; afterwards a null unit is started again, which is what the
        // fixture had before startRealUnit().
        undo_redoInProgressPrivate();
        undo_chainSearchClear();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }

    static bool accessed(const void* object)
    {
        // Reads the status through the common tagHOBJ head, so it takes a pointer to any of the
        // object types used here.
        return (static_cast<const tagHOBJ*>(object)->wStatus & HOBJS_ACCESSED_FOR_UPDATE) != 0;
    }

    // Adds the host's record and the model's device under the same number, so that a fetch for the
    // device finds its record. Calling it with 0x0A000000 gives both that ulDevId.
    tagHDEV* hostDevice(uint32_t devId)
    {
        LHDVI r{};
        r.ulDevId = static_cast<int32_t>(devId);
        std::strcpy(r.szDevUnit, "3390");
        host.devices.push_back(r);
        return dev(devId);
    }
};

TEST_F(HandleTest, ANewHandleHeadsTheChainAndAChainedBlockRaisesTheFirstsRange)
{
    HHObj* first = HHObj_create(TYPE_HDEV, sizeof(LHDVI));
    HHObj* second = HHObj_create(TYPE_HCU, sizeof(LHCUI));
    EXPECT_EQ(chain(), (std::vector<HHObj*>{second, first}));
    EXPECT_EQ(first->wType, TYPE_HDEV);
    EXPECT_EQ(first->ulRange, 1u);
    EXPECT_EQ(first->ulLHSize, sizeof(LHDVI));
    EXPECT_EQ(first->lpHObj, nullptr);
    // The record lies directly behind the handle, in the same piece of memory.
    EXPECT_EQ(first->lpLHObj, reinterpret_cast<char*>(first) + sizeof(HHObj));

    // Each further block goes in right behind the first: after a and then b the order is first, b,
    // a. The first's range counts itself and both blocks, 1 + 2 = 3, while a further block keeps
    // 1.
    HHObj* a = HHObj_addChained(first, TYPE_HDEV, sizeof(LHDVI));
    HHObj* b = HHObj_addChained(first, TYPE_HDEV, sizeof(LHDVI));
    EXPECT_EQ(first->ulRange, 3u);
    EXPECT_EQ(a->ulRange, 1u);
    EXPECT_EQ(first->lpChain, b);
    EXPECT_EQ(b->lpChain, a);
    EXPECT_EQ(chain(), (std::vector<HHObj*>{second, first}));

    // A further block is not on the chain.
    EXPECT_INTERNAL_FAILURE(HHObj_destroy(a));
    EXPECT_EQ(HHObj_destroy(first), 0);
    EXPECT_EQ(chain(), std::vector<HHObj*>{second});
    // A handle that was never created through HHObj_create is refused in the same way as a further
    // block.
    HHObj stray{};
    EXPECT_INTERNAL_FAILURE(HHObj_destroy(&stray));
    // One handle is still on the chain here, and aborting removes it.
    EXPECT_EQ(hiAbortUpdates(), 0);
    EXPECT_EQ(HHObj_first(), nullptr);
}

TEST_F(HandleTest, AbortingFreesEveryHandleWithItsBlocks)
{
    // Makes three handles with one further block each. The chain counts 3 and not 6, since blocks
    // hang from their handle.
    for (int k = 0; k < 3; ++k)
        HHObj_addChained(HHObj_create(TYPE_HPORT, sizeof(LHPOI)), TYPE_HPORT, sizeof(LHPOI));
    EXPECT_EQ(chain().size(), 3u);
    EXPECT_EQ(hiAbortUpdates(), 0);
    EXPECT_TRUE(chain().empty());
}

TEST_F(HandleTest, TheRecordCanBeClearedAndTheSetMustBeALiveList)
{
    HHObj* h = HHObj_create(TYPE_HCU, sizeof(LHCUI));
    static_cast<LHCUI*>(h->lpLHObj)->ulCuNumber = 7;
    HHObj_clearLHObj(h);
    EXPECT_EQ(static_cast<LHCUI*>(h->lpLHObj)->ulCuNumber, 0);
    OCL set = newList();
    EXPECT_EQ(HHObj_setHObjSet(h, set), 0);
    EXPECT_EQ(h->oclHObjSet, set);
    // A null list is refused.
    EXPECT_INTERNAL_FAILURE(HHObj_setHObjSet(h, nullptr));
    EXPECT_EQ(HHObj_setRange(h, 16), 0);
    EXPECT_EQ(h->ulRange, 16u);
    ocl_del(set);
}

TEST_F(HandleTest, AccessOfAnEmptyListGivesNoHandles)
{
    OCL objects = newList();
    OCL handles = newList();
    // The output list is passed by address, and an empty input succeeds without creating any
    // handle.
    EXPECT_EQ(hiAccessForUpdate(objects, &handles), 0);
    EXPECT_EQ(ocl_size(handles), 0);
    EXPECT_EQ(hiAccessForUpdateGroup(objects, &handles), 0);
    EXPECT_EQ(ocl_size(handles), 0);
    EXPECT_EQ(HHObj_first(), nullptr);
    ocl_del(objects);
    ocl_del(handles);
}

TEST_F(HandleTest, MisuseIsAnInternalFailure)
{
    tagHDEV* d = hostDevice(0x0A000000);
    OCL objects = newList();
    objects = ocl_add(objects, hitest::v(d));
    OCL handles = newList();
    // A single element of any value makes the output list non-empty, which is enough for the
    // refusal.
    handles = ocl_add(handles, 1);
    EXPECT_INTERNAL_FAILURE(hiAccessForUpdate(objects, &handles)); // output not empty
    EXPECT_INTERNAL_FAILURE(hiAccessForUpdate(objects, nullptr));
    ocl_del(handles);

    handles = newList();
    // This access must succeed, because the next check relies on the mark it leaves on the device.
    ASSERT_EQ(hiAccessForUpdate(objects, &handles), 0);
    OCL again = newList();
    EXPECT_INTERNAL_FAILURE(hiAccessForUpdate(objects, &again)); // already accessed

    // Templates and their parameters have no record of their own.
    for (OBJTYPEID type : {TYPE_HDEVOSTEMP, TYPE_HDEVOSPARM}) {
        OCL one = newList();
        one = ocl_add(one, hitest::v(make<tagHOBJ>(type)));
        OCL out = newList();
        EXPECT_INTERNAL_FAILURE(hiAccessForUpdate(one, &out)) << type;
        ocl_del(one);
        ocl_del(out);
    }
    ocl_del(objects);
    ocl_del(handles);
    ocl_del(again);
}

TEST_F(HandleTest, EachObjectGetsAHandleWithACopyOfItsRecord)
{
    tagHDEV* d = hostDevice(0x0A000000);
    tagHPROC* p = proc("PROC1");
    tagHCHPID* c = chpid(p, 0x40, 0);
    LHCPI chpidRecord{};
    chpidRecord.ulChpid = 0x40;
    std::strcpy(chpidRecord.szProcId, "PROC1");
    // Differs from ulChpid on purpose: the handle's copy must show 0x40 and the cached record
    // 0x99, which tells the two apart.
    chpidRecord.ulNewChpid = 0x99;
    std::strcpy(chpidRecord.szDescription, "channel");
    host.chpids.push_back(chpidRecord);
    tagHCU* u = cu(0x1234);
    LHCUI cuRecord{};
    cuRecord.ulCuNumber = 0x1234;
    cuRecord.ulNewCuNumber = 0x5678;
    host.controlUnits.push_back(cuRecord);

    OCL objects = newList();
    for (const void* o : {static_cast<const void*>(d), static_cast<const void*>(c), static_cast<const void*>(u)})
        objects = ocl_add(objects, hitest::v(o));
    OCL handles = newList();
    ASSERT_EQ(hiAccessForUpdate(objects, &handles), 0);
    ASSERT_EQ(ocl_size(handles), 3);
    // Handles are returned in the order of the objects, but the chain runs the other way since
    // each new one becomes its head.
    EXPECT_EQ(chain(), (std::vector<HHObj*>{handleAt(handles, 2), handleAt(handles, 1), handleAt(handles, 0)}));

    HHObj* hd = handleAt(handles, 0);
    EXPECT_EQ(hd->lpHObj, reinterpret_cast<tagHOBJ*>(d));
    EXPECT_EQ(hd->wType, TYPE_HDEV);
    EXPECT_EQ(hd->ulLHSize, sizeof(LHDVI));
    // A device has no renumbering field to preset here, so its copy equals the host's record byte
    // for byte.
    EXPECT_EQ(std::memcmp(hd->lpLHObj, &host.devices[0], sizeof(LHDVI)), 0);

    // The renumbering fields start at the current numbers; the cached
    // record keeps the host's.
    auto* cpi = static_cast<LHCPI*>(handleAt(handles, 1)->lpLHObj);
    EXPECT_EQ(cpi->ulNewChpid, 0x40);
    EXPECT_STREQ(cpi->szDescription, "channel");
    EXPECT_EQ(static_cast<LHCPI*>(HObjToLHObj(c))->ulNewChpid, 0x99);
    auto* cui = static_cast<LHCUI*>(handleAt(handles, 2)->lpLHObj);
    EXPECT_EQ(cui->ulNewCuNumber, 0x1234);
    EXPECT_EQ(handleAt(handles, 2)->ulLHSize, sizeof(LHCUI));

    for (const void* o : {static_cast<const void*>(d), static_cast<const void*>(c), static_cast<const void*>(u)})
        EXPECT_TRUE(accessed(o));
    ocl_del(objects);
    ocl_del(handles);
}

TEST_F(HandleTest, AReservedPartitionIsFetchedUnderItsSubstituteName)
{
    tagHPROC* p = proc("PROC1");
    tagHPART* star = part(p, "*", 0, 10);
    LHPAI r{};
    // The literal is split because a hex escape takes in all hex digits that follow; joined, 0a
    // would become part of the second \xFF.
    std::strcpy(r.szName, "\xFF\xFF"
                          "0a");
    std::strcpy(r.szProcId, "PROC1");
    std::strcpy(r.szDescription, "reserved");
    host.partitions.push_back(r);

    OCL objects = newList();
    objects = ocl_add(objects, hitest::v(star));
    OCL handles = newList();
    ASSERT_EQ(hiAccessForUpdate(objects, &handles), 0);
    EXPECT_EQ(host.log(), std::vector<std::string>{"rhPAI_get(\"PROC1\",0x0,\"\xFF\xFF"
                                                   "0a\")"});
    auto* copy = static_cast<LHPAI*>(handleAt(handles, 0)->lpLHObj);
    // The substitute name serves the fetch; the copy gets the asterisk back, and the model's
    // partition never loses it.
    EXPECT_STREQ(copy->szName, "*");
    EXPECT_STREQ(copy->szDescription, "reserved");
    EXPECT_STREQ(star->szName, "*");
    ocl_del(objects);
    ocl_del(handles);
}

TEST_F(HandleTest, AFailingFetchKeepsTheEarlierHandlesAndBackingOutClearsTheMarks)
{
    std::vector<tagHDEV*> devices;
    for (uint32_t k = 0; k < 4; ++k)
        devices.push_back(hostDevice(0x0A000000 + (k << 16)));
    // Must come before the access, so that the unit logs the objects before they are marked.
    startRealUnit();
    OCL objects = newList();
    for (tagHDEV* d : devices)
        objects = ocl_add(objects, hitest::v(d));
    // Makes the third fetch fail, which leaves two good handles, one object marked without a
    // handle and one untouched.
    host.script("rhDVI_get", 3, 0x80001234);
    OCL handles = newList();
    EXPECT_EQ(hiAccessForUpdate(objects, &handles), static_cast<int32_t>(0x80001234));
    ASSERT_EQ(ocl_size(handles), 2);
    EXPECT_EQ(handleAt(handles, 0)->lpHObj, reinterpret_cast<tagHOBJ*>(devices[0]));
    EXPECT_EQ(handleAt(handles, 1)->lpHObj, reinterpret_cast<tagHOBJ*>(devices[1]));
    // The third device is marked although its fetch failed, so the mark is set before the fetch.
    // Backing out therefore has to cover more objects than there are handles.
    EXPECT_TRUE(accessed(devices[0]) && accessed(devices[1]) && accessed(devices[2]));
    EXPECT_FALSE(accessed(devices[3]));
    EXPECT_EQ(host.calls("rhDVI_get"), 3);

    backOut();
    for (tagHDEV* d : devices)
        EXPECT_FALSE(accessed(d));
    EXPECT_EQ(hiAbortUpdates(), 0);
    ocl_del(objects);
    ocl_del(handles);
}

TEST_F(HandleTest, AGroupOfPortsIsOneHandleWithABlockPerFurtherPort)
{
    tagHSWITCH* sw = hswitch(0x21);
    std::vector<tagHPORT*> ports;
    OCL objects = newList();
    for (uint32_t k = 0; k < 3; ++k) {
        LHPOI r{};
        r.ulPortNum = static_cast<int32_t>(0x80 + k);
        r.ulSwitchNum = 0x21;
        // Gives the records the values 1, 2 and 3, so a record paired with the wrong port would
        // show.
        r.alField8[0] = static_cast<int32_t>(k + 1);
        host.ports.push_back(r);
        auto* p = make<tagHPORT>(TYPE_HPORT);
        p->ulPortNum = 0x80 + k;
        p->lpHSwitch = sw;
        ports.push_back(p);
        objects = ocl_add(objects, hitest::v(p));
    }
    OCL handles = newList();
    ASSERT_EQ(hiAccessForUpdateGroup(objects, &handles), 0);
    ASSERT_EQ(ocl_size(handles), 3);
    HHObj* first = handleAt(handles, 0);
    EXPECT_EQ(first->ulRange, 3u);
    // Three entries come back in the list, but just the first is a handle on the chain; the others
    // are its further blocks.
    EXPECT_EQ(chain(), std::vector<HHObj*>{first});
    for (int32_t k = 0; k < 3; ++k) {
        HHObj* block = handleAt(handles, k);
        EXPECT_EQ(block->lpHObj, reinterpret_cast<tagHOBJ*>(ports[static_cast<size_t>(k)]));
        EXPECT_EQ(block->ulLHSize, sizeof(LHPOI));
        EXPECT_EQ(static_cast<LHPOI*>(block->lpLHObj)->alField8[0], k + 1);
        if (k > 0) {
            EXPECT_EQ(block->ulRange, 1u);
        }
        EXPECT_TRUE(accessed(ports[static_cast<size_t>(k)]));
    }
    // The records of the whole group come from one host call instead of one per port.
    EXPECT_EQ(host.calls("rhPOI_all"), 1);

    // A group must be of one type: a port followed by a switch is refused before anything reaches
    // the output list.
    OCL mixed = newList();
    mixed = ocl_add(mixed, hitest::v(make<tagHPORT>(TYPE_HPORT)));
    mixed = ocl_add(mixed, hitest::v(sw));
    OCL out = newList();
    EXPECT_INTERNAL_FAILURE(hiAccessForUpdateGroup(mixed, &out));
    EXPECT_EQ(ocl_size(out), 0);
    for (OCL l : {objects, handles, mixed, out})
        ocl_del(l);
}

} // namespace
