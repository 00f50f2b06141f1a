/*
 * Checks the table of CHPID types, the predicates that read it and the pool of type objects built
 * from it. The table is shared by the whole process: it is filled either with the built-in types
 * or from a scripted host reply, and name, code and partner lookups then answer from whichever
 * load came last. The pool is a second step: chpidTypeSet_populatePool brings the configuration's
 * type objects in line with the current table, so a test loads the table first and populates
 * afterwards. CHPIDs carry just a type code, which is why codes without a table entry can be tried
 * as well.
 */
#include "hi/chpidtype.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/rhcalls.h"
#include "hi_fixture.h"
#include "objs/oglobals.h"
#include "support/fake_host.h"
#include "support/host_session.h"
#include "support/scripted_user.h"

namespace {

using hitest::HiTest;

TEST(ChpidTypes, TheBuiltInTableHoldsTheTwentyThreeTypesInTableOrder)
{
    chpidTypeSet_createBuiltIn();
    EXPECT_FALSE(chpidTypeSet_isFromHost());
    const char* names[] = {"BL",  "BY",  "CNC", "CTC", "CVC", "IOC", "CFR", "CFS", "CBY", "YNK", "ISD", "FC",
                           "FCV", "CBR", "CBS", "ICR", "ICS", "OSD", "OSE", "OSC", "CIB", "OSM", "OSX"};
    // Table order is not code order: there are gaps after 11, 15, 22 and 30, and OSM (34) stands
    // before OSX (33). A lookup therefore cannot use the code as an index.
    const uint32_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 17, 18, 19, 20, 21, 22, 30, 32, 34, 33};
    ASSERT_EQ(chpidTypeSet_count(), 23u);
    for (uint32_t i = 0; i < 23; ++i) {
        EXPECT_STREQ(chpidTypeSet_at(i).szName, names[i]);
        EXPECT_EQ(chpidTypeSet_at(i).ulCode, codes[i]);
    }
    // Index 3 is the fourth entry, CTC, whose code is 4. Its two partners are given as codes, not
    // as indexes: 3 is CNC and 15 is FCV.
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
    // Code 12 lies in the gap between ISD (11) and FC (14). The result is an empty string, not
    // null, so it can be printed without a check.
    EXPECT_STREQ(chpidtype_ultoa(12), "");
    // The lower-case spelling finds CFS, so the case of a name does not matter. Zero can stand for
    // "not found" because no built-in type has that code.
    EXPECT_EQ(chpidtype_atoul("cfs"), 8u);
    EXPECT_EQ(chpidtype_atoul("OSM"), 34u);
    EXPECT_EQ(chpidtype_atoul("XYZ"), 0u);
    EXPECT_EQ(chpidtype_atoul(""), 0u);
}

TEST(ChpidTypes, CodeTestsReadTheFlagsAndAnUnknownCodeIsFalse)
{
    chpidTypeSet_createBuiltIn();
    // Trying every code below 64 covers the whole built-in table, whose highest code is 34,
    // together with the gaps, so a flag wrongly set on some other type would show up as an extra
    // element.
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
    // Makes a CHPID on P1 and writes the code straight into its field. Nothing checks the code
    // here, which lets the tests build a CHPID of a type that no table knows, such as 12.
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
    // The FCV row has no true entry: it shows that a known type may belong to none of these
    // groups.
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
    // A code the table lacks is an ordinary "no", whereas an object that is not a CHPID, such as
    // the processor below, is a program error and raises the internal failure.
    EXPECT_FALSE(HChpid_isCFreceiverType(ofType(12)));
    EXPECT_INTERNAL_FAILURE(HChpid_isLurke(reinterpret_cast<tagHCHPID*>(proc("P2"))));
}

