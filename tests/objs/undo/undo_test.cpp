// Units of work and their logs: backing out returns the store to its state
// at the start of the unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/set.h"
#include "objs/vla.h"
#include "undo_fixture.h"
#include "undolog.h"

namespace {

using Values = std::vector<intptr_t>;

// The tests here share a pattern: a first unit builds some state and commit() puts it beyond undo,
// then a second unit changes that state and backOut() has to bring it back. What was there is held
// as a store note, as copied bytes or as plain values. The two helpers turn records and lists into
// integers, so that one vector comparison covers both the members and their order.
class Units : public kwbtest::UndoTest {
protected:
    static intptr_t value(const void* record) { return reinterpret_cast<intptr_t>(record); }

    // A null list and an empty one both read as Values{}. A test that must tell them apart
    // compares the pointer with nullptr, as the orphan list test does.
    static Values members(OCL list) { return list != nullptr ? elements(list) : Values{}; }
};

TEST_F(Units, CreateChangeDeleteInOneUnitLeavesNoTrace)
{
    // The setup leaves a free slot below two live records, so the unit under test must fill that
    // hole instead of extending the used part of the block.
    startUnit();
    auto* first = make<tagCA>(TYPE_CA);
    make(TYPE_CA);
    make(TYPE_CA);
    commit();
    startUnit();
    undo_save(&first->hdr);
    op_delete(&first->hdr);
    commit();

    PoolHdr* pool = op_getPoolHdr(TYPE_CA);
    PoolBlock* block = pool->blocks[0];
    // Read after the setup is committed, so these are the values that backing out has to restore
    // in the block header.
    uint32_t freeSlots = block->freeSlots;
    tagHEADER* hint = block->firstFree;
    StoreNote* note = comp_noteStore();

    startUnit();
    auto* ca = make<tagCA>(TYPE_CA);
    ASSERT_EQ(ca, first); // the lowest free slot
    // The slot is created, logged, changed, logged again, deleted and then filled by another
    // creation. Undo must therefore end at the state from before the first of these steps, a free
    // slot, and not at one of the states in between.
    undo_save(&ca->hdr);
    lstrcpy(ca->szName, "NEW");
    undo_save(&ca->hdr);
    op_delete(&ca->hdr);
    make(TYPE_CA);
    EXPECT_EQ(backOut(), UNDO_APPLIED);

    EXPECT_EQ(ca->hdr.type, TYPE_FREE);
    EXPECT_EQ(block->freeSlots, freeSlots);
    EXPECT_EQ(block->firstFree, hint);
    // Three records were made and one deleted in the committed units, 3 - 1 = 2. Nothing from the
    // unit that was backed out may count.
    EXPECT_EQ(op_countObjs(TYPE_CA), 2);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Units, ADeletedRecordComesBackThoughItsSlotWasReused)
{
    startUnit();
    auto* cable = make<tagCABLE>(TYPE_CABLE);
    lstrcpy(cable->szName, "OLD");
    cable->lTimeStamp = 7;
    commit();
    // A copy, since the slot itself is about to be overwritten. It includes the header, so type
    // and block pointer are compared too.
    std::vector<uint8_t> before = bytesOf(cable, sizeof *cable);

    startUnit();
    undo_save(&cable->hdr);
    op_delete(&cable->hdr);
    auto* reused = make<tagCABLE>(TYPE_CABLE);
    // Without the reuse the old bytes might simply still lie in the slot, and the comparison below
    // would prove little.
    ASSERT_EQ(reused, cable);
    lstrcpy(reused->szName, "NEW");
    backOut();

    EXPECT_EQ(bytesOf(cable, sizeof *cable), before);
    EXPECT_EQ(op_countObjs(TYPE_CABLE), 1);
}

// Slots freed and taken again inside a unit that is backed out: the pool's
// hints of where room is come back with it, so that the next creation
// takes the lowest free slot again.
TEST_F(Units, ABackedOutUnitOfFreesLeavesCreationAtTheLowestFreeSlot)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_NAMEDVIEW); // two slots to a block
    const auto drop = [](tagHEADER* record) {
        undo_save(record);
        op_delete(record);
    };
    startUnit();
    // At two slots to a block the 60 records fill 30 blocks, with records 2k and 2k+1 in block k.
    // Deleting 57, 3, 40 and 8 opens one slot in each of blocks 28, 1, 20 and 4.
    std::vector<tagHEADER*> records;
    for (int i = 0; i < 60; ++i)
        records.push_back(make(TYPE_NAMEDVIEW));
    for (int i : {57, 3, 40, 8})
        drop(records[static_cast<size_t>(i)]);
    commit();

    startUnit();
    // Takes records 1, 5, 9 and so on up to 49, thirteen in number. None of them is 3, 8, 40 or
    // 57, so no record is deleted twice.
    for (int i = 1; i < 50; i += 4)
        drop(records[static_cast<size_t>(i)]);
    // These two creations move the pool's hints once more before the unit is backed out, so the
    // hints have gone both down and up by then.
    make(TYPE_NAMEDVIEW);
    make(TYPE_NAMEDVIEW);
    backOut();

    startUnit();
    // The holes are filled in ascending order although they were freed as 57, 3, 40, 8: creation
    // goes by position, not by the order of the deletes.
    for (int i : {3, 8, 40, 57})
        EXPECT_EQ(make(TYPE_NAMEDVIEW), records[static_cast<size_t>(i)]);
    // With the four holes filled, the 60 slots are in use again, so this creation has to open the
    // thirty-first block, at index 30.
    EXPECT_EQ(make(TYPE_NAMEDVIEW)->block, pool->blocks[30]);
}

