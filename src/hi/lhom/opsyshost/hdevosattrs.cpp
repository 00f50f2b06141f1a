/*
 * Moves the attributes of a device's definition to an OS configuration between three forms: the
 * template object that links point at, the HDevOSAttrs set callers edit, and the LHODI record. A
 * link holds no parameters itself, so reading starts at its template, and changing means pointing
 * the link at another template that is found or created for the wanted attributes. Object pointers
 * are type-checked before their fields are used, and parameter counts are asserted before they
 * index the fixed entry arrays. Model changes that may be taken back are preceded by undo_save.
 */
#include "hi/hopsyshost.h"

#include <algorithm>
#include <cstring>

#include "hi/conslist.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "objs/fatal.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

int32_t yesNo(bool flag)
{
    return flag ? 'Y' : 'N';
}

// Texts of the two records end within their fields: copied up to the first
// zero or the shorter field's end, the rest cleared.
template <size_t N, size_t M> void copyText(char (&to)[N], const char (&from)[M])
{
    std::memset(to, 0, N);
    // At most one byte less than the shorter field is copied, so the cleared last byte ends the
    // text. With a source of 8 bytes and a target of 9, no more than 7 characters arrive.
    std::memcpy(to, from, strnlen(from, std::min(N, M) - 1));
}

const tagHDEVOSTEMP* templateOf(const tagHDEVOS* hdevos)
{
    HObj_check(hdevos, TYPE_HDEVOS);
    return reinterpret_cast<const tagHDEVOSTEMP*>(HObj_check(hdevos->lpHDevOSTemp, TYPE_HDEVOSTEMP));
}

const tagHDEVOSPARM* parmAt(const tagHDEVOSTEMP* temp, int32_t index)
{
    return reinterpret_cast<const tagHDEVOSPARM*>(
        HObj_check(reinterpret_cast<void*>(vla_get(temp->vlaHDevOSParms, index)), TYPE_HDEVOSPARM));
}

// Callers use the count to index fixed entry arrays, so the bound is asserted here once for all of
// them.
uint32_t parmCount(const tagHDEVOSTEMP* temp)
{
    const auto n = static_cast<uint32_t>(vla_size(temp->vlaHDevOSParms));
    LOCALASSERT(n <= HDEVOSATTRS_MAX_PARMS);
    return n;
}

} // namespace

// Fills only the attribute part of the record. The device number, the configuration id and ulSCHS
// are left as they stand, so the caller sets those itself; entries past the count also keep their
// old content.
void HDevOSAttrs_toLHODI(LHODI* lhodi, const HDevOSAttrs* attrs)
{
    LOCALASSERT(lhodi != nullptr && attrs != nullptr && attrs->ulNumParm <= LHODI_MAX_ENTRIES);
    copyText(lhodi->szDevUnit, attrs->szDevUnit);
    copyText(lhodi->szDevModel, attrs->szDevModel);
    copyText(lhodi->szGenericId, attrs->szGenericId);
    lhodi->ulEntryCount = static_cast<int32_t>(attrs->ulNumParm);
    // The record tells what is unchanged while the attributes tell what to update, so the sense is
    // turned round: bUpdateSCHS 0 gives 'Y'. The same holds for bUpdate of each entry below.
    lhodi->eSCHSUnchanged = yesNo(attrs->bUpdateSCHS == 0);
    for (uint32_t i = 0; i < attrs->ulNumParm; ++i) {
        const HDevOSAttrsEntry& from = attrs->aEntries[i];
        LHODIENTRY& to = lhodi->aEntries[i];
        copyText(to.szParmName, from.szParmName);
        copyText(to.szParmValue, from.szParmValue);
        to.eValueList = yesNo(from.bValueList != 0);
        to.eRequired = yesNo(from.bRequired != 0);
        to.eFeature = yesNo(from.bFeature != 0);
        to.eYesNo = yesNo(from.bYesNo != 0);
        to.eUnchanged = yesNo(from.bUpdate == 0);
        copyText(to.szParmDescription, from.szParmDescription);
        copyText(to.szHelpPanelId, from.szHelpPanelId);
    }
}

