#include "unitrows.h"

#include <algorithm>
#include <cstdio>

#include "di/objname.h"
#include "objs/msgcat.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "strsmall.h"

namespace {

constexpr uint32_t UNIT_ROW_FLAG_SET = 'Y';

uint32_t unitRowDeviceNumber(const tagDEVICE* device)
{
    return device->lpHDev != nullptr ? device->lpHDev->ulDevId >> 16 : 0;
}

std::string unitRowNumber(uint32_t number)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(number & 0xFFFF));
    return text;
}

std::string unitRowExtraText(const tagHDEV* hdev)
{
    if (hdev->eMultExpFlag == UNIT_ROW_FLAG_SET)
        return "   Mult";
    std::string text = "   Group";
    for (int32_t i = 0; hdev->vlaExposures != nullptr && i < vla_size(hdev->vlaExposures); ++i)
        text += " " + unitRowNumber(static_cast<uint32_t>(vla_get(hdev->vlaExposures, i)) >> 16);
    return text;
}

} // namespace

std::vector<UnitRow> unitrows_build(const tagHOS* hos)
{
    std::vector<UnitRow> rows;
    for (tagUNIT* unit : strsmall_units(hos)) {
        rows.push_back(UnitRow{unit, nullptr, false});
        std::vector<tagDEVICE*> devices;
        for (int32_t i = 0; i < vla_size(unit->vlaDevices); ++i)
            devices.push_back(reinterpret_cast<tagDEVICE*>(vla_get(unit->vlaDevices, i)));
        std::stable_sort(devices.begin(), devices.end(), [](const tagDEVICE* a, const tagDEVICE* b) {
            return unitRowDeviceNumber(a) < unitRowDeviceNumber(b);
        });
        for (tagDEVICE* device : devices) {
            rows.push_back(UnitRow{nullptr, device, false});
            const tagHDEV* hdev = device->lpHDev;
            if (hdev != nullptr &&
                (hdev->eMultExpFlag == UNIT_ROW_FLAG_SET || hdev->eGroupDevFlag == UNIT_ROW_FLAG_SET))
                rows.push_back(UnitRow{nullptr, device, true});
        }
    }
    return rows;
}

std::string unitrows_text(const UnitRow& row)
{
    if (row.unit != nullptr) {
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(row.unit, name, sizeof name);
        return std::string(name) + "\t\t\t" + row.unit->szSerial;
    }
    const tagHDEV* hdev = row.device->lpHDev;
    if (hdev == nullptr)
        return {};
    if (row.extra)
        return "\t" + unitRowExtraText(hdev);
    std::string type = hdev->szDevUnit;
    if (hdev->szDevModel[0] != '\0')
        type += std::string("-") + hdev->szDevModel;
    return "\t" + unitRowNumber(hdev->ulDevId >> 16) + "\t" + type + "\t" + hdev->szSerial;
}

std::vector<tagDEVICE*> unitrows_devicesOf(const std::vector<UnitRow>& rows, const std::vector<int>& picked)
{
    std::vector<tagDEVICE*> devices;
    for (int r : picked) {
        if (r < 0 || static_cast<size_t>(r) >= rows.size() || rows[static_cast<size_t>(r)].device == nullptr)
            continue;
        tagDEVICE* device = rows[static_cast<size_t>(r)].device;
        if (std::find(devices.begin(), devices.end(), device) == devices.end())
            devices.push_back(device);
    }
    return devices;
}
