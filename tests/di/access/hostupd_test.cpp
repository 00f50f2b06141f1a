// The update wrappers over a fake host whose sending may leave implied
// changes open: what a sending hands back, when and in which order the
// implied changes are completed, and the host output they refuse.
#include "di/hostupd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "di/resync.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hswitch_fixture.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "support/lhload_reply.h"
#include "support/scripted_user.h"

namespace {

// Signed like the wrappers' return codes, so it can be or-ed with an error number and compared
// with a result directly.
constexpr int32_t kImplied = static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);

// A host whose sending succeeds with the code given and leaves the objects
// given marked deleted or added in an open implied change, and may hand
// back further objects.
class ImpliedHost : public kwbtest::FakeHost {
public:
    // Lets the base class carry out the sending first, so the reply list already holds the regular
    // objects when the further ones are added behind them. A sending that fails returns its own
    // code, with nothing appended and no implied change opened, whatever code is set to.
    int32_t hiUpdate(OCL copies, OCL* results) override
    {
        const int32_t rc = FakeHost::hiUpdate(copies, results);
        if (rc != 0)
            return rc;
        // The list ocl_add returns is stored back through results, so the caller sees the extended
        // list. With one port updated and one extra object, the caller receives two entries.
        for (void* extra : furtherOutput)
            *results = ocl_add(*results, reinterpret_cast<intptr_t>(extra));
        return openImplied();
    }
    // A deletion has no reply list, so furtherOutput plays no part here and only the implied
    // changes follow a success.
    int32_t hiDel(OCL hobjs, int32_t sendChpids) override
    {
        const int32_t rc = FakeHost::hiDel(hobjs, sendChpids);
        return rc != 0 ? rc : openImplied();
    }

    // What a successful sending returns. The lists below take effect only when this value carries
    // the implied-change bit; with 0 they are ignored.
    int32_t code = 0;
    std::vector<void*> deleted;
    std::vector<void*> added;
    std::vector<void*> furtherOutput;

private:
    // Opens the implied change by hand, in the state the wrappers must then complete. Only the
    // implied bit is tested, so kImplied | 0x44 also opens one and returns the combined code; that
    // is how a test gets an error with a change still open.
    int32_t openImplied()
    {
        if ((code & kImplied) == 0 || (deleted.empty() && added.empty()))
            return code;
        // The list has to exist before the loops below, because the additions are appended to it.
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        hi_setHostState(HISTATE_IMPLIED);
        for (void* object : deleted)
            hiImpUpd_markForImpliedDelete(object);
        for (void* object : added) {
            tagHOBJ* hobj = HObj_check(object);
            // Saved before the status changes, so that the undo data holds the object without the
            // two flags.
            undo_save(&hobj->hdr);
            hobj->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
            GstaHiUpdates = sta_add(GstaHiUpdates, hobj);
        }
        return code;
    }
};

// What the clean-up found when it was called, before it ran.
struct CleanupSeen {
    // Stays 0 when a wrapper returns without reaching the clean-up, which tells a refused change
    // from a completed one.
    int calls = 0;
    uint16_t deviceStatus = 0;
    uint16_t portStatus = 0;
};
// These are globals because the clean-up hook is a plain function without arguments and cannot
// reach the fixture. SetUp points them at the objects of the running test.
CleanupSeen g_seen;
tagHDEV* g_device = nullptr;
tagHPORT* g_port = nullptr;

// Copies the two status words before passing on to the real clean-up. Afterwards they could no
// longer show the order of steps, since the clean-up frees the deleted device and settles the
// flags of the added port.
int32_t watchedCleanup()
{
    ++g_seen.calls;
    g_seen.deviceStatus = g_device->wStatus;
    g_seen.portStatus = g_port->wStatus;
    return hiImpUpdate_cleanup();
}

