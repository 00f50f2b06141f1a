#include "main/host/upkodetails.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/upkosession.h"
#include "hi/hiframe.h"
#include "hi/rhmcf.h"
#include "hi/rhver.h"
#include "main/dlgtemplate.h"
#include "main/filmain.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

// The host function levels of UPKO descriptions and of master configuration files.
constexpr int32_t FEATURE_DESCRIPTIONS = 9;
constexpr int32_t FEATURE_MCF = 25;
constexpr char NOT_AVAILABLE[] = "(not available)";
constexpr int BUTTON_W = 50, BUTTON_H = 14;

PlatDialog detailsTemplate()
{
    constexpr int labelX = 8, labelW = 78, valueX = 90, valueW = 170, row = 12;
    std::vector<PlatDialogItem> items;
    int y = 8;
    auto line = [&](const char* label, int id) {
        items.push_back(DlgLText(label, -1, labelX, y, labelW, 8));
        items.push_back(DlgLText("", id, valueX, y, valueW, 8));
        y += row;
    };
    line("Dataset name:", UPKODETAILS_IDC_NAME);
    items.push_back(DlgLText("&Description:", UPKODETAILS_IDC_DESCRIPTION_LABEL, labelX, y, labelW, 8));
    items.push_back(DlgEditText(UPKODETAILS_IDC_DESCRIPTION, valueX, y - 2, valueW, 36,
                                ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP));
    y += 40;
    line("Volume name:", UPKODETAILS_IDC_VOLUME);
    line("Type:", UPKODETAILS_IDC_TYPE);
    line("Creation date:", UPKODETAILS_IDC_CREATED);
    line("Time of last update:", UPKODETAILS_IDC_UPDATED);
    line("Blocks allocated:", UPKODETAILS_IDC_ALLOCATED);
    line("Blocks used:", UPKODETAILS_IDC_USED);
    line("MCF status:", UPKODETAILS_IDC_MCF);
    line("MUA status:", UPKODETAILS_IDC_MUA);
    line("Backup UPKO name:", UPKODETAILS_IDC_BACKUP);
    items.push_back(DlgLText("", UPKODETAILS_IDC_LOGGING, labelX, y, labelW + valueW + 4, 8));
    y += row;
    items.push_back(DlgLText("", UPKODETAILS_IDC_MODE, labelX, y, labelW + valueW + 4, 8));
    y += row + 4;
    items.push_back(DlgDefPushButton("OK", IDOK, 80, y, BUTTON_W, BUTTON_H, WS_TABSTOP));
    items.push_back(DlgPushButton("Cancel", IDCANCEL, 140, y, BUTTON_W, BUTTON_H, WS_TABSTOP));
    return PlatDialog{UPKODETAILS_DIALOG,
                      0,
                      "UPKO Details",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      268,
                      static_cast<short>(y + BUTTON_H + 8),
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

const char* typeText(const HIUPKOINFO& info)
{
    switch (info.chType) {
    case 'P':
        return RingString(MSGID_PRODUCTION);
    case 'W':
        return RingString(info.chCode184 == 'Y' ? MSGID_VALIDATED_WORK : MSGID_WORK);
    case 'I':
        return RingString(MSGID_EMPTY);
    default:
        // The type comes from the host or the configuration file (one that
        // never had a UPKO has none): shown as no type rather than ending
        // the program.
        return "";
    }
}

std::string modeText(char mode)
{
    if (mode == 'U' || mode == 'W')
        return RingString(MSGID_DATA_SET_IS_IN_UPDATE);
    if (mode == 'R')
        return RingString(MSGID_DATA_SET_IS_IN_READ);
    char text[128];
    std::snprintf(text, sizeof text, RingString(MSGID_DATA_SET_IS_IN_UNKNOWN), mode);
    return text;
}

const char* mcfText(const HIUPKOINFO& info)
{
    if (getRunningStandalone() || hi_rhomSupports(FEATURE_MCF) != 0)
        return NOT_AVAILABLE;
    return rh_isNullToken(info.abStatus) ? "disabled" : "enabled";
}

const char* muaText(const HIUPKOINFO& info)
{
    if (getRunningStandalone() || !rhom_isMUAAware())
        return NOT_AVAILABLE;
    return info.chMUA == 'Y' ? "enabled" : "disabled";
}

void setNumber(HWND dialog, int id, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(value)));
    SetDlgItemText(dialog, id, text);
}

} // namespace

void upkodetails_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, detailsTemplate());
}

