/*
 * Gathers the control units and devices that belong together with a given control unit and words
 * them as SSID, control unit or device text. A single shared list holds these groups: it walks all
 * control units, starts a group at each suitable one not yet in a group, and indexes the members
 * so that a later search is one lookup. The list is built on first use and built anew once the
 * store's pool generation has changed, because its groups point straight at records.
 */
#include "di/lcuinfo.h"

#include <algorithm>

#include "di/devrnge.h"
#include "di/find.h"
#include "di/pcuquery.h"
#include "di/reach.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "hi/hsctc.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "objs/utilwin.h"
#include "relset.h"
#include "textbuf.h"

namespace lcuinfo {
namespace {

constexpr int32_t kLcuTrace = 1327;
constexpr int32_t kWaitCursor = 32514;
constexpr uint32_t kNoSSID = 0xFFFFFFFF;

// Takes the fields as arrays, so that their sizes reach fieldText. Unit 1234 with model A1 gives
// "1234-A1"; an empty model gives "1234" without the dash.
template <size_t U, size_t M> std::string typeText(const char (&unit)[U], const char (&model)[M])
{
    std::string text = fieldText(unit);
    const std::string modelText = fieldText(model);
    if (!modelText.empty())
        text += "-" + modelText;
    return text;
}

std::string typeOf(const tagHDEV* hdev)
{
    return typeText(hdev->szDevUnit, hdev->szDevModel);
}

std::string typeOf(const tagHCU* hcu)
{
    return typeText(hcu->szCuUnit, hcu->szCuModel);
}

// A range holds devices of one type text alone.
int32_t otherType(const tagHDEV* first, const tagHDEV* candidate)
{
    return typeOf(first) != typeOf(candidate) ? 1 : 0;
}

std::string deviceText(const OclTemplate<tagHDEV>& devices)
{
    if (devices.size() == 0)
        return "";
    // Sorted by id before the ranges are collected, so that each range can be written as its first
    // device and a count.
    sort_HDevSetById(devices.getOcl());
    DeviceRangeList ranges;
    ranges.collectRanges(devices, otherType);
    std::string text;
    for (int32_t r = 0; r < ranges.rangeCount(); ++r) {
        const tagHDEV* first = ranges.getHDev(r, 0);
        const int32_t count = ranges.countHDevsInRange(r);
        if (r > 0)
            text += "  ";
        // The device number is the upper half of the id: 0x01000000 prints as 0100. Four devices
        // of type 1234 starting there give "0100,4 1234", a single one gives "0100 1234", and two
        // blanks separate ranges.
        text += formatString("%4.4X%s %s", static_cast<unsigned>(first->ulDevId >> 16),
                             count > 1 ? formatString(",%d", count).c_str() : "", typeOf(first).c_str());
    }
    return text;
}

std::unique_ptr<LCUInfoList>& instance()
{
    static std::unique_ptr<LCUInfoList> list;
    return list;
}

// Control units turned down here start no group, but can still be members of one that another
// control unit started. One without a controller is accepted.
bool startsAGroup(const tagHCU* hcu)
{
    if (HCu_isCTC(hcu) || hcu->eCFFlag == 'Y')
        return false;
    const tagCONTROLLER* controller = HCu_findController(hcu);
    return controller == nullptr || !controller_isInternalDirectorCU(controller);
}

} // namespace
} // namespace lcuinfo

LCUInfo::LCUInfo(const tagHCU* hcu)
{
    OclTemplate<tagHCU> cus(8);
    OclTemplate<tagHDEV> devices(16);
    HCu_getLCUInfo(hcu, cus.getOclRef(), devices.getOclRef());
    // The other methods rely on this order: the front control unit answers for the DASD flag and
    // for fetching the devices, and the texts list the control units as sorted. Of the devices
    // only the count and the text are kept.
    sort_HCuSetById(cus.getOcl());
    cus_ = cus.toVector();
    deviceCount_ = devices.size();
    deviceText_ = lcuinfo::deviceText(devices);
}

bool LCUInfo::isDASD() const
{
    return !cus_.empty() && cus_.front()->eDASDFlag == 'Y';
}

// Returns the first SSID found in the sorted order, where -1 means that a control unit has none.
// Control units with -1, 0010 and 0011 give 0010 and set ambiguous, which getSSIDText shows as
// "*0010".
uint32_t LCUInfo::getSSID(bool& ambiguous) const
{
    ambiguous = false;
    uint32_t ssid = lcuinfo::kNoSSID;
    for (const tagHCU* hcu : cus_) {
        if (hcu->lSSID == -1)
            continue;
        const auto own = static_cast<uint32_t>(hcu->lSSID);
        if (ssid == lcuinfo::kNoSSID)
            ssid = own;
        else if (own != ssid)
            ambiguous = true;
    }
    return ssid;
}

std::string LCUInfo::getSSIDText() const
{
    bool ambiguous = false;
    const uint32_t ssid = getSSID(ambiguous);
    if (ssid == lcuinfo::kNoSSID)
        return "";
    return formatString("%s%4.4X", ambiguous ? "*" : "", ssid);
}

