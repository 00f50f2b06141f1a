// The deleters of directors and crossbar switches.
#include "di/cmint.h"
#include "di/deleters.h"
#include "di/dirsoc.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "di/switch.h"
#include "hostdelete.h"
#include "physrec.h"

// All sockets but the CUP's are disconnected first, then the host switch is unjoined and deleted,
// and the director is destroyed only after that succeeded.
bool dir_delete(HWND window, tagDIR* dir)
{
    RECORD_CHECK(dir, TYPE_DIR);
    // The CUP socket keeps the internal link to the director's controller.
    for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
        if (!dirSoc_isCUP(socket))
            physObj_disconnectPhysically(physrec_hdr(socket));
    }
    tagHSWITCH* hswitch = dir->lpHSwitch;
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    HSwitch_unjoinFromDir(hswitch);
    if (!hostDelete_one(window, hswitch, 1))
        return false;
    // The switch's ports went with it, and their sockets.
    LOCALASSERT(vla_size(dir->vlaDirSocs) == 0);
    dir_destroy(dir);
    return true;
}

// Every port and link is disconnected before any is dropped, so a refused disconnection returns
// with the switch and its port and link arrays still in place.
bool switch_delete(HWND window, tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    for (int32_t i = 0; i < crossbar->lPortCount; ++i) {
        tagPORT* port = crossbar->lpPorts[i];
        physrec_save(port);
        if (!physObj_disconnectCompletely(physrec_hdr(port), window))
            return false;
    }
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i) {
        tagLINK* link = crossbar->lpLinks[i];
        physrec_save(link);
        // Counts down and asks the count anew, as one disconnection can take several interfaces:
        // if k is 3 and two of four go, k = 2 is now past the end and skipped.
        for (int32_t k = logcableSrc_getnSubCmInts(link) - 1; k >= 0; --k) {
            if (k >= logcableSrc_getnSubCmInts(link))
                continue; // taken with a later one
            tagHEADER* below = cmInt_logSub(logcableSrc_getSubCmInt(link, k));
            if (below != nullptr && !physObj_disconnectCompletely(below, window))
                return false;
        }
    }
    // The record goes last, after its ports and links are dropped to zero.
    switch_dropPorts(crossbar, 0);
    switch_dropLinks(crossbar, 0);
    switch_destroy(crossbar);
    return true;
}
