// The spanned CHPID instances and the control-unit group rules, on the
// bundled sample and on the connection dialogs' small model: instances by
// key and the first one, static and managed connectivity, the group check
// with its warnings and questions, and the CUADD arrangement rule with
// every refusal it gives, none of them changing the model.
#include "main/connect/rchpids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "hi/hchpid.h"
#include "hi/hchpidhost.h"
#include "hi/hcuproc.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/rhkey.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "support/assert_hook.h"
#include "support/connection_fixture.h"
#include "support/sample_file.h"

namespace maintest {
namespace {

constexpr char kStaticWarning[] = "The selected set of control units cannot be connected as a group because they do "
                                  "not currently have the same static CHPID connectivity.";
constexpr char kUniqueWarning[] = "The selected set of control units cannot be connected as a group because they do "
                                  "not have unique default CUADD values.";
constexpr char kStaticQuestion[] =
    "The selected control units do not\nhave the same static CHPID connectivity.\nDo you wish to continue?";
// Shared start of the refusals that say which unit breaks the counting rule; the ones about a
// first unit without CUADD and about several CUADDs on one unit do not begin with it.
constexpr char kIntro[] = "The selected control units must be arranged such that\ndefined CUADD values are counting "
                          "upwards from the first selected CU.\nUnconnected control units are expected to 'fill the "
                          "gaps'.\n";

// A spanned CHPID has one object per channel subsystem, so the key needs css besides processor and
// number. Null means no such object was found; callers assert on the result before relying on it.
tagHCHPID* chpidByKey(const char* proc, uint32_t number, uint32_t css)
{
    RHKey key;
    RHKey_chpid(key, proc, number, css);
    return reinterpret_cast<tagHCHPID*>(HFind(key));
}

tagHCU* cuByKey(uint32_t number)
{
    RHKey key;
    RHKey_cu(key, number);
    return reinterpret_cast<tagHCU*>(HFind(key));
}

// SetUp leaves a null unit of work open, so a test can build its model at once. Tests that check
// what the user meets call ready() afterwards; the lookup tests run with the unit still open.
class RchpidsTest : public HostDialogTest {
protected:
    RchpidsTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // Reset here and again in TearDown, so that HFind does not answer from objects of another
        // test.
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    // The model is built, outside the undo: the user's turn.
    void ready()
    {
        // Objects added after this need a new uow_startNull and another ready(), as the CUADD
        // order tests do.
        uow_end("");
        dropUnits();
    }
    // The model in the open null unit; more may be added before ready().
    static void sample() { ASSERT_TRUE(kwbtest::readSampleFile()); }
    void small() { model.build(); }

