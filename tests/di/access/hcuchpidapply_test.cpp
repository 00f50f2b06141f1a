// CU-CHPID lists applied on the host, the online backend against the HOM
// server stand-in in-process: which requests a change of the list sends and
// in which order, what a processor given leaves alone, and a refusal at any
// request that the caller's unit then backs out.
#include "di/hcuchpidapply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/dierror.h"
#include "di/dlaformat.h"
#include "di/find.h"
#include "di/hcuchpidlist.h"
#include "hi/hchpid.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "route_fixture.h"
#include "standin_host.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"
#include "support/test_window.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr char kUpko[] = "USER1.UPKO01.WORK";
constexpr uint32_t kTambo = 3;
constexpr uint32_t kSwitch = 0x1A;
// The CU-address-set flag of a "CAI " record (local form).
constexpr uint32_t kCaiGiven = 116;

class CuChpidApply : public kwbtest::RouteModel {
protected:
    void SetUp() override
    {
        RouteModel::SetUp();
        standIn_ = std::make_unique<kwbtest::StandInHost>();
        // The calls installed before are kept, so that TearDown can put them back.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        standIn_->openForUpdate(kUpko);
        hiuow_clear();
        lh_initCaches();
        window_ = kwbtest::makeTestWindow("Owner");
        // The host interface's own displays go to the data interface's, as
        // at start-up; the call layer's stay the callers'.
        hi_setPtrToDiDisplayHIError([](HWND w, int32_t code) { diDisplayHIError(w, static_cast<uint32_t>(code)); });
        // The call layer's own display does nothing here. The tests that expect one entry in the
        // error log thus count what the callers of the host calls display.
        rhRegisterDisplayHIError([](HWND, int32_t) {});
        diClearHIErrorLog();
        // The store gets both processors, the control unit of the route and two ports of the
        // switch, the objects that the later links and port connections refer to.
        UpkoBuilder(standIn_->server().store(), kUpko)
            .processor("P1")
            .processor("P2")
            .controlUnit(cu->ulCuNumber)
            .switchUnit(kSwitch)
            .port(kSwitch, 0x05)
            .port(kSwitch, 0x20);
        second = host.proc("P2");
        machine(MACHINE_STYLE_CORVELL, {second});
    }
    void TearDown() override
    {
        DestroyWindow(window_);
        lh_termCaches();
        rh_installHostCalls(previous_);
        hiuow_clear();
        standIn_.reset();
        RouteModel::TearDown();
    }

