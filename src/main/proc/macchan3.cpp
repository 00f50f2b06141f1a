// The Change Path Interface Type dialog and the deletion of a processor's
// or channel subsystem's CHPIDs on a set of channel paths.
#include "main/macchan.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cfconn.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/deleters.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hchpidupd.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/physobj.h"
#include "hi/hchpid.h"
#include "main/connect/disconncmds.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

constexpr DWORD PATH_TYPE_HELP_ID = 5362;
constexpr int32_t MSG_TYPES_NO_LONGER_FIT = 3263;
constexpr int32_t MSG_TYPE_CHANGES = 3269;
constexpr int32_t MSG_CHPID_DELETES = 3271;
constexpr int32_t MSG_SELECT_TYPE_FIRST = 3372;
// How many CHPID numbers the affected line names before "...".
constexpr int32_t AFFECTED_SHOWN = 10;

uint8_t cssMaskBit(uint32_t css)
{
    return static_cast<uint8_t>(0x80u >> css);
}

struct PathTypeDialog {
    tagHCP* hcp = nullptr;
    OCL paths = nullptr;
};

PathTypeDialog* g_pathType = nullptr;

std::vector<tagHCHPID*> boundChpids(const tagPATH* path)
{
    OclTemplate<tagHCHPID> set(4);
    path_HChpidSet(path, set.getOclRef());
    return set.toVector();
}

struct TypeButton {
    int id;
    int32_t type;
};
constexpr TypeButton TYPE_BUTTONS[] = {
    {MACCHAN_IDC_SERIAL, INTTYPE_SERIAL},
    {MACCHAN_IDC_PARALLEL, INTTYPE_PARALLEL},
    {MACCHAN_IDC_IOC, INTTYPE_IOC},
    {MACCHAN_IDC_YNK, INTTYPE_INTERNAL},
};

void showAffected(HWND dialog, const PathTypeDialog& p)
{
    char text[RINGSTRING_SIZE] = {};
    GetDlgItemText(dialog, MACCHAN_IDC_AFFECTED, text, sizeof text);
    std::string line = text;
    const std::vector<tagPATH*> paths = ocl_records<tagPATH>(p.paths);
    for (size_t i = 0; i < paths.size() && i <= AFFECTED_SHOWN; ++i) {
        if (i == AFFECTED_SHOWN) {
            line += "...";
            break;
        }
        if (tagHCHPID* chpid = path_findHChpidForHCP(paths[i], p.hcp)) {
            char number[8] = {};
            wsprintf(number, "%2.2lX ", chpid->ulChpid);
            line += number;
        }
    }
    SetDlgItemText(dialog, MACCHAN_IDC_AFFECTED, line.c_str());
}

// A button is checked only when every path has its type already.
void checkCommonType(HWND dialog, const PathTypeDialog& p)
{
    const std::vector<tagPATH*> paths = ocl_records<tagPATH>(p.paths);
    int32_t common = paths[0]->lInterfaceType;
    for (tagPATH* path : paths) {
        const int32_t type = path->lInterfaceType;
        LOCALASSERT(type == 0 || type == INTTYPE_SERIAL || type == INTTYPE_PARALLEL || type == INTTYPE_IOC ||
                    type == INTTYPE_INTERNAL);
        if (type != common)
            common = 0;
    }
    for (const TypeButton& button : TYPE_BUTTONS)
        CheckDlgButton(dialog, button.id, button.type == common ? BST_CHECKED : BST_UNCHECKED);
}

// The paths of the spanned CHPIDs' instances in the other channel
// subsystems of their masks; a path may come more than once.
std::vector<tagPATH*> otherInstancePaths(const std::vector<tagPATH*>& paths)
{
    std::vector<tagPATH*> others;
    for (tagPATH* path : paths) {
        for (tagHCHPID* chpid : boundChpids(path)) {
            if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
                continue;
            for (uint32_t css = 0; css < CSS_COUNT; ++css) {
                if ((chpid->bCssMask & cssMaskBit(css)) == 0 || css == static_cast<uint32_t>(path->lCssId))
                    continue;
                tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
                if (instance != nullptr && instance->lpPath != nullptr)
                    others.push_back(instance->lpPath);
            }
        }
    }
    return others;
}

int32_t chosenType(HWND dialog)
{
    for (const TypeButton& button : TYPE_BUTTONS)
        if (IsDlgButtonChecked(dialog, button.id) == BST_CHECKED)
            return button.type;
    return 0;
}

