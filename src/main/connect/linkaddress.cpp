/*
 * Lets the user pick the switch port whose link address a connection from a CHPID will use, and
 * decides whether a given port may be used. The two selection entry points check their records,
 * build the same modal dialog over a list of port records and pass the picked port back when the
 * dialog succeeds. List rows carry port pointers, so their text is composed on every draw. One
 * usability test serves both purposes: with no owner window it silently decides how a row is
 * drawn, with one it explains why OK is refused. A separate prompt confirms the change of CHPIDs
 * to 2-byte addresses.
 */
#include "main/connect/linkaddress.h"

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "di/dlaformat.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/route.h"
#include "di/routesearch.h"
#include "hi/hswitch.h"
#include "main/connect/conntexts.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/recordcheck.h"

namespace {

constexpr char NO_LINK_ADDRESS_SELECTED[] = "Please select a link address.";

PlatDialog chooseLinkAddressTemplate()
{
    // LBS_HASSTRINGS is left out, so this owner-drawn list stores the LB_ADDSTRING argument itself
    // as item data. onInitDialog, onOK and drawPort rely on getting the port pointer back that
    // way.
    constexpr DWORD list = LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(
        LINKADDR_DIALOG, "Select Link Address", 300, 176,
        {
            DlgLText("Select the link address that will be used in the connection from CHPID %s to %s",
                     LINKADDR_IDC_HEADING, 7, 7, 286, 26),
            DlgLText("Link address", LINKADDR_IDC_ADDRESS_HEADING, 9, 38, 50, 8),
            DlgLText("Port", LINKADDR_IDC_PORT_HEADING, 64, 38, 80, 8),
            DlgLText("Connected to", LINKADDR_IDC_CONNECTED_HEADING, 148, 38, 140, 8),
            DlgListBox(LINKADDR_IDC_PORTS, 7, 48, 286, 102, list),
        },
        DlgButtonRow{70, 156, 60, true});
}

std::string barTextOf(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, OBJBAR_QUALIFIED);
    return text;
}

std::string connectionTextOf(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    connectionText(object, text, sizeof text);
    return text;
}

void showError(HWND owner, const std::string& text)
{
    int pressed = 0;
    gen_messageBox(&pressed, owner, text.c_str(), main_getCaption(), MB_OK | MB_ICONERROR);
}

const tagHSWITCH* switchOf(const tagHPORT* port)
{
    RECORD_CHECK(port, TYPE_HPORT);
    RECORD_CHECK(port->lpHSwitch, TYPE_HSWITCH);
    return port->lpHSwitch;
}

// ulSwitchAddr is read for display only when this flag is 'Y'.
bool hasSwitchAddress(const tagHSWITCH* hswitch)
{
    return hswitch->eSwitchAddrPresent == 'Y';
}

// The port's link address as the connection shows it.
std::string linkAddressText(tagHCHPID* chpid, const tagHCU* cu, const tagHPORT* port)
{
    const tagHSWITCH* hswitch = switchOf(port);
    // One-byte form, also used whenever there is no control unit, as in the dialog for a partner
    // CHPID. Port 0x1B gives "1B".
    if (cu == nullptr || !HSwitch_isLurke(hswitch) || !HChpid_shouldUse2ByteDLA(chpid, port, cu))
        return conntexts_hex("%2.2X", port->ulPortNum);
    if (!hasSwitchAddress(hswitch))
        return "??" + conntexts_hex("%2.2X", port->ulPortNum);
    // The switch byte comes first: switch address 0x21 and port 0x1B give "211B".
    return conntexts_hex("%2.2X", hswitch->ulSwitchAddr) + conntexts_hex("%2.2X", port->ulPortNum);
}