    // A CHPID of the processor in the model and on the host.
    tagHCHPID* hostChpid(tagHPROC* p, uint32_t dynamicSwitch = 0)
    {
        // The running number gives each CHPID a number of its own, which matters because the host
        // record is found by processor, channel subsystem 0 and this number.
        tagHCHPID* c = host.chpid(p, nextChpid++, 0, kTambo, 1, 0, false, dynamicSwitch);
        path(c);
        UpkoBuilder builder(standIn_->server().store(), kUpko);
        builder.chpid(p->szProcId, 0, c->ulChpid);
        // Zero stands for no dynamic switch, and then the host gets no entering switch either.
        if (dynamicSwitch != 0)
            builder.chpidEntering(p->szProcId, 0, c->ulChpid, dynamicSwitch);
        return c;
    }
    // A link address of 0 means none here. The model has a separate value for that, so 0 is
    // translated before attaching, and this helper cannot make a link whose address really is 0.
    tagHCUCHPID* linked(tagHCHPID* c, uint32_t linkAddress = 0)
    {
        UpkoBuilder(standIn_->server().store(), kUpko)
            .cuChpid(cu->ulCuNumber, c->lpChpidProc->szProcId, c->ulChpid, linkAddress);
        return attach(c, cu, linkAddress != 0 ? linkAddress : ROUTE_NO_LINK_ADDRESS);
    }
    // Writes the attachment to the host and to the model with the same CU address and managed
    // count, so that an untouched list finds nothing to send. The one unit address range starts at
    // 0 and holds its length less one: 0x0F is sixteen addresses.
    tagHCUPROC* attachedTo(tagHPROC* p, uint32_t cuAddr, uint32_t managed = 0)
    {
        UpkoBuilder(standIn_->server().store(), kUpko).cuProc(cu->ulCuNumber, p->szProcId, cuAddr, managed);
        tagHCUPROC* a = host.cuProc(cu, p, 0);
        a->ulCuAddr = cuAddr;
        a->bCuAddrGiven = HCUPROC_GIVEN_NO;
        a->ulMngdChpidCount = managed;
        a->ulUnitAddrNum = 1;
        a->ulUnitAddr[0] = 0;
        a->ulUnitAddrRange[0] = 0x0F;
        return a;
    }
    // A processor's pointer serves as the key of its entry in a list, which is looked up by
    // tagHCP.
    static tagHCP* hcpOf(tagHPROC* p) { return reinterpret_cast<tagHCP*>(p); }
    // What the stand-in holds now is what a backout brings back: committed,
    // with a change open again.
    static void keepSeed()
    {
        HOMCall commit(HRB_COMMIT, HRB_UPKO, "HRB_COMMIT", 0);
        commit.getHRB()[HRB_COMMIT_INITCHANGE] = 'Y';
        commit.issueCall(0);
    }
    void clearLog() { standIn_->server().clearLog(); }
    // "connect PCU", "update PCU" ...: each request since the log was cleared.
    std::vector<std::string> requests() const
    {
        std::vector<std::string> out;
        // The change that the first update opens is the unit's, and the
        // messages that an error display fetches are the display's.
        for (const HomLoggedRequest& r : standIn_->server().requests())
            if (r.function != HRB_INITCHANGE && r.function != HRB_IVIEW && r.object != HRB_MSG)
                out.push_back(name(r.function) + " " + object(r.object));
        return out;
    }
    // An unlisted code comes out as its number, so an unexpected request still appears in the
    // sequence and makes the comparison fail with something readable.
    static std::string name(uint32_t function)
    {
        switch (function) {
        case HRB_GET:
            return "get";
        case HRB_GETLINK:
            return "getlink";
        case HRB_PUTLINK:
            return "putlink";
        case HRB_ADD:
            return "add";
        case HRB_UPDATE:
            return "update";
        case HRB_CONNECT:
            return "connect";
        case HRB_DISCONNECT:
            return "disconnect";
        default:
            return std::to_string(function);
        }
    }
    static std::string object(uint32_t code)
    {
        switch (code) {
        case HRB_CHPID:
            return "CHPID";
        case HRB_PCU:
            return "PCU";
        case HRB_PORT:
            return "PORT";
        default:
            return std::to_string(code);
        }
    }
    HWND window() const { return window_; }

    std::unique_ptr<kwbtest::StandInHost> standIn_;
    tagHPROC* second = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
    HWND window_ = nullptr;
};

TEST_F(CuChpidApply, AListEqualToTheHostObjectsSendsNothingAndSucceeds)
{
    linked(hostChpid(proc));
    // One link without and one with a link address, so both kinds have to compare equal to the
    // host objects.
    linked(hostChpid(proc), 0x05);
    attachedTo(proc, 0x00);
    HCuChpidList list(cu);
    clearLog();
    ASSERT_TRUE(HCu_setHChpidConnections(list, nullptr, window()));
    EXPECT_EQ(requests(), std::vector<std::string>{});
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
}

