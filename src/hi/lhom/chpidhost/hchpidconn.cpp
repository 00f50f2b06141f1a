// One partition into or out of one CHPID's lists.
#include <cstring>

#include "chpidlinks.h"
#include "hi/hchpid.h"
#include "hi/hchpidhost.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"

namespace {

// Only the composed keys count, so a reply may differ from what was sent in fields outside the key
// and still match.
bool sameLinkKey(const LHCHI& a, const LHCHI& b)
{
    RHKey ka;
    RHKey kb;
    LHObj_RHKeyOf(&a, LHT_CHI, ka);
    LHObj_RHKeyOf(&b, LHT_CHI, kb);
    return std::memcmp(ka.ab, kb.ab, RHKEY_SIZE) == 0;
}

// Returns null when the model holds no link between the two. The key joins the CHPID's processor
// and number with the partition's CSS and name.
tagHCHPIDPART* linkBetween(const tagHCHPID* chpid, const tagHPART* partition)
{
    RHKey key;
    RHKey_chpidPart(key, chpidhost::procOf(chpid)->szProcId, chpid->ulChpid, partition->ulCssId, partition->szName);
    tagHOBJ* found = HFind(key);
    LOCALASSERT(found == nullptr || found->hdr.type == TYPE_HCHPIDPART);
    return reinterpret_cast<tagHCHPIDPART*>(found);
}

} // namespace

int32_t HChpid_connectHPart(tagHCHPID* chpid, tagHPART* partition, uint32_t linkType)
{
    HObj_check(chpid, TYPE_HCHPID);
    // The CHPID and the partition must share processor and CSS; a partition of another CSS belongs
    // to that CSS's instance of the CHPID.
    LOCALASSERT(partition != nullptr && partition->ulCssId == chpid->ulCssId &&
                partition->lpHProc == chpid->lpChpidProc);
    const chpidhost::PartitionLink sent = chpidhost::partitionLink(chpid->ulChpid, partition, linkType);
    if (const int32_t rc = chpidhost::beginChange(); rh_failed(rc))
        return rc;
    // The host works on a copy, so that the record as sent is still there to compare the reply
    // with.
    LHCHI record = sent.record;
    if (const auto rc = static_cast<int32_t>(rhCHI_connect(&record)); rh_failed(rc))
        return rc;
    // The host's record replaces ours; one of another link would join the
    // wrong ends.
    if (!sameLinkKey(record, sent.record))
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
    // The reply goes into the cache first, because the link object is loaded from the cached copy.
    const auto* cached = static_cast<const LHCHI*>(lh_addLHCHI(&record));
    return HChpidPart_loadAndLink(cached, chpid, partition);
}

int32_t HChpid_disconnectHPart(tagHCHPID* chpid, tagHPART* partition)
{
    HObj_check(chpid, TYPE_HCHPID);
    LOCALASSERT(reinterpret_cast<tagHPART*>(HObj_check(partition, TYPE_HPART))->lpHProc == chpid->lpChpidProc);
    tagHCHPIDPART* link = linkBetween(chpid, partition);
    LOCALASSERT(link != nullptr);
    if (const int32_t rc = chpidhost::beginChange(); rh_failed(rc))
        return rc;
    // The link type is 0 here because only the names in the record are used.
    const chpidhost::PartitionLink named = chpidhost::partitionLink(chpid->ulChpid, partition, 0);
    if (const auto rc = static_cast<int32_t>(
            rhCHI_disconnect(named.record.szProcId, partition->ulCssId, chpid->ulChpid, named.record.szPartName));
        rh_failed(rc))
        return rc;
    // The model changes only once the host has agreed. The link leaves both lists before it is
    // destroyed, or they would keep a pointer to a dead object.
    HObjs_unlink(link, partition);
    HObjs_unlink(link, chpid);
    return HChpidPart_destroy(link);
}
