/*
 * Follows the links from processors, CHPIDs and partitions through view and domain up to the
 * machine, and tells which view of a domain is current. A domain lists its views in vlaViews and
 * keeps the current one as an index in lCurrentView, with -1 for none; each view points back
 * through lpDomain. The accessors build on each other and check the record types on the way.
 * setCurrentView changes the index, and the machine_ functions gather views or processors over all
 * domains of a machine.
 */
#include "di/view.h"

#include "di/machine.h"
#include "hi/hproc.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/set.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

// A null array counts as empty. The entries are handed on unchecked, so the visitor has to check
// their type.
template <class T, class Visit> void forEachIn(const tagVLA* array, Visit visit)
{
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        visit(reinterpret_cast<T*>(vla_get(array, i)));
}

// The view's index in its domain's list; a view missing from it is an
// internal failure.
int32_t indexInDomain(const tagVIEW* view)
{
    tagDOMAIN* domain = view_domain(view);
    int32_t index = vla_findObjIndex(domain->vlaViews, reinterpret_cast<intptr_t>(view));
    LOCALASSERT(index != -1);
    return index;
}

} // namespace

// Checks the links in both directions: each view must be in the list of its domain, and each
// listed view must point back to that domain. It tests the fields directly because view_domain and
// indexInDomain would stop at a broken link instead of returning false.
bool view_domainLinksAgree()
{
    for (tagHEADER* record : op_recordsOf(TYPE_VIEW)) {
        auto* view = reinterpret_cast<tagVIEW*>(record);
        if (view->lpDomain == nullptr || view->lpDomain->vlaViews == nullptr ||
            vla_findObjIndex(view->lpDomain->vlaViews, reinterpret_cast<intptr_t>(view)) == -1)
            return false;
    }
    for (tagHEADER* record : op_recordsOf(TYPE_DOMAIN)) {
        auto* domain = reinterpret_cast<tagDOMAIN*>(record);
        const int32_t count = domain->vlaViews == nullptr ? 0 : vla_size(domain->vlaViews);
        for (int32_t i = 0; i < count; ++i) {
            auto* view = reinterpret_cast<tagHEADER*>(vla_get(domain->vlaViews, i));
            // The type is tested before the cast, as lpDomain can be read only from a real view.
            if (view == nullptr || view->type != TYPE_VIEW || reinterpret_cast<tagVIEW*>(view)->lpDomain != domain)
                return false;
        }
        // Allowed are -1 and the indices of the list: with two views -1, 0 and 1, without views
        // only -1.
        if (domain->lCurrentView < -1 || domain->lCurrentView >= count)
            return false;
    }
    return true;
}

// The processor must have a view. Code that also meets processors without one tests lpView first,
// as HProc_findAlternateProcessors does.
tagVIEW* HProc_view(const tagHPROC* hproc)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    RECORD_CHECK(hproc->lpView, TYPE_VIEW);
    return hproc->lpView;
}

tagDOMAIN* HProc_domain(const tagHPROC* hproc)
{
    return view_domain(HProc_view(hproc));
}

tagMACHINE* HProc_machine(const tagHPROC* hproc)
{
    return view_machine(HProc_view(hproc));
}

tagDOMAIN* view_domain(const tagVIEW* view)
{
    RECORD_CHECK(view, TYPE_VIEW);
    RECORD_CHECK(view->lpDomain, TYPE_DOMAIN);
    return view->lpDomain;
}

tagMACHINE* view_machine(const tagVIEW* view)
{
    tagDOMAIN* domain = view_domain(view);
    RECORD_CHECK(domain->lpMachine, TYPE_MACHINE);
    return domain->lpMachine;
}

tagMACHINE* HChpid_machine(const tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    return HProc_machine(hchpid->lpChpidProc);
}

tagHPROC* lpar_findHProc(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    RECORD_CHECK(lpar->lpView, TYPE_VIEW);
    RECORD_CHECK(lpar->lpView->lpHProc, TYPE_HPROC);
    return lpar->lpView->lpHProc;
}

tagMACHINE* lpar_findMachine(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    // The view needs no check here because view_machine makes it through view_domain.
    return view_machine(lpar->lpView);
}

tagVIEW* HPart_view(const tagHPART* hpart)
{
    RECORD_CHECK(hpart, TYPE_HPART);
    return HProc_view(hpart->lpHProc);
}

