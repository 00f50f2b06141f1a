/*
 * Builds and runs the wizards that copy a processor, a channel subsystem or a partition. The run
 * functions hand the source object to the wizard's constructor, which fills one context from it,
 * picks the page list by the kind of source and adds the overview, the pages and the summary. The
 * pages share that context by plain pointer, which is how their choices reach the summary page
 * that makes the copy. The wizard owns both, so the context must be filled before the pages are
 * picked and must outlive them.
 */
#include "main/copywiz/copyprocwiz.h"

#include <plat/prsht.h>
#include <plat/wm.h>

#include "hi/hproc.h"
#include "main/copywiz.h"
#include "main/copywiz/copychpids.h"
#include "main/copywiz/copycncts.h"
#include "main/copywiz/copymaps.h"
#include "main/copywiz/copytargets.h"
#include "objs/fatal.h"

namespace {

// templateId selects the dialog template and, in makePage, the page class. name and helpId are
// used only for pages that have no class of their own there.
struct PageInfo {
    int templateId;
    const char* name;
    int32_t helpId;
};

constexpr PageInfo kTargetType = {COPYPROC_TARGET_TYPE_PAGE, "Specify Target Type", 5998};
constexpr PageInfo kTargetProcessor = {COPYPROC_TARGET_PROCESSOR_PAGE, "Specify Target Processor", 5999};
constexpr PageInfo kTargetCSS = {COPYPROC_TARGET_CSS_PAGE, "Specify Target Channel Subsystem", 6000};
constexpr PageInfo kMapPartitions = {COPYPROC_MAP_PARTITIONS_PAGE, "Map Partitions", 6001};
constexpr PageInfo kMapChpids = {COPYPROC_MAP_CHPIDS_PAGE, "Map CHPIDs", 6002};
constexpr PageInfo kScenario = {COPYPROC_SCENARIO_PAGE, "Repeat or Upgrade?", 6003};
constexpr PageInfo kSwitches = {COPYPROC_SWITCHES_PAGE, "Assign Switch Ports", 6004};
constexpr PageInfo kControllers = {COPYPROC_CONTROLLERS_PAGE, "Assign Controller Interfaces", 6005};
constexpr PageInfo kTargetPartition = {COPYPROC_TARGET_PARTITION_PAGE, "Specify Target Partition", 6008};

// The source's caption, overview page and the pages after it, in sheet
// order before the summary.
struct SourcePages {
    const char* caption;
    PageInfo overview;
    std::vector<PageInfo> pages;
};

// Reads the source flags, so the context must be initialized first; a source with none of the
// three tested flags is taken as a partition. With overview and summary counted, an XMP processor
// gets 6 pages, an SMP processor or channel subsystem 10, a partition 7. Weigh a page added here
// against the page count its run function passes.
SourcePages pagesOf(const CopyProcPartContext& context)
{
    const std::vector<PageInfo> processorOrCss = {kTargetType, kTargetProcessor, kTargetCSS, kMapPartitions,
                                                  kMapChpids,  kScenario,        kSwitches,  kControllers};
    if (context.sourceIsXMPProcessor)
        return {"Copy XMP Processor",
                {COPYPROC_XMP_OVERVIEW_PAGE, "Overview", 5995},
                {kTargetProcessor, kScenario, kSwitches, kControllers}};
    if (context.sourceIsSMPProcessor)
        return {"Copy SMP Processor", {COPYPROC_SMP_OVERVIEW_PAGE, "Overview", 5996}, processorOrCss};
    if (context.sourceIsChannelSubsystem)
        return {"Copy Channel Subsystem", {COPYPROC_CSS_OVERVIEW_PAGE, "Overview", 5997}, processorOrCss};
    return {"Copy Partition",
            {COPYPROC_PARTITION_OVERVIEW_PAGE, "Overview", 6007},
            {kTargetPartition, kMapChpids, kScenario, kSwitches, kControllers}};
}

// The page that stands for the template.
std::unique_ptr<CopyProcPartWizardPage> makePage(const PageInfo& info)
{
    switch (info.templateId) {
    case COPYPROC_TARGET_TYPE_PAGE:
        return std::make_unique<CopyProcWizardTargetSelectionPage>();
    case COPYPROC_TARGET_PROCESSOR_PAGE:
        return std::make_unique<CopyProcWizardTargetProcessorPage>();
    case COPYPROC_TARGET_CSS_PAGE:
        return std::make_unique<CopyProcWizardTargetCSSPage>();
    case COPYPROC_TARGET_PARTITION_PAGE:
        return std::make_unique<CopyProcWizardTargetPartitionPage>();
    case COPYPROC_MAP_PARTITIONS_PAGE:
        return std::make_unique<CopyProcWizardMapPartitionsPage>();
    case COPYPROC_SCENARIO_PAGE:
        return std::make_unique<CopyProcWizardSelectScenarioPage>();
    case COPYPROC_MAP_CHPIDS_PAGE:
        return std::make_unique<CopyProcWizardMapCHPIDsPage>();
    case COPYPROC_SWITCHES_PAGE:
        return std::make_unique<CopyProcWizardAssignSwitchCncts>();
    case COPYPROC_CONTROLLERS_PAGE:
        return std::make_unique<CopyProcWizardAssignControllerCncts>();
    // The four overview pages end up here. So does any template without a case above, which then
    // shows as a plain page and raises no error.
    default:
        return std::make_unique<CopyProcPartWizardPage>(info.name, info.helpId);
    }
}

// The cast relies on each object type starting with its tagHEADER. The wizard is a local, so its
// pages and context are gone by the time the result is returned.
template <class Object> int32_t runWizard(HWND parent, Object* object, int maxPages)
{
    CopyProcessorWizard wizard(reinterpret_cast<tagHEADER*>(object), maxPages);
    return static_cast<int32_t>(wizard.run(parent));
}

} // namespace

