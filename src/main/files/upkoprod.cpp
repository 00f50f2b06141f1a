#include "main/upkoprod.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>

#include "di/convert.h"
#include "di/dierror.h"
#include "di/gennum.h"
#include "di/hiwrap.h"
#include "di/opsysops.h"
#include "di/upkosession.h"
#include "hi/hiframe.h"
#include "hi/rhcalls.h"
#include "hi/rhdaicount.h"
#include "hi/rhioi.h"
#include "hi/rhproc.h"
#include "hi/rhver.h"
#include "main/actlog.h"
#include "main/filsave.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/upkoask.h"
#include "main/upkocreate.h"
#include "main/upkonames.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "statustext.h"
#include "upkofields.h"

namespace {

constexpr char PROD_NAMING[] =
    "The data set name you specified does not follow the naming convention for production UPKOs.  You will not be "
    "able to IPL or ACTIVATE a system configuration from an UPKO with this data set name.\n\nDo you still want to "
    "use this UPKO name?";
constexpr char PROD_BUILDING[] = "Building production UPKO %s...";
constexpr char PROD_HOLLO_MIDDLE[] = " PRODUPKO ";
constexpr char PROD_OS_UNIT[] = "del/gen OS";
constexpr size_t PROD_FIRST_MAX = 8;
constexpr size_t PROD_SECOND_MAX = 6;
constexpr size_t PROD_TOKEN_SIZE = 16;
constexpr size_t PROD_DESCRIPTOR_SIZE = UPKOPROD_DESCRIPTOR_MAX + 1;

const VALUETEXT kProdFields[] = {
    {UPKOPROD_IDC_NAME, "IOIUPKO"},
    {UPKOPROD_IDC_VOLUME, "IOIVOL"},
    {UPKOPROD_IDC_DESCRIPTOR1, "IOIDESC1"},
    {UPKOPROD_IDC_DESCRIPTOR2, "IOIDESC2"},
};

struct ProdParams {
    const char* work = "";
    BOOL fromConfig = FALSE;
    char production[UPKOASK_NAME_SIZE] = {};
    char volume[UPKOCREATE_VOLUME_SIZE] = {};
    uint8_t token[PROD_TOKEN_SIZE] = {};
    char descriptor1[PROD_DESCRIPTOR_SIZE] = {};
    char descriptor2[PROD_DESCRIPTOR_SIZE] = {};
};
// The dialog's state while "PROD_UPKO" runs: its record, the volume list's
// mark, the result of Cancel and the activity log read for the entry.
ProdParams* g_prod = nullptr;
bool g_prodVolumesFilled = false;
int32_t g_prodCancel = UPKOPROD_NOTHING;
char* g_prodLog = nullptr;
// The last production volume, between dialogs on an ordinary host.
char g_lastVolume[UPKOCREATE_VOLUME_SIZE] = {};

// The proposal and the descriptors made from the work UPKO's name.
void prodPropose(HWND dialog, const ProdParams& p)
{
    std::string name;
    std::string descriptor1;
    std::string descriptor2;
    if (rh_HostIsHollo()) {
        name = upkofields_holloSibling(p.work, PROD_HOLLO_MIDDLE);
        descriptor1 = p.volume;
        descriptor2 = std::string(p.work).substr(0, std::string(p.work).find(' '));
        SetDlgItemText(dialog, UPKOPROD_IDC_VOLUME, "");
    } else {
        const std::string work = p.work;
        const size_t period = work.find('.');
        const std::string first = work.substr(0, period).substr(0, PROD_FIRST_MAX);
        std::string second;
        if (period != std::string::npos)
            second = work.substr(period + 1, work.find('.', period + 1) - period - 1).substr(0, PROD_SECOND_MAX);
        name = first + "." + second;
        descriptor1 = first;
        descriptor2 = second;
        SetDlgItemText(dialog, UPKOPROD_IDC_VOLUME, g_lastVolume);
    }
    if (name == p.work)
        return;
    upkofields_showProposal(dialog, UPKOPROD_IDC_NAME, name.c_str());
    SetDlgItemText(dialog, UPKOPROD_IDC_DESCRIPTOR1, descriptor1.substr(0, UPKOPROD_DESCRIPTOR_MAX).c_str());
    SetDlgItemText(dialog, UPKOPROD_IDC_DESCRIPTOR2, descriptor2.substr(0, UPKOPROD_DESCRIPTOR_MAX).c_str());
}

void prodInit(HWND dialog)
{
    g_prodVolumesFilled = false;
    upkofields_initNameAndVolume(dialog, UPKOPROD_IDC_NAME, UPKOPROD_IDC_VOLUME);
    for (int id : {UPKOPROD_IDC_DESCRIPTOR1, UPKOPROD_IDC_DESCRIPTOR2})
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, UPKOPROD_DESCRIPTOR_MAX, 0);
    prodPropose(dialog, *g_prod);
}

