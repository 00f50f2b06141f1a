// The reports of the OS configuration, EDT and esoteric-group copies: what
// was made, with the device ranges of the new configuration and of each
// group. Host names are only ever arguments of the formats.
#include <string>
#include <vector>

#include "di/devrnge.h"
#include "di/hitext.h"
#include "di/sort.h"
#include "hi/hedt.h"
#include "hi/hopsys.h"
#include "main/opsys/moscfg.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"

#include "copyospages.h"
#include "opsysdlgs.h"

namespace {

template <class T> std::vector<T*> vlaRecords(tagVLA* vla)
{
    std::vector<T*> records;
    for (int32_t i = 0; vla != nullptr && i < vla_size(vla); ++i)
        records.push_back(reinterpret_cast<T*>(vla_get(vla, i)));
    return records;
}

std::string tokenText(const tagHESOTERIC* esoteric)
{
    const LHEGI* record = opsysdlg_esotericRecord(esoteric);
    return record != nullptr && record->eTokenPresent == 'Y' ? copywiz_format("%ld", static_cast<long>(record->ulToken))
                                                             : std::string();
}

const char* vioText(const tagHESOTERIC* esoteric)
{
    const LHEGI* record = opsysdlg_esotericRecord(esoteric);
    return record != nullptr && record->eVIO == 'Y' ? "Y" : "N";
}

// The ranges of the devices sorted by id; each range head of `walked`, in
// its order (without it, in id order), as "text,count".
std::string rangeLines(const std::vector<tagHDEV*>& devices, const std::vector<tagHDEV*>* walked = nullptr)
{
    OclTemplate<tagHDEV> sorted(static_cast<int32_t>(devices.size()) + 1);
    for (tagHDEV* device : devices)
        sorted.add(device);
    sort_HDevSetById(sorted.getOcl());
    DeviceRangeList ranges;
    ranges.collectRanges(sorted, nullptr);
    const std::vector<tagHDEV*> inIdOrder = walked == nullptr ? sorted.toVector() : std::vector<tagHDEV*>{};
    std::string text;
    for (const tagHDEV* device : walked != nullptr ? *walked : inIdOrder)
        if (const int32_t range = ranges.findRangeIndex(device); range >= 0)
            text += copywiz_format("%s,%d\r\n", HObj_getText(device), ranges.countHDevsInRange(range));
    return text;
}

// The group's devices in the order of its lists: the link list first.
std::vector<tagHDEV*> groupDevices(const tagHESOTERIC* esoteric)
{
    std::vector<tagHDEV*> devices = vlaRecords<tagHDEV>(esoteric->vlaHDevs);
    for (tagHDEV* device : vlaRecords<tagHDEV>(esoteric->vlaHDevs2))
        devices.push_back(device);
    return devices;
}

std::string groupBlock(const tagHESOTERIC* esoteric)
{
    const std::vector<tagHDEV*> devices = groupDevices(esoteric);
    if (devices.empty())
        return "";
    return copywiz_format("The following device ranges have been defined to the esoteric \"%s\":\r\n",
                          esoteric->szName) +
           rangeLines(devices, &devices);
}

std::vector<tagHEDT*> edtsOf(const tagHOPSYS* opsys)
{
    OclTemplate<tagHEDT> edts(8);
    hiHOpsys_HEDTSet(opsys, edts.getOclRef());
    return edts.toVector();
}

std::vector<tagHESOTERIC*> groupsOf(const tagHEDT* edt)
{
    OclTemplate<tagHESOTERIC> groups(8);
    hiHEDT_HEsotericSet(edt, groups.getOclRef());
    return groups.toVector();
}

std::string opsysDeviceRanges(const tagHOPSYS* opsys)
{
    OclTemplate<tagHDEVOS> definitions(64);
    hiHOpsys_HDevOSSet(opsys, definitions.getOclRef());
    std::vector<tagHDEV*> devices;
    for (const tagHDEVOS* definition : definitions.toVector())
        if (definition->lpHDev != nullptr)
            devices.push_back(definition->lpHDev);
    if (devices.empty())
        return "\r\n";
    return "The following device ranges have been defined to the new OS configuration:\r\n" + rangeLines(devices) +
           "\r\n";
}

} // namespace

