// The mappers of processors and partitions, and the base they share: a
// processor is the CPC of the active clowder whose LPARs are all its
// partitions; a partition its LPAR, or the KRQ image that runs in it.
#include "main/perf/tpxmap.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "di/gen.h"
#include "di/objname.h"
#include "di/osystem.h"
#include "hi/hpart.h"
#include "main/perf/tpxdlgs.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/profile.h"
#include "objs/recordcheck.h"
#include "tpxlookup.h"

namespace {

constexpr char FAKE_PART_AS_KRQ[] = "TPX_FAKE_PART_AS_KRQ";
constexpr char KRQ_PARTITION_DETAIL[] = "Name of logical partition";
constexpr size_t MAP_NAME_SIZE = 256;

std::vector<std::string> tpxmapPartitionNames(tagHPROC* proc)
{
    OCL set = ocl_new(8);
    HProc_HPartSet(proc, &set);
    std::vector<std::string> names;
    for (int32_t i = 0; i < ocl_size(set); ++i)
        names.emplace_back(reinterpret_cast<const tagHPART*>(ocl_at(set, i))->szName);
    ocl_del(set);
    return names;
}

template <class Record> Record* tpxmapChecked(Record* record, OBJTYPEID type)
{
    RECORD_CHECK(record, type);
    return record;
}

} // namespace

TpxMapper::TpxMapper(HWND owner, TpxClient* client, std::string objectName)
    : owner_(owner), client_(client), objectName_(std::move(objectName))
{
}

int TpxMapper::map()
{
    if (state_ == TPXMAP_MAPPED)
        return state_;
    state_ = doMapping();
    LOCALASSERT(state_ != TPXMAP_NOT_MAPPED);
    return state_;
}

TpxResourceIdentifier* TpxMapper::getResourceIdentifier()
{
    if (map() != TPXMAP_MAPPED)
        return nullptr;
    LOCALASSERT(resourceType_ != nullptr);
    return TpxResourceIdentifier::newInstance(qualifier_, resourceName_, *resourceType_);
}

void TpxMapper::reportNoResource(const std::string& objectName)
{
    gen_messageWarning(RingStringFilled(MSGID_IT_IS_NOT_POSSIBLE_TO, objectName.c_str()).c_str());
}

int TpxMapper::doMapping()
{
    resourceName_ = objectName_;
    return TPXMAP_MAPPED;
}

TpxProcessorMapper::TpxProcessorMapper(HWND owner, TpxClient* client, tagHPROC* proc)
    : TpxMapper(owner, client, tpxmapChecked(proc, TYPE_HPROC)->szProcId), proc_(proc)
{
    resourceType_ = &TpxResourceType::CPC;
}

int TpxProcessorMapper::doMapping()
{
    const std::vector<std::string> partitions = tpxmapPartitionNames(proc_);
    std::string found;
    const TpxLookup outcome = tpxlookup_run("TpxProcessorMapper::doMapping()", [&] {
        const std::unique_ptr<TpxResourceIdentifier> clowder(
            TpxResourceIdentifier::newInstance("", OSystem::getActiveClowderName(), TpxResourceType::CLOWDER));
        for (TpxResourceIdentifier* cpc :
             TpxResource::getResource(clowder.get(), client_)->getContainedOfType(TpxResourceType::CPC)) {
            bool matches = false;
            tpxlookup_runPart("TpxProcessorMapper::doMapping()", [&] {
                const std::vector<TpxResourceIdentifier*> lpars =
                    TpxResource::getResource(cpc, client_)->getContainedOfType(TpxResourceType::LPAR);
                matches = std::all_of(lpars.begin(), lpars.end(), [&](const TpxResourceIdentifier* lpar) {
                    return std::find(partitions.begin(), partitions.end(), lpar->getName()) != partitions.end();
                });
            });
            if (matches) {
                found = cpc->getName();
                return;
            }
        }
    });
    if (outcome == TpxLookup::cancelled)
        return TPXMAP_CANCELLED;
    if (outcome == TpxLookup::unreachable)
        return TPXMAP_NOT_MAPPABLE;
    if (found.empty()) {
        reportNoResource(objectName_);
        return TPXMAP_NOT_MAPPABLE;
    }
    resourceName_ = found;
    return TPXMAP_MAPPED;
}

