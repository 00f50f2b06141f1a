// A new serial CTC connection: its two CHPIDs chosen in "CREATE_SCTC",
// refused where they cannot form one, the cable of a point-to-point pair
// made or moved to the first spanned instances in a unit of its own, then
// the edit flow that gives the connection its image control units.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <memory>
#include <string>

#include "di/conintf.h"
#include "di/connect.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/sctc.h"
#include "hi/hproc.h"
#include "main/connect/disconncmds.h"
#include "main/connect/rchpids.h"
#include "main/ctc/sctcdlgs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "sctcshared.h"

namespace {

constexpr int32_t SCTCCREATE_CSS_COUNT = 8;

struct CreateConnectionState {
    tagSCTCCPINFO** result = nullptr;
    tagPATH* ctcPath = nullptr;
    tagHCHPID* ctc = nullptr;
    tagPATH* cncPath = nullptr;
    tagHCHPID* cnc = nullptr;
};
CreateConnectionState* g_sctcCreate = nullptr;

PlatDialog sctccreate_template()
{
    return dlgtemplate_standard(
        SCTCDLGS_CREATE_DIALOG, "Create CTC Connection", 300, 82,
        {
            DlgPushButton("C&TC or FC CHPID...", CRESCTC_IDC_CTC_BUTTON, 7, 9, 96, 14, WS_TABSTOP),
            DlgLText("", CRESCTC_IDC_CTC_TEXT, 110, 12, 183, 9, SS_NOPREFIX),
            DlgPushButton("C&NC/FCV or FC CHPID...", CRESCTC_IDC_CNC_BUTTON, 7, 31, 96, 14, WS_TABSTOP),
            DlgLText("", CRESCTC_IDC_CNC_TEXT, 110, 34, 183, 9, SS_NOPREFIX),
        },
        DlgButtonRow{62, 60, 63, true});
}

// The CHPID's instances in the channel subsystems of its mask, itself
// alone when it is not spanned.
std::vector<tagHCHPID*> sctccreate_instances(tagHCHPID* chpid, uint8_t mask)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return {chpid};
    std::vector<tagHCHPID*> instances;
    for (uint32_t css = 0; css < SCTCCREATE_CSS_COUNT; ++css) {
        if ((mask & (0x80u >> css)) == 0)
            continue;
        if (tagHCHPID* instance = rchpids_chpidInCss(chpid, css))
            instances.push_back(instance);
    }
    return instances;
}

bool sctccreate_cabledToDirector(const std::vector<tagHCHPID*>& instances)
{
    for (tagHCHPID* instance : instances) {
        if (HChpid_getConnectedDirSoc(instance) != nullptr)
            return true;
    }
    return false;
}

bool sctccreate_hasPhysicalConnections(tagHCHPID* chpid)
{
    for (tagHCHPID* instance : sctccreate_instances(chpid, chpid->bCssMask)) {
        if (instance->lpPath != nullptr && ConnectionInterface(instance->lpPath).isConnected())
            return true;
    }
    return false;
}

// Two instances of one spanned CHPID cannot be joined point to point.
bool sctccreate_sameSpannedChpid(tagHCHPID* ctc, tagHCHPID* cnc)
{
    if (ctc->ulAccessMode != CHPID_ACCESS_SPAN || ctc->ulChpid != cnc->ulChpid || ctc->lpChpidProc != cnc->lpChpidProc)
        return false;
    const std::vector<tagHCHPID*> ctcInstances = sctccreate_instances(ctc, ctc->bCssMask);
    if (sctccreate_cabledToDirector(ctcInstances) ||
        sctccreate_cabledToDirector(sctccreate_instances(cnc, ctc->bCssMask)))
        return false;
    for (tagHCHPID* instance : ctcInstances) {
        if (instance == cnc)
            return true;
    }
    return false;
}

