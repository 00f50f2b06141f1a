// "DEVICE_LIST": the template, the ranges fed to the expandable list view,
// the cells of range rows with their "*" marks, the count of devices, the
// update after a change, Save As, Delete and Columns.
#include "main/dev/devlistdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/hchpidattr.h"
#include "di/nodedesc.h"
#include "main/delete.h"
#include "main/dev/schs.h"
#include "main/explb.h"
#include "main/explistview.h"
#include "main/headerlistview.h"
#include "main/savedlist.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace {

constexpr int32_t MSG_DEVICES_LISTED = 4810;
constexpr int32_t kDevListCountRoom = 64;
constexpr short kDevListButtonX = 298;
constexpr short kObjListButtonWidth = 46;
constexpr short kDevListButtonWidth = 56;

int32_t vlaCount(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

bool sameControlUnits(const tagHDEV* a, const tagHDEV* b)
{
    if (vlaCount(a->vlaHCus) == 0 || vlaCount(b->vlaHCus) == 0)
        return vlaCount(a->vlaHCus) == vlaCount(b->vlaHCus);
    return vla_isEquivalentTo(a->vlaHCus, b->vlaHCus) != 0;
}

std::vector<const tagHOPSYS*> osConfigsOf(const tagHDEV* device)
{
    std::vector<const tagHOPSYS*> configs;
    for (int32_t i = 0; i < vlaCount(device->vlaDevOpsysLinks); ++i)
        configs.push_back(reinterpret_cast<const tagHDEVOS*>(vla_get(device->vlaDevOpsysLinks, i))->lpHOpsys);
    return configs;
}

bool sameOsConfigs(const tagHDEV* a, const tagHDEV* b)
{
    const std::vector<const tagHOPSYS*> first = osConfigsOf(a);
    const std::vector<const tagHOPSYS*> second = osConfigsOf(b);
    if (first.size() != second.size())
        return false;
    return std::all_of(first.begin(), first.end(), [&](const tagHOPSYS* opsys) {
        return std::find(second.begin(), second.end(), opsys) != second.end();
    });
}

std::vector<intptr_t> imagesOf(const tagHDEV* device)
{
    OclTemplate<void> images(16);
    HDev_imageAllSet(device, images.getOclRef());
    std::vector<intptr_t> members;
    for (int32_t i = 0; i < images.size(); ++i)
        members.push_back(ocl_at(images.getOcl(), i));
    std::sort(members.begin(), members.end());
    return members;
}

std::string nedIdentifier(const tagHDEV* device)
{
    return reinterpret_cast<const BaseDescriptor*>(device->abNodeDescriptor)->getIdentifierStr();
}

// Whether the two devices differ in the field, by the field's meaning
// where its text would not tell.
bool devicesDiffer(const RecordField* field, const tagHDEV* a, const tagHDEV* b)
{
    const char* name = field->getName();
    if (std::strcmp(name, "Control units") == 0)
        return !sameControlUnits(a, b);
    if (std::strcmp(name, "OS Configs") == 0)
        return !sameOsConfigs(a, b);
    if (std::strcmp(name, "Images") == 0)
        return imagesOf(a) != imagesOf(b);
    if (std::strcmp(name, "NED WWID") == 0)
        return nedIdentifier(a) != nedIdentifier(b);
    // The value may be a scratch text: the first is copied before the
    // second is asked for.
    const std::string first = field->getTextValue(a);
    return first != field->getTextValue(b);
}

// The list's child rows, from the cache that was filled last.
int32_t devlistChildren(ExplbObject object, int32_t level, OCL* children)
{
    const DeviceListCache* cache = DeviceListCache::processWide();
    if (cache == nullptr || level > 0)
        return 0;
    if (level < 0) {
        for (int32_t r = 0; r < cache->getRangeCount(); ++r)
            *children = ocl_add(*children, reinterpret_cast<intptr_t>(cache->getRangeMember(r, 0)));
        return cache->getRangeCount();
    }
    const int32_t range = cache->indexOfRange(reinterpret_cast<const tagHDEV*>(object));
    const int32_t size = range >= 0 ? cache->getRangeSize(range) : 0;
    if (size < 2)
        return 0;
    for (int32_t m = 0; m < size; ++m)
        *children = ocl_add(*children, reinterpret_cast<intptr_t>(cache->getRangeMember(range, m)));
    return size;
}

PlatDialog devlistTemplate()
{
    PlatDialog dialog = objlist_template(DEVLIST_DIALOG, 0,
                                         {
                                             DlgDefPushButton("OK", IDOK, 298, 4, 46, 14, WS_TABSTOP),
                                             objlist_button("Cancel", IDCANCEL, 22),
                                             objlist_button("&Help", IDC_DIALOG_HELP, 40),
                                             objlist_button("&Columns...", OBJLIST_IDC_COLUMNS, 62),
                                             objlist_button("&Delete", OBJLIST_IDC_DELETE, 80, false),
                                             objlist_button("Change &SCHS", DEVLIST_IDC_CHANGE_SCHS, 98),
                                             objlist_useFilter(120),
                                             objlist_button("&Filter...", OBJLIST_IDC_FILTER, 134),
                                             objlist_button("&Refresh", OBJLIST_IDC_REFRESH, 152),
                                             objlist_button("Save &As...", OBJLIST_IDC_SAVE_AS, 170),
                                             objlist_count(192),
                                         });
    // The list is the expandable view: rows are ranges that open.
    dialog.items.front().className = "ExpListView";
    // The right-hand column is wider than the other lists': "Change SCHS"
    // needs the room.
    for (PlatDialogItem& item : dialog.items)
        if (item.x == kDevListButtonX)
            item.cx = kDevListButtonWidth;
    dialog.cx = static_cast<short>(dialog.cx + kDevListButtonWidth - kObjListButtonWidth);
    return dialog;
}

PlatDialog devcolsTemplate()
{
    PlatDialog dialog = choosecols_template();
    dialog.name = DEVCOLS_DIALOG;
    for (PlatDialogItem& item : dialog.items) {
        if (item.id == CHOOSECOLS_IDC_INCLUDE) {
            item.y = static_cast<short>(item.y + 10);
            item.cy = static_cast<short>(item.cy - 10);
        }
    }
    dialog.items.push_back(DlgLText("ID (always included)", DEVCOLS_IDC_ALWAYS, 182, 17, 108, 8));
    return dialog;
}

} // namespace