CopyProcessorWizard::CopyProcessorWizard(tagHEADER* object, int maxPages)
    : CopyWizard(nullptr, maxPages), context_(std::make_unique<CopyProcPartContext>())
{
    // Sets the flags that pagesOf reads on the next line. The caption depends on them too, which
    // is why the base class starts with a null one.
    context_->initForSource(object);
    const SourcePages source = pagesOf(*context_);
    setCaption(source.caption);
    // The page gets its context before the sheet learns of it. addPage receives a plain pointer
    // while pages_ keeps the ownership; moving the unique_ptr, or growing the vector, does not
    // move the page itself, so that pointer stays valid.
    const auto add = [this](const PageInfo& info) {
        auto page = makePage(info);
        page->setContext(context_.get());
        addPage(info.templateId, page.get(), true);
        pages_.push_back(std::move(page));
    };
    add(source.overview);
    for (const PageInfo& info : source.pages)
        add(info);
    // Added last for each kind of source, because activating this page starts the copy and the
    // choices have to be made by then.
    auto summary = std::make_unique<CopyProcWizardSummaryPage>();
    summary->setContext(context_.get());
    addPage(COPYWIZ_SUMMARY_PAGE, summary.get(), true);
    pages_.push_back(std::move(summary));
}

// The sheet has destroyed its page windows when it ends; the pages go
// before the context they point to.
CopyProcessorWizard::~CopyProcessorWizard()
{
    pages_.clear();
}

// Turns the activation message into a call of onPageActive and ends it there, without passing it
// on to CopyWizardPage.
LRESULT CopyProcPartWizardPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYPAGE_ACTIVE)
        return CopyWizardPage::handleMessage(message, wParam, lParam);
    onPageActive();
    return 0;
}

// Back stays enabled in both cases; false only takes Next away, which holds the user on the page.
// The message is posted, not sent, so the sheet handles it after the current message is done.
void CopyProcPartWizardPage::setButtons(bool next)
{
    PostMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0,
                static_cast<LPARAM>(next ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK));
}

bool runCopyProcessorWizard(HWND parent, tagHPROC* processor)
{
    LOCALASSERT(processor != nullptr);
    // The page count has to fit the list pagesOf picks: the XMP list is the shorter one. Any
    // nonzero result, a negative one included, becomes true.
    return runWizard(parent, processor, HProc_isXMP(processor) ? COPYPROC_XMP_PAGES : COPYPROC_PROCESSOR_PAGES) != 0;
}

// Returns the wizard's result as a number, where the processor and partition versions reduce it to
// true or false.
int32_t runCopyChannelSubsystemWizard(HWND parent, tagHCP* css)
{
    return runWizard(parent, css, COPYPROC_CSS_PAGES);
}

bool runCopyPartitionWizard(HWND parent, tagHPART* partition)
{
    return runWizard(parent, partition, COPYPROC_PARTITION_PAGES) != 0;
}
