#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/conintf.h"
#include "di/path.h"
#include "graf/diagram.h"
#include "hi/chpidtype.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/selectintf.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "serialctc_fixture.h"
#include "support/cable_hang.h"

namespace {

using maintest::SerialCtcTest;

constexpr char kNoPath[] = "Please select a channel path.";

// The interface rows of the chooser, every container expanded: each row's
// text with whether it was drawn grey.
std::vector<kwbtest::DrawnRow> chooserInterfaceRows(kwbtest::Dialog& d)
{
    for (int row = 0; row < static_cast<int>(d.items(SELECTINTF_IDC_LIST).size()); ++row) {
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(SELECTINTF_IDC_LIST);
        if (rows.at(static_cast<size_t>(row)).text.find('+') != std::string::npos)
            d.doubleClick(SELECTINTF_IDC_LIST, row);
    }
    std::vector<kwbtest::DrawnRow> interfaces;
    for (const kwbtest::DrawnRow& row : d.drawnRows(SELECTINTF_IDC_LIST)) {
        if (row.text.rfind("\t\t", 0) == 0)
            interfaces.push_back(row);
    }
    return interfaces;
}

std::string chooserSpanName(tagPATH* path)
{
    return ConnectionInterface(path).getSpanName();
}

// The row of the path among the interface rows; -1 when not listed.
int chooserRowOf(kwbtest::Dialog& d, tagPATH* path)
{
    const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(SELECTINTF_IDC_LIST);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].text.rfind("\t\t", 0) == 0 && rows[i].text.substr(2) == chooserSpanName(path))
            return static_cast<int>(i);
    }
    return -1;
}

// The two CHPIDs of the serial pair on paths of their own, no cable
// between them, no connection yet; besides them an FCV CHPID of P2 (a CNC
// side), a second CTC CHPID of P1 that the UPKO connects to director 1A's
// port 07 without a cable, and a path of P1 without host CHPID.
class CreateConnectionTest : public SerialCtcTest {
protected:
    CreateConnectionTest() : SerialCtcTest(false, 2, false) {}
    void SetUp() override
    {
        SerialCtcTest::SetUp();
        fcv = model.host.chpid(model.p2, 0x32, 0, 15, 1);
        kwbtest::ConnectionFixture::bindToNewPath(fcv);
        ctc2 = model.host.chpid(model.p1, 0x34, 0, 4, 1);
        kwbtest::ConnectionFixture::bindToNewPath(ctc2);
        EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x07), ctc2), 0);
        bare = path_addToMachine(0x35, INTTYPE_SERIAL, HChpid_machine(model.ctc));
    }
    bool create() { return edsctc_createConnection(window()); }
    // Chooses the path in the next chooser.
    void choose(tagPATH* path)
    {
        user.answerDialog(SCTCDLGS_CHOOSE_CHPID_DIALOG, [this, path](kwbtest::Dialog& d) {
            chooserInterfaceRows(d);
            const int row = chooserRowOf(d, path);
            ASSERT_GE(row, 0) << chooserSpanName(path);
            d.select(SELECTINTF_IDC_LIST, row);
            d.click(SELECTINTF_IDC_CHOOSE);
        });
    }

    // The create dialog's both choosers, the pair's CTC then its CNC
    // CHPID, then OK.
    void chooseThePair()
    {
        user.answerDialog(SCTCDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            d.click(CRESCTC_IDC_CTC_BUTTON);
            d.click(CRESCTC_IDC_CNC_BUTTON);
            d.ok();
        });
        choose(model.ctc->lpPath);
        choose(model.cnc->lpPath);
    }

    tagHCHPID* fcv = nullptr;
    tagHCHPID* ctc2 = nullptr;
    tagPATH* bare = nullptr;
};

