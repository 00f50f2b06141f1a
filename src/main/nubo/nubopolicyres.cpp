// The template of the policy dialog's profile-options tab: the profile's
// name, the column headings and the controls every keyword's row is made
// of (in client pixels a row stands 30 below the one before, from 90 on).
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/res.h>

#include "main/dlgtemplate.h"
#include "main/nubo/nubopolicy.h"
#include "main/nubo/nubopolicytab.h"

namespace {

// The rows are made in client pixels (keyword 35, help 225, value 270, No
// 320, description 450, explanation 700; 90 down, 30 apart); the headings
// and the row controls' sizes are in dialog units, 1.5 pixels across and
// 1.625 down in the built-in font.
constexpr short NUBO_POLICY_PAGE_CX = 660;
constexpr short NUBO_POLICY_PAGE_CY = 222;
constexpr int NUBO_POLICY_HEADING_Y = 40;
constexpr int NUBO_POLICY_ROW_Y = 56;
constexpr int NUBO_POLICY_ROW_CY = 13;
// The rows' scroll bar at the right edge, from the first row down.
constexpr int NUBO_POLICY_SCROLL_X = 650;

PlatDialog nuboPolicyTemplate()
{
    constexpr int y = NUBO_POLICY_ROW_Y;
    constexpr int cy = NUBO_POLICY_ROW_CY;
    std::vector<PlatDialogItem> items = {
        DlgLText("Autoconfiguration policies in NLT profile:", -1, 23, 12, 150, 10),
        DlgLText("", NUBO_POLICY_IDC_PROFILE, 180, 12, 300, 10, SS_NOPREFIX),
        DlgLText("Keyword", -1, 23, NUBO_POLICY_HEADING_Y, 100, 10),
        DlgLText("Help", -1, 147, NUBO_POLICY_HEADING_Y, 24, 10),
        DlgLText("Value", -1, 180, NUBO_POLICY_HEADING_Y, 100, 10),
        DlgLText("Description", -1, 300, NUBO_POLICY_HEADING_Y, 150, 10),
        DlgLText("Explanation", -1, 467, NUBO_POLICY_HEADING_Y, 180, 10),
        DlgLText("", NUBO_POLICY_IDC_KEYWORD, 23, y, 122, 10, SS_NOPREFIX),
        DlgPushButton("?", NUBO_POLICY_IDC_HELP, 150, y, 16, cy),
        DlgComboBox(NUBO_POLICY_IDC_COMBO, 180, y, 112, 90,
                    CBS_DROPDOWN | CBS_SORT | CBS_UPPERCASE | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        DlgEditText(NUBO_POLICY_IDC_EDIT, 180, y, 112, cy, ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP),
        DlgAutoRadioButton("", NUBO_POLICY_IDC_RADIO, 180, y, 32, cy, WS_TABSTOP),
        DlgEditText(NUBO_POLICY_IDC_DESCRIPTION, 300, y, 160, cy, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("", NUBO_POLICY_IDC_EXPLANATION, 467, y, 180, 10, SS_NOPREFIX),
        DlgControl("", NUBO_POLICY_IDC_SCROLL, WC_SCROLLBAR, SBS_VERT, NUBO_POLICY_SCROLL_X, y,
                   NUBO_POLICY_PAGE_CX - NUBO_POLICY_SCROLL_X, NUBO_POLICY_PAGE_CY - y),
    };
    return PlatDialog{nullptr,
                      static_cast<UINT>(NUBO_POLICYTAB_POLICY),
                      "Autoconfigration Policies",
                      WS_CHILD | DS_SETFONT,
                      0,
                      0,
                      NUBO_POLICY_PAGE_CX,
                      NUBO_POLICY_PAGE_CY,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void nubopolicy_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, nuboPolicyTemplate());
}
