/*
 * Carries out the controller and string commands: a handler takes the current selection from
 * command_selection, narrows it to the record its dialog works on and opens that dialog. Some
 * handlers accept an interface or a segment too and go from it to the controller or string it
 * belongs to. The two create commands need no selection and have the main window as owner, the
 * others the display window. The dialogs' results are dropped, so a handler returns 1 whether or
 * not anything was changed.
 */
#include "main/ctrl/ctrlcmds.h"

#include "ctrlorder.h"

#include "di/cuint.h"
#include "di/hos.h"
#include "main/command.h"
#include "main/ctrl/ctrledit.h"
#include "main/ctrl/cudialogs.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/devdialogs.h"
#include "main/ctrl/strdialogs.h"
#include "main/ctrl/stringcus.h"
#include "main/ctrl/unitdialogs.h"
#include "main/mainlib.h"
#include "main/pcuhcu.h"
#include "objs/recordcheck.h"

int32_t ctrlcmd_createController(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    pcuhcu_createControlUnit(main_getMainHwnd(), nullptr, nullptr, nullptr);
    return 1;
}

int32_t ctrlcmd_createString(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHOS* hos = nullptr;
    // The new string comes back through hos, which is not needed here;
    // ControllerDialog::createString makes the same call and does read it.
    devcre_createDevicesOrString(main_getMainHwnd(), &hos);
    return 1;
}

int32_t ctrlcmd_editController(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    tagCONTROLLER* controller = nullptr;
    // With no selection the last branch leaves controller null, so a missing selection and a
    // record of another type both reach the one RECORD_CHECK below.
    if (selected != nullptr && selected->type == TYPE_SEGMENT)
        controller = reinterpret_cast<tagSEGMENT*>(selected)->lpController;
    else if (selected != nullptr && selected->type == TYPE_DEVINT)
        controller = devInt_getController(reinterpret_cast<tagDEVINT*>(selected));
    else
        controller = reinterpret_cast<tagCONTROLLER*>(selected);
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    pcuhcu7_editController(main_getHWndDisplay(), controller);
    return 1;
}

int32_t ctrlcmd_showController(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    tagCUINT* cuInt = nullptr;
    tagCONTROLLER* controller = nullptr;
    if (selected != nullptr && selected->type == TYPE_CUINT) {
        // The interface is kept beside its controller so that the controller's dialog can open
        // with that row selected.
        cuInt = reinterpret_cast<tagCUINT*>(selected);
        controller = cuInt_getController(cuInt);
    } else if (selected != nullptr && selected->type == TYPE_DEVINT) {
        controller = devInt_getController(reinterpret_cast<tagDEVINT*>(selected));
    } else {
        controller = reinterpret_cast<tagCONTROLLER*>(selected);
    }
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    pcuhcu_editController(main_getHWndDisplay(), controller, cuInt);
    return 1;
}

int32_t ctrlcmd_editInterfaceType(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_CUINT);
    ctrlorder_interfaceTypes(main_getHWndDisplay(), {reinterpret_cast<tagCUINT*>(selected)});
    return 1;
}

int32_t ctrlcmd_connectStringInterface(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_HOSINT);
    auto* hosInt = reinterpret_cast<tagHOSINT*>(selected);
    // The scope object must have a name: it then lasts until the handler returns and spans the
    // dialog call, where an unnamed temporary would end before it.
    const StringCUsScope defined(hosInt->lpHos);
    devcre4_runSelectDeviceInterface(main_getHWndDisplay(), hosInt, nullptr);
    return 1;
}

int32_t ctrlcmd_showString(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    tagHOSINT* hosInt = nullptr;
    // An interface is replaced by the header of its string, so the check below covers both cases;
    // hosInt stays null when the string itself was selected.
    if (selected != nullptr && selected->type == TYPE_HOSINT) {
        hosInt = reinterpret_cast<tagHOSINT*>(selected);
        selected = &hosInt->lpHos->hdr;
    }
    RECORD_CHECK(selected, TYPE_HOS);
    devcre_showString(main_getHWndDisplay(), reinterpret_cast<tagHOS*>(selected), hosInt, nullptr, false);
    return 1;
}

int32_t ctrlcmd_editString(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_HOS);
    devcre_editString(main_getHWndDisplay(), reinterpret_cast<tagHOS*>(selected));
    return 1;
}

int32_t ctrlcmd_editUnit(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_UNIT);
    devcre_editUnit(main_getHWndDisplay(), reinterpret_cast<tagUNIT*>(selected));
    return 1;
}
