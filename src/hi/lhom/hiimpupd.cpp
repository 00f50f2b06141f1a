#include "hi/hiimpupd.h"

#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "objs/undo.h"

namespace {

constexpr int32_t kPostProcessingMsg = 6947;

bool live(const void* entry)
{
    return entry != nullptr && static_cast<const tagHEADER*>(entry)->type != TYPE_FREE;
}

uint32_t appendMarked(STA** set, uint16_t mark)
{
    LOCALASSERT(set != nullptr && *set != nullptr);
    for (uint32_t i = 0; GstaHiUpdates != nullptr && i < sta_size(GstaHiUpdates); ++i) {
        void* entry = sta_at(GstaHiUpdates, i);
        if (live(entry) && (HObj_check(entry)->wStatus & mark) != 0)
            *set = sta_add(*set, entry);
    }
    return sta_size(*set);
}

// The links and attachments that the data interface is never shown.
bool neverAcknowledged(uint32_t type)
{
    return type == TYPE_HDEVOS || type == TYPE_HDEVPROC || type == TYPE_HCHPIDPART || type == TYPE_HCUCHPID ||
           type == TYPE_HCUPROC;
}

// Added objects that have no physical counterpart to be made.
bool addedUnacknowledged(uint32_t type)
{
    return neverAcknowledged(type) || type == TYPE_HOPSYS || type == TYPE_HEDT || type == TYPE_HESOTERIC ||
           type == TYPE_HDEVOSTEMP || type == TYPE_HDEVOSPARM;
}

void destroyDeleted(uint32_t index)
{
    tagHOBJ* hobj = HObj_check(sta_at(GstaHiUpdates, index));
    LOCALASSERT(neverAcknowledged(hobj->hdr.type) || (hobj->wStatus & HOBJS_DELETE_PENDING_DI_ACK) == 0);
    undo_save(&hobj->hdr);
    HObj_unlinkAll(hobj);
    HObj_destroy(hobj);
    sta_put(GstaHiUpdates, index, nullptr);
}

int32_t clearMark(void* object, uint16_t mark)
{
    tagHOBJ* hobj = HObj_check(object);
    undo_save(&hobj->hdr);
    hobj->wStatus &= static_cast<uint16_t>(~mark);
    return 0;
}

bool resyncOrUpgradeRunning()
{
    return getResyncInProgress() != 0 || objs_getPreResyncUpgradeInProgress() != 0 ||
           objs_getPostResyncUpgradeInProgress() != 0;
}

} // namespace

uint32_t hiDeletedHObjSet(STA** set)
{
    return appendMarked(set, HOBJS_DELETED);
}

uint32_t hiAddedHObjSet(STA** set)
{
    return appendMarked(set, HOBJS_ADDED);
}

int32_t hiHObj_clearDeletePending(void* object)
{
    return clearMark(object, HOBJS_DELETE_PENDING_DI_ACK);
}

int32_t hiHObj_clearAddPending(void* object)
{
    return clearMark(object, HOBJS_ADD_PENDING_DI_ACK);
}

int32_t hiImpUpdate_cleanup()
{
    const bool status = !resyncOrUpgradeRunning();
    if (status)
        msgstack_pushMessage(RingString(kPostProcessingMsg));
    const uint32_t count = GstaHiUpdates != nullptr ? sta_size(GstaHiUpdates) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        void* entry = sta_at(GstaHiUpdates, i);
        if (live(entry) && static_cast<tagHEADER*>(entry)->type == TYPE_HCHPID && HObj_isDeleted(entry))
            destroyDeleted(i);
    }
    for (uint32_t i = 0; i < count; ++i) {
        void* entry = sta_at(GstaHiUpdates, i);
        if (!live(entry))
            continue;
        tagHOBJ* hobj = HObj_check(entry);
        if (HObj_isDeleted(hobj)) {
            destroyDeleted(i);
        } else if (HObj_isNew(hobj)) {
            LOCALASSERT(addedUnacknowledged(hobj->hdr.type) || (hobj->wStatus & HOBJS_ADD_PENDING_DI_ACK) == 0);
            undo_save(&hobj->hdr);
            hobj->wStatus = HOBJS_INIT;
        }
    }
    hiImpUpdate_drop();
    if (status)
        msgstack_popMessage();
    return 0;
}

void hiImpUpdate_drop()
{
    if (GstaHiUpdates != nullptr)
        GstaHiUpdates = sta_del(GstaHiUpdates);
    hi_setHostState(HISTATE_IDLE);
}
