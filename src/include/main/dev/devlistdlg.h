// The device list ("DEVICE_LIST"): the object list of the devices, one row
// per range of consecutive devices that expands into its devices, the cells
// of a range row marked "*" where its devices differ; its own Delete (of
// whole ranges), column chooser ("CHOOSE_DEVICE_COLUMNS", the device number
// always first) and "Change &SCHS".
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/choosecols.h"
#include "main/devlistcache.h"
#include "main/objlistdlg.h"

class ExpandableListView;
struct tagHDEV;

constexpr char DEVLIST_DIALOG[] = "DEVICE_LIST";
constexpr char DEVCOLS_DIALOG[] = "CHOOSE_DEVICE_COLUMNS";
constexpr int32_t DEVLIST_HELP = 5623;
constexpr int32_t DEVCOLS_HELP = 5624;
constexpr int DEVLIST_IDC_CHANGE_SCHS = 3019;
constexpr int DEVCOLS_IDC_ALWAYS = 3034;

class DeviceListDialog : public ObjectListDialog {
public:
    DeviceListDialog();

    // Runs "DEVICE_LIST" with one action of the two (both or none is an
    // internal failure); true when it ended with a non-zero result.
    bool setUp(HWND parent, const RecordType* type, const char* title, ObjectListEdit edit, ObjectListLocate locate);

    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    void handleListViewNotification(int code) override;
    void reloadObjects() override;
    void resort() override;
    void showCount() override;
    // Only with no objects to add or drop: the ranges without the freed
    // devices.
    void updateObjects(OCL added, OCL drop) override;
    bool saveList() override;

    DeviceListCache& getDeviceCache() { return devices_; }
    // The devices of the selected rows, each once: a range row stands for
    // its whole range.
    void selectedDevices(OclTemplate<tagHDEV>& devices) const;

private:
    ExpandableListView& view() const;
    const char* cellText(const void* object, int column) const;
    void deleteDevices();
    void chooseDeviceColumns();
    void changeSubchannelSets();

    DeviceListCache& devices_;
};

class ChooseDeviceColumnsDialog : public ChooseColumnsDialog {
public:
    ChooseDeviceColumnsDialog() : ChooseColumnsDialog(DEVCOLS_HELP) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;
    bool isColumnChosen(int32_t field) override;
    // True when the user confirmed.
    bool run(HWND parent, FilterContext* context) override;
};

// At the library's start-up.
void devlist_registerListTemplates(HINSTANCE module);
