// The user-interface library started as the program starts it, on a test
// window with a menu of nine drop-downs, under a scripted user. The Edit
// and View drop-downs hold the items next to which the menu state finds its
// popups: Edit Selected before the CHPID popup, the named-view popup before
// Save Named View and the matrix-set popup before Save Matrix Set.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include <plat/menu.h>
#include <plat/res.h>

#include "di/distart.h"
#include "di/diview.h"
#include "main/cabinet/pptargets.h"
#include "main/cmdids.h"
#include "main/connect/cablelist.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/stringcus.h"
#include "main/ctrl/unitdialogs.h"
#include "main/logon.h"
#include "main/mainlib.h"
#include "main/opsys/osdevlst.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "standin_answers.h"
#include "support/main_menu.h"
#include "support/objs_start.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace maintest {

class MainLibTest : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        standins_resetAnswers();
        kwbtest::startObjs();
        window_ = kwbtest::makeTestWindow("Main");
        SetMenu(window_, kwbtest::makeMainMenuBar());
        main_Init(nullptr, window_);
    }
    void TearDown() override
    {
        standins_resetAnswers();
        // A string-interface connection left pending or a string's control
        // units left known would decide what a later connection does.
        devcre4_resetPendingConnection();
        devcre_freeStringCUs();
        // So would the unit edit's apply choice a later unit edit.
        devcre_forgetUnitSerialChoice();
        // And the patchport connect's remembered choices the next one's.
        SelectPatchportTargetsDialog::forgetChoices();
        cabledlg_forgetCableListChoices();
        // And the OS device lists' filters and views the next opening's.
        osdevlst_forget();
        // The data interface's dialogs (the host's message among them) are
        // there only for a test whose fixture starts that library as the
        // program does: one started by an earlier test would show a box
        // that this test's order alone decides.
        plat_unregisterResources(di_moduleHandle());
        // The diagram's view as the library loads it: a test that restored a
        // configuration's view (the refresh after a load does) would
        // otherwise decide what the next test's diagram lays out.
        setWControllerClasses(0);
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            setViewFlag(id, 0);
        // An object a dialog made for the next command to zoom to (new
        // devices) is gone with this test's pools.
        setGotoObject(nullptr);
        // A file read without its close (the sample read as a user opens
        // it) leaves its save header, which the next open finds taken.
        if (savehdr_get() != nullptr)
            savehdr_term();
    }
    HWND window() const { return window_; }

    kwbtest::ScriptedUser user;

private:
    HWND window_ = nullptr;
};

} // namespace maintest
