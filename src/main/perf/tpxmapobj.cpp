// The mappers of CHPIDs, control units and devices: their data is kept per
// KRQ image, so the user picks one of the object's partitions with a
// system image, and that partition's KRQ image qualifies the resource.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "di/gen.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "main/perf/tpxdlgs.h"
#include "main/perf/tpxmap.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/recordcheck.h"
#include "objs/records_phys.h"
#include "tpxlookup.h"

namespace {

// The selection bits of a CHPID's partitions: its access list and every
// candidate list.
constexpr uint16_t TPXMAP_CHPID_PARTITIONS = 240;
// An lSSID of -1, read as unsigned, stands for a control unit without an SSID; doMapping then asks
// no SSID question.
constexpr uint32_t TPXMAP_NO_SSID = 0xFFFFFFFFu;

// The format must take exactly one unsigned long; snprintf cuts the text at 15 characters and
// always ends it.
std::string tpxmapNumber(const char* format, unsigned long value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The partitions of the OCL the fill makes, each once, in its order.
template <class Fill> void tpxmapAddPartitions(std::vector<tagHPART*>& parts, Fill fill)
{
    // The fill gets the address of the handle, and the size is read from that handle afterwards,
    // so a list the fill replaces is still followed and deleted.
    OCL set = ocl_new(8);
    fill(&set);
    for (int32_t i = 0; i < ocl_size(set); ++i) {
        auto* header = reinterpret_cast<tagHEADER*>(ocl_at(set, i));
        auto* part = reinterpret_cast<tagHPART*>(header);
        // Records of other types in the list are passed over. The search runs over what earlier
        // calls added too, so a partition reached through two CHPIDs of a control unit is offered
        // once.
        if (header->type == TYPE_HPART && std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(part);
    }
    ocl_del(set);
}

std::vector<tagHPART*> tpxmapChpidPartitions(const tagHCHPID* chpid)
{
    std::vector<tagHPART*> parts;
    tpxmapAddPartitions(parts, [&](OCL* set) { HChpid_HPartSet(chpid, set, TPXMAP_CHPID_PARTITIONS); });
    return parts;
}

// Lets a constructor check the record inside its base class initializer, where the number is
// already read; a check in the constructor's body would come too late.
template <class Record> Record* tpxmapObject(Record* record, OBJTYPEID type)
{
    RECORD_CHECK(record, type);
    return record;
}

} // namespace

// The partition the user picks among the candidates, its KRQ image the
// qualifier.
int tpxmap_qualifyByPartition(HWND owner, TpxClient* client, const std::string& objectName, int32_t objectType,
                              const std::vector<tagHPART*>& candidates, std::string& qualifier)
{
    PartitionSelectionDialog dialog(objectName, objectType, candidates, true);
    dialog.run(owner);
    // Cancel is tested before the selection, because a dialog closed without a selected partition
    // is a different result, with its own warning.
    if (dialog.isCancelled())
        return TPXMAP_CANCELLED;
    tagHPART* part = dialog.getSelectedPartition();
    if (part == nullptr) {
        gen_messageWarning(
            RingStringFilled(MSGID_TPX_ORGANIZES_REQUESTED_PERFORMANCE_DATA, objectName.c_str()).c_str());
        return TPXMAP_NOT_MAPPABLE;
    }
    // An empty image name leaves the qualifier empty, and without one the resource can't be
    // mapped.
    qualifier = TpxPartitionMapper(owner, client, part).getKrqImageName();
    return qualifier.empty() ? TPXMAP_NOT_MAPPABLE : TPXMAP_MAPPED;
}

// The name is at least two hex digits: number 5 gives "05". Name and type are settled here, so
// doMapping has just the qualifier to find.
TpxChpidMapper::TpxChpidMapper(HWND owner, TpxClient* client, tagHCHPID* chpid)
    : TpxMapper(owner, client, tpxmapNumber("%02lX", tpxmapObject(chpid, TYPE_HCHPID)->ulChpid)), chpid_(chpid)
{
    resourceName_ = objectName_;
    resourceType_ = &TpxResourceType::CHANNEL_PATH;
}

int TpxChpidMapper::doMapping()
{
    return tpxmap_qualifyByPartition(owner_, client_, objectName_, TYPE_HCHPID, tpxmapChpidPartitions(chpid_),
                                     qualifier_);
}

TpxControlUnitMapper::TpxControlUnitMapper(HWND owner, TpxClient* client, tagHCU* cu)
    : TpxMapper(owner, client, tpxmapNumber("%04.4lX", tpxmapObject(cu, TYPE_HCU)->ulCuNumber)), cu_(cu)
{
}

int TpxControlUnitMapper::doMapping()
{
    // The control unit number is the default resource; choosing the SSID below replaces name and
    // type together. objectName_ keeps the control unit number for the partition dialog.
    resourceName_ = objectName_;
    resourceType_ = &TpxResourceType::LOGICAL_CONTROL_UNIT;
    if (static_cast<uint32_t>(cu_->lSSID) != TPXMAP_NO_SSID) {
        SSIDorLCUDialog dialog(cu_);
        dialog.run(owner_);
        if (dialog.isCancelled())
            return TPXMAP_CANCELLED;
        if (dialog.isSSIDChosen()) {
            resourceName_ = tpxmapNumber("%4.4lX", static_cast<uint32_t>(cu_->lSSID));
            resourceType_ = &TpxResourceType::SSID;
        }
    }
    // The candidates are the union of the partitions of the CHPIDs that HCu_HChpidAllSet returns
    // for the control unit.
    std::vector<tagHPART*> parts;
    OCL chpids = ocl_new(8);
    HCu_HChpidAllSet(cu_, &chpids);
    for (int32_t i = 0; i < ocl_size(chpids); ++i) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
        tpxmapAddPartitions(parts, [&](OCL* set) { HChpid_HPartSet(chpid, set, TPXMAP_CHPID_PARTITIONS); });
    }
    ocl_del(chpids);
    return tpxmap_qualifyByPartition(owner_, client_, objectName_, TYPE_HCU, parts, qualifier_);
}

// The device number is the upper half of ulDevId: 0x01A00003 shifted by 16 gives 0x01A0, shown as
// "01A0".
TpxDeviceMapper::TpxDeviceMapper(HWND owner, TpxClient* client, tagHDEV* device)
    : TpxMapper(owner, client, tpxmapNumber("%04.4lX", tpxmapObject(device, TYPE_HDEV)->ulDevId >> 16)), device_(device)
{
    resourceType_ = &TpxResourceType::VOLUME;
}

int TpxDeviceMapper::doMapping()
{
    // The sensed volume name first, then the plant's.
    LOCALASSERT(device_->lpDevice != nullptr);
    resourceName_ = device_->szVOLSER[0] != '\0' ? device_->szVOLSER : device_->lpDevice->szVOLSER;
    // With both volume names empty the mapping ends before the user is asked for a partition.
    if (resourceName_.empty()) {
        gen_messageWarning(RingStringFilled(MSGID_KWB_NEEDS_VOLUME_NAME_OF, objectName_.c_str()).c_str());
        return TPXMAP_NOT_MAPPABLE;
    }
    std::vector<tagHPART*> parts;
    tpxmapAddPartitions(parts, [&](OCL* set) { HDev_imageAllSet(device_, set); });
    return tpxmap_qualifyByPartition(owner_, client_, objectName_, TYPE_HDEV, parts, qualifier_);
}