TEST_F(CreateConnectionTest, EachChooserListsItsSidesCandidatesGreysAnInconsistentOneAndWantsAnEligibleRow)
{
    ready();
    const std::string ctcText = barText(model.ctc, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES);
    user.answerDialog(SCTCDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create CTC Connection");
        EXPECT_EQ(d.text(CRESCTC_IDC_CTC_TEXT), "CHPID not specified");
        EXPECT_EQ(d.text(CRESCTC_IDC_CNC_TEXT), "CHPID not specified");
        EXPECT_FALSE(d.enabled(CRESCTC_IDC_CNC_BUTTON));
        d.click(CRESCTC_IDC_CTC_BUTTON);
        EXPECT_EQ(d.text(CRESCTC_IDC_CTC_TEXT), ctcText);
        EXPECT_TRUE(d.enabled(CRESCTC_IDC_CNC_BUTTON));
        d.click(CRESCTC_IDC_CNC_BUTTON);
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_CHOOSE_CHPID_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Select CHPID for CTC Connection");
        EXPECT_EQ(d.text(SCTCCHOOSE_IDC_LABEL), "Choose the CTC or FC CHPID");
        const std::vector<kwbtest::DrawnRow> rows = chooserInterfaceRows(d);
        ASSERT_EQ(rows.size(), 2u) << "CTC CHPIDs only: no CNC, FCV, FC or path without CHPID";
        EXPECT_EQ(rows[0].text.substr(2), chooserSpanName(model.ctc->lpPath));
        EXPECT_FALSE(rows[0].grey);
        EXPECT_EQ(rows[1].text.substr(2), chooserSpanName(ctc2->lpPath));
        EXPECT_TRUE(rows[1].grey) << "connected in the UPKO only";
        d.click(SELECTINTF_IDC_CHOOSE);
        d.select(SELECTINTF_IDC_LIST, chooserRowOf(d, ctc2->lpPath));
        d.click(SELECTINTF_IDC_CHOOSE);
        d.select(SELECTINTF_IDC_LIST, chooserRowOf(d, model.ctc->lpPath));
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.answerBox(IDOK, {kNoPath, std::nullopt, static_cast<UINT>(MB_OK | MB_ICONWARNING)});
    user.answerBox(IDOK,
                   {"CHPID " + barText(ctc2, OBJBAR_QUALIFIED) + " is connected to " +
                        ConnectionInterface(kwbtest::ConnectionFixture::socket(model.dir1A, 0x07)).getShortName() +
                        " in the UPKO, but not in the KWB configuration.\r\n\r\nPlease connect this CHPID before "
                        "attempting to use it in a CTC connection.",
                    std::nullopt, std::nullopt});
    user.answerDialog(SCTCDLGS_CHOOSE_CHPID_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SCTCCHOOSE_IDC_LABEL), "Choose the FCV/CNC or FC CHPID to be connected to " + ctcText);
        const std::vector<kwbtest::DrawnRow> rows = chooserInterfaceRows(d);
        std::vector<std::string> texts;
        for (const kwbtest::DrawnRow& row : rows)
            texts.push_back(row.text.substr(2));
        EXPECT_EQ(texts, (std::vector<std::string>{chooserSpanName(model.cnc->lpPath), chooserSpanName(fcv->lpPath)}));
        d.cancel();
    });
    EXPECT_FALSE(create());
}

TEST_F(CreateConnectionTest, ChoosingTheCtcSideAgainKeepsTheCncChoiceAndStartsAtThePathChosenBefore)
{
    ready();
    user.answerDialog(SCTCDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(CRESCTC_IDC_CTC_BUTTON);
        d.click(CRESCTC_IDC_CNC_BUTTON);
        d.click(CRESCTC_IDC_CTC_BUTTON);
        EXPECT_EQ(d.text(CRESCTC_IDC_CNC_TEXT), barText(fcv, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES));
        d.cancel();
    });
    choose(model.ctc->lpPath);
    choose(fcv->lpPath);
    user.answerDialog(SCTCDLGS_CHOOSE_CHPID_DIALOG, [&](kwbtest::Dialog& d) {
        const int row = d.selection(SELECTINTF_IDC_LIST);
        ASSERT_GE(row, 0);
        EXPECT_EQ(d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(row)).text.substr(2),
                  chooserSpanName(model.ctc->lpPath));
        d.cancel();
    });
    EXPECT_FALSE(create());
}

