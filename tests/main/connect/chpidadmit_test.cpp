// CHPID admission and the link address of a new attachment on the bundled
// sample (control unit 1000 below director 61's link 18 through interface
// A and director 62's through B): the refusals with their texts, the
// spanned CHPID admitted through another channel subsystem, the one-port
// check, the link address without, with one and with several candidates,
// the cancelled port choice and the missing switch address, the question
// before one-byte links turn two-byte, the CU address a processor takes
// with its first CHPID in multiple-CU mode, and a page rebuilt with what
// another page changed.
#include "main/connect/chpidadmit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <plat/msgbox.h>
#include <plat/prsht.h>

#include "di/dirchain.h"
#include "di/hcuchpidlist.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/routesearch.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hostdlg_fixture.h"
#include "main/connect/linkaddress.h"
#include "main/connect/procconn.h"
#include "main/mainlib.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "support/pools_fixture.h"

namespace maintest {
namespace {

// The tests set up a connection in a loaded configuration and then ask admission and the link
// address choice about it, either directly through a page object or by driving the real dialog. A
// dialog or message box answer is registered before the call that raises it, and the script runs
// while that call is still inside the dialog. Switch types, switch addresses and chained ports
// decide the outcome, so the port cache is emptied whenever types or chaining change. The pages of
// a test share one CHPID list and one connection context. The second fixture repeats this on a
// small model built in code, for a CHPID with several instances.
class ChpidAdmitTest : public ProcConnTest {
protected:
    // The base set-up comes first because the control unit, interface and switch lookups need the
    // loaded sample. The CHPID list is built last, for the unit found here.
    void SetUp() override
    {
        ProcConnTest::SetUp();
        unit = cu(0x1000);
        interfaceA = cuInt(unit, "A");
        interfaceB = cuInt(unit, "B");
        list = std::make_unique<HCuChpidList>(unit);
        // The sample's fibre CHPIDs take their ports in the fabric of Lurke
        // directors; director 61 has switch address 61.
        for (uint32_t number : {0x61u, 0x62u})
            std::strcpy(hswitch(number)->ulSwitchUnit, "6512");
        // The unit strings just written influence how ports are joined, so answers cached under
        // the earlier strings must go. The same call follows the chaining of directors and the
        // later change of unit strings for that reason.
        dir_clearPortPortCache();
        // The switch address becomes the high byte of a two-byte link address: 61 with port 18
        // gives 6118. Director 62 gets none here, so a test that expects 6218 has to set it
        // itself.
        hswitch(0x61)->eSwitchAddrPresent = 'Y';
        hswitch(0x61)->ulSwitchAddr = 0x61;
    }
    void TearDown() override
    {
        // The cache is emptied before the base takes the configuration down, so no result about
        // this test's ports reaches the next one.
        dir_clearPortPortCache();
        ProcConnTest::TearDown();
    }
    // Directors 61 and 62 chained through their ports 25.
    void chainDirectors()
    {
        // The chaining has a null unit of its own, ended and dropped before the test continues, so
        // the test's own unit starts without the set-up's changes in it.
        uow_startNull(__FILE_NAME__, __LINE__);
        kwbtest::chainDirPorts(kwbtest::ConnectionFixture::dirPort(hswitch(0x61)->lpDir, 0x25),
                               kwbtest::ConnectionFixture::dirPort(hswitch(0x62)->lpDir, 0x25));
        uow_end("");
        dropUnits();
        // The new cable between the two ports 25 changes what director 61 can reach, so results
        // from before the chaining no longer hold.
        dir_clearPortPortCache();
    }
    // A page of the CHPID's processor for the unit, through the interface.
    std::unique_ptr<ReachableProcessorTab> pageFor(tagHCHPID* c, tagCUINT* through)
    {
        // The source goes into the context before the page is built from it; a null interface
        // stands for a connection to the unit as a whole. The page is handed plain pointers to the
        // fixture's list and context, so it must not outlive them.
        context.setSource(reinterpret_cast<tagPHYSOBJ*>(through), 0);
        return std::make_unique<ReachableProcessorTab>(hcpOf(c), std::vector<tagHCU*>{unit}, list.get(), &context);
    }
    // Adds the CHPID from the Reachable list of the page shown: its row in
    // Connected as drawn, empty when it was not offered or not added.
    static std::string addFromReachable(kwbtest::Dialog& d, tagHCHPID* c)
    {
        // The row is found by the CHPID pointer kept as item data, not by its text, so the search
        // does not depend on how the row is drawn. It stays -1 when the CHPID is not offered.
        int row = -1;
        for (int i = 0, n = static_cast<int>(SendMessage(d.item(RCHPIDS_IDC_REACHABLE), LB_GETCOUNT, 0, 0)); i < n; ++i)
            if (d.itemData(RCHPIDS_IDC_REACHABLE, i) == reinterpret_cast<LPARAM>(c))
                row = i;
        if (row < 0) {
            // A non-fatal failure is used so that the calling script goes on to its cancel and the
            // dialog closes. The empty string then fails the caller's checks of the text as well.
            ADD_FAILURE() << "not offered";
            return {};
        }
        d.select(RCHPIDS_IDC_REACHABLE, row);
        d.click(RCHPIDS_IDC_ADD);
        kwbtest::Dialog page(GetParent(d.item(RCHPIDS_IDC_CONNECTED)));
        // The added CHPID is expected to be the selected row in Connected after Add, and that
        // selection is what leads to its drawn text. A negative selection means that nothing was
        // added.
        const int at = d.selection(RCHPIDS_IDC_CONNECTED);
        if (at < 0) {
            ADD_FAILURE() << "not added";
            return {};
        }
        return page.drawnRows(RCHPIDS_IDC_CONNECTED).at(static_cast<size_t>(at)).text;
    }
    // The unit and its two interfaces belong to the configuration; the fixture just points at them
    // and frees nothing.
    tagHCU* unit = nullptr;
    tagCUINT* interfaceA = nullptr;
    tagCUINT* interfaceB = nullptr;
    // Pages made by pageFor work on this list through a plain pointer. It is created anew in each
    // SetUp, so additions in one test are not seen by another.
    std::unique_ptr<HCuChpidList> list;
};

TEST_F(ChpidAdmitTest, AdmissionRefusesWithTheReasonOrAdmits)
{
    tagHCHPID* linkedViaA = chpid("PROCA", 0x20);
    // Without a dynamic switch no link address is needed, so the three cases of this CHPID turn on
    // the interface it is already linked through and on nothing else.
    linkedViaA->eDynamicSwIdPresent = 'N';
    struct Case {
        const char* name;
        tagHCHPID* chpid;
        tagCUINT* through;
        const char* warning; // null: admitted
    };
    // The text is held in a named string because the case table keeps just its c_str() pointer,
    // which has to stay valid through the loop.
    const std::string otherInterface =
        "This CHPID may not be included because it already has access to control unit 1000 via 0.CA0.A.";
    const Case cases[] = {
        {"linked through A, offered through B", linkedViaA, interfaceB, otherInterface.c_str()},
        {"linked through A, offered without interface", linkedViaA, nullptr, nullptr},
        {"linked through A, offered through A", linkedViaA, interfaceA, nullptr},
        {"director 61 towards B's director", chpid("PROCA", 0x22), interfaceB,
         "This CHPID may not be included because there is no physical path to the control unit that passes "
         "through dynamic switch 61."},
        {"director 61 towards A", chpid("PROCA", 0x22), interfaceA, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = pageFor(c.chpid, c.through);
        // With false the question must be answered silently: no box has been prepared at this
        // point, even for the cases that are refused.
        EXPECT_EQ(page->canIncludeChpid(c.chpid, false), c.warning == nullptr);
        if (c.warning != nullptr)
            user.answerBox(IDOK, {c.warning, std::nullopt, MB_OK | MB_ICONWARNING});
        // With true the answer must be the same, but a refusal now also shows its reason. Asking
        // both ways proves that the flag affects the message and not the decision.
        EXPECT_EQ(page->canIncludeChpid(c.chpid, true), c.warning == nullptr);
        // A prepared box that was not used would still be pending, so zero shows that the warning
        // really appeared.
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(ChpidAdmitTest, OnePortIsAdmittedOnlyWhenItsLinkAddressServes)
{
    // PROCA.22 reaches interface A through director 61's port 18 alone,
    // whose two-byte link address needs the switch address.
    tagHCHPID* c = chpid("PROCA", 0x22);
    const auto page = pageFor(c, interfaceA);
    EXPECT_TRUE(page->canIncludeChpid(c, false));
    // The same page object is asked again after the flag has changed. The answer has to turn from
    // true to false, so admission must read the switch record at the time of the call and not keep
    // what it saw at construction.
    hswitch(0x61)->eSwitchAddrPresent = 'N';
    EXPECT_FALSE(page->canIncludeChpid(c, false));
}

TEST_F(ChpidAdmitTest, TheLinkAddressIsThePortInTheFormTheConnectionNeeds)
{
    tagHCHPID* c = chpid("PROCA", 0x22);
    LinkAddressChoice choice;
    ASSERT_TRUE(rchpids_chooseLinkAddress(window(), c, interfaceA, unit, choice));
    EXPECT_TRUE(choice.hasLinkAddress);
    EXPECT_TRUE(choice.twoByte);
    // Director 61's switch address is the high byte and port 18 the low byte: 0x61 * 0x100 + 0x18
    // = 0x6118.
    EXPECT_EQ(choice.linkAddress, 0x6118u);

    tagHSWITCH* sw = hswitch(0x61);
    sw->eSwitchAddrPresent = 'N';
    // One port is left as candidate, but its high byte is now missing. The call must name the
    // director that lacks the address and return false instead of falling back to the one-byte
    // form.
    user.answerBox(IDOK, {nameObjectBarTextPtr(sw->lpDir) +
                              std::string(" must be given a switch address before this connection can be completed."),
                          std::nullopt, MB_OK | MB_ICONWARNING});
    EXPECT_FALSE(rchpids_chooseLinkAddress(window(), c, interfaceA, unit, choice));
}

TEST_F(ChpidAdmitTest, WithoutADynamicSwitchTheAttachmentHasNoLinkAddress)
{
    tagHCHPID* c = chpid("PROCA", 0x22);
    c->eDynamicSwIdPresent = 'N';
    // The choice starts with values that are all wrong for this case, so the checks below prove
    // that a successful call resets the three fields and does not leave what the caller had in
    // them.
    LinkAddressChoice choice{true, 7, true};
    ASSERT_TRUE(rchpids_chooseLinkAddress(window(), c, nullptr, unit, choice));
    EXPECT_FALSE(choice.hasLinkAddress);
    EXPECT_EQ(choice.linkAddress, 0u);
    EXPECT_FALSE(choice.twoByte);
}

TEST_F(ChpidAdmitTest, AReachableChpidThatAdmissionRefusesIsDrawnInTheGreyPass)
{
    tagHCHPID* c = chpid("PROCA", 0x22);
    context.begin();
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        // The script is entered on the summary page and has to bring the first processor page to
        // the front before its lists can be looked up and drawn.
        SendMessage(d.hwnd(), PSM_SETCURSEL, 0, 0);
        kwbtest::Dialog page(GetParent(d.item(RCHPIDS_IDC_REACHABLE)));
        // Each call draws the list again, so the result shows the admission state of that moment.
        // It is empty when the CHPID has no row, which the assertions check before they read the
        // grey flag.
        auto rowOf = [&](int listId) -> std::optional<kwbtest::DrawnRow> {
            const std::vector<kwbtest::DrawnRow> rows = page.drawnRows(listId);
            for (size_t i = 0; i < rows.size(); ++i)
                if (page.itemData(listId, static_cast<int>(i)) == reinterpret_cast<LPARAM>(c))
                    return rows[i];
            return std::nullopt;
        };
        ASSERT_TRUE(rowOf(RCHPIDS_IDC_REACHABLE).has_value());
        EXPECT_FALSE(rowOf(RCHPIDS_IDC_REACHABLE)->grey) << "its one port's link address serves";
        // Without the switch address the one port serves no more.
        hswitch(0x61)->eSwitchAddrPresent = 'N';
        ASSERT_TRUE(rowOf(RCHPIDS_IDC_REACHABLE).has_value());
        EXPECT_TRUE(rowOf(RCHPIDS_IDC_REACHABLE)->grey);
        // The missing switch address must grey rows in Reachable and nowhere else; CHPIDs already
        // in Connected are still drawn normally.
        for (const kwbtest::DrawnRow& row : page.drawnRows(RCHPIDS_IDC_CONNECTED))
            EXPECT_FALSE(row.grey) << row.text;
        d.cancel();
    });
    rchpids_editProcessorConnections(window(), {unit}, &context);
}

TEST_F(ChpidAdmitTest, AProcessorsFirstChpidTakesTheHighestCuAddressInMultipleCuMode)
{
    tagHCP* first = hcpOf(chpid("PROCA", 0x20));
    tagHCP* second = hcpOf(chpid("PROCB", 0x30));
    tagHCP* third = hcpOf(chpid("PROCB", 0x40, 1));
    struct Case {
        const char* name;
        bool multipleCus;
        bool addresses;
        uint32_t expected; // 255: none set
    };
    const Case cases[] = {
        {"option on", true, true, 0x05},
        {"option off", false, true, 255},
        {"no address anywhere", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HCuChpidList fresh(unit);
        // The three processors start with no address, so whatever the sample defines for them
        // cannot influence the result. The value 255 together with cuAddrIsSet() being false means
        // none.
        for (tagHCP* h : {first, second, third})
            fresh.find(h).setCuAddr(255, false);
        if (c.addresses) {
            fresh.find(first).setCuAddr(0x03, false);
            fresh.find(second).setCuAddr(0x05, false);
        }
        // The option is program-wide, so its earlier value is put back right after the call and
        // before the checks.
        const int32_t before = getMultiCus();
        setMultiCus(c.multipleCus ? 1 : 0);
        // With addresses 03 and 05 on the other two processors the third gets 05, the highest in
        // use and not the next free one. With no address anywhere it gets 0, and with the option
        // off it stays unset.
        rchpids_defaultCuaddForMultipleCus(fresh, nullptr, third);
        setMultiCus(before);
        EXPECT_EQ(fresh.find(third).cuAddrIsSet(), c.expected != 255);
        if (c.expected != 255) {
            EXPECT_EQ(fresh.find(third).getCuAddr(), c.expected);
        }
    }
}

TEST_F(ChpidAdmitTest, ThePortsOfAFabricAreTheUsersChoiceAndACancelledChoiceMakesNoAttachment)
{
    // Directors 61 and 62 chained into one fabric through their ports 25:
    // PROCA.22 reaches control unit 1000's links on both.
    chainDirectors();
    // Director 62 needs an address too, since its port 18 is offered as 6218.
    hswitch(0x62)->eSwitchAddrPresent = 'Y';
    hswitch(0x62)->ulSwitchAddr = 0x62;
    tagHCHPID* c = chpid("PROCA", 0x22);
    EXPECT_TRUE(pageFor(c, nullptr)->canIncludeChpid(c, false)) << "two ports need no check";
    LinkAddressChoice choice;
    std::vector<std::string> offered;
    user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& d) {
        // A drawn row starts with a tab and four hex digits, so the first five characters hold the
        // link address and leave out the columns that follow.
        for (const kwbtest::DrawnRow& row : d.drawnRows(LINKADDR_IDC_PORTS))
            offered.push_back(row.text.substr(0, 5));
        d.cancel();
    });
    EXPECT_FALSE(rchpids_chooseLinkAddress(window(), c, nullptr, unit, choice));
    EXPECT_EQ(offered, (std::vector<std::string>{"\t6118", "\t6218"}));
    // The second run relies on the order checked just above: row 0 is 6118. The same choice object
    // is used again, which shows that the cancelled run does not disturb a later one.
    user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(LINKADDR_IDC_PORTS, 0);
        d.ok();
    });
    ASSERT_TRUE(rchpids_chooseLinkAddress(window(), c, nullptr, unit, choice));
    EXPECT_TRUE(choice.hasLinkAddress && choice.twoByte);
    EXPECT_EQ(choice.linkAddress, 0x6118u);
}