// The codes are 7 for CFR, 8 for CFS, 17 for CBR and 18 for CBS. CBR is a receiver and CFS a
// sender, yet 17 with 8 is refused: being of opposite kinds is not enough, the sender must be the
// receiver's own partner.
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
    // Taking part in CTC is not sufficient, the two types must also be partners. CNC (3) and FCV
    // (15) both carry the flag and both pair with CTC (4), but 3 with 15 is false, and so is 3
    // with itself.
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
    // The last two arguments of ctqRecord are the two partner groups. CTC lists itself in the
    // first and CNC in the second, so each group is needed for one of the two positive checks
    // below. XCT lacks CHPT_SCTC.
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
    // The origin mark and the entries part company here: the refused load clears the mark,
    // although the three entries still in force did come from the host.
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
    // Code 3 was CNC in the built-in table. It is empty now because a host load replaces the table
    // as a whole and does not merge into it.
    EXPECT_STREQ(chpidtype_ultoa(3), "") << "only the host's types";

    constexpr int32_t kRefused = static_cast<int32_t>(0x80000033u);
    host.homReplies.push_back({{}, kRefused});
    EXPECT_TRUE(rh_failed(chpidTypeSet_createFromHOST()));
    EXPECT_FALSE(chpidTypeSet_isFromHost());
    EXPECT_EQ(chpidTypeSet_count(), 1u) << "the table stays";
    // The one-entry table would outlive this test, as the table belongs to the process; the
    // built-in types are put back for whatever runs next.
    kwbtest::HostSession::end();
    chpidTypeSet_createBuiltIn();
}

} // namespace

namespace {

using kwbtest::FakeHost;

// The configuration's type objects kept in step with the table.
class ChpidTypePoolTests : public ChpidTypeTests {
protected:
    // The base class sets up first, so the mode saved is the one its SetUp leaves behind. TearDown
    // puts the mode back and ends any host session before the base class clears away its objects.
    void SetUp() override
    {
        ChpidTypeTests::SetUp();
        savedMode_ = getKWBMode();
    }
    void TearDown() override
    {
        setKWBMode(savedMode_);
        kwbtest::HostSession::end();
        ChpidTypeTests::TearDown();
    }

    // Names in pool index order, so a comparison also catches a type object added in the wrong
    // place.
    static std::vector<std::string> poolNames()
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < chpidtype_count(); ++i)
            names.emplace_back(chpidtype_ultoaByIndex(i));
        return names;
    }

    // Goes through the partner objects rather than raw codes, so it works only if every partner
    // has been linked to an object of the pool.
    static std::vector<uint32_t> partnerCodes(const tagHCHPIDTYPE* type)
    {
        std::vector<uint32_t> codes;
        for (uint32_t i = 0; i < HChpidType_getNumPartnerTypes(type); ++i)
            codes.push_back(HChpidType_getPartnerType(type, i)->ulCode);
        return codes;
    }

    // The host's table, read as at logon.
    void loadHostTable(FakeHost& host, std::vector<std::vector<uint8_t>> records)
    {
        // The reply must be queued before the load asks for it.
        host.homReplies.push_back({std::move(records), 0});
        // A failed ASSERT leaves only this helper; the calling test carries on with the table it
        // had.
        ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
    }

private:
    int32_t savedMode_ = 0;
};

TEST_F(ChpidTypePoolTests, TheBuiltInTableMakesOneObjectPerTypeWithItsPartners)
{
    // The list starts with one foreign member, 99, to show that allSet appends and returns the
    // length of the whole list: 1 while the pool is empty, then 1 + 23 = 24.
    OCL set = ocl_new(0);
    set = ocl_add(set, 99);
    EXPECT_EQ(HChpidType_allSet(&set), 1) << "an empty pool leaves the list as it was";
    EXPECT_EQ(chpidtype_count(), 0u);
    EXPECT_EQ(HChpidType_find(3), nullptr);

    ASSERT_TRUE(chpidTypeSet_populatePool());
    EXPECT_EQ(HChpidType_allSet(&set), 24);
    ocl_del(set);
    const std::vector<std::string> names = {"BL",  "BY",  "CNC", "CTC", "CVC", "IOC", "CFR", "CFS",
                                            "CBY", "YNK", "ISD", "FC",  "FCV", "CBR", "CBS", "ICR",
                                            "ICS", "OSD", "OSE", "OSC", "CIB", "OSM", "OSX"};
    EXPECT_EQ(poolNames(), names);

    const tagHCHPIDTYPE* ctc = HChpidType_find(4);
    ASSERT_NE(ctc, nullptr);
    EXPECT_STREQ(ctc->szName, "CTC");
    EXPECT_EQ(ctc->wStatus, HOBJS_INIT);
    EXPECT_EQ(ctc->ulFlags, CHPT_SCTC);
    EXPECT_EQ(partnerCodes(ctc), (std::vector<uint32_t>{3, 15}));
    EXPECT_EQ(HChpidType_getPartnerType(ctc, 1), HChpidType_find(15)) << "partners are the pool's objects";
    EXPECT_EQ(partnerCodes(HChpidType_find(7)), (std::vector<uint32_t>{8}));
    EXPECT_EQ(HChpidType_find(7)->ulCouplingCount, 1u);
    EXPECT_TRUE(partnerCodes(HChpidType_find(21)).empty());
    // CTC has two partners, at indexes 0 and 1, so 2 is the first index out of range; for the pool
    // of 23 below it is 23. Both are treated as program errors and not answered with null or an
    // empty name.
    EXPECT_INTERNAL_FAILURE(HChpidType_getPartnerType(ctc, 2));
    EXPECT_INTERNAL_FAILURE(chpidtype_ultoaByIndex(23));
    // Zero means "no default frame size" both for a type without one and for a CHPID whose type
    // has no object, so a caller cannot tell the two apart.
    EXPECT_EQ(HChpid_getDefaultMFS(ofType(4)), 0u);
    EXPECT_EQ(HChpid_getDefaultMFS(ofType(12)), 0u) << "no type object";
}