// Lays src over dst. Unit, model, count and the descriptive fields of each entry come from src in
// either mode; mode 1 keeps dst's name and value for entries that src does not mark for update.
// The entries are matched by position, not by name, so both sets must list the parameters in the
// same order.
void HDevOSAttrs_merge(HDevOSAttrs* dst, const HDevOSAttrs* src, int32_t mode)
{
    LOCALASSERT(dst != nullptr && src != nullptr && src->ulNumParm <= HDEVOSATTRS_MAX_PARMS);
    std::memcpy(dst->szDevUnit, src->szDevUnit, sizeof dst->szDevUnit);
    std::memcpy(dst->szDevModel, src->szDevModel, sizeof dst->szDevModel);
    std::memcpy(dst->szGenericId, src->szGenericId, sizeof dst->szGenericId);
    dst->ulNumParm = src->ulNumParm;
    for (uint32_t i = 0; i < src->ulNumParm; ++i) {
        const HDevOSAttrsEntry& from = src->aEntries[i];
        HDevOSAttrsEntry& to = dst->aEntries[i];
        to.bValueList = from.bValueList;
        to.bRequired = from.bRequired;
        to.bFeature = from.bFeature;
        to.bYesNo = from.bYesNo;
        std::memcpy(to.szParmDescription, from.szParmDescription, sizeof to.szParmDescription);
        std::memcpy(to.szHelpPanelId, from.szHelpPanelId, sizeof to.szHelpPanelId);
        to.bUpdate = from.bUpdate;
        to.ulUserWord = from.ulUserWord;
        // For example, in mode 1 an entry whose bUpdate is 0 leaves a value of "No" in dst even if
        // src holds "Yes"; in mode 0 "Yes" replaces it.
        if (mode != 1 || from.bUpdate) {
            std::memcpy(to.szParmName, from.szParmName, sizeof to.szParmName);
            std::memcpy(to.szParmValue, from.szParmValue, sizeof to.szParmValue);
        }
    }
    // In mode 0 ulSCHS is not carried over, so a caller using that mode has to set it afterwards.
    if (mode == 1 && src->bUpdateSCHS == 1)
        dst->ulSCHS = src->ulSCHS;
}

// Reads the template behind the link into a cleared set. Only names and values are known to the
// template's parameters here, so the flags, descriptions and help ids come out as zero.
void HDevOS_attrsFromTemplate(const tagHDEVOS* hdevos, HDevOSAttrs* attrs)
{
    LOCALASSERT(attrs != nullptr);
    const tagHDEVOSTEMP* temp = templateOf(hdevos);
    std::memset(attrs, 0, sizeof *attrs);
    copyText(attrs->szDevUnit, temp->szDevUnit);
    copyText(attrs->szDevModel, temp->szDevModel);
    copyText(attrs->szGenericId, temp->szGenericId);
    attrs->ulNumParm = parmCount(temp);
    attrs->ulSCHS = temp->ulSCHS;
    for (uint32_t i = 0; i < attrs->ulNumParm; ++i) {
        const tagHDEVOSPARM* parm = parmAt(temp, static_cast<int32_t>(i));
        copyText(attrs->aEntries[i].szParmName, parm->szParmName);
        copyText(attrs->aEntries[i].szParmValue, parm->szParmValue);
    }
}

