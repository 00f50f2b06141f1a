// The deleters of host objects that have no physical record of their own.
#include "di/deleters.h"
#include "hostdelete.h"
#include "objs/undo.h"
#include "physrec.h"

namespace {

bool deleteLogged(HWND window, tagHEADER* hobj, OBJTYPEID type)
{
    RECORD_CHECK(hobj, type);
    undo_save(hobj);
    return hostDelete_one(window, hobj, 1);
}

} // namespace

bool HOpsys_delete(HWND window, tagHOPSYS* opsys)
{
    return deleteLogged(window, physrec_hdr(opsys), TYPE_HOPSYS);
}

bool HEDT_delete(HWND window, tagHEDT* edt)
{
    return deleteLogged(window, physrec_hdr(edt), TYPE_HEDT);
}

bool HEsoteric_delete(HWND window, tagHESOTERIC* esoteric)
{
    return deleteLogged(window, physrec_hdr(esoteric), TYPE_HESOTERIC);
}

bool HSwitchConfig_delete(HWND window, tagHSWITCHCONFIG* config)
{
    RECORD_CHECK(config, TYPE_HSWITCHCONFIG);
    // The director shows the switch's configurations.
    if (config->lpHSwitch != nullptr && config->lpHSwitch->lpDir != nullptr)
        physrec_save(config->lpHSwitch->lpDir);
    return deleteLogged(window, physrec_hdr(config), TYPE_HSWITCHCONFIG);
}