// " (dedicated to ...)" for a port chained to a cascaded director whose
// socket there is dedicated to a logically connected one; else empty.
std::string dedicatedSuffix(const tagHEADER* plug)
{
    if (plug->type != TYPE_DIRPORT)
        return {};
    const tagDIRPORT* chained = dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(plug));
    if (chained == nullptr)
        return {};
    // Goes from the chained director port to its socket, then to the socket dedicated to that one.
    // The suffix names what is plugged into this last socket.
    const tagDIRSOC* partner = dirSoc_getDedicatedDirSoc(dirPL_dirSoc(reinterpret_cast<const tagHEADER*>(chained)));
    if (partner == nullptr || !dirSoc_isLogicallyConnected(partner))
        return {};
    return " (dedicated to " + connectionTextOf(partner->lpDirPL) + ")";
}

// Serves both kinds of connection: exactly one of cu_ and partner_ is set, and cu_ being null
// switches off the usability test and the 2-byte form. The records are held by plain pointer, so
// they must stay in place while the dialog runs.
class SelectLinkAddressDialog : public WinDialog {
public:
    SelectLinkAddressDialog(tagHCHPID* chpid, const void* via, tagHCU* cu, tagHCHPID* partner, OCL ports)
        : WinDialog(LINKADDR_HELP, 0), chpid_(chpid), via_(via), cu_(cu), partner_(partner)
    {
        // Comparing the two tests with != acts as an exclusive or: both null or both set fails the
        // assertion.
        LOCALASSERT((cu == nullptr) != (partner == nullptr));
        for (int32_t i = 0; i < ocl_size(ports); ++i)
            ports_.push_back(reinterpret_cast<tagHPORT*>(ocl_at(ports, i)));
    }
    // Meaningful only after the dialog ended through OK. onOK stores the row before testing it, so
    // a refused port can still be held here when the user then cancels.
    tagHPORT* chosen() const { return chosen_; }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;

private:
    std::string getPortText(const tagHPORT* port) const;
    bool isUsable(const tagHPORT* port, HWND owner) const;
    void drawPort(HDC dc, const RECT& itemRect, int controlId, ULONG_PTR itemData, bool grayed) const;
    std::string headingText() const;

    HWND list_ = nullptr;
    // Left edges of the three column headings, in client coordinates of the list; they are the tab
    // stops of each row.
    INT tabs_[3] = {};
    std::vector<tagHPORT*> ports_;
    tagHCHPID* chpid_;
    const void* via_;
    tagHCU* cu_;
    tagHCHPID* partner_;
    tagHPORT* chosen_ = nullptr;
};

std::string SelectLinkAddressDialog::headingText() const
{
    std::string to;
    if (cu_ != nullptr) {
        // A control unit number of 0x1A0 reads "control unit 01A0".
        to = "control unit " + conntexts_hex("%4.4X", cu_->ulCuNumber);
        if (via_ != nullptr)
            to += " via " + conntexts_name(via_);
    } else {
        to = "CHPID " + barTextOf(partner_);
    }
    // The heading control's own template text is the format string, so this must run before
    // onInitDialog overwrites it with the result.
    const HWND heading = GetDlgItem(hwnd, LINKADDR_IDC_HEADING);
    // One extra character leaves room for the terminator that GetWindowText writes. The resize
    // then cuts the string to the count really copied, which excludes it.
    std::string format(static_cast<size_t>(GetWindowTextLength(heading)) + 1, '\0');
    format.resize(static_cast<size_t>(GetWindowText(heading, format.data(), static_cast<int>(format.size()))));
    return conntexts_withTexts(format, {barTextOf(chpid_), to});
}

BOOL SelectLinkAddressDialog::onInitDialog(HWND)
{
    list_ = GetDlgItem(hwnd, LINKADDR_IDC_PORTS);
    SetDlgItemText(hwnd, LINKADDR_IDC_HEADING, headingText().c_str());
    // The order here is the column order of getPortText: address, port, connected to.
    const int headings[] = {LINKADDR_IDC_ADDRESS_HEADING, LINKADDR_IDC_PORT_HEADING, LINKADDR_IDC_CONNECTED_HEADING};
    for (size_t i = 0; i < std::size(headings); ++i) {
        RECT r{};
        // GetWindowRect gives screen coordinates, which are turned into the list's client
        // coordinates so that the row text lines up under the headings.
        GetWindowRect(GetDlgItem(hwnd, headings[i]), &r);
        POINT left{r.left, r.top};
        ScreenToClient(list_, &left);
        tabs_[i] = left.x;
    }
    for (tagHPORT* port : ports_)
        SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(port));
    return TRUE;
}

