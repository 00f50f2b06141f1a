// The OS configuration, EDT and esoteric-group copy wizards: overview,
// target and summary pages over one context, the copy made by the summary
// page on each activation in a unit of work that Finish ends.
#include "main/opsys/copyoswiz.h"

#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/res.h>

#include "di/hopsysupd.h"
#include "main/dlgtemplate.h"
#include "main/opsys/moscfg.h"
#include "objs/fatal.h"
#include "objs/records_host.h"

#include "copyospages.h"

namespace {

constexpr int32_t kSummaryHelp = 6006;
constexpr int kWizardPages = 3;
constexpr int kOverviewText = 2840;
constexpr short kPageCx = 320;
constexpr short kPageCy = 180;

PlatDialog copyosPage(int id, const char* caption, std::vector<PlatDialogItem> items)
{
    return PlatDialog{nullptr, static_cast<UINT>(id), caption,          WS_CHILD | DS_SETFONT, 0, 0, kPageCx,
                      kPageCy, std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

// Registered while its text lives: the template keeps a pointer to it until
// the registration has copied it.
void registerOverview(HINSTANCE module, int id, const char* caption, const char* what)
{
    const std::string text =
        std::string("This wizard copies ") + what +
        " within the same UPKO / KWB configuration file in two steps: specify the target, then examine the "
        "summary of what was copied.\n\nNo updates are performed until the Finish button is clicked. It is safe to "
        "preview the entire process as a test run.\n\nClick 'Next' to begin.";
    plat_registerDialog(module, copyosPage(id, caption, {DlgLText(text.c_str(), kOverviewText, 7, 7, 306, 166)}));
}

constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kField = ES_AUTOHSCROLL | WS_TABSTOP;

// One wizard: its pages built in the order overview, target, summary and
// the context, all gone before the sheet's caller returns.
template <class Target, class Summary> class CopyOSEDTEsotericWizard : public CopyWizard {
public:
    CopyOSEDTEsotericWizard(const char* caption, int overviewId, int32_t overviewHelp, int targetId, tagHEADER* source)
        : CopyWizard(caption, kWizardPages), overview_("Overview", overviewHelp)
    {
        context_.source = source;
        addPage(overviewId, &overview_, true);
        target_.setContext(&context_);
        addPage(targetId, &target_, true);
        summary_.setContext(&context_);
        addPage(COPYWIZ_SUMMARY_PAGE, &summary_, true);
    }
    CopyOSEDTEsotericContext& context() { return context_; }
    INT_PTR run(HWND parent) { return Wizard::run(parent, false); }

private:
    CopyWizardPage overview_;
    Target target_;
    Summary summary_;
    CopyOSEDTEsotericContext context_;
};

} // namespace

CopyOSSummaryPage::CopyOSSummaryPage() : CopySummaryPage("Summary", kSummaryHelp) {}

LRESULT CopyOSSummaryPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYPAGE_ACTIVE)
        return CopySummaryPage::handleMessage(message, wParam, lParam);
    copyInUnit([this] { return copy(); }, [this] { return failureLine(); });
    return 0;
}

bool CopyOSWizardSummary::copy()
{
    const CopyOSEDTEsotericContext& c = *context_;
    const tagHOPSYS* made =
        HOpsys_copy(c.osConfigName, c.osType, c.description, reinterpret_cast<tagHOPSYS*>(c.source), hwnd);
    if (made == nullptr)
        return false;
    appendSummary(copyos_opsysReport(made));
    return true;
}

std::string CopyOSWizardSummary::failureLine() const
{
    return copywiz_format("The OS configuration \"%s\" was not copied to OS configuration \"%s\".\r\n",
                          reinterpret_cast<const tagHOPSYS*>(context_->source)->szId, context_->osConfigName);
}

bool CopyEDTWizardSummary::copy()
{
    const CopyOSEDTEsotericContext& c = *context_;
    const tagHEDT* made =
        HEDT_copy(c.osConfigName, c.edtId, c.edtDescription, reinterpret_cast<tagHEDT*>(c.source), hwnd);
    if (made == nullptr)
        return false;
    appendSummary(copyos_edtReport(made));
    return true;
}

std::string CopyEDTWizardSummary::failureLine() const
{
    return copywiz_format("The EDT \"%s\" was not copied to EDT \"%s\". \r\n",
                          reinterpret_cast<const tagHEDT*>(context_->source)->szId, context_->edtId);
}

bool CopyEDGWizardSummary::copy()
{
    const CopyOSEDTEsotericContext& c = *context_;
    const tagHESOTERIC* made =
        HEsoteric_copy(c.osConfigName, c.edtId, c.esotericName, c.tokenGiven, static_cast<uint32_t>(c.token),
                       c.vioEligible, reinterpret_cast<tagHESOTERIC*>(c.source), hwnd);
    if (made == nullptr)
        return false;
    appendSummary(copyos_esotericReport(made));
    return true;
}

