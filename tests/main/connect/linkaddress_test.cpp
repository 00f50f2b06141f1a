// The choice of a link address on the bundled sample (PROCA.20 to control
// unit 1000, director 61's ports as candidates): the heading, the tab
// positions, the port lines in the one- and two-byte forms with the ports a
// connection cannot use dimmed, the commands with their refusals, the CTC
// form, the dedicated-to text of a chained port on the connection dialogs'
// small model, and the question before CHPIDs change to two-byte link
// addresses.
#include "main/connect/linkaddress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/find.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/portconfig.h"
#include "hi/rhkey.h"
#include "hostdlg_fixture.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "support/sample_file.h"

namespace maintest {
namespace {

// The cast from HFind's result is unchecked, so T must be the type that the RHKey_ call which
// filled the key stands for. The tests check the result for null before they use it.
template <class T> T* byKey(const RHKey& key)
{
    return reinterpret_cast<T*>(HFind(key));
}

// The dialogs' messages name a CHPID by its qualified object bar text, so expected headings and
// questions are built with this and not with nameObjectBarTextPtr.
std::string barText(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, OBJBAR_QUALIFIED);
    return text;
}

// The buffer starts zeroed, so an object for which connectionText writes nothing gives an empty
// string.
std::string connectionOf(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    connectionText(object, text, sizeof text);
    return text;
}

// Reads the bundled sample anew for each test, so a test may change chpid, sw61 and the other
// objects in place. The helpers run the dialog on chosen candidate ports and either hand it to the
// test's answer or return the rows it drew.
class LinkAddressTest : public HostDialogTest {
protected:
    LinkAddressTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The lookup tables are reset before the sample is read and again in TearDown, so that
        // byKey finds this test's objects and not those of the test before.
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        uow_end("");
        dropUnits();
        // One key is refilled for each lookup, so each byKey call must come before the next RHKey_
        // call overwrites it.
        RHKey key;
        RHKey_chpid(key, "PROCA", 0x20, 0);
        chpid = byKey<tagHCHPID>(key);
        RHKey_cu(key, 0x1000);
        cu = byKey<tagHCU>(key);
        RHKey_switch(key, 0x61);
        sw61 = byKey<tagHSWITCH>(key);
        RHKey_switch(key, 0x62);
        sw62 = byKey<tagHSWITCH>(key);
        // A fatal failure here leaves SetUp before the switches are used below, and the test body
        // is then not run.
        ASSERT_TRUE(chpid && cu && sw61 && sw62);
        port18 = HPort_find(sw61, 0x18);
        port24 = HPort_find(sw61, 0x24);
        ASSERT_TRUE(port18 && port24);
        // The same port number, 18, on directors 61 and 62 leads to two different interfaces of
        // the control unit. That lets a test offer port 18 of 61 with the right via object (A) and
        // with a wrong one (B).
        interfaceA = belowLink(sw61, 0x18);
        interfaceB = belowLink(sw62, 0x18);
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }

    // The CU interface below the director link of the switch's port.
    static const tagHEADER* belowLink(const tagHSWITCH* sw, uint32_t port)
    {
        // Goes from the host port to its director socket and on to what is plugged there. This
        // must be a director link, whose first sub-object is the interface.
        const tagHEADER* plug = HPort_find(sw, port)->lpDirSoc->lpDirPL;
        EXPECT_EQ(plug->type, TYPE_DIRLINK);
        return reinterpret_cast<const tagHEADER*>(vla_get(reinterpret_cast<const tagDIRLINK*>(plug)->vlaSubs, 0));
    }
    // Director 61 a Lurke switch and PROCA.20 a Lurke CHPID, whose links
    // take two bytes.
    void lurke()
    {
        // Both sides are changed, the switch unit and the CHPID type. Call this before the dialog
        // runs, since the rows depend on them.
        std::strcpy(sw61->ulSwitchUnit, "6512");
        chpid->ulType = CHPID_TYPE_LURKE;
    }
    // Builds the text expected of one row, each column led by a tab: for port 18 and "6118" it is
    // tab, 6118, tab, the plug's name, tab, the plug's connection. The address is passed in rather
    // than worked out, so that each test states the form it expects.
    static std::string plugLine(const tagHPORT* port, const std::string& address)
    {
        const tagHEADER* plug = port->lpDirSoc->lpDirPL;
        return "\t" + address + "\t" + nameObjectBarTextPtr(plug) + "\t" + connectionOf(plug);
    }
    // Runs the dialog on the ports; `act` answers it.
    bool run(std::vector<tagHPORT*> candidates, const void* via, std::function<void(kwbtest::Dialog&)> act)
    {
        OclTemplate<tagHPORT> ports(4);
        for (tagHPORT* p : candidates)
            ports.add(p);
        // The answer has to be queued before the call below, because pcuhcu_selectLinkAddress
        // returns only once the dialog has been closed, and `act` runs in between.
        user.answerDialog(LINKADDR_DIALOG, std::move(act));
        // Cleared for each run, so that a port taken in an earlier run can't pass for this one's
        // choice.
        chosen = nullptr;
        return pcuhcu_selectLinkAddress(window(), chpid, via, cu, ports.getOcl(), &chosen);
    }
    // Draws the list and cancels, so no port is taken and the result of run is of no interest. The
    // vector stays empty if the dialog does not open, which is why tests check its size or read it
    // with at().
    std::vector<kwbtest::DrawnRow> rowsOf(std::vector<tagHPORT*> candidates, const void* via)
    {
        std::vector<kwbtest::DrawnRow> rows;
        run(candidates, via, [&](kwbtest::Dialog& d) {
            rows = d.drawnRows(LINKADDR_IDC_PORTS);
            d.cancel();
        });
        return rows;
    }

    tagHCHPID* chpid = nullptr;
    tagHCU* cu = nullptr;
    tagHSWITCH* sw61 = nullptr;
    tagHSWITCH* sw62 = nullptr;
    tagHPORT* port18 = nullptr;
    tagHPORT* port24 = nullptr;
    const tagHEADER* interfaceA = nullptr;
    const tagHEADER* interfaceB = nullptr;
    tagHPORT* chosen = nullptr;
};

TEST_F(LinkAddressTest, TheHeadingNamesTheChpidAndTheControlUnitViaItsInterfaceAndTheCandidatesKeepTheirOrder)
{
    // Makes sure that the interface has a real name, so that the comparison of the heading below
    // can't succeed on an empty one.
    ASSERT_NE(std::string(nameObjectBarTextPtr(interfaceA)).find("DASD01"), std::string::npos);
    // Port 24 is passed before port 18, so a list sorted by address would fail. Each item carries
    // its port's pointer as item data, by which the order is checked.
    EXPECT_FALSE(run({port24, port18}, interfaceA, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Select Link Address");
        EXPECT_EQ(d.text(LINKADDR_IDC_HEADING), "Select the link address that will be used in the connection from "
                                                "CHPID " +
                                                    barText(chpid) + " to control unit 1000 via " +
                                                    nameObjectBarTextPtr(interfaceA));
        ASSERT_EQ(SendMessage(d.item(LINKADDR_IDC_PORTS), LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(d.itemData(LINKADDR_IDC_PORTS, 0), reinterpret_cast<LPARAM>(port24));
        EXPECT_EQ(d.itemData(LINKADDR_IDC_PORTS, 1), reinterpret_cast<LPARAM>(port18));
        d.cancel();
    }));
    EXPECT_EQ(chosen, nullptr);
    run({port18}, nullptr, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(LINKADDR_IDC_HEADING), "Select the link address that will be used in the connection from "
                                                "CHPID " +
                                                    barText(chpid) + " to control unit 1000");
        d.cancel();
    });
}

TEST_F(LinkAddressTest, TheColumnsStandAtTheLeftEdgesOfTheirHeadingsInTheList)
{
    run({port18}, nullptr, [&](kwbtest::Dialog& d) {
        std::vector<LONG> edges;
        for (int id : {LINKADDR_IDC_ADDRESS_HEADING, LINKADDR_IDC_PORT_HEADING, LINKADDR_IDC_CONNECTED_HEADING}) {
            RECT r{};
            // The headings are controls of the dialog and the list draws in its own client area,
            // so their left edges go through screen coordinates to be comparable with the drawn
            // text.
            GetWindowRect(d.item(id), &r);
            POINT left{r.left, r.top};
            ScreenToClient(d.item(LINKADDR_IDC_PORTS), &left);
            edges.push_back(left.x);
        }
        // The capture must be open while drawnRows paints the list. With a single port, exactly
        // three text runs have to be recorded, one for each column, or the vectors differ in
        // length.
        plat_beginRecordCapture();
        d.drawnRows(LINKADDR_IDC_PORTS);
        std::vector<LONG> runs;
        for (const PlatDrawRecord& r : plat_endRecordCapture())
            if (r.op == PLAT_DRAW_TEXT)
                runs.push_back(r.rect.left);
        EXPECT_EQ(runs, edges) << "the link address, the plug and its connection";
        d.cancel();
    });
}