TEST_F(Units, PoolGrowthBackedOutGivesTheBlockBack)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_HOPSYS);
    startUnit();
    make(TYPE_HOPSYS);
    // Fills the first block exactly, whatever its size, because the limit is read from the pool.
    // One record fewer and the next unit would not make the pool grow as early as its first
    // creation.
    while (op_countObjs(TYPE_HOPSYS) < static_cast<int32_t>(pool->recordsPerBlock))
        make(TYPE_HOPSYS);
    commit();
    ASSERT_EQ(pool->blockCount, 1);
    int32_t roomy = pool->firstRoomyBlock;

    startUnit();
    make(TYPE_HOPSYS);
    make(TYPE_HOPSYS);
    ASSERT_EQ(pool->blockCount, 2);
    backOut();

    EXPECT_EQ(pool->blockCount, 1);
    // The entry past the count must be null again as well: a lowered count alone would leave a
    // pointer to the block that was given back.
    EXPECT_EQ(pool->blocks[1], nullptr);
    EXPECT_EQ(pool->firstRoomyBlock, roomy);
    EXPECT_EQ(op_countObjs(TYPE_HOPSYS), static_cast<int32_t>(pool->recordsPerBlock));
    // The pool grows again from where it was.
    startUnit();
    make(TYPE_HOPSYS);
    EXPECT_EQ(pool->blockCount, 2);
}

TEST_F(Units, AnArrayWhoseBlockMovedRefersToItsOldBlockAgain)
{
    startUnit();
    tagVLA* array = vla_saveNew(0);
    vla_append(array, 1);
    vla_append(array, 2);
    commit();
    // The elements lie in a record of their own, and that record's type tells its size class. Both
    // are kept to recognise the old block after the unit.
    tagPSC* block = array->lpPsc;
    OBJTYPEID cls = block->hdr.type;

    startUnit();
    // Appends until the element block has another type, so the test does not depend on how many
    // elements a class holds. By then the array refers to a new block in a different pool.
    for (intptr_t v = 3; array->lpPsc->hdr.type == cls; ++v)
        vla_append(array, v);
    OBJTYPEID movedTo = array->lpPsc->hdr.type;
    backOut();

    EXPECT_EQ(array->lpPsc, block);
    EXPECT_EQ(block->hdr.type, cls);
    // The elements are read through a list, which belongs to the test and is freed below.
    OCL copy = ocl_new(0);
    vla_copyToOcl(array, &copy);
    EXPECT_EQ(elements(copy), (Values{1, 2}));
    ocl_del(copy);
    EXPECT_EQ(op_countObjs(movedTo), 0);
    // The pool of the larger class had no blocks before the unit, so undo must take back the
    // growth as well as the record.
    EXPECT_EQ(op_getPoolHdr(movedTo)->blockCount, 0);
}

