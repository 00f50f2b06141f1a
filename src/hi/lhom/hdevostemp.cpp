/*
 * Converts LHODI records into attribute blocks and keeps template records that hold such
 * attributes together with their parameters. After converting a record, a caller can look for an
 * equal template with HDevOSTemp_find or store a new one with HDevOSTemp_create. Both use the same
 * checksum: create stores it in the template, and find uses it to pass over unequal templates
 * before comparing texts. Destroying a template removes its parameter records as well.
 */
#include "hi/hdevostemp.h"

#include <cstring>

#include <plat/text.h>

#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t SCHS_WEIGHT = 0x10101010u;

// The running sum of the checksum: bytes four to a word, signed.
struct ChecksumSum {
    uint32_t n = 0;
    uint32_t word = 0;
    uint32_t sum = 0;

    // Packs bytes low end first: "ABCD" makes 0x44434241, which enters sum only when the next byte
    // arrives. As n runs on from one text to the next, "AB" then "C" packs the same as "A" then
    // "BC"; sameAttributes tells such cases apart.
    void add(const char* text, size_t width)
    {
        // Stopping at width keeps a text that fills its field without a terminator from being
        // overrun.
        for (size_t i = 0; i < width && text[i] != '\0'; ++i) {
            if (n % 4 == 0) {
                sum += word;
                word = 0;
            }
            // The sign extension affects the result: byte 0xC1 counts as -63, so in second place
            // it takes 0x3F00 from the word instead of adding 0xC100.
            const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
            word += c << (8 * (n % 4));
            ++n;
        }
    }
};

bool isYesFlag(int32_t flag)
{
    return flag == 'Y';
}

// Copies at most N - 1 characters into a zeroed target, so the result is terminated even if the
// source is not. A 9-byte target takes all of a full 8-byte source; longer texts are cut.
template <size_t N> void copyAttrText(char (&to)[N], const char* from, size_t fromWidth)
{
    std::memset(to, 0, N);
    std::memcpy(to, from, strnlen(from, std::min(fromWidth, N - 1)));
}

tagHDEVOSPARM* parmAt(const tagHDEVOSTEMP* temp, int32_t index)
{
    return reinterpret_cast<tagHDEVOSPARM*>(
        HObj_check(reinterpret_cast<void*>(vla_get(temp->vlaHDevOSParms, index)), TYPE_HDEVOSPARM));
}

// Parameters are compared by position, so the same pairs in another order do not match. Flags,
// descriptions and ulErrorParm are not compared, since HDevOSTemp_create does not store them in
// the template.
bool sameAttributes(const tagHDEVOSTEMP* temp, const HDevOSAttrs* attrs)
{
    if (std::strcmp(temp->szDevUnit, attrs->szDevUnit) != 0 || std::strcmp(temp->szDevModel, attrs->szDevModel) != 0 ||
        std::strcmp(temp->szGenericId, attrs->szGenericId) != 0)
        return false;
    // The counts must agree before the loop, which reads both lists at the same index.
    if (static_cast<uint32_t>(vla_size(temp->vlaHDevOSParms)) != attrs->ulNumParm || temp->ulSCHS != attrs->ulSCHS)
        return false;
    for (uint32_t i = 0; i < attrs->ulNumParm; ++i) {
        const tagHDEVOSPARM* parm = parmAt(temp, static_cast<int32_t>(i));
        if (std::strcmp(parm->szParmName, attrs->aEntries[i].szParmName) != 0 ||
            std::strcmp(parm->szParmValue, attrs->aEntries[i].szParmValue) != 0)
            return false;
    }
    return true;
}

} // namespace

uint32_t HDevOSAttrs_calcChecksum(const HDevOSAttrs* attrs)
{
    LOCALASSERT(attrs != nullptr && attrs->ulNumParm <= HDEVOSATTRS_MAX_PARMS);
    ChecksumSum s;
    s.add(attrs->szDevUnit, sizeof attrs->szDevUnit);
    s.add(attrs->szDevModel, sizeof attrs->szDevModel);
    s.add(attrs->szGenericId, sizeof attrs->szGenericId);
    s.sum += attrs->ulNumParm;
    for (uint32_t i = 0; i < attrs->ulNumParm; ++i) {
        s.add(attrs->aEntries[i].szParmName, sizeof attrs->aEntries[i].szParmName);
        s.add(attrs->aEntries[i].szParmValue, sizeof attrs->aEntries[i].szParmValue);
    }
    // An ulSCHS of 2 adds 0x20202020, touching each byte of the sum.
    s.sum += attrs->ulSCHS * SCHS_WEIGHT;
    // The last word, full or partial, has not reached sum yet and is added here. The arithmetic is
    // unsigned and wraps at 32 bits.
    return s.sum + s.word;
}

