// The FC port conversion wizard in the program, logged on to the host on
// loopback with the road's UPKO over the bundled sample, to which the test
// adds CNC CHPIDs PROCA.80 and 81 on director 62's free ports 14 and 15 and
// PROCA.82 on port 12 serving control unit 1000, on the host and in the
// model alike; the host lets ports 14-17 of switch 62 become an FC port and
// names 80 FCV-eligible and 82 eligible for an aggregation onto it.
// Utilities > Convert Tambo Port to FC lists the group with PROCA.80, the
// conversion with 82 aggregated and 81's connection moved to port 24 is
// previewed and performed, Back takes it back, Finish keeps it for Undo.
// On the bare sample the port-group page lists nothing.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>

#include "di/find.h"
#include "di/objname.h"
#include "hi/hifind.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhkey.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "homserver.h"
#include "homstore.h"
#include "homwire.h"
#include "main/cmdids.h"
#include "main/utilities/fcmigr.h"
#include "main/utilities/getschps.h"
#include "main/utilities/gettargs.h"
#include "objs/vla.h"
#include "resync_program.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "support/host_model.h"
#include "support/sample_interfaces.h"

namespace fcmigrloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr uint32_t kSwitch = 0x62;
constexpr uint32_t kCnc = 3;
constexpr uint32_t kShared = 3;
// The CHPIDs the test adds and their ports on switch 62.
const std::vector<std::pair<uint32_t, int32_t>> kAdded{{0x80, 0x14}, {0x81, 0x15}, {0x82, 0x12}};
constexpr uint32_t kServing = 0x82;
constexpr uint32_t kServed = 0x1000;

class ConvertTamboProgram : public marlocktest::ResyncProgramTest {
protected:
    // The road's UPKO with the added CHPIDs, made after PROCA.20's pattern.
    void addToStore()
    {
        HomStore store;
        std::string error;
        ASSERT_TRUE(store.load(storeFile(), error)) << error;
        HomUpko* upko = store.find(ROAD_UPKO);
        ASSERT_NE(upko, nullptr);
        RHKey key;
        RHKey_chpid(key, "PROCA", 0x20, 0);
        const auto& cpis = upko->families["CPI "];
        const auto pattern = cpis.find(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
        ASSERT_NE(pattern, cpis.end());
        for (const auto& [number, port] : kAdded) {
            LHCPI cpi{};
            rh2lh_CPI(pattern->second.data(), &cpi);
            cpi.ulChpid = cpi.ulNewChpid = static_cast<int32_t>(number);
            cpi.ulType = static_cast<int32_t>(kCnc);
            cpi.ulAccessMode = static_cast<int32_t>(kShared);
            HomRecord record = pattern->second;
            lh2rh_CPI(&cpi, record.data());
            homSetChpidPort(record, kSwitch, static_cast<uint32_t>(port));
            ASSERT_TRUE(HomStore::put(*upko, record.data(), static_cast<uint32_t>(record.size()), error)) << error;
        }
        HomRecord link = homwire::blankRecord("COI ", RH_COI_SIZE);
        LHCOI coi{};
        coi.ulChpid = static_cast<int32_t>(kServing);
        std::strcpy(coi.szProcId, "PROCA");
        coi.ulCuNumber = static_cast<int32_t>(kServed);
        coi.eDLAFlg = 'N';
        coi.eDLA2ByteFlg = 'N';
        lh2rh_COI(&coi, link.data());
        ASSERT_TRUE(HomStore::put(*upko, link.data(), static_cast<uint32_t>(link.size()), error)) << error;
        ASSERT_TRUE(store.save(storeFile(), error)) << error;
    }
    // The same in the opened sample, outside the undo as a refresh would
    // bring them.
    void addToModel()
    {
        tagDIR* dir = kwbtest::sampleDirector(kSwitch);
        ASSERT_NE(dir, nullptr);
        uow_startNull(__FILE_NAME__, __LINE__);
        for (const auto& [number, port] : kAdded) {
            tagHCHPID* chpid = model.chpid(hiHProc_find("PROCA"), number, 0, kCnc, kShared);
            kwbtest::ConnectionFixture::bindToNewPath(chpid);
            EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(dir, port), chpid), 0);
            kwbtest::hangCableEnd(chpid->lpPath, kwbtest::ConnectionFixture::dirPort(dir, port));
            added.push_back(chpid);
        }
        RHKey key;
        RHKey_cu(key, kServed);
        auto* cu = reinterpret_cast<tagHCU*>(HFind(key));
        EXPECT_NE(cu, nullptr);
        if (cu != nullptr)
            model.cuChpid(cu, added.back());
        uow_end("");
    }
    static tagHPORT* hostPort(int32_t port)
    {
        return kwbtest::ConnectionFixture::hostPort(kwbtest::sampleDirector(kSwitch), port);
    }

    kwbtest::HostModel model;
    std::vector<tagHCHPID*> added;
};

