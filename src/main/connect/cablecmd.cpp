#include "main/connect/cablecmd.h"

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "main/command.h"
#include "main/connect/cabledlg.h"
#include "main/mainlib.h"
#include "objs/records.h"

namespace {

// A CU interface or director port of a pair may hold the cable for its
// partner: only the owner's cable is edited here.
bool ownsItsCable(tagHEADER* object)
{
    if (!cmInt_isCableEnd(object) || cmInt_superObj(object) == nullptr)
        return false;
    switch (object->type) {
    case TYPE_CUINT: {
        auto* cuInt = reinterpret_cast<tagCUINT*>(object);
        return cuInt_getCableOwningCuInt(cuInt) == cuInt;
    }
    case TYPE_DIRPORT: {
        auto* port = reinterpret_cast<tagDIRPORT*>(object);
        return dirPort_getCableOwningDirPort(port) == port;
    }
    default:
        return true;
    }
}

} // namespace

int32_t cablecmd_editCable(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    if (selected != nullptr && ownsItsCable(selected))
        cabledlg_editCable(selected, main_getHWndDisplay(), true);
    return 1;
}