TEST_F(LinkAddressTest, APortLineShowsItsLinkAddressInTheFormTheConnectionTakesAndDimsWhatItCannotUse)
{
    lurke();
    // The two-byte form puts the switch address before the port address: switch 61 and port 18
    // give 6118.
    std::vector<kwbtest::DrawnRow> rows = rowsOf({port18, port24}, nullptr);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, plugLine(port18, "6118"));
    EXPECT_FALSE(rows[0].grey);
    EXPECT_EQ(rows[1].text, plugLine(port24, "6124"));

    // This stays in force for the rest of the test. The last step therefore shows a usable port
    // although the switch still has no address.
    sw61->eSwitchAddrPresent = 'N';
    rows = rowsOf({port18}, nullptr);
    EXPECT_EQ(rows.at(0).text, plugLine(port18, "??18"));
    EXPECT_TRUE(rows.at(0).grey) << "no switch address for a two-byte link address";

    // Its first link other than the unit's keeps one byte.
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i)
        reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i))->eDLA2ByteFlg = 'N';
    rows = rowsOf({port18}, nullptr);
    EXPECT_EQ(rows.at(0).text, plugLine(port18, "18"));
    EXPECT_FALSE(rows.at(0).grey) << "one byte needs no switch address";
}

TEST_F(LinkAddressTest, OnATamboSwitchAPortServesOnlyTheRoutesThroughTheViaObject)
{
    // Without lurke() the sample's link addresses have one byte, so the rows show 18 and not 6118.
    std::vector<kwbtest::DrawnRow> rows = rowsOf({port18, port24}, interfaceA);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, plugLine(port18, "18"));
    EXPECT_FALSE(rows[0].grey);
    EXPECT_TRUE(rows[1].grey) << "no route at all through port 24";
    // Port 18 is dimmed here for another reason than port 24 above: it has a route, but not
    // through interface B. The refusals of OK tell the two cases apart.
    rows = rowsOf({port18}, interfaceB);
    EXPECT_TRUE(rows.at(0).grey) << "the route runs through interface A";
    EXPECT_FALSE(rowsOf({port18, port24}, nullptr).at(1).grey) << "without a via object every port serves";
}

TEST_F(LinkAddressTest, OkRefusesNoChoiceAndUnusablePortsWithTheirReasonAndTakesAUsableOne)
{
    const std::string chpidName = nameObjectBarTextPtr(chpid);
    expectStoreUnchanged([&] {
        EXPECT_FALSE(run({port18}, interfaceB, [&](kwbtest::Dialog& d) {
            // Each box answer is queued just before the OK that raises the box. The first OK comes
            // with nothing selected, the second with a port that interface B rules out.
            user.answerBox(IDOK, box("Please select a link address."));
            d.ok();
            d.select(LINKADDR_IDC_PORTS, 0);
            // Here the caption and the style are matched as well as the text, so the refusal must
            // show as an error with only an OK button.
            user.answerBox(IDOK, kwbtest::BoxMatch{"Link address 18 may be used to connect " + chpidName +
                                                       " to 1000 only when connecting through " +
                                                       nameObjectBarTextPtr(interfaceA) + ".",
                                                   std::string(main_getCaption()), MB_OK | MB_ICONERROR});
            d.ok();
            EXPECT_TRUE(IsWindow(d.hwnd())) << "stays for another choice";
            d.cancel();
        }));
    });
    EXPECT_EQ(chosen, nullptr);

    EXPECT_TRUE(run({port18, port24}, interfaceA, [&](kwbtest::Dialog& d) {
        d.select(LINKADDR_IDC_PORTS, 1);
        user.answerBox(IDOK, box("Link address 24 cannot be used to connect " + chpidName + " to 1000."));
        d.ok();
        // The double click both selects row 0 and confirms it. It closes the dialog, so no cancel
        // follows, and it shows that the refusal of port 24 did not spoil a later choice.
        d.doubleClick(LINKADDR_IDC_PORTS, 0);
    }));
    EXPECT_EQ(chosen, port18) << "a double click is OK";
}

