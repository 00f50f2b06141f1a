// The marks of a selection from what lies on its routes equal those from
// every route listed one by one: the marks words, the director associations
// with their marks and the selected crossbar connections.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/switch.h"
#include "graf/diagram.h"
#include "graf/selwalk.h"
#include "objs/undo.h"
#include "select_fixture.h"
#include "support/large_install.h"

namespace {

using kwbtest::SelectTest;

struct Snapshot {
    std::map<const tagHEADER*, uint16_t> words;
    std::set<std::tuple<const void*, const void*, uint16_t>> associations;
    std::set<std::tuple<const tagSWITCH*, int32_t, int32_t>> crossbarHops;
    bool operator==(const Snapshot&) const = default;
};

class RouteMarksSelection : public SelectTest {
protected:
    static Snapshot snapshot()
    {
        Snapshot s;
        s.words = allMarks();
        for (tagHEADER* record : op_recordsOf(TYPE_DIRASSOC)) {
            auto* assoc = reinterpret_cast<tagDIRASSOC*>(record);
            const void* a = std::min<const void*>(assoc->lpDirSoc1, assoc->lpDirSoc2);
            const void* b = std::max<const void*>(assoc->lpDirSoc1, assoc->lpDirSoc2);
            s.associations.insert({a, b, select_marks(record)});
        }
        for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
            auto* crossbar = reinterpret_cast<tagSWITCH*>(record);
            for (int32_t p = 0; p < crossbar->lPortCount; ++p)
                for (int32_t l = 0; l < crossbar->lLinkCount; ++l)
                    if (switch_isConnectionSelected(crossbar, p, l))
                        s.crossbarHops.insert({crossbar, p, l});
        }
        return s;
    }
    // The marks of the selection, listing every route or not; afterwards
    // nothing is marked or selected.
    static Snapshot marksOf(const std::vector<tagHEADER*>& selection, bool fullLists)
    {
        select_setFullRouteListsForTest(fullLists);
        for (tagHEADER* record : selection)
            sel_selectObj(record);
        select_markSelections(0);
        Snapshot marked = snapshot();
        select_unMarkSelections();
        sel_clearSelections();
        select_setFullRouteListsForTest(false);
        return marked;
    }
    static void expectSameMarks(const std::vector<tagHEADER*>& selection, const std::string& name)
    {
        const Snapshot before = snapshot();
        const Snapshot full = marksOf(selection, true);
        ASSERT_NE(full, before) << name << ": the selection marks nothing";
        EXPECT_TRUE(marksOf(selection, false) == full) << name;
        EXPECT_TRUE(snapshot() == before) << name << ": the unmarking left marks behind";
    }

    std::vector<tagHEADER*> includeEvery(const std::vector<tagCONTROLLER*>& controllers)
    {
        std::vector<tagHEADER*> every;
        for (tagCONTROLLER* controller : controllers) {
            include(controller);
            every.push_back(h(controller));
        }
        return every;
    }

    // A parallel CHPID into a cascade of crossbar switches whose last one
    // reaches the target's first segment by two CU interfaces.
    std::vector<tagSWITCH*> cascadeToTarget(int depth, int32_t width, bool loop)
    {
        std::vector<tagSWITCH*> switches = cascade(depth, width);
        hang(switches.back()->lpLinks[0], targetInt());
        hang(switches.back()->lpLinks[1],
             cuInt_addToCA(PhysModelTest::first<tagCA>(segment(target, 0)->vlaCAs), "B", 1, 2));
        if (loop)
            hang(switches.back()->lpLinks[width - 1], switches[0]->lpPorts[width - 1]);
        tagHCHPID* c = chpid(1);
        hang(c->lpPath, switches[0]->lpPorts[0]);
        attach(c, cu);
        return switches;
    }
};

