// The aggregation wizard on the small connection model against the HOM
// server stand-in in-process: P1's switched CHPIDs 20-22 on director 1A,
// stored on the host with their control-unit links as a refresh read them;
// a run of the wizard whose sheet the scripted user acts on; the way to the
// source page with P1.20 as target; the lists' CHPIDs and their grey rows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "hi/hchpid.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "main/utilities/chpaggr.h"
#include "main/utilities/getschps.h"
#include "objs/vla.h"
#include "rh_builder_fixture.h"
#include "support/connection_fixture.h"

namespace maintest {

class AggregationWizardTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        model.switchedChpids();
        for (tagHCU* cu : model.cus)
            std::strcpy(cu->szCuModel, "3");
        target = model.switched[0];
    }
    void TearDown() override
    {
        GetSourceChpidsDialog::viewFlags() = GetSourceChpidsDialog::ViewFlags{};
        dropUnits();
        HostDialogTest::TearDown();
    }
    // The model as built, on the host too: the user's turn.
    void ready()
    {
        for (tagHCHPID* chpid : model.switched)
            store(chpid);
        uow_end("");
        dropUnits();
        // Laid out once, so that the rebuilds of the wizard's unit and of
        // its undo place everything where it was.
        uow_start(__FILE_NAME__, __LINE__);
        uow_markForBuild();
        uow_end("layout");
        dropUnits();
        host().server().clearLog();
        diClearHIErrorLog();
    }
    void store(const tagHCHPID* chpid)
    {
        LHCPI cpi{};
        HChpid_toLHCPI(&cpi, chpid);
        std::strcpy(cpi.szProcId, chpid->lpChpidProc->szProcId);
        cpi.eIOClusterPresent = 'N';
        HomRecord record = kwbtest::builderRecord("CPI ", RH_CPI_SIZE);
        lh2rh_CPI(&cpi, record.data());
        host().put(record);
        for (int32_t i = 0, n = chpid->vlaHCuChpids != nullptr ? vla_size(chpid->vlaHCuChpids) : 0; i < n; ++i) {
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
    // The host lists these of P1's CSS-0 CHPIDs eligible for the target.
    void eligible(const std::vector<uint32_t>& chpids)
    {
        auto& listed = host().server().settings().aggregationAffects[{"P1", 0, target->ulChpid}];
        listed.clear();
        for (uint32_t chpid : chpids)
            listed.emplace_back("P1", 0, chpid);
    }
    // The host refuses its next CHPID request of the function (the
    // eligibility query, the aggregation) once, saying why.
    void refuseChpid(uint32_t function)
    {
        HomCanned fail;
        fail.match.function = function;
        fail.match.object = HRB_CHPID;
        fail.returnCode = HOM_FAILED;
        fail.messages = {"the host says no"};
        fail.uses = 1;
        host().server().can(fail);
    }
    // The host's CU-CHPID links.
    std::map<std::string, HomRecord> hostLinks() { return host().server().openUpko()->families["COI "]; }

    void runWizard(const std::function<void(kwbtest::Dialog&)>& act)
    {
        user.answerDialog(CHPAGGR_WELCOME_PAGE, [&](kwbtest::Dialog& sheet) { act(sheet); });
        chpaggr_runWizard(window());
    }
    // From the welcome page: P1 expanded, its first CHPID (20) the target,
    // on to the source page.
    void toSourcePage(kwbtest::Dialog& sheet)
    {
        sheet.click(ID_WIZNEXT);
        sheet.doubleClick(CHPAGGR_IDC_TARGETS, 0);
        sheet.select(CHPAGGR_IDC_TARGETS, 1);
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The current page has the control.
    static bool showing(kwbtest::Dialog& sheet, int controlId)
    {
        return plat_dialogItem(sheet.hwnd(), controlId) != nullptr;
    }
    static std::vector<tagHCHPID*> listed(kwbtest::Dialog& sheet, int listId)
    {
        std::vector<tagHCHPID*> chpids;
        for (int i = 0, n = static_cast<int>(SendMessage(sheet.item(listId), LB_GETCOUNT, 0, 0)); i < n; ++i)
            chpids.push_back(reinterpret_cast<tagHCHPID*>(sheet.itemData(listId, i)));
        return chpids;
    }
    static std::vector<bool> greyRows(kwbtest::Dialog& sheet, int listId)
    {
        std::vector<bool> grey;
        // The page owns the list and draws its rows.
        for (const kwbtest::DrawnRow& row : kwbtest::Dialog(GetParent(sheet.item(listId))).drawnRows(listId))
            grey.push_back(row.grey);
        return grey;
    }

    kwbtest::ConnectionFixture model;
    tagHCHPID* target = nullptr;
};

} // namespace maintest
