/*
 * Checks matrix sets, named records that remember which configuration the directors show and which
 * configuration index the crossbar switches show. The fixtures put directors, host switches,
 * configurations and crossbar switches straight into the pools, and a virtual clock makes time
 * stamps exact. The usual path is that matrixSet_saveNew makes an empty set, matrixSet_save fills
 * its lists from the records, the test alters what is shown, and matrixSet_isCurrent or
 * matrixSet_restore is held against the result. Two of a set's lists run in parallel: entry i of
 * vlaConfigIndexes belongs to entry i of vlaSwitches.
 */
#include "di/matrixset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "di/switch.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "plat/clock.h"
#include "support/pools_fixture.h"

namespace {

// In seconds, the unit the tests expect in lTimeStamp; the platform clock takes milliseconds,
// hence the factor of 1000 in the fixture.
constexpr int64_t kStartSeconds = 1700000000;

class MatrixSet : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        // The tests compare stamps for equality, so time may move only when advanceSeconds moves
        // it.
        plat_useVirtualClock(0);
        plat_setVirtualWallClock(kStartSeconds * 1000);
    }

    void TearDown() override
    {
        // Without this, later tests in the same process would go on running on virtual time.
        plat_useRealClock();
        PoolsTest::TearDown();
    }

    static void advanceSeconds(uint64_t seconds) { plat_advanceClock(seconds * 1000); }
    static int32_t nowSeconds() { return static_cast<int32_t>(plat_wallClockNow() / 1000); }

    // Links director and host switch both ways. A configuration made by configOf points to the
    // host switch only, so the way from it to its director runs through lpHSwitch and then lpDir.
    static tagDIR* director()
    {
        auto* dir = reinterpret_cast<tagDIR*>(undo_saveNew(TYPE_DIR));
        auto* sw = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
        sw->lpDir = dir;
        dir->lpHSwitch = sw;
        return dir;
    }
    // The director must already have its host switch. The new configuration is not shown until
    // show() is called with it.
    static tagHSWITCHCONFIG* configOf(tagDIR* dir)
    {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(undo_saveNew(TYPE_HSWITCHCONFIG));
        config->lpHSwitch = dir->lpHSwitch;
        return config;
    }
    // Makes the configuration the director's current one, as the views do.
    static void show(tagDIR* dir, tagHSWITCHCONFIG* config)
    {
        // The two pointers must change together. The second points into the configuration record
        // itself, so it holds only as long as that record does; a null configuration clears both.
        dir->lpVisConfig = config;
        dir->lpVisPortConfigSet = config ? &config->portConfigSet : nullptr;
    }
    // With four configurations the valid shown indexes are 0 to 3, and -1 means that none is
    // shown. The switch gets no ports or links, as these tests look at its indexes only.
    static tagSWITCH* crossbar(int32_t shown)
    {
        auto* sw = reinterpret_cast<tagSWITCH*>(undo_saveNew(TYPE_SWITCH));
        sw->lConfigCount = 4;
        sw->lShownConfig = shown;
        return sw;
    }

    // Gives pointer lists and index lists the same element type, so contents and order can be
    // compared in one assertion.
    static std::vector<intptr_t> elements(const tagVLA* list)
    {
        std::vector<intptr_t> out;
        for (int32_t i = 0; i < vla_size(list); ++i)
            out.push_back(vla_get(list, i));
        return out;
    }
    static std::vector<intptr_t> values(std::initializer_list<const void*> records)
    {
        std::vector<intptr_t> out;
        for (const void* r : records)
            out.push_back(reinterpret_cast<intptr_t>(r));
        return out;
    }
};

// Two directors (one without a current configuration) and two crossbar
// switches (one showing none).
class MatrixSetModel : public MatrixSet {
protected:
    // The order of creation matters: the lists expected below name a before b and x before y.
    // Director a shows its second configuration, so code that simply took a director's first one
    // would be noticed.
    void SetUp() override
    {
        MatrixSet::SetUp();
        a = director();
        b = director();
        a1 = configOf(a);
        a2 = configOf(a);
        b1 = configOf(b);
        show(a, a2);
        x = crossbar(2);
        y = crossbar(-1);
    }

    tagDIR* a = nullptr;
    tagDIR* b = nullptr;
    tagHSWITCHCONFIG* a1 = nullptr;
    tagHSWITCHCONFIG* a2 = nullptr;
    tagHSWITCHCONFIG* b1 = nullptr;
    tagSWITCH* x = nullptr;
    tagSWITCH* y = nullptr;
};

