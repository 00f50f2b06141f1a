/*
 * Writes one text per device into a field of its host record, for several devices in one request.
 * The entry points share updateMultiple and differ in the LHDVI field they pass and in whether
 * entries other than devices are allowed. Objects and texts run in parallel by index. An entry
 * that has been taken is set to 0 in the caller's list, which leaves the skipped ones there.
 */
#include <cstring>
#include <vector>

#include "hi/hdev.h"
#include "hi/hdevhost.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/histatusshown.h"
#include "hi/hiuow.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhdvi.h"
#include "objs/fatal.h"

namespace hdevupdate {
namespace {

// Zero is tested first, so a list with entries already taken can be passed in again.
bool isDevice(intptr_t entry)
{
    return entry != 0 && reinterpret_cast<const tagHEADER*>(entry)->type == TYPE_HDEV;
}

// The text cut to the field; an empty one goes as a single blank, which the
// host takes for "no value" where it would refuse an empty field.
template <size_t Width> void putText(char (&field)[Width], const char* text)
{
    // Clearing the field first and copying at most Width - 1 characters keeps it terminated: a
    // 9-byte field takes 8 characters.
    std::memset(field, 0, Width);
    if (text == nullptr || text[0] == '\0')
        field[0] = ' ';
    else
        std::strncpy(field, text, Width - 1);
}

template <size_t Width>
int32_t updateMultiple(OCL objects, OCL texts, const char* statusText, char (LHDVI::*field)[Width], bool devicesOnly)
{
    const int32_t n = ocl_size(objects);
    LOCALASSERT(n == ocl_size(texts));
    size_t count = 0;
    for (int32_t i = 0; i < n; ++i) {
        // With devicesOnly, a zero or foreign entry fails here, before any entry has been taken.
        LOCALASSERT(!devicesOnly || isDevice(ocl_at(objects, i)));
        count += isDevice(ocl_at(objects, i)) ? 1 : 0;
    }
    if (count == 0)
        return 0;
    const HIStatusShown shown(statusText);
    std::vector<LHDVI> records;
    records.reserve(count);
    for (int32_t i = 0; i < n; ++i) {
        if (!isDevice(ocl_at(objects, i)))
            continue;
        LHDVI& record = records.emplace_back();
        HDev_toLHDVI(&record, reinterpret_cast<const tagHDEV*>(ocl_at(objects, i)));
        putText(record.*field, reinterpret_cast<const char*>(ocl_at(texts, i)));
        // Zeroed before the host is asked, so it stays 0 when the request fails.
        ocl_put(objects, i, 0);
    }
    rhCtxt* ctxt = nullptr;
    auto rc = static_cast<int32_t>(rhDVI_updateMultiple(&ctxt, records.data(), static_cast<uint32_t>(count)));
    HIRHReplyLoader reply(ctxt);
    return hiImpUpd_processReply(ctxt, reply.judge(rc, LHT_DVI, count));
}

} // namespace
} // namespace hdevupdate

int32_t hiHDevs_updateSerialNums(OCL objects, OCL texts, const char* statusText)
{
    return hdevupdate::updateMultiple(objects, texts, statusText, &LHDVI::szSerial, false);
}

int32_t hiHDevs_updateDescriptions(OCL objects, OCL texts, const char* statusText)
{
    return hdevupdate::updateMultiple(objects, texts, statusText, &LHDVI::szDescription, false);
}

int32_t hiHDevs_updateVOLSERs(OCL objects, OCL texts, const char* statusText)
{
    return hdevupdate::updateMultiple(objects, texts, statusText, &LHDVI::szVOLSER, true);
}

int32_t hiHDevs_HOMUOW_updateVOLSERs(OCL objects, OCL texts, const char* statusText)
{
    // Comes first, so that a nonzero result leaves the caller's list untouched.
    if (const auto opened = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return opened;
    return hiHDevs_updateVOLSERs(objects, texts, statusText);
}
