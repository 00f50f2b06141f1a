/*
 * Explains a timestamp mismatch between the host UPKO and the workstation file, lets the user
 * confirm, and then runs the resynchronization. The run is a fixed chain: filesync_start,
 * filesync_assignProcessors, filesync_confirmMachines, filesync_finish. A step that fails calls
 * filesync_abort itself before returning false, so the in-progress flag is down again on either
 * way out. filesync_resyncInUnit wraps the chain in a unit of work that is backed out on failure.
 */
#include "main/filesync.h"

#include <cstring>
#include <string>
#include <vector>

#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/ctcsync.h"
#include "di/diupgrade.h"
#include "di/hiwrap.h"
#include "di/procassign.h"
#include "di/relsets.h"
#include "di/resync.h"
#include "di/resyncadd.h"
#include "di/view.h"
#include "di/volsercopy.h"
#include "hi/hiframe.h"
#include "hi/rhver.h"
#include "main/filmain_files.h"
#include "main/host/procmach.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t SYNC_KIND_OLDER = 2;
constexpr int32_t SYNC_KIND_NEWER = 3;
// The field need not end in a zero, so this width bounds the search for its end.
constexpr int32_t SYNC_KIND_DIFFERENT = 4;
// The width of a UPKO's data-set name.
constexpr size_t SYNC_UPKO_NAME_FIELD = 44;
constexpr int32_t SYNC_FEATURE_TWIL = 31;
constexpr int32_t SYNC_FEATURE_EXTENDED_IQD = 33;
constexpr int32_t SYNC_MARKER_TWIL = 22;
constexpr int32_t SYNC_MARKER_EXTENDED_IQD = 23;

constexpr char kSyncOlder[] =
    "The host UPKO data set %s has a timestamp which is older than the workstation file.\n\nWARNING: "
    "This is unusual. Did you expect this?";
constexpr char kSyncNewer[] = "The host UPKO data set %s has a timestamp which is newer than the workstation file.";
constexpr char kSyncDifferent[] =
    "The host UPKO data set %s has a timestamp which is different than the workstation file.\n\nWARNING: The "
    "timestamps indicate that the two were last edited at exactly the same time but on different hosts.  This is "
    "highly unusual.";
constexpr char kSyncMayTakeTime[] = "\n\nNOTE: Resynchronization may take considerable time.";
constexpr char kSyncMultiUser[] =
    "\n\nNOTE: The UPKO is enabled for multi-user access (MUA).\nYou cannot apply logical updates using KWB.";
constexpr char kSyncReadOnly[] = "\nNOTE: You have requested that the configuration be opened as Read-Only. The "
                                 "configuration will NOT be updated with the results of this resynchronization.";
constexpr char kSyncTwilInConfig[] =
    "\n\nWARNING: The configuration contains devices with TWIL usage fields set. The connected NLT does not support "
    "TWIL usage fields. Resynchronization may lead to inconsistencies between the KWB configuration file and the "
    "UPKO. It is recommended to resynchronize the configuration with a higher release of NLT.";
constexpr char kSyncTwilUnsupported[] =
    "\n\nWARNING: The connected NLT does not support TWIL usage fields. If the associated UPKO contains devices with "
    "TWIL usage fields set, resynchronization will lead to inconcistencies between the KWB configuration file and the "
    "UPKO. It is recommended to resynchronize the configuration with a higher release of NLT.";
constexpr char kSyncExtendedIQD[] =
    "\n\nWARNING: The configuration contains IQD CHPIDs with extended IQD function. The connected NLT does not support "
    "such CHPIDs. Resynchronization may lead to inconsistencies between the KWB configuration file and the UPKO. It "
    "is recommended to resynchronize the configuration with a newer version of NLT.";
constexpr char kSyncReadOnlyInstruction[] =
    "Press Open as Read Only to resynchronize with no save, or Cancel to abort the Open operation.";

