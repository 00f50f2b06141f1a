// The host units of work against the HOM server stand-in: one host change
// per unit, the pending commit of the menu unit and its combination with the
// next change, the user's Undo as a host backout, and the failures that
// leave the units as they were.
#include "hi/hiuow.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <plat/menu.h>
#include <plat/wm.h>

#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/rhcui.h"
#include "hi/rhhrb.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"
#include "support/test_window.h"
#include "work_upko.h"

namespace {

using Functions = std::vector<uint32_t>;
using hitest::UPKO;

// Runs every test on a UPKO open for update, with no unit left over and both logs empty, so the
// request lists compared below hold just what the test itself sent.
class HostUnitOfWork : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        host().openForUpdate(UPKO);
        dropUnits();
        // Cleared only after the open and the dropped units, since requests sent by those steps
        // would otherwise stand at the head of the log.
        server().clearLog();
        hiuow_clear();
        setSCTCChanged(0);
        // A copy by value, so later changes to the server's store do not reach it and a backout
        // can be checked by comparing the two whole stores.
        before_ = *server().openUpko();
    }
    void TearDown() override
    {
        // Ends what a test left open while the server still exists; the base class is torn down
        // last.
        hiAbortUpdates();
        // MisusesAreInternalFailures turns this on, and the reset here also covers a test that
        // stops at a failed ASSERT.
        setInHouse(0);
        StandInTest::TearDown();
    }

    static void startUnit() { undo_startFunctionUOW(__FILE_NAME__, __LINE__); }

    // One host update of the unit in progress: the change made sure of, then
    // a control unit added.
    uint32_t update(int32_t cuNumber)
    {
        // A change that cannot be opened ends the update here, before an add is sent, and its code
        // goes back to the caller.
        if (const uint32_t rc = hiUOWBeginHOMUpdate(); rh_failed(static_cast<int32_t>(rc)))
            return rc;
        LHCUI cu{};
        cu.ulCuNumber = cuNumber;
        cu.ulNewCuNumber = cuNumber;
        std::strcpy(cu.szCuUnit, "2107");
        const uint32_t rc = rhCUI_add(&cu);
        rhCUI_release();
        return rc;
    }

    // The requests of units of work and updates, in order.
    Functions functions()
    {
        // Other requests, such as reads, are left out, so the tests can compare exact sequences
        // without depending on them.
        Functions out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == HRB_INITCHANGE || r.function == HRB_COMMIT || r.function == HRB_BACKOUT ||
                r.function == HRB_ADD)
                out.push_back(r.function);
        return out;
    }
    const HomLoggedRequest& lastAdd()
    {
        // Searches from the newest request back. The reference returned points into the server's
        // log, so it has to be used before the log is next cleared.
        for (auto r = server().requests().rbegin(); r != server().requests().rend(); ++r)
            if (r->function == HRB_ADD)
                return *r;
        throw std::logic_error("no add was sent");
    }
    size_t storedCUs() { return server().openUpko()->families["CUI "].size(); }

    HomUpko before_;
};

TEST_F(HostUnitOfWork, TwoUpdatesInOneUnitOpenTheHostChangeOnce)
{
    startUnit();
    // Starting a unit does not open a change on the host; the first update does that.
    EXPECT_EQ(hiHOMUpdateWasMade(), 0);
    ASSERT_EQ(update(0x100), 0u);
    ASSERT_EQ(update(0x200), 0u);
    // The second update finds the change open and sends just its add. Opening again would show as
    // a second HRB_INITCHANGE.
    EXPECT_EQ(functions(), (Functions{HRB_INITCHANGE, HRB_ADD, HRB_ADD}));
    EXPECT_EQ(hiHOMUpdateWasMade(), 1);
    EXPECT_EQ(hi_getDataSetUpdated(), 1);
}

