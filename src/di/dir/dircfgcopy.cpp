// Activation of the session's matrix and its copies to other switches and
// names.
#include <cstring>
#include <memory>

#include "di/bitmatrix.h"
#include "di/dircfg.h"
#include "di/dircfgr.h"
#include "dircfgsession.h"
#include "hi/hswitch.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

constexpr int32_t kPorts = PORTCONFIG_PORTS;

// Gives one row of bits indexed by port number. A bit is set only when the port's record says
// installed and its number fits the row.
BitMatrix installedPorts(const tagHSWITCH* hswitch)
{
    BitMatrix installed(1, kPorts);
    for (int32_t i = 0; i < physrec_count(hswitch->vlaHPorts); ++i) {
        const auto* port = reinterpret_cast<const tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
        if (port->eInstalled == 'Y' && port->ulPortNum < static_cast<uint32_t>(kPorts))
            installed.setBit(static_cast<int32_t>(port->ulPortNum), true);
    }
    return installed;
}

// Every port's pair with itself prohibited, but on a fibre-channel switch.
void prohibitSelfPairs(tagPORTCONFIGSET* set, const tagHSWITCH* target)
{
    if (HSwitch_isLurke(target))
        return;
    for (int32_t p = 0; p < kPorts; ++p)
        portConfigSet_setPortConnectionState(set, p, p, 'P');
}

// For a UPKO configuration: an explicit matrix gets the default its
// installed pairs hold most ('A' on a tie) and the pairs of that state
// become default ones; pairs with a port not installed are default ones.
void prepareForUPKO(tagPORTCONFIGSET* set, const tagHSWITCH* target)
{
    const BitMatrix installed = installedPorts(target);
    // 'N' marks an explicit matrix, which has no default yet. The count takes in each installed
    // port's pair with itself. With ports 1, 2 and 3 installed, self pairs 'P', 1-2 and 1-3 'A'
    // and 2-3 'P', the count is 2 to 4: the default becomes 'P', the 'P' pairs become 'D' and the
    // two 'A' pairs stay explicit.
    if (portConfigSet_getDefConnectionState(set) == 'N') {
        int32_t allowed = 0, prohibited = 0;
        for (int32_t a = 0; a < kPorts; ++a)
            for (int32_t b = a; b < kPorts; ++b) {
                if (!installed.testBit(a) || !installed.testBit(b))
                    continue;
                const uint32_t state = portConfigSet_getPortConnectionState(set, a, b);
                allowed += state == 'A';
                prohibited += state == 'P';
            }
        const uint32_t fallback = allowed < prohibited ? 'P' : 'A';
        portConfigSet_setDefConnectionState(set, fallback);
        for (int32_t a = 0; a < kPorts; ++a)
            for (int32_t b = a; b < kPorts; ++b)
                if (portConfigSet_getPortConnectionState(set, a, b) == fallback)
                    portConfigSet_setPortConnectionState(set, a, b, 'D');
    }
    for (int32_t a = 0; a < kPorts; ++a)
        for (int32_t b = a; b < kPorts; ++b)
            if (!installed.testBit(a) || !installed.testBit(b))
                portConfigSet_setPortConnectionState(set, a, b, 'D');
    // Has to come last: the loops above may have turned self pairs into 'D', and this makes them
    // an explicit 'P' again.
    prohibitSelfPairs(set, target);
}

bool sameSet(const tagPORTCONFIGSET* a, const tagPORTCONFIGSET* b)
{
    return std::memcmp(a, b, sizeof *a) == 0;
}

// Copies the prepared set into the UPKO configuration of the name, made
// when missing; 0 or the first host code, shown.
bool copyToUPKO(tagHSWITCH* target, LPCSTR name, LPCSTR description, bool copyNames, HWND owner)
{
    // Works in steps that send only what differs: the configuration itself if missing, then
    // description and default, matrix, and names. The first failure ends the copy with false;
    // earlier steps are not taken back, and have already marked the position dirty by then.
    DirCfgSession& session = dircfg_openSession();
    const uint32_t defaultState = portConfigSet_getDefConnectionState(session.work);
    tagHSWITCHCONFIG* config = dircfg_findConfig(target, name, HSWITCHCONFIG_IN_UPKO);
    if (config == nullptr) {
        if (!dircfg_create(target, name, description, defaultState, FALSE, &config, owner))
            return false;
        setPositionDirty(1);
    }
    // putDescription keeps the first 32 characters, so the wanted text is cut alike. A
    // 40-character description would otherwise look different on every copy and be sent again.
    const std::string wanted = description != nullptr ? std::string(description).substr(0, 32) : std::string();
    if (portConfigSet_getDefConnectionState(&config->portConfigSet) != defaultState ||
        fieldText(config->szDescription) != wanted) {
        if (!dircfg_update(config, description, defaultState, owner))
            return false;
        setPositionDirty(1);
    }
    if (!sameSet(&config->portConfigSet, session.work)) {
        if (!dircfg_succeeded(HSwitchConfig_updatePortConfigs(config, session.work), owner))
            return false;
        setPositionDirty(1);
    }
    if (copyNames) {
        if (!dircfg_succeeded(dircfg_writePortNames(target, session.names), owner))
            return false;
        setPositionDirty(1);
    }
    return true;
}

