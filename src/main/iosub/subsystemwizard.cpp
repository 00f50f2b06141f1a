// The wizard's three runs: the caption and page count of each, the pages
// with their titles, and the standalone refusal of Copy and Edit.
#include "main/iosub/subsystemwizard.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "main/iosub/subsystempages.h"
#include "main/selectedrows.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"

namespace {

struct RunForm {
    const char* caption;
    int pages;
    // The titles from the attributes page on.
    const char* titles[7];
};

constexpr const char* kOverviewTitle = "Create I/O Subsystem - Overview";

constexpr RunForm kForms[] = {
    {"Create Subsystem Wizard",
     8,
     {"Create I/O Subsystem (1) - Set Controller Attributes and I/O Subsystem Type",
      "Create I/O Subsystem (2) - Add Control Units", "Create I/O Subsystem (3) - Connect Control Units to Segments",
      "Create I/O Subsystem (4) - Add Strings",
      "Create I/O Subsystem (5) - Connect Device Interfaces and String Interfaces",
      "Create I/O Subsystem (6) - Connect Control Units and Strings", "Create I/O Subsystem (7) - Finish"}},
    {"Copy Subsystem Wizard",
     7,
     {"Copy I/O Subsystem (1) - Select Controller and Set Controller Attributes",
      "Copy I/O Subsystem (2) - Control Units", "Copy I/O Subsystem (3) - Connections Control Units <-> Segments",
      "Copy I/O Subsystem (4) - Strings",
      "Copy I/O Subsystem (5) - Connections:  Device Interfaces <-> String Interfaces",
      "Copy I/O Subsystem (6) - Connections:  Control Units <-> Strings", "Copy I/O Subsystem (7) - Finish"}},
    {"Edit Subsystem Wizard",
     7,
     {"Edit I/O Subsystem (1) - Set Controller Attributes", "Edit I/O Subsystem (2) - Control Units",
      "Edit I/O Subsystem (3) - Connect Control Units to Segments", "Edit I/O Subsystem (4) - Strings",
      "Edit I/O Subsystem (5) - Connect Device Interfaces and String Interfaces",
      "Edit I/O Subsystem (6) - Connect Control Units and Strings", "Edit I/O Subsystem (7) - Finish"}},
};

constexpr int kWorkingPages[] = {SUBSYSWIZ_ATTRIBUTES_PAGE, SUBSYSWIZ_CONTROL_UNITS_PAGE, SUBSYSWIZ_CU_SEGMENTS_PAGE,
                                 SUBSYSWIZ_STRINGS_PAGE,    SUBSYSWIZ_DI_SI_PAGE,         SUBSYSWIZ_CU_STRINGS_PAGE,
                                 SUBSYSWIZ_FINISH_PAGE};

const RunForm& formOf(SubsystemWizardMode mode)
{
    return kForms[static_cast<int>(mode)];
}

// The page of the working step (0 the attributes page) in the run's form.
std::unique_ptr<SubsystemPage> makePage(int step, bool edit)
{
    switch (step) {
    case 0:
        return edit ? std::make_unique<SubsystemEdtWizPage2>() : std::make_unique<SubsystemWizardPage2>();
    case 1:
        return edit ? std::make_unique<SubsystemEdtWizPage3>() : std::make_unique<SubsystemWizardPage3>();
    case 2:
        return edit ? std::make_unique<SubsystemEdtWizPage4>() : std::make_unique<SubsystemWizardPage4>();
    case 3:
        return edit ? std::make_unique<SubsystemEdtWizPage5>() : std::make_unique<SubsystemWizardPage5>();
    case 4:
        return edit ? std::make_unique<SubsystemEdtWizPage6>() : std::make_unique<SubsystemWizardPage6>();
    case 5:
        return edit ? std::make_unique<SubsystemEdtWizPage7>() : std::make_unique<SubsystemWizardPage7>();
    default:
        return edit ? std::make_unique<SubsystemEdtWizPage8>() : std::make_unique<SubsystemWizardPage8>();
    }
}

int32_t runOn(HWND mainWindow, SubsystemWizardMode mode, tagCONTROLLER* controller)
{
    SubsystemWizard wizard(mode, controller);
    return static_cast<int32_t>(wizard.run(mainWindow));
}

int32_t refusedStandalone()
{
    gen_messageError(RingString(MSGID_QAV0212E_NOT_ALLOWED_STANDALONE));
    return 0;
}

} // namespace

SubsystemWizard::SubsystemWizard(SubsystemWizardMode mode, tagCONTROLLER* controller)
    : Wizard(formOf(mode).caption, formOf(mode).pages)
{
    const RunForm& form = formOf(mode);
    const bool edit = mode == SubsystemWizardMode::Edit;
    std::vector<std::unique_ptr<SubsystemPage>> working;
    std::unique_ptr<SubsystemPage> overview;
    if (mode == SubsystemWizardMode::Create)
        overview = std::make_unique<SubsystemWizardPage1>();
    for (int step = 0; step < static_cast<int>(std::size(kWorkingPages)); ++step)
        working.push_back(makePage(step, edit));
    context_ = std::make_unique<SubsystemWizardContext>();
    if (overview) {
        addTitledPage(SUBSYSWIZ_OVERVIEW_PAGE, overview.get(), kOverviewTitle, true);
        pages_.push_back(std::move(overview));
    }
    for (size_t step = 0; step < working.size(); ++step) {
        SubsystemPage* page = working[step].get();
        if (step == 0)
            static_cast<SubsystemWizardPage2*>(page)->setRunContext(context_.get(), mode, controller);
        else
            page->setContext(context_.get());
        addTitledPage(kWorkingPages[step], page, form.titles[step], true);
        pages_.push_back(std::move(working[step]));
    }
}

// The context goes first (it holds the model), then the pages, last first.
SubsystemWizard::~SubsystemWizard()
{
    context_.reset();
    while (!pages_.empty())
        pages_.pop_back();
}

int32_t SubsystemWizard_runCreate(HWND mainWindow)
{
    return runOn(mainWindow, SubsystemWizardMode::Create, nullptr);
}

int32_t SubsystemWizard_runCopy(HWND mainWindow, tagCONTROLLER* controller)
{
    if (getRunningStandalone())
        return refusedStandalone();
    return runOn(mainWindow, SubsystemWizardMode::Copy, controller);
}

int32_t SubsystemWizard_runEdit(HWND mainWindow, tagCONTROLLER* controller)
{
    if (getRunningStandalone())
        return refusedStandalone();
    return runOn(mainWindow, SubsystemWizardMode::Edit, controller);
}

std::string SubsystemPage::fieldText(int id, int chars) const
{
    std::string text(static_cast<size_t>(chars) + 1, '\0');
    const int n = GetDlgItemText(hwnd, id, text.data(), chars + 1);
    text.resize(static_cast<size_t>(std::max(n, 0)));
    return text;
}

void SubsystemPage::setField(int id, const std::string& text)
{
    filling_ = true;
    SetDlgItemText(hwnd, id, text.c_str());
    filling_ = false;
}

void SubsystemPage::enable(int id, bool on)
{
    EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE);
}

std::string SubsystemPage::hex4(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.4X", value);
    return text;
}

std::vector<int32_t> SubsystemPage::listSelection(int id) const
{
    return selectedrows_get(GetDlgItem(hwnd, id), hwnd);
}

void SubsystemPage::setButtons(bool back, bool next)
{
    const DWORD buttons = (back ? PSWIZB_BACK : 0) | (next ? PSWIZB_NEXT : 0);
    PostMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(buttons));
}
