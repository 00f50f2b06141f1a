// The combo box of the switch configuration a director visualises.
#include <algorithm>
#include <vector>

#include <plat/controls.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "hi/hswitch.h"
#include "physrec.h"

namespace {

tagHSWITCHCONFIG* configData(HWND combo, LRESULT item)
{
    auto* config =
        reinterpret_cast<tagHSWITCHCONFIG*>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    LOCALASSERT(config == nullptr || config->hdr.type == TYPE_HSWITCHCONFIG);
    return config;
}

tagHSWITCHCONFIG* selectedConfig(HWND combo)
{
    const LRESULT item = SendMessage(combo, CB_GETCURSEL, 0, 0);
    return item == CB_ERR ? nullptr : configData(combo, item);
}

} // namespace

void dir_fillVConfigCombo(const tagDIR* dir, HWND combo, bool includeSwitchResident)
{
    RECORD_CHECK(dir, TYPE_DIR);
    std::vector<tagHSWITCHCONFIG*> configs;
    if (dir->lpHSwitch != nullptr)
        for (int32_t i = 0; i < physrec_count(dir->lpHSwitch->vlaHSwitchConfigs); ++i)
            configs.push_back(reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(dir->lpHSwitch->vlaHSwitchConfigs, i)));
    std::stable_sort(configs.begin(), configs.end(), [](const tagHSWITCHCONFIG* a, const tagHSWITCHCONFIG* b) {
        const auto la = static_cast<int32_t>(a->ulLocation);
        const auto lb = static_cast<int32_t>(b->ulLocation);
        return la != lb ? la < lb : lstrcmp(a->szId, b->szId) < 0;
    });
    // A filled combo keeps its choice; a new one shows the director's.
    const tagHSWITCHCONFIG* chosen =
        SendMessage(combo, CB_GETCOUNT, 0, 0) > 0 ? selectedConfig(combo) : dir->lpVisConfig;
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const auto add = [combo, chosen](LPCSTR text, tagHSWITCHCONFIG* config) {
        const LRESULT item = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(config));
        if (config == chosen)
            SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    };
    for (tagHSWITCHCONFIG* config : configs)
        if (config->ulLocation != HSWITCHCONFIG_IN_SWITCH || includeSwitchResident)
            add(HSwitchConfig_getTaggedId(config), config);
    add("<none>", nullptr);
}

bool dir_setVConfigFromCombo(tagDIR* dir, HWND combo)
{
    RECORD_CHECK(dir, TYPE_DIR);
    tagHSWITCHCONFIG* config = selectedConfig(combo);
    if (config == dir->lpVisConfig)
        return false;
    dir->lpVisConfig = config;
    dir->lpVisPortConfigSet = config != nullptr ? &config->portConfigSet : nullptr;
    return true;
}