TEST_F(MatrixSetModel, SaveTakesTheCurrentChoiceAndRestoreBringsItBack)
{
    tagMATRIXSET* set = matrixSet_saveNew("Day shift");
    // The stamp stays 0 until the first save.
    EXPECT_EQ(set->lTimeStamp, 0);
    matrixSet_save(set);
    // Director b and switch y show nothing and therefore leave no entry: the set holds a2 alone,
    // and x with index 2.
    EXPECT_EQ(elements(set->vlaConfigs), values({a2}));
    EXPECT_EQ(elements(set->vlaSwitches), values({x}));
    EXPECT_EQ(elements(set->vlaConfigIndexes), std::vector<intptr_t>{2});
    EXPECT_EQ(set->lTimeStamp, kStartSeconds);
    EXPECT_TRUE(matrixSet_isCurrent(set));

    // Moves all four records off the saved state: a loses its configuration, b gains one, x goes
    // from 2 to 0 and y from -1 to 3.
    show(a, nullptr);
    show(b, b1);
    x->lShownConfig = 0;
    y->lShownConfig = 3;
    EXPECT_FALSE(matrixSet_isCurrent(set));

    advanceSeconds(60);
    matrixSet_restore(set);
    EXPECT_EQ(a->lpVisConfig, a2);
    EXPECT_EQ(a->lpVisPortConfigSet, &a2->portConfigSet);
    // A director for which the set lists no configuration is cleared, not left as it was.
    EXPECT_EQ(b->lpVisConfig, nullptr);
    EXPECT_EQ(b->lpVisPortConfigSet, nullptr);
    EXPECT_EQ(x->lShownConfig, 2);
    // Not in the set: shows no configuration.
    EXPECT_EQ(y->lShownConfig, -1);
    // Restoring stamps the set as well, here 60 seconds after the save.
    EXPECT_EQ(set->lTimeStamp, kStartSeconds + 60);
    EXPECT_TRUE(matrixSet_isCurrent(set));
}

// What the program keeps agrees; each breach, which only a damaged file
// holds, is found before a view or menu takes the index.
TEST_F(MatrixSetModel, ASavedSetAgreesAndABrokenIndexOrCountIsFound)
{
    tagMATRIXSET* set = matrixSet_saveNew("Day shift");
    matrixSet_save(set);
    EXPECT_TRUE(switch_configIndexesAgree());
    EXPECT_TRUE(matrixSets_choicesAgree());
    const struct {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mend;
        // What switch_configIndexesAgree must return while the breach is in place. True means that
        // the switches are sound and the fault lies in the set, where matrixSets_choicesAgree has
        // to find it. With four configurations, 4 is the first index out of range, both as a shown
        // index and as a saved one.
        bool crossbars;
    } cases[] = {
        {"a shown index past the count", [&] { y->lShownConfig = 4; }, [&] { y->lShownConfig = -1; }, false},
        {"a shown index below none", [&] { y->lShownConfig = -2; }, [&] { y->lShownConfig = -1; }, false},
        {"more configurations than a crossbar holds", [&] { y->lConfigCount = SWITCH_MAX_CONFIGS + 1; },
         [&] { y->lConfigCount = 4; }, false},
        {"a set's index past its crossbar's count", [&] { vla_put(set->vlaConfigIndexes, 0, 4); },
         [&] { vla_put(set->vlaConfigIndexes, 0, 2); }, true},
        {"a set with an index too few", [&] { vla_remove(set->vlaConfigIndexes, 0); },
         [&] { vla_append(set->vlaConfigIndexes, 2); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        EXPECT_EQ(switch_configIndexesAgree(), c.crossbars);
        if (c.crossbars) {
            EXPECT_FALSE(matrixSets_choicesAgree());
        }
        // The cases share one set and one pair of switches, so each breach is mended and both
        // checks must pass again before the next case starts.
        c.mend();
        EXPECT_TRUE(switch_configIndexesAgree() && matrixSets_choicesAgree());
    }
}

// Each change is undone by restoring the set, newcomers included.
TEST_F(MatrixSetModel, EveryDifferenceMakesTheSetNotCurrentAndRestoreUndoesIt)
{
    // The cases run one after another on the same records. The director and the switch made by the
    // last two stay in the pools, and the restore that ends a case takes the records back to the
    // state the next one starts from.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a director drops its configuration", [&] { show(a, nullptr); }},
        {"a director takes another of its own", [&] { show(a, a1); }},
        {"a director without one takes one", [&] { show(b, b1); }},
        {"a listed switch shows another", [&] { x->lShownConfig = 1; }},
        {"a listed switch shows none", [&] { x->lShownConfig = -1; }},
        {"an unlisted switch shows one", [&] { y->lShownConfig = 0; }},
        {"a new director has one",
         [&] {
             // The set was saved before this director existed and cannot list it, so the restore
             // has to clear its configuration.
             tagDIR* c = director();
             show(c, configOf(c));
         }},
        {"a new switch shows one", [&] { crossbar(0); }},
    };
    // Saved once, before the loop; all cases are compared with this one state.
    tagMATRIXSET* set = matrixSet_saveNew("s");
    matrixSet_save(set);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        EXPECT_FALSE(matrixSet_isCurrent(set));
        matrixSet_restore(set);
        EXPECT_TRUE(matrixSet_isCurrent(set));
    }
}

