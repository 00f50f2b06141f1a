// The copy wizard of a processor, a channel subsystem or a partition: its
// pages by source, in sheet order, sharing one context, and the summary
// page that makes the copy through the host copies of the access layer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/copywiz/copycontext.h"
#include "main/copywiz/copywizard.h"
#include "objs/ocl.h"

struct tagSCTCCPINFO;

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

// A CTC connection of the source that an Upgrade copy ends: its first
// CHPID, the other, and its route.
struct CopyEndedCtc {
    tagHCHPID* first = nullptr;
    tagHCHPID* other = nullptr;
    tagHSWITCH* dynamicSwitch = nullptr;
    tagHPORT* entryPort = nullptr;
    tagHPORT* exitPort = nullptr;
    bool pointToPoint = false;
};

// Whether an Upgrade copy ends the point-to-point CTC connection between
// the source CHPID c and o.
bool copyproc_endsPointToPoint(const CopyProcPartContext& context, const tagHCHPID* c, const tagHCHPID* o);
// CTC pairs already met, in either order.
using CopyCtcPairs = std::vector<std::pair<const tagHCHPID*, const tagHCHPID*>>;
// Each connection of the list the CHPID takes part in whose pair was not
// met yet, with the other CHPID; the pair is then met.
void copyproc_forEachNewCtcPair(OCL connections, tagHCHPID* chpid, CopyCtcPairs& seen,
                                const std::function<void(const tagSCTCCPINFO*, tagHCHPID*)>& visit);
// A CHPID in the report: its name, its path's interface type and its type.
std::string copyproc_chpidReportText(tagHCHPID* chpid);

class CopyProcWizardSummaryPage : public CopySummaryPage {
public:
    CopyProcWizardSummaryPage();
    void setContext(CopyProcPartContext* context) { context_ = context; }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    const std::vector<CopyEndedCtc>& endedCtcs() const { return endedCtcs_; }

private:
    // The host copy of the source with the context's fields and its
    // report; true when it made the copy.
    bool copy();
    std::string failureText() const;
    std::string scenarioLine() const;
    bool upgrade() const { return context_->scenario == COPYCTX_UPGRADE; }
    // Before an Upgrade copy: the CTC connections it ends and the CF
    // partners of the mapped CHPIDs.
    void recordEndedConnections();

    void reportPartition(tagHPART* part);
    void reportProcessor(tagHPROC* proc);
    void reportChannelSubsystem(tagHCS* css);
    // The CHPID the entry became in the new object; null when none.
    tagHCHPID* targetOf(const CopyChpidMapEntry& entry) const;
    std::string partitionHeader() const;
    std::string partitionLine(const tagHPART* part) const;
    std::string cssBlock(const tagHCS* css) const;
    // spanned: the table with the channel subsystems a target is spanned with.
    void mappingTable(bool spanned);
    void chpidList(const std::string& heading, const std::vector<tagHCHPID*>& chpids);
    void movedConnections();
    void endedCtcConnections();
    void createdCtcConnections();
    void endedCfConnections();
    void createdCfConnections();
    // The moved and ended connections of an Upgrade, and those the copy
    // made, with the blank lines each kind of report puts between them.
    void connectionSections(const char* afterEnded, const char* beforeCreated, bool created, const char* afterCreated);
    void ctcHeader();
    void cfHeader();
    std::string routeText(const tagSCTCCPINFO* connection) const;

    CopyProcPartContext* context_ = nullptr;
    std::vector<CopyEndedCtc> endedCtcs_;
    // The source object examined before an Upgrade copy, or null.
    tagHEADER* examined_ = nullptr;
    bool ctcHeaderWritten_ = false;
    bool cfHeaderWritten_ = false;
    bool samePlace_ = false;
    // The object made by the copy.
    tagHPART* newPartition_ = nullptr;
    tagHPROC* newProcessor_ = nullptr;
    tagHCS* newCSS_ = nullptr;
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