// Builds a whole record from the model, which lets the standalone path use the same record as an
// answer from the host. Link, device, configuration and template must all be present, as each is
// type-checked before the record is cleared.
void HDevOS_toLHODI(LHODI* lhodi, const tagHDEVOS* hdevos)
{
    LOCALASSERT(lhodi != nullptr);
    const tagHDEVOSTEMP* temp = templateOf(hdevos);
    const auto* device = reinterpret_cast<const tagHDEV*>(HObj_check(hdevos->lpHDev, TYPE_HDEV));
    const auto* opsys = reinterpret_cast<const tagHOPSYS*>(HObj_check(hdevos->lpHOpsys, TYPE_HOPSYS));
    std::memset(lhodi, 0, sizeof *lhodi);
    lhodi->ulDevId = static_cast<int32_t>(device->ulDevId);
    copyText(lhodi->szOpsysId, opsys->szId);
    lhodi->eMultExpFlag = static_cast<int32_t>(device->eMultExpFlag);
    lhodi->eGroupDevFlag = static_cast<int32_t>(device->eGroupDevFlag);
    // Either flag being 'Y' is enough: a device with eMultExpFlag 'N' and eGroupDevFlag 'Y' gets
    // 'Y'.
    lhodi->eBaseFlag = yesNo(device->eMultExpFlag == 'Y' || device->eGroupDevFlag == 'Y');
    copyText(lhodi->szDevUnit, device->szDevUnit);
    copyText(lhodi->szDevModel, device->szDevModel);
    lhodi->ulSCHS = static_cast<int32_t>(temp->ulSCHS);
    // A production file without a console list names no consoles; asking
    // the host for one is not possible standalone.
    lhodi->eConsole = yesNo(consList_exists() && consList_isConsole(device));
    const uint32_t n = parmCount(temp);
    lhodi->ulEntryCount = static_cast<int32_t>(n);
    for (uint32_t i = 0; i < n; ++i) {
        const tagHDEVOSPARM* parm = parmAt(temp, static_cast<int32_t>(i));
        copyText(lhodi->aEntries[i].szParmName, parm->szParmName);
        copyText(lhodi->aEntries[i].szParmValue, parm->szParmValue);
    }
}

// Points every link of the set at one template for these attributes and schs. The value is put
// into attrs before the search, so that the lookup and a creation both see it.
void HDevOSSet_setTemplate(OCL hdevosSet, HDevOSAttrs* attrs, uint32_t schs)
{
    LOCALASSERT(attrs != nullptr);
    attrs->ulSCHS = schs;
    tagHDEVOSTEMP* temp = HDevOSTemp_find(attrs);
    if (temp == nullptr) {
        temp = HDevOSTemp_create(attrs);
    } else {
        // A template that was found is about to have ulSCHS written, so its state is saved first.
        undo_save(&temp->hdr);
    }
    temp->ulSCHS = schs;
    for (int32_t i = 0, n = ocl_size(hdevosSet); i < n; ++i) {
        auto* link =
            reinterpret_cast<tagHDEVOS*>(HObj_check(reinterpret_cast<void*>(ocl_at(hdevosSet, i)), TYPE_HDEVOS));
        // A link already on this template needs neither an undo record nor relinking.
        if (link->lpHDevOSTemp == temp)
            continue;
        undo_save(&link->hdr);
        // The old template has to be let go before the new one is linked; a link without a
        // template goes straight to linking.
        if (link->lpHDevOSTemp != nullptr)
            LOCALASSERT(HObjs_unlink(link, link->lpHDevOSTemp) == 0);
        LOCALASSERT(HObjs_link(link, temp) == 0);
    }
}

void HDevOS_destroyAll()
{
    // A reload after an upgrade runs in a null unit: nothing is to be
    // undone of it.
    LOCALASSERT(undo_inProgressIsEmpty() || undo_inProgressIsNull());
    // The links are gathered in a list of this function's own before the first is destroyed, so
    // the walk does not depend on the objects it is taking apart.
    OCL links = ocl_new(10);
    HDevOS_allSet(&links);
    for (int32_t i = 0, n = ocl_size(links); i < n; ++i)
        hiHObj_isolateLogicallyAndDestroy(reinterpret_cast<void*>(ocl_at(links, i)));
    ocl_del(links);
}
