/*
 * Supplies the checks and comparisons that live-status queries share when they read a reply and
 * decide whether the diagram shows it. Record readers refuse offsets and counts outside the record
 * by throwing a host-interface code, which statusQuery_run catches and displays. Other helpers
 * resolve an application name to its image, compare how two devices are reached, and tie an answer
 * to the focus host and the current diagram status.
 */
#include "statusquery.h"

#include <algorithm>
#include <utility>

#include "di/diagstat.h"
#include "di/distart.h"
#include "di/hchpidattr.h"
#include "di/osystem.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "objs/vla.h"
#include "physrec.h"
#include "relset.h"

namespace {

// The stale mark of the diagram's status time stamp.
constexpr char STATUS_STALE_MARK = '+';

} // namespace

BoundedReader statusQuery_entry(const uint8_t* record, uint32_t first, uint32_t stride, uint32_t k)
{
    const BoundedReader r = statusQuery_record(record);
    // The 64-bit product keeps a large k from wrapping round to a small offset that would pass the
    // check. With first 16, stride 32 and k 2, the entry covers bytes 80 to 111.
    const uint64_t at = first + uint64_t{k} * stride;
    statusQuery_need(r.fits(at, stride));
    return BoundedReader(record + at, stride);
}

uint32_t statusQuery_count(const uint8_t* record, uint32_t countOffset, uint32_t first, uint32_t stride)
{
    const BoundedReader r = statusQuery_record(record);
    uint32_t count = 0;
    statusQuery_need(r.u32(countOffset, &count));
    statusQuery_need(r.fits(first, uint64_t{count} * stride));
    return count;
}

std::string statusQuery_displayName(const std::string& applName)
{
    const OSystem* image = OSystem::findSarnetAppl(applName);
    return image != nullptr ? image->getName() : applName;
}

bool statusQuery_before(const std::string& applA, const std::string& applB)
{
    // std::string compares its characters as unsigned bytes.
    return statusQuery_displayName(applA) < statusQuery_displayName(applB);
}

const tagHPROC* statusQuery_processorOfImage(const tagHEADER* hpp)
{
    if (hpp != nullptr && hpp->type == TYPE_HPART)
        return reinterpret_cast<const tagHPART*>(hpp)->lpHProc;
    return reinterpret_cast<const tagHPROC*>(hpp);
}

namespace {

// A device without links of a kind may hold no list of them at all.
bool sameLinks(const tagVLA* a, const tagVLA* b)
{
    // Lists are compared by content only when both exist; otherwise equal counts decide.
    if (a == nullptr || b == nullptr)
        return physrec_count(a) == physrec_count(b);
    return vla_isEquivalentTo(a, b) != 0;
}

// The channel subsystems a device is attached to: each device has
// attachment records of its own, so two devices compare by what they
// attach to.
std::vector<std::pair<const tagHPROC*, uint32_t>> attachedTo(const tagHDEV* hdev)
{
    std::vector<std::pair<const tagHPROC*, uint32_t>> to;
    for (int32_t k = 0; k < physrec_count(hdev->vlaHDevProcs); ++k) {
        const auto* link = reinterpret_cast<const tagHDEVPROC*>(vla_get(hdev->vlaHDevProcs, k));
        to.emplace_back(link->lpHProc, link->ulCssId);
    }
    // Sorting makes the comparison independent of record order: (P, 1), (P, 0) equals (P, 0), (P,
    // 1).
    std::sort(to.begin(), to.end());
    return to;
}

} // namespace

bool statusQuery_reachedAlike(const tagHDEV* hdev, const tagHDEV* decided)
{
    return sameLinks(hdev->vlaHCus, decided->vlaHCus) && sameLinks(hdev->vlaHParts, decided->vlaHParts) &&
           attachedTo(hdev) == attachedTo(decided);
}

bool statusQuery_deviceReachedBy(const tagHDEV* hdev, const tagHEADER* hpp)
{
    RelTemp images;
    HDev_imageAllSet(hdev, images.handle(), nullptr);
    return hpp != nullptr && set_in(images.get(), reinterpret_cast<intptr_t>(hpp)) != 0;
}

bool statusQuery_showsInDiagram(int32_t statusToken, const std::string& applName)
{
    if (statusToken != diagramStatus_getToken())
        return false;
    const OSystem* image = OSystem::findSarnetAppl(applName);
    // Without the null test, an unknown name would match a null focus host.
    return image != nullptr && image == OSystem::getFocusHost();
}

void statusQuery_shownInDiagram()
{
    setTextDirty(1);
    const std::string stamp = status_getFieldText(STATUS_TIME_FIELD);
    // The mark is added once: "10:15" becomes "10:15+" and stays so on later answers, and an empty
    // field stays empty.
    if (!stamp.empty() && stamp.back() != STATUS_STALE_MARK)
        status_setFieldText(STATUS_TIME_FIELD, (stamp + STATUS_STALE_MARK).c_str());
}

const uint8_t* statusQuery_focusRecord(const std::vector<const uint8_t*>& records)
{
    if (records.empty())
        return nullptr;
    if (records.size() > 1 && getInHouse() == 0)
        throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
    return records.front();
}
