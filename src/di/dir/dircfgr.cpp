/*
 * Resolves a switch's CUP device on the primary host image, passes it to a host call on the switch
 * or configuration, and turns the outcome into a BOOL. findCupDevice warns when there is no device
 * and succeeded displays a failed host code, so a null owner silences both. The calls that write
 * or activate a matrix then re-read the director's visualised configuration if the write may have
 * touched it, since the copy in memory would otherwise keep the old matrix. No host call on the
 * switch is made without a CUP device, and no re-read follows a failed write.
 */
#include "di/dircfgr.h"

#include <cstring>
#include <memory>

#include "di/dierror.h"
#include "di/dirpool.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/osystem.h"
#include "hi/hobj.h"
#include "hi/hswitch.h"
#include "hi/rhcalls.h"
#include "objs/oglobals.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

void warn(HWND owner, const std::string& text)
{
    if (owner != nullptr)
        gen_messageWarning(text.c_str());
}

// The identifier of the switch's CUP device on the primary host image; false
// after the warning that says why there is none.
bool findCupDevice(const tagHSWITCH* hswitch, HWND owner, uint32_t* cupDevice)
{
    if (getRunningStandalone()) {
        warn(owner, RingString(7375));
        return false;
    }
    // Host data is refreshed here only when it can be had and no query has been issued yet. A
    // query already issued that left no data is not repeated; the null primary below then ends the
    // call with a warning.
    if (OSystem::isSASIDataAvailable() && !OSystem::isQEHIssued())
        OSystem::refreshAll(owner, true, false);
    const OSystem* primary = OSystem::isQEHDataAvailable() ? OSystem::getPrimarySystem() : nullptr;
    if (primary == nullptr) {
        warn(owner, RingString(7376));
        return false;
    }
    // The primary image's record may be a partition, which leads to its processor through lpHProc,
    // or is otherwise taken as the processor itself. A null at either step falls through to the
    // warning below.
    const tagHEADER* hpp = primary->getHPP();
    const tagHPROC* hproc = hpp == nullptr            ? nullptr
                            : hpp->type == TYPE_HPART ? reinterpret_cast<const tagHPART*>(hpp)->lpHProc
                                                      : reinterpret_cast<const tagHPROC*>(hpp);
    if (hproc == nullptr) {
        warn(owner, RingString(7377));
        return false;
    }
    const tagHDEV* cup = HSwitch_findHDevForImage(hswitch, hproc);
    if (cup == nullptr) {
        warn(owner, formatString(RingString(7378), static_cast<unsigned>(hswitch->ulSwitchNum)));
        return false;
    }
    *cupDevice = cup->ulDevId & 0xFFFF0000u;
    // Only the upper 16 bits of the device identifier are handed out: 0x001A0003 becomes
    // 0x001A0000. The output is written on this path alone, so it must not be used after a false
    // result.
    return true;
}

bool succeeded(int32_t code, HWND owner)
{
    if (!rh_failed(code))
        return true;
    if (owner != nullptr)
        diDisplayHIError(owner, static_cast<uint32_t>(code));
    return false;
}

// The switch's director's visualised configuration when the test holds for
// it, else null.
template <class Test> tagHSWITCHCONFIG* visualisedIf(const tagHSWITCH* hswitch, Test test)
{
    const tagDIR* dir = hswitch->lpDir;
    tagHSWITCHCONFIG* config = dir != nullptr ? dir->lpVisConfig : nullptr;
    // The test runs only on a non-null configuration, so callers' predicates need no null check of
    // their own.
    return config != nullptr && test(config) ? config : nullptr;
}

// Re-reads the matrix of a visualised configuration after a write to it.
bool rereadVisualised(tagHSWITCHCONFIG* config, uint32_t cupDevice, HWND owner)
{
    // A null configuration means that the write touched nothing on display, which counts as
    // success.
    return config == nullptr || succeeded(HSwitchConfig_refreshPortConfigsRemote(config, cupDevice, nullptr), owner);
}

} // namespace

