// The template of the discovered controller list page.
#include <plat/controls.h>
#include <plat/res.h>

#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "main/nubo/nubowizres.h"

namespace {

// The list takes the page's width, its buttons in a row under it on the
// right, so that most of its columns show.
constexpr int CTL_LIST_X = 7;
// The same margin of 7 is left on both sides, so a change of CTL_LIST_X moves the left edge and
// narrows the list to match.
constexpr int CTL_LIST_CX = NUBOWIZ_PAGE_CX - 2 * CTL_LIST_X;
constexpr int CTL_BUTTON_CX = 54;
// A button's width and a gap of 4, so neighbouring buttons start 58 units apart.
constexpr int CTL_BUTTON_STEP = CTL_BUTTON_CX + 4;
// The list starts at 70 and is 130 high, so it ends at 200 and the row follows 4 units below.
constexpr int CTL_BUTTON_Y = 204;
// Puts the last button's right edge on the list's. Exclude and Columns are placed one and two
// steps to the left of it, so the row moves as a whole.
constexpr int CTL_INCLUDE_X = CTL_LIST_X + CTL_LIST_CX - CTL_BUTTON_CX;

} // namespace

// Texts with an id are created empty and filled by the page in fillHeader and updatePage. The
// list's window class has to be registered before a dialog is made from this template, which the
// page's constructor sees to.
void nuboControllerList_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module, nubowiz_pageTemplate(
                    NUBOWIZ_CONTROLLER_LIST_PAGE,
                    {
                        DlgLText("Scope of discovery: ", -1, 7, 6, 80, 8),
                        DlgLText("", NUBOCTL_IDC_SCOPE, 90, 6, 250, 8),
                        DlgLText("Full mode discovery: ", -1, 7, 17, 80, 8),
                        DlgLText("", NUBOCTL_IDC_FULLMODE, 90, 17, 250, 8),
                        DlgAutoRadioButton("&Show proposed definitions", NUBOCTL_IDC_ATTENDED, 7, 32, 250, 10,
                                           WS_GROUP | WS_TABSTOP),
                        DlgAutoRadioButton("&Automatically configure control units and devices", NUBOCTL_IDC_UNATTENDED,
                                           7, 44, 250, 10),
                        DlgLText("Select one or more controllers to be defined:", -1, CTL_LIST_X, 60, 250, 8),
                        DlgControl("", NUBOCTL_IDC_LIST, "NuboControllerListView", WS_BORDER | WS_TABSTOP | WS_GROUP,
                                   CTL_LIST_X, 70, CTL_LIST_CX, 130),
                        DlgPushButton("&Columns...", NUBOCTL_IDC_COLUMNS, CTL_INCLUDE_X - 2 * CTL_BUTTON_STEP,
                                      CTL_BUTTON_Y, CTL_BUTTON_CX, 14, WS_TABSTOP),
                        DlgPushButton("E&xclude...", NUBOCTL_IDC_EXCLUDE, CTL_INCLUDE_X - CTL_BUTTON_STEP, CTL_BUTTON_Y,
                                      CTL_BUTTON_CX, 14, WS_TABSTOP),
                        DlgPushButton("&Include...", NUBOCTL_IDC_INCLUDE, CTL_INCLUDE_X, CTL_BUTTON_Y, CTL_BUTTON_CX,
                                      14, WS_TABSTOP),
                        DlgLText("", NUBOCTL_IDC_COUNT, CTL_LIST_X, 207, 250, 8),
                        DlgLText("", NUBOCTL_IDC_HINT, CTL_LIST_X, 222, CTL_LIST_CX, 16),
                        DlgAutoCheckBox("NLT &Trace", NUBOWIZ_IDC_HOST_TRACE, CTL_LIST_X, 236, 80, 10, WS_TABSTOP),
                    }));
}
