// The I/O subsystem wizard on the bundled sample, online against the HOM
// server stand-in or standalone: a run of the wizard whose sheet the
// scripted user acts on and cancels, the sample's controllers by name, and
// a subsystem type of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>

#include "di/distart.h"
#include "di/subsystp.h"
#include "hostdlg_fixture.h"
#include "main/iosub/subsystempages.h"
#include "main/iosub/subsystemwizard.h"
#include "objs/op.h"
#include "objs/records_phys.h"

namespace maintest {

class SubsystemWizardFixture : public HostDialogTest {
protected:
    using Strings = std::vector<std::string>;

    explicit SubsystemWizardFixture(DialogConfig config = DialogConfig::online) : HostDialogTest(config) {}

    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        ASSERT_TRUE(openSample());
    }
    void TearDown() override
    {
        wizard_.reset();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }

    // A run of the mode on the controller, acted on from its first page
    // and cancelled.
    void run(SubsystemWizardMode mode, tagCONTROLLER* controller, const std::function<void(kwbtest::Dialog&)>& act)
    {
        wizard_ = std::make_unique<SubsystemWizard>(mode, controller);
        const int first = mode == SubsystemWizardMode::Create ? SUBSYSWIZ_OVERVIEW_PAGE : SUBSYSWIZ_ATTRIBUTES_PAGE;
        user.answerDialog(first, [&](kwbtest::Dialog& sheet) {
            user.pump();
            act(sheet);
            sheet.cancel();
        });
        wizard_->run(window());
    }
    SubsystemWizardContext& context() { return wizard_->context(); }
    template <class Page> Page* page(int index) { return dynamic_cast<Page*>(wizard_->getPage(index)); }

    static tagCONTROLLER* controller(const char* name)
    {
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
            if (std::strcmp(reinterpret_cast<tagCONTROLLER*>(record)->szName, name) == 0)
                return reinterpret_cast<tagCONTROLLER*>(record);
        ADD_FAILURE() << "no controller " << name;
        return nullptr;
    }
    // A subsystem type of its segments, shared by its controllers.
    static tagSUBSYSTYPE* type(const char* name, const char* deviceType, uint16_t classCode, int32_t controllers,
                               int32_t defaultControllers, int32_t segments = 2)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagSUBSYSTYPE* t = subsystp_saveNew();
        std::strcpy(t->szName, name);
        std::strcpy(t->szUnitType, deviceType);
        std::strcpy(t->szDevType, deviceType);
        t->wClass = classCode;
        t->lCtrlCount = controllers;
        t->lDefaultCtrls = defaultControllers;
        for (int32_t s = 0; s < segments; ++s) {
            std::snprintf(t->aSegs[s].szLabel, sizeof t->aSegs[s].szLabel, "S%d", s);
            t->aSegs[s].lAllowed = 1;
        }
        uow_end("");
        return t;
    }
    static std::string selected(kwbtest::Dialog& d, int id)
    {
        const int index = d.selection(id);
        return index < 0 ? std::string("(none)") : d.items(id)[static_cast<size_t>(index)];
    }
    // The sheet's Next after the page's buttons were posted.
    bool nextEnabled(kwbtest::Dialog& sheet)
    {
        user.pump();
        return sheet.enabled(ID_WIZNEXT);
    }
    // The description-file run's attributes page with the type chosen.
    void chooseType(kwbtest::Dialog& sheet, const char* name)
    {
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.select(SWATTR_IDC_LIST, name);
    }

    std::unique_ptr<SubsystemWizard> wizard_;
};

} // namespace maintest
