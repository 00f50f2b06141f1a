/*
 * Finds, creates and updates a switch's stored configurations, and runs the edit of one
 * configuration at a time. dircfg_startEdit gives the shared session a work copy of the port
 * matrix and a list of port names; the setters change only that session and raise its change
 * flags. dircfg_endEdit sends the result on and dircfg_cancelEdit drops it. The port accessors
 * need an open session, which dircfg_openSession asserts. dircfg_succeeded shows a failed host
 * code to the owner window and turns it into false.
 */
#include "di/dircfg.h"

#include <cstdio>
#include <cstring>

#include "di/dierror.h"
#include "di/dircfgr.h"
#include "di/dirpool.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hostupd.h"
#include "di/hswitchupd.h"
#include "di/objbar.h"
#include "dircfgsession.h"
#include "hi/hhobj.h"
#include "hi/hswitch.h"
#include "hi/lhrec.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

// An update record's description: the first 32 characters.
void putDescription(LHSCI* record, LPCSTR description)
{
    std::snprintf(record->szDescription, sizeof record->szDescription, "%s", description != nullptr ? description : "");
}

// The session's names are indexed by port, so a port number has to lie between 0 and
// PORTCONFIG_PORTS - 1 before it is used.
int32_t checkedPort(int32_t port)
{
    LOCALASSERT(port >= 0 && port < PORTCONFIG_PORTS);
    return port;
}

tagPORTCONFIGSET* work()
{
    return dircfg_openSession().work;
}

void matrixChanged()
{
    dircfg_openSession().matrixChanged = 1;
}

} // namespace

DirCfgSession& dircfg_session()
{
    static DirCfgSession session;
    return session;
}

DirCfgSession& dircfg_openSession()
{
    DirCfgSession& session = dircfg_session();
    LOCALASSERT(session.config != nullptr);
    return session;
}

tagHSWITCHCONFIG* dircfg_findConfig(const tagHSWITCH* hswitch, const char* name, uint32_t location)
{
    for (int32_t i = 0; i < physrec_count(hswitch->vlaHSwitchConfigs); ++i) {
        // The same name may stand for one configuration in the switch and another in UPKO, so the
        // location has to match too. strncmp stops at the field's size, so an id that fills the
        // field needs no closing null.
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        if (config->ulLocation == location && std::strncmp(config->szId, name, sizeof config->szId) == 0)
            return config;
    }
    return nullptr;
}

bool dircfg_succeeded(int32_t code, HWND owner)
{
    if (!rh_failed(code))
        return true;
    diDisplayHIError(owner, static_cast<uint32_t>(code));
    return false;
}

// Without generateDefault, one new record is filled with the description and default state and
// sent; with it, HSwitchConfig_setToDefault makes the configuration and defaultState is not used.
// *out is cleared first, so it is null whenever the result is 0.
int32_t dircfg_create(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, uint32_t defaultState, BOOL generateDefault,
                      tagHSWITCHCONFIG** out, HWND owner)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    LOCALASSERT(name != nullptr && out != nullptr);
    *out = nullptr;
    if (!generateDefault) {
        HHObj* copy = nullptr;
        HSwitchConfig_accessAsNew(hswitch->ulSwitchNum, name, &copy);
        auto* record = static_cast<LHSCI*>(copy->lpLHObj);
        putDescription(record, description);
        record->ulDefaultState = static_cast<int32_t>(defaultState);
        tagHOBJ* made = nullptr;
        if (!dircfg_succeeded(di_sendCopy(copy, &made), owner))
            return 0;
        *out = reinterpret_cast<tagHSWITCHCONFIG*>(made);
        return 1;
    }
    OCL dirs = ocl_new(16);
    dir_allSet(&dirs);
    OCL configs = ocl_new(16);
    for (int32_t i = 0; i < ocl_size(dirs); ++i) {
        const auto* dir = reinterpret_cast<const tagDIR*>(ocl_at(dirs, i));
        tagHSWITCHCONFIG* visualised = dir->lpVisConfig;
        if (dir->lpHSwitch == hswitch || visualised == nullptr)
            continue;
        // One shown configuration that lives in another switch ends the whole call with a warning,
        // before anything is sent. Both lists are freed by hand on this way out as well.
        if (visualised->ulLocation == HSWITCHCONFIG_IN_SWITCH) {
            ocl_del(configs);
            ocl_del(dirs);
            gen_messageWarning(
                formatString(RingString(7370), static_cast<unsigned>(dir->lpHSwitch->ulSwitchNum)).c_str());
            return 0;
        }
        configs = ocl_add(configs, reinterpret_cast<intptr_t>(visualised));
    }
    char cut[sizeof(LHSCI::szDescription)];
    std::snprintf(cut, sizeof cut, "%s", description != nullptr ? description : "");
    const int32_t rc = HSwitchConfig_setToDefault(hswitch, name, cut, configs);
    ocl_del(configs);
    ocl_del(dirs);
    if (!dircfg_succeeded(rc, owner))
        return 0;
    // A host that reports success without the new configuration has not
    // made one.
    *out = dircfg_findConfig(hswitch, name, HSWITCHCONFIG_IN_UPKO);
    return *out != nullptr ? 1 : 0;
}