std::string copyos_opsysReport(const tagHOPSYS* opsys)
{
    std::string text = "The operating system configuration was copied successfully.\r\n\r\n"
                       "The following operating system has been created:\r\n";
    text += copywiz_format("%-8.8s  %-5.5s  %-32.32s\r\n", "Name", "Type", "Description");
    text += copywiz_format("%-8.8s  %-5.5s  %-32.32s\r\n\r\n", opsys->szId, moscfg_typeText(opsys->ulType),
                           opsys->szDescription);
    const bool krq = opsys->ulType == MOSCFG_TYPE_KRQ;
    const std::vector<tagHEDT*> edts = krq ? edtsOf(opsys) : std::vector<tagHEDT*>{};
    if (krq) {
        text += "The following eligible device tables (EDTs) have been created for the new OS configuration:\r\n"
                "EDT ID  Description\r\n";
        for (const tagHEDT* edt : edts)
            text += copywiz_format("%-6.2s  %-32.32s\r\n", edt->szId, edt->szDescription);
        text += "\r\n";
        bool headed = false;
        for (const tagHEDT* edt : edts) {
            for (const tagHESOTERIC* esoteric : groupsOf(edt)) {
                if (!headed)
                    text += "The following esoteric device groups have been created for the new OS configuration:\r\n"
                            "Esoteric  EDT ID  Token  VIO\r\n";
                headed = true;
                text += copywiz_format("%-8.8s  %-6.2s  %-5.5s  %-1.1s\r\n", esoteric->szName, edt->szId,
                                       tokenText(esoteric).c_str(), vioText(esoteric));
            }
            text += "\r\n";
        }
        text += "\r\n";
    }
    text += opsysDeviceRanges(opsys);
    for (const tagHEDT* edt : edts)
        for (const tagHESOTERIC* esoteric : groupsOf(edt))
            text += groupBlock(esoteric) + "\r\n";
    return text;
}

std::string copyos_edtReport(const tagHEDT* edt)
{
    std::string text = "The eligible device table (EDT) was copied successfully.\r\n\r\n"
                       "The following eligible device table has been created:\r\n"
                       "EDT ID  Description\r\n";
    text += copywiz_format("%-6.2s  %-32.32s\r\n\r\n", edt->szId, edt->szDescription);
    text += copywiz_format("The eligible device table is contained in the OS configuration %s \r\n\r\n",
                           edt->lpHOpsys != nullptr ? edt->lpHOpsys->szId : "");
    const std::vector<tagHESOTERIC*> groups = groupsOf(edt);
    if (!groups.empty()) {
        text += "The following esoteric device groups have been created for the new EDT:\r\n"
                "Esoteric  Token  VIO\r\n";
        for (const tagHESOTERIC* esoteric : groups)
            text += copywiz_format("%-8.8s  %-5.5s  %-1.1s\r\n", esoteric->szName, tokenText(esoteric).c_str(),
                                   vioText(esoteric));
    }
    text += "\r\n";
    for (const tagHESOTERIC* esoteric : groups)
        text += groupBlock(esoteric) + "\r\n";
    return text;
}

std::string copyos_esotericReport(const tagHESOTERIC* esoteric)
{
    const tagHEDT* edt = esoteric->lpHEDT;
    std::string text = "The esoteric device group was copied successfully.\r\n\r\n"
                       "The following esoteric device group has been created:\r\n"
                       "Esoteric  Token  VIO\r\n";
    text += copywiz_format("%-8.8s  %-5.5s  %1.1s\r\n\r\n", esoteric->szName, tokenText(esoteric).c_str(),
                           vioText(esoteric));
    text += copywiz_format("The esoteric is contained in the OS configuration \"%s\", EDT \"%s\".\r\n\r\n",
                           edt != nullptr && edt->lpHOpsys != nullptr ? edt->lpHOpsys->szId : "",
                           edt != nullptr ? edt->szId : "");
    return text + groupBlock(esoteric);
}