TEST_F(CreateConnectionTest, OkRefusesAMissingSideThenADynamicSwitchWithoutCableAndStaysOpen)
{
    model.ctc->eDynamicSwIdPresent = 'Y';
    model.ctc->ulDynamicSwId = 0x1A;
    ready();
    user.answerDialog(SCTCDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        d.ok();
        d.click(CRESCTC_IDC_CTC_BUTTON);
        d.ok();
        d.click(CRESCTC_IDC_CNC_BUTTON);
        d.ok();
        d.cancel();
    });
    const UINT info = MB_OK | MB_ICONINFORMATION;
    user.answerBox(IDOK, {"Select a CTC or FC chpid first", std::nullopt, info});
    choose(model.ctc->lpPath);
    user.answerBox(IDOK, {"Select a FCV/CNC or FC chpid first", std::nullopt, info});
    choose(model.cnc->lpPath);
    user.answerBox(IDOK, {"CHPID P1.0.30 has a dynamic switch defined. You need to remove the dynamic switch first "
                          "before establishing a point-to-point CTC connection.",
                          std::nullopt, info});
    EXPECT_FALSE(create());
    EXPECT_EQ(path_otherSCTCPath(model.ctc->lpPath), nullptr);
}

// The two-byte question and the choice of the CSS form: P2 has one
// channel subsystem, so its CHPID is named by the processor alone.
TEST_F(CreateConnectionTest, TheDynamicSwitchRefusalNamesASingleCssProcessorByItsNameAlone)
{
    model.cnc->eDynamicSwIdPresent = 'Y';
    model.cnc->ulDynamicSwId = 0x1A;
    ready();
    user.answerDialog(SCTCDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(CRESCTC_IDC_CTC_BUTTON);
        d.click(CRESCTC_IDC_CNC_BUTTON);
        d.ok();
        d.cancel();
    });
    choose(model.ctc->lpPath);
    choose(model.cnc->lpPath);
    user.answerBox(IDOK, {"CHPID P2.31 has a dynamic switch defined. You need to remove the dynamic switch first "
                          "before establishing a point-to-point CTC connection.",
                          std::nullopt, std::nullopt});
    EXPECT_FALSE(create());
}

TEST_F(CreateConnectionTest, APointToPointPairWithoutCableGetsItInTheCreationUnitBeforeTheEditOpensChanged)
{
    ready();
    fake.onCall = [](const std::string&) { EXPECT_EQ(getSCTCUseCount(), 0); };
    chooseThePair();
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(path_otherSCTCPath(model.ctc->lpPath), model.cnc->lpPath) << "cabled before the edit";
        EXPECT_TRUE(d.visible(EDSCTC_IDC_POINT_TO_POINT));
        EXPECT_EQ(d.text(IDCANCEL), "Close") << "told that the connection changed";
        d.cancel();
    });
    EXPECT_TRUE(create());
    EXPECT_EQ(undoText(), undoItem("creation of CTC connection"));
    EXPECT_EQ(getSCTCUseCount(), 0);
}

TEST_F(CreateConnectionTest, ACreationUnitThatCannotEndChangesNothingAndTheCommandSaysSo)
{
    ready();
    // A read-only file refuses the end of every unit.
    setTreatPWSAsReadOnly(1);
    chooseThePair();
    user.answerBox(IDOK);
    // The diagram laid out first: the compare counts a CSS box's place,
    // which the first layout would write.
    diagram_build();
    expectStoreUnchanged([&] { EXPECT_FALSE(create()); });
    setTreatPWSAsReadOnly(0);
    EXPECT_EQ(user.pending(), 0u) << "the refusal was shown";
    EXPECT_EQ(path_otherSCTCPath(model.ctc->lpPath), nullptr) << "no cable";
    EXPECT_EQ(getSCTCUseCount(), 0);
    EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
}

