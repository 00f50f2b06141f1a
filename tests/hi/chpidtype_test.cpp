#include "hi/chpidtype.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hi/rhcalls.h"
#include "hi_fixture.h"
#include "support/fake_host.h"
#include "support/host_session.h"

namespace {

using hitest::HiTest;

TEST(ChpidTypes, TheBuiltInTableHoldsTheTwentyThreeTypesInTableOrder)
{
    chpidTypeSet_createBuiltIn();
    EXPECT_FALSE(chpidTypeSet_isFromHost());
    const char* names[] = {"BL",  "BY",  "CNC", "CTC", "CVC", "IOC", "CFR", "CFS", "CBY", "YNK", "ISD", "FC",
                           "FCV", "CBR", "CBS", "ICR", "ICS", "OSD", "OSE", "OSC", "CIB", "OSM", "OSX"};
    const uint32_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 17, 18, 19, 20, 21, 22, 30, 32, 34, 33};
    ASSERT_EQ(chpidTypeSet_count(), 23u);
    for (uint32_t i = 0; i < 23; ++i) {
        EXPECT_STREQ(chpidTypeSet_at(i).szName, names[i]);
        EXPECT_EQ(chpidTypeSet_at(i).ulCode, codes[i]);
    }
    const LHCTQ& ctc = chpidTypeSet_at(3);
    EXPECT_EQ(ctc.ulCTCCount, 2u);
    EXPECT_EQ(ctc.aulPartners[0], 3u);
    EXPECT_EQ(ctc.aulPartners[1], 15u);
}

TEST(ChpidTypes, NamesAndCodesConvertAndUnknownOnesGiveEmptyOrZero)
{
    chpidTypeSet_createBuiltIn();
    EXPECT_STREQ(chpidtype_ultoa(14), "FC");
    EXPECT_STREQ(chpidtype_ultoa(33), "OSX");
    EXPECT_STREQ(chpidtype_ultoa(12), "");
    EXPECT_EQ(chpidtype_atoul("cfs"), 8u);
    EXPECT_EQ(chpidtype_atoul("OSM"), 34u);
    EXPECT_EQ(chpidtype_atoul("XYZ"), 0u);
    EXPECT_EQ(chpidtype_atoul(""), 0u);
}

TEST(ChpidTypes, CodeTestsReadTheFlagsAndAnUnknownCodeIsFalse)
{
    chpidTypeSet_createBuiltIn();
    std::vector<uint32_t> sctc;
    for (uint32_t code = 0; code < 64; ++code)
        if (HChpidtype_canParticipateInSCTC(code))
            sctc.push_back(code);
    EXPECT_EQ(sctc, (std::vector<uint32_t>{3, 4, 15}));
    EXPECT_FALSE(HChpidtype_canParticipateInSCTC(99999999));
    EXPECT_TRUE(HChpidtype_canHaveHcaAttributes(32));
    EXPECT_FALSE(HChpidtype_canHaveHcaAttributes(21));
    // No built-in type has a maximum frame size.
    for (uint32_t code = 0; code < 64; ++code)
        EXPECT_FALSE(HChpidtype_canParticipateInMFS(code)) << code;
}

class ChpidTypeTests : public HiTest {
protected:
    tagHCHPID* ofType(uint32_t code)
    {
        tagHCHPID* c = chpid(proc("P1"), 0, 0);
        c->ulType = code;
        return c;
    }
};