int32_t dircfg_update(tagHSWITCHCONFIG* config, LPCSTR description, uint32_t defaultState, HWND owner)
{
    RECORD_CHECK(config, TYPE_HSWITCHCONFIG);
    // The undo copy has to be taken while the record still holds its old values, so before the
    // update is sent.
    undo_save(&config->hdr);
    HHObj* copy = nullptr;
    if (!dircfg_succeeded(hu_accessForUpdate(reinterpret_cast<tagHOBJ*>(config), &copy), owner))
        return 0;
    auto* record = static_cast<LHSCI*>(copy->lpLHObj);
    putDescription(record, description);
    record->ulDefaultState = static_cast<int32_t>(defaultState);
    tagHOBJ* updated = nullptr;
    return dircfg_succeeded(di_sendCopy(copy, &updated), owner) ? 1 : 0;
}

// The session counts as open only once config is set, after the refresh that can fail. A failed
// start therefore leaves no names behind, and the next start finds the session free.
int32_t dircfg_startEdit(tagHSWITCHCONFIG* config, HWND owner)
{
    RECORD_CHECK(config, TYPE_HSWITCHCONFIG);
    DirCfgSession& session = dircfg_session();
    LOCALASSERT(session.config == nullptr);
    session.names.assign(PORTCONFIG_PORTS, std::string());
    tagHSWITCH* hswitch = config->lpHSwitch;
    if (config->ulLocation == HSWITCHCONFIG_IN_SWITCH) {
        if (!dircfgr_refreshPortConfigs(config, &session.names, owner)) {
            session.names.clear();
            return 0;
        }
        // The switch's reply is outside input: one name per port, no more.
        session.names.resize(PORTCONFIG_PORTS);
    } else {
        // Ports without a record keep the blank name from the assign above, and a port number
        // beyond the table is skipped rather than written past its end.
        for (int32_t i = 0; i < physrec_count(hswitch->vlaHPorts); ++i) {
            const auto* port = reinterpret_cast<const tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
            if (port->ulPortNum < static_cast<uint32_t>(PORTCONFIG_PORTS))
                session.names[port->ulPortNum] = fieldText(port->szName);
        }
    }
    session.config = config;
    session.dir = hswitch->lpDir;
    session.work = static_cast<tagPORTCONFIGSET*>(op_allocMem(sizeof(tagPORTCONFIGSET)));
    *session.work = config->portConfigSet;
    // The director points at the work area while the edit lasts; dircfg_cancelEdit points it back
    // to a stored set.
    if (session.dir != nullptr)
        session.dir->lpVisPortConfigSet = session.work;
    session.matrixChanged = 0;
    session.namesChanged = 0;
    return 1;
}

bool dircfg_workAreaHasChanged()
{
    // The flags record that a setter changed something, not that the result differs: setting a
    // pair from 'A' to 'P' and back to 'A' still counts as a change.
    const DirCfgSession& session = dircfg_openSession();
    return session.matrixChanged != 0 || session.namesChanged != 0;
}

// A failure returns with the session still open, so the edit can go on, be tried again or be
// cancelled; success closes it through dircfg_cancelEdit. For a UPKO configuration the matrix goes
// before the names, so a failure on the names comes after the matrix has been dealt with.
int32_t dircfg_endEdit(HWND owner)
{
    DirCfgSession& session = dircfg_openSession();
    tagHSWITCHCONFIG* config = session.config;
    if (config->ulLocation == HSWITCHCONFIG_IN_UPKO) {
        if (std::memcmp(session.work, &config->portConfigSet, sizeof *session.work) != 0) {
            if (!dircfg_succeeded(HSwitchConfig_updatePortConfigs(config, session.work), owner))
                return 0;
            setPositionDirty(1);
        }
        if (!dircfg_succeeded(dircfg_writePortNames(config->lpHSwitch, session.names), owner))
            return 0;
    } else {
        if (!dircfgr_createOrUpdate(config->lpHSwitch, fieldText(config->szId).c_str(),
                                    fieldText(config->szDescription).c_str(), session.work, session.names, owner))
            return 0;
        setPositionDirty(1);
    }
    dircfg_cancelEdit();
    return 1;
}

