// The Delete command, the context menus' Delete and Disconnect items and
// their questions. Every deletion of one command runs in one unit of work,
// so that one Undo takes it back and a refusal backs all of it out.
#include <cstdio>
#include <string>

#include "delprompt.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/deleters.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hos.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/tambolink.h"
#include "hi/hproc.h"
#include "main/connect/disconncmds.h"
#include "main/delete.h"
#include "main/dir/dirdlg.h"
#include "main/dlgaccess.h"
#include "main/macchan.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "objs/vla.h"

namespace {

// For an integrated controller, the strings that have no other controller go first, then the
// controller itself. A false return part way leaves earlier deletions in place, so the caller has
// to back out the unit.
bool deleteController(HWND window, tagCONTROLLER* controller)
{
    if (controller_integrated(controller)) {
        OclTemplate<tagHOS> strings(8);
        controller_hosSet(controller, strings.getOclRef());
        for (int32_t i = 0; i < strings.size(); ++i) {
            OclTemplate<tagCONTROLLER> owners(2);
            // A string for which the set holds two controllers is kept here, because the other one
            // still uses it; only a count of 1 leads to its deletion.
            if (hos_controllerSet(strings.at(i), owners.getOclRef()) == 1 && !hos_delete(window, strings.at(i)))
                return false;
        }
    }
    return controller_delete(window, controller);
}

bool deleteHostControlUnit(HWND window, tagHCU* hcu)
{
    tagCTRLUNIT* ctrlUnit = hcu->lpCtrlunit;
    LOCALASSERT(ctrlUnit != nullptr);
    tagCONTROLLER* controller = HCu_findController(hcu);
    // Only a control unit inside a director takes its devices along first; for the others, or when
    // no controller is found, the control unit is deleted directly.
    if (controller != nullptr && controller_isInternalDirectorCU(controller)) {
        OclTemplate<tagDEVICE> devices(8);
        ctrlunit_deviceSet(ctrlUnit, devices.getOclRef());
        if (devices.size() > 0 && !device_deleteSet(window, devices.getOcl()))
            return false;
    }
    return ctrlunit_delete(window, ctrlUnit);
}

// Wraps the single path in a list for deletePaths. The channel path record passed along is the one
// for the path's channel subsystem in the machine's first current processor; it stays null when
// the path has no machine or the machine has no such processor.
bool deletePath(HWND window, tagPATH* path)
{
    tagHCP* hcp = nullptr;
    if (tagHPROC* proc = path->lpMachine ? machine_firstCurrentHProc(path->lpMachine) : nullptr)
        hcp = HProc_getHCP(proc, static_cast<uint32_t>(path->lCssId));
    OclTemplate<tagPATH> paths(1);
    paths.add(path);
    return deletePaths(window, paths.getOcl(), hcp, 1) != 0;
}

bool deleteCabinet(HWND window, tagCABINET* cabinet)
{
    // All panels' connectors are collected first, so that the check and the disconnection below
    // run over the same complete list.
    OclTemplate<tagCONNECTOR> patchports(16);
    for (int32_t p = 0; p < vla_size(cabinet->vlaPanels); ++p) {
        auto* panel = reinterpret_cast<tagPANEL*>(vla_get(cabinet->vlaPanels, p));
        for (int32_t c = 0; c < vla_size(panel->vlaConnectors); ++c)
            patchports.add(reinterpret_cast<tagCONNECTOR*>(vla_get(panel->vlaConnectors, c)));
    }
    // The whole list is checked before any port is disconnected: with the last of 48 ports in use,
    // the user is told and the first 47 are still untouched.
    for (int32_t i = 0; i < patchports.size(); ++i) {
        if (patchportInUse(patchports.at(i), 1)) {
            delprompt_inform(window, RingString(MSG_CABINET_PATCHPORTS_IN_USE));
            return false;
        }
    }
    // Reached only when no patchport is in use; the ports are disconnected before the cabinet that
    // holds them is destroyed.
    for (int32_t i = 0; i < patchports.size(); ++i)
        disconnect_patchport(patchports.at(i));
    cabinet_destroy(cabinet);
    return true;
}

// Runs `step` on the selection's objects in one unit, with the progress
// text; deleting walks the list's head (deleted objects leave the list),
// disconnecting walks by position (disconnected objects stay selected).
void runOnSelection(bool deleting)
{
    // The starting count bounds the rounds and stays the total in the progress text, even though
    // the list shrinks during a deletion.
    OCL selected = getOCLSelected();
    const int32_t count = selected ? ocl_size(selected) : 0;
    if (count == 0)
        return;
    const int32_t textId = deleting ? MSG_DELETING_ITEM : MSG_DISCONNECTING_ITEM;
    uow_commitMenuUOW();
    uow_start(__FILE_NAME__, __LINE__);
    // Pushed once; the loop only replaces this message, so the single pop after it restores the
    // stack on success and on failure alike.
    msgstack_pushMessage(delprompt_progressText(textId, 1, count).c_str());
    bool ok = true;
    for (int32_t done = 0; ok && done < count; ++done) {
        // Read again in each round, since deleting one object can take others out of the selection
        // as well.
        selected = getOCLSelected();
        const int32_t left = selected ? ocl_size(selected) : 0;
        // Earlier deletions took the remaining objects with them: the work is done, and ok stays
        // true.
        if (deleting && left == 0)
            break;
        // When deleting, the position follows from what is left: with 5 at the start and 2 left
        // the text says item 4, even if only two rounds have run.
        msgstack_replaceTopMessage(
            delprompt_progressText(textId, deleting ? count - left + 1 : done + 1, count).c_str());
        auto* object = reinterpret_cast<tagHEADER*>(ocl_at(selected, deleting ? 0 : done));
        ok = deleting ? delete_deleteOne(object) : delete_disconnectOne(object);
        // A deletion that leaves its object selected would be met again
        // and again: stop rather than loop.
        if (ok && deleting && getOCLSelected() != nullptr && ocl_size(getOCLSelected()) == left) {
            imt_printf("delete: object of type %d still selected after its deletion", static_cast<int>(object->type));
            ok = false;
        }
    }
    // Success requires an empty selection. If objects are still selected once the rounds are used
    // up, the unit is backed out instead of ending half done.
    if (ok && deleting && getOCLSelected() != nullptr && ocl_size(getOCLSelected()) > 0)
        ok = false;
    msgstack_popMessage();
    if (ok) {
        uow_markForBuild();
        uow_end(RingString(deleting ? MSG_DELETE_UNIT : MSG_DISCONNECT_UNIT));
    } else {
        uow_backout();
    }
}

// One object in one unit.
void runOnObject(tagHEADER* object, bool deleting)
{
    uow_commitMenuUOW();
    uow_start(__FILE_NAME__, __LINE__);
    // The same unit handling as for a selection, without progress text and without a check of the
    // selection afterwards.
    if (deleting ? delete_deleteOne(object) : delete_disconnectOne(object)) {
        uow_markForBuild();
        uow_end(RingString(deleting ? MSG_DELETE_UNIT : MSG_DISCONNECT_UNIT));
    } else {
        uow_backout();
    }
}

} // namespace

