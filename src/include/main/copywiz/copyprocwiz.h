// The copy wizard of a processor, a channel subsystem or a partition: its
// pages by source, in sheet order, sharing one context, and the summary
// page that makes the copy through the host copies of the access layer.
#pragma once

#include <memory>
#include <vector>

#include "main/copywiz/copycontext.h"
#include "main/copywiz/copywizard.h"

// The pages' templates.
constexpr int COPYPROC_XMP_OVERVIEW_PAGE = 1001;
constexpr int COPYPROC_SMP_OVERVIEW_PAGE = 1002;
constexpr int COPYPROC_CSS_OVERVIEW_PAGE = 1003;
constexpr int COPYPROC_TARGET_TYPE_PAGE = 1004;
constexpr int COPYPROC_TARGET_PROCESSOR_PAGE = 1005;
constexpr int COPYPROC_TARGET_CSS_PAGE = 1006;
constexpr int COPYPROC_MAP_PARTITIONS_PAGE = 1007;
constexpr int COPYPROC_MAP_CHPIDS_PAGE = 1008;
constexpr int COPYPROC_SCENARIO_PAGE = 1009;
constexpr int COPYPROC_SWITCHES_PAGE = 1011;
constexpr int COPYPROC_CONTROLLERS_PAGE = 1012;
constexpr int COPYPROC_PARTITION_OVERVIEW_PAGE = 1013;
constexpr int COPYPROC_TARGET_PARTITION_PAGE = 1014;
// The overview pages' explanation.
constexpr int COPYPROC_IDC_OVERVIEW_TEXT = 2840;

// The page capacity of each kind of source.
constexpr int COPYPROC_XMP_PAGES = 6;
constexpr int COPYPROC_PROCESSOR_PAGES = 10;
constexpr int COPYPROC_CSS_PAGES = 10;
constexpr int COPYPROC_PARTITION_PAGES = 7;

void copyproc_registerTemplates(HINSTANCE module);

// A page that reads and writes the wizard's context.
class CopyProcPartWizardPage : public CopyWizardPage {
public:
    using CopyWizardPage::CopyWizardPage;
    ~CopyProcPartWizardPage() override = default;
    void setContext(CopyProcPartContext* context) { context_ = context; }
    // Message 1527 goes to onPageActive.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The page posted 1527 to itself when it became active: Back and Next.
    virtual void onPageActive() { setButtons(true); }
    // Back, and Next when asked.
    void setButtons(bool next);

    CopyProcPartContext* context_ = nullptr;
};

class CopyProcWizardSummaryPage : public CopySummaryPage {
public:
    CopyProcWizardSummaryPage();
    void setContext(CopyProcPartContext* context) { context_ = context; }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The host copy of the source with the context's fields; true when it
    // made the copy.
    bool copy();
    std::string failureText() const;
    std::string scenarioLine() const;

    CopyProcPartContext* context_ = nullptr;
};

class CopyProcessorWizard : public CopyWizard {
public:
    // A processor, channel subsystem or partition; any other object is an
    // internal failure.
    CopyProcessorWizard(tagHEADER* object, int maxPages);
    ~CopyProcessorWizard() override;

    CopyProcPartContext& context() { return *context_; }
    INT_PTR run(HWND parent) { return Wizard::run(parent, false); }

private:
    std::unique_ptr<CopyProcPartContext> context_;
    std::vector<std::unique_ptr<CopyWizardPage>> pages_;
};
