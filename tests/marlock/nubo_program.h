// What the program tests of the autoconfiguration wizard share, on the
// program fixture they run on: the wizard opened from the menu to its
// controller list, that list's rows, and a click after which the pages'
// posted updates have run.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/headerlistview.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "main/wincontrol.h"
#include "program_fixture.h"

namespace marlocktest {

template <class Fixture> class NuboProgram : public Fixture {
protected:
    static ObjectListView<s_NuboController*>* list(kwbtest::Dialog& sheet)
    {
        return dynamic_cast<ObjectListView<s_NuboController*>*>(WinControl::fromHwnd(sheet.item(NUBOCTL_IDC_LIST)));
    }
    // The controller's row in the list, -1 when it is not listed.
    static int rowOf(kwbtest::Dialog& sheet, const char* serial)
    {
        const std::vector<s_NuboController*> all = list(sheet)->getAllObjects();
        for (size_t i = 0; i < all.size(); ++i)
            if (std::strcmp(all[i]->serial, serial) == 0)
                return static_cast<int>(i);
        return -1;
    }
    void click(kwbtest::Dialog& sheet, int id)
    {
        sheet.click(id);
        this->user.pump();
    }
    // The sheet takes the caption of the page it shows.
    static std::string pageCaption(kwbtest::Dialog& sheet)
    {
        char text[128] = "";
        GetWindowText(sheet.hwnd(), text, sizeof text);
        return text;
    }
    // Utilities > Autoconfiguration..., Next on the welcome page and on the
    // options page: `act` works on the controller list.
    void openControllerList(std::function<void(kwbtest::Dialog&)> act)
    {
        this->user.whenIdle([] {
            main_setMenuItems();
            plat_userMenuCommand(marlock_state().mainWindow, IDM_UTIL_AUTOCONFIGURATION);
        });
        this->user.answerDialog(NUBOWIZ_WELCOME_PAGE, [this, act](kwbtest::Dialog& sheet) {
            this->user.pump();
            click(sheet, ID_WIZNEXT);
            click(sheet, ID_WIZNEXT);
            ASSERT_EQ(pageCaption(sheet), "Autoconfiguration - Discovered Controller List");
            act(sheet);
        });
    }
};

} // namespace marlocktest