TEST_F(MatrixSetModel, ANewDirectorOrSwitchShowingNothingKeepsTheSetCurrent)
{
    tagMATRIXSET* set = matrixSet_saveNew("s");
    matrixSet_save(set);
    // Neither newcomer shows anything, so a save made now would list the same entries as before.
    // The mere number of directors and switches does not count.
    director();
    crossbar(-1);
    EXPECT_TRUE(matrixSet_isCurrent(set));
}

TEST_F(MatrixSetModel, AConfigurationCountsForTheDirectorItsHostSwitchIsBoundTo)
{
    tagMATRIXSET* set = matrixSet_saveNew("s");
    // The list is filled by hand with two configurations of a, which a save does not produce. From
    // {b1, a1, a2} director a gets a1, although it showed a2 before, and b gets b1, although it
    // stands ahead of a's entries.
    vla_append(set->vlaConfigs, reinterpret_cast<intptr_t>(b1));
    vla_append(set->vlaConfigs, reinterpret_cast<intptr_t>(a1));
    vla_append(set->vlaConfigs, reinterpret_cast<intptr_t>(a2));
    matrixSet_restore(set);
    // The first configuration of a's host switch, wherever it stands.
    EXPECT_EQ(a->lpVisConfig, a1);
    EXPECT_EQ(b->lpVisConfig, b1);
    EXPECT_EQ(b->lpVisPortConfigSet, &b1->portConfigSet);
}

TEST_F(MatrixSetModel, SavingTheCurrentStateAgainChangesNothing)
{
    tagMATRIXSET* set = matrixSet_saveNew("s");
    matrixSet_save(set);
    // The list records themselves are kept for comparison, not just their contents: a save that
    // built equal lists anew would fail here.
    const tagVLA* lists[] = {set->vlaConfigs, set->vlaSwitches, set->vlaConfigIndexes};
    advanceSeconds(3600);
    matrixSet_save(set);
    // An hour has passed, yet the stamp is still that of the first save, because the set was
    // already current.
    EXPECT_EQ(set->lTimeStamp, kStartSeconds);
    EXPECT_EQ(set->vlaConfigs, lists[0]);
    EXPECT_EQ(set->vlaSwitches, lists[1]);
    EXPECT_EQ(set->vlaConfigIndexes, lists[2]);
}

TEST_F(MatrixSetModel, SavingAChangedStateReplacesTheListsWithoutLeavingTheOldOnes)
{
    // Counted before the set exists, so the final +3 stands for exactly the set's three lists. A
    // save that left the replaced lists behind would give a higher count.
    int32_t arraysBefore = op_countObjs(TYPE_VLA);
    tagMATRIXSET* set = matrixSet_saveNew("s");
    matrixSet_save(set);
    show(b, b1);
    y->lShownConfig = 1;
    advanceSeconds(5);
    matrixSet_save(set);
    EXPECT_EQ(elements(set->vlaConfigs), values({a2, b1}));
    EXPECT_EQ(elements(set->vlaSwitches), values({x, y}));
    EXPECT_EQ(elements(set->vlaConfigIndexes), (std::vector<intptr_t>{2, 1}));
    EXPECT_EQ(set->lTimeStamp, kStartSeconds + 5);
    EXPECT_EQ(op_countObjs(TYPE_VLA), arraysBefore + 3);
}

TEST_F(MatrixSet, WithNothingShownTheSetStaysEmptyAndIsCurrentWhileThatLasts)
{
    tagDIR* dir = director();
    tagSWITCH* sw = crossbar(-1);
    tagMATRIXSET* set = matrixSet_saveNew("empty");
    matrixSet_save(set);
    EXPECT_EQ(vla_size(set->vlaConfigs), 0);
    EXPECT_EQ(vla_size(set->vlaSwitches), 0);
    EXPECT_EQ(vla_size(set->vlaConfigIndexes), 0);
    EXPECT_TRUE(matrixSet_isCurrent(set));

    // Index 0 is a real configuration; only -1 stands for none, so a plain test for zero would go
    // wrong here.
    sw->lShownConfig = 0;
    EXPECT_FALSE(matrixSet_isCurrent(set));
    sw->lShownConfig = -1;
    show(dir, configOf(dir));
    EXPECT_FALSE(matrixSet_isCurrent(set));
    matrixSet_restore(set);
    EXPECT_EQ(dir->lpVisConfig, nullptr);
    EXPECT_EQ(dir->lpVisPortConfigSet, nullptr);
    EXPECT_TRUE(matrixSet_isCurrent(set));
}