// The kind's sentence with the UPKO's name in place of its one %s.
std::string kindText(int32_t kind, const std::string& name)
{
    const char* text = nullptr;
    switch (kind) {
    case SYNC_KIND_OLDER:
        text = kSyncOlder;
        break;
    case SYNC_KIND_NEWER:
        text = kSyncNewer;
        break;
    case SYNC_KIND_DIFFERENT:
        text = kSyncDifferent;
        break;
    default:
        LocalAssertFail(__FILE__, __LINE__);
    }
    const char* mark = std::strstr(text, "%s");
    return std::string(text, mark) + name + (mark + 2);
}

// Each machine's host processors counted; `many` when one holds more
// than one.
int32_t countAssignedHProcs(bool* many)
{
    *many = false;
    OCL machines = ocl_new(8);
    machine_allSet(&machines);
    int32_t total = 0;
    for (int32_t i = 0; i < ocl_size(machines); ++i) {
        // A new list for each machine, freed at once, so that the processors of one are not mixed
        // with those of the next.
        OCL procs = ocl_new(8);
        const int32_t count = machine_HProcSet(reinterpret_cast<const tagMACHINE*>(ocl_at(machines, i)), &procs);
        ocl_del(procs);
        total += count;
        *many = *many || count > 1;
    }
    ocl_del(machines);
    return total;
}

} // namespace

// Shortens the text to at most FILESYNC_TEXT_MAX bytes without splitting a UTF-8 character. If the
// byte at the limit is the second one of a two-byte character, the cut moves back one place and
// drops both.
void filesync_cutToLimit(std::string& text)
{
    if (text.size() <= FILESYNC_TEXT_MAX)
        return;
    size_t cut = FILESYNC_TEXT_MAX;
    // Bytes of the form 10xxxxxx continue a character. The loop stops at a byte that starts one,
    // which resize then leaves out.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
}

// Builds the message from the kind's sentence and the notes that apply. upkoName may fill its
// field without a closing zero. The cut comes last, so an overlong text loses its end and keeps
// the sentence about the timestamps.
std::string filesync_explanation(int32_t kind, LPCSTR upkoName, char multiUser)
{
    const std::string name(upkoName, strnlen(upkoName, SYNC_UPKO_NAME_FIELD));
    std::string text = kindText(kind, name);
    text += kSyncMayTakeTime;
    if (multiUser == 'Y')
        text += kSyncMultiUser;
    if (getTreatPWSAsReadOnly())
        text += kSyncReadOnly;
    // A host without this support always brings a warning; the marker just selects the wording.
    // The extended IQD warning below differs, as it needs both the lacking support and the marker.
    if (!rhomSupports(SYNC_FEATURE_TWIL))
        text += savehdr_isPoisoned(SYNC_MARKER_TWIL) ? kSyncTwilInConfig : kSyncTwilUnsupported;
    if (!rhomSupports(SYNC_FEATURE_EXTENDED_IQD) && savehdr_isPoisoned(SYNC_MARKER_EXTENDED_IQD))
        text += kSyncExtendedIQD;
    filesync_cutToLimit(text);
    return text;
}

// Returns 1 to go on and 0 otherwise. Comparing with 1 also turns the -1 of a dialog that could
// not be created into 0.
int32_t filesync_confirmResync(int32_t kind, LPCSTR upkoName, char multiUser)
{
    std::string text = filesync_explanation(kind, upkoName, multiUser);
    MessageBeep(MB_OK);
    // The dialog gets the address of the local text. That is valid because DialogBoxParam returns
    // after the dialog has ended.
    return DialogBoxParam(main_getModule(), FILESYNC_CONFIRM_RESYNC, main_getMainHwnd(), filesync_confirmResyncProc,
                          reinterpret_cast<LPARAM>(&text)) == 1
               ? 1
               : 0;
}

INT_PTR filesync_confirmResyncProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(dialog, FILESYNC_IDC_TEXT, reinterpret_cast<const std::string*>(lParam)->c_str());
        // When read-only was requested, the continue button is disabled and the instruction names
        // the choices that remain.
        if (getTreatPWSAsReadOnly()) {
            SetDlgItemText(dialog, FILESYNC_IDC_INSTRUCTION, kSyncReadOnlyInstruction);
            EnableWindow(GetDlgItem(dialog, FILESYNC_IDC_CONTINUE), FALSE);
        }
        util_centerWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        // The upgrade of the file's access happens in this shared handler, which ends the dialog
        // with 1 or 0.
        return filmain_writableOrReadOnlyCommand(dialog, LOWORD(wParam));
    default:
        return FALSE;
    }
}

