// Sending operations against the HOM server stand-in in-process: a UPKO
// open with a change open, the typed caches up, the online backend
// installed and a unit of work in progress, so that a test can back a
// refused operation out of the model (undo) and of the host's store.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhswitch.h"
#include "hi_fixture.h"
#include "objs/comp.h"
#include "objs/undo.h"
#include "standin_host.h"
#include "support/upko_builder.h"

namespace hitest {

class HiSendTest : public HiTest {
protected:
    static constexpr char UPKO[] = "USER1.UPKO01.WORK";

    void SetUp() override
    {
        host_ = std::make_unique<kwbtest::StandInHost>();
        HiTest::SetUp();
        host_->openForUpdate(UPKO);
        lh_initCaches();
        previous_ = rh_installHostCalls(&hi_hostCalls());
        hiuow_clear();
        startUnit();
        server().clearLog();
    }
    void TearDown() override
    {
        hiAbortUpdates();
        rhSWI_release();
        rhIDI_release();
        rhCpy_release();
        rh_installHostCalls(previous_);
        lh_termCaches();
        HiTest::TearDown();
        host_.reset();
    }

    kwbtest::StandInHost& host() { return *host_; }
    HomServer& server() { return host_->server(); }
    kwbtest::UpkoBuilder store() { return kwbtest::UpkoBuilder(server().store(), UPKO); }

    // A real unit in place of the fixture's null one, so that a backout
    // restores what was logged since: the model built before it stays.
    static void startUnit()
    {
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    // The host's change and the model taken back.
    void backOut()
    {
        ASSERT_FALSE(rh_failed(static_cast<int32_t>(hiUOWBackout())));
        undo_redoInProgressPrivate();
        undo_chainSearchClear();
        hifind_resetLookupTables();
    }
    // The operation run once for each of its requests, that request refused
    // (code 8) and the others answered: each refusal gives a failing code,
    // leaves no open change and, after `after` and the backout of the
    // model, the model as it was; the host's store is taken back too. The
    // number of refusals the operation met.
    int eachRequestRefused(
        const std::function<int32_t()>& operation, const std::function<void()>& after = [] {})
    {
        const HomUpko hostBefore = *server().openUpko();
        startUnit();
        EXPECT_EQ(hiUOWBeginHOMUpdate(), 0u) << "the requests are the operation's own";
        int faulted = 0;
        for (int k = 0; k < 16; ++k) {
            server().clearLog();
            HomFaults fault;
            fault.count = 1;
            fault.returnCode = HOM_FAILED;
            fault.skip = k;
            server().setFaults(fault);
            StoreNote* note = comp_noteStore();
            const int32_t rc = operation();
            HomFaults none;
            none.count = 0;
            server().setFaults(none);
            if (server().requests().size() <= static_cast<size_t>(k)) {
                comp_deleteNote(note);
                EXPECT_FALSE(rh_failed(rc)) << "every request answered";
                return faulted;
            }
            ++faulted;
            EXPECT_TRUE(rh_failed(rc)) << "request " << k;
            EXPECT_EQ(GstaHiUpdates, nullptr) << "request " << k;
            EXPECT_EQ(hi_getHostState(), HISTATE_IDLE) << "request " << k;
            after();
            undo_redoInProgressPrivate();
            undo_chainSearchClear();
            hifind_resetLookupTables();
            EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "request " << k;
            *server().openUpko() = hostBefore;
            startUnit();
            EXPECT_EQ(hiUOWBeginHOMUpdate(), 0u);
        }
        ADD_FAILURE() << "the operation never got through";
        return faulted;
    }
    // The requests sent but those on the UPKO itself (the change's).
    std::vector<const HomLoggedRequest*> changes()
    {
        std::vector<const HomLoggedRequest*> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.object != HRB_UPKO)
                out.push_back(&r);
        return out;
    }
    static OCL listOf(const std::vector<void*>& objects)
    {
        OCL list = ocl_new(8);
        for (void* object : objects)
            list = ocl_add(list, reinterpret_cast<intptr_t>(object));
        return list;
    }

private:
    std::unique_ptr<kwbtest::StandInHost> host_;
    RHHostCalls* previous_ = nullptr;
};

} // namespace hitest