// A dynamic switch stands in the way of a side without a cable.
bool sctccreate_refusesDynamicSwitch(tagHCHPID* chpid)
{
    if (sctccreate_hasPhysicalConnections(chpid) || chpid->eDynamicSwIdPresent != 'Y')
        return false;
    const tagHPROC* proc = chpid->lpChpidProc;
    char name[RINGSTRING_SIZE] = {};
    if (HProc_isXMP(proc))
        wsprintf(name, "%s.%0.1X", proc->szProcId, chpid->ulCssId);
    else
        wsprintf(name, "%s", proc->szProcId);
    char text[2 * RINGSTRING_SIZE] = {};
    wsprintf(text, RingString(MSGID_CHPID), name, chpid->ulChpid);
    gen_messageInfo(text);
    return true;
}

void onCreateOK(HWND dialog, CreateConnectionState& s)
{
    if (s.ctc == nullptr) {
        gen_messageInfo(RingString(MSGID_SELECT_CTC_OR_FC_CHPID));
        return;
    }
    if (s.cnc == nullptr) {
        gen_messageInfo(RingString(MSGID_SELECT_FCV_CNC_OR_FC));
        return;
    }
    if (sctccreate_sameSpannedChpid(s.ctc, s.cnc)) {
        gen_messageInfo(RingString(MSGID_SELECTED_CHPIDS_ARE_INSTANCES_OF));
        return;
    }
    if (sctccreate_refusesDynamicSwitch(s.ctc) || sctccreate_refusesDynamicSwitch(s.cnc))
        return;
    if (SCTC_canConnectChpids(s.ctc, s.cnc, dialog) == 0)
        return;
    if (SCTC_createConnection(s.ctc, s.cnc, s.result) != 0)
        EndDialog(dialog, IDOK);
}

void sctccreate_showChosen(HWND dialog, int id, const tagHCHPID* chpid)
{
    SetDlgItemText(dialog, id, sctcdlgs_objectText(chpid, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES).c_str());
}

void chooseCtcSide(HWND dialog, CreateConnectionState& s)
{
    SelectCHPID1ForCTCDialog chooser;
    tagPATH* path = s.ctcPath;
    if (!chooser.choose(dialog, &path))
        return;
    s.ctcPath = path;
    s.ctc = path_findHChpid(path);
    sctccreate_showChosen(dialog, CRESCTC_IDC_CTC_TEXT, s.ctc);
    EnableWindow(GetDlgItem(dialog, CRESCTC_IDC_CNC_BUTTON), TRUE);
    EnableWindow(GetDlgItem(dialog, CRESCTC_IDC_CNC_TEXT), TRUE);
}

void chooseCncSide(HWND dialog, CreateConnectionState& s)
{
    SelectCHPID2ForCTCDialog chooser(s.ctc);
    tagPATH* path = s.cncPath;
    if (!chooser.choose(dialog, &path))
        return;
    s.cncPath = path;
    s.cnc = path_findHChpid(path);
    sctccreate_showChosen(dialog, CRESCTC_IDC_CNC_TEXT, s.cnc);
}

INT_PTR CALLBACK cresctc_createDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (g_sctcCreate == nullptr)
        return FALSE;
    CreateConnectionState& s = *g_sctcCreate;
    switch (message) {
    case WM_INITDIALOG:
        for (int id : {CRESCTC_IDC_CTC_TEXT, CRESCTC_IDC_CNC_TEXT})
            SetDlgItemText(dialog, id, RingString(MSGID_CHPID_NOT_SPECIFIED));
        for (int id : {CRESCTC_IDC_CNC_BUTTON, CRESCTC_IDC_CNC_TEXT})
            EnableWindow(GetDlgItem(dialog, id), FALSE);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case CRESCTC_IDC_CTC_BUTTON:
            chooseCtcSide(dialog, s);
            return TRUE;
        case CRESCTC_IDC_CNC_BUTTON:
            chooseCncSide(dialog, s);
            return TRUE;
        case IDOK:
            onCreateOK(dialog, s);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_CREATE_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_CREATE_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}

