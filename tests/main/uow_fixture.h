// Units of work under test: the library started on a window whose Edit menu
// holds the Undo item, no unit at the start, the host seam succeeding, the
// configuration open for update, and internal failures thrown.
#pragma once

#include <cstring>
#include <string>
#include <utility>

#include <plat/menu.h>

#include "hi/hiuow.h"
#include "main/cmdids.h"
#include "main/uow.h"
#include "main_fixture.h"
#include "objs/calllog.h"
#include "objs/fmgmt.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "support/assert_hook.h"

namespace maintest {

class UowTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        AppendMenu(GetSubMenu(GetMenu(window()), MAINMENU_EDIT), MF_STRING, IDM_EDIT_UNDO, "&Undo");
        op_allocPools();
        undo_initUOW();
        fMgmt_setCFGFileOpenForUpdate(TRUE);
        hiuow_clear();
        // As with a configuration loaded: the diagram builds, not refuses.
        setOKToPaint(1);
        calllog_clear();
    }

    void TearDown() override
    {
        dropUnits();
        // The machine list outlives the pools: a path made in one case
        // must not leave the next a freed machine.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        setNMachines(0);
        dropUnits();
        // So do the orphan lists, which the model checks read.
        for (auto [get, set] : {std::pair{&getOCLPCuOrphans, &setOCLPCuOrphans},
                                {&getOCLHosOrphans, &setOCLHosOrphans},
                                {&getOCLSwitchOrphans, &setOCLSwitchOrphans}}) {
            if (OCL list = get())
                ocl_delWithNoLogging(list);
            set(nullptr);
        }
        hiuow_clear();
        setTreatPWSAsReadOnly(0);
        setConfigIsProd(0);
        setKWBMode(KWBMODE_NORMAL);
        setChanged(0);
        setPositionDirty(0);
        setOKToPaint(0);
        fMgmt_setCFGFileOpenForUpdate(FALSE);
        op_freePools();
        MainLibTest::TearDown();
    }

    static void dropUnits()
    {
        if (!undo_menuIsEmpty())
            undo_freeMenu();
        if (!undo_inProgressIsEmpty()) {
            undo_moveInProgressToMenu();
            undo_freeMenu();
        }
        undo_chainSearchClear();
    }

    // A new cable, made in its own unit that ends as the menu unit.
    static tagCABLE* newCable(const char* name)
    {
        uow_start(__FILE_NAME__, __LINE__);
        auto* cable = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
        lstrcpyn(cable->szName, name, sizeof cable->szName);
        uow_end("create cable");
        return cable;
    }

    static void rename(tagCABLE* cable, const char* name)
    {
        undo_save(&cable->hdr);
        lstrcpyn(cable->szName, name, sizeof cable->szName);
    }

    std::string undoText() const
    {
        char text[300] = {};
        GetMenuString(GetMenu(window()), IDM_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    bool undoGreyed() const { return (GetMenuState(GetMenu(window()), IDM_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED) != 0; }

private:
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

} // namespace maintest
