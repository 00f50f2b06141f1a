/*
 * Runs a tabbed sheet that edits the CHPID connections of a list of control units, with one tab
 * for each reachable processor or channel subsystem and a summary tab at the end. The tabs share
 * one CHPID list, built for the first control unit; applying points that list at each control unit
 * in turn and writes it out. Progress is kept in nextCu_, so an apply after a failure resumes at
 * the control unit that failed. Changes made without a completed apply are backed out when the
 * sheet closes.
 */
#include "main/connect/procconn.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <plat/res.h>
#include <plat/text.h>

#include "di/connect.h"
#include "di/gen.h"
#include "di/hcuchpidapply.h"
#include "di/hcuchpidlist.h"
#include "di/objname.h"
#include "di/reach.h"
#include "hi/hcuproc.h"
#include "main/connect/conncontext.h"
#include "main/connect/linkaddress.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"

namespace {

std::string sheetIdOf(const tagHCP* hcp)
{
    return HCP_getId(hcp);
}

// Pads to at least four uppercase hex digits, so 0x1A0 reads 01A0.
std::string sheetCuNumber(const tagHCU* cu)
{
    char text[8];
    std::snprintf(text, sizeof text, "%4.4X", static_cast<unsigned>(cu->ulCuNumber));
    return text;
}

} // namespace

ProcChpidConnectionsSheet::ProcChpidConnectionsSheet(int maxPages) : Wizard(RCHPIDS_SHEET_CAPTION, maxPages)
{
    // Tabbed: OK and Cancel apply or leave the whole sheet.
    header.dwFlags &= ~static_cast<DWORD>(PSH_WIZARD);
}

ProcChpidConnectionsSheet::~ProcChpidConnectionsSheet() = default;

INT_PTR ProcChpidConnectionsSheet::run(HWND parent, const std::vector<tagHCU*>& cus, ConnectionContext* context)
{
    LOCALASSERT(!cus.empty() && context != nullptr);
    cus_ = cus;
    context_ = context;
    list_ = std::make_unique<HCuChpidList>(cus_.front());
    // A source interface narrows the reachable set to what that interface reaches; it also decides
    // below whether the sheet opens on a processor tab or on the summary.
    const tagCUINT* cuInt = rchpids_sourceCuInt(context);
    std::vector<tagHCP*> hcps;
    if (cuInt != nullptr)
        cuInt_reachableHCPSet(cuInt, hcps);
    else
        HCu_reachableHCPSet(cus_.front(), hcps);
    if (hcps.empty()) {
        const std::string via = cuInt != nullptr ? " via " + std::string(nameObjectBarTextPtr(cuInt)) : "";
        gen_messageWarning(
            ("There are no CHPIDs that can physically reach control unit " + sheetCuNumber(cus_.front()) + via + ".")
                .c_str());
        // The members were already set above, so they are cleared here to leave the object as
        // empty as after a normal run.
        cus_.clear();
        list_.reset();
        context_ = nullptr;
        return 0;
    }
    // Tabs appear in ID order; the stable sort keeps equal IDs in the order they were found.
    std::stable_sort(hcps.begin(), hcps.end(), [](const tagHCP* a, const tagHCP* b) {
        return lstrcmp(sheetIdOf(a).c_str(), sheetIdOf(b).c_str()) < 0;
    });
    std::string start;
    for (tagHCP* hcp : hcps) {
        pages_.push_back(std::make_unique<ReachableProcessorTab>(hcp, cus_, list_.get(), context));
        addTitledPage(RCHPIDS_PAGE, pages_.back().get(), sheetIdOf(hcp).c_str(), true);
        // The first tab in sorted order whose processor is already attached to the first control
        // unit becomes the start page.
        if (start.empty() && HCuProc_find(cus_.front(), hcp) != nullptr)
            start = sheetIdOf(hcp);
    }
    summary_ = std::make_unique<ReachableProcSummaryTab>(cus_, list_.get(), context);
    addTitledPage(RCHPIDS_SUMMARY_PAGE, summary_.get(), RCHPIDS_SUMMARY_TITLE, true);
    if (start.empty())
        start = sheetIdOf(hcps.front());
    nextCu_ = 0;
    changed_ = false;
    INT_PTR result = 0;
    try {
        result = runFromPage(parent, cuInt != nullptr ? start.c_str() : RCHPIDS_SUMMARY_TITLE);
    } catch (...) {
        // Pages and summary hold raw pointers to the list, so they must go before it, here and on
        // the normal path.
        pages_.clear();
        summary_.reset();
        list_.reset();
        throw;
    }
    pages_.clear();
    summary_.reset();
    list_.reset();
    cus_.clear();
    if (changed_ && !isApplied()) {
        // Cancelled after host changes: the caller finds a fresh operation.
        context_->backout();
        context_->restart(parent);
    }
    context_ = nullptr;
    return result;
}