TEST_F(HostUnitOfWork, AnEndedChangeIsPendingAndTheNextUnitCommitsItWithItsFirstUpdate)
{
    startUnit();
    ASSERT_EQ(update(0x100), 0u);
    ASSERT_EQ(hiUOWEnd(), 0u);
    EXPECT_EQ(hiHOMCommitIsPending(), 1);
    EXPECT_EQ(getSCTCChanged(), 1);
    // Ending the unit sent nothing: the change stays open on the host as the menu unit's, where
    // Undo can still back it out.
    EXPECT_EQ(functions(), (Functions{HRB_INITCHANGE, HRB_ADD}));

    server().clearLog();
    startUnit();
    ASSERT_EQ(update(0x200), 0u);
    ASSERT_EQ(functions(), (Functions{HRB_ADD}));
    // The flag on the add commits the pending change and opens the next one in the same request,
    // which is why neither HRB_COMMIT nor HRB_INITCHANGE is in the list above.
    EXPECT_EQ(lastAdd().hrb[HRB_COMMIT_INITCHANGE], 'Y');
    // Once its change is committed, the earlier unit can no longer be undone on the host, so it
    // leaves the menu.
    EXPECT_TRUE(undo_menuIsEmpty());
    EXPECT_EQ(hiHOMCommitIsPending(), 0);
    EXPECT_EQ(hiHOMUpdateWasMade(), 1);
    EXPECT_TRUE(server().changeOpen());
}

TEST_F(HostUnitOfWork, AUnitWithoutHostUpdatesCommitsThePendingChangeAndTakesItsPlace)
{
    startUnit();
    ASSERT_EQ(update(0x100), 0u);
    ASSERT_EQ(hiUOWEnd(), 0u);
    // Ending the first unit set this to 1; the 0 expected below then shows that ending a unit
    // without updates does not set it again.
    setSCTCChanged(0);
    server().clearLog();
    startUnit();
    ASSERT_EQ(hiUOWEnd(), 0u);
    // With no add to carry the commit flag, ending the unit has to send the commit as a request of
    // its own.
    EXPECT_EQ(functions(), (Functions{HRB_COMMIT}));
    EXPECT_EQ(getSCTCChanged(), 0);
    EXPECT_FALSE(undo_menuIsEmpty());
    EXPECT_EQ(hiHOMCommitIsPending(), 0);
    EXPECT_EQ(hi_getDataSetUpdated(), 0);
    EXPECT_FALSE(server().changeOpen());
    // The first unit's control unit is still stored: its change was committed, not backed out.
    EXPECT_EQ(storedCUs(), 1u);
}

TEST_F(HostUnitOfWork, UndoBacksTheChangeOutAndFreesEveryLiveHandle)
{
    startUnit();
    ASSERT_EQ(update(0x100), 0u);
    // These two handles are not sent, so they are still live when the unit ends and it is left to
    // the backout to free them.
    HHObj_create(TYPE_HCU, sizeof(LHCUI));
    HHObj_create(TYPE_HCU, sizeof(LHCUI));
    ASSERT_EQ(hiUOWEnd(), 0u);
    server().clearLog();
    ASSERT_EQ(hiUOWBackoutMenuUOW(), 0u);
    EXPECT_EQ(functions(), (Functions{HRB_BACKOUT}));
    EXPECT_EQ(HHObj_first(), nullptr);
    EXPECT_EQ(hiHOMCommitIsPending(), 0);
    EXPECT_EQ(*server().openUpko(), before_);
}

TEST_F(HostUnitOfWork, ABackedOutUnitInProgressLeavesTheStoreAsBefore)
{
    startUnit();
    ASSERT_EQ(update(0x100), 0u);
    // A live handle in a unit that has not ended yet: backing out the unit in progress must free
    // it just as Undo does for the menu unit.
    HHObj_create(TYPE_HCU, sizeof(LHCUI));
    ASSERT_EQ(hiUOWBackout(), 0u);
    EXPECT_EQ(hiHOMUpdateWasMade(), 0);
    EXPECT_EQ(HHObj_first(), nullptr);
    EXPECT_EQ(*server().openUpko(), before_);
}

TEST_F(HostUnitOfWork, AFailingCommitLeavesTheMenuUnitAndItsPendingChange)
{
    startUnit();
    ASSERT_EQ(update(0x100), 0u);
    ASSERT_EQ(hiUOWEnd(), 0u);
    // The second unit has no update, so hiUOWEnd sends HRB_COMMIT for the first unit's change and
    // meets this failure.
    answer(HRB_COMMIT, std::nullopt, {}, HOM_FAILED);
    startUnit();
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(hiUOWEnd())));
    // Neither unit has moved: the first still has its pending change and the second is still in
    // progress.
    EXPECT_EQ(hiHOMCommitIsPending(), 1);
    EXPECT_FALSE(undo_inProgressIsEmpty());
}