// Also the normal end of dircfg_endEdit. The director goes back to the stored matrix of the
// configuration it shows, or to null when it shows none, because its pointer would otherwise lead
// into freed memory. The fresh session has no config, which lets the next dircfg_startEdit pass
// its assertion.
void dircfg_cancelEdit()
{
    DirCfgSession& session = dircfg_session();
    op_freeMem(session.work);
    if (session.dir != nullptr)
        session.dir->lpVisPortConfigSet =
            session.dir->lpVisConfig != nullptr ? &session.dir->lpVisConfig->portConfigSet : nullptr;
    session = DirCfgSession{};
}

uint32_t dircfg_getDefConnectionState()
{
    return portConfigSet_getDefConnectionState(work());
}

// Appends to the caller's list and returns the length of the whole list, entries already in it
// included. The CUP port is left out, recognised by the number in the switch's info or by its
// socket.
int32_t dircfg_getPortNumbers(OCL* list)
{
    const tagHSWITCH* hswitch = dircfg_openSession().config->lpHSwitch;
    const SWQInfo* info = HSwitch_getSWQInfo(hswitch);
    for (int32_t i = 0; i < physrec_count(hswitch->vlaHPorts); ++i) {
        const auto* port = reinterpret_cast<const tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
        const bool cup = (info != nullptr && port->ulPortNum == static_cast<uint32_t>(info->getInternalPort())) ||
                         (port->lpDirSoc != nullptr && dirSoc_isCUP(port->lpDirSoc));
        if (port->eInstalled == 'Y' && !cup)
            *list = ocl_add(*list, static_cast<intptr_t>(port->ulPortNum));
    }
    return ocl_size(*list);
}

LPCSTR dircfg_getPortName(int32_t port)
{
    return dircfg_openSession().names[checkedPort(port)].c_str();
}

void dircfg_setPortName(int32_t port, LPCSTR name)
{
    DirCfgSession& session = dircfg_openSession();
    std::string& current = session.names[checkedPort(port)];
    const std::string wanted = name != nullptr ? name : "";
    if (current == wanted)
        return;
    current = wanted;
    session.namesChanged = 1;
}

tagDIRSOC* dircfg_getPortDirSoc(int32_t port)
{
    const tagHPORT* hport =
        HPort_find(dircfg_openSession().config->lpHSwitch, static_cast<uint32_t>(checkedPort(port)));
    LOCALASSERT(hport != nullptr);
    return hport->lpDirSoc;
}

int32_t dircfg_getPortConnectionText(int32_t port, LPSTR buffer, size_t size)
{
    LOCALASSERT(buffer != nullptr && size > 0);
    const tagDIRSOC* socket = dircfg_getPortDirSoc(port);
    if (socket == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    return connectionText(socket, buffer, size);
}

bool dircfg_isPortBlocked(int32_t port)
{
    return portConfigSet_isPortBlocked(work(), checkedPort(port));
}

void dircfg_setPortBlocked(int32_t port, bool blocked)
{
    // The query also checks the port's range, so the setter below can use port as it is. An
    // unchanged value leaves matrixChanged alone.
    if (dircfg_isPortBlocked(port) == blocked)
        return;
    portConfigSet_setPortBlocked(work(), port, blocked);
    matrixChanged();
}

bool dircfg_isPortDedicated(int32_t port)
{
    return portConfigSet_isPortDedicated(work(), checkedPort(port));
}

int32_t dircfg_getPortDedicated(int32_t port)
{
    return portConfigSet_getPortDedicated(work(), checkedPort(port));
}

void dircfg_setPortDedicated(int32_t port, bool dedicated, int32_t partner)
{
    const bool was = dircfg_isPortDedicated(port);
    // The partner matters only for a dedicated port. With port 4 dedicated to 7, a call with true
    // and 9 goes on and changes the partner, while a call with false on an undedicated port
    // returns whatever the partner is.
    if (was == dedicated && (!dedicated || dircfg_getPortDedicated(port) == partner))
        return;
    portConfigSet_setPortDedicated(work(), port, dedicated, partner);
    matrixChanged();
}

uint32_t dircfg_getPortConnectionState(int32_t a, int32_t b)
{
    return portConfigSet_getPortConnectionState(work(), checkedPort(a), checkedPort(b));
}

void dircfg_setPortConnectionState(int32_t a, int32_t b, uint32_t state)
{
    // Anything but 'A' or 'P' is stored as 'D', the state that follows the set's default; 0 or
    // 'N', for example, becomes 'D'.
    const uint32_t wanted = state == 'A' || state == 'P' ? state : 'D';
    if (dircfg_getPortConnectionState(a, b) == wanted)
        return;
    portConfigSet_setPortConnectionState(work(), a, b, wanted);
    matrixChanged();
}
