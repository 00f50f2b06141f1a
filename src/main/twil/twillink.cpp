// The link-parameters page: per row the interfaces, the switch the link
// runs through, its link address and the target's CUADD; for the
// connection its description and device number. Finish checks every row
// first and then writes the links in one unit of work, deleting the links
// of an edited connection that its rows no longer hold.
#include "main/twil/twillink.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/gen.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/hiterat.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/reach.h"
#include "di/route.h"
#include "di/routesearch.h"
#include "di/sort.h"
#include "di/twilconn.h"
#include "main/twil/twilwiz.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"

namespace {

constexpr int32_t TWIL_LINKS_HELP = 5915;
constexpr int32_t TWIL_EDIT_LINKS_HELP = 5920;
// The number of control sets built for the page. Finish uses the same limit to decide which links
// of an edited connection may be deleted, so the two must stay together.
constexpr int TWILLINK_MAX_ROWS = 8;
// Stands for "not set" in a link's CUADD, link address and device number.
constexpr int32_t TWILLINK_NONE = -1;
// Processor definitions mark a missing CUADD with this value, links with TWILLINK_NONE;
// singleCuadd has to skip both.
constexpr uint32_t TWILLINK_NO_PROC_CUADD = 255;
// Listed in the order of RowControl: the same index picks the template here and the control within
// a row, so a change to one must be made in the other.
constexpr int kTemplates[TWILLINK_ROW_CONTROLS] = {TWILLINK_IDC_INTERFACES, TWILLINK_IDC_SOURCE_CU,
                                                   TWILLINK_IDC_SWITCH,     TWILLINK_IDC_LINK_ADDRESS,
                                                   TWILLINK_IDC_CUADD,      TWILLINK_IDC_TARGET_CU};
enum RowControl { kInterfaces, kSourceCu, kSwitch, kLinkAddress, kCuadd, kTargetCu };

// The format must take exactly one unsigned value. "%4.4X" turns 0x1A into "001A", and "%2.2X"
// turns 5 into "05". Output longer than 15 characters would be cut off.
std::string hex(const char* format, uint32_t value)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string cuNumber(const tagHCU* cu)
{
    return cu != nullptr ? hex("%4.4X", cu->ulCuNumber) : std::string();
}

// The director of the director link above the interface; none for an
// interface cabled point to point.
tagDIR* switchOf(const tagCUINT* cuInt)
{
    // The type is tested before the object is passed on as a director link; null comes back when
    // there is nothing above the interface, when it is of another type, or when the link has no
    // socket.
    const tagHEADER* upper = cmInt_logSuper(cuInt);
    if (upper == nullptr || upper->type != TYPE_DIRLINK)
        return nullptr;
    const tagDIRSOC* socket = dirPL_dirSoc(upper);
    return socket != nullptr ? socket->lpDir : nullptr;
}

// The item data is set through the index the combo box returns, because a sorted box inserts the
// text at its sorted place and not at the end. In such a box a later insertion can shift the
// index, so use it before adding more.
int addItem(HWND combo, const std::string& text, LPARAM data)
{
    const auto index = static_cast<int>(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    return index;
}

// Returns 0 with no selection, which looks the same as an item whose data is 0. applyRow therefore
// tests the selection itself before it reads an address.
LPARAM selectedData(HWND combo)
{
    const auto index = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    return index < 0 ? 0 : static_cast<LPARAM>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// The one CUADD the target CU is already known by, from its processor
// definitions and its links; empty with none or several.
std::string singleCuadd(const tagHCU* targetCu)
{
    // The set merges repeats: a definition and a link that both say 1 give "01", while 1 and 2
    // together give an empty text, as there is no single value to propose.
    std::set<uint32_t> values;
    OclTemplate<tagHCUPROC> definitions(4);
    HCu_HCuHProcSet(targetCu, definitions.getOclRef());
    for (const tagHCUPROC* definition : definitions.toVector())
        if (definition->ulCuAddr != TWILLINK_NO_PROC_CUADD)
            values.insert(definition->ulCuAddr);
    OclTemplate<tagCUINTCU> links(4);
    HCu_getCuIntCus(targetCu, links.getOclRef());
    for (const tagCUINTCU* link : links.toVector())
        if (link->lCUADD != TWILLINK_NONE)
            values.insert(static_cast<uint32_t>(link->lCUADD));
    return values.size() == 1 ? hex("%2.2X", *values.begin()) : std::string();
}

// Two rows count as the same path when both interfaces and the target control unit match; fillRows
// then leaves the row's entries as they are.
bool samePath(const TWILPathContext& a, const TWILPathContext& b)
{
    return a.sourceInterface == b.sourceInterface && a.targetInterface == b.targetInterface && a.targetCU == b.targetCU;
}

} // namespace

BOOL CreateTWILDlg4::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    if (data_->connection != nullptr)
        SetWindowText(hwnd, TWIL_EDIT_CAPTION);
    // These controls serve just as patterns for the rows made in createRows and are not shown
    // themselves.
    for (int id : kTemplates)
        ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, TWILLINK_IDC_NEXT_ROW), SW_HIDE);
    // The hidden marker sits where a second row would start, so the distance is the row pitch: 64
    // - 50 = 14 in the template's units. It must be known before createRows places anything.
    rowHeight_ = getDlgItemRect(TWILLINK_IDC_NEXT_ROW).top - getDlgItemRect(TWILLINK_IDC_INTERFACES).top;
    createRows();
    return TRUE;
}

