/*
 * Carries a new physical connection over to the host definitions, asking the user where a CHPID
 * would change its dynamic switch. updateUPKOOnConnect expects the lower end of a connection
 * already made and goes through up to three steps: name the director's switch, update the host
 * port connections, and remove switch names from CHPIDs that no longer pass a director. A step
 * runs only if the one before it gave 1. The values vector links two passes: a pass with ask set
 * records the outcome for each CHPID, and a silent pass reads it to repeat the decisions.
 */
#include "di/hostconnect.h"
#include "di/hportconn.h"

#include <plat/msgbox.h>

#include "connectrec.h"
#include "di/distart.h"
#include "di/hchpidupd.h"
#include "di/hiterat.h"
#include "di/objname.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "hi/rhcalls.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "objs/status.h"

using namespace connect_detail;

namespace {

constexpr uint32_t kSwitchGiven = 'Y';
constexpr uint32_t kSwitchNotGiven = 'N';

bool namesSwitch(const tagHCHPID* chpid)
{
    return chpid->eDynamicSwIdPresent == kSwitchGiven;
}

// Sends the CHPID with its values as they are but for the dynamic switch.
int32_t updateDynamicSwitch(tagHCHPID* chpid, uint32_t flag, uint32_t switchId, HWND hwnd)
{
    uint8_t mask = chpid->bCssMask;
    return HChpid_update(chpid, chpid->ulChpid, chpid->szLocation, chpid->ulType, chpid->ulAccessMode, flag, switchId,
                         chpid->eManaged, chpid->szIOCluster, chpid->ulMFS, chpid->ulPCHID, chpid->ePCHIDPresent,
                         chpid->ulSpannedCount, mask, chpid->eOSDPrio, chpid->eOccupied, chpid->eHCAPresent,
                         chpid->ulAdapterId, chpid->ulAdapterPort, chpid->ulIQDFunction, 0, hwnd)
               ? 1
               : 0;
}

std::string barName(const tagHCHPID* chpid)
{
    char name[RINGSTRING_SIZE];
    nameObjectBarText(chpid, name, sizeof name);
    return name;
}

int askWarning(HWND hwnd, const std::string& text, UINT buttons)
{
    MessageBeep(0);
    return MessageBox(hwnd, text.c_str(), di_caption(), buttons | MB_ICONWARNING);
}

// The path's host CHPIDs in the current view, in order.
std::vector<tagHCHPID*> chpidsOf(const ConnectionInterface& ciPath)
{
    // The set is only a carrier for the query and is released here; the vector holds pointers to
    // the CHPID records, not copies.
    OCL set = set_new(4);
    path_HChpidSet(reinterpret_cast<const tagPATH*>(ciPath.getObject()), &set);
    std::vector<tagHCHPID*> chpids;
    for (int32_t i = 0; i < ocl_size(set); ++i)
        chpids.push_back(reinterpret_cast<tagHCHPID*>(ocl_at(set, i)));
    ocl_del(set);
    return chpids;
}

// A CHPID cabled to a director port names the director's switch.
int32_t nameTheDirector(HWND hwnd, const ConnectionInterface& ci, const ConnectionInterface& logical, bool ask,
                        std::vector<unsigned long>& values)
{
    const auto* socket = reinterpret_cast<const tagDIRSOC*>(ci.getObject());
    const tagDIR* dir = socket->lpDir;
    LOCALASSERT(dir != nullptr && hdrOf(dir)->type == TYPE_DIR);
    LOCALASSERT(dir->lpHSwitch != nullptr && socket->lpHPort != nullptr);
    const uint32_t switchNum = dir->lpHSwitch->ulSwitchNum;
    // A path without CHPIDs, or with none that needs a change, counts as success.
    int32_t result = 1;
    const std::vector<tagHCHPID*> chpids = chpidsOf(logical);
    for (size_t i = 0; i < chpids.size(); ++i) {
        tagHCHPID* chpid = chpids[i];
        bool update = true;
        // With director switch 5, a CHPID that names 5 is passed over, one that names no switch is
        // updated without a question, and one that names 3 needs a decision.
        if (HChpid_isTambo(chpid) && !(namesSwitch(chpid) && chpid->ulDynamicSwId == switchNum)) {
            if (namesSwitch(chpid)) {
                if (ask) {
                    const std::string question =
                        formatMessage(7351, barName(chpid).c_str(), static_cast<unsigned long>(chpid->ulDynamicSwId),
                                      static_cast<unsigned long>(switchNum));
                    // No is the default button. It keeps the old switch for this CHPID and the
                    // loop goes on; it is not a failure.
                    update = askWarning(hwnd, question, MB_YESNO | MB_DEFBUTTON2) == IDYES;
                } else {
                    // A decision that was never recorded changes nothing.
                    update = i < values.size() && values[i] == switchNum;
                }
            }
            if (update) {
                result = updateDynamicSwitch(chpid, kSwitchGiven, switchNum, hwnd);
                if (result == 0)
                    return 0;
                if (chpid->ulAccessMode == CHPID_ACCESS_SPAN)
                    di_editCHPID_HandleSpannedCHPIDs(chpid);
            }
        }
        // Every CHPID gets an entry, also one that was passed over, so that index i means the same
        // CHPID in the silent pass. The number is read after the update: a refused change leaves
        // the old one, which later differs from switchNum and so repeats the refusal.
        if (ask)
            values.push_back(chpid->ulDynamicSwId);
    }
    return result;
}

// A CHPID cabled straight to a control unit names no switch.
int32_t removeDynamicSwitches(HWND hwnd, const ConnectionInterface& logical, bool ask)
{
    for (tagHCHPID* chpid : chpidsOf(logical)) {
        if (!HChpid_isTambo(chpid) || !namesSwitch(chpid))
            continue;
        // Unlike a No for the director's switch, Cancel ends the whole step with 0. CHPIDs earlier
        // in the loop have been updated by then.
        if (ask && askWarning(hwnd, formatMessage(7352, barName(chpid).c_str()), MB_OKCANCEL) == IDCANCEL)
            return 0;
        if (updateDynamicSwitch(chpid, kSwitchNotGiven, 0, hwnd) == 0)
            return 0;
        di_editCHPID_HandleSpannedCHPIDs(chpid);
    }
    return 1;
}

} // namespace

