// The serial CTC report's details: the devices of each side by unit
// address, their pairing into runs and the rows of the details table.
#include <cstdio>
#include <cstring>

#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/sctc.h"
#include "graf/rptsctc.h"
#include "hi/hdev.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

constexpr char BCTC_TYPE[] = "BCTC";

// The device number sits in the upper 16 bits of the id: 0x0A400001 gives 0x0A40.
uint32_t details_number(const tagHDEV* device)
{
    return device->ulDevId >> 16;
}

std::string details_format(const char* format, unsigned long number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

// A missing control unit gives an empty field, so the row keeps its number of columns.
std::string details_cuField(const tagHCU* cu)
{
    return cu != nullptr ? details_format("%04.4lX", cu->ulCuNumber) : std::string();
}

// The number is hexadecimal, the length decimal: a run of eight BCTC devices from 0A40 on gives
// "0A40,8 (B)". The mark is taken from the run's first device, which is enough because a run does
// not mix device types.
std::string details_deviceField(const char* format, const tagHDEV* device, int32_t length)
{
    if (device == nullptr)
        return {};
    return details_format(format, details_number(device)) + "," + std::to_string(length) +
           (rpt_sctc_isBctc(device) ? " (B)" : "");
}

} // namespace

// The comparison is bounded by the size of the field, so a type that fills it without a terminator
// is not read past its end.
bool rpt_sctc_isBctc(const tagHDEV* device)
{
    return strncmp(device->szDevUnit, BCTC_TYPE, sizeof device->szDevUnit) == 0;
}

bool rpt_sctc_hasOsDefinitions(const tagHDEV* device)
{
    return vla_size(device->vlaDevOpsysLinks) > 0;
}