TEST_F(CuChpidApply, AReplacedChpidIsDisconnectedThenItsPortLinkedAndConnectedInOneBatch)
{
    // The added CHPID enters the switch at port 0x05 and the control unit sits behind port 0x20.
    // That is what creates a port to connect; the other new CHPID has no switch and needs none.
    tagDIR* dir = director(kSwitch, {0x05, 0x20});
    linked(hostChpid(proc));
    tagHCHPID* gone = hostChpid(proc);
    linked(gone);
    attachedTo(proc, 0x00);
    tagHCHPID* added = hostChpid(proc, kSwitch);
    entryOf(added, dir, 0x05);
    linkToTarget(dir, 0x20);
    tagHCHPID* alsoAdded = hostChpid(proc);
    HCuChpidList list(cu);
    list.remove(gone);
    // The arguments after the CHPID say whether a link address is given, which one, and whether it
    // has the two-byte form.
    list.add(added, true, 0x20, false);
    list.add(alsoAdded, false, 0, false);
    clearLog();
    ASSERT_TRUE(HCu_setHChpidConnections(list, nullptr, window()));
    // The disconnection goes out before the new connections. Two CHPIDs are added but there are
    // only two connect requests, the first for the port and the second for both links.
    EXPECT_EQ(requests(), (std::vector<std::string>{"disconnect PCU", "connect PCU", "connect PCU"}))
        << "the CU's port on the new route, then both new CHPIDs in one request; the attachment still matches";
    EXPECT_NE(HCuChpid_find(cu, added), nullptr);
    EXPECT_NE(HCuChpid_find(cu, alsoAdded), nullptr);
    EXPECT_EQ(HCuChpid_find(cu, gone), nullptr);
    EXPECT_EQ(vla_size(cu->vlaHPorts), 1) << "the port on the new route";

    // The second list starts from the model as the first round left it, so this also shows that
    // the model followed the host. The CHPID removed before comes back without a link address,
    // which needs no port and therefore one connect request.
    HCuChpidList again(cu);
    again.remove(alsoAdded);
    again.add(gone, false, 0, false);
    again.find(hcpOf(proc)).setCuAddr(0x30, false);
    clearLog();
    ASSERT_TRUE(HCu_setHChpidConnections(again, nullptr, window()));
    EXPECT_EQ(requests(), (std::vector<std::string>{"disconnect PCU", "connect PCU", "getlink PCU", "putlink PCU"}))
        << "the attachment's attributes read once before the changed ones are sent";
    // The new address is in the model as well, not just in the request.
    EXPECT_EQ(HCuProc_find(cu, hcpOf(proc))->ulCuAddr, 0x30u);
}

TEST_F(CuChpidApply, AProcessorGivenLeavesTheOthersAloneButEveryManagedCountIsLowered)
{
    tagHCHPID* mine = hostChpid(proc);
    tagHCHPID* theirs = hostChpid(second);
    linked(mine);
    linked(theirs);
    attachedTo(proc, 0x00);
    tagHCUPROC* other = attachedTo(second, 0x01, 2);
    HCuChpidList list(cu);
    list.remove(mine);
    // A link address of 0x07 where P2's link has none, and below a new CU address for P2: two
    // changes that must be passed over when P1 is the processor given.
    list.add(theirs, true, 0x07, false);
    HCuProcEntry& theirEntry = list.find(hcpOf(second));
    // The attachment of P2 was made with a managed count of 2, so this lowers it, which is the one
    // change outside P1 that is still carried out.
    theirEntry.setMngdChpidCount(0);
    theirEntry.setCuAddr(0x44, false);
    clearLog();
    ASSERT_TRUE(HCu_setHChpidConnections(list, hcpOf(proc), window()));
    // The disconnect is P1's. The test changes none of P1's attributes, so the getlink and putlink
    // pair belongs to P2's lowered managed count.
    EXPECT_EQ(requests(), (std::vector<std::string>{"disconnect PCU", "getlink PCU", "putlink PCU"}));
    EXPECT_EQ(HCuChpid_find(cu, mine), nullptr);
    EXPECT_NE(HCuChpid_find(cu, theirs), nullptr);
    EXPECT_EQ(other->ulCuAddr, 0x01u) << "P2's attributes are not P1's business";
}

