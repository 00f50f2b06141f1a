/*
 * Builds and serves the rows of two lists over the same connections: one row per connection, and
 * one or more for each pair of images that face each other across it. Opening the list fetches the
 * connections and works out the image rows at once; after that, texts are formatted on request
 * from the stored pointers. For each pair, the devices of both sides are laid out by unit address
 * and cut into runs that can be shown as a start number and a count. Rows point into the
 * connection records, so they are valid between open() and close() alone.
 */
#include "di/sctctable.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "di/iegen.h"
#include "di/sctc.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "physrec.h"
#include "sctcpriv.h"

namespace {

constexpr int32_t kUnitAddrs = 256;
using DeviceTable = std::array<tagHDEV*, kUnitAddrs>;

// The device number is the upper half of ulDevId: 0x05010000 gives 0501.
uint32_t tableDevNumber(const tagHDEV* device)
{
    return device->ulDevId >> 16;
}

// The partition may use the device: the device names it, or names no
// partition of its channel subsystem (no candidate list: all may).
bool tablePartCanUse(const tagHPART* part, const tagHDEV* device)
{
    // Counts just the entries for the same processor and channel subsystem. A device that names
    // partitions of another subsystem and none of this one therefore stays usable here, while one
    // that names a sibling partition but not `part` does not.
    bool restricted = false;
    for (int32_t i = 0; i < vla_size(device->vlaHParts); ++i) {
        const auto* other = reinterpret_cast<const tagHPART*>(vla_get(device->vlaHParts, i));
        if (other == part)
            return true;
        restricted = restricted || (other->lpHProc == part->lpHProc && other->ulCssId == part->ulCssId);
    }
    return !restricted;
}

// The devices of the control unit that the image can use, by unit address
// in the image's processor or channel subsystem. A channel-subsystem image
// (a dedicated CHPID of a multi-CSS processor) is its own container.
void tableFillDevices(tagHEADER* image, const tagHCU* cu, DeviceTable& table)
{
    // The caller uses one table for many pairs, so entries of the previous pair must go first,
    // even when there is no control unit and the table stays empty.
    table.fill(nullptr);
    if (cu == nullptr)
        return;
    // Stays null for a processor or channel subsystem image, which turns off the partition check
    // in the loop.
    const tagHPART* part = image->type == TYPE_HPART ? reinterpret_cast<const tagHPART*>(image) : nullptr;
    tagHCP* container = nullptr;
    if (part != nullptr)
        container = HPart_getHCP(const_cast<tagHPART*>(part));
    else if (image->type == TYPE_HPROC)
        container = HProc_getHCP(reinterpret_cast<tagHPROC*>(image), 0);
    else
        container = reinterpret_cast<tagHCP*>(image);
    for (int32_t i = 0; i < vla_size(cu->vlaHDevs); ++i) {
        auto* device = reinterpret_cast<tagHDEV*>(vla_get(cu->vlaHDevs, i));
        if (part != nullptr && !tablePartCanUse(part, device))
            continue;
        // The limit passed is the table size, and a negative slot has no place in the table, so
        // that device is skipped.
        const int32_t unitAddr = SCTC_slotOf(cu, device, container, kUnitAddrs);
        if (unitAddr < 0)
            continue;
        // The first device found keeps the address; a second one is traced and dropped.
        if (table[unitAddr] != nullptr) {
            SCTC_traceBadDevice(cu, "has two devices at unit address", static_cast<uint32_t>(unitAddr));
            continue;
        }
        table[unitAddr] = device;
    }
}

// Tells whether two neighbouring slots belong to one run. Empty follows empty, but a device never
// follows an empty slot, nor the reverse. Two devices must have consecutive numbers and the same
// type: 0501 follows 0500, 0502 does not.
bool tableDeviceFollows(const tagHDEV* previous, const tagHDEV* next)
{
    if (previous == nullptr)
        return next == nullptr;
    return next != nullptr && tableDevNumber(next) == tableDevNumber(previous) + 1 &&
           std::strcmp(next->szDevUnit, previous->szDevUnit) == 0;
}

// The run of facing slots that starts at the first unit address from
// `start` on where either table holds a device; false when there is none.
bool tableNextRun(const DeviceTable& t, const DeviceTable& n, int32_t start, int32_t* first, int32_t* length)
{
    // A run ends as soon as either side breaks, so that one count fits both. If T has 0500 to 0503
    // at addresses 00 to 03, and N has 0600, 0601, 0700 and 0701 there, the runs are 00 with
    // length 2 and 02 with length 2. One side may be empty throughout a run. `first` and `length`
    // are left alone when the result is false.
    int32_t at = start;
    while (at < kUnitAddrs && t[at] == nullptr && n[at] == nullptr)
        ++at;
    if (at == kUnitAddrs)
        return false;
    int32_t end = at + 1;
    while (end < kUnitAddrs && tableDeviceFollows(t[end - 1], t[end]) && tableDeviceFollows(n[end - 1], n[end]))
        ++end;
    *first = at;
    *length = end - at;
    return true;
}

// The pattern must hold exactly one conversion, for an unsigned long.
const char* tableFormat(const char* pattern, uint32_t value)
{
    LPSTR text = RingString(0);
    std::snprintf(text, RINGSTRING_SIZE, pattern, static_cast<unsigned long>(value));
    return text;
}

// The pattern must take an unsigned long, an int and a string, in that order. Four BCTC devices
// from 0500 on give "0500,4 (B)"; a null device, the empty side of a run, gives a blank text.
const char* tableDevicesText(const char* pattern, const tagHDEV* device, uint32_t count)
{
    LPSTR text = RingString(0);
    if (device != nullptr)
        std::snprintf(text, RINGSTRING_SIZE, pattern, static_cast<unsigned long>(tableDevNumber(device)),
                      static_cast<int>(count), std::strcmp(device->szDevUnit, "BCTC") == 0 ? " (B)" : "");
    return text;
}

const char* tableCuText(const tagHCU* cu)
{
    return cu == nullptr ? RingString(0) : tableFormat("%04.4lX", cu->ulCuNumber);
}

const char* tableImageText(const tagHEADER* image, tagHCHPID* chpid)
{
    LPSTR text = RingString(0);
    SCTC_imageText(image, chpid, text, RINGSTRING_SIZE);
    return text;
}

// A null object and an object without a key both give a blank text, so callers need not check for
// either.
const char* tableKey(int32_t table, const void* object)
{
    LPSTR text = RingString(0);
    const char* found = object == nullptr ? nullptr : iegen_getObjectKey(table, object);
    if (found != nullptr)
        std::snprintf(text, RINGSTRING_SIZE, "%s", found);
    return text;
}

// Takes over the list: its entries are appended to `images` in their order and the list is
// deleted, so the caller must not use it again.
void tableAddImages(OCL* list, std::vector<tagHEADER*>* images)
{
    for (int32_t i = 0; i < ocl_size(*list); ++i)
        images->push_back(reinterpret_cast<tagHEADER*>(ocl_at(*list, i)));
    ocl_del(*list);
}

std::vector<tagHEADER*> tableImagesOf(const tagSCTCCPINFO* connection, const tagHCHPID* chpid)
{
    OCL list = ocl_new(8);
    SCTCCPInfo_getImageSet(connection, chpid, &list);
    std::vector<tagHEADER*> images;
    tableAddImages(&list, &images);
    return images;
}

} // namespace