// Returns 0 when there is nothing to ask (not integrated, or no segment with connected device
// interfaces), 1 when the user agrees, and 2 for No as well as Cancel. Callers must stop on 2
// only, because 0 also means go on.
int32_t delete_confirmIntegratedStrings(const tagCONTROLLER* controller, HWND owner)
{
    if (!controller_integrated(controller))
        return 0;
    OclTemplate<tagSEGMENT> segments(4);
    controller_segmentSet(controller, segments.getOclRef());
    bool connected = false;
    // The first connected segment settles the question, so the loop ends there.
    for (int32_t i = 0; i < segments.size() && !connected; ++i)
        connected = segment_hasConnectedDevInts(segments.at(i));
    if (!connected)
        return 0;
    return delprompt_ask(owner, RingString(MSG_INTEGRATED_STRINGS), MB_YESNOCANCEL) == IDYES ? 1 : 2;
}

namespace {

// Takes the upper half of ulDevId, padded to four digits: 0x01230000 gives Device 0123.
constexpr char HOST_ONLY_DEVICE[] = "Device %04X is known to the host only and cannot be deleted here.";

} // namespace

// Must run inside a unit of work opened by the caller: false means refused or failed, and changes
// made up to then are undone only by the caller's backout. It also has cases for host control
// units, devices, partitions and paths, although delete_isDeletable turns those down.
bool delete_deleteOne(tagHEADER* object)
{
    HWND window = main_getHWndDisplay();
    switch (object->type) {
    // Nothing is left to delete, so this counts as success and does not back out the rest of the
    // unit.
    case TYPE_FREE:
        return true;
    case TYPE_CONTROLLER:
        return deleteController(window, reinterpret_cast<tagCONTROLLER*>(object));
    case TYPE_DIR:
        return dir_delete(window, reinterpret_cast<tagDIR*>(object));
    case TYPE_HCU:
        return deleteHostControlUnit(window, reinterpret_cast<tagHCU*>(object));
    case TYPE_HDEV: {
        auto* hdev = reinterpret_cast<tagHDEV*>(object);
        if (hdev->lpDevice == nullptr) {
            // A device the host alone holds has no physical device to be
            // deleted through: refused, the caller's unit backed out.
            char text[RINGSTRING_SIZE];
            std::snprintf(text, sizeof text, HOST_ONLY_DEVICE, static_cast<unsigned>(hdev->ulDevId >> 16));
            imt_printf("delete: %s\n", text);
            gen_messageError(text);
            return false;
        }
        OclTemplate<tagDEVICE> devices(1);
        devices.add(hdev->lpDevice);
        return device_deleteSet(window, devices.getOcl());
    }
    case TYPE_HPART: {
        auto* hpart = reinterpret_cast<tagHPART*>(object);
        LOCALASSERT(hpart->lpLpar != nullptr);
        return lpar_delete(window, hpart->lpLpar);
    }
    case TYPE_MACHINE:
        return machine_delete(window, reinterpret_cast<tagMACHINE*>(object));
    case TYPE_PATH:
        return deletePath(window, reinterpret_cast<tagPATH*>(object));
    case TYPE_SWITCH:
        return switch_delete(window, reinterpret_cast<tagSWITCH*>(object));
    case TYPE_UNIT: {
        auto* unit = reinterpret_cast<tagUNIT*>(object);
        LOCALASSERT(unit->lpHos != nullptr);
        // In a string of three units only this unit goes; the last unit takes the whole string
        // with it, so no string without units is left behind.
        if (vla_size(unit->lpHos->vlaUnits) > 1)
            return unit_delete(window, unit);
        return hos_delete(window, unit->lpHos);
    }
    case TYPE_HOS:
        return hos_delete(window, reinterpret_cast<tagHOS*>(object));
    case TYPE_CABINET:
        return deleteCabinet(window, reinterpret_cast<tagCABINET*>(object));
    default:
        LOCALASSERT(!"delete: no deletion for this kind of object");
        return false;
    }
}

