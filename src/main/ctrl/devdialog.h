// What the three device dialogs share: the class filter, the type combo
// filled from the control units' allowed types or the host's proposals for
// the filter's class, the remote-copy usage combo that keeps only the code
// chosen, and the templates' common rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>
#include <plat/res.h>

#include "main/windialog.h"
#include "objs/records.h"

// What the fields take.
constexpr int32_t DEVCRE_TYPE_MODEL_SIZE = 13;
constexpr int32_t DEVCRE_DESCRIPTION_SIZE = 32;
constexpr int32_t DEVCRE_SERIAL_SIZE = 10;
constexpr int32_t DEVCRE_VOLSER_SIZE = 6;
constexpr int32_t DEVCRE_USAGE_SIZE = 1;

class DeviceDialog : public WinDialog {
public:
    DeviceDialog(int32_t help, int32_t accessKind) : WinDialog(help, accessKind) {}

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

    // The filter filled on "All", the type and usage combos promptable, the
    // usage combo disabled where the host lacks remote-copy usages.
    void prepareCombos();
    // The filter on the device class (the host's value).
    void selectClass(uint32_t value);
    // The type combo's list comes from these control units' allowed types
    // when there are any, else from the host's proposals for the class.
    void offerTypesOf(std::vector<const tagHCU*> controlUnits) { typeSources_ = std::move(controlUnits); }
    // A text of the dialog, trimmed and cut to `size` characters.
    std::string read(int id, int32_t size) const;

private:
    std::string class_ = "0";
    std::vector<const tagHCU*> typeSources_;
};

// The rows of 3002, 603 and 607 from `top` down, each label left of its
// field; the usage row at `top`.
constexpr int DEVDIALOG_ROW = 18;
std::vector<PlatDialogItem> devdialog_commonRows(int top);
std::vector<PlatDialogItem> devdialog_usageRow(int top);

void devcreate_registerTemplates(HINSTANCE module);
void devedit_registerTemplate(HINSTANCE module);
