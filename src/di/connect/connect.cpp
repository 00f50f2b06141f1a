/*
 * Links cable ends into chains and keeps what depends on those links in step. Each connection is
 * stored twice, as a downward link in the upper object and an upward link in the lower one, and
 * connectObjs and disconnectObjs write the two halves in that order. The tagHEADER primitives
 * change the link fields themselves, while the ConnectionInterface forms call them and then set a
 * patchport's direction flags, which the facing tests at the end rely on. Records are saved for
 * undo before they are written, and an upward change finishes by updating the orphan lists.
 */
#include "di/connect.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "connectrec.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/switch.h"
#include "di/tambolink.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

using namespace connect_detail;

// Messages.

bool reportRefusal(const std::string& text, HWND hwnd, ConnectErrorText errorText)
{
    // The two outlets are independent and either may be null. The constant false lets a caller
    // report a refusal and return it in one statement.
    if (hwnd != nullptr)
        gen_messageWarning(text.c_str());
    // The buffer must hold RINGSTRING_SIZE characters; a longer text is cut to fit and still
    // terminated.
    if (errorText != nullptr)
        std::snprintf(errorText, RINGSTRING_SIZE, "%s", text.c_str());
    return false;
}

std::string ciLongName(const ConnectionInterface& ci)
{
    // Only a patchport needs its side spelled out, because both of its sides share one short name.
    if (!ci.isPatchport())
        return ci.getShortName();
    const std::string side = RingString(ci.getIndex() == 0 ? 7328 : 7329);
    return formatMessage(7327, side.c_str(), ci.getShortName().c_str());
}

std::string ciTraceText(const ConnectionInterface& ci)
{
    if (ci.isNull())
        return "(null interface)";
    if (ci.getObjectType() == TYPE_DIRSOC) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(ci.getObject());
        const tagHEADER* plug = socket->lpDirPL;
        const char* kind = plug == nullptr              ? "DIRSOC?"
                           : plug->type == TYPE_DIRLINK ? "DIRLINK"
                           : plug->type == TYPE_DIRPORT ? "DIRPORT"
                                                        : "DIRSOC?";
        char number[16] = "??";
        if (socket->lpDir != nullptr && socket->lpDir->lpHSwitch != nullptr)
            std::snprintf(number, sizeof number, "%X", socket->lpDir->lpHSwitch->ulSwitchNum);
        char address[16] = "NA";
        if (socket->lPortNum != -1)
            std::snprintf(address, sizeof address, "%2.2X", static_cast<uint32_t>(socket->lPortNum));
        return std::string(kind) + ":" + number + "." + address;
    }
    std::string text = ci.getShortName();
    if (ci.isPatchport()) {
        const char* side = ci.getIndex() == 0 ? ".front" : ".back";
        // The side goes before the first blank, so a short name "P1 X" becomes "P1.front X"; a
        // name without a blank gets it at the end.
        const size_t blank = text.find(' ');
        text.insert(blank == std::string::npos ? text.size() : blank, side);
    }
    return text;
}

// Link primitives.

void setUpwardsLink(tagHEADER* object, tagHEADER* upper)
{
    // The save comes before the first write, so that undo gets the old link back.
    undo_save(object);
    tagHEADER** field = upwardField(object);
    if (upper == nullptr) {
        // Clearing needs a link to be present and setting needs the field to be empty. Moving an
        // object to another upper end therefore takes two calls, the first with null.
        LOCALASSERT(*field != nullptr);
        // The cable and its permanence belong to the connection above.
        cmInt_setConnectionPermanent(object, false);
        cable_disconnect(object);
        *field = nullptr;
    } else {
        LOCALASSERT(*field == nullptr);
        *field = upper;
    }
    // Done last, when the field already holds its new value, because the lists depend on what is
    // connected now.
    updateOrphanLists(object);
}

