// The link address format wizard on the small connection model against the
// HOM server stand-in in-process: P1's CHPID 40, spanned into channel
// subsystems 0, 1 and 3, made a Lurke CHPID entering director 1A (switch
// address 21), each instance linked to control units 1000-1003 through
// one-byte link address 10, stored on the host with its links. Listed
// once, it is converted in each channel subsystem it spans, each
// instance's rows under its own name; a refused instance ends the CHPID's
// conversion.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/objname.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "hostdlg_fixture.h"
#include "main/connect/chgdla.h"
#include "main/headerlistview.h"
#include "main/uow.h"
#include "main/wincontrol.h"
#include "objs/vla.h"
#include "rh_builder_fixture.h"
#include "support/connection_fixture.h"
#include "support/upko_builder.h"

namespace maintest {
namespace {

class LinkAddressWizardTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        kwbtest::UpkoBuilder(host().server().store(), kUpko).switchUnit(0x1A).switchAddress(0x1A, 0x21);
        for (tagHCHPID* instance : model.spanned) {
            // The first instance has the links already.
            for (int32_t i = 0; instance != model.spanned[0] && i < static_cast<int32_t>(model.cus.size()); ++i) {
                tagHCUCHPID* link = model.host.cuChpid(model.cus[static_cast<size_t>(i)], instance);
                link->eDLAFlg = 'Y';
                link->ulDLA = 0x10;
                link->eDLA2ByteFlg = 'N';
            }
            instance->ulType = CHPID_TYPE_LURKE;
            instance->eDynamicSwIdPresent = 'Y';
            instance->ulDynamicSwId = 0x1A;
            store(instance);
        }
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        dropUnits();
        HostDialogTest::TearDown();
    }
    // The CHPID and its control-unit links on the host.
    void store(const tagHCHPID* chpid)
    {
        LHCPI cpi{};
        HChpid_toLHCPI(&cpi, chpid);
        std::strcpy(cpi.szProcId, chpid->lpChpidProc->szProcId);
        cpi.eIOClusterPresent = 'N';
        HomRecord record = kwbtest::builderRecord("CPI ", RH_CPI_SIZE);
        lh2rh_CPI(&cpi, record.data());
        host().put(record);
        for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
            const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
            LHCOI coi{};
            coi.ulChpid = static_cast<int32_t>(chpid->ulChpid);
            std::strcpy(coi.szProcId, chpid->lpChpidProc->szProcId);
            coi.ulCuNumber = static_cast<int32_t>(link->lpHCu->ulCuNumber);
            coi.eDLAFlg = static_cast<int32_t>(link->eDLAFlg);
            coi.ulDLA = static_cast<int32_t>(link->ulDLA);
            coi.eDLA2ByteFlg = static_cast<int32_t>(link->eDLA2ByteFlg);
            coi.ulCssId = static_cast<int32_t>(chpid->ulCssId);
            HomRecord r = kwbtest::builderRecord("COI ", RH_COI_SIZE);
            lh2rh_COI(&coi, r.data());
            host().put(r);
        }
    }

    kwbtest::ConnectionFixture model;
};

TEST_F(LinkAddressWizardTest, ASpannedChpidListedOnceIsConvertedInEveryChannelSubsystemItSpans)
{
    HeaderListView::registerWindowClasses();
    std::vector<std::string> listed;
    std::string report;
    bool done = false;
    user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        auto* list = dynamic_cast<ObjectListView<tagPATH*>*>(WinControl::fromHwnd(sheet.item(CHGDLA_IDC_LIST)));
        ASSERT_NE(list, nullptr);
        for (tagPATH* path : list->getAllObjects())
            listed.emplace_back(nameObjectBarTextPtr(path));
        sheet.select(CHGDLA_IDC_LIST, 0);
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(CHGDLA_IDC_REPORT);
        done = IsWindowVisible(sheet.item(CHGDLA_IDC_DONE)) != FALSE;
        sheet.cancel();
    });
    chgdla_changeLinkAddressFormat(window());
    EXPECT_EQ(listed, std::vector<std::string>{"P1.0.40"});
    std::string rows;
    const size_t heading = report.find("----------------\r\n");
    if (heading != std::string::npos)
        rows = report.substr(heading + 18);
    std::string expected;
    for (const char* name : {"P1.0.40", "P1.1.40", "P1.3.40"})
        for (uint32_t cu = 0x1000; cu <= 0x1003; ++cu) {
            char row[80];
            std::snprintf(row, sizeof row, "%-15.15s%4.4X          10                2110\r\n",
                          cu == 0x1000 ? name : "", cu);
            expected += row;
        }
    EXPECT_EQ(rows, expected) << report;
    EXPECT_TRUE(done);
}

// The host refusing the first instance's change: the CHPID's line says so,
// its other channel subsystems are left and only Back remains.
TEST_F(LinkAddressWizardTest, ARefusedInstanceSkipsTheChpidsOtherChannelSubsystems)
{
    HeaderListView::registerWindowClasses();
    failNext(HRB_UPDATE);
    std::string report;
    bool backOnly = false;
    user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.select(CHGDLA_IDC_LIST, 0);
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(CHGDLA_IDC_REPORT);
        backOnly = sheet.enabled(ID_WIZBACK) && !sheet.enabled(ID_WIZNEXT) && !sheet.enabled(ID_WIZFINISH);
        sheet.cancel();
    });
    chgdla_changeLinkAddressFormat(window());
    const size_t heading = report.find("----------------\r\n");
    ASSERT_NE(heading, std::string::npos) << report;
    EXPECT_EQ(report.substr(heading + 18), "P1.0.40        operation failed\r\n");
    EXPECT_TRUE(backOnly);
}

} // namespace
} // namespace maintest