std::vector<tagHDEV*> LCUInfo::getHDevs() const
{
    if (cus_.empty())
        return {};
    // The devices are not stored in the group, so they are asked for again through the front
    // control unit.
    OclTemplate<tagHDEV> devices(16);
    HCu_getLCUInfo(cus_.front(), nullptr, devices.getOclRef());
    sort_HDevSetById(devices.getOcl());
    return devices.toVector();
}

// Works in two passes: the first notes the distinct segments and controllers of the group, the
// second walks the segments of each controller and takes those noted. The interfaces thus follow
// the controller's own segment order, not that of the control units. They are appended, and the
// result is the vector's whole size.
int32_t LCUInfo::getCuInts(std::vector<tagCUINT*>& vector) const
{
    std::vector<const tagSEGMENT*> segments;
    std::vector<const tagCONTROLLER*> controllers;
    for (const tagHCU* hcu : cus_) {
        const tagCONTROLLER* controller = HCu_findController(hcu);
        if (controller == nullptr) {
            // Placement can leave a CU of a refresh without a controller.
            obuTrace(lcuinfo::kLcuTrace, __FILE__, __LINE__, "HCU %04lX is in no segment, it gives no CU interfaces",
                     static_cast<unsigned long>(hcu->ulCuNumber));
            continue;
        }
        const tagSEGMENT* segment = HCu_findSegment(hcu);
        if (std::find(segments.begin(), segments.end(), segment) != segments.end())
            continue;
        segments.push_back(segment);
        if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end())
            controllers.push_back(controller);
    }
    for (const tagCONTROLLER* controller : controllers) {
        RelTemp own;
        controller_segmentSet(controller, own.handle());
        rel_forEachIn<const tagSEGMENT>(own.get(), [&](const tagSEGMENT* segment) {
            if (std::find(segments.begin(), segments.end(), segment) == segments.end())
                return;
            RelTemp cuInts;
            segment_cuIntSet(segment, cuInts.handle());
            rel_forEachIn<tagCUINT>(cuInts.get(), [&vector](tagCUINT* cuInt) { vector.push_back(cuInt); });
        });
    }
    return static_cast<int32_t>(vector.size());
}

std::string LCUInfo::getCuText() const
{
    if (cus_.empty())
        return "";
    std::string current = lcuinfo::typeOf(cus_.front());
    std::string text;
    for (size_t i = 0; i < cus_.size(); ++i) {
        const std::string type = lcuinfo::typeOf(cus_[i]);
        const bool changed = type != current;
        // A type is written after the control units it covers, so a change of type first closes
        // the group before it. 0100 and 0101 of type A and 0200 of type B give "0100,0101 A  0200
        // B"; the last type is added on return.
        if (changed) {
            text += " " + current + "  ";
            current = type;
        }
        if (i > 0 && !changed)
            text += ",";
        text += formatString("%4.4X", static_cast<unsigned>(cus_[i]->ulCuNumber));
    }
    return text + " " + current;
}

// An SSID takes precedence; a group without one is described by its devices, or by its control
// units if it has no devices. An empty group gives an empty text.
std::string LCUInfo::getText() const
{
    const std::string ssid = getSSIDText();
    if (!ssid.empty())
        return "SSID " + ssid;
    if (deviceCount_ == 0) {
        if (cus_.empty())
            return "";
        return (cus_.size() == 1 ? "Control unit " : "Control units ") + getCuText();
    }
    return (deviceCount_ == 1 ? "Device " : "Devices ") + deviceText_;
}

LCUInfoList::LCUInfoList() : pools_(op_poolsGeneration())
{
    ScopedCursor wait(lcuinfo::kWaitCursor);
    for (tagHEADER* record : op_recordsOf(TYPE_HCU)) {
        const auto* hcu = reinterpret_cast<const tagHCU*>(record);
        // A control unit already indexed belongs to an earlier group, so its group is not built a
        // second time for each member.
        if (index_.count(hcu) != 0 || !lcuinfo::startsAGroup(hcu))
            continue;
        groups_.push_back(std::make_unique<LCUInfo>(hcu));
        const LCUInfo* group = groups_.back().get();
        // The index holds plain pointers to groups that the list owns one by one, so they stay
        // valid while more groups are added. emplace does not overwrite: a control unit that turns
        // up in two groups stays with the first.
        for (const tagHCU* member : group->getCus())
            index_.emplace(member, group);
    }
}

// The reference holds until deleteInstance, or until a call after a change of the pool generation
// replaces the list. It should be fetched anew rather than kept.
LCUInfoList& LCUInfoList::getInstance()
{
    std::unique_ptr<LCUInfoList>& list = lcuinfo::instance();
    // A list of an earlier store names records that are gone.
    if (list != nullptr && list->pools_ != op_poolsGeneration())
        list.reset();
    if (list == nullptr)
        list.reset(new LCUInfoList);
    return *list;
}

void LCUInfoList::deleteInstance()
{
    lcuinfo::instance().reset();
}

// Null for a control unit in no group, such as a CTC one that no other control unit's group took
// in.
const LCUInfo* LCUInfoList::find(const tagHCU* hcu) const
{
    const auto found = index_.find(hcu);
    return found != index_.end() ? found->second : nullptr;
}
