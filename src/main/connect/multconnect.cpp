// The multiple connect itself: every pending pair of the target dialog
// connected in one unit of work, one connection context per source that
// neither opens nor ends a unit of its own, the host step after the
// physical connections, then per source the cable's place, kind and
// permanence and the affected control units; one undo entry for all, or
// all backed out when a step is refused.
#include <vector>

#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connect.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "hi/rhkey.h"
#include "main/connect/conncontext.h"
#include "main/connect/connectcmds.h"
#include "main/connect/disconncmds.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

constexpr int32_t MULTCONNECT_SERIAL = 2;
constexpr int32_t MULTCONNECT_PATH_CHPIDS = 8;
// Number of mask bits tested for subsystems; as the result of the search it also means that no bit
// was set.
constexpr uint32_t MULTCONNECT_CSS_COUNT = 8;

bool multconnect_isChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Leaves the focus on the control to correct once the warning is dismissed.
void multconnect_warnAt(HWND dialog, int32_t message, int focus)
{
    gen_messageWarning(RingString(message));
    SetFocus(GetDlgItem(dialog, focus));
}

// The path of the instance in the lowest channel subsystem of a spanned
// CHPID on the target path, which the connect takes instead of a higher
// instance's; null when the path itself is it, or for another target.
tagPATH* multconnect_lowestInstancePath(const ConnectionInterface& target)
{
    if (target.getObjectType() != TYPE_PATH)
        return nullptr;
    const auto* path = reinterpret_cast<const tagPATH*>(target.getObject());
    OclTemplate<tagHCHPID> chpids(MULTCONNECT_PATH_CHPIDS);
    path_HChpidSet(path, chpids.getOclRef());
    for (tagHCHPID* chpid : chpids.toVector()) {
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
            continue;
        uint32_t lowest = 0;
        // Bit 0x80 stands for subsystem 0 and each lower bit for the next one. A mask of 0x30
        // fails for 0 and 1 and stops at 2.
        while (lowest < MULTCONNECT_CSS_COUNT && (chpid->bCssMask & (0x80u >> lowest)) == 0)
            ++lowest;
        // An empty mask, or a path already in the lowest subsystem, needs no replacement; the next
        // CHPID on the path is tried.
        if (lowest == MULTCONNECT_CSS_COUNT || static_cast<int32_t>(lowest) == path->lCssId)
            continue;
        RECORD_CHECK(chpid->lpChpidProc, TYPE_HPROC);
        RHKey key;
        // The key differs from the CHPID at hand only in the subsystem: same processor and CHPID
        // number. As the mask names that subsystem, the instance and its path must exist.
        RHKey_chpid(key, chpid->lpChpidProc->szProcId, chpid->ulChpid, lowest);
        auto* instance = reinterpret_cast<tagHCHPID*>(HFind(key));
        LOCALASSERT(instance != nullptr && instance->lpPath != nullptr);
        return instance->lpPath;
    }
    return nullptr;
}

} // namespace

bool SelectMultRegularTargetDialog::assignCable(const ConnectionInterface& replaced, bool remember, bool* cancel)
{
    return seltargets_applyCableKind(hwnd, replaced, remember, cancel);
}

