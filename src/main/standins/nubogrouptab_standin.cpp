// The group tabs as empty pages that only pass Cancel to the sheet's
// question, until the group tabs are built.
#include <utility>
#include <vector>

#include <plat/res.h>

#include "main/dlgtemplate.h"
#include "main/nubo/nubogrouptab.h"
#include "main/nubo/nubopolicy.h"

// The sheet is kept as a plain pointer and used at cancel time, so it must stay valid as long as
// the tab can receive messages.
NuboPolicyTabGroup::NuboPolicyTabGroup(NuboPolicySheet* owner, int32_t helpId) : WizDialog(helpId), sheet(owner) {}

LRESULT NuboPolicyTabGroup::onQueryCancel(PSHNOTIFY*)
{
    // The values are reversed: when queryDiscard returns true, FALSE lets the cancel go ahead, and
    // when it returns false, TRUE keeps the sheet open.
    setMessageResult(sheet->queryDiscard(hwnd) ? FALSE : TRUE);
    return 1;
}

NuboPolicyTabLpGroup::NuboPolicyTabLpGroup(NuboPolicySheet* owner) : NuboPolicyTabGroup(owner, 6069) {}

NuboPolicyTabOsGroup::NuboPolicyTabOsGroup(NuboPolicySheet* owner) : NuboPolicyTabGroup(owner, 6071) {}

void nubogroup_registerTemplates(HINSTANCE module)
{
    // Both tabs get the same empty 340 by 220 page and differ only in template id and caption.
    for (const auto& [id, caption] : {std::pair{NUBO_POLICYTAB_LPGROUP, "Autoconfigration Policies - LP Groups"},
                                      std::pair{NUBO_POLICYTAB_OSGROUP, "Autoconfigration Policies - OS Groups"}})
        plat_registerDialog(module,
                            PlatDialog{nullptr, static_cast<UINT>(id), caption, WS_CHILD | DS_SETFONT, 0, 0, 340, 220,
                                       std::vector<PlatDialogItem>{}, DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE});
}