TEST_F(CuChpidApply, AHostRefusalStopsTheListShowsOnceAndTheUnitBacksOut)
{
    struct Case {
        const char* what;
        uint32_t function;
        uint32_t object;
    };
    const Case cases[] = {
        {"the disconnect", HRB_DISCONNECT, HRB_PCU},
        {"the batch", HRB_CONNECT, HRB_PCU},
        {"the attributes", HRB_PUTLINK, HRB_PCU},
    };
    linked(hostChpid(proc));
    tagHCHPID* gone = hostChpid(proc);
    linked(gone);
    attachedTo(proc, 0x00);
    tagHCHPID* added = hostChpid(proc);
    // Each round ends in a backout, and the committed seed is what it returns to. The next round
    // can then remove and add the same CHPIDs again.
    keepSeed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list holds one change for each stage, a removed link, a new one and a changed CU
        // address, so whichever request is refused is certain to be reached.
        HCuChpidList list(cu);
        list.remove(gone);
        list.add(added, false, 0, false);
        list.find(hcpOf(proc)).setCuAddr(0x30, false);
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        // The note is taken before anything is applied and is compared after the undo, to show
        // that the model is back where it was, including the changes of stages that succeeded
        // before the refusal.
        StoreNote* note = comp_noteStore();
        HomCanned refusal;
        refusal.match.function = c.function;
        refusal.match.object = c.object;
        refusal.returnCode = 8;
        // One use only: the refusal meets the first matching request and is spent, so it cannot
        // reach into the backout or the next round.
        refusal.uses = 1;
        standIn_->server().can(std::move(refusal));
        diClearHIErrorLog();
        clearLog();
        EXPECT_FALSE(HCu_setHChpidConnections(list, nullptr, window()));
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, window());
        // The last request logged is the refused one. With the batch refused, for example, the
        // disconnect has gone out but no getlink follows.
        EXPECT_EQ(requests().back(), name(c.function) + " " + object(c.object)) << "nothing after the refusal";
        // Host and model are restored separately: the unit of work is backed out at the host
        // first, then the undo takes back the local changes.
        ASSERT_EQ(hiUOWBackout(), 0u);
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        EXPECT_NE(HCuChpid_find(cu, gone), nullptr);
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
}

TEST_F(CuChpidApply, UpdatedAttributesKeepEachAttachmentsCuAddressSetFlag)
{
    linked(hostChpid(proc));
    linked(hostChpid(second));
    tagHCUPROC* given = attachedTo(proc, HCUPROCLINK_CUA_NOTSET);
    // P1 has no CU address and still carries the flag that says it was given, a state that cannot
    // be derived from the address alone. If the update worked the flag out from the address, it
    // would be lost.
    given->bCuAddrGiven = HCUPROC_GIVEN_YES;
    // attachedTo() has no parameter for this flag, so P1's host record is written again with it,
    // to agree with the model.
    UpkoBuilder(standIn_->server().store(), kUpko).cuProc(cu->ulCuNumber, "P1", HCUPROCLINK_CUA_NOTSET, 0, 0xE8);
    attachedTo(second, 0x02);
    OCL both = ocl_new(2);
    both = ocl_add(both, reinterpret_cast<intptr_t>(proc));
    both = ocl_add(both, reinterpret_cast<intptr_t>(second));
    // A count followed by pairs of start and length. The length 0x20 given here is stored as 0x1F,
    // since the attachment keeps lengths less one.
    const uint32_t ranges[] = {1, 0x00, 0x20};
    clearLog();
    ASSERT_TRUE(HCu_updateCuProcAttrs(cu, both, ranges, HCUPROCLINK_CUA_NOTSET, 1, 2, 0, window()));
    std::vector<uint8_t> flags;
    // One record is expected for each processor. They are picked out by their four-character tag,
    // because a request can carry other records beside them.
    for (const HomLoggedRequest& r : standIn_->server().requests())
        if (r.function == HRB_PUTLINK)
            for (const HomRecord& record : r.records)
                if (std::string(record.begin() + 0, record.begin() + 4) == "CAI ")
                    flags.push_back(record[kCaiGiven]);
    // Sorted, because the order in which the two processors are updated is not what is tested.
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(flags, (std::vector<uint8_t>{0xD5, 0xE8})) << "P2's not set, P1's set";
    EXPECT_EQ(HCuProc_find(cu, hcpOf(second))->ulUnitAddrRange[0], 0x1Fu) << "thirty-two addresses";

    // Nine ranges, one more than an attachment can take. This counts as the caller's error and
    // ends in an assertion instead of a displayed host error.
    const uint32_t nine[] = {9, 0, 1, 2, 1, 4, 1, 6, 1, 8, 1, 10, 1, 12, 1, 14, 1, 16, 1};
    clearLog();
    EXPECT_EQ(kwbtest::fatalEndOf([&] { HCu_updateCuProcAttrs(cu, both, nine, 0, 1, 2, 0, window()); }),
              FATALEND_ASSERT);
    EXPECT_TRUE(requests().empty()) << "refused before anything is sent";
    ocl_del(both);
}

