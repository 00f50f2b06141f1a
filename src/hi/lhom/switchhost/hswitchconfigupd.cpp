/*
 * Creates, deletes and updates switch configurations on the host, and asks the host to generate a
 * default one. Each public function checks its arguments and opens the unit of work before its
 * first request, then returns the first failing code or that of the last request. Most requests
 * are typed calls run under a status text, while the default matrix is built byte by byte in a
 * request block. The switch's model objects aren't changed directly by the create, delete and
 * update functions.
 */
#include <cstdio>
#include <cstring>

#include "hi/histatusshown.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/homcall.h"
#include "hi/hswitch.h"
#include "hi/hswitchhost.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhswitch.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"

namespace {

constexpr int32_t MSG_GETTING_SOURCE = 3616;
constexpr int32_t MSG_CREATING = 3617;
constexpr int32_t MSG_UPDATING_PARAMETERS = 3618;
constexpr int32_t MSG_DELETING = 3619;
constexpr int32_t MSG_UPDATING_CONFIG = 3620;
constexpr int32_t MSG_UPDATING_PORT_CONFIGS = 3621;

// One step of a change, its text up for exactly the request.
template <typename Request> int32_t step(int32_t message, Request request)
{
    const HIStatusShown shown(RingString(message));
    return static_cast<int32_t>(request());
}

// Takes three requests: fetch the base, repeat it under the new id, then update the copy with the
// new description and default state. The last step is needed because the repeat is given nothing
// but the new id and the base record. A failure skips the remaining steps.
int32_t createFromBase(uint32_t switchNum, LPCSTR baseId, LHSCI& config)
{
    LHSCI base{};
    int32_t rc = step(MSG_GETTING_SOURCE, [&] { return rhSCI_get(switchNum, baseId, &base); });
    if (rh_failed(rc))
        return rc;
    rc = step(MSG_CREATING, [&] { return rhSCI_repeat(config.szId, &base); });
    if (rh_failed(rc))
        return rc;
    return step(MSG_UPDATING_PARAMETERS, [&] { return rhSCI_update(&config); });
}

int32_t createNew(LHSCI& config)
{
    uint32_t implied = 0;
    const int32_t rc = step(MSG_CREATING, [&] { return rhSCI_add(&config, &implied); });
    // The model learns of the new configuration from the refresh, so the
    // implied changes are of no use here.
    if (!rh_failed(rc) && implied > 0)
        LOCALASSERT(!rh_failed(rhIDI_release()));
    return rc;
}

} // namespace

// A missing or empty base id creates a configuration from scratch. The default state must be A or
// P, a null description becomes empty text, and an id or description too long for its field is cut
// to fit with its terminator.
int32_t HSwitch_createConfig(tagHSWITCH* hswitch, LPCSTR id, LPCSTR description, char defaultState, LPCSTR baseId)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    LOCALASSERT(id != nullptr);
    const auto begun = static_cast<int32_t>(hiUOWBeginHOMUpdate());
    if (rh_failed(begun))
        return begun;
    LOCALASSERT(defaultState == 'A' || defaultState == 'P');
    LHSCI config{};
    std::snprintf(config.szId, sizeof config.szId, "%s", id);
    config.ulSwitchNum = static_cast<int32_t>(hswitch->ulSwitchNum);
    config.ulDefaultState = defaultState;
    std::snprintf(config.szDescription, sizeof config.szDescription, "%s", description != nullptr ? description : "");
    if (baseId != nullptr && baseId[0] != '\0')
        return createFromBase(hswitch->ulSwitchNum, baseId, config);
    return createNew(config);
}

// The model's object remains after this call; HSwitch_refreshSwitchConfigsOnHost removes it once
// the host no longer returns the configuration.
int32_t HSwitch_deleteConfig(tagHSWITCH* hswitch, LPCSTR id)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    LOCALASSERT(id != nullptr);
    const auto begun = static_cast<int32_t>(hiUOWBeginHOMUpdate());
    if (rh_failed(begun))
        return begun;
    return step(MSG_DELETING, [&] { return rhSCI_del(hswitch->ulSwitchNum, id); });
}

