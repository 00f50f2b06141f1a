// Template 508: the devices of a new partition's processor or channel
// subsystem whose explicit candidate lists name one of its partitions; the
// ones the user includes get the new partition too, on OK, inside the
// caller's unit of work.
#include "main/devcre1.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "devdlgs.h"
#include "di/gen.h"
#include "di/hdevupdate.h"
#include "di/hiterat.h"
#include "di/objname.h"
#include "di/sort.h"
#include "hi/hpart.h"
#include "main/dlgtemplate.h"
#include "main/listview.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t ECL_WAIT_CURSOR = 32514;
// The partition joins the explicit candidate lists of the given devices;
// the others keep theirs.
constexpr uint32_t ECL_ADD_ONLY = 1;

struct EclColumn {
    const char* title;
    int width;
};
const EclColumn kColumns[] = {{"ID", 34}, {"Type", 36}, {"Explicit Candidate List", 120}, {"", 130}};
constexpr int COLUMN_ID = 0;
constexpr int COLUMN_TYPE = 1;
constexpr int COLUMN_LIST = 2;
constexpr int COLUMN_INCLUDED = 3;

class IODeviceListExplicitCandidateDialog : public WinDialog {
public:
    explicit IODeviceListExplicitCandidateDialog(tagHPART* part) : WinDialog(DEVCRE1_ECL_HELP, 0), part_(part) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;
    LRESULT onOK() override;
    virtual std::vector<tagHDEV*> getSelectedDevices() const;
    virtual std::vector<tagHDEV*> getListedDevices() const;
    virtual void updateButtons();
    virtual void setIncluded(const std::vector<tagHDEV*>& devices, bool included);
    virtual std::vector<tagHDEV*> getIncludedDevices() const;

private:
    std::string cellText(const tagHDEV* device, int column) const;
    // The partitions of the device's explicit list in the dialog's
    // processor or channel subsystem, by id.
    std::string listText(const tagHDEV* device) const;

    ListView* list_ = nullptr;
    tagHPART* part_;
    std::set<tagHDEV*> included_;
    std::string cell_;
};

std::vector<tagHDEV*> IODeviceListExplicitCandidateDialog::getListedDevices() const
{
    ScopedCursor wait(ECL_WAIT_CURSOR);
    tagHCP* hcp = HPart_getHCP(part_);
    OclTemplate<tagDEVICE> physical(64);
    HCP_deviceSet(hcp, physical.getOclRef());
    OclTemplate<tagHDEV> listed(physical.size() + 1);
    std::set<tagHDEV*> seen;
    for (tagDEVICE* device : physical.toVector()) {
        tagHDEV* hdev = device->lpHDev;
        if (hdev == nullptr || !seen.insert(hdev).second)
            continue;
        OclTemplate<tagHPART> ecl(8);
        HDev_HPartECLSet(hdev, ecl.getOclRef());
        const std::vector<tagHPART*> parts = ecl.toVector();
        if (std::any_of(parts.begin(), parts.end(), [hcp](tagHPART* p) { return HPart_getHCP(p) == hcp; }))
            listed.add(hdev);
    }
    sort_HDevSetById(listed.getOcl());
    return listed.toVector();
}

std::vector<tagHDEV*> IODeviceListExplicitCandidateDialog::getSelectedDevices() const
{
    std::vector<tagHDEV*> chosen;
    for (int row : list_->getSelectedIndexVector())
        chosen.push_back(reinterpret_cast<tagHDEV*>(list_->getItemData(row)));
    return chosen;
}

std::vector<tagHDEV*> IODeviceListExplicitCandidateDialog::getIncludedDevices() const
{
    return std::vector<tagHDEV*>(included_.begin(), included_.end());
}

void IODeviceListExplicitCandidateDialog::setIncluded(const std::vector<tagHDEV*>& devices, bool included)
{
    ScopedCursor wait(ECL_WAIT_CURSOR);
    for (tagHDEV* device : devices) {
        if (included)
            included_.insert(device);
        else
            included_.erase(device);
    }
    list_->repaint();
    updateButtons();
}

void IODeviceListExplicitCandidateDialog::updateButtons()
{
    ScopedCursor wait(ECL_WAIT_CURSOR);
    const bool any = list_->getSelectionCount() > 0;
    EnableWindow(GetDlgItem(hwnd, DEVLIST_IDC_INCLUDE), any ? TRUE : FALSE);
    EnableWindow(GetDlgItem(hwnd, DEVLIST_IDC_EXCLUDE), any ? TRUE : FALSE);
}

BOOL IODeviceListExplicitCandidateDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    char text[RINGSTRING_SIZE] = {};
    GetDlgItemText(hwnd, DEVLIST_IDC_ECL_TEXT, text, sizeof text);
    char formatted[RINGSTRING_SIZE] = {};
    std::snprintf(formatted, sizeof formatted, text, part_->szName);
    SetDlgItemText(hwnd, DEVLIST_IDC_ECL_TEXT, formatted);
    list_ = dynamic_cast<ListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, DEVLIST_IDC_LIST)));
    LOCALASSERT(list_ != nullptr);
    list_->removeAllColumns();
    const std::string includeTitle = std::string("Include ") + part_->szName + " in ECL";
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
        list_->addColumn(c == COLUMN_INCLUDED ? includeTitle.c_str() : kColumns[c].title, kColumns[c].width, DT_LEFT);
    list_->setHeaderButtons(false);
    list_->loadColumnWidths(DEVCRE1_ECL_LIST_NAME);
    list_->setMultipleSelection(true);
    {
        ListViewQuietRows quiet(*list_);
        list_->removeAllItems();
        for (tagHDEV* device : getListedDevices())
            list_->addItem(reinterpret_cast<ListView::Item>(device), true);
    }
    list_->setTopIndex(0);
    updateButtons();
    return TRUE;
}

