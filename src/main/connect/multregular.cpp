// The regular multiple connect: the sources as main_connectMultiple gives
// them (CU interfaces, or host ports of one switch), their existing
// connections, which targets a source may take, and the pairing commands.
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connect.h"
#include "di/dirsoc.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "main/connect/connectcmds.h"
#include "main/connect/conntexts.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/vla.h"

namespace {

constexpr char MULTREGULAR_ITSELF[] = "Controller interface %s can not be connected with itself.";
constexpr int32_t MULTREGULAR_SERIAL = 2;

// For switch port sources only: both the record type and the presence of a socket are asserted, so
// callers use the result without a null test.
tagDIRSOC* multregular_socketOf(tagHEADER* object)
{
    LOCALASSERT(object->type == TYPE_HPORT);
    tagDIRSOC* socket = reinterpret_cast<tagHPORT*>(object)->lpDirSoc;
    LOCALASSERT(socket != nullptr);
    return socket;
}

// A host port's source interface: its director port's socket or its
// crossbar port; another plug has none.
ConnectionInterface multregular_portInterface(tagDIRSOC* socket)
{
    if (socket->lpDirPL == nullptr)
        return {};
    if (socket->lpDirPL->type == TYPE_DIRPORT)
        return ConnectionInterface(socket);
    if (socket->lpDirPL->type == TYPE_PORT)
        return ConnectionInterface(reinterpret_cast<tagPORT*>(socket->lpDirPL));
    return {};
}

// The connection a source already has, which the dialog shows and keeps.
std::optional<ConnectionInterface> multregular_existing(tagHEADER* object, int32_t kind)
{
    if (kind == CONNECT_MULTIPLE_CU_INTERFACES) {
        auto* cuInt = reinterpret_cast<tagCUINT*>(object);
        // With no superior and no patch port the interface is free to be paired.
        if (cmInt_logSuperOrPatchport(cuInt) == nullptr)
            return std::nullopt;
        return ConnectionInterface(cuInt).getLogicalConnection();
    }
    tagDIRSOC* socket = multregular_socketOf(object);
    if (!dirSoc_isLogicallyConnected(socket))
        return std::nullopt;
    if (socket->lpDirPL != nullptr && socket->lpDirPL->type == TYPE_DIRPORT) {
        // A chained director port takes precedence: the connection shown is the socket at its
        // other end, and the CHPIDs are not looked at.
        if (tagDIRPORT* chained = dirPort_findChainedDirPort(reinterpret_cast<tagDIRPORT*>(socket->lpDirPL));
            chained != nullptr)
            return ConnectionInterface(chained->lpDirSoc);
    }
    const tagVLA* chpids = reinterpret_cast<tagHPORT*>(object)->vlaHChpids;
    if (chpids == nullptr || vla_size(chpids) == 0)
        return std::nullopt;
    // The first CHPID stands for the port, and its path is shown as the existing connection.
    tagPATH* path = reinterpret_cast<tagHCHPID*>(vla_get(chpids, 0))->lpPath;
    if (path == nullptr)
        return std::nullopt;
    return ConnectionInterface(path);
}

// The first source's interface, by which the dialog names the sources and
// chooses the kinds of targets.
ConnectionInterface multregular_firstInterface(tagHEADER* object, int32_t kind)
{
    if (kind == CONNECT_MULTIPLE_CU_INTERFACES)
        return ConnectionInterface(reinterpret_cast<tagCUINT*>(object));
    tagDIRSOC* socket = multregular_socketOf(object);
    LOCALASSERT(socket->lpDirPL != nullptr);
    switch (socket->lpDirPL->type) {
    case TYPE_DIRPORT:
        return ConnectionInterface(socket);
    case TYPE_PORT:
        return ConnectionInterface(reinterpret_cast<tagPORT*>(socket->lpDirPL));
    // A control unit plugged straight into the port is accepted here, although
    // multregular_portInterface gives a null interface for it. The dialog's source can thus be set
    // while the matching entry in sources is null.
    case TYPE_CUINT:
        return ConnectionInterface(reinterpret_cast<tagCUINT*>(socket->lpDirPL));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

} // namespace

// Sets up the dialog's state and runs it modally. sources, sourceObjects and table share one index
// per source, which connectAll and the pairing commands depend on. Returns 1 if the modal run
// succeeded, else 0, with cancellation reported separately.
int32_t SelectMultRegularTargetDialog::run(HWND owner, OCL objects, int32_t count, uint8_t* cancelledOut, int32_t kind)
{
    LOCALASSERT(count > 0 && ocl_size(objects) == count);
    LOCALASSERT(kind == CONNECT_MULTIPLE_CU_INTERFACES || kind == CONNECT_MULTIPLE_SWITCH_PORTS);
    // Cleared first, so that the early return for too many sources does not report a cancellation.
    if (cancelledOut != nullptr)
        *cancelledOut = 0;
    // The connect keeps a context per source: more than it holds would
    // write past it.
    if (count > SELMULT_MAX_SOURCES) {
        gen_messageWarning(SELMULT_TOO_MANY);
        return 0;
    }
    sourceKind = kind;
    sources.clear();
    sourceObjects.clear();
    // Fresh entries drop both existing and pending targets of an earlier run.
    table.assign(static_cast<size_t>(count), {});
    for (int32_t i = 0; i < count; ++i) {
        auto* object = reinterpret_cast<tagHEADER*>(ocl_at(objects, i));
        sourceObjects.push_back(object);
        if (kind == CONNECT_MULTIPLE_SWITCH_PORTS) {
            // A null interface is stored as well, since leaving it out would shift the index of
            // the sources after it.
            sources.push_back(multregular_portInterface(multregular_socketOf(object)));
        } else {
            LOCALASSERT(object->type == TYPE_CUINT);
            sources.emplace_back(reinterpret_cast<tagCUINT*>(object));
        }
        table[static_cast<size_t>(i)].existing = multregular_existing(object, kind);
        // A lookup that gave a null interface counts as no connection; otherwise the source would
        // be locked against pairing.
        if (table[static_cast<size_t>(i)].existing && table[static_cast<size_t>(i)].existing->isNull())
            table[static_cast<size_t>(i)].existing.reset();
    }
    source = multregular_firstInterface(sourceObjects.front(), kind);
    // Paths and director sockets are offered to all sources. A crossbar port adds links, and a
    // control unit interface adds links and other control unit interfaces.
    shownTypes = {TYPE_PATH, TYPE_DIRSOC};
    if (source.getObjectType() != TYPE_DIRSOC)
        shownTypes.insert(TYPE_LINK);
    if (source.getObjectType() == TYPE_CUINT)
        shownTypes.insert(TYPE_CUINT);
    // Reset before the modal run and copied out after it, so the caller sees only what this run
    // set.
    cancelled = 0;
    const bool ended = doModalWithHelp(owner, SELMULT_DIALOG, SELMULT_HELP);
    if (cancelledOut != nullptr)
        *cancelledOut = cancelled;
    return ended ? 1 : 0;
}

// Index -1 asks just whether the first source can physically take the target. Any other index adds
// the pairing rules, but the physical test still uses the first source, which stands for all of
// them.
bool SelectMultRegularTargetDialog::isEligible(const ConnectionInterface& ci, int32_t s, HWND window)
{
    if (s == -1)
        return canConnectPhysically(source, ci, window);
    // Targets that a source already occupies are refused, as is the object shown for the first
    // source.
    if (isExistingConnection(ci) ||
        ci.getConnectionObject() == reinterpret_cast<const tagPHYSOBJ*>(getSourceShownObject(0)))
        return false;
    if (!canConnectPhysically(source, ci, window))
        return false;
    // A serial source takes no link as its target, even where the physical test would allow it.
    if (ci.getObjectType() == TYPE_LINK && source.getInterfaceType() == MULTREGULAR_SERIAL)
        return false;
    return seltargets_isLowestSpanInstance(ci);
}

void SelectMultRegularTargetDialog::assignTarget()
{
    const int32_t s = selectedSource();
    ConnectionInterface* chosen = getSelectedInterfacePtr();
    // A source with an existing connection cannot be paired anew, and without a selected target
    // there is nothing to assign.
    if (s < 0 || table.at(static_cast<size_t>(s)).existing || chosen == nullptr)
        return;
    const ConnectionInterface candidate = *chosen;
    if (!isEligible(candidate, s, nullptr))
        return;
    // Choosing the interface itself gets a message, unlike the silent refusals around it.
    if (sourceKind == CONNECT_MULTIPLE_CU_INTERFACES &&
        candidate.getObject() == reinterpret_cast<tagPHYSOBJ*>(getSourceObject(s))) {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(getSourceObject(s), text, sizeof text, OBJBAR_QUALIFIED);
        gen_messageInfo(conntexts_withTexts(MULTREGULAR_ITSELF, {text}).c_str());
        return;
    }
    if (sourceKind == CONNECT_MULTIPLE_SWITCH_PORTS && isOwnSide(candidate, s))
        return;
    // A target serves one source at a time, compared by connection object. If source 0 has it
    // pending and it is now given to source 2, source 0 loses it; if it belongs to an existing
    // connection, nothing is assigned.
    for (MultTargetEntry& entry : table) {
        if (!entry.isSet() || entry.target().getConnectionObject() != candidate.getConnectionObject())
            continue;
        if (entry.existing)
            return;
        entry.pending = nullptr;
    }
    // The pointer is stored, not a copy, so the interface it refers to must stay valid until
    // connectAll reads it. When a source gets its own target again, the loop cleared it and this
    // line restores it.
    table[static_cast<size_t>(s)].pending = chosen;
    fillSourceList();
    // The selection is set again after the refill. LB_SETCURSEL sends no selection notification,
    // so the controls are updated by an explicit call.
    SendMessage(sourceList, LB_SETCURSEL, static_cast<WPARAM>(s), 0);
    updateControls();
}

void SelectMultRegularTargetDialog::unassignTarget()
{
    const int32_t s = selectedSource();
    // Only a pending target can be taken back; existing connections stay as they are.
    if (s < 0 || table.at(static_cast<size_t>(s)).existing)
        return;
    table[static_cast<size_t>(s)].pending = nullptr;
    fillSourceList();
    SendMessage(sourceList, LB_SETCURSEL, static_cast<WPARAM>(s), 0);
    updateControls();
}

int32_t SelectMultRegularTargetDialog::connectStandard()
{
    // With no target row selected every pending target was tested already:
    // a repeat would warn of no target at all.
    const ConnectionInterface selected = getSelectedInterface();
    // A selected path skips the test for reaching a processor; any other selected target that
    // fails it stops the connect before anything is changed.
    if (!selected.isNull() && selected.getObjectType() != TYPE_PATH && !reachesAProcessor(selected)) {
        warnNotReached(selected);
        return 0;
    }
    return connectAll(false, 0);
}

void SelectMultRegularTargetDialog::connectPhysicalOnly()
{
    // The result is dropped here. The true flag makes connectAll skip the confirmation of affected
    // control units, while the host step and cable handling still run.
    connectAll(true, 0);
}

int SelectMultRegularTargetDialog::getDefaultCableButton()
{
    return SELTARGETS_IDC_ANONYMOUS_CABLE;
}