TEST_F(RouteMarksSelection, TheMarksOfWhatLiesOnTheRoutesAreThoseOfEveryRoute)
{
    struct Case {
        const char* name;
        std::function<std::vector<tagHEADER*>()> build;
    } cases[] = {
        {"an open cascade",
         [this] {
             cascadeToTarget(4, 3, false);
             return std::vector<tagHEADER*>{h(target)};
         }},
        {"a cascade looping back to its first switch",
         [this] {
             cascadeToTarget(3, 3, true);
             return std::vector<tagHEADER*>{h(target)};
         }},
        // The first switch shows no configuration and permits every hop;
        // the others permit only port 0 to link 0, so that permitted and
        // refused routes reach the same CU interfaces.
        {"permitted and refused routes",
         [this] {
             std::vector<tagSWITCH*> switches = cascadeToTarget(3, 3, true);
             for (tagSWITCH* crossbar : switches)
                 swConfig_setConnection(crossbar, 0, 0, 0);
             switches.front()->lShownConfig = -1;
             return std::vector<tagHEADER*>{h(target)};
         }},
        // Both instances of a spanned parallel CHPID enter the cascade.
        {"a spanned CHPID into a cascade",
         [this] {
             std::vector<tagSWITCH*> switches = cascadeToTarget(2, 3, false);
             auto [first, second] = spannedChpid();
             first->ulType = second->ulType = 1;
             hang(first->lpPath, switches[0]->lpPorts[1]);
             hang(second->lpPath, switches[0]->lpPorts[2]);
             attach(first, cu);
             attach(second, cu);
             return std::vector<tagHEADER*>{h(target), h(first->lpPath)};
         }},
        {"a managed CHPID beside a cascade",
         [this] {
             cascadeToTarget(2, 3, true);
             managedFloatingToTarget(2, 0x60);
             return std::vector<tagHEADER*>{h(target)};
         }},
    };
    // Each case adds to the model of the cases before it.
    include(target);
    for (const Case& c : cases)
        expectSameMarks(c.build(), c.name);
}

// The large installation at factor 1: crossbar cascades of depth 1 to 6,
// chained directors in rings, patchports, daisy chains and managed CHPIDs.
TEST_F(RouteMarksSelection, EveryControllerOfTheLargeInstallationMarksAsFromEveryRoute)
{
    const kwbtest::LargeInstallation big = kwbtest::buildLargeInstallation(host, 1, {true, true, false, true});
    const std::vector<tagHEADER*> every = includeEvery(big.controllers);
    expectSameMarks(every, "every controller");
}

// Between commands the program unmarks the selection and marks it again
// from the marks it kept while the model stands; a unit that changes a
// route changes them.
TEST_F(RouteMarksSelection, MarksKeptBetweenCommandsAreThoseOfTheModelAsItNowStands)
{
    const kwbtest::LargeInstallation big = kwbtest::buildLargeInstallation(host, 1, {true, true, false, true});
    const std::vector<tagHEADER*> every = includeEvery(big.controllers);
    tagPATH* deep = big.crossbarPaths.back();
    tagHEADER* below = deep->lpSubs[0];
    // Searched anew: inside a unit with a change nothing is kept.
    const auto searched = [&] {
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        undo_save(h(deep));
        Snapshot marks = marksOf(every, false);
        kwbtest::PoolsTest::dropUnits();
        return marks;
    };
    // As after the open: no unit with changes.
    kwbtest::PoolsTest::dropUnits();
    const Snapshot before = searched();
    EXPECT_TRUE(marksOf(every, false) == before) << "searched";
    EXPECT_TRUE(marksOf(every, false) == before) << "kept";
    // The deepest cascade's channel path loses its cable in a unit.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    undo_save(h(deep));
    undo_save(below);
    logcableSrc_removeSubCmInt(deep, below);
    cmInt_setSuperObj(below, nullptr);
    undo_moveInProgressToMenu();
    snake_clearCmIntsAfterUnit();
    kwbtest::PoolsTest::dropUnits();
    const Snapshot changed = searched();
    EXPECT_FALSE(changed == before) << "the disconnect changed no mark";
    EXPECT_TRUE(marksOf(every, false) == changed) << "after the unit";
    // The fixture ends in a null unit, as it began.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

} // namespace