bool copyToSwitch(tagHSWITCH* target, LPCSTR name, LPCSTR description, bool copyNames, HWND owner)
{
    DirCfgSession& session = dircfg_openSession();
    dircfg_makeExplicit(session.work);
    prohibitSelfPairs(session.work, target);
    // Three cases: the session's names, a full list of blanks for a configuration new to the
    // switch, or an empty list when an existing one is overwritten without copying names.
    DirCfgPortNames names;
    if (copyNames)
        names = session.names;
    else if (dircfg_findConfig(target, name, HSWITCHCONFIG_IN_SWITCH) == nullptr)
        names.assign(kPorts, std::string());
    if (!dircfgr_createOrUpdate(target, name, description, session.work, names, owner))
        return false;
    setPositionDirty(1);
    return true;
}

void clearFlag(int32_t* flag)
{
    // The old value is handed to the undo data before it is overwritten.
    undo_saveData(flag, sizeof *flag);
    *flag = 0;
}

} // namespace

// Replaces each 'D' pair by the set's default and then marks the set 'N'. With default 'P', a pair
// 2-5 held as 'D' becomes 'P' and one held as 'A' stays. A set already marked 'N' is left alone,
// so a second call changes nothing.
void dircfg_makeExplicit(tagPORTCONFIGSET* set)
{
    const uint32_t fallback = portConfigSet_getDefConnectionState(set);
    if (fallback == 'N')
        return;
    for (int32_t a = 0; a < kPorts; ++a)
        for (int32_t b = a; b < kPorts; ++b)
            if (portConfigSet_getPortConnectionState(set, a, b) == 'D')
                portConfigSet_setPortConnectionState(set, a, b, fallback);
    portConfigSet_setDefConnectionState(set, 'N');
}

BOOL dircfg_activate(HWND owner)
{
    DirCfgSession& session = dircfg_openSession();
    // An unchanged UPKO configuration is activated from its stored form. With changes, or for a
    // configuration in the switch, the matrix itself is sent.
    if (session.config->ulLocation == HSWITCHCONFIG_IN_UPKO && !dircfg_workAreaHasChanged())
        return dircfgr_activateFromUPKO(session.config, owner);
    // A copy is made explicit, so the work area keeps its 'D' pairs and its default for the rest
    // of the edit.
    auto matrix = std::make_unique<tagPORTCONFIGSET>(*session.work);
    dircfg_makeExplicit(matrix.get());
    return dircfgr_activateMatrix(session.config->lpHSwitch, matrix.get(), session.names, owner);
}

int32_t dircfg_copyTo(tagHSWITCH* target, LPCSTR name, LPCSTR description, uint32_t location, BOOL copyPortNames,
                      HWND owner)
{
    RECORD_CHECK(target, TYPE_HSWITCH);
    LOCALASSERT(name != nullptr);
    DirCfgSession& session = dircfg_openSession();
    // Both copy helpers rework session.work in place, so its contents are saved here and put back
    // after success and failure alike. The contents are restored, not the pointer exchanged,
    // because the director may point at the same memory.
    const auto saved = std::make_unique<tagPORTCONFIGSET>(*session.work);
    bool copied;
    if (location == HSWITCHCONFIG_IN_UPKO) {
        prepareForUPKO(session.work, target);
        copied = copyToUPKO(target, name, description, copyPortNames != 0, owner);
    } else {
        LOCALASSERT(location == HSWITCHCONFIG_IN_SWITCH);
        copied = copyToSwitch(target, name, description, copyPortNames != 0, owner);
    }
    *session.work = *saved;
    if (!copied)
        return 0;
    const tagHSWITCHCONFIG* config = dircfg_findConfig(target, name, location);
    // The matrix counts as stored only if the copy landed on the very configuration being edited.
    // In UPKO the names are written to the switch's ports, not to a configuration, so a copy under
    // another name on the same switch still stores them: namesChanged is cleared while
    // matrixChanged stays set.
    const bool ontoEdited = config != nullptr && config == session.config;
    if (session.matrixChanged != 0 && ontoEdited)
        clearFlag(&session.matrixChanged);
    // Names copied to another switch are not stored for the edited one.
    const bool namesStored =
        ontoEdited || (location == HSWITCHCONFIG_IN_UPKO && session.config->ulLocation == HSWITCHCONFIG_IN_UPKO &&
                       target == session.config->lpHSwitch);
    if (session.namesChanged != 0 && copyPortNames && namesStored)
        clearFlag(&session.namesChanged);
    return 1;
}