// The configuration itself goes first, and its port configurations are sent only if the host
// accepted it.
int32_t HSwitch_updateConfig(LHSCI* config, std::vector<LHPCI>& portConfigs)
{
    LOCALASSERT(config != nullptr);
    const auto begun = static_cast<int32_t>(hiUOWBeginHOMUpdate());
    if (rh_failed(begun))
        return begun;
    const HIStatusShown shown(RingString(MSG_UPDATING_CONFIG));
    const auto rc = static_cast<int32_t>(rhSCI_update(config));
    if (rh_failed(rc))
        return rc;
    // Replaces the text instead of adding one, so the single status object above still stands for
    // one message.
    msgstack_replaceTopMessage(RingString(MSG_UPDATING_PORT_CONFIGS));
    return static_cast<int32_t>(rhPCI_updateInChunks(portConfigs));
}

namespace {

// The host's "SCI " record as a default matrix's parameter.
constexpr int32_t SCI_SIZE = 88;
// Offsets within the 88 byte record: a 4 byte tag at 0, the length at 4, then the fields below.
// The id has room for 8 bytes before the switch number at 16. The description runs from 24 to 55,
// and the 32 bytes after it aren't written here.
constexpr uint32_t SCI_ID = 8;
constexpr uint32_t SCI_SWITCH = 16;
constexpr uint32_t SCI_DEFAULT_STATE = 20;
constexpr uint32_t SCI_DESCRIPTION = 24;
constexpr uint32_t SCI_DESCRIPTION_LEN = 32;

} // namespace

// The switch and id name the configuration to set, and the given configurations go along as input.
// Each is sent with the number of its own switch, taken from the object, not from hswitch.
int32_t HSwitchConfig_setToDefaultOnHost(tagHSWITCH* hswitch, LPCSTR id, LPCSTR description, OCL configs)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    LOCALASSERT(id != nullptr && description != nullptr);
    if (const uint32_t rc = hiUOWBeginHOMUpdate(); rh_failed(static_cast<int32_t>(rc)))
        return static_cast<int32_t>(rc);
    // A code thrown as uint32_t while the call is built, issued or loaded becomes the ordinary
    // return code, so callers need no handler for it.
    try {
        HOMCall call(HRB_SET, HRB_SWITCHCON, "Gen Default Matrix", SCI_SIZE);
        uint8_t* hrb = call.getHRB();
        // The id goes in twice, as object name in the request block and as a field of the
        // parameter record; both are padded with blanks, not ended by a terminator.
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_OBJ_NAME), id, HRB_NAME_LEN);
        le_put32(hrb + HRB_OBJ_PATH + HRB_PATH_CODE, HRB_SWITCH);
        le_put32(hrb + HRB_OBJ_PATH + HRB_PATH_NR, hswitch->ulSwitchNum);
        uint8_t* sci = call.params();
        std::memcpy(sci, "SCI ", 4);
        // Numbers are stored through le_put32 in little-endian order, whatever the byte order of
        // the machine.
        le_put32(sci + 4, SCI_SIZE);
        rhCopyBlankPadded(reinterpret_cast<char*>(sci + SCI_ID), id, HRB_NAME_LEN);
        le_put32(sci + SCI_SWITCH, hswitch->ulSwitchNum);
        sci[SCI_DEFAULT_STATE] = 'A';
        rhCopyBlankPadded(reinterpret_cast<char*>(sci + SCI_DESCRIPTION), description, SCI_DESCRIPTION_LEN);
        for (int32_t i = 0, n = ocl_size(configs); i < n; ++i) {
            const auto* config = reinterpret_cast<const tagHSWITCHCONFIG*>(
                HObj_check(reinterpret_cast<void*>(ocl_at(configs, i)), TYPE_HSWITCHCONFIG));
            const auto* owner = reinterpret_cast<const tagHSWITCH*>(HObj_check(config->lpHSwitch, TYPE_HSWITCH));
            call.appendInputCXI(HRB_SWITCHCON, owner->ulSwitchNum, {config->szId});
        }
        // The call is issued after the last input entry has been appended, as the entries are part
        // of the request.
        call.issueCall(1);
        // The loader takes the reply context over from the call, and its load brings the host's
        // answer into the model.
        HIRHReplyLoader reply(call.takeReplyContext());
        return reply.load();
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}
