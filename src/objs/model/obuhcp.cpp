/*
 * Resolves tagHCP pointers, which stand for either a tagHPROC or a tagHCS told apart by the header
 * type, and keeps the CSS mask of a tagHCHPID. The HCP functions assert the type, through ISHCP or
 * on their own, before they cast. Mask, access mode and spanned count describe one state and
 * change together in obuSetChpidSpannedIn; the other chpid functions read the mode and the mask.
 */
#include "objs/obuhcp.h"

#include <bit>

#include <plat/memory.h>

#include "objs/fatal.h"
#include "objs/obuname.h"
#include "objs/undo.h"
#include "obuvla.h"

namespace {

constexpr uint32_t MULTI_CSS = 'Y';

uint32_t typeOf(const tagHCP* hcp)
{
    LOCALASSERT(!IsBadReadPtr(hcp, sizeof(tagHEADER)));
    return reinterpret_cast<const tagHEADER*>(hcp)->type;
}

const tagHCHPID* checkedChpid(const tagHCHPID* chpid)
{
    LOCALASSERT(obuIsValidObject(chpid, TYPE_HCHPID));
    return chpid;
}

uint8_t cssBit(uint32_t css)
{
    // CSS 0 is the top bit of the mask, so css 2 gives 0x20.
    LOCALASSERT(css < CSS_COUNT);
    return static_cast<uint8_t>(0x80u >> css);
}

} // namespace

void ISHCP(const tagHCP* hcp)
{
    uint32_t type = typeOf(hcp);
    LOCALASSERT(type == TYPE_HPROC || type == TYPE_HCS);
    LOCALASSERT(obuIsValidObject(hcp, static_cast<OBJTYPEID>(type)));
    // A processor marked 'Y' is refused as an HCP, because the pointer alone would not say which
    // of its CSSs is meant.
    LOCALASSERT(type == TYPE_HCS || reinterpret_cast<const tagHPROC*>(hcp)->eMultiCSS != MULTI_CSS);
}

bool HCP_isHProc(const tagHCP* hcp)
{
    ISHCP(hcp);
    return typeOf(hcp) == TYPE_HPROC;
}

tagHCS* HCP_getHCS(tagHCP* hcp)
{
    LOCALASSERT(obuIsValidObject(hcp, TYPE_HCS));
    return reinterpret_cast<tagHCS*>(hcp);
}

tagHPROC* HCP_getHProc(tagHCP* hcp)
{
    tagHPROC* proc = HCP_isHProc(hcp) ? reinterpret_cast<tagHPROC*>(hcp) : reinterpret_cast<tagHCS*>(hcp)->lpHProc;
    LOCALASSERT(obuIsValidObject(proc, TYPE_HPROC));
    return proc;
}

uint32_t HCP_getCSId(const tagHCP* hcp)
{
    return HCP_isHProc(hcp) ? 0 : reinterpret_cast<const tagHCS*>(hcp)->ulCssId;
}

bool obuChpidIsSpannedInCSS(const tagHCHPID* chpid, uint32_t css)
{
    if (checkedChpid(chpid)->ulAccessMode != CHPID_ACCESS_SPAN)
        return false;
    return (chpid->bCssMask & cssBit(css)) != 0;
}

uint32_t obuNumCssSpanned(const tagHCHPID* chpid)
{
    if (checkedChpid(chpid)->ulAccessMode != CHPID_ACCESS_SPAN)
        return 1;
    return static_cast<uint32_t>(std::popcount(chpid->bCssMask));
}

void obuSetChpidSpannedIn(tagHCHPID* chpid, uint32_t css, bool on)
{
    checkedChpid(chpid);
    if (chpid->ulAccessMode != CHPID_ACCESS_SHR && chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return;
    uint8_t bit = cssBit(css);
    // Saved before the first change, while the record still has its old mask, mode and count.
    undo_save(&chpid->hdr);
    chpid->bCssMask = static_cast<uint8_t>(on ? chpid->bCssMask | bit : chpid->bCssMask & ~bit);
    // Mask 0x80 with css 2 switched on becomes 0xA0: two bits, so SPAN with count 2. Switched off
    // again it leaves one bit, so SHR with count 0.
    auto spanned = static_cast<uint32_t>(std::popcount(chpid->bCssMask));
    chpid->ulAccessMode = spanned >= 2 ? CHPID_ACCESS_SPAN : CHPID_ACCESS_SHR;
    chpid->ulSpannedCount = spanned >= 2 ? spanned : 0;
}

tagHCHPID* obuGetChpidInstance(const tagHCHPID* chpid, uint32_t css)
{
    if (!obuChpidIsSpannedInCSS(chpid, css))
        return nullptr;
    const tagHPROC* proc = chpid->lpChpidProc;
    LOCALASSERT(obuIsValidObject(proc, TYPE_HPROC));
    const tagPSC* chpids = obuvla_block(proc->vlaHChpids);
    LOCALASSERT(chpids != nullptr && obuvla_holdsPointers(chpids));
    for (uint32_t i = 0; i < chpids->count; ++i) {
        auto* other = reinterpret_cast<tagHCHPID*>(obuvla_pointerAt(chpids, i));
        LOCALASSERT(obuIsValidObject(other, TYPE_HCHPID));
        if (other->ulChpid == chpid->ulChpid && other->ulCssId == css)
            return other;
    }
    // Null means "not spanned in css". A mask bit without a matching record in the processor's
    // array is an internal failure instead.
    LocalAssertFail(__FILE_NAME__, __LINE__);
}