TpxPartitionMapper::TpxPartitionMapper(HWND owner, TpxClient* client, tagHPART* part)
    : TpxMapper(owner, client, tpxmapChecked(part, TYPE_HPART)->szName), part_(part)
{
}

int TpxPartitionMapper::doMapping()
{
    PartitionPerformanceDialog dialog(part_);
    dialog.doModal(owner_, PARTPERF_DIALOG);
    if (dialog.getChoice() == PartitionPerformanceDialog::cancelled)
        return TPXMAP_CANCELLED;
    resourceType_ = dialog.getSelectedResourceType();
    LOCALASSERT(resourceType_ != nullptr);
    if (dialog.getChoice() == PartitionPerformanceDialog::partition) {
        resourceName_ = part_->szName;
        TpxProcessorMapper processor(owner_, client_, part_->lpHProc);
        if (processor.map() != TPXMAP_MAPPED)
            return TPXMAP_NOT_MAPPABLE;
        qualifier_ = processor.getResourceName();
        return TPXMAP_MAPPED;
    }
    const std::string image = getKrqImageName();
    if (image.empty())
        return TPXMAP_NOT_MAPPABLE;
    if (resourceType_->equals(TpxResourceType::KRQ_IMAGE)) {
        qualifier_.clear();
        resourceName_ = image;
    } else {
        qualifier_ = image;
        resourceName_ = "*";
    }
    return TPXMAP_MAPPED;
}

std::string TpxPartitionMapper::getKrqImageName()
{
    if (util_getPrivateProfileBool(FAKE_PART_AS_KRQ, FALSE))
        return part_->szName;
    std::string found;
    TpxLookup outcome = TpxLookup::done;
    if (const OSystem* image = OSystem::find(&part_->hdr)) {
        outcome = tpxlookup_run("TpxPartitionMapper::getKrqImageName()", [&] {
            const std::unique_ptr<TpxResourceIdentifier> clowder(
                TpxResourceIdentifier::newInstance("", image->clowderName, TpxResourceType::CLOWDER));
            for (TpxResourceIdentifier* krq :
                 TpxResource::getResource(clowder.get(), client_)->getContainedOfType(TpxResourceType::KRQ_IMAGE)) {
                bool matches = false;
                tpxlookup_runPart("TpxPartitionMapper::getKrqImageName()", [&] {
                    bool known = false;
                    const std::string& partition =
                        TpxResource::getResource(krq, client_)->getDetails().find(KRQ_PARTITION_DETAIL, &known);
                    matches = known && partition == part_->szName;
                });
                if (matches) {
                    found = krq->getName();
                    return;
                }
            }
        });
    }
    if (found.empty() && outcome == TpxLookup::done) {
        char name[MAP_NAME_SIZE] = "";
        nameObjectBarText(part_, name, sizeof name);
        gen_messageWarning(RingStringFilled(MSGID_KWB_IS_NOT_ABLE_TO_7814, name).c_str());
    }
    return found;
}

TpxMapper* tpxmap_createMapper(HWND owner, TpxClient* client, void* object)
{
    auto* header = static_cast<tagHEADER*>(object);
    LOCALASSERT(header != nullptr);
    switch (header->type) {
    case TYPE_HPROC:
        return new TpxProcessorMapper(owner, client, reinterpret_cast<tagHPROC*>(header));
    case TYPE_HPART:
        return new TpxPartitionMapper(owner, client, reinterpret_cast<tagHPART*>(header));
    case TYPE_HCHPID:
        return new TpxChpidMapper(owner, client, reinterpret_cast<tagHCHPID*>(header));
    case TYPE_HCU:
        return new TpxControlUnitMapper(owner, client, reinterpret_cast<tagHCU*>(header));
    case TYPE_HDEV:
        return new TpxDeviceMapper(owner, client, reinterpret_cast<tagHDEV*>(header));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}