// Installs the implied host and the watched clean-up around each test. The model has a director 1A
// with ports 04 to 06, a further port 07 that the host can add, and a device that it can delete.
class UpdateWrappers : public kwbtest::SwitchModel {
protected:
    void SetUp() override
    {
        SwitchModel::SetUp();
        // Handles an earlier test left live are not this test's.
        hiAbortUpdates();
        kwbtest::loadSwitchTypes({{kCupType, "", 0x06}});
        dir = director(0x1A, {0x04, 0x05, 0x06}, kCupType);
        sw = dir->lpHSwitch;
        port = socketOf(dir, 0x04)->lpHPort;
        addedPort = host.port(sw, 0x07);
        device = host.dev(0x1000000);
        host.fillHost(implied);
        kwbtest::applyUpdatesInModel(implied);
        scope_ = std::make_unique<kwbtest::FakeHostScope>(implied);
        // The record is cleared and aimed at this test's objects before the hook goes in, because
        // watchedCleanup dereferences both pointers without a check.
        g_seen = {};
        g_device = device;
        g_port = addedPort;
        previous_ = hu_setCleanupForTest(watchedCleanup);
    }
    void TearDown() override
    {
        // Taken down in reverse: the hook goes first, then an implied change that a test left
        // open, while the fake host is still in place, and the model last.
        hu_setCleanupForTest(previous_);
        if (GstaHiUpdates != nullptr)
            hiImpUpdate_drop();
        scope_.reset();
        SwitchModel::TearDown();
    }
    // A working copy of the port with a new name, sent.
    int32_t renamePort(tagHOBJ** back)
    {
        // The handle carries a working copy, and the new name is written there and not into the
        // port. If access is refused, the code goes back without anything having been sent.
        HHObj* handle = nullptr;
        const int32_t rc = hu_accessForUpdate(reinterpret_cast<tagHOBJ*>(port), &handle);
        if (rh_failed(rc))
            return rc;
        // The cast holds because the handle was opened on a port, whose working copy is an LHPOI.
        std::strcpy(static_cast<LHPOI*>(handle->lpLHObj)->szName, "TAPE");
        return hu_updateHObj(handle, back);
    }

    // The switch's working copy sent as it is; the switch that comes back.
    int32_t sendSwitch(tagHSWITCH** backSwitch)
    {
        HHObj* handle = nullptr;
        const int32_t rc = hu_accessForUpdate(reinterpret_cast<tagHOBJ*>(sw), &handle);
        if (rh_failed(rc))
            return rc;
        // The wrapper takes addresses for the unit and device as well; the callers of this helper
        // look only at the switch.
        tagHCU* backCu = nullptr;
        tagHDEV* backDev = nullptr;
        return hu_updateHSwitch(handle, backSwitch, &backCu, &backDev);
    }

    // Declared before scope_, which refers to it: members are destroyed in reverse order, so the
    // host outlives its scope.
    ImpliedHost implied;
    tagDIR* dir = nullptr;
    tagHSWITCH* sw = nullptr;
    tagHPORT* port = nullptr;
    tagHPORT* addedPort = nullptr;
    tagHDEV* device = nullptr;

private:
    // Held by pointer so that TearDown can end it at a chosen moment, before the base class takes
    // the model down.
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
    HuCleanup previous_ = nullptr;
};