bool mayChange(const tagPATH* path, int32_t type, HWND dialog)
{
    if (path->lInterfaceType == type)
        return true;
    switch (type) {
    case INTTYPE_SERIAL:
        return path_canChangeToSerial(path, dialog);
    case INTTYPE_PARALLEL:
        return path_canChangeToParallel(path, dialog);
    default:
        return path_canChangeToOther(path, dialog);
    }
}

void changeType(tagPATH* path, int32_t type)
{
    if (path->lInterfaceType == type)
        return;
    bool changed = false;
    switch (type) {
    case INTTYPE_SERIAL:
        changed = path_changeTypeToSerial(path);
        break;
    case INTTYPE_PARALLEL:
        changed = path_changeTypeToParallel(path);
        break;
    default:
        path_changeTypeToOther(path, type);
        // The type itself changed, whatever the converters did.
        changed = true;
        break;
    }
    if (changed)
        uow_markForBuild();
}

// A bound CHPID (with firstOnly, only a first spanned instance) whose type
// wants another interface type than its path now has.
bool pathMisfits(tagPATH* path, bool firstOnly)
{
    for (tagHCHPID* chpid : boundChpids(path)) {
        if (firstOnly && HChpid_firstSpannedInstance(chpid) != chpid)
            continue;
        if (HChpid_theoreticalPathType(chpid) != path->lInterfaceType)
            return true;
    }
    return false;
}

void warnOfMisfits(const std::vector<tagPATH*>& paths, bool firstOnly)
{
    for (tagPATH* path : paths) {
        if (pathMisfits(path, firstOnly)) {
            gen_messageInfo(RingString(MSG_TYPES_NO_LONGER_FIT));
            return;
        }
    }
}

void pathTypeOnOK(HWND dialog, const PathTypeDialog& p)
{
    const std::vector<tagPATH*> selected = ocl_records<tagPATH>(p.paths);
    const std::vector<tagPATH*> others = otherInstancePaths(selected);
    const int32_t type = chosenType(dialog);
    if (type == 0) {
        gen_messageError(RingString(MSG_SELECT_TYPE_FIRST));
        return;
    }
    for (const std::vector<tagPATH*>* list : {&selected, &others})
        for (tagPATH* path : *list)
            if (!mayChange(path, type, dialog))
                return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    for (const std::vector<tagPATH*>* list : {&selected, &others})
        for (tagPATH* path : *list)
            changeType(path, type);
    if (!uow_end(RingString(MSG_TYPE_CHANGES)))
        return;
    EndDialog(dialog, 1);
    warnOfMisfits(selected, false);
    warnOfMisfits(others, true);
}

INT_PTR CALLBACK pathTypeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (g_pathType == nullptr)
        return FALSE;
    PathTypeDialog& p = *g_pathType;
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        showAffected(dialog, p);
        checkCommonType(dialog, p);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            pathTypeOnOK(dialog, p);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, PATH_TYPE_HELP_ID);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, PATH_TYPE_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

bool deleteChpidOrBinding(HWND owner, tagPATH* path, tagHCHPID* chpid, tagHCP* hcp)
{
    if (chpid == nullptr)
        return path_deleteForHCP(owner, path, hcp, 0);
    OclTemplate<tagHCHPID> chpids(1);
    chpids.add(chpid);
    OclTemplate<tagHPART> access(1);
    OclTemplate<tagHPART> candidate(1);
    const uint8_t mask = chpid->ulAccessMode == CHPID_ACCESS_SPAN ? chpid->bCssMask : cssMaskBit(chpid->ulCssId);
    return HChpid_deleteInstances(chpids.getOcl(), access.getOcl(), candidate.getOcl(), mask, 0, owner);
}

bool deletePathChpids(HWND owner, const std::vector<tagPATH*>& paths, tagHCP* hcp)
{
    std::vector<tagHCHPID*> chpids(paths.size(), nullptr);
    for (size_t i = 0; i < paths.size(); ++i) {
        tagPATH* path = paths[i];
        RECORD_CHECK(path, TYPE_PATH);
        undo_save(&path->hdr);
        char text[RINGSTRING_SIZE] = {};
        fullObjectBarText(path, text, sizeof text);
        imt_printf("deletePaths(%d): %s", static_cast<int>(i), text);
        tagHCHPID* chpid = path_findHChpidForHCP(path, hcp);
        chpids[i] = chpid;
        if (chpid == nullptr)
            continue;
        undo_save(&chpid->hdr);
        // One failure is shown once: no further connection is broken.
        if (chpid->lpHChpidCF != nullptr && !macchan_breakCoupling(owner, chpid))
            return false;
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        // The instances of a spanned CHPID deleted before may have taken
        // the path along.
        if (paths[i]->hdr.type != TYPE_PATH)
            continue;
        tagHCHPID* chpid = chpids[i] != nullptr && chpids[i]->hdr.type == TYPE_HCHPID ? chpids[i] : nullptr;
        if (!deleteChpidOrBinding(owner, paths[i], chpid, hcp))
            return false;
    }
    return true;
}

} // namespace