// A dialog procedure hands a notification result back through DWLP_MSGRESULT and returns nonzero
// to say it was handled; returning the value itself would not reach the sheet.
LRESULT ProcChpidConnectionsSheet::answer(HWND page, LRESULT value)
{
    SetWindowLongPtr(page, DWLP_MSGRESULT, value);
    return 1;
}

// Refuses a managed CHPID count on a processor that has no CHPID in the list. A count of 2 with no
// static CHPID stops the apply, while a count of 0 passes.
bool ProcChpidConnectionsSheet::managedCountsHold()
{
    std::vector<tagHCP*> withChpids;
    list_->getHCPs(withChpids, nullptr);
    for (const auto& page : pages_) {
        tagHCP* hcp = page->getHCP();
        if (std::find(withChpids.begin(), withChpids.end(), hcp) != withChpids.end() ||
            list_->find(hcp).getMngdChpidCount() == 0)
            continue;
        // The tab's object may be either record type, so the common header is read to name it
        // correctly.
        const char* kind =
            reinterpret_cast<const tagHEADER*>(hcp)->type == TYPE_HPROC ? "Processor " : "Channel subsystem ";
        gen_messageWarning((kind + sheetIdOf(hcp) + " has no static connections to control unit " +
                            sheetCuNumber(cus_.front()) + ", so the managed CHPID count must be zero.")
                               .c_str());
        return false;
    }
    return true;
}

LRESULT ProcChpidConnectionsSheet::applyAll(HWND page)
{
    // With three control units done nextCu_ is 3, and a further apply succeeds without writing
    // anything again.
    if (nextCu_ >= cus_.size())
        return answer(page, PSNRET_NOERROR);
    if (!managedCountsHold())
        return answer(page, PSNRET_INVALID_NOCHANGEPAGE);
    std::vector<tagHCHPID*> changing;
    list_->getChpidsChangingTo2Byte(changing);
    // The added slot keeps the requested size above zero when no CHPID changes.
    OclTemplate<tagHCHPID> confirmed(static_cast<int32_t>(changing.size()) + 1);
    for (tagHCHPID* chpid : changing)
        confirmed.add(chpid);
    if (!pcuhcu_confirmTwoByteLinkAddresses(confirmed.getOcl(), page))
        return answer(page, PSNRET_INVALID_NOCHANGEPAGE);
    while (nextCu_ < cus_.size()) {
        tagHCU* cu = cus_[nextCu_];
        list_->setCu(cu);
        context_->setControlUnit(cu);
        bool applied = HCu_setHChpidConnections(*list_, static_cast<int32_t>(nextCu_), nullptr, page);
        if (applied) {
            uow_markForBuild();
            // Set before end(), so that a failure there still leads to a backout if the user then
            // cancels.
            changed_ = true;
            applied = context_->end();
        }
        if (!applied) {
            // nextCu_ stays put: if the second of three fails it remains 1, and the next apply
            // skips the first. The list goes back to the first control unit, which the open tabs
            // work with.
            context_->restart(page);
            list_->setCu(cus_.front());
            return answer(page, PSNRET_INVALID_NOCHANGEPAGE);
        }
        context_->begin();
        ++nextCu_;
    }
    list_->setCu(cus_.front());
    return answer(page, PSNRET_NOERROR);
}

// Writes the connections of a single processor while the sheet stays open, and returns whether the
// host accepted them.
bool ProcChpidConnectionsSheet::attachEarly(HWND page, tagHCP* hcp)
{
    context_->setControlUnit(list_->getCu());
    setChanged();
    // The page's window shows a refusal: without a window the user would be
    // left without a word of it.
    if (HCu_setHChpidConnections(*list_, hcp, page)) {
        // The list entry is reread so that it shows what the host now holds.
        list_->find(hcp).rereadFromHost();
        return true;
    }
    context_->restart(page);
    return false;
}

// Gives -1 when no tab belongs to the processor, for example because it cannot be reached.
int ProcChpidConnectionsSheet::pageIndexOf(const tagHCP* hcp) const
{
    for (const auto& page : pages_)
        if (page->getHCP() == hcp)
            return indexOfPage(page.get());
    return -1;
}

int rchpids_maxPageCount()
{
    std::vector<tagHEADER*> objects;
    getAllObjectsOfType(TYPE_HPROC, objects);
    return getAllObjectsOfType(TYPE_HCS, objects);
}

bool rchpids_editProcessorConnections(HWND parent, const std::vector<tagHCU*>& cus, ConnectionContext* context)
{
    // The extra page is for the summary tab.
    ProcChpidConnectionsSheet sheet(rchpids_maxPageCount() + 1);
    sheet.run(parent, cus, context);
    return sheet.isApplied();
}

void rchpids_registerTemplates(HINSTANCE module)
{
    rchpids_registerPageTemplate(module);
    rchpids_registerSummaryTemplate(module);
}
