/*
 * Takes a record out of the lists and pointers that refer to it, before op_delete frees its slot.
 * The record's type decides which holders are walked, and each walk passes the record as data to a
 * callback run on the live named views, matrix sets or directors. The type must therefore still be
 * the real one, not TYPE_FREE, when this runs.
 */
#include "opcascade.h"

#include <initializer_list>

#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

// The kinds a named view can show.
bool isViewKind(OBJTYPEID type)
{
    switch (type) {
    case TYPE_CA:
    case TYPE_CONNECTOR:
    case TYPE_CONTROLLER:
    case TYPE_CTRLUNIT:
    case TYPE_CUINT:
    case TYPE_DA:
    case TYPE_DEVINT:
    case TYPE_DIR:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_HOS:
    case TYPE_HOSINT:
    case TYPE_LINK:
    case TYPE_LPAR:
    case TYPE_MACHINE:
    case TYPE_PATH:
    case TYPE_PORT:
    case TYPE_SEGMENT:
    case TYPE_SUBSYSTEM:
    case TYPE_UNIT:
    case TYPE_CABINET:
    case TYPE_PCS:
        return true;
    default:
        return false;
    }
}

// The lists are searched for the record's address, so it is found by identity, not by equal
// contents.
intptr_t valueOf(const tagHEADER* record)
{
    return reinterpret_cast<intptr_t>(record);
}

int32_t namedViewDrops(tagHEADER* viewRecord, void* data)
{
    auto* view = reinterpret_cast<tagNAMEDVIEW*>(viewRecord);
    auto* record = static_cast<tagHEADER*>(data);
    OBJTYPEID type = record->type;
    // Switches and their configurations come here too, though isViewKind leaves them out.
    LOCALASSERT(isViewKind(type) || type == TYPE_SWITCH || type == TYPE_HSWITCHCONFIG);
    if (type == TYPE_MACHINE)
        vla_removeObj(view->vlaMachines, valueOf(record));
    else if (type == TYPE_LPAR)
        vla_removeObj(view->vlaLpars, valueOf(record));
    else if (type == TYPE_SUBSYSTEM) {
        vla_removeObj(view->vlaSubsExcept1, valueOf(record));
        vla_removeObj(view->vlaSubsExcept2, valueOf(record));
    }
    // The explicit lists count only when the view's flag is set, and either one may be null.
    if (view->lExplicitLists) {
        for (tagVLA* list : {view->vlaExplicit1, view->vlaExplicit2}) {
            if (list)
                vla_removeObj(list, valueOf(record));
        }
    }
    // Nonzero keeps op_forAllObjects going; 0 would stop it and leave later views holding the
    // deleted record.
    return 1;
}

int32_t matrixSetDrops(tagHEADER* setRecord, void* data)
{
    auto* set = reinterpret_cast<tagMATRIXSET*>(setRecord);
    auto* record = static_cast<tagHEADER*>(data);
    if (record->type == TYPE_SWITCH) {
        // The configuration index of a switch stands at the switch's position.
        int32_t at = vla_findObjIndex(set->vlaSwitches, valueOf(record));
        // Both removals use the position found beforehand, which keeps the lists in step: with
        // switches A, B, C, dropping B takes entry 1 out of each.
        if (at >= 0) {
            vla_remove(set->vlaSwitches, at);
            vla_remove(set->vlaConfigIndexes, at);
        }
        return 1;
    }
    LOCALASSERT(record->type == TYPE_HSWITCHCONFIG);
    vla_removeObj(set->vlaConfigs, valueOf(record));
    return 1;
}

int32_t directorDrops(tagHEADER* dirRecord, void* data)
{
    auto* dir = reinterpret_cast<tagDIR*>(dirRecord);
    auto* record = static_cast<tagHEADER*>(data);
    LOCALASSERT(record->type == TYPE_HSWITCHCONFIG);
    if (dir->lpVisConfig == reinterpret_cast<tagHSWITCHCONFIG*>(record)) {
        // Logged, so that backing the delete out gives the director its
        // configuration back.
        undo_save(&dir->hdr);
        dir->lpVisConfig = nullptr;
        dir->lpVisPortConfigSet = nullptr;
    }
    return 1;
}

} // namespace

void opcascade_dropReferences(tagHEADER* record)
{
    switch (record->type) {
    // A director can point to a configuration but is not searched for a switch, so only this case
    // walks the directors before sharing the rest.
    case TYPE_HSWITCHCONFIG:
        op_forAllObjects(TYPE_DIR, directorDrops, record);
        [[fallthrough]];
    case TYPE_SWITCH:
        op_forAllObjects(TYPE_MATRIXSET, matrixSetDrops, record);
        op_forAllObjects(TYPE_NAMEDVIEW, namedViewDrops, record);
        return;
    default:
        if (isViewKind(record->type))
            op_forAllObjects(TYPE_NAMEDVIEW, namedViewDrops, record);
        return;
    }
}