bool delete_disconnectOne(tagHEADER* object)
{
    HWND window = main_getHWndDisplay();
    switch (object->type) {
    case TYPE_CUINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
        return main_disconnectPhysObj(window, object);
    case TYPE_HOSINT: {
        auto* hosInt = reinterpret_cast<tagHOSINT*>(object);
        // An interface without a logical superior is already disconnected and counts as done, so
        // it does not make the whole unit back out.
        return cmInt_logSuper(hosInt) == nullptr || hosInt_disconnect(hosInt, window) != 0;
    }
    default:
        LOCALASSERT(!"delete: no disconnection for this kind of object");
        return false;
    }
}

void delete_deleteSelected()
{
    runOnSelection(true);
}

void delete_disconnectSelected()
{
    runOnSelection(false);
}

void delete_deleteSelection()
{
    OCL selected = getOCLSelected();
    // Nothing selected: nothing to delete or disconnect, and no change.
    if (selected == nullptr || ocl_size(selected) == 0)
        return;
    HWND display = main_getHWndDisplay();
    // Deletion is tried first, and only if every selected object allows it. One object that does
    // not sends the whole selection down the disconnect branch, where each must be disconnectable.
    if (delete_allSelectedDeletable()) {
        // The controllers' question comes only after the count was confirmed. Declining either one
        // leaves the objects alone but still goes through the validation step.
        if (delprompt_confirmOption() &&
            !(delprompt_confirmCount(display, selected, true) && delprompt_confirmControllers(display, selected, true)))
            return delprompt_validateIfAutomatic();
        delete_deleteSelected();
    } else {
        LOCALASSERT(delete_allSelectedDisconnectable());
        if (delprompt_confirmOption() && !delprompt_confirmCount(display, selected, false))
            return delprompt_validateIfAutomatic();
        OclTemplate<tagDIRSOC> sockets(8);
        for (int32_t i = 0; i < ocl_size(selected); ++i) {
            auto* object = reinterpret_cast<tagHEADER*>(ocl_at(selected, i));
            if (object->type == TYPE_DIRPORT)
                sockets.add(dirPL_dirSoc(object));
        }
        // Asked whatever the confirmation option says, once for all director ports selected. An
        // answer of 1 ends the command before any object, port or not, is disconnected.
        if (sockets.size() > 0 && dircred_confirmDeletePorts(display, sockets.getOcl()) == 1)
            return;
        delete_disconnectSelected();
    }
    delprompt_validateIfAutomatic();
}

// Unlike the selection command, this works on the object passed in and names it in the question.
// With the confirmation option off, neither the question nor the one about integrated strings is
// put.
void delete_deleteObject(tagHEADER* object)
{
    HWND display = main_getHWndDisplay();
    const bool ask = delprompt_confirmOption();
    if (delete_isDeletable(object)) {
        bool confirmed = !ask || gen_confirmDelete(display, delprompt_fullText(object).c_str()) == 1;
        // Only the answer 2 withdraws the confirmation; 0 means there was nothing to ask about.
        if (confirmed && ask && object->type == TYPE_CONTROLLER)
            confirmed = delete_confirmIntegratedStrings(reinterpret_cast<tagCONTROLLER*>(object), display) != 2;
        if (confirmed)
            runOnObject(object, true);
    } else {
        LOCALASSERT(delete_canDisconnect(object));
        const bool confirmed = !ask || gen_confirmDisconnect(display, delprompt_fullText(object).c_str()) == 1;
        if (confirmed) {
            if (object->type == TYPE_DIRPORT) {
                OclTemplate<tagDIRSOC> sockets(1);
                sockets.add(dirPL_dirSoc(object));
                if (dircred_confirmDeletePorts(display, sockets.getOcl()) == 1)
                    return;
            }
            runOnObject(object, false);
        }
    }
    // Also reached after a declined question, so validation and the clearing of the current dialog
    // do not depend on a deletion having taken place.
    delprompt_validateIfAutomatic();
    dlg_clearCurrentDialog();
}