// Fills the table so that its index is the unit address and a null entry means no device there.
// The image decides the scope in which addresses are looked up, and a partition also filters out
// devices it has no access to. The table is cleared first, since callers pass the same one again
// for the next image; without a control unit it stays empty.
bool rpt_sctc_devicesByUnitAddress(const tagHEADER* image, const tagHCU* controlUnit, RptSctcUnitTable& table)
{
    table.fill(nullptr);
    if (controlUnit == nullptr)
        return true;
    tagHCP* scope = nullptr;
    const tagHPART* filter = nullptr;
    if (image != nullptr && image->type == TYPE_HPROC) {
        // Processor, channel subsystem and partition each reach the scope in their own way; only
        // the partition sets the filter as well.
        scope = HProc_getHCP(reinterpret_cast<tagHPROC*>(const_cast<tagHEADER*>(image)), 0);
    } else if (image != nullptr && image->type == TYPE_HCS) {
        scope = reinterpret_cast<tagHCP*>(const_cast<tagHEADER*>(image));
    } else if (image != nullptr && image->type == TYPE_HPART) {
        filter = reinterpret_cast<const tagHPART*>(image);
        scope = HPart_getHCP(const_cast<tagHPART*>(filter));
    } else {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    OclTemplate<tagHDEV> devices(16);
    HCu_HDevSet(controlUnit, devices.getOclRef());
    for (const tagHDEV* device : devices.toVector()) {
        if (filter != nullptr && !HPart_hasAccessToHDev(filter, device))
            continue;
        const int32_t address = SCTC_slotOf(controlUnit, device, scope, RPT_SCTC_UNIT_ADDRESSES);
        // A negative slot means the device has no usable unit address here, so it must not be used
        // as an index.
        if (address < 0)
            continue;
        // The first device found keeps the address. A second one is only traced and dropped, so
        // the result depends on the order of the set.
        if (table[address] != nullptr) {
            SCTC_traceBadDevice(controlUnit, "has two devices at unit address", static_cast<uint32_t>(address));
            continue;
        }
        table[address] = device;
    }
    return true;
}

// Two empty slots continue each other, while an empty one next to a device ends the run. Two
// devices need consecutive numbers and the same type in the first eight characters: 0A40 is
// continued by 0A41, but not by 0A42.
bool rpt_sctc_continuesRun(const tagHDEV* previous, const tagHDEV* next)
{
    if (previous == nullptr || next == nullptr)
        return previous == next;
    return details_number(next) == details_number(previous) + 1 &&
           strncmp(next->szDevUnit, previous->szDevUnit, 8) == 0;
}

// Searches from address on and returns the next run there; a length of 0 means that none is left,
// and address is then unchanged. With devices at 00 to 07 on the left and 00 to 03 on the right,
// numbered in sequence, the first run is 00 with length 4 and the second is 04 with length 4 and
// an empty right side.
void rpt_sctc_nextUnitAddressRun(const RptSctcUnitTable& left, const RptSctcUnitTable& right, int32_t& address,
                                 int32_t& length)
{
    length = 0;
    int32_t start = address < 0 ? 0 : address;
    // A slot is skipped only when both sides are empty, so a device without a counterpart still
    // starts a run.
    while (start < RPT_SCTC_UNIT_ADDRESSES && left[start] == nullptr && right[start] == nullptr)
        ++start;
    if (start >= RPT_SCTC_UNIT_ADDRESSES)
        return;
    address = start;
    length = 1;
    for (int32_t next = start + 1; next < RPT_SCTC_UNIT_ADDRESSES; ++next) {
        // Both sides must go on at once. A break on either one ends the run for both, because a
        // row shows a single length.
        if (!rpt_sctc_continuesRun(left[next - 1], left[next]) || !rpt_sctc_continuesRun(right[next - 1], right[next]))
            break;
        ++length;
    }
}

// Builds nine columns divided by tabs, mirrored around the unit address in the middle. Missing
// devices or control units leave their columns empty but keep the tabs, so the later columns do
// not shift.
void rpt_sctc_formatDetailLine(const std::string& leftImageText, const tagHCU* leftControlUnit,
                               const tagHDEV* leftDevice, int32_t address, int32_t length, const tagHDEV* rightDevice,
                               const tagHCU* rightControlUnit, const std::string& rightImageText, OCL* lines)
{
    std::string row = leftImageText;
    row += "\t" + details_cuField(leftControlUnit);
    row += "\t" + details_deviceField("%04.4lX", leftDevice, length);
    row += std::string("\t") + (leftDevice != nullptr && rpt_sctc_hasOsDefinitions(leftDevice) ? "Y" : "");
    // A length of 0 marks a row without devices. The address is then left blank, as 00 would look
    // like a real unit address.
    row += "\t" + (length > 0 ? details_format("%2.2lX", static_cast<unsigned long>(address)) : std::string());
    row += "\t" + details_deviceField("%4.4lX", rightDevice, length);
    row += std::string("\t") + (rightDevice != nullptr && rpt_sctc_hasOsDefinitions(rightDevice) ? "Y" : "");
    row += "\t" + details_cuField(rightControlUnit);
    row += "\t" + rightImageText;
    // The list stores only the pointer, so the row is copied to memory that outlives this
    // function, with one byte more for the terminator. It is not freed here; that falls to the
    // holder of the list.
    auto* block = static_cast<char*>(op_allocMem(static_cast<uint32_t>(row.size() + 1)));
    std::memcpy(block, row.c_str(), row.size() + 1);
    *lines = ocl_add(*lines, reinterpret_cast<intptr_t>(block));
}

std::string rpt_sctc_imageText(const tagHEADER* image, tagHCHPID* chpid)
{
    char buffer[RINGSTRING_SIZE] = {};
    SCTC_imageText(image, chpid, buffer, sizeof buffer);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

// Calls fn for each combination of a left and a right image, so two left and three right images
// give six calls. If either side has no images, fn is not called.
void rpt_sctc_forEachImagePair(const tagSCTCCPINFO* info, const RptSctcPairFn& fn)
{
    tagHCHPID* ctc = SCTCCPInfo_getCTCChpid(info);
    tagHCHPID* cnc = SCTCCPInfo_getCNCChpid(info);
    OclTemplate<tagHEADER> leftImages(8);
    OclTemplate<tagHEADER> rightImages(8);
    SCTCCPInfo_getImageSet(info, cnc, leftImages.getOclRef());
    SCTCCPInfo_getImageSet(info, ctc, rightImages.getOclRef());
    // One pair is reused for all combinations, its tables being filled anew each time, so fn must
    // copy whatever it needs after it returns.
    RptSctcImagePair pair;
    for (const tagHEADER* left : leftImages.toVector()) {
        for (const tagHEADER* right : rightImages.toVector()) {
            pair.leftImage = left;
            pair.rightImage = right;
            // The arguments are crossed: the left control unit is looked up with the CTC CHPID and
            // the right image, the right one with the CNC CHPID and the left image. Uncrossing
            // them would look up different control units and so fill both tables with the wrong
            // devices.
            pair.leftControlUnit = SCTCCPInfo_getImageHCu(info, ctc, right);
            pair.rightControlUnit = SCTCCPInfo_getImageHCu(info, cnc, left);
            rpt_sctc_devicesByUnitAddress(left, pair.leftControlUnit, pair.left);
            rpt_sctc_devicesByUnitAddress(right, pair.rightControlUnit, pair.right);
            fn(pair);
        }
    }
}

// The caller must have created the list beforehand, since a null *lines fails the assertion. Rows
// are added to what it already holds, and the result is true even when there were no image pairs.
bool rptSCTC_details(const tagSCTCCPINFO* info, OCL* lines)
{
    LOCALASSERT(info != nullptr && lines != nullptr && *lines != nullptr);
    tagHCHPID* ctc = SCTCCPInfo_getCTCChpid(info);
    tagHCHPID* cnc = SCTCCPInfo_getCNCChpid(info);
    rpt_sctc_forEachImagePair(info, [&](const RptSctcImagePair& pair) {
        const std::string leftText = rpt_sctc_imageText(pair.leftImage, ctc);
        const std::string rightText = rpt_sctc_imageText(pair.rightImage, cnc);
        int32_t address = 0;
        int32_t length = 0;
        bool any = false;
        // Stepping address by the length just printed moves to the slot after the run; without it
        // the same run would be found again and the loop would not end.
        for (rpt_sctc_nextUnitAddressRun(pair.left, pair.right, address, length); length > 0;
             address += length, rpt_sctc_nextUnitAddressRun(pair.left, pair.right, address, length)) {
            any = true;
            rpt_sctc_formatDetailLine(leftText, pair.leftControlUnit, pair.left[address], address, length,
                                      pair.right[address], pair.rightControlUnit, rightText, lines);
        }
        // An image pair without devices still gets one row, so that its images and control units
        // appear in the table.
        if (!any)
            rpt_sctc_formatDetailLine(leftText, pair.leftControlUnit, nullptr, 0, 0, nullptr, pair.rightControlUnit,
                                      rightText, lines);
    });
    return true;
}