bool filedlg_readProdUPKO(HWND dialog)
{
    ProdParams& p = *g_prod;
    std::string name;
    if (!upkofields_readName(dialog, UPKOPROD_IDC_NAME, p.work, &name))
        return false;
    if (!rh_HostIsHollo() && !filedlg_checkProdUPKOName(name.c_str()) &&
        MessageBox(dialog, PROD_NAMING, oglobals_getAppName(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    lstrcpyn(p.production, name.c_str(), sizeof p.production);
    upkofields_readVolume(dialog, UPKOPROD_IDC_VOLUME, p.volume);
    GetDlgItemText(dialog, UPKOPROD_IDC_DESCRIPTOR1, p.descriptor1, sizeof p.descriptor1);
    GetDlgItemText(dialog, UPKOPROD_IDC_DESCRIPTOR2, p.descriptor2, sizeof p.descriptor2);
    return true;
}

// The processors given their maximum channel subsystems and partitions,
// and the disaster-recovery site's system generated, in the open
// configuration's unit, which a changed configuration is saved after.
bool prodPrepareConfiguration()
{
    uow_start(__FILE_NAME__, __LINE__);
    bool prepared = di_hiHProcMaxOut() != FALSE;
    if (prepared && hi_rhomSupports(UPKOPROD_DR_SITE_FEATURE) == 0)
        prepared = HOpsys_generateDRSite();
    if (!prepared) {
        uow_backout();
        return false;
    }
    if (!uow_end(PROD_OS_UNIT))
        return false;
    return !getChanged() || filmain_save() != 0;
}

// The same on the host alone, for a UPKO of the manager's list.
bool prodPrepareUPKO(HWND dialog, const char* work)
{
    uint32_t rc = openUPKO(work);
    if (rc == 0) {
        rc = rhPRI_maxout();
        rhCpy_release();
        if (rc == 0 && hi_rhomSupports(UPKOPROD_DR_SITE_FEATURE) == 0) {
            rc = static_cast<uint32_t>(rhOSI_repeat(0));
            rhCpy_release();
        }
        const uint32_t closed = closeUPKO(work);
        if (rc == 0)
            rc = closed;
    }
    rhSetDAICountDefined(0);
    if ((rc & 0xFFFF) == 0)
        return true;
    diDisplayHIError(dialog, rc);
    return false;
}

// The entry dialog on the log read, its lines given to the host.
void prodOfferLogEntry(HWND dialog)
{
    if (g_prodLog == nullptr)
        return;
    const int32_t lines = filedlg_editActivityLog(dialog, &g_prodLog);
    if (lines > 0 && di_hiAddActLog(static_cast<uint32_t>(lines), g_prodLog))
        setChanged(1);
}

void prodReadLog(HWND dialog)
{
    if (!hiIsActLoggingEnabled())
        return;
    uint32_t code = 0;
    g_prodLog = filedlg_getActivityLog(&code);
    if (g_prodLog == nullptr && code != 0)
        diDisplayHIError(dialog, code);
}

// OK: true when the production UPKO was built.
bool prodBuildOnHost(HWND dialog)
{
    if (!filedlg_readProdUPKO(dialog))
        return false;
    ProdParams& p = *g_prod;
    if (p.fromConfig ? !prodPrepareConfiguration() : !prodPrepareUPKO(dialog, p.work))
        return false;
    if (g_prodLog != nullptr) {
        op_freeMem(g_prodLog);
        g_prodLog = nullptr;
    }
    // Committed before the log is read, which commits as well.
    if (p.fromConfig)
        uow_commitMenuUOW();
    prodReadLog(dialog);
    int32_t exists = 0;
    di_hiUPKOExists(p.production, &exists);
    if (exists) {
        const int32_t answer = filedlg_confirmRecreate(dialog, p.production);
        if (answer == UPKOCREATE_KEPT)
            prodOfferLogEntry(dialog);
        if (answer != UPKOCREATE_DELETED)
            return false;
        g_prodCancel = UPKOPROD_HOST_CHANGED;
    }
    const StatusText status(PROD_BUILDING, p.production);
    if (p.fromConfig) {
        uow_start(__FILE_NAME__, __LINE__);
        if (!di_hiPrepareUOWForMakeProd()) {
            uow_backout();
            return false;
        }
        if (!uow_end(""))
            return false;
        uow_commitMenuUOW();
        g_prodCancel = UPKOPROD_HOST_CHANGED;
    }
    if (!di_hiMakeProdUPKO(p.production, p.work, p.volume, p.descriptor1, p.descriptor2, p.token)) {
        gen_focusOnFieldInError(dialog, kProdFields, static_cast<int32_t>(std::size(kProdFields)));
        return false;
    }
    prodOfferLogEntry(dialog);
    if (!rh_HostIsHollo())
        lstrcpyn(g_lastVolume, p.volume, sizeof g_lastVolume);
    return true;
}

INT_PTR filedlg_prodUPKOProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        prodInit(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (prodBuildOnHost(dialog))
                EndDialog(dialog, UPKOPROD_BUILT);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, g_prodCancel);
            return TRUE;
        case UPKOPROD_IDC_HELP:
            main_showHelp(0, UPKOPROD_HELP_ID);
            return TRUE;
        case UPKOPROD_IDC_VOLUME:
            if (HIWORD(wParam) == CBN_DROPDOWN)
                filedlg_fillVolumeCombo(GetDlgItem(dialog, UPKOPROD_IDC_VOLUME), &g_prodVolumesFilled);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

PlatDialog prodDialogTemplate()
{
    return PlatDialog{
        UPKOPROD_DIALOG,
        0,
        "Create Production UPKO",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        260,
        100,
        {
            DlgLText("&Data set name:", -1, 8, 8, 80, 10),
            DlgEditText(UPKOPROD_IDC_NAME, 90, 6, 108, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Volume:", -1, 8, 26, 80, 10),
            DlgComboBox(UPKOPROD_IDC_VOLUME, 90, 24, 108, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
            DlgLText("Descriptor &1:", -1, 8, 44, 80, 10),
            DlgEditText(UPKOPROD_IDC_DESCRIPTOR1, 90, 42, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("Descriptor &2:", -1, 8, 62, 80, 10),
            DlgEditText(UPKOPROD_IDC_DESCRIPTOR2, 90, 60, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 204, 6, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 204, 24, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", UPKOPROD_IDC_HELP, 204, 42, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

int32_t filedlg_askProdUPKO(LPCSTR work, BOOL fromConfig, LPSTR production, LPSTR volume, uint8_t* token, HWND owner)
{
    ProdParams params;
    params.work = work;
    params.fromConfig = fromConfig;
    if (rh_HostIsHollo()) {
        // The volume as given, up to its first character that is no letter
        // or digit.
        size_t n = 0;
        while (n + 1 < sizeof params.volume && std::isalnum(static_cast<unsigned char>(volume[n])))
            ++n;
        std::memcpy(params.volume, volume, n);
    }
    g_prod = &params;
    g_prodCancel = UPKOPROD_NOTHING;
    const INT_PTR result = DialogBoxParam(main_getModule(), UPKOPROD_DIALOG, owner, filedlg_prodUPKOProc, 0);
    g_prod = nullptr;
    if (g_prodLog != nullptr) {
        op_freeMem(g_prodLog);
        g_prodLog = nullptr;
    }
    if (result != UPKOPROD_BUILT)
        return result == UPKOPROD_HOST_CHANGED ? UPKOPROD_HOST_CHANGED : UPKOPROD_NOTHING;
    lstrcpyn(production, params.production, UPKOASK_NAME_SIZE);
    lstrcpyn(volume, params.volume, UPKOCREATE_VOLUME_SIZE);
    if (token != nullptr)
        std::memcpy(token, params.token, PROD_TOKEN_SIZE);
    return UPKOPROD_BUILT;
}

bool filedlg_getUPKOInfo(LPCSTR name, HIUPKOINFO* info)
{
    if (!getRunningStandalone())
        return di_hiUPKOGetInfo(name, info, TRUE) != FALSE;
    // Details that need refreshing from the host are no information.
    if (objs_getUPKODetailsNeedRefreshing() == 1)
        return false;
    di_hiUPKOGetInfoFromLocalUPKO(info);
    return true;
}

void upkoprod_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, prodDialogTemplate());
}
