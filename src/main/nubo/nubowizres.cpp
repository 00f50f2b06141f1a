// The templates of the discovery wizard's welcome, options and summary
// pages, and the frame every page of the sheet shares.
#include "main/nubo/nubowizres.h"

#include <utility>

#include <plat/controls.h>
#include <plat/wm.h>

#include "main/dlgtemplate.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpageoption.h"
#include "main/nubo/nubowizardpagesummary.h"

namespace {

constexpr int kNuboLine = 10;

// The welcome text, line by line; an empty text is an empty line.
constexpr const char* kNuboWelcome[] = {
    "Welcome to the Autoconfiguration Wizard.",
    "",
    "This wizard automatically discovers Lurke storage devices (DASD and Tape) connected to a switch.",
    "",
    "You can either let the wizard configure the devices (unattended mode),",
    "or you can update the proposed configuration definitions (attended mode).",
    "",
    "The process has 4 steps:",
    "1. Select options",
    "2. Discover controllers",
    "3. Auto-define control units and devices based on user-defined policies",
    "4. Display a summary of step 1 - 3",
    "",
    "",
    "Click Next to begin.",
};

PlatDialog nuboWelcomeTemplate()
{
    std::vector<PlatDialogItem> items;
    int y = 10;
    for (const char* line : kNuboWelcome) {
        if (*line != '\0')
            items.push_back(DlgLText(line, -1, 14, y, NUBOWIZ_PAGE_CX - 28, kNuboLine - 1));
        y += kNuboLine;
    }
    return nubowiz_pageTemplate(NUBOWIZ_WELCOME_PAGE, std::move(items));
}

PlatDialogItem nuboTraceBox(int x, int y)
{
    return DlgAutoCheckBox("NLT &Trace", NUBOWIZ_IDC_HOST_TRACE, x, y, 90, 10, WS_TABSTOP);
}

PlatDialog nuboOptionsTemplate()
{
    return nubowiz_pageTemplate(
        NUBOWIZ_OPTIONS_PAGE,
        {
            DlgLText("Specify autoconfiguration options:", -1, 14, 10, 300, 9),
            DlgGroupBox("Scope of discovery", -1, 14, 26, 300, 62),
            DlgAutoRadioButton("N&ew controllers only", NUBOOPT_IDC_NEW, 24, 40, 160, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&All controllers", NUBOOPT_IDC_ALL, 24, 54, 160, 10),
            DlgAutoRadioButton("&Controller containing CU:", NUBOOPT_IDC_CONTAINING_CU, 24, 68, 110, 10),
            DlgComboBox(NUBOOPT_IDC_CU, 138, 67, 166, 120,
                        CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
            DlgGroupBox("Full mode discovery", -1, 14, 96, 300, 30),
            DlgAutoCheckBox("&Force exhaustive search for CUADDs configured on controllers", NUBOOPT_IDC_FULLMODE, 24,
                            110, 280, 10, WS_TABSTOP),
            DlgLText("Specify autoconfiguration policies:", NUBOOPT_IDC_POLICIES_LABEL, 14, 142, 140, 9),
            DlgPushButton("&Policies...", NUBOOPT_IDC_POLICIES, 160, 139, 60, 14, WS_TABSTOP),
            DlgAutoCheckBox("&Resync on Exit", NUBOWIZ_IDC_RESYNC_ON_EXIT, 14, 214, 90, 10, WS_TABSTOP),
            nuboTraceBox(14, 228),
        });
}

PlatDialog nuboSummaryTemplate()
{
    return nubowiz_pageTemplate(NUBOWIZ_SUMMARY_PAGE,
                                {
                                    DlgEditText(NUBOSUM_IDC_TEXT, 7, 7, NUBOWIZ_PAGE_CX - 14, 210,
                                                ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                                                    WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP),
                                    DlgPushButton("&Save Summary ...", NUBOSUM_IDC_SAVE, 7, 224, 80, 14, WS_TABSTOP),
                                    nuboTraceBox(100, 226),
                                });
}

} // namespace

PlatDialog nubowiz_pageTemplate(int templateId, std::vector<PlatDialogItem> items)
{
    const char* caption = "";
    for (int i = 0; i < NUBOWIZ_PAGES; ++i)
        if (nubowiz_pageForm(i).templateId == templateId)
            caption = nubowiz_pageForm(i).caption;
    return PlatDialog{nullptr,
                      static_cast<UINT>(templateId),
                      caption,
                      WS_CHILD | DS_SETFONT,
                      0,
                      0,
                      NUBOWIZ_PAGE_CX,
                      NUBOWIZ_PAGE_CY,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

void nubowiz_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, nuboWelcomeTemplate());
    plat_registerDialog(module, nuboOptionsTemplate());
    plat_registerDialog(module, nuboSummaryTemplate());
}
