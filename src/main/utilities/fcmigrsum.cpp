// The conversion's summary page: the preview, then the conversion itself in
// one unit of work once the page shows, and the report of what it changed.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hchpidupd.h"
#include "di/hswitchupd.h"
#include "di/physobj.h"
#include "di/portmove.h"
#include "main/uow.h"
#include "main/utilities/fcmigr.h"
#include "main/utilities/fcmigrrpt.h"
#include "main/utilities/utilres.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/recordcheck.h"

// HChpid_update takes the whole set of attributes, so the current values are passed back and the
// type is the one that differs. A CHPID already of that type succeeds without an update.
bool fcmigr_setChpidType(tagHCHPID* chpid, uint32_t type, HWND window)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    if (chpid->ulType == type)
        return true;
    uint8_t mask = chpid->bCssMask;
    return HChpid_update(chpid, chpid->ulChpid, chpid->szLocation, type, chpid->ulAccessMode,
                         chpid->eDynamicSwIdPresent, chpid->ulDynamicSwId, chpid->eManaged, chpid->szIOCluster,
                         chpid->ulMFS, chpid->ulPCHID, chpid->ePCHIDPresent, chpid->ulSpannedCount, mask,
                         chpid->eOSDPrio, chpid->eOccupied, chpid->eHCAPresent, chpid->ulAdapterId,
                         chpid->ulAdapterPort, chpid->ulIQDFunction, 0, window);
}

// Stops at the first failure and leaves the earlier disconnections in place; undoing them is up to
// the caller's unit of work.
bool fcmigr_disconnectChpids(const std::vector<tagDIRSOC*>& sockets, HWND window)
{
    for (tagDIRSOC* socket : sockets) {
        RECORD_CHECK(socket, TYPE_DIRSOC);
        LOCALASSERT(socket->lpDirPL != nullptr && socket->lpDirPL->type == TYPE_DIRPORT);
        if (!physObj_disconnectCompletely(socket->lpDirPL, window))
            return false;
    }
    return true;
}

// Each socket must still have its host port, since the group update works on ports. An empty set
// succeeds without a call.
bool fcmigr_uninstallPorts(const std::vector<tagDIRSOC*>& sockets, HWND window)
{
    if (sockets.empty())
        return true;
    OCL ports = ocl_new(static_cast<int32_t>(sockets.size()));
    // ocl_add hands back the list to go on with, so its result has to be stored each time.
    for (const tagDIRSOC* socket : sockets)
        ports = ocl_add(ports, reinterpret_cast<intptr_t>(socket->lpHPort));
    const bool done = update_portGroupInstalled(ports, FALSE, window);
    // The list is freed before the return, whether the update succeeded or not.
    ocl_del(ports);
    return done;
}

FCMigrationDialog6::FCMigrationDialog6(FCMigrationState& state) : UtilitySummaryPage(FCMIGR_SUMMARY_HELP), state_(state)
{
}

// The preview also decides whether there is anything to do: an empty text shows the "no changes"
// message and posts nothing, so no conversion is started.
LRESULT FCMigrationDialog6::onSetActive(PSHNOTIFY* notification)
{
    beginText();
    FCMigrationReport::writePreview(text_, state_.target, state_.chosen.toVector(), state_.disconnect, state_.pairs,
                                    state_.moveNames);
    if (text_.empty()) {
        SetDlgItemText(hwnd, FCMIGR_IDC_REPORT, RingString(MSGID_NO_CHANGES_NEED_TO_BE));
        status("");
    } else {
        post();
    }
    return WizDialog::onSetActive(notification);
}

// The chain stops at the first step that fails, and the order matters. Disconnecting comes before
// the moves because it frees ports the displaced connections may need, and the displaced ports are
// uninstalled last, once their connections have left them.
bool FCMigrationDialog6::runSteps()
{
    return fcmigr_setChpidType(state_.target, FCMIGR_FCV, hwnd) &&
           HChpid_aggregate(state_.target, state_.chosen.getOcl(), hwnd) &&
           fcmigr_disconnectChpids(state_.disconnect, hwnd) &&
           dir_movePortConnections(state_.director, state_.pairs, state_.moveNames ? TRUE : FALSE, hwnd) &&
           fcmigr_uninstallPorts(state_.displaced, hwnd);
}

void FCMigrationDialog6::perform()
{
    FCMigrationReport report;
    show();
    status(RingString(MSGID_DETERMINING_UPKO_CHANGES_5321));
    // Paints the status now; the steps below keep the thread busy, and the text would otherwise
    // wait until they end.
    UpdateWindow(hwnd);
    const std::vector<tagHCHPID*> chosen = state_.chosen.toVector();
    // Has to precede the steps, which overwrite the types and connections being recorded.
    report.recordBefore(state_.target, chosen, state_.pairs, state_.displaced);
    // Cleared up front, so that both early returns leave the page marked as not applied.
    applied_ = false;
    uow_start(__FILE_NAME__, __LINE__);
    // A failed step leaves the earlier ones in the open unit, so it is backed out here; after a
    // failed uow_end below that has already happened.
    if (!runSteps()) {
        uow_backout();
        utilities_pressButton(hwnd, PSBTN_BACK);
        return;
    }
    uow_markForBuild();
    // A unit the configuration refuses was backed out and told.
    if (!uow_end(RingString(MSGID_CONVERT_TAMBO_PORT_TO_FC))) {
        utilities_pressButton(hwnd, PSBTN_BACK);
        return;
    }
    applied_ = true;
    report.recordAfter(state_.target, chosen, state_.pairs);
    // The report goes behind the preview that is already in text_, so the user sees the plan and
    // the outcome together.
    text_ += RingString(MSGID_UPKO_WILL_BE_UPDATED_AS_5323);
    report.write(text_);
    show();
    status(RingString(MSGID_CLICK_FINISH_TO_ACCEPT_THESE_5324));
}

void fcmigr_registerSummaryTemplate(HINSTANCE module)
{
    plat_registerDialog(module,
                        utilsum_page(FCMIGR_SUMMARY_PAGE, RingString(MSGID_CONVERT_TAMBO_PORT_TO_FC_5326), 320, 180));
}