TEST_F(ChpidTypePoolTests, AFilesOwnTypeObjectsStayWhileTheTableIsTheBuiltInOne)
{
    ASSERT_TRUE(chpidTypeSet_populatePool());
    tagHCHPIDTYPE* cnc = HChpidType_find(3);
    // 77 is a marker: if the second populate rebuilt or refreshed the objects from the built-in
    // table, it would be lost.
    cnc->ulDefaultMFS = 77;
    ASSERT_TRUE(chpidTypeSet_populatePool());
    EXPECT_EQ(chpidtype_count(), 23u);
    EXPECT_EQ(HChpidType_find(3)->ulDefaultMFS, 77u) << "nothing was touched";
    EXPECT_EQ(HChpid_getDefaultMFS(ofType(3)), 77u);
}

// A host table updates the objects it has, adds its new types and leaves
// the ones it dropped; a type with frame sizes defaults to the host's first.
TEST_F(ChpidTypePoolTests, AHostTableUpdatesAddsAndKeepsDroppedTypes)
{
    ASSERT_TRUE(chpidTypeSet_populatePool());
    FakeHost host;
    kwbtest::FakeHostScope scope(host);
    // The lists are set up to part the flag from the data: type 3 has sizes but no CHPT_MFS in its
    // record, type 41 has the flag but no sizes, and only type 40 has both. Only 40 ends up with a
    // default.
    host.frameSizes[40] = {"2048", "4096"};
    host.frameSizes[3] = {"8192"};
    // CTC names type 40 as its partner two records before type 40 itself appears, so linking
    // partners must not depend on the order of the records.
    loadHostTable(host, {FakeHost::ctqRecord("CTC", 4, CHPT_SCTC, {}, {40}),
                         FakeHost::ctqRecord("CNC", 3, CHPT_SCTC | CHPT_OSD_PRIO, {}, {4}),
                         FakeHost::ctqRecord("FCX", 40, CHPT_SCTC | CHPT_MFS, {}, {4, 3}),
                         FakeHost::ctqRecord("QDZ", 41, CHPT_MFS, {}, {})});
    ASSERT_TRUE(chpidTypeSet_populatePool());

    // 23 objects plus the new types 40 and 41 give 25. The new ones go to the end, at indexes 23
    // and 24, and the indexes of the older types stay as they were.
    EXPECT_EQ(chpidtype_count(), 25u) << "the dropped types keep their objects";
    EXPECT_STREQ(chpidtype_ultoaByIndex(23), "FCX");
    EXPECT_STREQ(chpidtype_ultoaByIndex(24), "QDZ");
    // The host's partners replace the earlier ones: 3 and 15 are gone, only 40 is left.
    EXPECT_EQ(partnerCodes(HChpidType_find(4)), (std::vector<uint32_t>{40}));
    EXPECT_EQ(partnerCodes(HChpidType_find(40)), (std::vector<uint32_t>{4, 3}));
    EXPECT_EQ(HChpidType_find(3)->ulFlags, CHPT_SCTC | CHPT_OSD_PRIO);
    EXPECT_EQ(HChpid_getDefaultMFS(ofType(40)), 2048u) << "the first of the host's list";
    EXPECT_EQ(HChpid_getDefaultMFS(ofType(3)), 0u) << "a type without the frame size flag";
    EXPECT_EQ(HChpid_getDefaultMFS(ofType(41)), 0u) << "the host has no list for it";
    EXPECT_STREQ(HChpidType_find(15)->szName, "FCV");
    // Types 40 and 41 carry the frame size flag and both are new, so 2 types times 2 queries make
    // 4. Type 3 adds none.
    EXPECT_EQ(host.calls("hiMFSCount_chpidType"), 4) << "each flagged type at creation and at update";
}