// Under a host's CHPID type table in which fibre-channel CHPIDs talk to
// each other: FC CHPID 60 of P1 spanned into channel subsystems 0 and 1
// (mask C0), an FC CHPID 60 of P1's channel subsystem 3 outside that mask,
// and FC CHPID 62 of P2; each on a path of its own, none cabled.
class SpannedCreateTest : public SerialCtcTest {
protected:
    SpannedCreateTest() : SerialCtcTest(false, 2, false) {}
    void SetUp() override
    {
        SerialCtcTest::SetUp();
        fibreChannelCtcTypes();
        for (uint32_t css : {0u, 1u}) {
            spanned.push_back(model.host.chpid(model.p1, 0x60, css, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0xC0));
            spanned.back()->ulSpannedCount = 2;
            onOwnPath(spanned.back());
        }
        outsideMask = model.host.chpid(model.p1, 0x60, 3, CHPID_TYPE_LURKE, 1);
        onOwnPath(outsideMask);
        other = model.host.chpid(model.p2, 0x62, 0, CHPID_TYPE_LURKE, 1);
        onOwnPath(other);
    }
    static void onOwnPath(tagHCHPID* chpid)
    {
        kwbtest::ConnectionFixture::bindToNewPath(chpid);
        chpid->lpPath->lCssId = static_cast<int32_t>(chpid->ulCssId);
    }
    // The create dialog with the two CHPIDs chosen, then OK.
    void chooseAndOk(tagHCHPID* ctcSide, tagHCHPID* cncSide, const std::function<void(kwbtest::Dialog&)>& afterOk)
    {
        user.answerDialog(SCTCDLGS_CREATE_DIALOG, [&, afterOk](kwbtest::Dialog& d) {
            d.click(CRESCTC_IDC_CTC_BUTTON);
            d.click(CRESCTC_IDC_CNC_BUTTON);
            d.ok();
            afterOk(d);
        });
        choose(ctcSide->lpPath);
        choose(cncSide->lpPath);
    }
    void choose(tagPATH* path)
    {
        user.answerDialog(SCTCDLGS_CHOOSE_CHPID_DIALOG, [path](kwbtest::Dialog& d) {
            chooserInterfaceRows(d);
            const int row = chooserRowOf(d, path);
            ASSERT_GE(row, 0) << chooserSpanName(path);
            EXPECT_FALSE(d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(row)).grey);
            d.select(SELECTINTF_IDC_LIST, row);
            d.click(SELECTINTF_IDC_CHOOSE);
        });
    }
    // The edit flow that the command opens, closed at once; it must have
    // been told that the connection changed.
    void closeTheEdit()
    {
        user.answerDialog(SCTCDLGS_EDIT_DIALOG, [](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(IDCANCEL), "Close");
            d.cancel();
        });
    }
    bool create() { return edsctc_createConnection(window()); }
    static tagPATH* partnerOf(tagHCHPID* chpid) { return path_otherSCTCPath(chpid->lpPath); }

    std::vector<tagHCHPID*> spanned;
    tagHCHPID* outsideMask = nullptr;
    tagHCHPID* other = nullptr;
};

TEST_F(SpannedCreateTest, TwoInstancesOfOneSpannedChpidAreRefusedButNotASameNumberOutsideItsMask)
{
    ready();
    chooseAndOk(spanned[0], spanned[1], [](kwbtest::Dialog& d) {
        EXPECT_TRUE(IsWindow(d.hwnd())) << "refused: the dialog stays";
        d.cancel();
    });
    user.answerBox(IDOK, {"The selected CHPIDs are instances of one and the same CHPID. They can not be connected via "
                          "a point-to-point CTC connection.",
                          std::nullopt, static_cast<UINT>(MB_OK | MB_ICONINFORMATION)});
    tagSCTCCPINFO* record = nullptr;
    EXPECT_FALSE(cresctc_runCreateDialog(window(), &record));
    EXPECT_EQ(record, nullptr);

    chooseAndOk(spanned[0], outsideMask, [](kwbtest::Dialog&) {});
    ASSERT_TRUE(cresctc_runCreateDialog(window(), &record)) << "channel subsystem 3 lies outside the mask";
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->lpCTCChpid, spanned[0]);
    EXPECT_EQ(record->lpCNCChpid, outsideMask);
    SCTCCPInfo_destroy(record);
}