TEST_F(Units, AnArrayChangedAndBackedOutIsTheSameBitForBit)
{
    struct Case {
        const char* name;
        std::function<void(tagVLA*)> change;
    };
    const Case cases[] = {
        {"one element appended", [](tagVLA* a) { vla_append(a, 9); }},
        {"appended past its class and back",
         [](tagVLA* a) {
             // From {1, 2} the array grows until its block changes class, shrinks from the end to
             // two elements and takes a 9, so it stands at {1, 2, 9} when the unit is backed out.
             OBJTYPEID cls = a->lpPsc->hdr.type;
             while (a->lpPsc->hdr.type == cls)
                 vla_append(a, 9);
             while (vla_size(a) > 2)
                 vla_remove(a, vla_size(a) - 1);
             vla_append(a, 9);
         }},
        {"removed and appended",
         [](tagVLA* a) {
             // Removal is by index: {1, 2} becomes {2}, and the two appends make it {2, 9, 10}.
             // The place of each old element is thus written over.
             vla_remove(a, 0);
             vla_append(a, 9);
             vla_append(a, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startUnit();
        tagVLA* array = vla_saveNew(0);
        for (intptr_t v : {1, 2, 3})
            vla_append(array, v);
        // The next append in a case writes over this leftover 3, so a log that kept just the two
        // counted elements could not give it back.
        vla_remove(array, 2); // its element's bytes stay past the count
        commit();
        // Noted anew for each case, since the arrays of the earlier cases stay in the store.
        StoreNote* note = comp_noteStore();
        startUnit();
        c.change(array);
        backOut();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(Units, ARecordIsLoggedOncePerUnit)
{
    startUnit();
    tagHEADER* record = make(TYPE_HCU);
    commit();
    int chain = op_poolIndexOfType(TYPE_HCU);

    // The second round shows that the memory of what is already logged ends with the unit: the
    // same record must give three entries again, not none.
    for (int unit = 0; unit < 2; ++unit) {
        UndoLog* log = startUnit();
        undo_save(record);
        undo_save(record);
        // The block header, the pool header, the record.
        ASSERT_EQ(log->count[chain], 3) << unit;
        // The chain runs from oldest to newest. The headers of the block and the pool come before
        // the record itself, which with a count of three is the newest entry.
        const UndoEntry* blockEntry = log->oldest[chain];
        const UndoEntry* poolEntry = blockEntry->newer;
        EXPECT_EQ(blockEntry->kind, UNDO_KIND_BLOCK);
        EXPECT_EQ(poolEntry->kind, UNDO_KIND_POOL);
        // Only the block pointers in use are copied.
        EXPECT_EQ(poolEntry->length, offsetof(PoolHdr, blocks) + sizeof(PoolBlock*));
        EXPECT_EQ(log->newest[chain]->address, value(record));
        EXPECT_EQ(log->newest[chain]->length, sizeof(tagHCU));
        commit();
    }
}

TEST_F(Units, ANullUnitLogsNothingAndCannotBeBackedOut)
{
    UndoLog* log = undo_startFunctionUOWNull("null.cpp", 9);
    EXPECT_EQ(undo_inProgressIsNull(), 1);
    // The record is really created; a null unit merely keeps no log of it. The calls below cover
    // the other kinds of logging: raw data, lists and marks.
    tagHEADER* record = make(TYPE_HCU);
    undo_save(record);
    int32_t word = 5;
    undo_saveData(&word, sizeof word);
    undo_savePCuOrphans();
    undo_markForUpdatePrivate();
    for (int chain = 0; chain < UNDO_CHAINS; ++chain)
        EXPECT_EQ(log->count[chain], 0) << chain;
    EXPECT_EQ(log->chunkCount, 0);

    // Nothing is reverted: the record stays and the changed flag set by the mark remains 1. The
    // mark is not in the result either, which for a normal unit would be UNDO_APPLIED_UPDATE.
    EXPECT_EQ(backOut(), UNDO_APPLIED);
    EXPECT_EQ(record->type, TYPE_HCU);
    EXPECT_EQ(getChanged(), 1);
}

TEST_F(Units, OnlyArraysBlocksViewsAndMatrixSetsKeepAUnitSaveableInAProductionFile)
{
    startUnit();
    tagVLA* array = vla_saveNew(0);
    tagHEADER* cable = make(TYPE_CABLE);
    tagHEADER* view = make(TYPE_NAMEDVIEW);
    commit();
    int32_t word = 0;

    struct Case {
        const char* name;
        std::function<void()> change;
        int32_t saveable;
    };
    // The records were made in a committed unit, so a case logs changes to existing records unless
    // it creates one itself. The last case shows that a single cable is enough to spoil a unit
    // that the array alone would leave saveable.
    const Case cases[] = {
        {"nothing", [] {}, 1},
        {"an array and its block", [&] { vla_append(array, 4); }, 1},
        {"raw data, lists and marks",
         [&] {
             undo_saveData(&word, sizeof word);
             undo_saveHosOrphans();
             undo_markForBuildPrivate();
         },
         1},
        {"a named view", [&] { undo_save(view); }, 1},
        {"a new matrix set", [] { make(TYPE_MATRIXSET); }, 1},
        {"a cable", [&] { undo_save(cable); }, 0},
        {"an array and a cable",
         [&] {
             vla_append(array, 5);
             undo_save(cable);
         },
         0},
    };
    for (const Case& c : cases) {
        startUnit();
        c.change();
        // Has to be asked while the unit is in progress. Backing out afterwards gives the next
        // case the same store, without the new matrix set or the appended elements.
        EXPECT_EQ(undo_inProgressSaveableInProdFile(), c.saveable) << c.name;
        backOut();
    }
}

TEST_F(Units, MarksDecideTheApplyResultAndTheirFlagsComeBack)
{
    struct Case {
        std::vector<void (*)()> marks;
        int32_t result;
    };
    // A build mark outranks an update mark whichever comes first, hence the last two cases with
    // the same marks in both orders.
    const Case cases[] = {
        {{}, UNDO_APPLIED},
        {{&undo_markForUpdatePrivate}, UNDO_APPLIED_UPDATE},
        {{&undo_markForBuildPrivate}, UNDO_APPLIED_BUILD},
        {{&undo_markForUpdatePrivate, &undo_markForBuildPrivate}, UNDO_APPLIED_BUILD},
        {{&undo_markForBuildPrivate, &undo_markForUpdatePrivate}, UNDO_APPLIED_BUILD},
    };
    for (const Case& c : cases) {
        // The flags are process-wide and a mark sets some of them, so each case starts from 0. The
        // save-disabled flag is checked after the marks but not after backing out.
        setChanged(0);
        setTextDirty(0);
        setPositionDirty(0);
        setSaveDisabled(0);
        startUnit();
        for (auto mark : c.marks)
            mark();
        // A mark takes effect at once, while the unit is still in progress, and not when the unit
        // ends.
        EXPECT_EQ(getChanged(), c.marks.empty() ? 0 : 1);
        EXPECT_EQ(getSaveDisabled(), c.marks.empty() ? 0 : 1);
        EXPECT_EQ(backOut(), c.result) << c.marks.size();
        EXPECT_EQ(getChanged(), 0);
        EXPECT_EQ(getTextDirty(), 0);
        EXPECT_EQ(getPositionDirty(), 0);
    }
}

TEST_F(Units, ListsAndTheSelectionAreRebuiltAsTheyWere)
{
    startUnit();
    tagHEADER* c1 = make(TYPE_CONTROLLER);
    tagHEADER* c2 = make(TYPE_CONTROLLER);
    tagHEADER* c3 = make(TYPE_CONTROLLER);
    tagHEADER* string = make(TYPE_HOS);
    commit();
    // Changed with no unit in progress, which these lists allow. The state to return to is orphans
    // {c1, c2}, selection {c3}, and neither a string nor a switch orphan list.
    addOCLPCuOrphans(c1);
    addOCLPCuOrphans(c2);
    addOCLSelected(c3);
    setCurSelection(c3);
    setGotoObject(c1);

    startUnit();
    // A list is logged before its first change. Two of these lists do not exist yet, and the
    // switch list is not changed at all, so the log must also cope with an absent list. The test
    // makes no such call for the selection or the goto object, yet expects them back.
    undo_savePCuOrphans();
    undo_saveHosOrphans();
    undo_saveSwitchOrphans();
    removeOCLPCuOrphans(c1);
    addOCLPCuOrphans(c3);
    addOCLHosOrphans(string);
    removeOCLSelected(c3);
    addOCLSelected(c1);
    setCurSelection(nullptr);
    setGotoObject(nullptr);
    backOut();

    EXPECT_EQ(members(getOCLPCuOrphans()), (Values{value(c1), value(c2)}));
    // Null and not an empty list: the list that addOCLHosOrphans brought into being has to go
    // again.
    EXPECT_EQ(getOCLHosOrphans(), nullptr);
    EXPECT_EQ(getOCLSwitchOrphans(), nullptr);
    EXPECT_EQ(members(getOCLSelected()), (Values{value(c3)}));
    EXPECT_EQ(getCurSelection(), c3);
    EXPECT_EQ(getGotoObject(), c1);
    // Only the lists that exist remain: none was left behind.
    int32_t empty = 0;
    // The two are the controller orphans and the selection.
    EXPECT_EQ(ocl_countOutstanding(&empty), 2);
}

TEST_F(Units, ManyOrphanChangesInOneUnitBackOutExactlyAndLogTheListOnce)
{
    // Connects and disconnects of a large installation: a long orphan list,
    // removals from its middle and additions at its end, each logged first.
    constexpr int kControllers = 300;
    startUnit();
    std::vector<tagHEADER*> controllers;
    for (int i = 0; i < kControllers; ++i)
        controllers.push_back(make(TYPE_CONTROLLER));
    commit();
    Values before;
    // Puts the 150 controllers with even indexes on the list; the odd ones stay off it.
    for (int i = 0; i < kControllers; i += 2) {
        addOCLPCuOrphans(controllers[static_cast<size_t>(i)]);
        before.push_back(value(controllers[static_cast<size_t>(i)]));
    }

    UndoLog* log = startUnit();
    // Taken after the start, so that entries the start itself may log are not counted.
    const int32_t entriesAtStart = log->count[UNDO_DATA_CHAIN];
    // The list as a plain ordered set would be after each change.
    Values expected = before;
    for (int i = 0; i < kControllers; ++i) {
        // 7 and 300 have no common factor, so each controller comes up exactly once in scattered
        // order: 0, 7, 14 up to 294, then 1, 8 and so on. An even one is removed and an odd one
        // appended, which leaves the odd ones in the order they came up: 7, 21, 35.
        tagHEADER* c = controllers[static_cast<size_t>((i * 7) % kControllers)];
        undo_savePCuOrphans();
        auto at = std::find(expected.begin(), expected.end(), value(c));
        if (at != expected.end()) {
            removeOCLPCuOrphans(c);
            expected.erase(at);
        } else {
            addOCLPCuOrphans(c);
            expected.push_back(value(c));
        }
        if (i % 50 == 0) {
            EXPECT_EQ(members(getOCLPCuOrphans()), expected) << i;
        }
    }
    EXPECT_EQ(members(getOCLPCuOrphans()), expected);
    // The list was offered for logging 300 times, before each change, and must have been copied
    // just the first time.
    EXPECT_EQ(log->count[UNDO_DATA_CHAIN] - entriesAtStart, 1);
    backOut();
    EXPECT_EQ(members(getOCLPCuOrphans()), before);

    // Removing what is not there, and adding twice, change nothing.
    removeOCLPCuOrphans(controllers[1]);
    addOCLPCuOrphans(controllers[0]);
    EXPECT_EQ(members(getOCLPCuOrphans()), before);
}

TEST_F(Units, UndoOfTheMenuUnitAndItsSlots)
{
    startUnit();
    tagHEADER* record = make(TYPE_HCU);
    // The flags belong to the unit and travel with it into the menu slot, where they can be
    // replaced.
    undo_setInProgressFlags(0x21);
    undo_moveInProgressToMenu();
    EXPECT_EQ(undo_inProgressIsEmpty(), 1);
    EXPECT_EQ(undo_menuIsEmpty(), 0);
    EXPECT_EQ(undo_menuIsNull(), 0);
    EXPECT_EQ(undo_getMenuFlags(), 0x21);
    EXPECT_EQ(undo_setMenuFlags(0x40), 0x40);
    undo_chainSearchClear();

    // A unit may start while the menu unit exists.
    startUnit();
    // A new unit starts with flags of its own and does not take over the 0x40 of the menu unit.
    EXPECT_EQ(undo_getInProgressFlags(), 0);
    commit(); // frees the menu unit first

    startUnit();
    make(TYPE_HCU);
    undo_moveInProgressToMenu();
    undo_chainSearchClear();
    // Undoes the second creation and empties the slot. The first record stays, because its unit
    // was freed and can no longer be undone.
    EXPECT_EQ(undo_redoMenuPrivate(), UNDO_APPLIED);
    EXPECT_EQ(undo_menuIsEmpty(), 1);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 1);
    EXPECT_EQ(record->type, TYPE_HCU);
}

TEST_F(Units, BreachesOfTheUnitStateAreInternalFailures)
{
    tagHEADER* record = nullptr;
    int32_t word = 0;
    // No unit is in progress and the menu slot is empty, so logging, asking and undoing must all
    // be refused.
    EXPECT_INTERNAL_FAILURE(undo_saveNew(TYPE_HCU));
    EXPECT_INTERNAL_FAILURE(undo_saveData(&word, sizeof word));
    EXPECT_INTERNAL_FAILURE(undo_inProgressIsNull());
    EXPECT_INTERNAL_FAILURE(undo_getMenuFlags());
    EXPECT_INTERNAL_FAILURE(undo_redoInProgressPrivate());

    startUnit();
    record = make(TYPE_HCU);
    // Refused even inside a unit: director associations are made by undo_newDirAssoc instead.
    EXPECT_INTERNAL_FAILURE(undo_saveNew(TYPE_DIRASSOC));
    EXPECT_INTERNAL_FAILURE(startUnit());
    EXPECT_INTERNAL_FAILURE(undo_startFunctionUOWNull("null.cpp", 1));
    undo_moveInProgressToMenu();
    // The menu unit does not count as one in progress, so nothing can be logged to it.
    EXPECT_INTERNAL_FAILURE(undo_save(record));
    startUnit();
    // The menu unit must be freed before the next one takes its place.
    EXPECT_INTERNAL_FAILURE(undo_moveInProgressToMenu());
    EXPECT_TRUE(boxes().empty()); // the automatic check is off
}

TEST_F(Units, SelectionSnapshots)
{
    startUnit();
    tagHEADER* a = make(TYPE_CONTROLLER);
    tagHEADER* b = make(TYPE_HOS);
    tagHEADER* c = make(TYPE_UNIT);
    // Deleted for good but still pointed to. Its address plays the selected record that has died
    // in the meantime.
    tagHEADER* gone = make(TYPE_UNIT);
    undo_save(gone);
    op_delete(gone);
    commit();
    auto select = [](std::initializer_list<tagHEADER*> records) {
        for (tagHEADER* r : records)
            addOCLSelected(r);
    };
    auto v = [](tagHEADER* r) { return value(r); };

    select({a, b});
    // Fills both snapshots from the selection and returns the number of members, here 2.
    EXPECT_EQ(saveCurrentSelections(), 2);
    // Copies go from the last member to the first.
    EXPECT_EQ(members(getOCLSelectedCommitted()), (Values{v(b), v(a)}));
    EXPECT_EQ(members(getOCLSelectedUncommitted()), (Values{v(b), v(a)}));

    cleanCurrentSelections();
    EXPECT_EQ(members(getOCLSelected()), Values{});
    select({c});
    // Shifts the snapshots along: uncommitted {b, a} is copied to committed, which turns it into
    // {a, b}, and then the selection {c} becomes the uncommitted one. The result 2 matches the
    // committed members, not the uncommitted one.
    EXPECT_EQ(savePreviousSelections(), 2);
    EXPECT_EQ(members(getOCLSelectedCommitted()), (Values{v(a), v(b)}));
    EXPECT_EQ(members(getOCLSelectedUncommitted()), (Values{v(c)}));

    select({gone});
    EXPECT_EQ(saveCurrentSelectionsToUncommitted(), 2);
    EXPECT_EQ(members(getOCLSelectedUncommitted()), (Values{v(gone), v(c)}));

    // Copying {gone, c} back reverses it a second time, which restores the order of selection. The
    // committed snapshot is replaced along with the selection.
    restoreUncommittedSelections(); // no liveness test
    EXPECT_EQ(members(getOCLSelected()), (Values{v(c), v(gone)}));
    EXPECT_EQ(members(getOCLSelectedCommitted()), (Values{v(c), v(gone)}));

    restoreCommittedSelections(); // only the members still alive
    EXPECT_EQ(members(getOCLSelected()), (Values{v(c)}));
    EXPECT_EQ(members(getOCLSelectedUncommitted()), (Values{v(c)}));

    cleanUncommittedSelections();
    EXPECT_EQ(members(getOCLSelectedUncommitted()), Values{});
    cleanCommittedSelections();
    EXPECT_EQ(members(getOCLSelectedCommitted()), Values{});
    select({a});
    // Fills the lists again, so that setCleanSelections has something to empty in each of the
    // three.
    saveCurrentSelections();
    setCleanSelections();
    EXPECT_EQ(members(getOCLSelected()), Values{});
    EXPECT_EQ(members(getOCLSelectedCommitted()), Values{});
    EXPECT_EQ(members(getOCLSelectedUncommitted()), Values{});
}

// A director association made without logging while its pool's state was
// logged: backing out restores a free count that promises one slot too many.
TEST_F(Units, AnUnloggedDirectorAssociationLeavesAFreeCountThatIsRecounted)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_DIRASSOC);
    tagHEADER* first = undo_newDirAssoc();
    uint32_t perBlock = pool->recordsPerBlock;
    startUnit();
    // Logs the block and pool headers too, with one slot taken. The next association lowers the
    // free count to perBlock - 2, and backing out sets it to perBlock - 1 again although two slots
    // are in use.
    undo_save(first);
    tagHEADER* unlogged = undo_newDirAssoc();
    backOut();
    ASSERT_EQ(unlogged->type, TYPE_DIRASSOC);
    ASSERT_EQ(pool->blocks[0]->freeSlots, perBlock - 1);

    std::vector<tagHEADER*> made{first, unlogged};
    // Goes two past a full block. Whoever trusted the restored count would look for one more slot
    // in the first block than it has.
    while (made.size() < perBlock + 2)
        made.push_back(undo_newDirAssoc());
    // Sorting puts equal addresses side by side, where adjacent_find can see them.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(std::adjacent_find(made.begin(), made.end()), made.end()); // no slot handed out twice
    EXPECT_EQ(pool->blockCount, 2);
    EXPECT_EQ(pool->blocks[0]->freeSlots, 0u);
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), static_cast<int32_t>(perBlock + 2));
}

} // namespace