TEST_F(ChpidAdmitTest, AddOnThePageThroughInterfaceATakesDirector61sPort18AsLinkAddress6118)
{
    tagHCHPID* c = chpid("PROCA", 0x22);
    // The source is set before begin() opens the unit, and both come before the dialog. With an
    // interface as source the single page is scripted here, while the tests without a source
    // script the summary page.
    context.setSource(reinterpret_cast<tagPHYSOBJ*>(interfaceA), 0);
    context.begin();
    user.answerDialog(RCHPIDS_PAGE, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING),
                  "PROCA.0 CHPIDs connected to control unit 1000 via " + std::string(nameObjectBarTextPtr(interfaceA)));
        const std::string drawn = addFromReachable(d, c);
        EXPECT_TRUE(drawn.starts_with("\t22")) << drawn;
        EXPECT_TRUE(drawn.ends_with("\t6118")) << drawn;
        d.cancel();
    });
    EXPECT_FALSE(rchpids_editProcessorConnections(window(), {unit}, &context));
    context.backout();
}

// PROCA.22, whose links use one-byte link addresses, added through
// interface B of director 62, which it reaches only across the chain from
// its own director 61: the link needs two bytes, and OK asks first.
TEST_F(ChpidAdmitTest, NoToTheTwoByteQuestionKeepsThePageAndChangesNothing)
{
    chainDirectors();
    hswitch(0x62)->eSwitchAddrPresent = 'Y';
    hswitch(0x62)->ulSwitchAddr = 0x62;
    tagHCHPID* c = chpid("PROCA", 0x22);
    tagHCU* other = cu(0x1100);
    linkOnTheHost(other, c);
    // This older link to control unit 1100 uses the one-byte address 18. It is what raises the
    // question: the new link needs 6218, and the CHPID's existing one-byte link would have to
    // change with it.
    tagHCUCHPID* oneByte = HCuChpid_find(other, c);
    ASSERT_NE(oneByte, nullptr);
    oneByte->eDLAFlg = 'Y';
    oneByte->eDLA2ByteFlg = 'N';
    oneByte->ulDLA = 0x18;
    begin(interfaceB);
    // Linking control unit 1100 belongs to the set-up, so the log is emptied here and the later
    // check covers the dialog alone.
    fake.clearLog();
    // The comparison includes the backout, so it covers the page's own changes as well as anything
    // the unit had to restore.
    kwbtest::expectStoreUnchanged([&] {
        user.answerDialog(RCHPIDS_PAGE, [&](kwbtest::Dialog& d) {
            const std::string drawn = addFromReachable(d, c);
            kwbtest::Dialog page(GetParent(d.item(RCHPIDS_IDC_CONNECTED)));
            EXPECT_TRUE(drawn.ends_with("\t6218")) << drawn;
            user.answerBox(IDNO, {"CHPID " + std::string(nameObjectBarTextPtr(c)) +
                                      " will be converted to use 2-byte link addresses.\r\n\r\nDo you still want to "
                                      "proceed?",
                                  std::nullopt, MB_YESNO});
            // Answering No must bring control back into the script with the page still open. A
            // separate cancel is then needed to leave it, and the edit call returns false.
            d.ok();
            EXPECT_EQ(user.pending(), 0u) << "the question was asked";
            EXPECT_TRUE(IsWindow(page.hwnd())) << "the page stays";
            d.cancel();
        });
        EXPECT_FALSE(rchpids_editProcessorConnections(window(), {unit}, &context));
        context.backout();
    });
    EXPECT_EQ(fake.log(), std::vector<std::string>{}) << "nothing reached the host";
    EXPECT_EQ(HCuChpid_find(unit, c), nullptr);
}