// The cable of a point-to-point pair goes between the first instances, in
// the one unit of the creation, whichever instance the user chose.
TEST_F(SpannedCreateTest, TheFirstInstancesOfAPointToPointPairAreCabledInTheCreationUnit)
{
    const struct {
        const char* name;
        size_t chosen; // the instance of the spanned CHPID chosen
    } cases[] = {
        {"its own first instances: connected directly", 0},
        {"another instance: cabled through the first instances", 1},
    };
    ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooseAndOk(spanned[c.chosen], other, [](kwbtest::Dialog&) {});
        closeTheEdit();
        EXPECT_TRUE(create());
        EXPECT_EQ(partnerOf(spanned[0]), other->lpPath);
        EXPECT_EQ(partnerOf(spanned[1]), nullptr) << "never the second instance's path";
        EXPECT_EQ(undoText(), undoItem("creation of CTC connection"));
        main_command(IDM_EDIT_UNDO);
        EXPECT_EQ(partnerOf(spanned[0]), nullptr) << "undone in one step";
    }
}

// First instances already joined point to point (a cable without logical
// definitions): the command takes the cable away first and joins them
// again, all in the one unit; without the disconnect the join would fail.
TEST_F(SpannedCreateTest, AlreadyJoinedFirstInstancesAreDisconnectedFirstAndJoinedAgainInOneUnit)
{
    ASSERT_TRUE(path_connectSCTCPath(spanned[0]->lpPath, other->lpPath));
    ready();
    chooseAndOk(spanned[1], other, [](kwbtest::Dialog&) {});
    closeTheEdit();
    EXPECT_TRUE(create());
    EXPECT_EQ(partnerOf(spanned[0]), other->lpPath);
    EXPECT_EQ(partnerOf(spanned[1]), nullptr);
    EXPECT_EQ(undoText(), undoItem("creation of CTC connection"));
    main_command(IDM_EDIT_UNDO);
    EXPECT_EQ(partnerOf(spanned[0]), other->lpPath) << "the cable as it was";
    EXPECT_TRUE(undoGreyed()) << "one unit only";
}

// The cable check of a CHPID: a table of cabling and UPKO ports, and a
// spanned CHPID judged by its first cabled instance.
class SwitchConsistencyTest : public SerialCtcTest {
protected:
    SwitchConsistencyTest() : SerialCtcTest(true) {}
};

TEST_F(SwitchConsistencyTest, TheCableAndTheUpkoPortMustNameTheSamePort)
{
    tagHCHPID* loose = model.host.chpid(model.p1, 0x36, 0, 4, 1);
    kwbtest::ConnectionFixture::bindToNewPath(loose);
    tagHCHPID* upkoOnly = model.host.chpid(model.p1, 0x37, 0, 4, 1);
    kwbtest::ConnectionFixture::bindToNewPath(upkoOnly);
    EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x08), upkoOnly), 0);
    tagHCHPID* cableOnly = model.host.chpid(model.p1, 0x38, 0, 4, 1);
    kwbtest::ConnectionFixture::bindToNewPath(cableOnly);
    kwbtest::hangCableEnd(cableOnly->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x09));
    // The first CSS's instance is in the UPKO only; the next one is cabled
    // to the port the UPKO names for it.
    tagHCHPID* first = model.spanned[0];
    EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x0A), first), 0);
    tagHCHPID* second = model.spanned[1];
    HChpid_bindToPath(second, path_addToMachine(0x41, INTTYPE_SERIAL, HChpid_machine(second)));
    EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x0B), second), 0);
    kwbtest::hangCableEnd(second->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x0B));
    ready();
    const struct {
        const char* name;
        tagHCHPID* chpid;
        bool consistent;
        const char* where;
    } cases[] = {
        {"neither", loose, true, nullptr},
        {"cable and UPKO agree", model.ctc, true, nullptr},
        {"UPKO only", upkoOnly, false, "in the UPKO, but not in the KWB configuration"},
        {"cable only", cableOnly, false, "in the KWB configuration, but not in the UPKO"},
        {"spanned: the first cabled instance", first, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cresctc_checkChpidSwitchConsistency(c.chpid, nullptr), c.consistent);
        if (c.where == nullptr)
            continue;
        user.answerBox(IDOK);
        EXPECT_FALSE(cresctc_checkChpidSwitchConsistency(c.chpid, window()));
        const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().find("CHPID " + barText(c.chpid, OBJBAR_QUALIFIED) + " is connected to "),
                  std::string::npos)
            << boxes.back();
        EXPECT_NE(boxes.back().find(c.where), std::string::npos) << boxes.back();
    }
}

} // namespace