TEST_F(LinkAddressTest, AGreyLurkePortNamesTheDirectorThatNeedsASwitchAddress)
{
    lurke();
    sw61->eSwitchAddrPresent = 'N';
    EXPECT_FALSE(run({port18}, nullptr, [&](kwbtest::Dialog& d) {
        d.select(LINKADDR_IDC_PORTS, 0);
        // The box names the director of the port's switch, since that is where the user has to
        // supply the address, and not the port or the CHPID.
        user.answerBox(IDOK, box(std::string(nameObjectBarTextPtr(sw61->lpDir)) +
                                 " must be given a switch address before this connection can be completed."));
        d.ok();
        d.cancel();
    }));
    // The last argument is the owner window. With null the same check only returns its verdict,
    // and no box answer is queued for it.
    EXPECT_FALSE(pcuhcu_isLinkAddressUsable(chpid, nullptr, cu, port18, nullptr)) << "without an owner, no box";
}

TEST_F(LinkAddressTest, BetweenTwoChpidsEveryPortServesWithTwoDigits)
{
    // The same state dims port 18 when the target is a control unit. Towards another CHPID it is
    // shown as 18 and can be taken.
    lurke();
    sw61->eSwitchAddrPresent = 'N';
    RHKey key;
    RHKey_chpid(key, "PROCA", 0x21, 0);
    tagHCHPID* partner = byKey<tagHCHPID>(key);
    ASSERT_NE(partner, nullptr);
    OclTemplate<tagHPORT> ports(2);
    ports.add(port18);
    user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(LINKADDR_IDC_HEADING), "Select the link address that will be used in the connection from "
                                                "CHPID " +
                                                    barText(chpid) + " to CHPID " + barText(partner));
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(LINKADDR_IDC_PORTS);
        EXPECT_EQ(rows.at(0).text, plugLine(port18, "18"));
        EXPECT_FALSE(rows.at(0).grey);
        d.doubleClick(LINKADDR_IDC_PORTS, 0);
    });
    tagHPORT* taken = nullptr;
    EXPECT_TRUE(pcuhcu_selectCtcLinkAddress(window(), chpid, partner, ports.getOcl(), &taken));
    EXPECT_EQ(taken, port18);
    // The out pointer is required: null is an internal failure, not a refusal, and no dialog
    // answer is queued for this call.
    EXPECT_INTERNAL_FAILURE(pcuhcu_selectCtcLinkAddress(window(), chpid, partner, ports.getOcl(), nullptr));
}

TEST_F(LinkAddressTest, TheTwoByteQuestionListsTheChpidsInOrder)
{
    RHKey key;
    std::vector<tagHCHPID*> chpids;
    // The numbers are out of order on purpose: 20, 28, 21 must be listed as they were added, so a
    // sorted list would fail.
    for (uint32_t number : {0x20u, 0x28u, 0x21u}) {
        RHKey_chpid(key, "PROCA", number, 0);
        chpids.push_back(byKey<tagHCHPID>(key));
        ASSERT_NE(chpids.back(), nullptr);
    }
    // With nothing to convert the answer is yes without a question.
    OclTemplate<tagHCHPID> none(1);
    EXPECT_TRUE(pcuhcu_confirmTwoByteLinkAddresses(none.getOcl(), window())) << "no box";

    OclTemplate<tagHCHPID> one(1);
    one.add(chpids[0]);
    // A single CHPID is named within the sentence, while several get a heading and a list. The
    // match also checks the Yes and No buttons and the owner window.
    user.answerBox(IDYES, kwbtest::BoxMatch{"CHPID " + barText(chpids[0]) +
                                                " will be converted to use 2-byte link addresses.\r\n\r\nDo you "
                                                "still want to proceed?",
                                            std::string(main_getCaption()), MB_YESNO, window()});
    EXPECT_TRUE(pcuhcu_confirmTwoByteLinkAddresses(one.getOcl(), window()));

    OclTemplate<tagHCHPID> three(3);
    // The heading ends its line and each name starts with a line break of its own, which leaves
    // one blank line above the first name and puts each CHPID on its own line.
    std::string text = "The following CHPIDs will be converted to use 2-byte link addresses:\r\n";
    for (tagHCHPID* c : chpids) {
        three.add(c);
        text += "\r\n" + barText(c);
    }
    user.answerBox(IDNO, box(text + "\r\n\r\nDo you still want to proceed?"));
    EXPECT_FALSE(pcuhcu_confirmTwoByteLinkAddresses(three.getOcl(), window()));
}

