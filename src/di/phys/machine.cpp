#include "di/machine.h"

#include <array>
#include <string>
#include <vector>

#include "di/distart.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/view.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

// What a view keeps across a style change.
struct KeptView {
    tagHPROC* hproc;
    std::array<std::string, 20> userFields;
    std::array<int32_t, 256> chpidMap;
};

KeptView keepView(tagHPROC* hproc)
{
    KeptView kept{hproc, {}, {}};
    tagVIEW* view = HProc_view(hproc);
    for (size_t i = 0; i < kept.userFields.size(); ++i) {
        auto* text = reinterpret_cast<tagPSTR*>(view->lpUserFields[i]);
        if (text != nullptr)
            kept.userFields[i] = string_text(text);
    }
    std::copy(std::begin(view->alChpidMap), std::end(view->alChpidMap), kept.chpidMap.begin());
    return kept;
}

void restoreView(const KeptView& kept)
{
    tagVIEW* view = HProc_view(kept.hproc);
    physrec_save(view);
    for (size_t i = 0; i < kept.userFields.size(); ++i) {
        auto** field = reinterpret_cast<tagPSTR**>(&view->lpUserFields[i]);
        if (*field != nullptr)
            string_saveAndDelete(field);
        if (!kept.userFields[i].empty())
            *field = string_saveAndAddCut(kept.userFields[i].c_str());
    }
    std::copy(kept.chpidMap.begin(), kept.chpidMap.end(), std::begin(view->alChpidMap));
}

// The partition's texts come from its host partition in the maker's style,
// from its view's processor in the other; neither style is an internal
// failure.
bool inMakersStyle(const tagLPAR* lpar)
{
    const tagMACHINE* machine = lpar_findMachine(lpar);
    if (machine_CorvellActive(machine))
        return true;
    LOCALASSERT(machine_MDFActive(machine));
    return false;
}

const tagHPART* hostPartition(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar->lpHPart, TYPE_HPART);
    return lpar->lpHPart;
}

} // namespace

bool machine_CorvellActive(const tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    return (machine->wStyle & MACHINE_STYLE_CORVELL) != 0;
}

bool machine_MDFActive(const tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    return (machine->wStyle & MACHINE_STYLE_MDF) != 0;
}

tagHPROC* machine_firstCurrentHProc(const tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    for (int32_t i = 0; i < vla_size(machine->vlaDomains); ++i) {
        auto* domain = reinterpret_cast<const tagDOMAIN*>(vla_get(machine->vlaDomains, i));
        RECORD_CHECK(domain, TYPE_DOMAIN);
        if (domain->lCurrentView == -1)
            continue;
        auto* view = reinterpret_cast<const tagVIEW*>(vla_get(domain->vlaViews, domain->lCurrentView));
        RECORD_CHECK(view->lpHProc, TYPE_HPROC);
        return view->lpHProc;
    }
    return nullptr;
}

bool machine_isXMP(const tagMACHINE* machine)
{
    const tagHPROC* hproc = machine_firstCurrentHProc(machine);
    return hproc != nullptr && HProc_isXMP(hproc);
}

void machine_changeStyle(tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    OCL procs = set_new(4);
    machine_HProcSet(machine, &procs);
    physrec_save(machine);
    machine->wStyle |= MACHINE_STYLE_CHANGING;
    std::vector<KeptView> kept;
    for (int32_t i = 0; i < ocl_size(procs); ++i) {
        auto* hproc = reinterpret_cast<tagHPROC*>(ocl_at(procs, i));
        kept.push_back(keepView(hproc));
        HProc_unbindFromView(di_getMainWindow(), hproc);
    }
    ocl_del(procs);
    machine->wStyle ^= MACHINE_STYLE_CORVELL | MACHINE_STYLE_MDF;
    for (const KeptView& view : kept) {
        HProc_bindToMachine(view.hproc, machine);
        restoreView(view);
    }
    machine->wStyle &= static_cast<uint16_t>(~MACHINE_STYLE_CHANGING);
    setSCTCChanged(1);
}

bool HCP_usesImageNums(tagHCP* hcp)
{
    OCL parts = ocl_new(16);
    HCP_HPartSet(hcp, &parts);
    bool all = true;
    for (int32_t i = 0; all && i < ocl_size(parts); ++i) {
        auto* hpart = reinterpret_cast<const tagHPART*>(ocl_at(parts, i));
        all = hpart->eImageNumPresent == 'Y' && hpart->ulImageNum != 0;
    }
    ocl_del(parts);
    return all;
}

tagDOMAIN* lpar_domain(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    RECORD_CHECK(lpar->lpView, TYPE_VIEW);
    return lpar->lpView->lpDomain;
}

tagMACHINE* lpar_machine(const tagLPAR* lpar)
{
    tagDOMAIN* domain = lpar_domain(lpar);
    if (domain == nullptr)
        return nullptr;
    RECORD_CHECK(domain, TYPE_DOMAIN);
    return domain->lpMachine;
}

uint32_t lpar_partNumber(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    return lpar->lpHPart != nullptr ? lpar->lpHPart->ulImageNum : 0;
}

bool lpar_setHasImageNumbers(OCL lpars)
{
    if (ocl_size(lpars) == 0)
        return false;
    return lpar_partNumber(reinterpret_cast<const tagLPAR*>(ocl_at(lpars, 0))) != 0;
}

const char* lpar_szPartitionLabel(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    return inMakersStyle(lpar) ? hostPartition(lpar)->szName : lpar_findHProc(lpar)->szProcId;
}

const char* lpar_szPartitionDescription(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    if (lpar_isIOCluster(lpar)) {
        // Still an internal failure in neither style.
        inMakersStyle(lpar);
        return "I/O Cluster";
    }
    return inMakersStyle(lpar) ? hostPartition(lpar)->szDescription
                               : lpar_findHProc(lpar)->szLocation; // shown as its description
}

const char* lpar_szSystemName(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    char* text = RingString(0);
    const void* host = inMakersStyle(lpar) ? static_cast<const void*>(hostPartition(lpar))
                                           : static_cast<const void*>(lpar_findHProc(lpar));
    diGetSystemName(host, text, RINGSTRING_SIZE, 0);
    return text;
}
