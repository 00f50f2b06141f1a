#include "main/usercmds.h"

#include "di/machine.h"
#include "di/view.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/mainlib.h"
#include "main/userflds.h"
#include "objs/fatal.h"
#include "objs/records.h"
#include "objs/records_dir.h"

namespace {

// The selection the command began with, which must be of the type.
template <class Record> Record* selectedAs(OBJTYPEID type)
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr && selected->type == type);
    return reinterpret_cast<Record*>(selected);
}

// The controller above a segment, checked: the menu's record may be stale.
tagCONTROLLER* controllerOf(const tagSEGMENT* segment)
{
    LOCALASSERT(segment != nullptr && segment->lpController != nullptr &&
                segment->lpController->hdr.type == TYPE_CONTROLLER);
    return segment->lpController;
}

tagCONTROLLER* controllerOf(const tagDEVINT* devInt)
{
    LOCALASSERT(devInt->lpDevIntDA != nullptr);
    return controllerOf(devInt->lpDevIntDA->lpDASegment);
}

tagVIEW* processorViewOf(const tagMACHINE* machine)
{
    const tagHPROC* hproc = machine_firstCurrentHProc(machine);
    LOCALASSERT(hproc != nullptr && hproc->hdr.type == TYPE_HPROC);
    tagVIEW* view = HProc_view(hproc);
    LOCALASSERT(view != nullptr && view->hdr.type == TYPE_VIEW);
    return view;
}

// Every record that holds user fields has its header first.
template <class Record> int32_t editUserDataOf(Record* record)
{
    return userflds_editUserData(main_getHWndDisplay(), record->lpUserFields, reinterpret_cast<tagHEADER*>(record));
}

} // namespace

int32_t usercmd_fieldNames(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    userflds_customizeNames(main_getMainHwnd());
    return 1;
}

int32_t usercmd_editUserData(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    switch (id) {
    case IDM_POPUP_PROC_INFO:
        editUserDataOf(processorViewOf(selectedAs<tagMACHINE>(TYPE_MACHINE)));
        break;
    case IDM_POPUP_PART_INFO:
        editUserDataOf(selectedAs<tagLPAR>(TYPE_LPAR));
        break;
    case IDM_POPUP_DIR_INFO:
        editUserDataOf(selectedAs<tagDIR>(TYPE_DIR));
        break;
    case IDM_POPUP_PCU_INFO:
        editUserDataOf(selectedAs<tagCONTROLLER>(TYPE_CONTROLLER));
        break;
    case IDM_POPUP_SEG_INFO:
        editUserDataOf(controllerOf(selectedAs<tagSEGMENT>(TYPE_SEGMENT)));
        break;
    case IDM_POPUP_DEVINT_INFO:
        editUserDataOf(controllerOf(selectedAs<tagDEVINT>(TYPE_DEVINT)));
        break;
    case IDM_POPUP_HOS_INFO:
        editUserDataOf(selectedAs<tagHOS>(TYPE_HOS));
        break;
    case IDM_POPUP_UNIT_INFO:
        editUserDataOf(selectedAs<tagUNIT>(TYPE_UNIT));
        break;
    case IDM_POPUP_SWITCH_INFO:
        editUserDataOf(selectedAs<tagSWITCH>(TYPE_SWITCH));
        break;
    case IDM_POPUP_CVTR_INFO:
        editUserDataOf(selectedAs<tagCONNECTOR>(TYPE_CONNECTOR));
        break;
    case IDM_POPUP_CAB_INFO:
        editUserDataOf(selectedAs<tagCABINET>(TYPE_CABINET));
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return 1;
}