SCTCList& SCTCList::instance()
{
    static SCTCList list;
    return list;
}

// Must be paired with close(), as a second open() fails the assertion. The rows are a snapshot: a
// change to the connections shows after the list has been closed and opened again.
void SCTCList::open()
{
    LOCALASSERT(list_ == nullptr);
    SCTC_getAllConnections(&list_);
    for (int32_t i = 0; i < ocl_size(list_); ++i)
        addImageRows(reinterpret_cast<tagSCTCCPINFO*>(ocl_at(list_, i)));
}

void SCTCList::close()
{
    LOCALASSERT(list_ != nullptr);
    // The rows point to the connections, so they go before the connections are released.
    rows_.clear();
    SCTC_releaseAll(&list_);
}

// Adds the rows for each pairing of a T image with an N image; two T images and three N images
// give at least six rows.
void SCTCList::addImageRows(tagSCTCCPINFO* connection)
{
    tagHCHPID* a = connection->lpCTCChpid;
    tagHCHPID* b = connection->lpCNCChpid;
    // The images each side addresses are the other side's.
    const std::vector<tagHEADER*> imagesT = tableImagesOf(connection, b);
    const std::vector<tagHEADER*> imagesN = tableImagesOf(connection, a);
    DeviceTable tableT;
    DeviceTable tableN;
    for (tagHEADER* t : imagesT) {
        // The unit that belongs to `t` is looked up from the CNC side and shown in the N columns,
        // and the one for `n` the other way round. Each image therefore uses the devices of the
        // unit looked up for its partner, which is why the two table fills below take crossed
        // arguments.
        tagHCU* cuN = SCTCCPInfo_getImageHCu(connection, b, t);
        for (tagHEADER* n : imagesN) {
            tagHCU* cuT = SCTCCPInfo_getImageHCu(connection, a, n);
            tableFillDevices(t, cuT, tableT);
            tableFillDevices(n, cuN, tableN);
            int32_t first = 0;
            int32_t length = 0;
            bool any = false;
            // The next search starts right behind the last run. The runs therefore never overlap,
            // and the loop ends when no device is left on either side.
            for (int32_t at = 0; tableNextRun(tableT, tableN, at, &first, &length); at = first + length) {
                any = true;
                rows_.push_back({connection, t, cuT, tableT[first], static_cast<uint32_t>(first),
                                 static_cast<uint32_t>(length), tableN[first], cuN, n});
            }
            // A pair without devices still gets one row, with count 0, so that its images and
            // control units remain visible.
            if (!any)
                rows_.push_back({connection, t, cuT, nullptr, 0, 0, nullptr, cuN, n});
        }
    }
}