TEST_F(ChpidAdmitTest, OfTwoPortsTheOneWhoseProposedRouteIsDefinedIsTakenWithoutAsking)
{
    // Director 61 chained to 62 as the sample's plain directors, PROCA.22 of
    // a plain serial type.
    chainDirectors();
    // This replaces the unit strings from SetUp, and the cache is emptied again after it because
    // chainDirectors cleared it under the earlier ones.
    for (uint32_t number : {0x61u, 0x62u})
        std::strcpy(hswitch(number)->ulSwitchUnit, "2032");
    dir_clearPortPortCache();
    tagHCHPID* c = chpid("PROCA", 0x22);
    c->ulType = 17;
    // The candidates: port 18 (its link to interface A) and port 25 (the
    // chain to director 62, whose link 18 leads to interface B).
    OclTemplate<tagDIRLINK> links(8);
    segment_dirLinkSet(HCu_findSegment(unit), links.getOclRef());
    OclTemplate<tagHPORT> ports(8);
    // Two candidates are proved first; with a single one the call below would succeed without
    // choosing, and the test would show nothing. No dialog is scripted, as none may appear.
    ASSERT_EQ(HChpid_getDLAHPortSet(c, links.getOcl(), 2, 2, ports.getOclRef()), 2);
    LinkAddressChoice choice;
    ASSERT_TRUE(rchpids_chooseLinkAddress(window(), c, nullptr, unit, choice));
    EXPECT_TRUE(choice.hasLinkAddress);
    // The route chosen stays within director 61, so the port number 18 alone is enough and the
    // address has no switch part, unlike 6118 in the fabric tests.
    EXPECT_FALSE(choice.twoByte);
    EXPECT_EQ(choice.linkAddress, 0x18u);
}