TEST_F(HostUnitOfWork, AFailingInitChangeLeavesTheUnitWithoutChangeAndItsBackoutSendsNothing)
{
    answer(HRB_INITCHANGE, std::nullopt, {}, HOM_FAILED);
    startUnit();
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(hiUOWBeginHOMUpdate())));
    EXPECT_EQ(hiHOMUpdateWasMade(), 0);
    server().clearLog();
    // No change was opened, so there is nothing on the host to take back and the backout succeeds
    // without a request.
    EXPECT_EQ(hiUOWBackout(), 0u);
    EXPECT_TRUE(functions().empty());
}

TEST_F(HostUnitOfWork, PreparingForAProductionDataSetOpensTheChangeAsAnUpdateDoes)
{
    startUnit();
    ASSERT_EQ(hiPrepareUOWForMakeProd(), 0u);
    // The repeated call finds the change already open, which is why one HRB_INITCHANGE is expected
    // for both.
    ASSERT_EQ(hiPrepareUOWForMakeProd(), 0u);
    EXPECT_EQ(functions(), (Functions{HRB_INITCHANGE}));
    EXPECT_EQ(hiHOMUpdateWasMade(), 1);
    EXPECT_TRUE(hiuow_calls().empty());
}

TEST_F(HostUnitOfWork, MisusesAreInternalFailures)
{
    setInHouse(1);
    // Here there is no unit at all; the next call has a unit, but one started by
    // undo_startFunctionUOWNull, which may not carry a host update either.
    EXPECT_INTERNAL_FAILURE(hiUOWBeginHOMUpdate());
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    EXPECT_INTERNAL_FAILURE(hiUOWBeginHOMUpdate());
    dropUnits();
    setInHouse(0);

    startUnit();
    ASSERT_EQ(hiUOWEnd(), 0u);
    startUnit();
    // The menu unit can be backed out only while no other unit is in progress, and the one just
    // started breaks that. The call after dropUnits fails for want of a menu unit.
    EXPECT_INTERNAL_FAILURE(hiUOWBackoutMenuUOW());
    dropUnits();
    EXPECT_INTERNAL_FAILURE(hiUOWBackoutMenuUOW());

    setKWBMode(KWBMODE_STANDALONE);
    // Standalone mode has no host change to back out. The mode is global, so it is put back right
    // after.
    EXPECT_INTERNAL_FAILURE(hiBackout());
    setKWBMode(KWBMODE_NORMAL);
}

// The Undo item after the menu unit is committed, with the library started
// on a window that has the item.
class UndoItem : public hitest::HiTest {
protected:
    // The host calls and the window with its menu are ready before hi_Init, which is given that
    // window.
    void SetUp() override
    {
        kwbtest::startObjs();
        previous_ = rh_installHostCalls(&host_);
        window_ = kwbtest::makeTestWindow();
        HMENU menu = CreateMenu();
        AppendMenu(menu, MF_STRING, 2101, "&Undo Add\tAlt+Backspace");
        SetMenu(window_, menu);
        hi_Init(nullptr, window_);
        HiTest::SetUp();
        dropUnits();
    }
    void TearDown() override
    {
        // Ended first, while the window and the fake host's calls it was started with are still
        // there.
        hi_Term();
        rh_installHostCalls(previous_);
        DestroyWindow(window_);
        HiTest::TearDown();
    }

    kwbtest::FakeHost host_;
    RHHostCalls* previous_ = nullptr;
    HWND window_ = nullptr;
};

TEST_F(UndoItem, CommittingTheMenuUnitFreesItAndGreysTheItem)
{
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    EXPECT_TRUE(undo_menuIsEmpty());
    HMENU menu = GetMenu(window_);
    // Both bits have to be set; masking with the pair and comparing with the pair fails if just
    // one of them is.
    EXPECT_EQ(GetMenuState(menu, 2101, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED), MF_DISABLED | MF_GRAYED);
    char text[64] = {};
    GetMenuString(menu, 2101, text, sizeof text, MF_BYCOMMAND);
    // The whole text is replaced, not just the verb: the name of the undone command goes, while
    // the key after the tab stays.
    EXPECT_STREQ(text, "Can't Undo\tAlt+Backspace");
    // Without a menu unit there is nothing to commit.
    EXPECT_EQ(hiUOWCommitMenuUOW(1), 0u);
}

} // namespace
