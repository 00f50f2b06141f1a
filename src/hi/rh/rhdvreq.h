// The pieces of request blocks that the device requests share: the HRB
// with its object and text, path and qualifier entries, and the device
// lists that travel as CII records.
#pragma once

#include <cstdint>
#include <cstring>

#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhtrans.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/records.h"

namespace rhdv {

constexpr uint32_t CII_HEADER = 16;
constexpr uint32_t CII_ENTRY = 12;

// An HRB on the devices (or `object`) naming `number`, with its text.
inline uint8_t* initRequest(uint8_t* request, uint32_t function, uint32_t number, const char* text,
                            uint32_t object = HRB_DEV)
{
    return rhFamily_initRequest(request, function, object, number, text);
}

// The host CII record of an LH list: 16 bytes and 12 per entry.
inline uint32_t ciiSize(const LHCII* list)
{
    return list != nullptr ? CII_HEADER + CII_ENTRY * list->ulCount : 0;
}

// Writes the list's CII record at `at`; returns its size.
inline uint32_t putCII(uint8_t* at, const LHCII* list)
{
    const uint32_t size = ciiSize(list);
    lh2rh_CII(list, at);
    std::memcpy(at + HOMREC_TYPE, "CII ", 4);
    le_put32(at + HOMREC_LENGTH, size);
    return size;
}

// The device key of a host device of a list (type 23 asserted).
inline uint32_t deviceKey(OCL hdevs, int32_t i)
{
    const auto* hdev = reinterpret_cast<const tagHDEV*>(ocl_at(hdevs, i));
    LOCALASSERT(hdev != nullptr && hdev->hdr.type == TYPE_HDEV);
    return hdev->ulDevId;
}

// A new LH list (op_allocMem) of the devices of the list but the first.
inline LHCII* otherDevices(OCL hdevs)
{
    const int32_t n = ocl_size(hdevs);
    LOCALASSERT(n >= 1);
    const auto others = static_cast<uint32_t>(n - 1);
    auto* list = static_cast<LHCII*>(op_allocMem(rhLHCIISize(others < 4 ? 4 : others)));
    list->lObjCode = HRB_DEV;
    list->ulCount = others;
    for (uint32_t i = 0; i < others; ++i)
        set_LHCII_OBJ_NR(list, i, deviceKey(hdevs, static_cast<int32_t>(i + 1)));
    return list;
}

// A request buffer for `parameters` bytes of records.
inline uint8_t* newRequest(uint32_t parameters)
{
    return static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
}

} // namespace rhdv
