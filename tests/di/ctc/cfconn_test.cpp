/*
 * Drives the making, querying and taking down of coupling connections between a sender and a
 * receiver CHPID against a fake host. A connection has two halves: the logical one, with partner
 * pointers, control unit and devices, and the physical join of the two paths. Tests prepare either
 * half, let the fake host answer with a scripted code or with a callback that changes the model,
 * and then check both halves. Refusals show up as message boxes and host failures in the HI error
 * log.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/cfconn.h"
#include "di/cfconninfo.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "hi/chpidtype.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "objs/calllog.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/cf_disconnect.h"
#include "support/fake_host.h"
#include "support/imt_text.h"
#include "support/scripted_user.h"

namespace {

// Puts the fake host's calls in place inside the lifetime of the base fixture: installed after the
// base set-up and withdrawn before the base tear-down.
class CouplingConnections : public kwbtest::ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        // One test calls TearDown and SetUp by hand on the same fixture object, so this member is
        // not renewed by construction. Without the reset it would still point at the processor of
        // the model just torn down.
        proc_ = nullptr;
        subsystp_createDefault();
        // Both logs are emptied because tests compare their whole content, including that they are
        // empty, and not just the last entry.
        calllog_clear();
        diClearHIErrorLog();
        previous_ = rh_installHostCalls(&fake);
    }
    void TearDown() override
    {
        // The fake is a member of this fixture, so its calls must be withdrawn before the object
        // goes away; otherwise the installed pointer would outlive it.
        rh_installHostCalls(previous_);
        ConnectFixture::TearDown();
    }
    // Goes through chpidPath, so the CHPID has a path. A CHPID made directly with host.chpid has
    // none, which the refusal test relies on.
    tagHCHPID* cfChpid(uint32_t number, uint32_t type) { return path_findHChpid(chpidPath(number, type)); }
    // Sets the two partner pointers and nothing else: no control unit, no devices and no physical
    // join.
    static void partners(tagHCHPID* a, tagHCHPID* b)
    {
        a->lpHChpidCF = b;
        b->lpHChpidCF = a;
    }

    // A coupling connection as the host leaves it: the CF control unit on
    // the sender with the devices, each on the unit and the sender.
    tagHCU* hostConnection(tagHCHPID* sender, tagHCHPID* receiver, uint32_t cuNumber, uint32_t firstDev, uint32_t count)
    {
        // The helper returns a value, and gtest's ASSERT macros need a void function, so the links
        // are checked with EXPECT.
        EXPECT_EQ(HObjs_link(sender, receiver), 0);
        tagHCU* cu = host.cu(cuNumber, "CFP");
        host.cuChpid(cu, sender);
        for (uint32_t i = 0; i < count; ++i) {
            // The device number sits in the upper half of the word: firstDev 0x0E00 with i = 1
            // becomes 0x0E010000.
            tagHDEV* device = host.dev((firstDev + i) << 16, "CFP", true);
            EXPECT_EQ(HObjs_link(cu, device), 0);
            EXPECT_EQ(HObjs_link(sender, device), 0);
        }
        return cu;
    }
    // The host interface's connect: the partners linked and each side
    // with a CU gets it with its devices.
    int32_t makeConnection(const HiCFSide& source, const HiCFSide& destination)
    {
        EXPECT_EQ(HObjs_link(source.chpid, destination.chpid), 0);
        for (const HiCFSide* side : {&source, &destination}) {
            // A side marked CF_NO_CU takes part in the partner link but gets neither control unit
            // nor devices, as the destination does in the connect test.
            if (side->cuNumber == CF_NO_CU)
                continue;
            tagHCU* cu = host.cu(side->cuNumber, "CFP");
            host.cuChpid(cu, side->chpid);
            for (uint32_t i = 0; i < side->devCount; ++i) {
                tagHDEV* device = host.dev((side->firstDevNum + i) << 16, "CFP", true);
                EXPECT_EQ(HObjs_link(cu, device), 0);
                EXPECT_EQ(HObjs_link(side->chpid, device), 0);
            }
        }
        return 0;
    }
    // Reduces the error log to its codes, so that one comparison covers the values, their order
    // and their number.
    static std::vector<uint32_t> shownCodes()
    {
        std::vector<uint32_t> codes;
        for (const DiHIErrorCall& call : diDisplayHIErrorLog())
            codes.push_back(call.code);
        return codes;
    }
    static std::string text(int32_t id) { return RingString(id); }

    kwbtest::FakeHost fake;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(CouplingConnections, AttributesOfZtkAndDeviceConnectionsAndForReconnecting)
{
    tagHCHPID* sender = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = cfChpid(0x11, kwbtest::CHPID_CFR);
    partners(sender, receiver);
    tagHCHPID* partner = nullptr;
    // The outputs start at 1 so that a result of 0 or CF_NO_CU proves the call wrote it.
    uint32_t cu = 1;
    uint32_t key = 1;
    int32_t count = 1;
    CF_getReConnectionAttrs(sender, &partner, &cu, &key, &count);
    EXPECT_EQ(partner, receiver);
    EXPECT_EQ(cu, CF_NO_CU) << "no CU-CHPID link";
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(CF_isTimingOnlyEnd(sender)) << "no CU-CHPID link";

    host.cuChpid(host.cu(0xFFF0, "ZTK"), sender);
    EXPECT_TRUE(CF_isTimingOnlyEnd(sender));
    int32_t ztk = 0;
    CF_getConnectionAttrs(sender, &partner, &cu, &key, &count, &ztk);
    EXPECT_EQ(cu, 0xFFF0u);
    EXPECT_EQ(ztk, 1);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(count, 0);

    tagHCHPID* other = cfChpid(0x12, kwbtest::CHPID_CFS);
    partners(other, cfChpid(0x13, kwbtest::CHPID_CFR));
    host.cuChpid(host.cu(0xFFF1, "CFP"), other);
    // The pair has partners and a control unit, but no device yet. The same call succeeds further
    // down, once the device vector has been filled.
    EXPECT_INTERNAL_FAILURE(CF_getConnectionAttrs(other, &partner, &cu, &key, &count, &ztk))
        << "a connection that is not ZTK needs devices";
    for (uint32_t device : {0x0E000000u, 0x0E010000u}) {
        tagHDEV* d = host.dev(device, "CFP", true);
        // The vector is created with the first device only; the second round appends to the
        // existing one.
        if (other->vlaCFHDevs == nullptr)
            other->vlaCFHDevs = vla_saveNew(2);
        vla_append(other->vlaCFHDevs, reinterpret_cast<intptr_t>(d));
    }
    CF_getConnectionAttrs(other, &partner, &cu, &key, &count, &ztk);
    EXPECT_EQ(ztk, 0);
    EXPECT_FALSE(CF_isTimingOnlyEnd(other));
    // The key carries the first device's number in its upper half: 0x0E000000 shifted right by 16
    // is 0x0E00.
    EXPECT_EQ(key >> 16, 0x0E00u);
    EXPECT_EQ(count, 2);
}

TEST_F(CouplingConnections, ASpannedChpidIsEligibleOnceAndEstablishedSendersAreListed)
{
    tagHPROC* xmp = host.proc("X1", true);
    machine(MACHINE_STYLE_CORVELL, {xmp});
    setCurrentView(xmp);
    for (uint32_t css : {0u, 1u, 2u})
        host.cs(xmp, css);
    // CHPID 0x20 exists once in each of three channel subsystems. The eligible set must count it
    // as one sender and stand it for by the instance in CSS 0, the one kept here.
    tagHCHPID* spanned0 = host.chpid(xmp, 0x20, 0, kwbtest::CHPID_CFS, 4, 0xE0);
    host.chpid(xmp, 0x20, 1, kwbtest::CHPID_CFS, 4, 0xE0);
    host.chpid(xmp, 0x20, 2, kwbtest::CHPID_CFS, 4, 0xE0);
    tagHCHPID* receiver = host.chpid(xmp, 0x21, 0, kwbtest::CHPID_CFR);
    OCL senders = ocl_new(4);
    OCL receivers = ocl_new(4);
    CF_eligibleChpidSets(&senders, &receivers);
    ASSERT_EQ(ocl_size(senders), 1);
    EXPECT_EQ(ocl_at(senders, 0), reinterpret_cast<intptr_t>(spanned0));
    ASSERT_EQ(ocl_size(receivers), 1);
    EXPECT_EQ(ocl_at(receivers, 0), reinterpret_cast<intptr_t>(receiver));

    OCL established = ocl_new(4);
    EXPECT_EQ(CF_connectionHChpidSet(&established), 0) << "no partner yet";
    // Partner pointers and the control unit are both added before the second query, so the count
    // of 1 stands for a pair that has the two together.
    partners(spanned0, receiver);
    host.cuChpid(host.cu(0xFFF2, "CFP"), spanned0);
    EXPECT_EQ(CF_connectionHChpidSet(&established), 1);
    ocl_del(senders);
    ocl_del(receivers);
    ocl_del(established);
}

TEST_F(CouplingConnections, PhysicallyOnlyJoinedPairsAreListedOncePerPair)
{
    tagHCHPID* a = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* b = cfChpid(0x11, kwbtest::CHPID_CFR);
    tagHCHPID* c = cfChpid(0x12, kwbtest::CHPID_CFS);
    tagHCHPID* d = cfChpid(0x13, kwbtest::CHPID_CFR);
    // Both pairs are joined physically, but only c and d also become partners. That leaves a and b
    // as the one physical-only pair, reported through either of its paths.
    ASSERT_TRUE(path_connectCFPath(a->lpPath, b->lpPath));
    ASSERT_TRUE(path_connectCFPath(c->lpPath, d->lpPath));
    partners(c, d);
    OCL paths = ocl_new(4);
    EXPECT_EQ(CF_physOnlyPathSet(&paths), 1) << "c and d are connected logically too";
    EXPECT_TRUE(ocl_at(paths, 0) == reinterpret_cast<intptr_t>(a->lpPath) ||
                ocl_at(paths, 0) == reinterpret_cast<intptr_t>(b->lpPath));
    ocl_del(paths);
}

TEST_F(CouplingConnections, AssigningPlacesControlUnitsAndPutsLooseDevicesIntoOneString)
{
    tagHCHPID* sender = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCU* cu = host.cu(0xFFF3, "CFP");
    host.cuChpid(cu, sender);
    std::vector<tagHDEV*> devices;
    for (uint32_t device : {0x0E000000u, 0x0E010000u, 0x0E020000u}) {
        devices.push_back(host.dev(device, "CFP", true));
        // The devices hang on the control unit alone, not on the sender, so assignHCusAndHDevs has
        // to reach them through the unit.
        ASSERT_EQ(HObjs_link(cu, devices.back()), 0);
    }
    assignHCusAndHDevs(sender);
    EXPECT_NE(cu->lpCtrlunit, nullptr) << "placed";
    tagHOS* hos = HDev_getHos(devices[0]);
    // The string must exist before the others are compared with it; otherwise three devices
    // without a string would pass as equal.
    ASSERT_NE(hos, nullptr);
    EXPECT_EQ(HDev_getHos(devices[1]), hos);
    EXPECT_EQ(HDev_getHos(devices[2]), hos);
}

// Connecting with the pair in each state of its two halves: what is
// missing is made, a complete pair is refused unchanged.
TEST_F(CouplingConnections, ConnectMakesOnlyTheMissingHalf)
{
    // Each row gives the halves present beforehand, the box expected (null for none), the result
    // and the number of host connects. With the logical half there, only the paths need joining,
    // so no connect is sent; with it missing, one is sent whether or not the paths are joined.
    const struct {
        bool physical;
        bool logical;
        const char* box;
        bool result;
        int32_t connectsSent;
    } cases[] = {
        {true, true, "The selected CHPIDs are already fully connected.", false, 0},
        {false, true, nullptr, true, 0},
        {true, false, nullptr, true, 1},
        {false, false, nullptr, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "physical " << c.physical << ", logical " << c.logical);
        tagHCHPID* src = cfChpid(0x10, kwbtest::CHPID_CFS);
        tagHCHPID* dst = cfChpid(0x11, kwbtest::CHPID_CFR);
        if (c.physical) {
            ASSERT_TRUE(path_connectCFPath(src->lpPath, dst->lpPath));
        }
        if (c.logical)
            hostConnection(src, dst, 0xFFF0, 0x0E00, 2);
        fake.cfConnectInModel = [this](const HiCFSide& s, const HiCFSide& d) { return makeConnection(s, d); };
        CFConnectionInfo info(src, dst, 0);
        // The numbers differ from those of the prepared connection (0xFFF0 and 0x0E00), so
        // whatever this connect makes can be told from what was there.
        info.setCuNum(src, 0xFFF1);
        info.setDevNum(src, 0x0E10);
        info.setDevCount(src, 2);
        info.setCuNum(dst, CF_NO_CU);
        // The fake outlives the SetUp and TearDown at the end of a round, so its call count runs
        // on. In the fourth round it goes from 1 to 2, and the difference is what the row expects.
        const int32_t sentBefore = fake.calls("HiCFConnectionInfo_connect");
        StoreNote* note = comp_noteStore();
        kwbtest::ScriptedUser user;
        if (c.box != nullptr)
            user.answerBox(IDOK, {c.box, std::nullopt, MB_OK | MB_ICONINFORMATION});
        EXPECT_EQ(info.connect(window()), c.result);
        // Nothing pending means the box prepared for the first row was really shown and answered.
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(fake.calls("HiCFConnectionInfo_connect") - sentBefore, c.connectsSent);
        if (!c.result) {
            EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "a refusal changes nothing";
        } else {
            // A successful connect is meant to change the store, so the note has nothing to be
            // compared with and is given up.
            comp_deleteNote(note);
            EXPECT_EQ(path_otherCFPath(src->lpPath), dst->lpPath);
            EXPECT_EQ(src->lpHChpidCF, dst);
        }
        if (c.result && c.connectsSent == 0) {
            EXPECT_TRUE(calllog_entries().empty()) << "nothing new to place";
        }
        if (c.connectsSent == 1) {
            // The source's unit, first device and device count come before the destination's. The
            // destination has no control unit, so its part reads 0xFFFF followed by two zeros.
            EXPECT_EQ(fake.log().back(), "HiCFConnectionInfo_connect(0x10,0x11,0x0,0xFFF1,0xE10,0x2,0xFFFF,0x0,0x0)");
            ASSERT_NE(HCu_find(0xFFF1), nullptr);
            EXPECT_NE(HCu_find(0xFFF1)->lpCtrlunit, nullptr) << "placed";
            EXPECT_NE(HDev_getHos(reinterpret_cast<tagHDEV*>(vla_get(src->vlaCFHDevs, 1))), nullptr);
        }
        // Each row needs a fresh model, because the numbers 0x10 and 0x11 are used again. The last
        // SetUp is matched by the TearDown that gtest runs itself; src and dst must not be used
        // past this point.
        TearDown();
        SetUp();
    }
}

TEST_F(CouplingConnections, ConnectRefusesAChpidWithoutAPathAndShowsAHostFailure)
{
    tagHCHPID* src = cfChpid(0x10, kwbtest::CHPID_CFS);
    // Made directly in the host model and therefore without a path. The connect has to stop at the
    // box, before any host call is sent.
    tagHCHPID* loose = host.chpid(proc(), 0x12, 0, kwbtest::CHPID_CFR);
    {
        CFConnectionInfo info(src, loose, 0);
        kwbtest::ScriptedUser user;
        user.answerBox(IDOK, {text(7320), std::nullopt, MB_OK | MB_ICONINFORMATION});
        EXPECT_FALSE(info.connect(window()));
        EXPECT_EQ(fake.calls("HiCFConnectionInfo_connect"), 0);
    }
    tagHCHPID* dst = cfChpid(0x11, kwbtest::CHPID_CFR);
    // The third argument asks for a timing link, which getZTKLink confirms and the trace later
    // repeats as 1.
    CFConnectionInfo info(src, dst, 1);
    EXPECT_TRUE(info.getZTKLink(nullptr));
    // The code has its top bit set, so it is negative as int32_t. The log holds codes unsigned,
    // hence the cast back in the comparison.
    constexpr int32_t kRefused = static_cast<int32_t>(0x80000044u);
    fake.script("HiCFConnectionInfo_connect", 1, kRefused);
    EXPECT_FALSE(info.connect(window()));
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{static_cast<uint32_t>(kRefused)});
    const std::string trace = kwbtest::imtText();
    for (const char* line :
         {"CFConnectionInfo::connect: getDstChpid        : ", "CFConnectionInfo::connect: hasCu(dst)",
          "CFConnectionInfo::connect: getZTKLinkM        : 1", "CFConnectionInfo::connect: exit, bReturnVal = 0"})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
    // The host refused, so the partner pointer stays null and no placing call may have been made.
    EXPECT_EQ(src->lpHChpidCF, nullptr);
    EXPECT_TRUE(calllog_entries().empty());
}

TEST_F(CouplingConnections, TheQueryFillsBothSidesAndAFailureIsShown)
{
    tagHCHPID* src = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* dst = cfChpid(0x11, kwbtest::CHPID_CFR);
    kwbtest::FakeHost::CFQueryReply reply;
    // The reply's CHPID is null on purpose: the query must take over the numbers while keeping the
    // CHPIDs given to the constructor.
    reply.source = {nullptr, true, 0xFFF0, 0x0E00, 7, true};
    reply.destination.cuNumber = CF_NO_CU;
    fake.cfQueryReplies.push_back(reply);
    CFConnectionInfo info(src, dst, 0);
    ASSERT_TRUE(info.issueQuery(window()));
    EXPECT_EQ(info.getSrcChpid(), src) << "the CHPIDs stay";
    EXPECT_TRUE(info.hasCu(src));
    EXPECT_EQ(info.getCuNum(src), 0xFFF0u);
    EXPECT_EQ(info.getDevNum(src), 0x0E00u);
    EXPECT_EQ(info.getDevCount(src), 7u);
    EXPECT_TRUE(info.canChangeCuNum(src));
    EXPECT_FALSE(info.hasCu(dst));
    EXPECT_EQ(info.getCuNum(dst), CF_NO_CU);
    EXPECT_INTERNAL_FAILURE(info.hasCu(cfChpid(0x12, kwbtest::CHPID_CFR))) << "neither side";

    fake.script("HiCFConnectionInfo_issueQuery", 2, static_cast<int32_t>(0x80000045u));
    // The same object is queried again. The log has been empty up to here, so a single entry
    // proves that this one failure was shown, and in the window passed in.
    EXPECT_FALSE(info.issueQuery(window()));
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, window());
}

TEST_F(CouplingConnections, DisconnectingRemovesTheStringAndDestroysWhatTheHostMarked)
{
    tagHCHPID* sender = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = cfChpid(0x11, kwbtest::CHPID_CFR);
    ASSERT_TRUE(path_connectCFPath(sender->lpPath, receiver->lpPath));
    hostConnection(sender, receiver, 0xFFF0, 0x0E00, 2);
    assignHCusAndHDevs(sender);
    // Checked beforehand, since the count of 0 after the disconnect would prove nothing if no
    // string had been built.
    ASSERT_EQ(op_countObjs(TYPE_HOS), 1);
    fake.cfDisconnectInModel = kwbtest::markCFDisconnection;
    // The disconnect starts from the receiver although the control unit and devices hang on the
    // sender. The host is called with the given CHPID first and its partner second.
    ASSERT_TRUE(CF_makeDisconnection(receiver, window()));
    EXPECT_EQ(fake.log().back(), "hiCFDisconnect(0x11,0x10)");
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
    EXPECT_EQ(op_countObjs(TYPE_HOS), 0) << "the coupling string went with its devices";
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
    EXPECT_EQ(sender->lpHChpidCF, nullptr);
    EXPECT_EQ(path_otherCFPath(sender->lpPath), receiver->lpPath) << "the physical join stays";
    // No update list may be left over and the host state must be idle again, so that a later host
    // call starts clean.
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
}

// A disconnect that claims success but leaves no implied deletions, or
// added host objects, is bad host data: shown, and nothing physical goes.
TEST_F(CouplingConnections, AnUnsoundDisconnectResultIsShownAsAHostError)
{
    tagHCHPID* sender = cfChpid(0x10, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = cfChpid(0x11, kwbtest::CHPID_CFR);
    hostConnection(sender, receiver, 0xFFF0, 0x0E00, 1);
    assignHCusAndHDevs(sender);
    // The first result reports success without marking anything. The second marks the deletions
    // properly but also adds a new control unit, which a disconnect must not do.
    const std::function<int32_t(tagHCHPID*)> results[] = {
        [](tagHCHPID*) { return 0; },
        [this](tagHCHPID* chpid) {
            const int32_t code = kwbtest::markCFDisconnection(chpid);
            HObj_markAsNew(host.cu(0xFFF7, "CFP"));
            return code;
        },
    };
    for (const auto& result : results) {
        fake.cfDisconnectInModel = result;
        diClearHIErrorLog();
        EXPECT_FALSE(CF_makeDisconnection(sender, window()));
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{static_cast<uint32_t>(RH_RC_BAD_HOST_DATA)});
        EXPECT_EQ(op_countObjs(TYPE_HOS), 1) << "the string stays";
        EXPECT_EQ(GstaHiUpdates, nullptr);
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
        // The partners are set again so that the next result, and the scripted failure after the
        // loop, start from a connected pair.
        sender->lpHChpidCF = receiver;
        receiver->lpHChpidCF = sender;
    }
    constexpr int32_t kRefused = static_cast<int32_t>(0x80000046u);
    // A code returned by the host itself is shown unchanged, in contrast to the bad-data code used
    // for the two unsound results above.
    fake.script("hiCFDisconnect", 0, kRefused);
    diClearHIErrorLog();
    EXPECT_FALSE(CF_makeDisconnection(sender, window()));
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{static_cast<uint32_t>(kRefused)});
}

} // namespace
