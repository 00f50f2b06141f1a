// The CHPID choosers of a new serial CTC connection ("SELECT_CHPID_FOR_CTC"):
// the CTC side among CTC CHPIDs and those that take part in serial CTC
// without a CTC partner type, the CNC side among those that talk to the
// chosen CTC CHPID; and the check that a CHPID's cable and its UPKO switch
// port agree.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <string>

#include "di/find.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/sctc.h"
#include "hi/chpidtype.h"
#include "main/connect/rchpids.h"
#include "main/ctc/sctcdlgs.h"
#include "main/dlgtemplate.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "sctcshared.h"

namespace {

constexpr int32_t SCTCCHOOSE_CSS_COUNT = 8;
constexpr char SCTCCHOOSE_NO_PATH[] = "Please select a channel path.";
constexpr char SCTCCHOOSE_NOT_IN_UPKO[] =
    "CHPID %s is connected to %s in the KWB configuration, but not in the UPKO.\r\n\r\nPlease reconnect this CHPID "
    "before attempting to use it in a CTC connection.";
constexpr char SCTCCHOOSE_NOT_IN_KWB[] =
    "CHPID %s is connected to %s in the UPKO, but not in the KWB configuration.\r\n\r\nPlease connect this CHPID "
    "before attempting to use it in a CTC connection.";

PlatDialog sctcchoose_template()
{
    constexpr DWORD list = LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The label starts empty because onInitDialog fills it from label(), which differs between the
    // two choosers.
    return PlatDialog{SCTCDLGS_CHOOSE_CHPID_DIALOG,
                      0,
                      "Select CHPID for CTC Connection",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      260,
                      200,
                      {
                          DlgLText("", SCTCCHOOSE_IDC_LABEL, 7, 7, 246, 18, SS_NOPREFIX),
                          DlgListBox(SELECTINTF_IDC_LIST, 7, 28, 246, 144, list),
                          DlgDefPushButton("OK", SELECTINTF_IDC_CHOOSE, 42, 180, 50, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 105, 180, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 168, 180, 50, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// Gives null for an empty interface or one that is not a path; the type test must come before the
// cast. The callers refuse a null result.
tagHCHPID* sctcchoose_chpidOf(const ConnectionInterface& ci)
{
    if (ci.isNull() || ci.getObjectType() != TYPE_PATH)
        return nullptr;
    return path_findHChpid(reinterpret_cast<tagPATH*>(ci.getObject()));
}

std::string sctcchoose_format(const char* format, const std::string& first, const std::string& second)
{
    char text[2 * RINGSTRING_SIZE] = {};
    wsprintf(text, format, first.c_str(), second.c_str());
    return text;
}

} // namespace

void sctcchoose_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, sctcchoose_template());
}

// Compares the port that the cable's socket belongs to with the port the CHPID is defined on. A
// null window makes it a silent test; otherwise a mismatch brings a message before false is
// returned.
bool cresctc_checkChpidSwitchConsistency(tagHCHPID* chpid, HWND window)
{
    tagHCHPID* judged = chpid;
    tagDIRSOC* socket = HChpid_getConnectedDirSoc(chpid);
    // The cable of a spanned CHPID may hang on any of its instances. The first cabled instance is
    // judged in place of the CHPID passed in; if none has a cable, the port and socket of the
    // CHPID itself stay in use.
    if (chpid->ulAccessMode == CHPID_ACCESS_SPAN) {
        for (uint32_t css = 0; css < SCTCCHOOSE_CSS_COUNT; ++css) {
            // The highest bit stands for index 0: a mask of 0xA0 (1010 0000) tries instances 0 and
            // 2.
            if ((chpid->bCssMask & (0x80u >> css)) == 0)
                continue;
            tagHCHPID* instance = rchpids_chpidInCss(chpid, css);
            tagDIRSOC* cabled = instance != nullptr ? path_connectedDirSoc(instance->lpPath) : nullptr;
            if (cabled != nullptr) {
                judged = instance;
                socket = cabled;
                break;
            }
        }
    }
    tagHPORT* hostPort = judged->lpHPort;
    // Neither cable nor port counts as agreement. From here on at least one of the two is set,
    // which is why the last branch, where socket is null, can read hostPort.
    if (socket == nullptr && hostPort == nullptr)
        return true;
    if (socket != nullptr && socket->lpHPort == hostPort)
        return true;
    if (window == nullptr)
        return false;
    const std::string text = sctcdlgs_objectText(chpid, OBJBAR_QUALIFIED);
    if (socket != nullptr)
        gen_messageError(
            sctcchoose_format(SCTCCHOOSE_NOT_IN_UPKO, text, ConnectionInterface(socket).getShortName()).c_str());
    else
        gen_messageError(sctcchoose_format(SCTCCHOOSE_NOT_IN_KWB, text,
                                           hostPort->lpDirSoc != nullptr
                                               ? ConnectionInterface(hostPort->lpDirSoc).getShortName()
                                               : std::string())
                             .c_str());
    return false;
}

SelectChpidForCtcDialog::SelectChpidForCtcDialog() : SelectInterfaceDialog(SCTCDLGS_CHOOSE_CHPID_HELP) {}

// The base class has to run first; only then can onSelect mark the path that choose() was started
// with.
BOOL SelectChpidForCtcDialog::onInitDialog(HWND focusControl)
{
    SetDlgItemText(hwnd, SCTCCHOOSE_IDC_LABEL, label().c_str());
    const BOOL focus = SelectInterfaceDialog::onInitDialog(focusControl);
    if (!chosen.isNull())
        onSelect(chosen);
    return focus;
}

// Stores the selection only once isEligible has passed it, so that choose() hands out a path that
// was checked. A refusal leaves the dialog open.
void SelectChpidForCtcDialog::onChoose()
{
    const ConnectionInterface ci = getSelectedInterface();
    if (ci.isNull()) {
        gen_messageWarning(SCTCCHOOSE_NO_PATH);
        return;
    }
    if (!isEligible(ci, hwnd))
        return;
    chosen = ci;
    EndDialog(hwnd, IDOK);
}

// *path goes both ways: a path passed in is preselected, and the chosen one replaces it. On cancel
// it stays untouched and false is returned.
bool SelectChpidForCtcDialog::choose(HWND owner, tagPATH** path)
{
    shownTypes.clear();
    shownTypes.insert(TYPE_PATH);
    chosen = *path != nullptr ? ConnectionInterface(*path) : ConnectionInterface();
    if (!doModal(owner, SCTCDLGS_CHOOSE_CHPID_DIALOG))
        return false;
    *path = reinterpret_cast<tagPATH*>(chosen.getObject());
    return true;
}

std::string SelectCHPID1ForCTCDialog::label()
{
    return RingString(MSGID_CHOOSE_CTC_OR_FC_CHPID);
}

// CTC itself passes at once. Another type passes only if it can take part and has no CTC partner
// type; a type with such a partner is left out here.
bool SelectCHPID1ForCTCDialog::acceptsInterface(const ConnectionInterface& ci)
{
    const tagHCHPID* chpid = sctcchoose_chpidOf(ci);
    if (chpid == nullptr)
        return false;
    if (chpid->ulType == SCTCDLGS_CHPID_TYPE_CTC)
        return true;
    return HChpidtype_canParticipateInSCTC(chpid->ulType) &&
           !HChpidtype_hasSCTCPartner(chpid->ulType, SCTCDLGS_CHPID_TYPE_CTC);
}

// acceptsInterface says what the list may show; this test is made at the moment of choosing and
// needs the window for its messages.
bool SelectCHPID1ForCTCDialog::isEligible(const ConnectionInterface& ci, HWND window)
{
    tagHCHPID* chpid = sctcchoose_chpidOf(ci);
    return chpid != nullptr && cresctc_checkChpidSwitchConsistency(chpid, window);
}

// ctc_ is not owned and must outlive the dialog, as the label and both tests use it.
SelectCHPID2ForCTCDialog::SelectCHPID2ForCTCDialog(tagHCHPID* ctc) : ctc_(ctc) {}

std::string SelectCHPID2ForCTCDialog::label()
{
    return std::string(RingString(MSGID_CHOOSE_FCV_CNC_OR_FC)) +
           sctcdlgs_objectText(ctc_, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES);
}

bool SelectCHPID2ForCTCDialog::acceptsInterface(const ConnectionInterface& ci)
{
    const tagHCHPID* chpid = sctcchoose_chpidOf(ci);
    return chpid != nullptr && HChpid_canTalkToCTC(ctc_, chpid);
}

// The pair is tested with the chosen CTC CHPID only when the CHPID's own cabling agrees, so a
// cabling message is not followed by one about the pair.
bool SelectCHPID2ForCTCDialog::isEligible(const ConnectionInterface& ci, HWND window)
{
    tagHCHPID* chpid = sctcchoose_chpidOf(ci);
    return chpid != nullptr && cresctc_checkChpidSwitchConsistency(chpid, window) &&
           SCTC_canConnectChpids(ctc_, chpid, window) != 0;
}