TEST_F(CuChpidApply, LinksAreDisconnectedInTheirOrderOneCuRunAtATime)
{
    tagHCU* later = boundCu(segment(target, 1));
    UpkoBuilder(standIn_->server().store(), kUpko).controlUnit(later->ulCuNumber);
    tagHCHPID* a = hostChpid(proc);
    tagHCHPID* b = hostChpid(proc);
    tagHCHPID* c = hostChpid(proc);
    // The link of the second control unit is made below with attach(), which fills just the model,
    // so its host side is seeded here.
    UpkoBuilder(standIn_->server().store(), kUpko)
        .cuChpid(later->ulCuNumber, "P1", a->ulChpid)
        .cuProc(later->ulCuNumber, "P1", 0x00);
    host.cuProc(later, proc, 0);
    attachedTo(proc, 0x00);
    OCL links = ocl_new(4);
    // A braced list is evaluated from left to right, so the links are created and listed in the
    // order written: two of the first unit, one of the second, then one more of the first.
    for (tagHCUCHPID* link : {linked(a), linked(b), attach(a, later), linked(c)})
        links = ocl_add(links, reinterpret_cast<intptr_t>(link));
    clearLog();
    ASSERT_TRUE(HCuChpidSet_disconnect(links, window()));
    ocl_del(links);
    std::vector<uint32_t> units;
    for (const HomLoggedRequest& r : standIn_->server().requests())
        if (r.function == HRB_DISCONNECT)
            units.push_back(le_get32(r.hrb.data() + HRB_OBJ_NR));
    // The last link is not drawn forward to the other two of its unit. At this level each link is
    // a request of its own, so three runs give four entries.
    EXPECT_EQ(units, (std::vector<uint32_t>{0x100, 0x100, 0x101, 0x100}));
    EXPECT_EQ(vla_size(cu->vlaHCuChpids), 0);
    EXPECT_EQ(vla_size(later->vlaHCuChpids), 0);
}

// The runs as the host calls see them: A, A, B, A gives (A: two), (B: one),
// (A: one); a refusal of the second run ends them, shown once.
TEST_F(CuChpidApply, EachRunOfOneCuIsOneDisconnectionAndTheFirstRefusalEndsThem)
{
    tagHCU* later = boundCu(segment(target, 1));
    tagHCHPID* a = hostChpid(proc);
    tagHCHPID* b = hostChpid(proc);
    tagHCHPID* c = hostChpid(proc);
    kwbtest::FakeHost fake;
    kwbtest::FakeHostScope scope(fake);
    // A lambda, because the first disconnection removes the links and the refused round needs the
    // same four again.
    auto runs = [&] {
        OCL links = ocl_new(4);
        for (tagHCUCHPID* link : {attach(a, cu), attach(b, cu), attach(a, later), attach(c, cu)})
            links = ocl_add(links, reinterpret_cast<intptr_t>(link));
        return links;
    };
    OCL links = runs();
    ASSERT_TRUE(HCuChpidSet_disconnect(links, window()));
    ocl_del(links);
    EXPECT_EQ(fake.log(),
              (std::vector<std::string>{"HCu_disconnectHChpidSet(0x100,2)", "HCu_disconnectHChpidSet(0x101,1)",
                                        "HCu_disconnectHChpidSet(0x100,1)"}));
    EXPECT_TRUE(diDisplayHIErrorLog().empty());

    constexpr int32_t kRefused = static_cast<int32_t>(0xC000000Cu);
    links = runs();
    // The call to refuse is given by its running number. Three calls were made in the first round,
    // so 3 + 2 = 5 is the second run of the coming one.
    fake.script("HCu_disconnectHChpidSet", fake.calls("HCu_disconnectHChpidSet") + 2, kRefused);
    fake.clearLog();
    EXPECT_FALSE(HCuChpidSet_disconnect(links, window()));
    ocl_del(links);
    EXPECT_EQ(fake.logOf({"HCu_disconnectHChpidSet"}).size(), 2u) << "the last run is not sent";
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, window());
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(kRefused));
    // The refusal comes before the model is changed for that run, so the model does not lose a
    // link that the host still has.
    EXPECT_EQ(vla_size(later->vlaHCuChpids), 1) << "the refused run keeps its link";
}