void devlist_registerListTemplates(HINSTANCE module)
{
    plat_registerDialog(module, devlistTemplate());
    plat_registerDialog(module, devcolsTemplate());
}

DeviceListDialog::DeviceListDialog()
    : ObjectListDialog(DEVLIST_HELP, new DeviceListCache), devices_(static_cast<DeviceListCache&>(*cache_))
{
}

bool DeviceListDialog::setUp(HWND parent, const RecordType* type, const char* title, ObjectListEdit edit,
                             ObjectListLocate locate)
{
    LOCALASSERT((edit == nullptr) != (locate == nullptr));
    store(type, title, edit, locate);
    return doModal(parent, DEVLIST_DIALOG);
}

ExpandableListView& DeviceListDialog::view() const
{
    auto* view = dynamic_cast<ExpandableListView*>(listView_);
    LOCALASSERT(view != nullptr);
    return *view;
}

LRESULT DeviceListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case OBJLIST_IDC_DELETE:
        deleteDevices();
        return 1;
    case OBJLIST_IDC_COLUMNS:
        chooseDeviceColumns();
        return 1;
    case DEVLIST_IDC_CHANGE_SCHS:
        changeSubchannelSets();
        return 1;
    default:
        return ObjectListDialog::onCommand(id, controlWindow, notificationCode);
    }
}

void DeviceListDialog::handleListViewNotification(int code)
{
    if (code != HLVN_GETTEXT) {
        ObjectListDialog::handleListViewNotification(code);
        return;
    }
    listView_->setNotifyText(
        cellText(reinterpret_cast<const void*>(listView_->getNotifyItem()), listView_->getNotifyColumn()));
}

const char* DeviceListDialog::cellText(const void* object, int column) const
{
    static std::string text;
    const RecordType* type = context_.getRecordType();
    if (object == nullptr || listedObjectFreed(type, object) || column < 0 || column >= context_.getColumnCount())
        return "";
    const RecordField* field = type->getField(context_.getColumn(column));
    const auto* device = static_cast<const tagHDEV*>(object);
    if (view().getNotifyLevel() > 0)
        return field->getTextValue(device);
    const int32_t range = devices_.indexOfRange(device);
    LOCALASSERT(range >= 0);
    const int32_t size = devices_.getRangeSize(range);
    if (context_.getColumn(column) == 0) {
        text = field->getTextValue(device);
        if (size > 1)
            text += "," + std::to_string(size);
        return text.c_str();
    }
    bool differs = false;
    for (int32_t m = 1; m < size && !differs; ++m) {
        const tagHDEV* other = devices_.getRangeMember(range, m);
        differs = !listedObjectFreed(type, other) && devicesDiffer(field, device, other);
    }
    text = std::string(differs ? "*" : "") + field->getTextValue(device);
    return text.c_str();
}

void DeviceListDialog::reloadObjects()
{
    {
        ListViewQuietRows quiet(*listView_);
        devices_.collect(context_);
        devices_.makeProcessWide();
        // Room for every range and every device, all of them expanded.
        explb_setMaxItems(std::max(explb_maxItems(), devices_.getRangeCount() + devices_.getDeviceCount() + 1));
        view().fill(devlistChildren);
        objlist_showSortIndicator(*listView_, context_);
        showCount();
    }
    gen_cmdisable(hwnd, OBJLIST_IDC_REFRESH);
}