TEST_F(ChpidAdmitTest, ALurkeChpidIsAskedForItsPortEvenWhereOneProposedRouteIsDefined)
{
    // Directors 61 and 62 chained into one fabric through their ports 25:
    // PROCA.20, linked to control unit 1000 through director 61's port 18,
    // reaches its links on both.
    chainDirectors();
    hswitch(0x62)->eSwitchAddrPresent = 'Y';
    hswitch(0x62)->ulSwitchAddr = 0x62;
    tagHCHPID* c = chpid("PROCA", 0x20);
    ASSERT_TRUE(HChpid_isLurke(c));
    // The condition that settles the choice silently for a plain serial CHPID is proved to hold
    // here too, so the dialog below can be put down to the CHPID's type.
    const std::unique_ptr<IRouteList> routes = HCuChpid_getProposedRoutes(c, unit, true, 0x18, false);
    ASSERT_GT(routes->size(), 0);
    ASSERT_TRUE(routes->at(0)->isDefined()) << "the route through port 18 is the link's";
    std::vector<std::string> offered;
    user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& d) {
        for (const kwbtest::DrawnRow& row : d.drawnRows(LINKADDR_IDC_PORTS))
            offered.push_back(row.text.substr(0, 5));
        // Row 1 is port 6218, not the port 18 whose route is already defined. A silent pick of the
        // defined route would give 6118 and fail the last check.
        d.select(LINKADDR_IDC_PORTS, 1);
        d.ok();
    });
    LinkAddressChoice choice;
    ASSERT_TRUE(rchpids_chooseLinkAddress(window(), c, nullptr, unit, choice));
    EXPECT_EQ(offered, (std::vector<std::string>{"\t6118", "\t6218"}));
    EXPECT_EQ(choice.linkAddress, 0x6218u) << "the user's choice";
}

