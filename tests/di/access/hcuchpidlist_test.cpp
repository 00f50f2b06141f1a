// CU-CHPID lists: what a list built from the host objects says, when it
// still matches them, how a processor entry settles its CU address and
// attributes (its own attachment, a new seed, the host's defaults), and the
// processors and CHPIDs it names.
#include "di/hcuchpidlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "di/dierror.h"
#include "hi/hchpid.h"
#include "hi/lhcache.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "route_fixture.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"
#include "support/objs_start.h"

namespace {

// Fixture that builds lists from a small model with two CHPIDs on P1 and a second processor P2,
// against a fake host whose log shows whether an entry had to ask for its attributes. attached()
// supplies what the model knows about the control unit on a processor, hostDefaults() what the
// host would propose, and the tests give the two different values to tell which one an entry used.
class CuChpidList : public kwbtest::RouteModel {
protected:
    void SetUp() override
    {
        // The caches' sizes are settings, which the started library reads.
        kwbtest::startObjs();
        RouteModel::SetUp();
        lh_initCaches();
        // The scope puts the fake host in place and lasts until TearDown resets it, so requests
        // made by the list code end up in its log.
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
        setKWBMode(KWBMODE_NORMAL);
        diClearHIErrorLog();
        other = host.proc("P2");
        first = chpid(17);
        second = chpid(17);
    }
    void TearDown() override
    {
        // Some tests switch to standalone mode, which is not part of the fixture and would
        // otherwise carry over.
        setKWBMode(KWBMODE_NORMAL);
        scope_.reset();
        lh_termCaches();
        RouteModel::TearDown();
    }
    // Makes the attachment in the model only, with one managed CHPID and no CU address flag. The
    // ranges are split over two parallel arrays, so a caller must not pass more than these hold; a
    // length is stored less one.
    tagHCUPROC* attached(tagHPROC* p, uint32_t cuAddr, std::vector<tagHCUPROC_UNITADDRRNG> ranges = {{0, 0x0F}})
    {
        tagHCUPROC* a = host.cuProc(cu, p, 0);
        a->ulCuAddr = cuAddr;
        a->bCuAddrGiven = HCUPROC_GIVEN_NO;
        a->ulMngdChpidCount = 1;
        a->ulUnitAddrNum = static_cast<uint32_t>(ranges.size());
        for (size_t i = 0; i < ranges.size(); ++i) {
            a->ulUnitAddr[i] = ranges[i].ulUnitAddr;
            a->ulUnitAddrRange[i] = ranges[i].ulUnitAddrRange;
        }
        return a;
    }
    // What the host proposes for the CU on the processor.
    LHCAI& hostDefaults(const char* procId, uint32_t cuAddr, uint8_t given, int32_t ranges = 1)
    {
        LHCAI r{};
        r.ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
        std::strcpy(r.szProcId, procId);
        r.ulCuAddr = static_cast<int32_t>(cuAddr);
        r.ulProtocol = 2;
        // The count may be larger than the block on purpose. The loop fills just the ranges that
        // fit, so a request for nine gives a record that claims nine and holds eight, which the
        // overflow test needs.
        r.ulRangeCount = ranges;
        for (int32_t i = 0; i < ranges && i < LHCAI_RANGES; ++i) {
            // The ranges start 0x40 apart, at 0x00, 0x40, 0x80 and so on, so none overlap.
            r.alRanges[i][0] = 0x40 * i;
            r.alRanges[i][1] = 0x1F;
        }
        r.ulConcurrency = 3;
        r.bCuAddrGiven = given;
        fake.cuProcs.push_back(r);
        return fake.cuProcs.back();
    }
    static tagHCP* hcp(tagHCHPID* c) { return HChpid_getHCP(c); }
    static tagHCP* hcpOf(tagHPROC* p) { return reinterpret_cast<tagHCP*>(p); }
    // Turned into standard pairs, which can be compared as whole lists.
    static std::vector<std::pair<uint32_t, uint32_t>> pairs(const std::vector<tagHCUPROC_UNITADDRRNG>& ranges)
    {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const tagHCUPROC_UNITADDRRNG& r : ranges)
            out.emplace_back(r.ulUnitAddr, r.ulUnitAddrRange);
        return out;
    }