TEST_F(ConvertTamboProgram, PROCA80BecomesFcvWithItsGroupsConnectionsMovedUntilUndo)
{
    host_->config("store=" + storeFile() +
                  "\nportRanges=FCV,0x62,0x14,4;CNC,0x62,0x00,256\nchpidNumbers=FCV,0x80\n"
                  "aggregation=PROCA,0,0x80,0,0x82\ntypes=" +
                  std::string(ROAD_UPKO) + "\n");
    openSampleOnline(ROAD_UPKO, [&] { addToStore(); });
    user.whenIdle([&] {
        addToModel();
        plat_userMenuCommand(state().mainWindow, IDM_UTIL_TAMBO_TO_FC);
    });
    std::vector<kwbtest::DrawnRow> groups;
    std::vector<std::string> candidates;
    std::string preview;
    std::string report;
    bool restoredByBack = false;
    user.answerDialog(FCMIGR_WELCOME_PAGE, [&](kwbtest::Dialog& sheet) {
        picture("FCMIGR_WELCOME");
        sheet.click(ID_WIZNEXT);
        user.pump();
        groups = kwbtest::Dialog(GetParent(sheet.item(FCMIGR_IDC_GROUPS))).drawnRows(FCMIGR_IDC_GROUPS);
        ASSERT_FALSE(groups.empty());
        sheet.select(FCMIGR_IDC_GROUPS, 0);
        picture("FCMIGR_GROUPS");
        sheet.click(ID_WIZNEXT);
        user.pump();
        for (int i = 0, n = static_cast<int>(SendMessage(sheet.item(GETSCHPS_IDC_CANDIDATES), LB_GETCOUNT, 0, 0));
             i < n; ++i)
            candidates.emplace_back(
                nameObjectBarTextPtr(reinterpret_cast<const void*>(sheet.itemData(GETSCHPS_IDC_CANDIDATES, i))));
        const auto at = std::find(candidates.begin(), candidates.end(), "PROCA.82");
        ASSERT_NE(at, candidates.end());
        sheet.select(GETSCHPS_IDC_CANDIDATES, static_cast<int>(at - candidates.begin()));
        sheet.click(GETSCHPS_IDC_ADD);
        picture("FCMIGR_SOURCES");
        sheet.click(ID_WIZNEXT);
        user.pump();
        picture("FCMIGR_DISCONNECT");
        sheet.click(ID_WIZNEXT);
        user.pump();
        SetWindowText(sheet.item(GETTARGS_IDC_FIRST_ROW + 2), "24");
        picture("FCMIGR_TARGETS");
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(FCMIGR_IDC_REPORT);
        picture("FCMIGR_SUMMARY");
        sheet.click(ID_WIZBACK);
        user.pump();
        restoredByBack = added[0]->ulType == kCnc && added[1]->lpHPort == hostPort(0x15) &&
                         added[2]->lpHPort == hostPort(0x12) && hostPort(0x16)->eInstalled == 'Y' &&
                         vla_size(added[2]->vlaHCuChpids) == 1;
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.click(ID_WIZFINISH);
    });
    // The sample's devices are not the UPKO's: no resynchronisation, after
    // the conversion nor after its undo.
    user.answerBox(IDNO);
    std::string undo;
    uint32_t typeAfter = 0;
    bool movedAfter = false;
    uint32_t typeUndone = 0;
    bool movedUndone = true;
    user.whenIdle([&] {
        undo = undoText();
        typeAfter = added[0]->ulType;
        movedAfter = added[1]->lpHPort == hostPort(0x24);
        user.command(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.answerBox(IDNO);
    user.whenIdle([&] {
        typeUndone = added[0]->ulType;
        movedUndone = added[1]->lpHPort != hostPort(0x15);
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].runs.rfind("62.(14-17) PROCA.80", 0), 0u) << groups[0].runs;
    EXPECT_FALSE(groups[0].grey);
    EXPECT_EQ(report.rfind("CHPID PROCA.80's type will be changed from CNC to FCV.\r\n\r\n", 0), 0u) << report;
    EXPECT_NE(report.find("with PROCA.80:\r\n\r\n  PROCA.82\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nThe following ports will be uninstalled:\r\n  62.15\r\n  62.16\r\n  62.17\r\n"),
              std::string::npos)
        << report;
    EXPECT_TRUE(restoredByBack) << "Back restored type, aggregation, connections and ports";
    EXPECT_EQ(undo, "Undo convert Tambo port to FC\tAlt+Backspace");
    EXPECT_EQ(typeAfter, FCMIGR_FCV);
    EXPECT_TRUE(movedAfter) << "81 went to port 24";
    EXPECT_EQ(typeUndone, kCnc);
    EXPECT_FALSE(movedUndone) << "Undo gave 81 its port back";
}

TEST_F(ConvertTamboProgram, OnTheBareSampleThePortGroupPageListsNothing)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_UTIL_TAMBO_TO_FC); });
    size_t groups = 99;
    user.answerDialog(FCMIGR_WELCOME_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        groups = static_cast<size_t>(SendMessage(sheet.item(FCMIGR_IDC_GROUPS), LB_GETCOUNT, 0, 0));
        sheet.cancel();
    });
    finishOnline();
    EXPECT_EQ(groups, 0u);
}

} // namespace
} // namespace fcmigrloop