LRESULT SelectLinkAddressDialog::onCommand(int id, HWND, int notificationCode)
{
    // A double click on a row counts as OK, with the same checks.
    if (id == LINKADDR_IDC_PORTS && notificationCode == LBN_DBLCLK)
        return onOK();
    return 0;
}

// Returns 1 on each path; what closes the dialog is EndDialog, reached only with a usable row
// selected. Otherwise the user can pick again.
LRESULT SelectLinkAddressDialog::onOK()
{
    const LRESULT selected = SendMessage(list_, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) {
        gen_messageWarning(NO_LINK_ADDRESS_SELECTED);
        return 1;
    }
    chosen_ = reinterpret_cast<tagHPORT*>(SendMessage(list_, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    // Passing the dialog window makes a refusal show its reason.
    if (!isUsable(chosen_, hwnd))
        return 1;
    result = IDOK;
    EndDialog(hwnd, IDOK);
    return 1;
}

bool SelectLinkAddressDialog::isUsable(const tagHPORT* port, HWND owner) const
{
    // Ports for a partner CHPID are not tested: without a control unit each one counts as usable.
    return cu_ == nullptr || pcuhcu_isLinkAddressUsable(chpid_, via_, cu_, port, owner);
}

std::string SelectLinkAddressDialog::getPortText(const tagHPORT* port) const
{
    // The leading tab moves the address to the first stop, so a row has three tabs for the three
    // stops.
    std::string text = "\t" + linkAddressText(chpid_, cu_, port);
    const tagHEADER* plug = port->lpDirSoc != nullptr ? port->lpDirSoc->lpDirPL : nullptr;
    // Nothing is plugged in: both remaining columns stay empty.
    if (plug == nullptr)
        return text + "\t\t";
    return text + "\t" + conntexts_name(plug) + "\t" + connectionTextOf(plug) + dedicatedSuffix(plug);
}

// Shared by the normal and the grayed callback. A row is painted by just one of them, depending on
// whether its port is usable.
void SelectLinkAddressDialog::drawPort(HDC dc, const RECT& itemRect, int controlId, ULONG_PTR itemData,
                                       bool grayed) const
{
    if (controlId != LINKADDR_IDC_PORTS || itemData == 0)
        return;
    const auto* port = reinterpret_cast<const tagHPORT*>(itemData);
    // Equal values mean the wrong callback: a usable port is skipped when grayed is true, an
    // unusable one when it is false. The null owner keeps painting free of message boxes.
    if (isUsable(port, nullptr) == grayed)
        return;
    const std::string text = getPortText(port);
    // The tab origin of 0 counts the stops from the list's client edge, the point from which tabs_
    // was measured, and not from the item's left edge.
    TabbedTextOut(dc, itemRect.left, itemRect.top, text.c_str(), static_cast<int>(text.size()),
                  static_cast<int>(std::size(tabs_)), tabs_, 0);
}

void SelectLinkAddressDialog::drawItem(HDC dc, const RECT& itemRect, int controlId, int, ULONG_PTR itemData)
{
    drawPort(dc, itemRect, controlId, itemData, false);
}

void SelectLinkAddressDialog::drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int, ULONG_PTR itemData)
{
    drawPort(dc, itemRect, controlId, itemData, true);
}

// On cancel *chosen is left untouched, so callers must look at the result first.
bool runSelection(SelectLinkAddressDialog& dialog, HWND parent, tagHPORT** chosen)
{
    LOCALASSERT(chosen != nullptr);
    if (!dialog.doModal(parent, LINKADDR_DIALOG))
        return false;
    *chosen = dialog.chosen();
    return true;
}

} // namespace

bool pcuhcu_selectLinkAddress(HWND parent, tagHCHPID* chpid, const void* via, tagHCU* cu, OCL ports, tagHPORT** chosen)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    RECORD_CHECK(cu, TYPE_HCU);
    SelectLinkAddressDialog dialog(chpid, via, cu, nullptr, ports);
    return runSelection(dialog, parent, chosen);
}