// On the connection dialogs' small model: P1.0.40's path cabled to port 04
// of director 1A, whose link 10 has control unit 1000's interface A below;
// the instances of P1's spanned CHPID 40 in channel subsystems 1 and 3 have
// no path of their own.
class SpannedAdmissionTest : public HostDialogTest {
protected:
    SpannedAdmissionTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The lookup tables are reset before the model is built and again in TearDown, so that a
        // search cannot return objects of another configuration.
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        kwbtest::hangCableEnd(model.spanned.front()->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x04));
        // The interface is reached by the first entry at each level: segment, then CA, then
        // interface. Cabling it to link 10 completes the path from the first instance through
        // director 1A.
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(model.c1->vlaSegments, 0));
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0));
        kwbtest::hangCableEnd(kwbtest::ConnectionFixture::dirLink(model.dir1A, 0x10),
                              reinterpret_cast<void*>(vla_get(ca->vlaCuInts, 0)));
        // All three instances name the same dynamic switch, so they differ in having a path of
        // their own and not in this setting.
        for (tagHCHPID* instance : model.spanned) {
            instance->eDynamicSwIdPresent = 'Y';
            instance->ulDynamicSwId = 0x1A;
        }
        uow_end("");
        dropUnits();
        dir_clearPortPortCache();
    }
    void TearDown() override
    {
        dropUnits();
        dir_clearPortPortCache();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }

    kwbtest::ConnectionFixture model;
};