// Writes only the upper object's half of a link. Each case insists that the place is empty before
// linking and filled before unlinking, so an existing link is never silently replaced.
void setDownwardsLink(tagHEADER* object, tagHEADER* lower)
{
    undo_save(object);
    switch (object->type) {
    case TYPE_CONNECTOR: {
        tagHEADER*& field = reinterpret_cast<tagCONNECTOR*>(object)->lpLower;
        // Linking over an existing link compares false with true and fails; unlinking an empty
        // field compares true with false and fails too.
        LOCALASSERT((field == nullptr) == (lower != nullptr));
        field = lower;
        return;
    }
    case TYPE_CUINT:
    case TYPE_DIRPORT: {
        // These types use the same field for a link in either direction, so one that already has
        // an upward link cannot also take a lower end.
        tagHEADER** field = upwardField(object);
        LOCALASSERT((*field == nullptr) == (lower != nullptr));
        *field = lower;
        return;
    }
    case TYPE_DIRLINK: {
        tagVLA* subs = reinterpret_cast<tagDIRLINK*>(object)->vlaSubs;
        if (lower != nullptr) {
            LOCALASSERT(vla_size(subs) == 0);
            vla_append(subs, reinterpret_cast<intptr_t>(lower));
        } else {
            // Unlinking here is for the last entry only. A longer list must first be cut down
            // through the chain functions, or this assertion fails.
            LOCALASSERT(vla_size(subs) == 1);
            vla_remove(subs, 0);
        }
        return;
    }
    case TYPE_PATH: {
        auto* path = reinterpret_cast<tagPATH*>(object);
        // This route handles a path with no entry or exactly one; count and first slot change
        // together.
        LOCALASSERT(path->lConnCount == (lower != nullptr ? 0 : 1));
        path->lConnCount = lower != nullptr ? 1 : 0;
        path->lpSubs[0] = lower;
        return;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The downward half goes first, so both halves are in place when setUpwardsLink updates the orphan
// lists.
void connectObjs(tagHEADER* lower, tagHEADER* upper)
{
    setDownwardsLink(upper, lower);
    setUpwardsLink(lower, upper);
}

// The two objects must be linked to each other: the assertions below see that each half is set,
// not that it names the other object.
void disconnectObjs(tagHEADER* lower, tagHEADER* upper)
{
    setDownwardsLink(upper, nullptr);
    setUpwardsLink(lower, nullptr);
}

// The direction flags of a patchport after one of its sides was linked to
// the target (or unlinked from it): the side whose index is superBackIndex
// makes the back face up; an unlinked patchport with no link on its other
// side faces neither way.
static void setPatchportFacing(const ConnectionInterface& ciUpdate, const ConnectionInterface& ciTarget,
                               bool otherSideLinked, int32_t superBackIndex)
{
    tagCONNECTOR* patchport = patchportOf(ciUpdate);
    undo_save(hdrOf(patchport));
    uint16_t& flags = patchport->wOrientation;
    if (ciTarget.isNull()) {
        // While the other side is still linked, the flags stay, since that link still fixes which
        // way the patchport faces.
        if (!otherSideLinked)
            flags &= ~CONNECTOR_ORIENTATION;
    } else if (ciUpdate.getIndex() == superBackIndex) {
        // Callers pass 1 for an upward link and 0 for a downward one. Linking the back (index 1)
        // upwards matches 1 and sets SUPER_IS_BACK; linking it downwards does not match 0 and sets
        // SUB_IS_BACK.
        flags = (flags & ~SUB_IS_BACK) | SUPER_IS_BACK;
    } else {
        flags = (flags & ~SUPER_IS_BACK) | SUB_IS_BACK;
    }
}

void setUpwardsConnection(const ConnectionInterface& ciUpdate, const ConnectionInterface& ciTarget)
{
    tagHEADER* object = connectionObject(ciUpdate);
    LOCALASSERT(object != nullptr && cmInt_isCableEnd(object));
    setUpwardsLink(object, connectionObject(ciTarget));
    if (ciUpdate.isPatchport())
        setPatchportFacing(ciUpdate, ciTarget, patchportOf(ciUpdate)->lpLower != nullptr, 1);
}

void setDownwardsConnection(const ConnectionInterface& ciUpdate, const ConnectionInterface& ciTarget)
{
    tagHEADER* lower = connectionObject(ciTarget);
    LOCALASSERT(lower == nullptr || cmInt_isCableEnd(lower));
    setDownwardsLink(connectionObject(ciUpdate), lower);
    if (ciUpdate.isPatchport())
        setPatchportFacing(ciUpdate, ciTarget, patchportOf(ciUpdate)->lpUpper != nullptr, 0);
}

// Works like the pointer form, but also sets the direction flags of a patchport at either end.
void connectObjs(const ConnectionInterface& ciLower, const ConnectionInterface& ciUpper)
{
    CONNECT_TRACE_OPERATION("connectObjs");
    setDownwardsConnection(ciUpper, ciLower);
    setUpwardsConnection(ciLower, ciUpper);
}

void disconnectObjs(const ConnectionInterface& ciLower, const ConnectionInterface& ciUpper)
{
    CONNECT_TRACE_OPERATION("disconnectObjs");
    setDownwardsConnection(ciUpper, {});
    setUpwardsConnection(ciLower, {});
}

// Facing.

namespace {

bool patchportUnlinked(const ConnectionInterface& ci)
{
    const tagCONNECTOR* patchport = patchportOf(ci);
    return patchport->lpUpper == nullptr && patchport->lpLower == nullptr;
}

} // namespace

// A patchport's flags count only while it has a link. A director socket faces up when its plug is
// a TYPE_DIRPORT, and types not listed here do not face up.
bool isFacingUp(const ConnectionInterface& ci)
{
    if (ci.isNull())
        return false;
    switch (ci.getObjectType()) {
    case TYPE_CONNECTOR:
        if (patchportUnlinked(ci))
            return false;
        return sideFacesUpByFlags(ci);
    case TYPE_CUINT: {
        const auto* cuInt = reinterpret_cast<const tagCUINT*>(ci.getObject());
        // False only if all three hold: there is an upper link, the interface is not parallel, and
        // it has no tambo link.
        return !(cuInt->lpSuper != nullptr && !cmInt_isParallel(cuInt) && cuInt->cm.lpTamboLink == nullptr);
    }
    case TYPE_DIRSOC: {
        const tagHEADER* plug = reinterpret_cast<const tagDIRSOC*>(ci.getObject())->lpDirPL;
        return plug != nullptr && plug->type == TYPE_DIRPORT;
    }
    default:
        return false;
    }
}

// Not the plain opposite of isFacingUp: a patchport without links faces neither way, so both
// functions return false for it.
bool isFacingDown(const ConnectionInterface& ci)
{
    if (isFacingUp(ci))
        return false;
    return !(ci.isPatchport() && patchportUnlinked(ci));
}

// Orphan lists.

void updateOrphanLists(const tagHEADER* object)
{
    // Starting from the logical lower end lets a change anywhere in a chain reach the controller
    // or switch at its foot. Without such an end there is nothing to update.
    tagHEADER* lower = cmInt_logSub(object);
    if (lower == nullptr)
        return;
    if (lower->type == TYPE_CUINT) {
        const auto* cuInt = reinterpret_cast<const tagCUINT*>(lower);
        // A loose interface belongs to no controller.
        if (cuInt->lpCuIntCA == nullptr)
            return;
        tagCONTROLLER* controller = cuInt_getController(cuInt);
        undo_savePCuOrphans();
        // A controller is listed exactly while none of its interfaces is connected, so the count
        // decides between adding and removing, whichever way the link changed.
        if (controller_countConnectedCuInts(controller) > 0)
            removeOCLPCuOrphans(hdrOf(controller));
        else
            addOCLPCuOrphans(hdrOf(controller));
    } else if (lower->type == TYPE_PORT) {
        tagSWITCH* crossbar = reinterpret_cast<tagPORT*>(lower)->lpSwitch;
        if (crossbar == nullptr)
            return;
        undo_saveSwitchOrphans();
        if (switch_hasPaths(crossbar))
            removeOCLSwitchOrphans(hdrOf(crossbar));
        else
            addOCLSwitchOrphans(hdrOf(crossbar));
    }
}

// Appends to the caller's vector and returns its total size, not the number added: two objects
// already there and three records found give 5.
int32_t getAllObjectsOfType(OBJTYPEID typeCode, std::vector<tagHEADER*>& objects)
{
    const std::vector<tagHEADER*> records = op_recordsOf(typeCode);
    objects.insert(objects.end(), records.begin(), records.end());
    return static_cast<int32_t>(objects.size());
}

int32_t getAllObjectsOfType(OBJTYPEID typeCode, std::vector<tagHCUPROC*>& objects)
{
    // The cast below is valid for this record type only.
    LOCALASSERT(typeCode == TYPE_HCUPROC);
    for (tagHEADER* record : op_recordsOf(typeCode))
        objects.push_back(reinterpret_cast<tagHCUPROC*>(record));
    return static_cast<int32_t>(objects.size());
}

std::array<ConnectionInterface, 2>& mcfDisconnectHints()
{
    // One pair for the whole program, created at the first call. Callers get a reference, so a
    // change made by one is seen by the next.
    static std::array<ConnectionInterface, 2> hints;
    return hints;
}