    kwbtest::FakeHost fake;
    tagHPROC* other = nullptr;
    tagHCHPID* first = nullptr;
    tagHCHPID* second = nullptr;

private:
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
};

TEST_F(CuChpidList, AnUnchangedListMatchesWhileTheCuIsAttachedToEveryProcessorOfItsChpids)
{
    attach(first, cu, 0x05);
    attach(second, cu);
    attached(proc, 0x00);
    HCuChpidList list(cu);
    EXPECT_TRUE(list.matchesUPKO());
    EXPECT_TRUE(fake.log().empty()) << "an attachment settles its entry without the host";

    // The list itself is not changed from here on. A CHPID on P2, where the control unit is not
    // attached, is enough to end the match, because applying the list would have to make that
    // attachment.
    cu->ulDefaultCuAddr = 0x10;
    tagHCHPID* elsewhere = host.chpid(other, 0x40, 0);
    attach(elsewhere, cu);
    HCuChpidList wider(cu);
    EXPECT_FALSE(wider.matchesUPKO()) << "P2's entry would attach the CU at its default address";
}

TEST_F(CuChpidList, AChangedLinkOrAMissingOneNoLongerMatches)
{
    attach(first, cu, 0x05);
    attach(second, cu);
    attached(proc, 0x00);
    struct Case {
        const char* what;
        void (*change)(HCuChpidList&, tagHCHPID*);
    };
    // A list is built afresh for each change, so that a mismatch comes from one change alone.
    const Case cases[] = {
        {"another link address", [](HCuChpidList& l, tagHCHPID* c) { l.add(c, true, 0x06, false); }},
        {"the two-byte form", [](HCuChpidList& l, tagHCHPID* c) { l.add(c, true, 0x6105, true); }},
        {"no link address", [](HCuChpidList& l, tagHCHPID* c) { l.add(c, false, 0, false); }},
        {"removed", [](HCuChpidList& l, tagHCHPID* c) { l.remove(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HCuChpidList list(cu);
        c.change(list, first);
        EXPECT_FALSE(list.matchesUPKO());
    }
    HCuChpidList same(cu);
    // This link has no address, and none is given now either. The 0x77 and the two-byte form are
    // passed to show that they are ignored.
    same.add(second, false, 0x77, true);
    EXPECT_TRUE(same.matchesUPKO()) << "without a link address the address and form do not count";
}

TEST_F(CuChpidList, AProcessorEntryOfNoAttachmentMatchesUntilItIsFilled)
{
    cu->ulDefaultCuAddr = HCUPROCLINK_CUA_NOTSET;
    hostDefaults("P2", 0x00, HCUPROC_GIVEN_NO);
    HCuChpidList list(cu);
    // find() makes an entry for a processor that no CHPID of the list belongs to. Asking for it
    // does not end the match, as it has no content yet.
    HCuProcEntry& entry = list.find(hcpOf(other));
    EXPECT_FALSE(entry.isFilled());
    EXPECT_TRUE(entry.matchesUPKO(cu));
    // This getter has a side effect: reading the CU address fills the entry. Afterwards it
    // describes an attachment that P2 does not have, and so no longer matches.
    EXPECT_EQ(entry.getCuAddr(), 0x00u) << "filled from the host's defaults";
    EXPECT_TRUE(entry.isFilled());
    EXPECT_FALSE(entry.matchesUPKO(cu));
    EXPECT_EQ(&list.find(hcpOf(other)), &entry) << "made once";
}

TEST_F(CuChpidList, StandaloneTheSetFlagIsTheCallersAndOnlineTheHosts)
{
    tagHCUPROC* attachment = attached(proc, HCUPROCLINK_CUA_NOTSET);
    HCuChpidList list(cu);
    setKWBMode(KWBMODE_STANDALONE);
    HCuProcEntry& entry = list.find(hcp(first));
    // With no CU address set, the flag is the one thing that tells the two calls apart, and in
    // standalone mode the caller's argument decides it.
    entry.setCuAddr(HCUPROCLINK_CUA_NOTSET, true);
    EXPECT_TRUE(entry.hasCuAddr());
    entry.setCuAddr(HCUPROCLINK_CUA_NOTSET, false);
    EXPECT_FALSE(entry.hasCuAddr());
    EXPECT_TRUE(fake.log().empty());

    setKWBMode(KWBMODE_NORMAL);
    hostDefaults("P1", HCUPROCLINK_CUA_NOTSET, HCUPROC_GIVEN_YES);
    HCuChpidList online(cu);
    EXPECT_EQ(attachment->bCuAddrGiven, HCUPROC_GIVEN_NO);
    // The attachment in the model says not given and the host says given. The host's answer wins
    // online, and the protocol read below comes from the same request.
    EXPECT_TRUE(online.find(hcp(first)).hasCuAddr());
    EXPECT_EQ(fake.calls("rhCAI_getlink"), 1) << "one request for the attributes";
    EXPECT_EQ(online.find(hcp(first)).getProtocol(), 2u) << "loaded once";
    EXPECT_EQ(fake.calls("rhCAI_getlink"), 1);
}

TEST_F(CuChpidList, AnEntryStartsFromItsAttachmentElseFromTheCusDefaults)
{
    tagHCUPROC* attachment = attached(proc, 0x22, {{0x00, 0x0F}, {0x40, 0x07}});
    attachment->bCuAddrGiven = HCUPROC_GIVEN_NO;
    attachment->ulMngdChpidCount = 2;
    setKWBMode(KWBMODE_STANDALONE);
    HCuChpidList list(cu);
    // In standalone mode an attachment is enough to fill the entry: address, managed count and
    // both ranges are taken from it.
    HCuProcEntry& found = list.find(hcp(first));
    EXPECT_TRUE(found.isFilled());
    EXPECT_EQ(found.getCuAddr(), 0x22u);
    EXPECT_EQ(found.getMngdChpidCount(), 2);
    EXPECT_EQ(pairs(found.getUARanges()), (std::vector<std::pair<uint32_t, uint32_t>>{{0x00, 0x0F}, {0x40, 0x07}}));

    struct Case {
        char defaultFlag;
        bool set;
    };
    for (const Case& c : {Case{'Y', true}, Case{'N', false}}) {
        SCOPED_TRACE(c.defaultFlag);
        // With no attachment and no default address, the control unit's own flag decides whether
        // the address counts as set. Both settings are run to show that it is read and not
        // assumed.
        cu->ulDefaultCuAddr = HCUPROCLINK_CUA_NOTSET;
        cu->chCuAddrGiven = c.defaultFlag;
        HCuChpidList fresh(cu);
        HCuProcEntry& none = fresh.find(hcpOf(other));
        EXPECT_FALSE(none.isFilled());
        EXPECT_EQ(none.getCuAddr(), HCUPROCLINK_CUA_NOTSET);
        EXPECT_EQ(none.hasCuAddr(), c.set);
        EXPECT_EQ(none.getMngdChpidCount(), 0);
    }
    EXPECT_TRUE(fake.log().empty());
}

TEST_F(CuChpidList, ANewSeedSettlesAnEntryAgainFromItsAttachment)
{
    attach(first, cu);
    attached(proc, 0x00, {{0x00, 0x0F}});
    HCuChpidList list(cu);
    HCuProcEntry& entry = list.find(hcp(first));
    entry.setUARanges({{0x80, 0x03}});
    // The entry now holds a range that the attachment does not have. Seed 0 compares it as it is.
    EXPECT_FALSE(entry.matchesUPKO(cu));
    EXPECT_FALSE(entry.matchesUPKO(cu, 0)) << "seed 0 keeps what the entry holds";
    // A new seed is not a plain comparison: it refills the entry and drops the range set above,
    // which is why the same entry matches now.
    EXPECT_TRUE(entry.matchesUPKO(cu, 3)) << "a new seed fills it from the attachment again";
    EXPECT_TRUE(fake.log().empty());
}

// The protocol and I/O concurrency come from the host's defaults, but an
// attachment's ranges stay the attachment's, and a protocol set before the
// entry is filled stays the one set.
TEST_F(CuChpidList, SettingTheProtocolFirstKeepsTheAttachmentsRangesAndTheFillKeepsTheProtocol)
{
    attach(first, cu);
    attached(proc, 0x22, {{0x00, 0x0F}, {0x40, 0x07}});
    // The host's proposal differs from the attachment in both values read below, 0x30 against 0x22
    // and three ranges against two, so a mix-up of the sources cannot go unnoticed.
    hostDefaults("P1", 0x30, HCUPROC_GIVEN_YES, 3);
    HCuChpidList list(cu);
    HCuProcEntry& entry = list.find(hcp(first));
    // Set before anything has filled the entry. The host's record has protocol 2, so a fill that
    // simply copied it would overwrite the 4.
    entry.setProtocol(4);
    EXPECT_EQ(pairs(entry.getUARanges()), (std::vector<std::pair<uint32_t, uint32_t>>{{0x00, 0x0F}, {0x40, 0x07}}));
    EXPECT_EQ(entry.getCuAddr(), 0x22u);
    EXPECT_EQ(entry.getProtocol(), 4u);

    hostDefaults("P2", 0x31, HCUPROC_GIVEN_NO, 2);
    // The same rule for a processor without an attachment, whose entry is filled from the host.
    // I/O concurrency 3 in the record must not replace the 1 set beforehand.
    HCuProcEntry& fresh = list.find(hcpOf(other));
    fresh.setProtocol(4);
    fresh.setIOConLevel(1);
    fresh.getUARanges();
    EXPECT_TRUE(fresh.isFilled());
    EXPECT_EQ(fresh.getProtocol(), 4u) << "the protocol set stays";
    EXPECT_EQ(fresh.getIOConLevel(), 1u);
}

TEST_F(CuChpidList, AFailedRequestForDefaultsIsShownOnceAndGivesNoRanges)
{
    fake.script("rhCAI_getlink", 0, RH_RC_BAD_HOST_DATA);
    HCuChpidList list(cu);
    HCuProcEntry& entry = list.find(hcpOf(other));
    // The getter has no way to return an error, so the caller sees an empty list and has to ask
    // hasError() to tell a failure from having no ranges.
    EXPECT_TRUE(entry.getUARanges().empty());
    EXPECT_TRUE(entry.hasError());
    EXPECT_FALSE(entry.isFilled());
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    // No window is handed to the entry, so the error is displayed without an owner.
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, nullptr);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
}

TEST_F(CuChpidList, MoreRangesThanFitAreRefused)
{
    // One range too many is treated differently by origin. In a host record it is an error to be
    // displayed, and the entry gives no ranges; from a caller, below, it ends in an assertion.
    hostDefaults("P2", 0x00, HCUPROC_GIVEN_NO, LHCAI_RANGES + 1);
    HCuChpidList list(cu);
    HCuProcEntry& entry = list.find(hcpOf(other));
    EXPECT_TRUE(entry.getUARanges().empty()) << "the host's block of nine ranges";
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, 0x8000271Eu);

    attached(proc, 0x00, {{0x00, 0x0F}});
    HCuChpidList own(cu);
    HCuProcEntry& filled = own.find(hcp(first));
    const std::vector<tagHCUPROC_UNITADDRRNG> nine(LHCAI_RANGES + 1, tagHCUPROC_UNITADDRRNG{0x10, 0x00});
    EXPECT_EQ(kwbtest::fatalEndOf([&] { filled.setUARanges(nine); }), FATALEND_ASSERT) << "the caller's bug";
    // The count is checked before the first range is stored, so the entry still has the
    // attachment's single range.
    EXPECT_EQ(pairs(filled.getUARanges()), (std::vector<std::pair<uint32_t, uint32_t>>{{0x00, 0x0F}}))
        << "nothing written";
    // Exactly as many ranges as fit are accepted, which puts the limit between eight and nine.
    filled.setUARanges(std::vector<tagHCUPROC_UNITADDRRNG>(LHCAI_RANGES, tagHCUPROC_UNITADDRRNG{0x10, 0x00}));
    EXPECT_EQ(filled.getUARanges().size(), static_cast<size_t>(LHCAI_RANGES));
}

TEST_F(CuChpidList, ASpannedChpidNamesItsOwnChannelSubsystemFirstThenTheOthersInOrder)
{
    tagHPROC* multi = host.proc("P3", true);
    tagHCS* css[3];
    for (uint32_t id = 0; id < 3; ++id)
        css[id] = host.cs(multi, id);
    // The three highest bits, one each for channel subsystems 0, 1 and 2.
    constexpr uint8_t kCss012 = 0xE0;
    // The CHPID linked to the control unit is the one in subsystem 1, not the lowest, so that its
    // own subsystem coming first differs from plain ascending order.
    tagHCHPID* own = host.chpid(multi, 0x30, 1, 17, CHPID_ACCESS_SPAN, kCss012);
    host.chpid(multi, 0x30, 0, 17, CHPID_ACCESS_SPAN, kCss012);
    host.chpid(multi, 0x30, 2, 17, CHPID_ACCESS_SPAN, kCss012);
    attach(own, cu);
    HCuChpidList list(cu);
    std::vector<tagHCP*> hcps;
    EXPECT_EQ(list.getHCPs(hcps, nullptr), 3);
    EXPECT_EQ(hcps, (std::vector<tagHCP*>{reinterpret_cast<tagHCP*>(css[1]), reinterpret_cast<tagHCP*>(css[0]),
                                          reinterpret_cast<tagHCP*>(css[2])}));
    std::vector<tagHCHPID*> chpids;
    // Three subsystems are named but there is one link, so the CHPID is counted once.
    EXPECT_EQ(list.getChpids(chpids, nullptr), 1);
}

TEST_F(CuChpidList, OnlyAChpidOfOneByteAddressesWhenAddedChangesToTwoBytes)
{
    attach(first, cu, 0x05);
    attach(second, cu, 0x6105, true);
    tagHCHPID* bare = chpid(17);
    attach(bare, cu);
    HCuChpidList list(cu);
    // Taking a CHPID out and adding it again does not make the list forget the form it started
    // with. The first had the one-byte address 05 and changes; the second was already in two-byte
    // form, and the third had no address to change.
    for (tagHCHPID* c : {first, second, bare}) {
        list.remove(c);
        list.add(c, true, 0x6107, true);
    }
    std::vector<tagHCHPID*> changing;
    EXPECT_EQ(list.getChpidsChangingTo2Byte(changing), 1);
    EXPECT_EQ(changing, std::vector<tagHCHPID*>{first});
    EXPECT_EQ(list.find(first)->getLinkAddress(), 0x6107u);
    // A CHPID that was never linked or added gives null, so a caller has to check the result
    // before using it.
    EXPECT_EQ(list.find(chpid(17)), nullptr);
}

TEST_F(CuChpidList, ACopyKeepsItsOwnProcessorEntries)
{
    attached(proc, 0x00);
    attach(first, cu);
    HCuChpidList list(cu);
    HCuChpidList copy(list);
    // The change goes into the copy's entry. If the two lists shared their processor entries, the
    // original would stop matching as well.
    copy.find(hcp(first)).setCuAddr(0x40, false);
    EXPECT_TRUE(list.matchesUPKO());
    EXPECT_FALSE(copy.matchesUPKO());
}

} // namespace