bool pcuhcu_selectCtcLinkAddress(HWND parent, tagHCHPID* chpid, tagHCHPID* partner, OCL ports, tagHPORT** chosen)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    RECORD_CHECK(partner, TYPE_HCHPID);
    SelectLinkAddressDialog dialog(chpid, nullptr, nullptr, partner, ports);
    return runSelection(dialog, parent, chosen);
}

// Two separate rules apply, by kind of switch: the first looks only at the switch address, the
// second only at routes through via. With a null owner the answer is given without a message.
bool pcuhcu_isLinkAddressUsable(tagHCHPID* chpid, const void* via, const tagHCU* cu, const tagHPORT* port, HWND owner)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    RECORD_CHECK(cu, TYPE_HCU);
    const tagHSWITCH* hswitch = switchOf(port);
    if (HSwitch_isLurke(hswitch)) {
        // The port fails only when a 2-byte address is needed and the switch has none to supply
        // the upper byte.
        if (hasSwitchAddress(hswitch) || !HChpid_shouldUse2ByteDLA(chpid, port, cu))
            return true;
        if (owner != nullptr)
            showError(owner, conntexts_withTexts(CONNTEXTS_SWITCH_ADDRESS_MISSING, {conntexts_name(hswitch->lpDir)}));
        return false;
    }
    // Without an object to pass through, no route can rule the port out.
    if (via == nullptr)
        return true;
    const std::unique_ptr<IRouteList> routes = HCuChpid_getProposedRoutes(chpid, cu, true, port->ulPortNum, false);
    // Taken before the filter below, which can empty the list. The last object of the first route
    // is what the message can offer as the way this address does work.
    const tagHEADER* routeEnd = nullptr;
    if (routes->size() > 0) {
        const IRoute* first = routes->at(0);
        routeEnd = first->at(first->size() - 1);
    }
    // Drops the routes that avoid via; one remaining route is enough to accept the port.
    routes->keepRoutesThrough(via);
    if (routes->size() > 0)
        return true;
    if (owner == nullptr)
        return false;
    const std::string address = conntexts_hex("%2.2X", port->ulPortNum);
    const std::string unit = conntexts_hex("%4.4X", cu->ulCuNumber);
    // No route at all means the address is useless for this pair; otherwise routes existed but
    // none went through via, and the message names where the first one ends.
    if (routeEnd == nullptr)
        showError(owner, "Link address " + address + " cannot be used to connect " + conntexts_name(chpid) + " to " +
                             unit + ".");
    else
        showError(owner, "Link address " + address + " may be used to connect " + conntexts_name(chpid) + " to " +
                             unit + " only when connecting through " + conntexts_name(routeEnd) + ".");
    return false;
}

bool pcuhcu_confirmTwoByteLinkAddresses(OCL chpids, HWND owner)
{
    const int32_t count = ocl_size(chpids);
    // With nothing to convert there is nothing to ask, and the caller may go on.
    if (count == 0)
        return true;
    std::string text;
    if (count == 1) {
        text = "CHPID " + barTextOf(reinterpret_cast<const void*>(ocl_at(chpids, 0))) +
               " will be converted to use 2-byte link addresses.";
    } else {
        text = "The following CHPIDs will be converted to use 2-byte link addresses:\r\n";
        for (int32_t i = 0; i < count; ++i)
            text += "\r\n" + barTextOf(reinterpret_cast<const void*>(ocl_at(chpids, i)));
    }
    text += "\r\n\r\nDo you still want to proceed?";
    // Only Yes counts as consent; No, or a box that could not be shown, returns false.
    return MessageBox(owner, text.c_str(), main_getCaption(), MB_YESNO) == IDYES;
}

void linkaddr_registerTemplate(HINSTANCE module)
{
    // The template carries LINKADDR_DIALOG, the id that runSelection passes to doModal.
    plat_registerDialog(module, chooseLinkAddressTemplate());
}