// Works in three passes over the same sources: check all pairs, connect them physically, then
// finish each one. Returns 0 after a back-out, and 1 both when everything went through and when it
// stops before a unit of work is started.
int32_t SelectMultRegularTargetDialog::connectAll(bool physicalOnly, int32_t /*mode*/)
{
    std::vector<int32_t> taking;
    for (int32_t i = 0; i < getSourceCount(); ++i) {
        const MultTargetEntry& entry = table.at(static_cast<size_t>(i));
        // Sources that already had a connection when the dialog opened are left alone.
        if (entry.pending != nullptr && !entry.existing)
            taking.push_back(i);
    }
    // Nothing is changed before every pair passed.
    std::vector<ConnectionContext> contexts(static_cast<size_t>(getSourceCount()));
    for (int32_t i : taking) {
        const ConnectionInterface& src = sources.at(static_cast<size_t>(i));
        const ConnectionInterface target = *table.at(static_cast<size_t>(i)).pending;
        if (!isEligible(target, i, hwnd))
            return 1;
        // Anonymous trunks and permanence need a serial interface at both ends, so one non-serial
        // pair with either box checked stops the whole connect.
        const bool serial =
            src.getInterfaceType() == MULTCONNECT_SERIAL && target.getInterfaceType() == MULTCONNECT_SERIAL;
        if (!serial && multconnect_isChecked(hwnd, SELTARGETS_IDC_ANONYMOUS_TRUNK)) {
            multconnect_warnAt(hwnd, MSGID_ANONYMOUS_TRUNKS_MAY_ONLY_BE, SELTARGETS_IDC_ANONYMOUS_TRUNK);
            return 1;
        }
        if (!serial && multconnect_isChecked(hwnd, SELTARGETS_IDC_PERMANENT)) {
            multconnect_warnAt(hwnd, MSGID_ONLY_SERIAL_CONNECTIONS_MAY_BE, SELTARGETS_IDC_PERMANENT);
            return 1;
        }
        // Contexts are indexed by source number, not by position in taking; slots of sources
        // without a pending target stay unused.
        ConnectionContext& context = contexts[static_cast<size_t>(i)];
        context.setSource(src.getObject(), src.getIndex());
        context.setMultiple(true);
    }
    // The order matters: with nothing to connect, no unit of work is started that would then have
    // to be ended.
    if (taking.empty() || uow_start(__FILE_NAME__, __LINE__) == 0)
        return 1;
    // Points to the context in whose step a failure happened, so that the clean-up knows which one
    // to stop.
    ConnectionContext* working = nullptr;
    try {
        std::vector<bool> already(static_cast<size_t>(getSourceCount()), false);
        bool failed = false;
        for (int32_t i : taking) {
            const ConnectionInterface& src = sources.at(static_cast<size_t>(i));
            const ConnectionInterface target = *table.at(static_cast<size_t>(i)).pending;
            working = &contexts[static_cast<size_t>(i)];
            working->reset();
            working->setTarget(target.getObject(), target.getIndex());
            // The pair is connected already. It skips the physical work and later the permanence
            // and cable kind, but still gets its cable position and control unit confirmation.
            if (src.getLogicalConnection() == target) {
                already[static_cast<size_t>(i)] = true;
                continue;
            }
            if (!main_disconnectInterface(hwnd, src)) {
                failed = true;
                break;
            }
            // Recorded before connectPhysically makes the new connection, because permanence and
            // cable kind are later applied through the replaced interface.
            const ConnectionInterface replaced = src.getTargetInterface();
            working->setReplacedInterface(replaced.getObject(), replaced.getIndex());
            if (tagPATH* lowest = multconnect_lowestInstancePath(target); lowest != nullptr)
                connectPhysically(src, ConnectionInterface(lowest));
            else
                connectPhysically(src, target);
        }
        // After a full pass no context is to blame, so a refused host step must not stop the last
        // one. After a failure the pointer is kept for the clean-up.
        if (!failed)
            working = nullptr;
        std::vector<unsigned long> switchIds;
        // Runs once for all pairs and is skipped if a disconnect already failed; 0 means refused.
        // The switch ids it collects are handed to each context below.
        failed = failed || updateHostPorts(hwnd, true, switchIds) == 0;
        bool ended = false;
        bool close = false;
        bool changed = false;
        for (size_t k = 0; k < taking.size() && !failed; ++k) {
            const int32_t i = taking[k];
            const ConnectionInterface& src = sources.at(static_cast<size_t>(i));
            working = &contexts[static_cast<size_t>(i)];
            working->setUpdateAnswers(switchIds);
            int32_t position = -1;
            bool positionCancelled = false;
            // A position is stored only when one was chosen. Cancelling is reported separately and
            // fails the whole connect, not just this source.
            if (main_chooseCablePosition(hwnd, src, &position, &positionCancelled))
                working->setCablePosition(position);
            if (positionCancelled) {
                failed = true;
                break;
            }
            if (!already[static_cast<size_t>(i)]) {
                const ConnectionInterface replaced = working->getReplacedInterface();
                if (working->getTarget().getInterfaceType() == MULTCONNECT_SERIAL &&
                    working->getSource().getInterfaceType() == MULTCONNECT_SERIAL)
                    cmInt_setConnectionPermanent(replaced.getConnectionCmInt(),
                                                 multconnect_isChecked(hwnd, SELTARGETS_IDC_PERMANENT));
                bool cableCancelled = false;
                if (assignCable(replaced, false, &cableCancelled))
                    working->takeOverCable();
                if (cableCancelled) {
                    failed = true;
                    break;
                }
            }
            // The confirmation is left out for a physical-only connect and for targets that are
            // control unit interfaces.
            if (!physicalOnly && working->getTarget().getObjectType() != TYPE_CUINT &&
                !main_confirmAffectedCUs(hwnd, *working)) {
                failed = true;
                break;
            }
            // The call stands left of || on purpose: it must run for each source, even when an
            // earlier one already asked to close.
            close = working->endMultiple() || close;
            ended = ended || working->isCommitted();
            changed = changed || working->isChanged();
        }
        if (failed) {
            // The active context is stopped before the unit beneath it is backed out. The back-out
            // covers every source, including those already finished in the loop.
            if (working != nullptr && working->isActive())
                working->stop();
            uow_backout();
            // Without a commit the dialog stays open with its pairs, so the user can change them
            // and try again.
            if (working != nullptr && working->isCommitted())
                EndDialog(hwnd, 1);
            return 0;
        }
        // The closing step runs once, on the last context, and is told whether any source changed
        // something. taking cannot be empty here, as that case returned before the unit started.
        close = contexts[static_cast<size_t>(taking.back())].endMultipleConnect(changed) || close;
        // The dialog result is 1 as soon as one context was committed.
        if (close)
            EndDialog(hwnd, ended ? 1 : 0);
        return 1;
    } catch (const DialogException& e) {
        // Only a failed restart is handled here; other reasons travel on to the caller with the
        // unit as it stands.
        if (e.getReason() != CONNCONTEXT_RESTART_FAILURE)
            throw;
        // The restart of a context of the multiple connect leaves this
        // connect's unit open: backed out, nothing is half connected.
        if (!undo_inProgressIsEmpty())
            uow_backout();
        return 0;
    }
}