TEST_F(UpdateWrappers, AWorkingCopyOfOneObjectIsSentAndTheObjectComesBack)
{
    HHObj* handle = nullptr;
    ASSERT_EQ(hu_accessForUpdate(reinterpret_cast<tagHOBJ*>(port), &handle), 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->lpHObj, reinterpret_cast<tagHOBJ*>(port));
    EXPECT_EQ(handle->wType, TYPE_HPORT);
    // The flag sits on the model object itself, not on the working copy, and marks the port as
    // being in use for an update.
    EXPECT_NE(port->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
    std::strcpy(static_cast<LHPOI*>(handle->lpLHObj)->szName, "TAPE");
    tagHOBJ* back = nullptr;
    ASSERT_EQ(hu_updateHObj(handle, &back), 0);
    // The reply is matched to the existing port, so the same address comes back and pointers held
    // elsewhere stay valid.
    EXPECT_EQ(back, reinterpret_cast<tagHOBJ*>(port));
    EXPECT_STREQ(port->szName, "TAPE");
    EXPECT_EQ(HHObj_first(), nullptr) << "the sending frees the handle";
    EXPECT_EQ(implied.logOf({"hiUpdate"}), std::vector<std::string>{"hiUpdate(1A.04=\"TAPE\")"});
}

TEST_F(UpdateWrappers, ImpliedChangesAreCompletedOnlyAfterASuccessThatCarriesThem)
{
    struct Case {
        int32_t code;
        int32_t result;
        bool completed;
    };
    const Case cases[] = {
        {kImplied, 0, true},
        // The implied-change bit beside an error is a failure.
        {kImplied | 0x44, kImplied | 0x44, false},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case is undone before the next. The first one ends with the device freed, and the
        // second needs it alive again to mark it deleted.
        backedOut([&] {
            // SetUp runs once for the whole test, so the call count has to be cleared for each
            // case.
            g_seen = {};
            implied.code = c.code;
            // Set in the last case too, where code 0 makes the host leave them alone: success
            // without the bit must not call the clean-up.
            implied.deleted = {device};
            implied.added = {addedPort};
            tagHOBJ* back = nullptr;
            // On success the implied bit is consumed: the host returns kImplied and the caller
            // sees 0. An error keeps the bit, so kImplied | 0x44 comes back whole.
            EXPECT_EQ(renamePort(&back), c.result);
            EXPECT_EQ(g_seen.calls, c.completed ? 1 : 0);
            if (c.completed) {
                EXPECT_EQ(back, reinterpret_cast<tagHOBJ*>(port));
                EXPECT_EQ(g_seen.deviceStatus & HOBJS_DELETE_PENDING_DI_ACK, 0) << "deletions before the clean-up";
                EXPECT_EQ(g_seen.portStatus & HOBJS_ADD_PENDING_DI_ACK, 0) << "ports acknowledged before it";
                EXPECT_EQ(device->hdr.type, TYPE_FREE) << "the clean-up destroys what the host deleted";
                EXPECT_EQ(GstaHiUpdates, nullptr);
                EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
            } else if (c.code != 0) {
                // The host did open a change beside the error, so both pending flags must still
                // stand as openImplied set them.
                EXPECT_NE(device->wStatus & HOBJS_DELETE_PENDING_DI_ACK, 0) << "nothing processed";
                EXPECT_NE(addedPort->wStatus & HOBJS_ADD_PENDING_DI_ACK, 0);
                // The failed wrapper leaves the change open, so it is closed here. Otherwise the
                // next case would start with a list and a host state that belong to this one.
                hiImpUpdate_drop();
                hiAbortUpdates();
            }
        });
    }
}

// The added list mixes a port with a CHPID. The three checks on flags and calls fix how far the
// completion gets: deletions done, port acknowledged, then the CHPID stops it short of the
// clean-up.
TEST_F(UpdateWrappers, AnAdditionBesidesPortsIsRefusedAfterTheDeletionsAndBeforeTheCleanUp)
{
    tagHCHPID* chpid = host.chpid(proc, 0x60, 0);
    implied.code = kImplied;
    implied.deleted = {device};
    implied.added = {addedPort, chpid};
    tagHOBJ* back = nullptr;
    EXPECT_EQ(renamePort(&back), RH_RC_BAD_HOST_DATA);
    // The host accepted the rename itself, yet the port is not handed back, because the call as a
    // whole failed.
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(device->wStatus & HOBJS_DELETE_PENDING_DI_ACK, 0) << "the deletions were processed";
    EXPECT_EQ(addedPort->wStatus & HOBJS_ADD_PENDING_DI_ACK, 0) << "the ports acknowledged";
    EXPECT_EQ(g_seen.calls, 0) << "no clean-up";
    EXPECT_EQ(GstaHiUpdates, nullptr) << "the change dropped for the backout";
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
}

TEST_F(UpdateWrappers, AFailingCleanUpShowsTheErrorAndEndsTheProgram)
{
    // In this style the child process runs the test anew from the start, fixture included, instead
    // of continuing from a fork of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The hooks are replaced only in the child, so the parent has nothing to restore. The exit
    // code is 0 although the clean-up failed; the text on stderr is what proves that the error was
    // shown before the program ended.
    EXPECT_EXIT(
        {
            hi_setPtrToDiDisplayHIError([](HWND, int32_t code) { std::fprintf(stderr, "shown 0x%X\n", code); });
            hu_setCleanupForTest([] { return static_cast<int32_t>(0x80000051u); });
            kwbtest::ScriptedUser user;
            user.answerBox(IDOK, {"Execution cannot continue. Open files will be saved and program will terminate.",
                                  std::string(hi_caption()), MB_OK | MB_ICONINFORMATION});
            implied.code = kImplied;
            implied.added = {addedPort};
            tagHOBJ* back = nullptr;
            renamePort(&back);
        },
        ::testing::ExitedWithCode(0), "shown 0x80000051");
}

TEST_F(UpdateWrappers, AReplyOfAnotherObjectOrCountIsTheHostsBadDataAndHandsBackNothing)
{
    tagHCU* cu = host.cu(0x100);
    struct Case {
        const char* what;
        std::vector<void*> further;
        void* instead; // null: the port itself comes back
    };
    // The first two rows keep the count at one and swap the object. In the third the port does
    // come back, but hiUpdate appends the control unit, making two objects where one was sent.
    const Case cases[] = {
        {"another object", {}, sw},
        {"no host object", {}, dir},
        {"one object more", {cu}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backedOut([&] {
            // A second owner of the regular effects, which keeps them alive while a substitute
            // stands in and lets the case put them back.
            const std::shared_ptr<kwbtest::FakeHost::ModelEffects> real = implied.effects;
            if (c.instead != nullptr)
                implied.effects = kwbtest::handingBack(real, c.instead);
            implied.furtherOutput = c.further;
            tagHOBJ* back = nullptr;
            EXPECT_EQ(renamePort(&back), RH_RC_BAD_HOST_DATA);
            EXPECT_EQ(back, nullptr);
            implied.effects = real;
            implied.furtherOutput.clear();
        });
    }
}

TEST_F(UpdateWrappers, ASwitchHandsBackItsUnitsByKindAndRefusesAnyOtherKind)
{
    tagHCU* cu = host.cu(0x100);
    tagHDEV* cupDevice = host.dev(0x2000000);
    struct Case {
        std::vector<void*> further;
        int32_t result;
    };
    // The last row puts an acceptable control unit ahead of the port, so the refusal must come
    // without the unit having been handed out already.
    const Case cases[] = {
        {{cu, cupDevice}, 0},
        {{}, 0},
        {{cu, port}, RH_RC_BAD_HOST_DATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.further.size());
        backedOut([&] {
            implied.furtherOutput = c.further;
            HHObj* handle = nullptr;
            ASSERT_EQ(hu_accessForUpdate(reinterpret_cast<tagHOBJ*>(sw), &handle), 0);
            tagHSWITCH* backSwitch = nullptr;
            // Its address serves as a non-null pointer that is no control unit and is only
            // compared, never followed. It tells an output left untouched from one set to null.
            int marker = 0;
            auto* keptCu = reinterpret_cast<tagHCU*>(&marker);
            tagHCU* backCu = keptCu;
            tagHDEV* backDev = nullptr;
            EXPECT_EQ(hu_updateHSwitch(handle, &backSwitch, &backCu, &backDev), c.result);
            if (c.result != 0) {
                EXPECT_EQ(backSwitch, nullptr) << "nothing handed back";
                EXPECT_EQ(backCu, keptCu);
                EXPECT_EQ(backDev, nullptr);
            } else {
                EXPECT_EQ(backSwitch, sw);
                EXPECT_EQ(backCu, c.further.empty() ? keptCu : cu) << "a kind that does not come back stays";
                EXPECT_EQ(backDev, c.further.empty() ? nullptr : cupDevice);
            }
            implied.furtherOutput.clear();
        });
    }
}

TEST_F(UpdateWrappers, ASwitchsAddedPortsAreAcknowledgedBeforeTheCleanUp)
{
    implied.code = kImplied;
    implied.added = {addedPort};
    tagHSWITCH* backSwitch = nullptr;
    EXPECT_EQ(sendSwitch(&backSwitch), 0);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.portStatus & HOBJS_ADD_PENDING_DI_ACK, 0);
    // Comparing the whole word shows that the added flag is gone as well as the pending one.
    EXPECT_EQ(addedPort->wStatus, HOBJS_INIT) << "settled by the clean-up";
    EXPECT_EQ(backSwitch, sw);
}

// A host may imply deletions for a switch's sending too: they are processed
// before the clean-up, which would refuse them unacknowledged.
TEST_F(UpdateWrappers, ASwitchsImpliedDeletionsAreProcessedBeforeTheCleanUp)
{
    // Deletion and addition are combined here, so a single sending has to go through both steps
    // before the clean-up.
    implied.code = kImplied;
    implied.deleted = {device};
    implied.added = {addedPort};
    tagHSWITCH* backSwitch = nullptr;
    EXPECT_EQ(sendSwitch(&backSwitch), 0);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.deviceStatus & HOBJS_DELETE_PENDING_DI_ACK, 0) << "deletions before the clean-up";
    EXPECT_EQ(device->hdr.type, TYPE_FREE) << "the clean-up destroys what the host deleted";
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(backSwitch, sw);
}