// Returns the view itself if it is the current one of its domain, otherwise null; null is passed
// through. With lCurrentView at -1 no view gets through, since indices start at 0.
tagVIEW* view_filterCurrentView(tagVIEW* view)
{
    if (view == nullptr)
        return nullptr;
    return indexInDomain(view) == view_domain(view)->lCurrentView ? view : nullptr;
}

tagVIEW* HChpid_findCurrentView(const tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    return view_filterCurrentView(HProc_view(hchpid->lpChpidProc));
}

tagVIEW* HPart_findCurrentView(const tagHPART* hpart)
{
    return view_filterCurrentView(HPart_view(hpart));
}

// Gives the same answer as HProc_inCurrentView, by comparing the indices directly.
bool HProc_isPrimary(const tagHPROC* hproc)
{
    tagVIEW* view = HProc_view(hproc);
    return indexInDomain(view) == view_domain(view)->lCurrentView;
}

bool HProc_inCurrentView(const tagHPROC* hproc)
{
    return view_filterCurrentView(HProc_view(hproc)) != nullptr;
}

bool HChpid_inCurrentView(const tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    return HProc_inCurrentView(hchpid->lpChpidProc);
}

bool HPart_inCurrentView(const tagHPART* hpart)
{
    RECORD_CHECK(hpart, TYPE_HPART);
    return HProc_inCurrentView(hpart->lpHProc);
}

void setCurrentView(tagHPROC* hproc)
{
    tagMACHINE* machine = HProc_machine(hproc);
    tagVIEW* view = HProc_view(hproc);
    tagDOMAIN* domain = view_domain(view);
    // Has to come before lCurrentView changes, so that the domain is saved in its old state.
    physrec_save(domain);
    // With Corvell active the view of the given processor becomes current. With MDF active the
    // index only flips between -1 and 0, whichever processor is given. If neither is active the
    // index stays, but the change is still reported below.
    if (machine_CorvellActive(machine))
        domain->lCurrentView = indexInDomain(view);
    else if (machine_MDFActive(machine))
        domain->lCurrentView = domain->lCurrentView == -1 ? 0 : -1;
    // The set of visible CHPIDs may have changed.
    setSCTCChanged(1);
}

int32_t machine_viewAllSet(const tagMACHINE* machine, OCL* set)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    forEachIn<tagDOMAIN>(machine->vlaDomains, [set](tagDOMAIN* domain) {
        RECORD_CHECK(domain, TYPE_DOMAIN);
        set_addVla(set, domain->vlaViews);
    });
    return ocl_size(*set);
}

int32_t machine_viewSet(const tagMACHINE* machine, OCL* set)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    forEachIn<tagDOMAIN>(machine->vlaDomains, [set](tagDOMAIN* domain) {
        RECORD_CHECK(domain, TYPE_DOMAIN);
        // -1 is no index into the list, so a domain without a current view adds nothing.
        if (domain->lCurrentView != -1)
            *set = set_add(*set, vla_get(domain->vlaViews, domain->lCurrentView));
    });
    return ocl_size(*set);
}

// Takes the processors of all views, current or not. Each view must have one.
int32_t machine_HProcSet(const tagMACHINE* machine, OCL* set)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    forEachIn<tagDOMAIN>(machine->vlaDomains, [set](tagDOMAIN* domain) {
        RECORD_CHECK(domain, TYPE_DOMAIN);
        forEachIn<tagVIEW>(domain->vlaViews, [set](tagVIEW* view) {
            RECORD_CHECK(view->lpHProc, TYPE_HPROC);
            *set = set_add(*set, reinterpret_cast<intptr_t>(view->lpHProc));
        });
    });
    return ocl_size(*set);
}

int32_t machine_HProcCurrentSet(const tagMACHINE* machine, OCL* set)
{
    return machine_HProcSet(machine, set);
}

// Looks through all processors, not only those reached from the machine's domains, and leaves out
// the given one. The list returned is new and belongs to the caller.
OCL HProc_findAlternateProcessors(const tagHPROC* hproc)
{
    tagMACHINE* machine = HProc_machine(hproc);
    OCL all = ocl_new(16);
    HProc_allSet(&all);
    OCL others = ocl_new(4);
    for (int32_t i = 0; i < ocl_size(all); ++i) {
        auto* other = reinterpret_cast<tagHPROC*>(ocl_at(all, i));
        // The test of lpView has to stand before HProc_machine, which requires a view.
        if (other != hproc && other->lpView != nullptr && HProc_machine(other) == machine)
            others = ocl_add(others, reinterpret_cast<intptr_t>(other));
    }
    ocl_del(all);
    return others;
}