// Returns 1 when all needed steps succeeded, and also when the in-house question is answered with
// Yes and nothing is sent.
int32_t updateUPKOOnConnect(HWND hwnd, const ConnectionInterface& ci, bool ask, std::vector<unsigned long>& values)
{
    const ConnectionInterface logical = ci.getLogicalConnection();
    LOCALASSERT(!logical.isNull());
    if (getRunningStandalone() != 0 && getInHouse() &&
        MessageBox(hwnd, RingString(7350), di_caption(), MB_YESNO) == IDYES)
        return 1;
    const OBJTYPEID lowerType = ci.getObjectType();
    const bool toPath = logical.getObjectType() == TYPE_PATH;
    int32_t result = 1;
    if (lowerType == TYPE_DIRSOC && toPath)
        result = nameTheDirector(hwnd, ci, logical, ask, values);
    // The ports are updated for every type of lower end, not just for directors.
    if (result == 1)
        result = cmInt_updateHPortConnections(ci.getConnectionCmInt(), hwnd);
    if (result == 1 && (lowerType == TYPE_CUINT || lowerType == TYPE_PORT) && toPath)
        result = removeDynamicSwitches(hwnd, logical, ask);
    return result;
}

// Reads the CHPID back from the host once for each channel subsystem in its mask and updates the
// model records from that. Processors without several subsystems have no such instances and give
// 0.
int32_t di_editCHPID_HandleSpannedCHPIDs(tagHCHPID* chpid)
{
    const tagHPROC* proc = chpid->lpChpidProc;
    if (proc == nullptr || !HProc_isXMP(proc))
        return 0;
    int32_t result = 0;
    LHCPI record{};
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        // Subsystem 0 is the highest bit: a mask of 0xA0 selects subsystems 0 and 2, by 0x80 and
        // 0x20.
        if ((chpid->bCssMask & (0x80u >> css)) == 0)
            continue;
        result = rhCPI_get(proc->szProcId, css, chpid->ulChpid, &record);
        if (rh_failed(result))
            break;
        // Starts as null on each turn, so that the record of one subsystem is not handed on to the
        // next.
        tagHCHPID* instance = nullptr;
        result = HChpid_updateFromLHCPI(&instance, &record);
        if (rh_failed(result))
            break;
    }
    msgstack_popMessage();
    return result;
}