// A port chained to a cascaded director shows the connection of the socket
// its partner there is dedicated to, when that one is connected.
class DedicatedPortTest : public HostDialogTest {
protected:
    DedicatedPortTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        tagHSWITCHCONFIG* config = model.host.switchConfig(model.dir2B->lpHSwitch, "BASE");
        // Clears the partners, so no port of 2B is dedicated until a test calls
        // portConfigSet_setPortDedicated.
        std::fill(std::begin(config->portConfigSet.alPartners), std::end(config->portConfigSet.alPartners), -1);
        portConfigSet_setDefConnectionState(&config->portConfigSet, 'A');
        model.dir2B->lpVisConfig = config;
        model.dir2B->lpVisPortConfigSet = &config->portConfigSet;
        // Points at the very set that dir2B now shows, so a dedication made through it applies to
        // the director at once, with no further step before the dialog is run again.
        set = &config->portConfigSet;
        // Port 05 of 2B a director link with C1's first interface below.
        kwbtest::hangCableEnd(kwbtest::ConnectionFixture::dirLink(model.dir2B, 0x05), firstInterface());
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    tagCUINT* firstInterface() const { return model.firstCuInterface(); }
    // Uses the CHPID to CHPID form of the dialog, which needs no control unit and shows two-digit
    // addresses. It cancels after reading the row, so the port passed in is not taken.
    std::string lineOf(tagHPORT* port)
    {
        OclTemplate<tagHPORT> ports(1);
        ports.add(port);
        std::string line;
        user.answerDialog(LINKADDR_DIALOG, [&](kwbtest::Dialog& d) {
            line = d.drawnRows(LINKADDR_IDC_PORTS).at(0).text;
            d.cancel();
        });
        tagHPORT* chosen = nullptr;
        pcuhcu_selectCtcLinkAddress(window(), model.spanned[0], model.p2Chpid, ports.getOcl(), &chosen);
        return line;
    }

    kwbtest::ConnectionFixture model;
    tagPORTCONFIGSET* set = nullptr;
};

TEST_F(DedicatedPortTest, OnlyADedicatedAndConnectedPartnerIsNamed)
{
    // Port 3F of 1A is chained to 2B, and its partner there is port 04, whose dedication the steps
    // below change. The first line read, with no dedication, is the base for the others.
    tagHPORT* chained = kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x3F);
    const tagHEADER* plug = chained->lpDirSoc->lpDirPL;
    const std::string plain = std::string("\t3F\t") + nameObjectBarTextPtr(plug) + "\t" + connectionOf(plug);
    EXPECT_EQ(lineOf(chained), plain) << "not dedicated";
    // Nothing hangs on port 06 of 2B, so the dedication alone must add no text. The next call
    // moves it to port 05, where SetUp hung a director link.
    portConfigSet_setPortDedicated(set, 0x04, true, 0x06);
    EXPECT_EQ(lineOf(chained), plain) << "dedicated to a port that is not connected";
    portConfigSet_setPortDedicated(set, 0x04, true, 0x05);
    const tagHEADER* link = kwbtest::ConnectionFixture::socket(model.dir2B, 0x05)->lpDirPL;
    EXPECT_EQ(lineOf(chained), plain + " (dedicated to " + connectionOf(link) + ")");
    // Without this check an empty connection would let the line above pass with nothing named in
    // the brackets.
    EXPECT_NE(connectionOf(link), "");
    // Port 04 of 1A has the same number as the dedicated port of 2B but is not chained, so its
    // line must end after the last tab with no connection and no dedicated-to text.
    EXPECT_EQ(lineOf(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x04)),
              std::string("\t04\t") +
                  nameObjectBarTextPtr(kwbtest::ConnectionFixture::socket(model.dir1A, 0x04)->lpDirPL) + "\t")
        << "a port not chained";
}

} // namespace
} // namespace maintest