TEST_F(ChpidTypePoolTests, TypesTheHostDoesNotKnowAreNamedAndThePoolIsLeft)
{
    ASSERT_TRUE(chpidTypeSet_populatePool());
    // Three types are in use and the host's table below knows only CNC, which leaves 10 and 11.
    // The pool holds many more types the host lacks, but they do not count because no CHPID has
    // them.
    ofType(10); // YNK
    ofType(11); // ISD
    ofType(3);
    FakeHost host;
    kwbtest::FakeHostScope scope(host);
    kwbtest::HostSession session;
    session.start(1, 9, 0); // below the level that knows every type
    setKWBMode(KWBMODE_NORMAL);
    loadHostTable(host, {FakeHost::ctqRecord("CNC", 3, CHPT_SCTC, {}, {}), FakeHost::ctqRecord("OSN", 50, 0, {}, {})});

    OCL unknown = ocl_new(0);
    EXPECT_EQ(HChpidType_unrecognisedSet(&unknown), 2) << "only the types CHPIDs use";
    ocl_del(unknown);
    {
        // The scripted answers end with this block, so the standalone call further down runs
        // without one for the box.
        kwbtest::ScriptedUser user;
        user.answerBox(IDOK, {std::string("QAV0610E The version of NLT on the host does not fully support the "
                                          "following CHPID types in this configuration file: YNK, ISD. KWB will "
                                          "refuse to open this configuration file when running online, however, "
                                          "you may open it in Standalone mode."),
                              std::nullopt, MB_OK | MB_ICONEXCLAMATION});
        EXPECT_FALSE(chpidTypeSet_populatePool());
    }
    EXPECT_EQ(HChpidType_find(50), nullptr) << "the pool is not touched";

    // Standalone the same file opens and the host's types join the pool.
    setKWBMode(KWBMODE_STANDALONE);
    // The table, the CHPIDs and the session are the same as in the refused call; the mode alone
    // decides.
    EXPECT_TRUE(chpidTypeSet_populatePool());
    EXPECT_NE(HChpidType_find(50), nullptr);
}

TEST_F(ChpidTypePoolTests, AHostThatKnowsEveryTypeIsNotAsked)
{
    ASSERT_TRUE(chpidTypeSet_populatePool());
    ofType(10);
    FakeHost host;
    kwbtest::FakeHostScope scope(host);
    kwbtest::HostSession session;
    // The host's table again lacks a type in use, YNK (10), but at this host level that does not
    // count as unknown: populating succeeds without a box, and none is scripted.
    session.start(2, 7, 0xFFFFFFFF);
    setKWBMode(KWBMODE_NORMAL);
    loadHostTable(host, {FakeHost::ctqRecord("CNC", 3, CHPT_SCTC, {}, {})});
    EXPECT_TRUE(chpidTypeSet_populatePool());
}

TEST_F(ChpidTypePoolTests, ChpidsOfOneTypeAreCollectedAndTypeZeroTakesAll)
{
    tagHCHPID* a = ofType(3);
    tagHCHPID* b = ofType(4);
    tagHCHPID* c = ofType(3);
    OCL set = ocl_new(0);
    EXPECT_EQ(hiHChpid_allSetByType(&set, 3), 2);
    EXPECT_EQ(hitest::membersOf(set), (std::vector<intptr_t>{hitest::v(a), hitest::v(c)}));
    // An empty result adds nothing and removes nothing, so the length stays at 2.
    EXPECT_EQ(hiHChpid_allSetByType(&set, 99), 2) << "no CHPID of the type leaves the list";
    // The list is not emptied between calls and members may repeat: a, c from the first call, then
    // a, b, c for type zero, 5 in all. That puts b at index 3.
    EXPECT_EQ(hiHChpid_allSetByType(&set, 0), 5);
    EXPECT_EQ(ocl_at(set, 3), hitest::v(b));
    ocl_del(set);
}

} // namespace