std::string CopyEDGWizardSummary::failureLine() const
{
    return copywiz_format("The Esoteric \"%s\" was not copied to Esoteric \"%s\".\r\n",
                          reinterpret_cast<const tagHESOTERIC*>(context_->source)->szName, context_->esotericName);
}

void copyos_registerTemplates(HINSTANCE module)
{
    registerOverview(module, COPYOS_EDG_OVERVIEW_PAGE, "Copy Esoteric Device Group - Overview",
                     "an esoteric device group");
    registerOverview(module, COPYOS_OS_OVERVIEW_PAGE, "Copy Operating System Configuration - Overview",
                     "an operating system configuration");
    registerOverview(module, COPYOS_EDT_OVERVIEW_PAGE, "Copy Eligible Device Table - Overview",
                     "an eligible device table");
    plat_registerDialog(module,
                        copyosPage(COPYOS_EDG_TARGET_PAGE, "Copy Esoteric Device Group - Specify Target",
                                   {
                                       DlgLText("&OS Configuration:", -1, 7, 9, 80, 10),
                                       DlgComboBox(COPYOS_IDC_EDG_OPSYS, 92, 7, 60, 80, kDropList),
                                       DlgLText("EDT &ID:", -1, 7, 27, 80, 10),
                                       DlgComboBox(COPYOS_IDC_EDG_EDT, 92, 25, 30, 80, kDropList),
                                       DlgLText("&Esoteric Name:", -1, 7, 45, 80, 10),
                                       DlgEditText(COPYOS_IDC_EDG_NAME, 92, 43, 50, 12, kField),
                                       DlgLText("&Token:", -1, 7, 63, 80, 10),
                                       DlgEditText(COPYOS_IDC_EDG_TOKEN, 92, 61, 60, 12, kField),
                                       DlgAutoCheckBox("&VIO Eligible", COPYOS_IDC_EDG_VIO, 7, 81, 100, 10, WS_TABSTOP),
                                   }));
    plat_registerDialog(module,
                        copyosPage(COPYOS_OS_TARGET_PAGE, "Copy Operating System Configuration - Specify Target",
                                   {
                                       DlgLText("Na&me:", -1, 7, 9, 80, 10),
                                       DlgEditText(COPYOS_IDC_OS_NAME, 92, 7, 50, 12, kField),
                                       DlgLText("Type:", -1, 7, 27, 80, 10),
                                       DlgLText("", COPYOS_IDC_OS_TYPE, 92, 27, 50, 10),
                                       DlgLText("&Description:", -1, 7, 45, 80, 10),
                                       DlgEditText(COPYOS_IDC_OS_DESCRIPTION, 92, 43, 150, 12, kField),
                                   }));
    plat_registerDialog(module, copyosPage(COPYOS_EDT_TARGET_PAGE, "Copy Eligible Device Table - Specify Target",
                                           {
                                               DlgLText("&OS Configuration:", -1, 7, 9, 80, 10),
                                               DlgComboBox(COPYOS_IDC_EDT_OPSYS, 92, 7, 60, 80, kDropList),
                                               DlgLText("EDT &ID:", -1, 7, 27, 80, 10),
                                               DlgEditText(COPYOS_IDC_EDT_ID, 92, 25, 20, 12, kField),
                                               DlgLText("&Description:", -1, 7, 45, 80, 10),
                                               DlgEditText(COPYOS_IDC_EDT_DESCRIPTION, 92, 43, 150, 12, kField),
                                           }));
}

INT_PTR runCopyOSWizard(HWND parent, tagHOPSYS* source)
{
    LOCALASSERT(source != nullptr && source->hdr.type == TYPE_HOPSYS);
    CopyOSEDTEsotericWizard<CopyOSWizardTarget, CopyOSWizardSummary> wizard(
        "Copy Operating System Configuration", COPYOS_OS_OVERVIEW_PAGE, 6009, COPYOS_OS_TARGET_PAGE, &source->hdr);
    wizard.context().osType = source->ulType;
    return wizard.run(parent);
}

INT_PTR runCopyEDTWizard(HWND parent, tagHEDT* source)
{
    LOCALASSERT(source != nullptr && source->hdr.type == TYPE_HEDT);
    CopyOSEDTEsotericWizard<CopyEDTWizardTarget, CopyEDTWizardSummary> wizard(
        "Copy Eligible Device Table", COPYOS_EDT_OVERVIEW_PAGE, 6011, COPYOS_EDT_TARGET_PAGE, &source->hdr);
    return wizard.run(parent);
}

INT_PTR runCopyEDGWizard(HWND parent, tagHESOTERIC* source)
{
    LOCALASSERT(source != nullptr && source->hdr.type == TYPE_HESOTERIC);
    CopyOSEDTEsotericWizard<CopyEDGWizardTarget, CopyEDGWizardSummary> wizard(
        "Copy Esoteric Device Group", COPYOS_EDG_OVERVIEW_PAGE, 6013, COPYOS_EDG_TARGET_PAGE, &source->hdr);
    return wizard.run(parent);
}
