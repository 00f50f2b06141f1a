// The menu state under test: the library on a window whose menu holds every
// item of the menu state table (those without a place of their own in the
// File drop-down) and Import Master Configuration File, the host seam on a fake host, pools with a null
// unit of work open for building records, a valid printer, and the state
// given back afterwards.
#pragma once

#include <string>

#include <plat/menu.h>

#include "graf/graf.h"
#include "hi/rhcalls.h"
#include "hi/rhmcf.h"
#include "main/cmdids.h"
#include "main/delete.h"
#include "main/filmain.h"
#include "main/menustate.h"
#include "objs/fmgmt.h"
#include "objs/globalflags.h"
#include "support/fake_host.h"
#include "uow_fixture.h"

namespace maintest {

class MenuTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        previous_ = rh_installHostCalls(&host);
        HMENU file = GetSubMenu(menu(), MAINMENU_FILE);
        for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row)
            if (!exists(static_cast<UINT>(row->id)))
                AppendMenu(file, MF_STRING, static_cast<UINT>(row->id), "item");
        for (UINT id : {IDM_MCF_IMPORT, IDM_EDIT_DELETE, IDM_EDIT_SELECTED_CABLE, IDM_LOCATE_SELECTED})
            AppendMenu(file, MF_STRING, id, "item");
        setHaveValidPrinter(1);
        fMgmt_reset();
        dropSelection();
        // Earlier zooms of the same process leave the view's zoom marks set.
        clearZoomMarks();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }

    void TearDown() override
    {
        fMgmt_reset();
        clearZoomMarks();
        setPreviousView(0);
        setHaveValidPrinter(0);
        dropSelection();
        rh_setMCFenabled(0);
        rh_installHostCalls(previous_);
        UowTest::TearDown();
    }

    static void clearZoomMarks()
    {
        setFitZoom(0);
        setActualSize(0);
        setMaximumSize(0);
    }

    static void dropSelection()
    {
        setCurSelection(nullptr);
        if (OCL selected = getOCLSelected())
            ocl_del(selected);
        setOCLSelected(nullptr);
    }
    HMENU menu() const { return GetMenu(window()); }
    bool exists(UINT id) const { return GetMenuState(menu(), id, MF_BYCOMMAND) != 0xFFFFFFFFu; }
    bool grey(UINT id) const { return (GetMenuState(menu(), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    bool checked(UINT id) const { return (GetMenuState(menu(), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    std::string text(UINT id) const
    {
        char buffer[256] = {};
        GetMenuString(menu(), id, buffer, sizeof buffer, MF_BYCOMMAND);
        return buffer;
    }
    static void openFile(const char* name = "work.kwb") { fMgmt_setCFGFileData(name, HFILE_ERROR, FALSE); }

    kwbtest::FakeHost host;

private:
    RHHostCalls* previous_ = nullptr;
};

} // namespace maintest