std::string IODeviceListExplicitCandidateDialog::listText(const tagHDEV* device) const
{
    tagHCP* hcp = HPart_getHCP(part_);
    OclTemplate<tagHPART> ecl(8);
    HDev_HPartECLSet(device, ecl.getOclRef());
    OclTemplate<tagHPART> own(ecl.size() + 1);
    for (tagHPART* part : ecl.toVector())
        if (HPart_getHCP(part) == hcp)
            own.add(part);
    sort_HPartSetByID(own.getOcl());
    std::string text;
    for (tagHPART* part : own.toVector())
        text += (text.empty() ? "" : ",") + std::string(part->szName);
    return text;
}

std::string IODeviceListExplicitCandidateDialog::cellText(const tagHDEV* device, int column) const
{
    char text[64] = {};
    switch (column) {
    case COLUMN_ID:
        std::snprintf(text, sizeof text, "%04lX", static_cast<unsigned long>(device->ulDevId >> 16));
        return text;
    case COLUMN_TYPE:
        return device->szDevModel[0] == '\0' ? std::string(device->szDevUnit)
                                             : std::string(device->szDevUnit) + "-" + device->szDevModel;
    case COLUMN_LIST:
        return listText(device);
    case COLUMN_INCLUDED:
        return included_.count(const_cast<tagHDEV*>(device)) != 0 ? "Yes" : "No";
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
        return "";
    }
}

LRESULT IODeviceListExplicitCandidateDialog::onCommand(int id, HWND controlWindow, int code)
{
    switch (id) {
    case DEVLIST_IDC_LIST:
        if (code == HLVN_GETTEXT) {
            cell_ = cellText(reinterpret_cast<const tagHDEV*>(list_->getNotifyItem()), list_->getNotifyColumn());
            list_->setNotifyText(cell_.c_str());
        } else if (code == HLVN_SELCHANGE) {
            updateButtons();
        }
        return 1;
    case DEVLIST_IDC_INCLUDE:
    case DEVLIST_IDC_EXCLUDE: {
        const std::vector<tagHDEV*> chosen = getSelectedDevices();
        if (chosen.empty()) {
            gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
            return 1;
        }
        setIncluded(chosen, id == DEVLIST_IDC_INCLUDE);
        return 1;
    }
    default:
        return WinDialog::onCommand(id, controlWindow, code);
    }
}

LRESULT IODeviceListExplicitCandidateDialog::onOK()
{
    ScopedCursor wait(ECL_WAIT_CURSOR);
    if (included_.empty()) {
        EndDialog(hwnd, IDOK);
        return 0;
    }
    // The include set in device-number order, so that the request does not
    // hang on where the records stand.
    OclTemplate<tagHDEV> devices(static_cast<int32_t>(included_.size()) + 1);
    for (tagHDEV* device : getIncludedDevices())
        devices.add(device);
    sort_HDevSetById(devices.getOcl());
    OclTemplate<tagHCP> hcps(1);
    hcps.add(HPart_getHCP(part_));
    OclTemplate<tagHPART> partitions(1);
    partitions.add(part_);
    const bool set = HDev_setHPartConnections(devices.getOcl(), hcps.getOcl(), partitions.getOcl(), ECL_ADD_ONLY, hwnd);
    EndDialog(hwnd, set ? IDOK : 0);
    return 0;
}

PlatDialog eclTemplate()
{
    constexpr int w = 64;
    constexpr int h = 14;
    return PlatDialog{nullptr,
                      static_cast<UINT>(DEVCRE1_ECL_DIALOG),
                      "I/O Devices with Explicit Candidate Lists",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      420,
                      210,
                      {
                          DlgLText("Select the I/O de&vice(s) that should be granted access to partition %s.",
                                   DEVLIST_IDC_ECL_TEXT, 7, 7, 334, 8),
                          DlgControl("", DEVLIST_IDC_LIST, "ListView", WS_BORDER | WS_TABSTOP, 7, 19, 334, 184),
                          DlgDefPushButton("OK", IDOK, 349, 7, w, h, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 349, 25, w, h, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 349, 43, w, h, WS_TABSTOP),
                          DlgPushButton("&Include in ECL", DEVLIST_IDC_INCLUDE, 349, 67, w, h, WS_TABSTOP),
                          DlgPushButton("&Exclude from ECL", DEVLIST_IDC_EXCLUDE, 349, 85, w, h, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void devlistecl_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, eclTemplate());
}

int32_t devcre1_runExplicitCandidateList(HWND owner, tagHPART* part)
{
    RECORD_CHECK(part, TYPE_HPART);
    ListView::registerClass();
    IODeviceListExplicitCandidateDialog dialog(part);
    return dialog.doModal(owner, DEVCRE1_ECL_DIALOG) ? IDOK : 0;
}
