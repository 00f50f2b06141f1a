// The dynamic switch ids a CHPID may name, offered in a combo box.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/dirpool.h"
#include "di/genctl.h"
#include "di/relsets.h"
#include "main/macchan.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

void macchan_fillDynSwitchCombo(HWND dialog, int32_t id, tagHCHPID* chpid)
{
    OclTemplate<tagDIR> directors(32);
    if (chpid == nullptr) {
        dir_allSet(directors.getOclRef());
    } else {
        macchan_forEachInstance(chpid, [&](tagHCHPID* instance) {
            if (instance->lpPath != nullptr)
                path_dirSet(instance->lpPath, directors.getOclRef());
            return true;
        });
    }
    HWND combo = GetDlgItem(dialog, id);
    std::vector<const tagDIR*> shown;
    for (tagDIR* dir : directors.toVector()) {
        if (dir->lpHSwitch == nullptr || std::find(shown.begin(), shown.end(), dir) != shown.end())
            continue;
        shown.push_back(dir);
        char text[8] = {};
        std::snprintf(text, sizeof text, "%2.2X", static_cast<unsigned>(dir->lpHSwitch->ulSwitchNum & 0xFF));
        const auto at = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(dir));
    }
    gen_comboSelEditFieldInList(dialog, id);
}