// The create command's one unit of work: opened on first need, ended once
// with the creation's text, backed out when the command gives up.
class CreationUnit {
public:
    CreationUnit() = default;
    CreationUnit(const CreationUnit&) = delete;
    CreationUnit& operator=(const CreationUnit&) = delete;
    ~CreationUnit()
    {
        if (open_)
            uow_backout();
    }
    bool open()
    {
        if (!open_)
            open_ = uow_start(__FILE_NAME__, __LINE__) != 0;
        return open_;
    }
    bool isOpen() const { return open_; }
    // True when it ended; a failed end was backed out.
    bool end()
    {
        open_ = false;
        ended_ = uow_end(RingString(MSGID_CREATION_OF_CTC_CONNECTION)) == 1;
        return ended_;
    }
    bool ended() const { return ended_; }

private:
    bool open_ = false;
    bool ended_ = false;
};

bool sctccreate_connectPaths(CreationUnit& unit, tagPATH* a, tagPATH* b)
{
    if (!unit.open() || !path_connectSCTCPath(a, b))
        return false;
    uow_markForBuild();
    return true;
}

// The cable of a point-to-point pair: the first instances joined, their
// old cable taken away first. False when the command stops.
bool sctccreate_cableFirstInstances(HWND owner, tagSCTCCPINFO* record, CreationUnit& unit)
{
    tagHCHPID* a = record->lpCTCChpid;
    tagHCHPID* b = record->lpCNCChpid;
    tagHCHPID* a1 = rchpids_firstSpannedInstance(a);
    tagHCHPID* b1 = rchpids_firstSpannedInstance(b);
    const bool connected = bChpidInstancePtPConnected(a1, b1);
    if (connected) {
        if (!unit.open() || !main_disconnectPhysObj(owner, &b1->lpPath->hdr))
            return false;
        uow_markForBuild();
    }
    if (a == a1 && b == b1) {
        if (SCTC_isCTCTypeChpid(a) || SCTC_isCTCTypeChpid(b))
            return true;
        if (!canConnectPaths(b->lpPath, a->lpPath, owner) || !sctccreate_connectPaths(unit, a->lpPath, b->lpPath))
            return false;
        bSetDummyFlag(record, 0);
        return true;
    }
    if (!connected && !canConnectPaths(a1->lpPath, b1->lpPath, owner))
        return false;
    return sctccreate_connectPaths(unit, a1->lpPath, b1->lpPath);
}

} // namespace

void cresctc_registerCreateTemplate(HINSTANCE module)
{
    plat_registerDialog(module, sctccreate_template());
}

bool cresctc_runCreateDialog(HWND owner, tagSCTCCPINFO** connection)
{
    CreateConnectionState s;
    s.result = connection;
    const SctcDialogState<CreateConnectionState> running(g_sctcCreate, s);
    return DialogBoxParam(main_getModule(), SCTCDLGS_CREATE_DIALOG, owner, cresctc_createDlgProc, 0) == IDOK;
}

bool edsctc_createConnection(HWND owner)
{
    tagSCTCCPINFO* created = nullptr;
    if (!cresctc_runCreateDialog(owner, &created) || created == nullptr)
        return false;
    const std::unique_ptr<tagSCTCCPINFO, void (*)(tagSCTCCPINFO*)> record(created, SCTCCPInfo_destroy);
    tagHCHPID* a = record->lpCTCChpid;
    tagHCHPID* b = record->lpCNCChpid;
    CreationUnit unit;
    const bool pointToPoint = SCTCCPInfo_isPointToPoint(record.get()) != 0;
    if (pointToPoint && !sctccreate_cableFirstInstances(owner, record.get(), unit))
        return false;
    tagPATH* partner = path_otherSCTCPath(a->lpPath);
    if (partner == nullptr)
        partner = path_otherSCTCPath(rchpids_firstSpannedInstance(a)->lpPath);
    if (pointToPoint && partner == nullptr) {
        if (!canConnectPaths(b->lpPath, a->lpPath, owner) || !unit.open())
            return false;
        if ((SCTC_isCTCTypeChpid(a) || SCTC_isCTCTypeChpid(b)) && !path_connectSCTCPath(a->lpPath, b->lpPath))
            return false;
        uow_markForBuild();
    }
    if (unit.isOpen() && !unit.end())
        return false;
    const bool changed = unit.ended() || record->nCTCImageCus > 0 || record->nCNCImageCus > 0;
    return edsctc_editConnection(record.get(), changed, owner) || unit.ended();
}