// A host delete whose implied changes add something is the host's bad
// data: the change goes with the caller's backout.
TEST_F(UpdateWrappers, AHostDeleteThatImpliesAnAdditionIsTheHostsBadDataAndDropsTheChange)
{
    implied.code = kImplied;
    implied.deleted = {device};
    implied.added = {host.chpid(proc, 0x60, 0)};
    // Control unit 0x100 is what the caller deletes; the device and the CHPID are touched only
    // through the host's implied change.
    OclTemplate<tagHCU> deleting(1);
    deleting.add(host.cu(0x100));
    // This path reaches the host through hiDel, not hiUpdate, so no reply list is involved and the
    // refusal rests on the added CHPID alone.
    EXPECT_EQ(resync_deleteHObjs(nullptr, deleting.getOcl(), 1), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(device->wStatus & HOBJS_DELETE_PENDING_DI_ACK, 0) << "the deletions were processed";
    EXPECT_NE(device->hdr.type, TYPE_FREE) << "nothing cleaned up";
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
}

// Discovery definitions come from the host's area and pass through: the
// units or devices it defines come back with the links still to be made;
// with no implied change open nothing is completed; a definition the
// model cannot take is the code that comes back.
class DiscoveryWrappers : public UpdateWrappers {
protected:
    // Replaces the records that the next definition call reads; call it before the wrapper.
    void area(const std::vector<kwbtest::HostRecord>& records) { area_.set(records); }
    void TearDown() override
    {
        area_.reset();
        UpdateWrappers::TearDown();
    }

private:
    kwbtest::DiscoveryArea area_;
};

TEST_F(DiscoveryWrappers, DefinedControlUnitsComeBackWithTheirPortsToLink)
{
    // A list record belongs to the unit record before it. Unit 0x300 gets port 05 of switch 1A and
    // unit 0x301 gets none, so two units load but only one pair is left to link.
    area({kwbtest::discoveryCu(0x300), kwbtest::discoveryList("CXI ", HRB_PORT, 0x1A, {0x05}),
          kwbtest::discoveryCu(0x301)});
    // Both lists belong to the test. The wrapper gets their addresses and fills them, and the test
    // frees them at the end.
    OCL loaded = ocl_new(4);
    OCL triples = ocl_new(4);
    EXPECT_EQ(hu_NuboDefineCUs(nullptr, &loaded, &triples), 0);
    ASSERT_EQ(ocl_size(loaded), 2);
    tagHCU* first = hiHCu_find(0x300);
    EXPECT_EQ(reinterpret_cast<tagHCU*>(ocl_at(loaded, 0)), first);
    EXPECT_EQ(reinterpret_cast<tagHCU*>(ocl_at(loaded, 1)), hiHCu_find(0x301));
    EXPECT_EQ(kwbtest::linkPairs(triples),
              (std::vector<std::pair<void*, void*>>{{first, socketOf(dir, 0x05)->lpHPort}}));
    EXPECT_EQ(g_seen.calls, 0) << "no implied change to complete";
    kwbtest::freeLinkTriples(triples);
    ocl_del(loaded);
}

TEST_F(DiscoveryWrappers, DefinedDevicesComeBackWithTheirControlUnitsToLink)
{
    // Built in the model beforehand, because the device's list names it as the other end of the
    // link.
    tagHCU* unit = host.cu(0x300);
    // Device numbers sit in the upper half of the word: 0x3000 becomes 0x30000000. The second
    // device has no list after it and so adds no pair.
    area({kwbtest::discoveryDevice(0x3000u << 16), kwbtest::discoveryList("CII ", HRB_PCU, 0, {0x300}),
          kwbtest::discoveryDevice(0x3001u << 16)});
    OCL loaded = ocl_new(4);
    OCL triples = ocl_new(4);
    EXPECT_EQ(hu_NuboDefineDevices(&loaded, &triples), 0);
    ASSERT_EQ(ocl_size(loaded), 2);
    tagHDEV* first = hiHDev_find(0x3000u << 16);
    EXPECT_EQ(reinterpret_cast<tagHDEV*>(ocl_at(loaded, 0)), first);
    EXPECT_EQ(kwbtest::linkPairs(triples), (std::vector<std::pair<void*, void*>>{{first, unit}}));
    EXPECT_EQ(g_seen.calls, 0);
    kwbtest::freeLinkTriples(triples);
    ocl_del(loaded);
}

TEST_F(DiscoveryWrappers, ADefinitionTheModelCannotTakeIsTheCodeThatComesBack)
{
    // Switch 2C is not in the model.
    area({kwbtest::discoveryCu(0x300), kwbtest::discoveryList("CXI ", HRB_PORT, 0x2C, {0x05})});
    OCL loaded = ocl_new(4);
    OCL triples = ocl_new(4);
    EXPECT_TRUE(rh_failed(hu_NuboDefineCUs(nullptr, &loaded, &triples)));
    EXPECT_EQ(g_seen.calls, 0);
    // The failure does not take the lists over, so they are freed just as after a success.
    kwbtest::freeLinkTriples(triples);
    ocl_del(loaded);
}

} // namespace