TEST_F(ChpidTypeTests, ReceiversSendersAndTheOtherTestsOfAChpid)
{
    struct Case {
        const char* name;
        bool receiver, sender, osd, hca, lurke;
    };
    const Case cases[] = {
        {"CFR", true, false, false, false, false},  {"CBR", true, false, false, false, false},
        {"ICR", true, false, false, false, false},  {"CFS", false, true, false, false, false},
        {"CBS", false, true, false, false, false},  {"ICS", false, true, false, false, false},
        {"OSD", false, false, true, false, false},  {"OSX", false, false, true, false, false},
        {"CIB", false, false, false, true, false},  {"FC", false, false, false, false, true},
        {"FCV", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        tagHCHPID* ch = ofType(chpidtype_atoul(c.name));
        EXPECT_EQ(HChpid_isCFreceiverType(ch), c.receiver) << c.name;
        EXPECT_EQ(HChpid_isCFsenderType(ch), c.sender) << c.name;
        EXPECT_EQ(HChpid_isOSDPRIOType(ch), c.osd) << c.name;
        EXPECT_EQ(HChpid_isHcaType(ch), c.hca) << c.name;
        EXPECT_EQ(HChpid_isLurke(ch), c.lurke) << c.name;
        // CFR and CFS alone are no peer types.
        EXPECT_FALSE(HChpid_isPeerCFType(ch)) << c.name;
        EXPECT_FALSE(HChpid_isMFSType(ch)) << c.name;
    }
    EXPECT_FALSE(HChpid_isCFreceiverType(ofType(12)));
    EXPECT_INTERNAL_FAILURE(HChpid_isLurke(reinterpret_cast<tagHCHPID*>(proc("P2"))));
}

TEST_F(ChpidTypeTests, AReceiverMatchesOnlyItsOwnSendersCouplingPartners)
{
    EXPECT_TRUE(HChpid_isCFreceiverTypeForCFsenderType(ofType(7), 8));
    EXPECT_FALSE(HChpid_isCFreceiverTypeForCFsenderType(ofType(17), 8));
    EXPECT_TRUE(HChpid_isCFreceiverTypeForCFsenderType(ofType(17), 18));
    EXPECT_FALSE(HChpid_isCFreceiverTypeForCFsenderType(ofType(7), 12));
    // CTC partners are not coupling partners.
    EXPECT_FALSE(HChpid_isCFreceiverTypeForCFsenderType(ofType(3), 4));
}

TEST_F(ChpidTypeTests, CtcPartnersComeFromTheTypeTable)
{
    struct Case {
        uint32_t own, partner;
        bool talks;
    } cases[] = {{3, 4, true},   {4, 3, true},   {4, 15, true}, {15, 4, true},
                 {3, 3, false},  {3, 15, false}, {4, 7, false}, // a coupling type takes no part in CTC
                 {14, 4, false},                                // nor does a fibre-channel one
                 {7, 8, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HChpid_canTalkToCTC(ofType(c.own), ofType(c.partner)), c.talks) << c.own << " " << c.partner;
}

// The host's table replaces the built-in one; its partner lists hold in
// either group. A failed load keeps the table in force.
TEST_F(ChpidTypeTests, TheHostsTableBecomesCurrentAndAFailureKeepsTheTable)
{
    kwbtest::FakeHost host;
    kwbtest::FakeHostScope scope(host);
    using kwbtest::FakeHost;
    host.homReplies.push_back(
        {{FakeHost::ctqRecord("CTC", 4, CHPT_SCTC, {4}, {3}), FakeHost::ctqRecord("CNC", 3, CHPT_SCTC, {}, {4}),
          FakeHost::ctqRecord("XCT", 40, 0, {4}, {})},
         0});
    ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
    EXPECT_TRUE(chpidTypeSet_isFromHost());
    EXPECT_EQ(chpidTypeSet_count(), 3u);
    EXPECT_TRUE(HChpid_canTalkToCTC(ofType(4), ofType(4))) << "listed in the first group";
    EXPECT_TRUE(HChpid_canTalkToCTC(ofType(4), ofType(3)));
    EXPECT_FALSE(HChpid_canTalkToCTC(ofType(4), ofType(15))) << "the built-in partners are gone";
    EXPECT_FALSE(HChpid_canTalkToCTC(ofType(4), ofType(40))) << "a partner that takes no part in CTC";

    constexpr int32_t kRefused = static_cast<int32_t>(0x80000047u);
    host.homReplies.push_back({{}, kRefused});
    EXPECT_EQ(chpidTypeSet_createFromHOST(), kRefused);
    EXPECT_FALSE(chpidTypeSet_isFromHost());
    EXPECT_EQ(chpidTypeSet_count(), 3u);
}

} // namespace

namespace {

// The host's table replaces the built-in one; a failed read keeps the
// table it had and is not from the host.
TEST_F(ChpidTypeTests, TheHostsTableReplacesTheBuiltInOneAndAFailedReadKeepsIt)
{
    kwbtest::FakeHost host;
    kwbtest::FakeHostScope scope(host);
    kwbtest::HostSession session;
    session.start(2, 7, 0xFFFFFFFF);
    host.homReplies.push_back({{kwbtest::FakeHost::ctqRecord("FC", 14, CHPT_SCTC, {}, {14})}, 0});
    ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
    EXPECT_TRUE(chpidTypeSet_isFromHost());
    ASSERT_EQ(chpidTypeSet_count(), 1u);
    EXPECT_TRUE(HChpidtype_canParticipateInSCTC(14));
    EXPECT_STREQ(chpidtype_ultoa(3), "") << "only the host's types";

    constexpr int32_t kRefused = static_cast<int32_t>(0x80000033u);
    host.homReplies.push_back({{}, kRefused});
    EXPECT_TRUE(rh_failed(chpidTypeSet_createFromHOST()));
    EXPECT_FALSE(chpidTypeSet_isFromHost());
    EXPECT_EQ(chpidTypeSet_count(), 1u) << "the table stays";
    kwbtest::HostSession::end();
    chpidTypeSet_createBuiltIn();
}

} // namespace