TEST_F(MatrixSet, ABackedOutSaveGivesTheSetItsFormerListsAndStamp)
{
    tagSWITCH* sw = crossbar(1);
    tagMATRIXSET* set = matrixSet_saveNew("s");
    matrixSet_save(set);
    tagVLA* indexes = set->vlaConfigIndexes;
    int32_t arrays = op_countObjs(TYPE_VLA);

    dropUnits();
    // The first save lies before this unit, so backing the unit out returns to that save and not
    // to the empty set.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    sw->lShownConfig = 3;
    advanceSeconds(10);
    matrixSet_save(set);
    ASSERT_EQ(elements(set->vlaConfigIndexes), std::vector<intptr_t>{3});
    undo_redoInProgressPrivate();
    undo_chainSearchClear();

    // The former list record is back at its old address, not a copy of it, and the unchanged
    // number of arrays shows that the list holding 3 is gone.
    EXPECT_EQ(set->vlaConfigIndexes, indexes);
    EXPECT_EQ(elements(set->vlaConfigIndexes), std::vector<intptr_t>{1});
    EXPECT_EQ(set->lTimeStamp, kStartSeconds);
    EXPECT_EQ(op_countObjs(TYPE_VLA), arrays);
}

// The shown configurations are view settings: a restore logs the set, for
// its time stamp, and neither a director nor a crossbar switch, so backing
// the unit out takes back the stamp and leaves the switches as restored.
TEST_F(MatrixSetModel, ARestoreLogsOnlyTheSet)
{
    tagMATRIXSET* set = matrixSet_saveNew("s");
    matrixSet_save(set);
    show(a, a1);
    show(b, b1);
    x->lShownConfig = 0;
    y->lShownConfig = 3;
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    advanceSeconds(30);
    matrixSet_restore(set);
    // As the messages say, 0 stands for a record that the running unit has logged and 1 for one
    // that it has not.
    EXPECT_EQ(undo_chainSearchInsertPointer(set), 0) << "logged";
    for (const void* record : {static_cast<const void*>(a), static_cast<const void*>(b), static_cast<const void*>(x),
                               static_cast<const void*>(y)})
        EXPECT_EQ(undo_chainSearchInsertPointer(record), 1) << "not logged";
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    EXPECT_EQ(set->lTimeStamp, kStartSeconds);
    EXPECT_EQ(a->lpVisConfig, a2);
    EXPECT_EQ(b->lpVisConfig, nullptr);
    EXPECT_EQ(x->lShownConfig, 2);
    EXPECT_EQ(y->lShownConfig, -1);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

// A set that saved index 2 for x and 3 for y; configuration 1 of x goes.
TEST_F(MatrixSet, DeletingASwitchConfigurationRenumbersOrDropsTheSavedOne)
{
    // Deleting index 1 leaves a saved 0 alone, drops the entry for a saved 1 together with its
    // switch, and turns a saved 2 into 1.
    const struct {
        int32_t saved;
        std::vector<intptr_t> indexesAfter; // x's entry first when it stays
        bool xStays;
    } cases[] = {
        {0, {0, 3}, true},
        {1, {3}, false},
        {2, {1, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        tagSWITCH* x = crossbar(c.saved);
        // The 3 saved for y lies above the deleted index too. It must stay 3, since the deletion
        // concerns x only.
        tagSWITCH* y = crossbar(3);
        tagMATRIXSET* set = matrixSet_saveNew("s");
        matrixSet_save(set);
        // A set that does not list x at all must come through untouched.
        tagMATRIXSET* without = matrixSet_saveNew("without x");
        vla_append(without->vlaSwitches, reinterpret_cast<intptr_t>(y));
        vla_append(without->vlaConfigIndexes, 3);

        matrixSets_deleteXBarConfig(x, 1);
        EXPECT_EQ(elements(set->vlaSwitches), c.xStays ? values({x, y}) : values({y}));
        EXPECT_EQ(elements(set->vlaConfigIndexes), c.indexesAfter);
        EXPECT_EQ(elements(without->vlaConfigIndexes), std::vector<intptr_t>{3});
        // The sets go before the switches they point to. The switches must go as well, or the next
        // case's save would list them along with its own.
        matrixSet_destroy(set);
        matrixSet_destroy(without);
        op_delete(&x->hdr);
        op_delete(&y->hdr);
    }
}

TEST_F(MatrixSet, FindMatchesTheWholeNameWithCaseAndTakesTheFirst)
{
    tagMATRIXSET* first = matrixSet_saveNew("Night");
    // Two sets may bear the same name; the one made first is found. "Nightly" and "Nigh" below
    // make sure that neither a longer name nor a mere beginning counts as a match.
    matrixSet_saveNew("Night");
    tagMATRIXSET* other = matrixSet_saveNew("Nightly");
    EXPECT_EQ(matrixSet_find("Night"), first);
    EXPECT_EQ(matrixSet_find("Nightly"), other);
    EXPECT_EQ(matrixSet_find("NIGHT"), nullptr);
    EXPECT_EQ(matrixSet_find("Nigh"), nullptr);
    EXPECT_EQ(matrixSet_find(""), nullptr);
}

TEST_F(MatrixSet, ANameIsCutAtThirtyTwoCharacters)
{
    const std::string thirtyTwo = "0123456789abcdefghijklmnopqrstuv";
    // 36 characters go in, the last four are dropped, and the set is then found under the 32 that
    // remain.
    tagMATRIXSET* set = matrixSet_saveNew((thirtyTwo + "wxyz").c_str());
    EXPECT_EQ(std::string(set->szName), thirtyTwo);
    EXPECT_EQ(matrixSet_find(thirtyTwo.c_str()), set);
}

TEST_F(MatrixSet, AllSetAppendsEverySetInPoolOrder)
{
    tagMATRIXSET* one = matrixSet_saveNew("one");
    tagMATRIXSET* two = matrixSet_saveNew("two");
    // The list already holds one entry, so the result is 1 + 2 = 3. Sets are appended without a
    // look at what is there: two stands at position 0 and again at position 2.
    OCL list = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(two));
    EXPECT_EQ(matrixSet_allSet(&list), 3);
    EXPECT_EQ(ocl_at(list, 1), reinterpret_cast<intptr_t>(one));
    EXPECT_EQ(ocl_at(list, 2), reinterpret_cast<intptr_t>(two));
    ocl_del(list);
}

TEST_F(MatrixSetModel, DestroyGivesBackTheSetAndItsLists)
{
    int32_t arrays = op_countObjs(TYPE_VLA);
    tagMATRIXSET* set = matrixSet_saveNew("s");
    // A new set owns its three lists from the start, even before anything is saved.
    EXPECT_EQ(op_countObjs(TYPE_VLA), arrays + 3);
    matrixSet_save(set);
    matrixSet_destroy(set);
    EXPECT_EQ(op_countObjs(TYPE_VLA), arrays);
    EXPECT_EQ(op_countObjs(TYPE_MATRIXSET), 0);
    EXPECT_EQ(matrixSet_find("s"), nullptr);
}

TEST_F(MatrixSet, InternalFailures)
{
    tagSWITCH* sw = crossbar(0);
    tagMATRIXSET* uneven = matrixSet_saveNew("uneven");
    // One switch and no index break the pairing of the two lists. matrixSets_deleteXBarConfig
    // takes no set as argument but goes through the sets itself, so a single uneven one is enough
    // to make it fail.
    vla_append(uneven->vlaSwitches, reinterpret_cast<intptr_t>(sw));
    EXPECT_INTERNAL_FAILURE(matrixSet_isCurrent(uneven));
    EXPECT_INTERNAL_FAILURE(matrixSet_restore(uneven));
    EXPECT_INTERNAL_FAILURE(matrixSets_deleteXBarConfig(sw, 0));
    // Destroying does not ask for even lists, so a broken set can still be removed.
    matrixSet_destroy(uneven);

    OCL none = nullptr;
    EXPECT_INTERNAL_FAILURE(matrixSet_allSet(&none));
    EXPECT_INTERNAL_FAILURE(matrixSet_allSet(nullptr));

    // A slot of the switch pool whose record is not made yet.
    sw->lShownConfig = -1;
    tagMATRIXSET* set = matrixSet_saveNew("s");
    // Since sw shows nothing, only this slot can cause the failure. Once it is deleted, the same
    // call on the same set returns true.
    tagHEADER* unmade = op_allocObject(op_getPoolHdr(TYPE_SWITCH));
    EXPECT_INTERNAL_FAILURE(matrixSet_isCurrent(set));
    op_delete(unmade);
    EXPECT_TRUE(matrixSet_isCurrent(set));
}

} // namespace
