// The autoconfiguration wizard's proposed control-unit and device lists on
// the bundled sample: a wizard whose discovery found its controllers (the
// context's sample standalone, the host's fabric online) and whose
// controller's proposal is in progress, its sheet started on one of the two
// pages for the scripted user, and closed by the test when it is done.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/distart.h"
#include "hostdlg_fixture.h"
#include "main/headerlistview.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpageculist.h"
#include "main/nubo/nubowizardpagedevicelist.h"
#include "main/wincontrol.h"
#include "objs/fmgmt.h"

namespace maintest {

class NuboProposalTest : public HostDialogTest {
protected:
    using Strings = std::vector<std::string>;

    explicit NuboProposalTest(DialogConfig config) : HostDialogTest(config) {}

    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        ASSERT_TRUE(openSample());
        // As the wizard's run does before it builds the sheet.
        HeaderListView::registerWindowClasses();
        // The configuration file open, as the wizard's unit of work asks.
        fMgmt_setCFGFileData("sample.kwb", HFILE_ERROR, FALSE);
    }
    void TearDown() override
    {
        wizard_.reset();
        fMgmt_setCFGFileData("", HFILE_ERROR, FALSE);
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }

    // A new wizard with the discovery done.
    void discover()
    {
        wizard_ = std::make_unique<NuboWizard>();
        ASSERT_EQ(wizard_->discover(), 0);
    }
    s_NuboController* controller(const char* serial) const
    {
        for (s_NuboController* c : wizard_->controllers())
            if (std::strcmp(c->serial, serial) == 0)
                return c;
        ADD_FAILURE() << "no controller " << serial;
        return nullptr;
    }
    // The controller's run as the controller list starts it: its unit of
    // work open, its state kept, its control units proposed.
    void propose(s_NuboController* c)
    {
        c->savedState = c->state[0];
        wizard_->startWork();
        ASSERT_EQ(wizard_->proposeController(c), 0);
        std::strcpy(c->state, "Y");
        wizard_->setCurrentController(c);
    }
    // The sheet on the page of the template; the act sees it once its
    // posted updates ran, and the test closes the sheet whatever it did.
    void runOn(int templateId, const std::function<void(kwbtest::Dialog&)>& act)
    {
        const char* caption = templateId == NUBOWIZ_CU_LIST_PAGE ? "Autoconfiguration - Proposed Control Unit List"
                                                                 : "Autoconfiguration - Proposed Device List";
        user.answerDialog(templateId, [&](kwbtest::Dialog& sheet) {
            user.pump();
            act(sheet);
            EndDialog(sheet.hwnd(), 0);
        });
        wizard_->runFromPage(window(), caption);
    }
    // The page of the sheet's current template.
    static kwbtest::Dialog page(kwbtest::Dialog& sheet, int listId)
    {
        return kwbtest::Dialog(GetParent(sheet.item(listId)));
    }
    static HeaderListView* view(kwbtest::Dialog& sheet, int listId)
    {
        auto* v = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(sheet.item(listId)));
        EXPECT_NE(v, nullptr);
        return v;
    }
    // The rows chosen, as a click on them would, and the page told.
    static void choose(kwbtest::Dialog& sheet, int listId, const std::vector<int>& rows)
    {
        HeaderListView* v = view(sheet, listId);
        v->selectRows(rows);
        SendMessage(GetParent(sheet.item(listId)), WM_COMMAND, MAKEWPARAM(listId, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(sheet.item(listId)));
    }
    // The cell texts of the column, row by row.
    static Strings column(kwbtest::Dialog& sheet, int listId, int column)
    {
        HeaderListView* v = view(sheet, listId);
        Strings out;
        for (const void* object : v->getAllListed())
            out.emplace_back(objlist_cellText(v->getFilterContext(), object, column));
        return out;
    }
    // The page's current template, from the sheet's caption.
    static bool showing(kwbtest::Dialog& sheet, const char* caption) { return sheet.caption() == caption; }

    std::unique_ptr<NuboWizard> wizard_;
};

} // namespace maintest