TEST_F(SpannedAdmissionTest, AnInstanceWithoutPortIsAdmittedThroughTheFirstOtherInstanceThatHasOne)
{
    tagHCHPID* css1 = model.spanned[1];
    const struct {
        const char* name;
        // Channel subsystem 0 is the highest bit, so 0x50 is 0x40 for subsystem 1 plus 0x10 for
        // subsystem 3. That mask leaves out the one instance with a path, and the admission it
        // would lend is refused.
        uint8_t mask;
        bool admitted;
    } cases[] = {
        {"CSS 0 in the mask", kwbtest::ConnectionFixture::kSpannedMask, true},
        {"only CSS 1 and 3 in the mask", 0x50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (tagHCHPID* instance : model.spanned)
            instance->bCssMask = c.mask;
        HCuChpidList list(model.cus.front());
        ConnectionContext context;
        const ReachableProcessorTab page(HChpid_getHCP(css1), {model.cus.front()}, &list, &context);
        EXPECT_EQ(page.canIncludeChpid(css1, false), c.admitted);
        EXPECT_TRUE(page.canIncludeChpid(model.spanned.front(), false)) << "the instance with the path";
    }
}

TEST_F(SpannedAdmissionTest, AnInstanceWithoutPortShowsThePortOfItsFirstInstance)
{
    tagHCHPID* first = model.spanned.front();
    uow_startNull(__FILE_NAME__, __LINE__);
    EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x04), first), 0);
    uow_end("");
    dropUnits();
    // The instance shown has no port itself, so the 1A.04 found in its row further down must come
    // from the first instance.
    ASSERT_EQ(model.spanned[1]->lpHPort, nullptr);
    ConnectionContext context;
    context.begin();
    std::vector<std::string> rows;
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        // P1.0's page first, then channel subsystem 1's.
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        kwbtest::Dialog page(GetParent(d.item(RCHPIDS_IDC_HEADING)));
        EXPECT_EQ(page.text(RCHPIDS_IDC_HEADING), "P1.1 CHPIDs connected to control unit 1000");
        for (const kwbtest::DrawnRow& row : page.drawnRows(RCHPIDS_IDC_REACHABLE))
            rows.push_back(row.text);
        d.cancel();
    });
    rchpids_editProcessorConnections(window(), {model.cus.front()}, &context);
    context.backout();
    ASSERT_EQ(rows.size(), 1u) << "the CSS-1 instance of 40";
    EXPECT_EQ(rows.front().rfind("\t40\t", 0), 0u) << rows.front();
    EXPECT_NE(rows.front().find("\t1A.04\t1A"), std::string::npos) << rows.front();
}