// The CHPID's dynamic switch 1B has switch address 61.
TEST_F(CuChpidApply, InListModeOnlyTheFirstCusLinkChangesFormAndBack)
{
    constexpr uint32_t kDynamic = 0x1B;
    tagHSWITCH* dynamicSwitch = host.hswitch(kDynamic);
    // The switch address lies in the model's switch, where list mode takes it from: 61 in front of
    // port 05 gives 6105.
    dynamicSwitch->eSwitchAddrPresent = 'Y';
    dynamicSwitch->ulSwitchAddr = 0x61;
    tagHCU* later = boundCu(segment(target, 1));
    UpkoBuilder(standIn_->server().store(), kUpko).controlUnit(later->ulCuNumber).switchUnit(kDynamic);
    attachedTo(proc, 0x00);
    tagHCHPID* shared = hostChpid(proc, kDynamic);
    linked(shared, 0x05);
    // The same CHPID also leads to a second control unit, with link address 07, which is what
    // makes a difference between the first link and the others visible.
    UpkoBuilder(standIn_->server().store(), kUpko).cuChpid(later->ulCuNumber, "P1", shared->ulChpid, 0x07);
    attach(shared, later, 0x07);
    EXPECT_EQ(setConvertDLAMode(1), 1);
    ASSERT_TRUE(HChpid_convertDLAs(shared, window()));
    const tagHCUCHPID* first = HCuChpid_find(cu, shared);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(HCuChpid_getDLAString(first), "6105");
    EXPECT_EQ(HCuChpid_getDLAString(HCuChpid_find(later, shared)), "07") << "the second CU's link stays";

    // A CHPID with a single link shows that the conversion is a toggle: 05 becomes 6105, and the
    // next call gives 05 again.
    tagHCHPID* own = hostChpid(proc, kDynamic);
    linked(own, 0x05);
    ASSERT_TRUE(HChpid_convertDLAs(own, window()));
    EXPECT_EQ(HCuChpid_getDLAString(HCuChpid_find(cu, own)), "6105");
    ASSERT_TRUE(HChpid_convertDLAs(own, window()));
    EXPECT_EQ(HCuChpid_getDLAString(HCuChpid_find(cu, own)), "05");

    tagHCHPID* unswitched = hostChpid(proc);
    linked(unswitched, 0x09);
    clearLog();
    // Without a dynamic switch there is no address to put in front, so the call fails before any
    // request.
    EXPECT_FALSE(HChpid_convertDLAs(unswitched, window())) << "no dynamic switch to take the address from";
    EXPECT_TRUE(requests().empty());

    // A first CU the placing left without a controller keeps its links.
    tagHCHPID* loose = hostChpid(proc, kDynamic);
    linked(loose, 0x05);
    // This takes the control unit out of its place in the model for the rest of the test, so it
    // has to come after the cases that need it placed.
    HCu_detachFromCtrlUnit(cu);
    clearLog();
    EXPECT_FALSE(HChpid_convertDLAs(loose, window()));
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(HCuChpid_getDLAString(HCuChpid_find(cu, loose)), "05");
    // The mode is not part of the fixture, so it is put back for the tests that follow.
    setConvertDLAMode(0);
}

// The host puts the address of the CHPID's switch, 62, before the port.
TEST_F(CuChpidApply, OutsideListModeTheHostSwitchesEveryLinkOfTheChpid)
{
    // The switch address is given to the host alone. The 62 in the result can therefore only have
    // come back from the host.
    UpkoBuilder(standIn_->server().store(), kUpko).switchAddress(kSwitch, 0x62);
    tagHCHPID* c = hostChpid(proc, kSwitch);
    linked(c, 0x05);
    attachedTo(proc, 0x00);
    ASSERT_EQ(setConvertDLAMode(0), 0);
    clearLog();
    EXPECT_TRUE(HChpid_convertDLAs(c, window()));
    // Two requests on the CHPID itself and none for its links: the host does the conversion, and
    // the model takes over the new form.
    EXPECT_EQ(requests(), (std::vector<std::string>{"get CHPID", "update CHPID"}));
    EXPECT_EQ(HCuChpid_getDLAString(HCuChpid_find(cu, c)), "6205");
}

} // namespace