// Makes the controls for the full number of rows once; fillRows later shows those that have a path
// and hides the rest.
void CreateTWILDlg4::createRows()
{
    HWND previous = GetDlgItem(hwnd, TWILLINK_IDC_NEXT_ROW);
    for (int row = 0; row < TWILLINK_MAX_ROWS; ++row)
        for (int k = 0; k < TWILLINK_ROW_CONTROLS; ++k) {
            // A template's own top: the texts and combos of a row differ.
            const int y = getDlgItemRect(kTemplates[k]).top + row * rowHeight_;
            const HWND control = gen_createControlFromTemplate(hwnd, kTemplates[k], twillink_rowId(row, k), -1, y);
            // Tab order row by row, after the page's own controls.
            SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = control;
        }
}

LRESULT CreateTWILDlg4::onCommand(int id, HWND controlWindow, int notificationCode)
{
    const int first = twillink_rowId(0, 0);
    const int last = twillink_rowId(TWILLINK_MAX_ROWS - 1, TWILLINK_ROW_CONTROLS - 1);
    // Relies on the row ids running on without gaps, row by row. With six controls to a row,
    // offset 14 from the first id is control 14 % 6 = 2, the switch, of row 14 / 6 = 2.
    if (id >= first && id <= last && (id - first) % TWILLINK_ROW_CONTROLS == kSwitch &&
        notificationCode == CBN_SELCHANGE) {
        const int row = (id - first) / TWILLINK_ROW_CONTROLS;
        // No link is passed: after a change of switch the old link address is not selected again,
        // and the planner picks one valid on the new switch. Selecting by CB_SETCURSEL sends no
        // such notification, which is why fillRow calls fillLinkAddresses itself.
        if (row < static_cast<int>(data_->rows.size()))
            fillLinkAddresses(row, data_->rows[static_cast<size_t>(row)], nullptr);
        return 1;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT CreateTWILDlg4::onSetActive(PSHNOTIFY* notification)
{
    fillRows();
    // Taken after fillRows, which compares the current data with the state of the previous
    // activation. Taken before, every row would look unchanged and stay unfilled.
    snapshot_ = *data_;
    // Goes to the first control of the top row that can be used: the switch is disabled when there
    // is no choice of director, the link address when there is just one or no director.
    for (int k : {kSwitch, kLinkAddress, kCuadd})
        if (IsWindowEnabled(GetDlgItem(hwnd, twillink_rowId(0, k)))) {
            postSetFocus(twillink_rowId(0, k));
            break;
        }
    return WizDialog::onSetActive(notification);
}

// Row and link are matched by position and then confirmed by the source interface and the first
// target interface. Null means that the row is to be filled with proposals: there is no
// connection, it has fewer links than rows, or the interfaces do not agree.
const tagCUINTCU* CreateTWILDlg4::existingLink(int row, const TWILPathContext& path) const
{
    if (data_->connection == nullptr || data_->connection->getLinks().size() <= static_cast<size_t>(row))
        return nullptr;
    const tagCUINTCU* link = data_->connection->getLinks()[static_cast<size_t>(row)];
    if (link->lpCuInt != path.sourceInterface)
        return nullptr;
    OclTemplate<tagCUINT> targets(4);
    cuIntCu_getTargetCuInts(link, targets.getOclRef());
    return targets.size() > 0 && targets.at(0) == path.targetInterface ? link : nullptr;
}

void CreateTWILDlg4::fillRows()
{
    for (int row = 0; row < TWILLINK_MAX_ROWS; ++row) {
        const auto r = static_cast<size_t>(row);
        if (r < data_->rows.size()) {
            // Refills just the rows whose path is new or different, so entries survive a step Back
            // and Next with the same paths. If two rows were shown and three are needed now, the
            // third is filled and the first two are kept where their paths match.
            if (r >= snapshot_.rows.size() || !samePath(snapshot_.rows[r], data_->rows[r]))
                fillRow(row, data_->rows[r], existingLink(row, data_->rows[r]));
            continue;
        }
        // Rows left over from an earlier choice with more paths disappear.
        for (int k = 0; k < TWILLINK_ROW_CONTROLS; ++k)
            ShowWindow(GetDlgItem(hwnd, twillink_rowId(row, k)), SW_HIDE);
    }
    SendDlgItemMessage(hwnd, TWILLINK_IDC_DESCRIPTION, EM_LIMITTEXT, 80, 0);
    SendDlgItemMessage(hwnd, TWILLINK_IDC_DEVN, CB_LIMITTEXT, 4, 0);
    const tagHCU* source = twil_firstCu(data_->source);
    // The description and the device list depend on the source, so they are rebuilt when its first
    // control unit differs from that of the last activation; otherwise the typed description
    // stays.
    if (source != twil_firstCu(snapshot_.source)) {
        const std::string description =
            data_->connection != nullptr ? data_->connection->getDescription() : std::string();
        SetDlgItemText(hwnd, TWILLINK_IDC_DESCRIPTION, description.c_str());
        const HWND devn = GetDlgItem(hwnd, TWILLINK_IDC_DEVN);
        SendMessage(devn, CB_RESETCONTENT, 0, 0);
        OclTemplate<tagHDEV> devices(16);
        if (source != nullptr)
            HCu_getLCUInfo(source, nullptr, devices.getOclRef());
        // Sorted before use because the first device becomes the default number of a new
        // connection.
        sort_HDevSetById(devices.getOcl());
        // The device number is in the upper 16 bits of the id: 0x1A2B0000 is listed as "1A2B".
        for (const tagHDEV* device : devices.toVector())
            addItem(devn, hex("%4.4X", device->ulDevId >> 16), 0);
        if (data_->connection == nullptr)
            SetWindowText(devn, devices.size() > 0 ? hex("%4.4X", devices.at(0)->ulDevId >> 16).c_str() : "");
    }
    // 0xFFFFFFFF is TWILLINK_NONE seen as unsigned, the value applyRow stores for an empty field;
    // it must not be shown as a number.
    if (data_->connection != nullptr && data_->connection->getDEVN() != 0xFFFFFFFFu)
        SetDlgItemText(hwnd, TWILLINK_IDC_DEVN, hex("%4.4X", data_->connection->getDEVN()).c_str());
}

// Tells whether an existing link runs dynamically through the given director. The route search
// takes a set of links, so the link goes into a set of one, and the first route found decides.
// Without a route the answer is false.
bool CreateTWILDlg4::routeUsesSwitch(const tagCUINTCU* link, const tagDIR* targetSwitch)
{
    OclTemplate<tagCUINTCU> one(1);
    one.add(const_cast<tagCUINTCU*>(link));
    const std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(one.getOcl(), nullptr);
    if (routes == nullptr || routes->size() == 0)
        return false;
    const IRoute* route = routes->at(0);
    // A hop is an entry and exit pair on one director (elements 1 and 2,
    // 3 and 4, ...); elements 2 and 3 of a route across two directors lie
    // on different ones.
    for (int32_t i = 1; i < route->size() - 2; i += 2) {
        // A route of six elements is tested at 1 and 3, the pairs (1, 2) and (3, 4); one of four
        // elements has the single pair (1, 2). The bound keeps the last element out of the pairs.
        const tagDIRSOC* socket = dirPL_dirSoc(route->at(i));
        if (route->isDynamicHop(route->at(i), route->at(i + 1)) && socket != nullptr && socket->lpDir == targetSwitch)
            return true;
    }
    return false;
}

// Fills one row from the link if there is one and otherwise with proposals. A row without a
// director keeps both boxes empty and disabled, and applyRow reads the empty switch box as "no
// link address".
void CreateTWILDlg4::fillRow(int row, const TWILPathContext& path, const tagCUINTCU* link)
{
    const auto control = [&](RowControl k) { return GetDlgItem(hwnd, twillink_rowId(row, k)); };
    const std::string interfaces = ConnectionInterface(path.sourceInterface).getShortName() + " to " +
                                   ConnectionInterface(path.targetInterface).getShortName();
    SetWindowText(control(kInterfaces), interfaces.c_str());
    SetWindowText(control(kSourceCu), cuNumber(path.sourceCU).c_str());
    const HWND switches = control(kSwitch);
    const HWND addresses = control(kLinkAddress);
    SendMessage(switches, CB_RESETCONTENT, 0, 0);
    SendMessage(addresses, CB_RESETCONTENT, 0, 0);
    tagDIR* sourceSwitch = switchOf(path.sourceInterface);
    if (sourceSwitch != nullptr) {
        tagDIR* targetSwitch = switchOf(path.targetInterface);
        // With the source interface on a director, the target interface must be on one too; the
        // steps below use it unchecked.
        LOCALASSERT(targetSwitch != nullptr);
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(sourceSwitch, name, sizeof name);
        SendMessage(switches, CB_SETCURSEL,
                    static_cast<WPARAM>(addItem(switches, name, reinterpret_cast<LPARAM>(sourceSwitch))), 0);
        // Both interfaces on one director leave nothing to choose, so the single entry stays
        // selected and the box is disabled.
        if (targetSwitch == sourceSwitch) {
            EnableWindow(switches, FALSE);
        } else {
            shortNameObjectBarText(targetSwitch, name, sizeof name);
            const int second = addItem(switches, name, reinterpret_cast<LPARAM>(targetSwitch));
            EnableWindow(switches, TRUE);
            // The source's switch was added and selected first and stays the default. The target's
            // switch replaces it if the existing link runs through it, or, for a new link, if that
            // switch offers exactly one valid address and the first proposed route to it is
            // defined.
            bool useTarget = false;
            if (link != nullptr) {
                useTarget = routeUsesSwitch(link, targetSwitch);
            } else {
                std::vector<int32_t> valid;
                if (cuIntCu_getValidDLAs(path.sourceInterface, path.targetCU, path.targetInterface, targetSwitch,
                                         &valid) == 1) {
                    const std::unique_ptr<IRouteList> proposed =
                        cuIntCu_getProposedRoutes(path.sourceInterface, path.targetCU, valid.front(), targetSwitch);
                    LOCALASSERT(proposed != nullptr && proposed->size() > 0);
                    useTarget = proposed->at(0)->isDefined();
                }
            }
            if (useTarget)
                SendMessage(switches, CB_SETCURSEL, static_cast<WPARAM>(second), 0);
        }
        // Must follow the choice of the switch, because the addresses are looked up for the
        // selected one.
        fillLinkAddresses(row, path, link);
    } else {
        EnableWindow(switches, FALSE);
        EnableWindow(addresses, FALSE);
    }
    const HWND cuadd = control(kCuadd);
    SendMessage(cuadd, CB_RESETCONTENT, 0, 0);
    SendMessage(cuadd, CB_LIMITTEXT, 2, 0);
    // Offers the 256 values from "00" to "FF". The counter is wider than a byte, so it can pass
    // 0xFF and end the loop.
    for (uint32_t value = 0; value <= 0xFF; ++value)
        addItem(cuadd, hex("%2.2X", value), 0);
    // A new link gets the value its target is already known by, if there is exactly one. An
    // existing link shows its own, and stays blank if it has none, without a proposal.
    std::string cuaddText;
    if (link == nullptr)
        cuaddText = singleCuadd(path.targetCU);
    else if (link->lCUADD != TWILLINK_NONE)
        cuaddText = hex("%2.2X", static_cast<uint32_t>(link->lCUADD));
    // Sets the edit field of the drop-down directly, so a blank text is possible although the list
    // has no blank item.
    SetWindowText(cuadd, cuaddText.c_str());
    SetWindowText(control(kTargetCu), cuNumber(path.targetCU).c_str());
    for (int k = 0; k < TWILLINK_ROW_CONTROLS; ++k)
        ShowWindow(GetDlgItem(hwnd, twillink_rowId(row, k)), SW_SHOW);
}

void CreateTWILDlg4::fillLinkAddresses(int row, const TWILPathContext& path, const tagCUINTCU* link)
{
    const auto* chosen = reinterpret_cast<const tagDIR*>(selectedData(GetDlgItem(hwnd, twillink_rowId(row, kSwitch))));
    // The row must have a switch selected; fillRow calls this just for rows with a director, after
    // selecting one.
    LOCALASSERT(chosen != nullptr && chosen->hdr.type == TYPE_DIR);
    const HWND addresses = GetDlgItem(hwnd, twillink_rowId(row, kLinkAddress));
    SendMessage(addresses, CB_RESETCONTENT, 0, 0);
    std::vector<int32_t> valid;
    cuIntCu_getValidDLAs(path.sourceInterface, path.targetCU, path.targetInterface, chosen, &valid);
    for (int32_t address : valid) {
        // The address itself travels as item data, so applyRow does not have to parse the text
        // shown.
        const int index = addItem(addresses, hex("%2.2X", static_cast<uint32_t>(address)), address);
        if (link != nullptr && link->lDLA == address)
            SendMessage(addresses, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    if (valid.size() == 1)
        SendMessage(addresses, CB_SETCURSEL, 0, 0);
    // A single address is selected and locked. With several the planner chooses; with none the box
    // stays empty and applyRow refuses the row for lack of a selection.
    EnableWindow(addresses, valid.size() == 1 ? FALSE : TRUE);
}

// Runs in two modes: with write false it checks the row's fields, with write true it reads them
// again and stores the link. It returns false after telling the planner what is wrong, so the
// caller shows no message of its own.
bool CreateTWILDlg4::applyRow(int row, const TWILPathContext& path, const char* description, int32_t devn, bool write)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const int cuaddId = twillink_rowId(row, kCuadd);
    const uint32_t cuaddValue = gen_ulGetDlgItemHex(hwnd, cuaddId, &valid, &empty);
    // An empty CUADD is accepted and stored as TWILLINK_NONE; just text that is no hexadecimal
    // number is refused.
    if (!valid && !empty) {
        gen_invalidComboValue(hwnd, cuaddId);
        return false;
    }
    const int32_t cuadd = empty ? TWILLINK_NONE : static_cast<int32_t>(cuaddValue);
    int32_t address = TWILLINK_NONE;
    const HWND switches = GetDlgItem(hwnd, twillink_rowId(row, kSwitch));
    // The switch box has entries just for a path through a director. For a point-to-point path the
    // address stays TWILLINK_NONE and no selection is asked for.
    if (SendMessage(switches, CB_GETCOUNT, 0, 0) > 0) {
        const HWND addresses = GetDlgItem(hwnd, twillink_rowId(row, kLinkAddress));
        if (SendMessage(addresses, CB_GETCURSEL, 0, 0) < 0) {
            gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
            postSetFocus(twillink_rowId(row, kLinkAddress));
            return false;
        }
        address = static_cast<int32_t>(selectedData(addresses));
    }
    // Nothing in the configuration has been touched up to here, so the checking pass can run
    // outside a unit of work.
    if (!write)
        return true;
    // The address is part of the search. If the planner changes a link from 1A to 1B, the old link
    // is not found here, a new one is created unless one with 1B exists, and onWizFinish deletes
    // the old one because it is not among the links kept.
    tagCUINTCU* link = cuIntCu_find(path.sourceInterface, path.targetCU, address);
    if (link == nullptr)
        link = cuIntCu_create(path.sourceInterface, path.targetCU->lpCtrlunit);
    cuIntCu_setDLA(link, address);
    // The source control unit is joined again just when it differs, and the old join is undone
    // first. A path without a source control unit leaves the link unjoined.
    if (cuIntCu_getSourceHCu(link) != path.sourceCU) {
        if (cuIntCu_getSourceHCu(link) != nullptr)
            cuIntCu_unjoinFromSourceCu(link);
        if (path.sourceCU != nullptr && path.sourceCU->lpCtrlunit != nullptr)
            cuIntCu_joinToSourceCu(link, path.sourceCU->lpCtrlunit);
    }
    cuIntCu_setCUADD(link, cuadd);
    cuIntCu_setDEVN(link, devn);
    cuIntCu_setDescription(link, description);
    // Collected for onWizFinish, which keeps these links when it removes the others of an edited
    // connection.
    data_->links.push_back(link);
    return true;
}

LRESULT CreateTWILDlg4::onWizFinish(PSHNOTIFY*)
{
    // An earlier refused Finish may have left links here.
    data_->links.clear();
    const std::string description = gen_GetDlgItemString(hwnd, TWILLINK_IDC_DESCRIPTION);
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t devnValue = gen_ulGetDlgItemHex(hwnd, TWILLINK_IDC_DEVN, &valid, &empty);
    // For Finish a nonzero result keeps the wizard open, so 1 is used here and 0 lets it close.
    const auto stay = [this] {
        setMessageResult(1);
        return 1;
    };
    if (!valid && !empty) {
        gen_invalidComboValue(hwnd, TWILLINK_IDC_DEVN);
        return stay();
    }
    const int32_t devn = empty ? TWILLINK_NONE : static_cast<int32_t>(devnValue);
    // Checks the whole page before the unit of work starts, so a bad value in the third row is
    // reported before the first two have been written.
    for (size_t r = 0; r < data_->rows.size(); ++r)
        if (!applyRow(static_cast<int>(r), data_->rows[r], description.c_str(), devn, false))
            return stay();
    if (!uow_start(__FILE_NAME__, __LINE__))
        return stay();
    // The same fields passed the checks a moment ago, so a refusal now is a broken assumption and
    // not a planner's mistake.
    for (size_t r = 0; r < data_->rows.size(); ++r)
        LOCALASSERT(applyRow(static_cast<int>(r), data_->rows[r], description.c_str(), devn, true));
    if (data_->connection != nullptr) {
        // Links beyond the eighth were never offered as rows: they stay.
        const std::set<const tagCUINTCU*> kept(data_->links.begin(), data_->links.end());
        // A copy, because deleting links may change the connection's own list during the loop.
        const std::vector<tagCUINTCU*> offered = data_->connection->getLinks();
        for (size_t i = 0; i < offered.size() && i < TWILLINK_MAX_ROWS; ++i)
            if (kept.count(offered[i]) == 0)
                cuIntCu_delete(offered[i]);
    }
    uow_markForBuild();
    if (!uow_end(RingString(MSGID_CREATE_TWIL_CONNECTION))) {
        // The unit did not complete, so the links gathered in it must not be taken for a result.
        data_->links.clear();
        return stay();
    }
    setMessageResult(0);
    return 1;
}

// The create and edit forms pass on different help ids and nothing else; whether links are edited
// is decided by data_->connection.
CreateTWILDlg4_asCreate::CreateTWILDlg4_asCreate(TWILWizardData* data) : CreateTWILDlg4(TWIL_LINKS_HELP, data) {}

CreateTWILDlg4_asEdit::CreateTWILDlg4_asEdit(TWILWizardData* data) : CreateTWILDlg4(TWIL_EDIT_LINKS_HELP, data) {}

namespace {

PlatDialog linksPage(int id, const char* caption)
{
    // The switch box uses this style without CBS_SORT, so its entries stay in the order fillRow
    // adds them, the source's director first. The address and CUADD boxes are sorted.
    constexpr DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    return twil_pageTemplate(
        id, caption,
        {
            DlgLText("Fill in the remaining parameters for each link in the connection", -1, 7, 7, 392, 10),
            DlgLText("Interfaces", -1, 7, 20, 165, 26),
            DlgLText("Source control unit", -1, 175, 20, 34, 26),
            DlgLText("Dynamic switch", -1, 212, 20, 66, 26),
            DlgLText("Link address", -1, 281, 20, 36, 26),
            DlgLText("CUADD", -1, 320, 20, 36, 26),
            DlgLText("Target control unit", -1, 359, 20, 40, 26),
            DlgLText("", TWILLINK_IDC_INTERFACES, 7, 50, 165, 10),
            DlgLText("", TWILLINK_IDC_SOURCE_CU, 175, 50, 34, 10),
            DlgComboBox(TWILLINK_IDC_SWITCH, 212, 48, 66, 80, list),
            DlgComboBox(TWILLINK_IDC_LINK_ADDRESS, 281, 48, 36, 80, list | CBS_SORT | CBS_UPPERCASE),
            DlgComboBox(TWILLINK_IDC_CUADD, 320, 48, 36, 80,
                        CBS_DROPDOWN | CBS_SORT | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP),
            DlgLText("", TWILLINK_IDC_TARGET_CU, 359, 50, 40, 10),
            DlgLText("", TWILLINK_IDC_NEXT_ROW, 7, 64, 165, 10),
            DlgLText("Description", -1, 7, 164, 60, 10),
            DlgEditText(TWILLINK_IDC_DESCRIPTION, 70, 162, 329, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("DEVN (for TWILSPAN commands)", -1, 7, 182, 130, 10),
            DlgComboBox(TWILLINK_IDC_DEVN, 140, 180, 50, 80,
                        CBS_DROPDOWN | CBS_SORT | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP),
        });
}

} // namespace

void twillink_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, linksPage(TWIL_LINKS_PAGE, "Create TWIL Connection"));
    plat_registerDialog(module, linksPage(TWIL_EDIT_LINKS_PAGE, TWIL_EDIT_CAPTION));
}