// The pages share the CHPID list and the show settings: what the user
// changed on one page is there when another page is shown again.
TEST_F(SpannedAdmissionTest, APageShownAgainIsRebuiltWithWhatAnotherPageChanged)
{
    tagHCHPID* css1 = model.spanned[1];
    ConnectionContext context;
    context.begin();
    // The settings are returned by reference and shared by the pages, so a copy is kept and
    // written back at the end. Partitions are switched off first to give a one-line row height to
    // compare with.
    const PageSettings before = rchpids_pageSettings();
    rchpids_pageSettings().showPartitions = false;
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        // The page is looked up again after each switch, through the heading control, so the
        // script works on the page now in front.
        auto show = [&](int index) {
            SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
            return kwbtest::Dialog(GetParent(d.item(RCHPIDS_IDC_HEADING)));
        };
        auto rowHeight = [](kwbtest::Dialog& page, int listId) {
            return SendMessage(page.item(listId), LB_GETITEMHEIGHT, 0, 0);
        };
        kwbtest::Dialog css0Page = show(0);
        ASSERT_EQ(SendMessage(css0Page.item(RCHPIDS_IDC_CONNECTED), LB_GETCOUNT, 0, 0), 1) << "P1.0.40";
        const LRESULT oneLine = rowHeight(css0Page, RCHPIDS_IDC_CONNECTED);

        kwbtest::Dialog css1Page = show(1);
        css1Page.click(RCHPIDS_IDC_SHOW_PARTITIONS);
        ASSERT_EQ(css1Page.itemData(RCHPIDS_IDC_REACHABLE, 0), reinterpret_cast<LPARAM>(css1));
        css1Page.select(RCHPIDS_IDC_REACHABLE, 0);
        css1Page.click(RCHPIDS_IDC_ADD);
        ASSERT_EQ(css1Page.itemData(RCHPIDS_IDC_CONNECTED, 0), reinterpret_cast<LPARAM>(css1));

        css0Page = show(0);
        EXPECT_TRUE(css0Page.checked(RCHPIDS_IDC_SHOW_PARTITIONS));
        EXPECT_GT(rowHeight(css0Page, RCHPIDS_IDC_CONNECTED), oneLine) << "measured again with the partition line";
        EXPECT_EQ(SendMessage(css0Page.item(RCHPIDS_IDC_CONNECTED), LB_GETCOUNT, 0, 0), 1)
            << "CSS 1's instance is not this page's";

        css1Page = show(1);
        // The instance added earlier must have left Reachable and be in Connected after the
        // return, which shows that the rebuild reads the shared list and not the page's first
        // state.
        EXPECT_EQ(SendMessage(css1Page.item(RCHPIDS_IDC_REACHABLE), LB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(css1Page.itemData(RCHPIDS_IDC_CONNECTED, 0), reinterpret_cast<LPARAM>(css1));
        d.cancel();
    });
    rchpids_editProcessorConnections(window(), {model.cus.front()}, &context);
    rchpids_pageSettings() = before;
    context.backout();
}

} // namespace
} // namespace maintest