void DeviceListDialog::resort()
{
    ListViewQuietRows quiet(*listView_);
    devices_.sortBy(context_);
    devices_.makeProcessWide();
    view().fill(devlistChildren);
    objlist_showSortIndicator(*listView_, context_);
}

void DeviceListDialog::showCount()
{
    char text[kDevListCountRoom];
    std::snprintf(text, sizeof text, RingString(MSG_DEVICES_LISTED), static_cast<long>(devices_.getDeviceCount()));
    SetDlgItemText(hwnd, OBJLIST_IDC_COUNT, text);
}

void DeviceListDialog::updateObjects(OCL added, OCL drop)
{
    LOCALASSERT(added == nullptr && drop == nullptr);
    {
        ListViewQuietRows quiet(*listView_);
        devices_.regroup();
        devices_.makeProcessWide();
        explb_refill(listView_->getListBox(), -1);
        showCount();
    }
    gen_cmenable(hwnd, OBJLIST_IDC_REFRESH);
}

bool DeviceListDialog::saveList()
{
    SavedDeviceFilteredList list(context_, devices_);
    return list.saveToTextFile(hwnd);
}

void DeviceListDialog::selectedDevices(OclTemplate<tagHDEV>& devices) const
{
    std::unordered_set<const tagHDEV*> taken;
    const auto take = [&](const tagHDEV* device) {
        if (taken.insert(device).second)
            devices.add(const_cast<tagHDEV*>(device));
    };
    const ExpandableListView& rows = view();
    for (int row : rows.getSelectedIndexVector()) {
        const auto* device = reinterpret_cast<const tagHDEV*>(rows.getItemData(row));
        if (device == nullptr)
            continue;
        const int32_t range = rows.getItemLevel(row) == 0 ? devices_.indexOfRange(device) : -1;
        if (range < 0) {
            take(device);
            continue;
        }
        for (int32_t m = 0; m < devices_.getRangeSize(range); ++m)
            take(devices_.getRangeMember(range, m));
    }
}

void DeviceListDialog::deleteDevices()
{
    {
        OclTemplate<tagHDEV> devices(listView_->getSelectionCount() + 1);
        selectedDevices(devices);
        if (delete_deleteObjects(hwnd, devices.getOcl())) {
            cancelToClose();
            updateObjects(nullptr, nullptr);
        }
    }
    onSelChange();
}

void DeviceListDialog::chooseDeviceColumns()
{
    ChooseDeviceColumnsDialog dialog;
    const ObjectListColumnChoice choice = objlist_chooseColumns(dialog, hwnd, *listView_, context_);
    if (choice.chosen)
        buildColumns();
    if (choice.resort)
        resort();
}

void DeviceListDialog::changeSubchannelSets()
{
    if (listView_->getSelectionCount() == 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    bool noDeepData = false;
    bool changed = false;
    {
        OclTemplate<tagHDEV> devices(listView_->getSelectionCount() + 1);
        selectedDevices(devices);
        changed = devlist_changeSchs(hwnd, devices.getOcl(), &noDeepData);
    }
    if (noDeepData) {
        onCancel();
        return;
    }
    if (changed) {
        cancelToClose();
        updateObjects(nullptr, nullptr);
    }
    onSelChange();
}

bool ChooseDeviceColumnsDialog::run(HWND parent, FilterContext* context)
{
    context_ = context;
    recordType_ = context->getRecordType();
    doModal(parent, DEVCOLS_DIALOG);
    return !cancelled_;
}

BOOL ChooseDeviceColumnsDialog::onInitDialog(HWND focusControl)
{
    const BOOL result = ChooseColumnsDialog::onInitDialog(focusControl);
    // The device number always stands first: it is in neither list.
    for (int list : {CHOOSECOLS_IDC_INCLUDE, CHOOSECOLS_IDC_EXCLUDE}) {
        const int count = static_cast<int>(SendDlgItemMessage(hwnd, list, LB_GETCOUNT, 0, 0));
        for (int i = count - 1; i >= 0; --i)
            if (SendDlgItemMessage(hwnd, list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 0)
                SendDlgItemMessage(hwnd, list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    }
    updateControls();
    return result;
}

bool ChooseDeviceColumnsDialog::isColumnChosen(int32_t field)
{
    return field == 0 || ChooseColumnsDialog::isColumnChosen(field);
}

LRESULT ChooseDeviceColumnsDialog::onOK()
{
    std::vector<int32_t> fields{0};
    const int count = static_cast<int>(SendDlgItemMessage(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && static_cast<int32_t>(fields.size()) < FILTER_MAX_FIELDS; ++i)
        fields.push_back(static_cast<int32_t>(
            SendDlgItemMessage(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    context_->setColumns(static_cast<int32_t>(fields.size()), fields.data());
    EndDialog(hwnd, IDOK);
    return 0;
}