int32_t main_runDlgPathType(tagHCP* hcp, OCL paths, HWND owner)
{
    ISHCP(hcp);
    LOCALASSERT(paths != nullptr && ocl_size(paths) > 0);
    LOCALASSERT(g_pathType == nullptr);
    PathTypeDialog p;
    p.hcp = hcp;
    p.paths = paths;
    g_pathType = &p;
    const INT_PTR result = DialogBoxParam(main_getModule(), MACCHAN_PATH_TYPE_DIALOG, owner, pathTypeDialogProc, 0);
    g_pathType = nullptr;
    return result == 1 ? 1 : 0;
}

int32_t deletePaths(HWND owner, OCL paths, tagHCP* hcp, int32_t useCallersUnit)
{
    if (hcp != nullptr)
        ISHCP(hcp);
    if (!useCallersUnit && !uow_start(__FILE_NAME__, __LINE__))
        return 0;
    const bool deleted = deletePathChpids(owner, ocl_records<tagPATH>(paths), hcp);
    if (useCallersUnit)
        return deleted ? 1 : 0;
    if (!deleted) {
        uow_backout();
        return 0;
    }
    uow_markForBuild();
    return uow_end(RingString(MSG_CHPID_DELETES)) ? 1 : 0;
}

bool macchan_breakCoupling(HWND owner, tagHCHPID* chpid)
{
    tagHCHPID* partner = chpid->lpHChpidCF;
    tagPATH* path = chpid->lpPath;
    if (path != nullptr && partner->lpPath != nullptr && path_otherCFPath(path) == partner->lpPath &&
        !main_disconnectPhysObj(owner, &path->hdr))
        return false;
    return CF_makeDisconnection(chpid, owner);
}

void macchan_forEachInstance(tagHCHPID* chpid, const std::function<bool(tagHCHPID*)>& visit)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN) {
        visit(chpid);
        return;
    }
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(chpid, css))
            continue;
        if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css); instance != nullptr && !visit(instance))
            return;
    }
}

bool macchan_disconnectChpidPathsPhysically(const tagPATH* path, const std::function<bool()>& beforeFirst)
{
    bool started = false;
    bool stopped = false;
    for (tagHCHPID* chpid : boundChpids(path)) {
        macchan_forEachInstance(chpid, [&](tagHCHPID* instance) {
            tagPATH* bound = instance->lpPath;
            if (bound == nullptr || !ConnectionInterface(bound).isConnected())
                return true;
            if (!started && !beforeFirst()) {
                stopped = true;
                return false;
            }
            started = true;
            undo_save(&instance->hdr);
            undo_save(&bound->hdr);
            physObj_disconnectOnlyPhysically(&bound->hdr);
            return true;
        });
        if (stopped)
            return false;
    }
    return true;
}

void macchan_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module, PlatDialog{
                    MACCHAN_PATH_TYPE_DIALOG,
                    0,
                    "Change Path Interface Type",
                    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    0,
                    0,
                    220,
                    100,
                    {
                        DlgLText("Channels affected: ", MACCHAN_IDC_AFFECTED, 8, 6, 146, 20),
                        DlgGroupBox("Interface type", 621, 8, 30, 146, 64),
                        DlgAutoRadioButton("&Serial", MACCHAN_IDC_SERIAL, 16, 42, 130, 10, WS_GROUP | WS_TABSTOP),
                        DlgAutoRadioButton("&Parallel (Bus && Tag)", MACCHAN_IDC_PARALLEL, 16, 54, 130, 10),
                        DlgAutoRadioButton("&IOC", MACCHAN_IDC_IOC, 16, 66, 130, 10),
                        DlgAutoRadioButton("&YNK", MACCHAN_IDC_YNK, 16, 78, 130, 10),
                        DlgDefPushButton("OK", IDOK, 162, 6, 50, 14, WS_GROUP | WS_TABSTOP),
                        DlgPushButton("Cancel", IDCANCEL, 162, 24, 50, 14, WS_TABSTOP),
                        DlgPushButton("&Help", IDC_DIALOG_HELP, 162, 42, 50, 14, WS_TABSTOP),
                    },
                    "MS Sans Serif",
                    8,
                });
}