void UPKODetailsDialog::showDescription()
{
    HWND field = GetDlgItem(hwnd, UPKODETAILS_IDC_DESCRIPTION);
    if (getRunningStandalone()) {
        SetWindowText(field, info_->szDescription);
        EnableWindow(field, FALSE);
        EnableWindow(GetDlgItem(hwnd, UPKODETAILS_IDC_DESCRIPTION_LABEL), FALSE);
        EnableWindow(GetDlgItem(hwnd, IDOK), FALSE);
    } else if (di_hi_rhomSupports(FEATURE_DESCRIPTIONS)) {
        SendMessage(field, EM_LIMITTEXT, UPKODETAILS_DESCRIPTION_MAX, 0);
        SetWindowText(field, info_->szDescription);
        if (!filmain_filesOpen())
            EnableWindow(field, FALSE);
    } else {
        EnableWindow(field, FALSE);
        EnableWindow(GetDlgItem(hwnd, UPKODETAILS_IDC_DESCRIPTION_LABEL), FALSE);
    }
}

BOOL UPKODetailsDialog::onInitDialog(HWND focusControl)
{
    SetDlgItemText(hwnd, UPKODETAILS_IDC_NAME, info_->szName);
    showDescription();
    SetDlgItemText(hwnd, UPKODETAILS_IDC_VOLUME, info_->szVolume);
    SetDlgItemText(hwnd, UPKODETAILS_IDC_CREATED, info_->szDate76);
    SetDlgItemText(hwnd, UPKODETAILS_IDC_BACKUP, info_->szBackup);
    const std::string updated = std::string(info_->szDate45) + " " + info_->szTime;
    SetDlgItemText(hwnd, UPKODETAILS_IDC_UPDATED, updated.c_str());
    SetDlgItemText(hwnd, UPKODETAILS_IDC_TYPE, typeText(*info_));
    setNumber(hwnd, UPKODETAILS_IDC_ALLOCATED, info_->lBlocksAllocated);
    setNumber(hwnd, UPKODETAILS_IDC_USED, info_->lBlocksUsed);
    SetDlgItemText(
        hwnd, UPKODETAILS_IDC_LOGGING,
        RingString(info_->lActLogging ? MSGID_ACTIVITY_LOGGING_IS_ENABLED : MSGID_ACTIVITY_LOGGING_IS_NOT_ENABLED));
    SetDlgItemText(hwnd, UPKODETAILS_IDC_MODE, modeText(info_->chMode).c_str());
    SetDlgItemText(hwnd, UPKODETAILS_IDC_MCF, mcfText(*info_));
    SetDlgItemText(hwnd, UPKODETAILS_IDC_MUA, muaText(*info_));
    return WinDialog::onInitDialog(focusControl);
}

LRESULT UPKODetailsDialog::onOK()
{
    char description[UPKODETAILS_DESCRIPTION_MAX + 2] = {};
    GetDlgItemText(hwnd, UPKODETAILS_IDC_DESCRIPTION, description, sizeof description);
    description[UPKODETAILS_DESCRIPTION_MAX] = '\0';
    bool done = true;
    if (std::strcmp(description, info_->szDescription) != 0) {
        if (filmain_filesOpen()) {
            uow_start(__FILE_NAME__, __LINE__);
            if (di_hiUPKOUpdateCurrentDescription(description))
                done = uow_end(RingString(MSGID_UPDATE_OF_UPKO_DESCRIPTION)) != 0;
            else {
                uow_backout();
                done = false;
            }
        } else {
            done = di_hiUPKOUpdateDescription(info_->szName, description) != FALSE;
        }
    }
    if (done)
        EndDialog(hwnd, IDOK);
    return 0;
}

BOOL runUPKODetailsDialog(HWND parent, LPCSTR upkoName)
{
    HIUPKOINFO info{};
    if (getRunningStandalone()) {
        LOCALASSERT(!objs_getUPKODetailsNeedRefreshing());
        di_hiUPKOGetInfoFromLocalUPKO(&info);
        return UPKODetailsDialog(&info).doModal(parent, UPKODETAILS_DIALOG) ? TRUE : FALSE;
    }
    if (!di_hiUPKOGetInfo(upkoName, &info, FALSE))
        return FALSE;
    const bool ok = UPKODetailsDialog(&info).doModal(parent, UPKODETAILS_DIALOG);
    if (filmain_filesOpen())
        diUpgradeUPKODetails();
    return ok ? TRUE : FALSE;
}