int32_t SCTCList::geti2iCount() const
{
    return static_cast<int32_t>(rows_.size());
}

const char* SCTCList::geti2iColumnText(int32_t row, const char* column) const
{
    LOCALASSERT(row >= 0 && row < geti2iCount());
    return rows_[static_cast<size_t>(row)].getColumnText(column);
}

tagSCTCCPINFO* SCTCList::geti2iConnection(int32_t row) const
{
    LOCALASSERT(row >= 0 && row < geti2iCount());
    return rows_[static_cast<size_t>(row)].connection;
}

int32_t SCTCList::getc2cCount() const
{
    return ocl_size(list_);
}

const char* SCTCList::getc2cColumnText(int32_t row, const char* column) const
{
    LOCALASSERT(row >= 0 && row < getc2cCount());
    return SCTC_connectionColumnText(reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(list_, row)), column);
}

tagSCTCCPINFO* SCTCList::getc2cConnection(int32_t row) const
{
    LOCALASSERT(row >= 0 && row < getc2cCount());
    return reinterpret_cast<tagSCTCCPINFO*>(ocl_at(list_, row));
}

// Columns are chosen by their exact caption, so a caption changed in the caller must be changed
// here too. Anything that is not an image column goes on to SCTC_connectionColumnText().
const char* I2I::getColumnText(const char* column) const
{
    LOCALASSERT(column != nullptr);
    if (std::strcmp(column, "Image (T)") == 0)
        return tableImageText(imageT, connection->lpCTCChpid);
    if (std::strcmp(column, "Control unit (T)") == 0)
        return tableCuText(cuT);
    if (std::strcmp(column, "Devices (T)") == 0)
        return tableDevicesText("%04.4lX,%d%s", devT, devCount);
    // Blank for a row without devices, whose unitAddr of 0 would otherwise read as address 00.
    if (std::strcmp(column, "UA") == 0)
        return devCount > 0 ? tableFormat("%2.2lX", unitAddr) : RingString(0);
    if (std::strcmp(column, "Devices (N)") == 0)
        return tableDevicesText("%4.4lX,%d%s", devN, devCount);
    if (std::strcmp(column, "Control unit (N)") == 0)
        return tableCuText(cuN);
    if (std::strcmp(column, "Image (N)") == 0)
        return tableImageText(imageN, connection->lpCNCChpid);
    return SCTC_connectionColumnText(connection, column);
}

// Serves both lists. The two CHPID columns have a text for every connection; the others describe
// the path through a switch and are blank for a point-to-point connection.
const char* SCTC_connectionColumnText(const tagSCTCCPINFO* connection, const char* column)
{
    LOCALASSERT(connection != nullptr && column != nullptr);
    if (std::strcmp(column, "CTC CHPID") == 0)
        return tableKey(IETABLE_CHPID, connection->lpCTCChpid);
    if (std::strcmp(column, "CNC CHPID") == 0)
        return tableKey(IETABLE_CHPID, connection->lpCNCChpid);
    const bool switched = SCTCCPInfo_isPointToPoint(connection) == 0;
    if (std::strcmp(column, "Entry port") == 0)
        return switched ? tableKey(IETABLE_PORT, SCTCCPInfo_getEntryPort(connection)) : RingString(0);
    if (std::strcmp(column, "DLA to CTC CHPID") == 0)
        return switched ? tableFormat("%2.2lX", static_cast<uint32_t>(connection->lDLAToCTC)) : RingString(0);
    if (std::strcmp(column, "Dynamic switch") == 0)
        return switched ? tableFormat("%2.2lX", connection->lpCTCChpid->ulDynamicSwId) : RingString(0);
    if (std::strcmp(column, "DLA to CNC CHPID") == 0)
        return switched ? tableFormat("%2.2lX", static_cast<uint32_t>(connection->lDLAToCNC)) : RingString(0);
    if (std::strcmp(column, "Exit port") == 0)
        return switched ? tableKey(IETABLE_PORT, SCTCCPInfo_getExitPort(connection)) : RingString(0);
    // Reached by an unknown caption, which is a programming error and not a blank column.
    LocalAssertFail(__FILE__, __LINE__);
}