// Returns whether anything on display changed, not whether the reads succeeded: a configuration
// dropped after a failed read also gives TRUE. One failure does not stop the loop.
BOOL dircfgr_refreshVisualizedConfigs(HWND owner)
{
    bool changed = false;
    std::string failed;
    OCL dirs = ocl_new(16);
    dir_allSet(&dirs);
    auto before = std::make_unique<tagPORTCONFIGSET>();
    for (int32_t i = 0; i < ocl_size(dirs); ++i) {
        auto* dir = reinterpret_cast<tagDIR*>(ocl_at(dirs, i));
        tagHSWITCHCONFIG* config = dir->lpVisConfig;
        // Only configurations held in the switch are re-read; one from another location stays
        // visualised as it is.
        if (config == nullptr || config->ulLocation != HSWITCHCONFIG_IN_SWITCH)
            continue;
        *before = config->portConfigSet;
        uint32_t cupDevice = 0;
        // The null owner keeps each failure quiet here, because all of them are gathered into one
        // message after the loop.
        if (findCupDevice(config->lpHSwitch, nullptr, &cupDevice) &&
            succeeded(HSwitchConfig_refreshPortConfigsRemote(config, cupDevice, nullptr), nullptr)) {
            changed = changed || std::memcmp(before.get(), &config->portConfigSet, sizeof *before) != 0;
            continue;
        }
        // Both pointers must go together: the socket queries read lpVisPortConfigSet alone, so a
        // set left behind would go on blocking ports and refusing connections. The configuration
        // record itself is not deleted, and its szId is still read for the message.
        dir->lpVisConfig = nullptr;
        dir->lpVisPortConfigSet = nullptr;
        failed +=
            formatString(RingString(7373), fieldText(config->szId).c_str(), NameText(shortNameObjectBarText, dir).text);
        changed = true;
    }
    ocl_del(dirs);
    if (!failed.empty())
        warn(owner, RingString(7372) + failed + RingString(7374));
    return changed;
}

BOOL dircfgr_refreshSwitchConfigs(tagHSWITCH* hswitch, HWND owner)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    uint32_t cupDevice = 0;
    return findCupDevice(hswitch, owner, &cupDevice) &&
           succeeded(HSwitch_refreshSwitchConfigsRemote(hswitch, cupDevice), owner);
}

// FALSE does not prove that the switch is unchanged: the write may have succeeded and only the
// re-read of the visualised configuration failed.
BOOL dircfgr_createOrUpdate(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, const tagPORTCONFIGSET* set,
                            const DirCfgPortNames& names, HWND owner)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    LOCALASSERT(name != nullptr);
    uint32_t cupDevice = 0;
    if (!findCupDevice(hswitch, owner, &cupDevice) ||
        !succeeded(HSwitch_createOrUpdateConfigRemote(hswitch, cupDevice, name, description, set, names), owner))
        return FALSE;
    // A re-read is due only if the visualised configuration is the one just written, matched by
    // location and name. The comparison stops at the size of szId, so an identifier that fills its
    // field without a terminating zero still compares correctly.
    return rereadVisualised(visualisedIf(hswitch,
                                         [name](const tagHSWITCHCONFIG* c) {
                                             return c->ulLocation == HSWITCHCONFIG_IN_SWITCH &&
                                                    std::strncmp(c->szId, name, sizeof c->szId) == 0;
                                         }),
                            cupDevice, owner);
}

BOOL dircfgr_delete(tagHSWITCHCONFIG* config, HWND owner)
{
    RECORD_CHECK(config, TYPE_HSWITCHCONFIG);
    uint32_t cupDevice = 0;
    return findCupDevice(config->lpHSwitch, owner, &cupDevice) &&
           succeeded(HSwitchConfig_deleteRemote(config, cupDevice), owner);
}

BOOL dircfgr_refreshPortConfigs(tagHSWITCHCONFIG* config, DirCfgPortNames* names, HWND owner)
{
    RECORD_CHECK(config, TYPE_HSWITCHCONFIG);
    uint32_t cupDevice = 0;
    return findCupDevice(config->lpHSwitch, owner, &cupDevice) &&
           succeeded(HSwitchConfig_refreshPortConfigsRemote(config, cupDevice, names), owner);
}

BOOL dircfgr_activateFromUPKO(tagHSWITCHCONFIG* config, HWND owner)
{
    RECORD_CHECK(config, TYPE_HSWITCHCONFIG);
    LOCALASSERT(config->ulLocation == HSWITCHCONFIG_IN_UPKO);
    uint32_t cupDevice = 0;
    if (!findCupDevice(config->lpHSwitch, owner, &cupDevice) ||
        !succeeded(HSwitchConfig_activateFromUPKO(config, cupDevice), owner))
        return FALSE;
    // The configuration re-read is the visualised one if it is the active one, not the one passed
    // in, because activation replaces the active matrix.
    return rereadVisualised(visualisedIf(config->lpHSwitch, HSwitchConfig_isActive), cupDevice, owner);
}

BOOL dircfgr_activateMatrix(tagHSWITCH* hswitch, const tagPORTCONFIGSET* set, const DirCfgPortNames& names, HWND owner)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    LOCALASSERT(set != nullptr);
    uint32_t cupDevice = 0;
    if (!findCupDevice(hswitch, owner, &cupDevice) ||
        !succeeded(HSwitch_activateMatrix(hswitch, cupDevice, set, names), owner))
        return FALSE;
    return rereadVisualised(visualisedIf(hswitch, HSwitchConfig_isActive), cupDevice, owner);
}