    kwbtest::ConnectionFixture model;
};

TEST_F(RchpidsTest, ASpannedChpidsInstanceIsFoundByKeyAndAnyOtherChpidIsItsOwn)
{
    sample();
    tagHCHPID* plain = chpidByKey("PROCA", 0x20, 0);
    ASSERT_NE(plain, nullptr);
    // The channel subsystem has no effect on a CHPID that is not spanned: each number from 0 to 7
    // gives the CHPID itself back.
    for (uint32_t css = 0; css < 8; ++css)
        EXPECT_EQ(rchpids_chpidInCss(plain, css), plain) << css;
    tagHCHPID* spanned = chpidByKey("PROCB", 0x60, 0);
    ASSERT_NE(spanned, nullptr);
    // Mask bits count from the top: C0 is 1100 0000, which is channel subsystems 0 and 1.
    // Subsystem 2 would need bit 20, hence the null for it below.
    ASSERT_EQ(spanned->bCssMask, 0xC0);
    tagHCHPID* second = chpidByKey("PROCB", 0x60, 1);
    ASSERT_NE(second, nullptr) << "the sample holds the CSS-1 instance";
    ASSERT_NE(second, spanned);
    EXPECT_EQ(rchpids_chpidInCss(spanned, 0), spanned);
    EXPECT_EQ(rchpids_chpidInCss(spanned, 1), second);
    EXPECT_EQ(rchpids_chpidInCss(second, 0), spanned);
    EXPECT_EQ(rchpids_chpidInCss(spanned, 2), nullptr);
}

TEST_F(RchpidsTest, AChannelSubsystemOutsideTheMaskIsNotLookedUp)
{
    small();
    tagHCHPID* spanned = model.spanned.front();
    // A CHPID of the number in a channel subsystem 2, which the mask leaves
    // out: a lookup would find it.
    model.host.cs(model.p1, 2);
    tagHCHPID* stranger = model.host.chpid(model.p1, kwbtest::ConnectionFixture::kSpannedChpid, 2);
    // Shows that the key does lead to the stranger, so the null that follows can come from the
    // mask alone.
    ASSERT_EQ(chpidByKey("P1", kwbtest::ConnectionFixture::kSpannedChpid, 2), stranger);
    EXPECT_EQ(rchpids_chpidInCss(spanned, 2), nullptr);
    EXPECT_EQ(rchpids_chpidInCss(spanned, 3), model.spanned[2]);
}

TEST_F(RchpidsTest, TheFirstInstanceIsTheLowestChannelSubsystemsThatExists)
{
    small();
    // P1.41 in channel subsystems 0 and 1 of mask C0, without links.
    std::vector<tagHCHPID*> instances;
    for (uint32_t css : {0u, 1u})
        instances.push_back(model.host.chpid(model.p1, 0x41, css, 17, 4, 0xC0));
    EXPECT_EQ(rchpids_firstSpannedInstance(instances[1]), instances[0]);
    EXPECT_EQ(rchpids_firstSpannedInstance(model.spanned[2]), model.spanned[0]);
    EXPECT_EQ(rchpids_firstSpannedInstance(model.p2Chpid), model.p2Chpid) << "not spanned";

    // The remaining instance keeps mask C0, so the search still tries channel subsystem 0, finds
    // nothing there and goes on to 1.
    ASSERT_EQ(HObjs_unlink(model.p1, instances[0]), 0);
    ASSERT_EQ(HChpid_destroy(instances[0]), 0);
    EXPECT_EQ(rchpids_firstSpannedInstance(instances[1]), instances[1]) << "the CSS-0 instance deleted";
    // A mask of channel subsystems 0 and 2, neither of which has it.
    tagHCHPID* alone = model.host.chpid(model.p1, 0x42, 1, 17, 4, 0xA0);
    EXPECT_EQ(rchpids_firstSpannedInstance(alone), alone);
    EXPECT_INTERNAL_FAILURE(rchpids_firstSpannedInstance(nullptr));
}

class ConnectivityTest : public RchpidsTest {
protected:
    void SetUp() override
    {
        RchpidsTest::SetUp();
        small();
    }
    // A negative address makes a link without one: flag N and ulDLA 0. It differs from a real
    // address 00 by the flag alone, so a comparison of ulDLA by itself would take the two for
    // equal.
    tagHCUCHPID* link(tagHCU* cu, tagHCHPID* chpid, int32_t address)
    {
        tagHCUCHPID* l = model.host.cuChpid(cu, chpid);
        l->eDLAFlg = address >= 0 ? 'Y' : 'N';
        l->ulDLA = address >= 0 ? static_cast<uint32_t>(address) : 0;
        return l;
    }
    // Counts up from 3000, so two calls in one test give two control units, both still without
    // links.
    tagHCU* cu() { return model.host.cu(0x3000 + next_++); }

private:
    uint32_t next_ = 0;
};

TEST_F(ConnectivityTest, LinksSortByProcessorThenChpidThenLinkAddressWithNoneFirst)
{
    tagHCHPID* p1Other = model.host.chpid(model.p1, 0x30, 0);
    tagHCU* unit = cu();
    struct Case {
        tagHCHPID* a;
        int32_t addressA;
        tagHCHPID* b;
        int32_t addressB;
        int expected;
    };
    // The result is compared as exactly -1, 0 or 1, not by its sign. In the first row P1 decides
    // although P2's link address 05 is the lower one.
    const Case cases[] = {
        {model.spanned[0], 0x10, model.p2Chpid, 0x05, -1}, // P1 before P2 whatever the number
        {model.p2Chpid, 0x05, model.spanned[0], 0x10, 1},
        {p1Other, 0x20, model.spanned[0], 0x10, -1},        // CHPID 30 before 40
        {model.spanned[0], -1, model.spanned[0], 0x00, -1}, // no link address counts as -1
        {model.spanned[0], 0x11, model.spanned[0], 0x11, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rchpids_compareCuChpidLinks(link(unit, c.a, c.addressA), link(unit, c.b, c.addressB)), c.expected)
            << c.addressA << " against " << c.addressB;
}

TEST_F(ConnectivityTest, StaticConnectivityComparesTheSortedLinks)
{
    tagHCU* a = cu();
    tagHCU* b = cu();
    // a is linked to P1 first and b to P2 first. Compared in the order of creation the first pair
    // would already differ, so the links have to be sorted beforehand.
    link(a, model.spanned[0], 0x10);
    link(a, model.p2Chpid, 0x11);
    link(b, model.p2Chpid, 0x11);
    link(b, model.spanned[0], 0x10);
    EXPECT_TRUE(rchpids_sameStaticConnectivity(a, b)) << "the same links in another order";

    tagHCU* withAddress = cu();
    tagHCU* without = cu();
    link(withAddress, model.p2Chpid, 0x11);
    link(without, model.p2Chpid, -1);
    EXPECT_FALSE(rchpids_sameStaticConnectivity(withAddress, without));
    EXPECT_FALSE(rchpids_sameStaticConnectivity(a, withAddress)) << "two links against one";
    EXPECT_TRUE(rchpids_sameStaticConnectivity(cu(), cu())) << "no links on either";
}

TEST_F(ConnectivityTest, ManagedConnectivityComparesTheCountsAloneWhicheverProcessorsCarryThem)
{
    tagHPROC* p3 = model.host.proc("P3");
    tagHCU* a = cu();
    tagHCU* b = cu();
    // Sorted, the counts of a and b are both 0, 2. c has 1, 2 and differs. d has a single 2: its
    // total equals a's, but an attachment with count 0 still counts as an attachment.
    model.host.cuProc(a, model.p1, 0)->ulMngdChpidCount = 2;
    model.host.cuProc(a, model.p2, 0)->ulMngdChpidCount = 0;
    model.host.cuProc(b, model.p2, 0)->ulMngdChpidCount = 0;
    model.host.cuProc(b, p3, 0)->ulMngdChpidCount = 2;
    EXPECT_TRUE(rchpids_sameManagedConnectivity(a, b));
    tagHCU* c = cu();
    model.host.cuProc(c, model.p2, 0)->ulMngdChpidCount = 1;
    model.host.cuProc(c, p3, 0)->ulMngdChpidCount = 2;
    EXPECT_FALSE(rchpids_sameManagedConnectivity(a, c));
    tagHCU* d = cu();
    model.host.cuProc(d, p3, 0)->ulMngdChpidCount = 2;
    EXPECT_FALSE(rchpids_sameManagedConnectivity(a, d)) << "one attachment against two";
}

TEST_F(RchpidsTest, ControlUnitsOfOtherChpidsFailTheGroupCheckWithItsWarning)
{
    sample();
    ready();
    const std::vector<tagHCU*> cus = {cuByKey(0x1000), cuByKey(0x1100)};
    ASSERT_NE(cus[0], nullptr);
    ASSERT_NE(cus[1], nullptr);
    // With false the check reports by its result alone, so no answer is queued for a box.
    EXPECT_FALSE(rchpids_checkCuGroup(cus, false)) << "silently";
    user.answerBox(IDOK, box(kStaticWarning));
    expectStoreUnchanged([&] { EXPECT_FALSE(rchpids_checkCuGroup(cus, true)); });
}

TEST_F(RchpidsTest, TheSameLinksPassAndTwoEqualDefaultCuaddsFail)
{
    small();
    ready();
    const std::vector<tagHCU*> pair = {model.cus[0], model.cus[1]};
    // 255 twice is no duplicate, whereas 05 twice is refused below although the links still match.
    EXPECT_TRUE(rchpids_checkCuGroup(pair, true)) << "default CUADD 255 on both, no box";
    EXPECT_TRUE(rchpids_checkCuGroup({model.cus[2]}, true)) << "one control unit, compared with itself";
    EXPECT_TRUE(rchpids_checkCuaddOrder({model.cus[2]}, nullptr));
    model.cus[0]->ulDefaultCuAddr = 0x05;
    model.cus[1]->ulDefaultCuAddr = 0x05;
    user.answerBox(IDOK, box(kUniqueWarning));
    EXPECT_FALSE(rchpids_checkCuGroup(pair, true));
}

TEST_F(RchpidsTest, TheQuestionsYesGoesOnAtOnceAndNoStops)
{
    small();
    // Added while the null unit is still open, and without links, so its connectivity differs from
    // the first unit's.
    tagHCU* otherLinks = model.host.cu(0x1010);
    ready();
    // Would break rule U with the first, were it looked at.
    tagHCU* sameCuadd = model.cus[1];
    model.cus[0]->ulDefaultCuAddr = 0x05;
    sameCuadd->ulDefaultCuAddr = 0x05;
    // The unit with other links stands before the one with the equal CUADD, so the question comes
    // first. Yes returns true without a look at the third unit, where 05 against 05 would have
    // failed.
    const std::vector<tagHCU*> cus = {model.cus[0], otherLinks, sameCuadd};
    user.answerBox(IDYES,
                   kwbtest::BoxMatch{kStaticQuestion, std::string(main_getCaption()), MB_YESNO | MB_ICONWARNING});
    EXPECT_TRUE(rchpids_confirmCuGroup(cus, nullptr));
    user.answerBox(IDNO, box(kStaticQuestion));
    EXPECT_FALSE(rchpids_confirmCuGroup(cus, nullptr));
    EXPECT_TRUE(rchpids_confirmCuGroup({model.cus[2], model.cus[3]}, nullptr)) << "a proper group, no question";
}

// The CUADD arrangement rule on control units 1000, 1001, ... attached to
// the processors with these CU addresses: none is unconnected, kNone a
// connected one without a CUADD.
class CuaddOrderTest : public RchpidsTest {
protected:
    static constexpr int32_t kNone = -1;

    void SetUp() override
    {
        RchpidsTest::SetUp();
        small();
        ready();
    }
    // One inner list per control unit, one entry per attachment: {{0x10}, {}, {0x12}} gives 1000
    // with CUADD 10, 1001 unattached and 1002 with CUADD 12. It needs an open unit of work.
    std::vector<tagHCU*> units(const std::vector<std::vector<int32_t>>& cuAddrs)
    {
        std::vector<tagHCU*> cus;
        for (const std::vector<int32_t>& addresses : cuAddrs) {
            tagHCU* cu = model.host.cu(0x1000 + static_cast<uint32_t>(cus.size()));
            cu->ulDefaultCuAddr = 255;
            tagHPROC* procs[] = {model.p1, model.p2};
            for (size_t i = 0; i < addresses.size(); ++i) {
                tagHCUPROC* a = model.host.cuProc(cu, procs[i % 2], 0);
                // The not-set value means no CUADD just because the given flag is NO; with YES the
                // same value is address FF, as the last test uses it.
                a->ulCuAddr = addresses[i] == kNone ? HCUPROCLINK_CUA_NOTSET : static_cast<uint32_t>(addresses[i]);
                a->bCuAddrGiven = HCUPROC_GIVEN_NO;
            }
            cus.push_back(cu);
        }
        return cus;
    }
};

TEST_F(CuaddOrderTest, CuaddsCountUpFromTheFirstWithUnconnectedUnitsFillingTheGaps)
{
    struct Case {
        const char* what;
        std::vector<std::vector<int32_t>> cuAddrs;
        std::string warning; // empty: accepted
    };
    // With an unconnected unit in the selection, the expected CUADD is the first one plus the
    // position, in hex: 10 + 2 = 12 fits, 11 in that place does not, and FE + 2 = 100 passes FF.
    // Without a gap to fill, 10 beside 10 is accepted.
    const Case cases[] = {
        {"a proper group", {{0x05}, {0x06}}, ""},
        {"10, gap, 12", {{0x10}, {}, {0x12}}, ""},
        {"10, gap, 11",
         {{0x10}, {}, {0x11}},
         std::string(kIntro) + "Control unit 1002 with CUADD 11 violates this rule (expected CUADD is 12)."},
        {"FE and two gaps",
         {{0xFE}, {}, {}},
         std::string(kIntro) + "Control unit 1002 violates this rule (target CUADD would exceed FF)."},
        {"a connected unit without CUADD",
         {{0x10}, {kNone}, {}},
         std::string(kIntro) + "Control unit 1001 violates this rule (connected, but no CUADD defined)."},
        {"the first without CUADD, a later one with",
         {{kNone}, {0x07}, {}},
         "If the first selected control unit has no CUADD defined,\nthen only control units without CUADD are "
         "allowed in the selection.\nHowever, control unit 1001 has CUADD 07 defined."},
        {"two CUADDs on the first",
         {{0x01, 0x02}, {}},
         "All selected control units must have at most one defined CUADD.\nControl unit 1000 has multiple CUADDs "
         "defined."},
        {"the first unconnected, a later one with CUADD", {{}, {0x05}, {}}, ""},
        {"every unit connected", {{0x10}, {0x10, 0x10}}, ""},
        {"no unit with CUADD", {{kNone}, {}, {kNone}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Building the next case's units needs a null unit again, since ready() has closed the one
        // before.
        uow_startNull(__FILE_NAME__, __LINE__);
        const std::vector<tagHCU*> cus = units(c.cuAddrs);
        ready();
        // Queued just for a refusal; the pending count at the end then shows that the box did
        // appear.
        if (!c.warning.empty())
            user.answerBox(IDOK, kwbtest::BoxMatch{c.warning, std::nullopt, MB_OK | MB_ICONWARNING});
        expectStoreUnchanged([&] { EXPECT_EQ(rchpids_checkCuaddOrder(cus, nullptr), c.warning.empty()); });
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(CuaddOrderTest, AnAddressFFGivenCountsAsDefined)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    const std::vector<tagHCU*> cus = units({{0x10}, {}, {0x12}});
    tagHCUPROC* ff = kwbtest::ConnectionFixture::attachment(cus[2], model.p1);
    // Without the flag this unit would count as connected without a CUADD and get another text;
    // with it the value reads as FF, which is not the expected 10 + 2 = 12.
    ff->bCuAddrGiven = HCUPROC_GIVEN_YES;
    ff->ulCuAddr = HCUPROCLINK_CUA_NOTSET;
    ready();
    user.answerBox(
        IDOK, box(std::string(kIntro) + "Control unit 1002 with CUADD FF violates this rule (expected CUADD is 12)."));
    EXPECT_FALSE(rchpids_checkCuaddOrder(cus, nullptr));
}

} // namespace
} // namespace maintest