// Returns true when the whole chain succeeded. The caller has to supply the unit of work, as
// nothing is backed out here.
bool filesync_resync()
{
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // VOLSERs that the user keeps equal to the host's follow the host's new
    // values; those changed on the workstation are not overwritten.
    const bool protect = !objs_getVOLSERSafe() && hiHostEnhancedForVOLSERs();
    // Collected before the refresh starts, while the workstation's values have not yet been
    // changed by it, and used after it has finished.
    std::vector<uint32_t> keys;
    if (protect) {
        objs_setVOLSERPropagationSuppressed(1);
        filesync_keepUnchangedVolsers(keys);
    }
    int32_t added = 0;
    // The && order is the required order of steps. After a failure the later steps are skipped,
    // and no abort is needed here because the failing step has done it.
    const bool ok = filesync_start() && filesync_assignProcessors(&added) &&
                    filesync_confirmMachines(main_getMainHwnd(), added) && filesync_finish(main_getMainHwnd());
    if (ok && protect)
        resync_copyLogicalVOLSERsToPhysical(keys);
    SetCursor(previous);
    // Runs after success and failure alike; otherwise propagation would stay suppressed for later
    // edits.
    if (protect)
        objs_setVOLSERPropagationSuppressed(0);
    return ok;
}

// Painting is held off while the configuration is changed or backed out. The positions are marked
// dirty before painting is allowed again, so the first paint already finds the mark.
void filesync_resyncInUnit()
{
    setOKToPaint(0);
    uow_startNull(__FILE_NAME__, __LINE__);
    if (filesync_resync())
        uow_end("");
    else
        uow_backout();
    setPositionDirty(1);
    setOKToPaint(1);
}

// The flag goes up before the preparatory actions and the refresh, so both run with it set.
// filesync_finish or filesync_abort takes it down.
bool filesync_start()
{
    setResyncInProgress(1);
    diUpgradePreResyncActions();
    if (!di_hiRefreshStart()) {
        filesync_abort();
        return false;
    }
    return true;
}

bool filesync_assignProcessors(int32_t* added)
{
    *added = 0;
    if (!resync_assignProcessors(added)) {
        filesync_abort();
        return false;
    }
    return true;
}

// Asks the user to place processors when there is a real choice. A total of 0 or 1 needs no
// dialog, nor does a total of 2 on two machines with none added. With one of those two newly
// added, or both on one machine, the dialog appears.
bool filesync_confirmMachines(HWND owner, int32_t added)
{
    bool many = false;
    const int32_t total = countAssignedHProcs(&many);
    if (total <= 1 || (added == 0 && !many))
        return true;
    // The wait cursor stays while the user places the processors.
    if (DialogBoxParam(main_getModule(), ASSIGN_HPROCS_LOAD, owner, procmach_loadDlgProc, 0) == 0) {
        filesync_abort();
        return false;
    }
    return true;
}

// Deletions go before additions, and the point-to-point connections follow once the additions are
// in. The flag is cleared after the refresh has ended, so it covers that call too.
bool filesync_finish(HWND owner)
{
    resync_processDeletions(owner);
    if (!resync_processAdditions()) {
        filesync_abort();
        return false;
    }
    diCTCsync_connectPointToPoint();
    if (!di_hiRefreshEnd()) {
        filesync_abort();
        return false;
    }
    setResyncInProgress(0);
    return true;
}

// Ends the refresh while the flag is still set, then clears it. Each failing step calls this once.
void filesync_abort()
{
    di_hiRefreshAbort();
    setResyncInProgress(0);
}

void filesync_keepUnchangedVolsers(std::vector<uint32_t>& deviceKeys)
{
    // Named by key: the refresh's end destroys the host devices it deletes.
    deviceKeys = resync_collectVOLSERCopyKeys();
}