void HDevOSTemp_attrsFromLHODI(const LHODI* record, HDevOSAttrs* attrs)
{
    LOCALASSERT(record != nullptr && attrs != nullptr);
    const auto count = static_cast<uint32_t>(record->ulEntryCount);
    LOCALASSERT(count <= HDEVOSATTRS_MAX_PARMS);
    std::memset(attrs, 0, sizeof *attrs);
    copyAttrText(attrs->szDevUnit, record->szDevUnit, sizeof record->szDevUnit);
    copyAttrText(attrs->szDevModel, record->szDevModel, sizeof record->szDevModel);
    copyAttrText(attrs->szGenericId, record->szGenericId, sizeof record->szGenericId);
    attrs->ulErrorParm = static_cast<uint32_t>(record->ulErrorParm);
    attrs->ulNumParm = count;
    attrs->ulSCHS = static_cast<uint32_t>(record->ulSCHS);
    // The record says whether the value is unchanged, the block whether to update it, so the sense
    // turns round. Only 'N' asks for an update; a zero field does not.
    attrs->bUpdateSCHS = record->eSCHSUnchanged == 'N';
    for (uint32_t i = 0; i < count; ++i) {
        const LHODIENTRY& from = record->aEntries[i];
        HDevOSAttrsEntry& to = attrs->aEntries[i];
        copyAttrText(to.szParmName, from.szParmName, sizeof from.szParmName);
        copyAttrText(to.szParmValue, from.szParmValue, sizeof from.szParmValue);
        to.bValueList = isYesFlag(from.eValueList);
        to.bRequired = isYesFlag(from.eRequired);
        to.bFeature = isYesFlag(from.eFeature);
        to.bYesNo = isYesFlag(from.eYesNo);
        copyAttrText(to.szParmDescription, from.szParmDescription, sizeof from.szParmDescription);
        copyAttrText(to.szHelpPanelId, from.szHelpPanelId, sizeof from.szHelpPanelId);
        to.bUpdate = from.eUnchanged == 'N';
    }
}

// Turns away a negative or too large entry count with a return code, before anything is written to
// attrs.
int32_t HDevOSTemp_checkedAttrsFromLHODI(const LHODI* record, HDevOSAttrs* attrs)
{
    if (record->ulEntryCount < 0 || static_cast<uint32_t>(record->ulEntryCount) > LHODI_MAX_ENTRIES)
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    HDevOSTemp_attrsFromLHODI(record, attrs);
    attrs->ulSCHS = static_cast<uint32_t>(record->ulSCHS);
    return 0;
}

tagHDEVOSTEMP* HDevOSTemp_find(const HDevOSAttrs* attrs)
{
    const uint32_t checksum = HDevOSAttrs_calcChecksum(attrs);
    for (tagHEADER* record : op_recordsOf(TYPE_HDEVOSTEMP)) {
        auto* temp = reinterpret_cast<tagHDEVOSTEMP*>(record);
        // Equal checksums do not prove equal attributes, so the texts are compared as well.
        if (temp->ulChecksum == checksum && sameAttributes(temp, attrs))
            return temp;
    }
    return nullptr;
}

// Does not look for an equal template first; a caller that wants to share one must call
// HDevOSTemp_find before this.
tagHDEVOSTEMP* HDevOSTemp_create(const HDevOSAttrs* attrs)
{
    LOCALASSERT(attrs != nullptr && attrs->ulNumParm <= HDEVOSATTRS_MAX_PARMS);
    auto* temp = reinterpret_cast<tagHDEVOSTEMP*>(HObj_saveNew(TYPE_HDEVOSTEMP));
    lstrcpyn(temp->szDevUnit, attrs->szDevUnit, sizeof temp->szDevUnit);
    lstrcpyn(temp->szDevModel, attrs->szDevModel, sizeof temp->szDevModel);
    lstrcpyn(temp->szGenericId, attrs->szGenericId, sizeof temp->szGenericId);
    for (uint32_t i = 0; i < attrs->ulNumParm; ++i) {
        auto* parm = reinterpret_cast<tagHDEVOSPARM*>(HObj_saveNew(TYPE_HDEVOSPARM));
        LOCALASSERT(HObjs_link(temp, parm) == 0);
        lstrcpyn(parm->szParmName, attrs->aEntries[i].szParmName, sizeof parm->szParmName);
        lstrcpyn(parm->szParmValue, attrs->aEntries[i].szParmValue, sizeof parm->szParmValue);
    }
    temp->ulSCHS = attrs->ulSCHS;
    // Must come from the function HDevOSTemp_find uses, or the template would not be found again.
    temp->ulChecksum = HDevOSAttrs_calcChecksum(attrs);
    return temp;
}

void HDevOSTemp_destroy(tagHDEVOSTEMP* temp)
{
    HObj_check(temp, TYPE_HDEVOSTEMP);
    undo_save(&temp->hdr);
    // Takes the last parameter on each pass and reads the size anew, because unlinking shortens
    // the list.
    while (vla_size(temp->vlaHDevOSParms) > 0) {
        tagHDEVOSPARM* parm = parmAt(temp, vla_size(temp->vlaHDevOSParms) - 1);
        HObjs_unlink(temp, parm);
        undo_save(&parm->hdr);
        op_delete(&parm->hdr);
    }
    // A template still in use must not be destroyed; its users have to let go of it first.
    LOCALASSERT(temp->ulRefCount == 0);
    // The array goes while temp can still be read, before the record that points to it is deleted.
    vla_destroy(temp->vlaHDevOSParms);
    op_delete(&temp->hdr);
}

void hiUpgradeHDevOSTemplates()
{
    calllog_record("hiUpgradeHDevOSTemplates");
}
