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

constexpr short NUBO_POLICY_PAGE_CX = 500;
constexpr short NUBO_POLICY_PAGE_CY = 190;
constexpr int NUBO_POLICY_HEADING_Y = 32;
constexpr int NUBO_POLICY_ROW_Y = 45;

PlatDialog nuboPolicyTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("Autoconfiguration policies in NLT profile:", -1, 17, 10, 150, 10),
        DlgLText("", NUBO_POLICY_IDC_PROFILE, 170, 10, 250, 10, SS_NOPREFIX),
        DlgLText("Keyword", -1, 17, NUBO_POLICY_HEADING_Y, 80, 10),
        DlgLText("Help", -1, 109, NUBO_POLICY_HEADING_Y, 22, 10),
        DlgLText("Value", -1, 135, NUBO_POLICY_HEADING_Y, 80, 10),
        DlgLText("Description", -1, 225, NUBO_POLICY_HEADING_Y, 110, 10),
        DlgLText("Explanation", -1, 350, NUBO_POLICY_HEADING_Y, 140, 10),
        DlgLText("", NUBO_POLICY_IDC_KEYWORD, 17, NUBO_POLICY_ROW_Y + 1, 90, 10, SS_NOPREFIX),
        DlgPushButton("?", NUBO_POLICY_IDC_HELP, 112, NUBO_POLICY_ROW_Y, 14, 12),
        DlgComboBox(NUBO_POLICY_IDC_COMBO, 135, NUBO_POLICY_ROW_Y, 85, 80,
                    CBS_DROPDOWN | CBS_SORT | CBS_UPPERCASE | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        DlgEditText(NUBO_POLICY_IDC_EDIT, 135, NUBO_POLICY_ROW_Y, 85, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP),
        DlgAutoRadioButton("", NUBO_POLICY_IDC_RADIO, 135, NUBO_POLICY_ROW_Y, 24, 10, WS_TABSTOP),
        DlgEditText(NUBO_POLICY_IDC_DESCRIPTION, 225, NUBO_POLICY_ROW_Y, 120, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("", NUBO_POLICY_IDC_EXPLANATION, 350, NUBO_POLICY_ROW_Y + 1, 148, 10, SS_NOPREFIX),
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
